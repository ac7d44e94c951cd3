// The public wrapper of IArcElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_ARC_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_ARC_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_arc_element_2d.h"
#include "vek_common/shapes/vek_w_shape_element_2d.h"

VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(ArcElement2D, WShapeElement2D, VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS,
                                    VEK_I_ARC_ELEMENT_2D_OPERATIONS)

#endif
