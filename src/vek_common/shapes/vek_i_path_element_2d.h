// The 2D shape element of a path of drawing commands.
#ifndef VEK_COMMON_SHAPES_VEK_I_PATH_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_PATH_ELEMENT_2D_H

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations IPathElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "path2D", the count (16 in a new element)
// under "segments".
#define VEK_I_PATH_ELEMENT_2D_OPERATIONS(X)                          \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, Path2D)                  \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, Segments)              \
    X(PathElement2DReserved<T>*, getPathElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Path, PATH, VEK_I_PATH_ELEMENT_2D_OPERATIONS)

#endif
