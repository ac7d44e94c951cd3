// The 2D shape element of an ellipse.
#ifndef VEK_COMMON_SHAPES_VEK_I_ELLIPSE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_ELLIPSE_ELEMENT_2D_H

#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations IEllipseElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "ellipse", the count (16 in a new element)
// under "segments".
#define VEK_I_ELLIPSE_ELEMENT_2D_OPERATIONS(X)                             \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, Ellipse)                       \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, Segments)                    \
    X(EllipseElement2DReserved<T>*, getEllipseElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Ellipse, ELLIPSE, VEK_I_ELLIPSE_ELEMENT_2D_OPERATIONS)

#endif
