// The rigid-body attribute of 3D elements (physics attribute number 1).
#ifndef VEK_PHYSICS_ATTRIBUTES_VEK_RIGID_BODY_3D_ATTRIBUTE_H
#define VEK_PHYSICS_ATTRIBUTES_VEK_RIGID_BODY_3D_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"

namespace vek {

// T is float or double: class names "RigidBody3DAttribute{float}" and
// "RigidBody3DAttribute{double}", type names "float" and "double", one class
// GUID for both. It reuses the project module's physics attribute through
// WPhysicsAttribute (object base, GUID walks, paths: its own members are not
// reachable by path). A new or cleared attribute has mass 1, restitution
// factor 1, combine MAX and zero everywhere else.
template <typename T>
class RigidBody3DAttribute : public WPhysicsAttribute, public virtual IRigidBody3DAttribute<T> {
public:
    RigidBody3DAttribute();
    ~RigidBody3DAttribute() override;
    RigidBody3DAttribute(const RigidBody3DAttribute&) = delete;
    RigidBody3DAttribute& operator=(const RigidBody3DAttribute&) = delete;

    VEK_CLASS_IDENTITY
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_CLASS_CLEARING_AND_COPYING(RigidBody3DAttribute)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Vector3<T> m_linearSpeed;
    T m_maxLinearSpeed;
    Vector3<T> m_linearAcceleration;
    T m_maxLinearAcceleration;
    Vector3<T> m_angularSpeed;
    Vector3<T> m_angularAcceleration;
    T m_mass;
    bool_t m_infiniteMass;
    bool_t m_immovable;
    T m_restitutionFactor;
    RestitutionCombineEnum m_restitutionCombine;
    T m_frictionCoefficient;
    T m_additionalFriction;
    bool_t m_xLock;
    bool_t m_yLock;
    bool_t m_zLock;
    bool_t m_hLoop;
    bool_t m_vLoop;
    uint32_t m_exclusionGroup;
    RigidBody3DAttributeReserved<T>* m_reservedRigidBody3DAttribute;
};

// Compiled once (vek_rigid_body_3d_attribute.cpp).
extern template class RigidBody3DAttribute<float>;
extern template class RigidBody3DAttribute<double>;

}  // namespace vek

#endif
