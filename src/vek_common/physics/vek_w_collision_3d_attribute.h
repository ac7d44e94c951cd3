// The public wrapper of ICollision3DAttribute<T>.
#ifndef VEK_COMMON_PHYSICS_VEK_W_COLLISION_3D_ATTRIBUTE_H
#define VEK_COMMON_PHYSICS_VEK_W_COLLISION_3D_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the type name
// "float" or "double" and forwards every operation the interface declares;
// the physics attribute's come from WPhysicsAttribute.
template <typename T>
class WCollision3DAttribute : public WPhysicsAttribute, public virtual ICollision3DAttribute<T> {
    VEK_INLINE_WRAPPER_CLASS(WCollision3DAttribute, WPhysicsAttribute, ICollision3DAttribute<T>,
                             Collision3DAttribute, interfaceCollision3DAttribute)

#define VEK_W_COLLISION_3D_ATTRIBUTE_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                    \
    VEK_INLINE_WRAPPER_FORWARDER(ICollision3DAttribute<T>, m_interfaceCollision3DAttribute, p_ret, p_name, \
                                 p_params, p_args, p_qual)
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_W_COLLISION_3D_ATTRIBUTE_FORWARD)
    VEK_I_COLLISION_3D_ATTRIBUTE_OPERATIONS(VEK_W_COLLISION_3D_ATTRIBUTE_FORWARD)
#undef VEK_W_COLLISION_3D_ATTRIBUTE_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceCollision3DAttribute->getCollision3DAttributeReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WCollision3DAttribute, m_interfaceCollision3DAttribute->getCollision3DAttributeReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceCollision3DAttribute->getCollision3DAttributeReserved())
};

// Compiled once, in the library (vek_w_collision_3d_attribute.cpp).
extern template class WCollision3DAttribute<float>;
extern template class WCollision3DAttribute<double>;

}  // namespace vek

#endif
