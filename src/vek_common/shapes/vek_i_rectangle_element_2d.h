// The 2D shape element of a rectangle with rounded corners.
#ifndef VEK_COMMON_SHAPES_VEK_I_RECTANGLE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_RECTANGLE_ELEMENT_2D_H

#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations IRectangleElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "roundedRectangle", the counts (1 in a new
// element) under "widthSegments", "heightSegments", "filletSegments".
//
// Other names met for the same operations:
//   getMutableRoundedRectangle     getMutableRectangle
#define VEK_I_RECTANGLE_ELEMENT_2D_OPERATIONS(X)                               \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, RoundedRectangle)                  \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, WidthSegments)                   \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, HeightSegments)                  \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, FilletSegments)                  \
    X(RectangleElement2DReserved<T>*, getRectangleElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Rectangle, RECTANGLE, VEK_I_RECTANGLE_ELEMENT_2D_OPERATIONS)

#endif
