// The 3D shape element of a cuboid with rounded edges.
#ifndef VEK_COMMON_SHAPES_VEK_I_CUBOID_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_CUBOID_ELEMENT_3D_H

#include "vek_common/geometry/vek_cuboid.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ICuboidElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "roundedCuboid", the counts under "widthSegments",
// "heightSegments", "depthSegments", "filletSegments".
#define VEK_I_CUBOID_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, RoundedCuboid)                \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Width)                      \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Height)                     \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Depth)                      \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                     \
    X(CuboidElement3DReserved<T>*, getCuboidElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Cuboid, CUBOID, VEK_I_CUBOID_ELEMENT_3D_OPERATIONS)

#endif
