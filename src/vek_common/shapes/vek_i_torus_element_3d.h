// The 3D shape element of a torus.
#ifndef VEK_COMMON_SHAPES_VEK_I_TORUS_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_TORUS_ELEMENT_3D_H

#include "vek_common/geometry/vek_torus.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ITorusElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "torus", the counts under "rotationSegments",
// "tubeSegments", "filletSegments".
#define VEK_I_TORUS_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Torus)                      \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Rotation)                 \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Tube)                     \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                   \
    X(TorusElement3DReserved<T>*, getTorusElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Torus, TORUS, VEK_I_TORUS_ELEMENT_3D_OPERATIONS)

#endif
