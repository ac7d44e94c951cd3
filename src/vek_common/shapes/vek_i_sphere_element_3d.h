// The 3D shape element of a sphere.
#ifndef VEK_COMMON_SHAPES_VEK_I_SPHERE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_SPHERE_ELEMENT_3D_H

#include "vek_common/geometry/vek_sphere.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ISphereElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "sphere", the counts under "rotationSegments",
// "verticalSegments".
#define VEK_I_SPHERE_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Sphere)                       \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Rotation)                   \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Vertical)                   \
    X(SphereElement3DReserved<T>*, getSphereElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Sphere, SPHERE, VEK_I_SPHERE_ELEMENT_3D_OPERATIONS)

#endif
