// The 2D shape element of an arc of an ellipse.
#ifndef VEK_COMMON_SHAPES_VEK_I_ARC_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_ARC_ELEMENT_2D_H

#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations IArcElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "arc", the count (16 in a new element)
// under "segments".
#define VEK_I_ARC_ELEMENT_2D_OPERATIONS(X)                         \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, Arc)                   \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, Segments)            \
    X(ArcElement2DReserved<T>*, getArcElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Arc, ARC, VEK_I_ARC_ELEMENT_2D_OPERATIONS)

#endif
