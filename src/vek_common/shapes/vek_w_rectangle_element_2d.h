// The public wrapper of IRectangleElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_RECTANGLE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_RECTANGLE_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_w_shape_element_2d.h"

// Unlike the 3D shape-kind macro, this one takes the base wrapper and the redeclared list as
// arguments; here the base is WShapeElement2D.
VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(RectangleElement2D, WShapeElement2D, VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS,
                                    VEK_I_RECTANGLE_ELEMENT_2D_OPERATIONS)

#endif
