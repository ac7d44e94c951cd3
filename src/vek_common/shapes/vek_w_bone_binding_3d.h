// The public wrapper of IBoneBinding3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_BONE_BINDING_3D_H
#define VEK_COMMON_SHAPES_VEK_W_BONE_BINDING_3D_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

namespace vek {

// Forwards the operations IBoneBinding3D<T> declares, the redeclared ones
// included; the other IObject ones are WObject's.
template <typename T>
class WBoneBinding3D : public WObject, public virtual IBoneBinding3D<T> {
    VEK_INLINE_WRAPPER_CLASS(WBoneBinding3D, WObject, IBoneBinding3D<T>, BoneBinding3D, interfaceBoneBinding3D)

protected:
    typedef IBoneBinding3D<T> ForwardedInterface;
    ForwardedInterface* forwardedInterface() const { return m_interfaceBoneBinding3D; }

public:
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_W_SHAPES_FORWARD)
    VEK_I_BONE_BINDING_3D_OPERATIONS(VEK_W_SHAPES_FORWARD)

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceBoneBinding3D->getBoneBinding3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WBoneBinding3D, m_interfaceBoneBinding3D->getBoneBinding3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceBoneBinding3D->getBoneBinding3DReserved())
};

// Compiled once, in the library (vek_w_bone_binding_3d.cpp).
extern template class WBoneBinding3D<float>;
extern template class WBoneBinding3D<double>;

}  // namespace vek

#endif
