// The public wrapper of ICircleElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_CIRCLE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_CIRCLE_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_w_shape_element_2d.h"

VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(CircleElement2D, WShapeElement2D, VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS,
                                    VEK_I_CIRCLE_ELEMENT_2D_OPERATIONS)

#endif
