// The 3D shape element of a cylinder.
#ifndef VEK_COMMON_SHAPES_VEK_I_CYLINDER_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_CYLINDER_ELEMENT_3D_H

#include "vek_common/geometry/vek_cylinder.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ICylinderElement3D<T> adds after the redeclared ones, in
// order. Stored: the shape under "cylinder", the counts under
// "rotationSegments", "verticalSegments", "filletSegments".
#define VEK_I_CYLINDER_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Cylinder)                         \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Rotation)                       \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Vertical)                       \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                         \
    X(CylinderElement3DReserved<T>*, getCylinderElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Cylinder, CYLINDER, VEK_I_CYLINDER_ELEMENT_3D_OPERATIONS)

#endif
