// The 3D shape element of a plane, sized by a 2D rectangle.
#ifndef VEK_COMMON_SHAPES_VEK_I_PLANE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_PLANE_ELEMENT_3D_H

#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations IPlaneElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "rectangle", the counts under "widthSegments",
// "heightSegments".
#define VEK_I_PLANE_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Rectangle)                  \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Width)                    \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Height)                   \
    X(PlaneElement3DReserved<T>*, getPlaneElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Plane, PLANE, VEK_I_PLANE_ELEMENT_3D_OPERATIONS)

#endif
