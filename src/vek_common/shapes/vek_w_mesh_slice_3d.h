// The public wrapper of IMeshSlice3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_MESH_SLICE_3D_H
#define VEK_COMMON_SHAPES_VEK_W_MESH_SLICE_3D_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

namespace vek {

// Forwards the operations IMeshSlice3D<T> declares, the redeclared ones
// included; the other IObject ones are WObject's.
template <typename T>
class WMeshSlice3D : public WObject, public virtual IMeshSlice3D<T> {
    VEK_INLINE_WRAPPER_CLASS(WMeshSlice3D, WObject, IMeshSlice3D<T>, MeshSlice3D, interfaceMeshSlice3D)

protected:
    typedef IMeshSlice3D<T> ForwardedInterface;
    ForwardedInterface* forwardedInterface() const { return m_interfaceMeshSlice3D; }

public:
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_W_SHAPES_FORWARD)
    VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_W_SHAPES_FORWARD)

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceMeshSlice3D->getMeshSlice3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WMeshSlice3D, m_interfaceMeshSlice3D->getMeshSlice3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceMeshSlice3D->getMeshSlice3DReserved())
};

// Compiled once, in the library (vek_w_mesh_slice_3d.cpp).
extern template class WMeshSlice3D<float>;
extern template class WMeshSlice3D<double>;

}  // namespace vek

#endif
