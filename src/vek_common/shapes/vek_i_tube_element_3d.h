// The 3D shape element of a tube.
#ifndef VEK_COMMON_SHAPES_VEK_I_TUBE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_TUBE_ELEMENT_3D_H

#include "vek_common/geometry/vek_tube.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ITubeElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "tube", the counts under "rotationSegments",
// "verticalSegments", "filletSegments".
#define VEK_I_TUBE_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Tube)                     \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Rotation)               \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Vertical)               \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                 \
    X(TubeElement3DReserved<T>*, getTubeElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Tube, TUBE, VEK_I_TUBE_ELEMENT_3D_OPERATIONS)

#endif
