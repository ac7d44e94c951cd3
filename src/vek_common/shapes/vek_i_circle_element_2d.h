// The 2D shape element of a circle.
#ifndef VEK_COMMON_SHAPES_VEK_I_CIRCLE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_CIRCLE_ELEMENT_2D_H

#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations ICircleElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "circle", the count (16 in a new element)
// under "segments".
#define VEK_I_CIRCLE_ELEMENT_2D_OPERATIONS(X)                            \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, Circle)                      \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, Segments)                  \
    X(CircleElement2DReserved<T>*, getCircleElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Circle, CIRCLE, VEK_I_CIRCLE_ELEMENT_2D_OPERATIONS)

#endif
