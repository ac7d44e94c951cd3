// The 3D shape element of a capsule.
#ifndef VEK_COMMON_SHAPES_VEK_I_CAPSULE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_CAPSULE_ELEMENT_3D_H

#include "vek_common/geometry/vek_capsule.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ICapsuleElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "capsule", the counts under "rotationSegments",
// "verticalSegments", "filletSegments".
#define VEK_I_CAPSULE_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Capsule)                        \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Rotation)                     \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Vertical)                     \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                       \
    X(CapsuleElement3DReserved<T>*, getCapsuleElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Capsule, CAPSULE, VEK_I_CAPSULE_ELEMENT_3D_OPERATIONS)

#endif
