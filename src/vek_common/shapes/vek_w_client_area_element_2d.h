// The public wrapper of IClientAreaElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_CLIENT_AREA_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_CLIENT_AREA_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_client_area_element_2d.h"
#include "vek_common/shapes/vek_w_rect_element_2d.h"

VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(ClientAreaElement2D, WRectElement2D, VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS,
                                    VEK_I_CLIENT_AREA_ELEMENT_2D_OPERATIONS)

#endif
