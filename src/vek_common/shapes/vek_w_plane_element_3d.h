// The public wrapper of IPlaneElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_PLANE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_PLANE_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_plane_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

// Expands to WPlaneElement3D<T> on top of WShapeElement3D<T>; the stem Plane also selects
// m_interfacePlaneElement3D and getPlaneElement3DReserved().
VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Plane, VEK_I_PLANE_ELEMENT_3D_OPERATIONS)

#endif
