// The public wrapper of IRigidBody3DAttribute<T>.
#ifndef VEK_COMMON_PHYSICS_VEK_W_RIGID_BODY_3D_ATTRIBUTE_H
#define VEK_COMMON_PHYSICS_VEK_W_RIGID_BODY_3D_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the type name
// "float" or "double" and forwards every operation the interface declares;
// the physics attribute's come from WPhysicsAttribute. The steps reach the
// part through getRigidBody3DAttributeReserved.
template <typename T>
class WRigidBody3DAttribute : public WPhysicsAttribute, public virtual IRigidBody3DAttribute<T> {
    VEK_INLINE_WRAPPER_CLASS(WRigidBody3DAttribute, WPhysicsAttribute, IRigidBody3DAttribute<T>,
                             RigidBody3DAttribute, interfaceRigidBody3DAttribute)

#define VEK_W_RIGID_BODY_3D_ATTRIBUTE_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                        \
    VEK_INLINE_WRAPPER_FORWARDER(IRigidBody3DAttribute<T>, m_interfaceRigidBody3DAttribute, p_ret, p_name,     \
                                 p_params, p_args, p_qual)
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_W_RIGID_BODY_3D_ATTRIBUTE_FORWARD)
    VEK_I_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS(VEK_W_RIGID_BODY_3D_ATTRIBUTE_FORWARD)
#undef VEK_W_RIGID_BODY_3D_ATTRIBUTE_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceRigidBody3DAttribute->getRigidBody3DAttributeReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WRigidBody3DAttribute, m_interfaceRigidBody3DAttribute->getRigidBody3DAttributeReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceRigidBody3DAttribute->getRigidBody3DAttributeReserved())
};

// Compiled once, in the library (vek_w_rigid_body_3d_attribute.cpp).
extern template class WRigidBody3DAttribute<float>;
extern template class WRigidBody3DAttribute<double>;

}  // namespace vek

#endif
