// The public wrapper of IMeshElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_MESH_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_MESH_ELEMENT_3D_H

#include "vek_common/shapes/vek_w_polygon_hull_element_3d.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

namespace vek {

// Forwards the operations IMeshElement3D<T> declares, the redeclared ones
// included; the hull, bone-binding and skeleton ones are WPolygonHullElement3D's.
template <typename T>
class WMeshElement3D : public WPolygonHullElement3D<T>, public virtual IMeshElement3D<T> {
    VEK_INLINE_WRAPPER_CLASS(
        WMeshElement3D, WPolygonHullElement3D<T>, IMeshElement3D<T>, MeshElement3D, interfaceMeshElement3D)

protected:
    typedef IMeshElement3D<T> ForwardedInterface;
    ForwardedInterface* forwardedInterface() const { return m_interfaceMeshElement3D; }

public:
    VEK_I_MESH_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_W_SHAPES_FORWARD)
    VEK_I_MESH_ELEMENT_3D_OPERATIONS(VEK_W_SHAPES_FORWARD)

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceMeshElement3D->getMeshElement3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WMeshElement3D, m_interfaceMeshElement3D->getMeshElement3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceMeshElement3D->getMeshElement3DReserved())
};

// Compiled once, in the library (vek_w_mesh_element_3d.cpp).
extern template class WMeshElement3D<float>;
extern template class WMeshElement3D<double>;

}  // namespace vek

#endif
