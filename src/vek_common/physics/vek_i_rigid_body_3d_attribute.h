// The physics attribute that makes a 3D element a rigid body: its motion
// state, two speed limits, mass, restitution, friction, axis locks, screen
// loops and an exclusion group.
#ifndef VEK_COMMON_PHYSICS_VEK_I_RIGID_BODY_3D_ATTRIBUTE_H
#define VEK_COMMON_PHYSICS_VEK_I_RIGID_BODY_3D_ATTRIBUTE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/physics/vek_physics_enums.h"

// The operations of IRigidBody3DAttribute<T> after those of
// IPhysicsAttribute, in order (vek_operation_lists.h). The setters store
// what they are given (no range checks).
#define VEK_I_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS(X)                                                    \
    /* Scene units per second of engine time. */                                                      \
    X(const Vector3<T>&, getLinearSpeed, (), (), const)                                               \
    X(Vector3<T>&, getMutableLinearSpeed, (), (), )                                                   \
    X(void, setLinearSpeed, (const Vector3<T>& p_speed), (p_speed), )                                 \
    /* 0 or less: no bound. */                                                                        \
    X(T, getMaxLinearSpeed, (), (), const)                                                            \
    X(void, setMaxLinearSpeed, (T p_speed), (p_speed), )                                              \
    X(const Vector3<T>&, getLinearAcceleration, (), (), const)                                        \
    X(Vector3<T>&, getMutableLinearAcceleration, (), (), )                                            \
    X(void, setLinearAcceleration, (const Vector3<T>& p_acceleration), (p_acceleration), )            \
    X(T, getMaxLinearAcceleration, (), (), const)                                                     \
    X(void, setMaxLinearAcceleration, (T p_acceleration), (p_acceleration), )                         \
    X(const Vector3<T>&, getAngularSpeed, (), (), const)                                              \
    X(Vector3<T>&, getMutableAngularSpeed, (), (), )                                                  \
    X(void, setAngularSpeed, (const Vector3<T>& p_speed), (p_speed), )                                \
    X(const Vector3<T>&, getAngularAcceleration, (), (), const)                                       \
    X(Vector3<T>&, getMutableAngularAcceleration, (), (), )                                           \
    X(void, setAngularAcceleration, (const Vector3<T>& p_acceleration), (p_acceleration), )           \
    X(T, getMass, (), (), const)                                                                      \
    X(void, setMass, (T p_mass), (p_mass), )                                                          \
    X(bool_t, getInfiniteMass, (), (), const)                                                         \
    X(void, setInfiniteMass, (bool_t p_infinite), (p_infinite), )                                     \
    X(bool_t, getImmovable, (), (), const)                                                            \
    X(void, setImmovable, (bool_t p_immovable), (p_immovable), )                                      \
    X(T, getRestitutionFactor, (), (), const)                                                         \
    X(void, setRestitutionFactor, (T p_factor), (p_factor), )                                         \
    X(RestitutionCombineEnum, getRestitutionCombine, (), (), const)                                   \
    X(void, setRestitutionCombine, (RestitutionCombineEnum p_combine), (p_combine), )                 \
    X(T, getFrictionCoefficient, (), (), const)                                                       \
    X(void, setFrictionCoefficient, (T p_coefficient), (p_coefficient), )                             \
    X(T, getAdditionalFriction, (), (), const)                                                        \
    X(void, setAdditionalFriction, (T p_friction), (p_friction), )                                    \
    X(bool_t, getXLock, (), (), const)                                                                \
    X(void, setXLock, (bool_t p_lock), (p_lock), )                                                    \
    X(bool_t, getYLock, (), (), const)                                                                \
    X(void, setYLock, (bool_t p_lock), (p_lock), )                                                    \
    X(bool_t, getZLock, (), (), const)                                                                \
    X(void, setZLock, (bool_t p_lock), (p_lock), )                                                    \
    X(bool_t, getHLoop, (), (), const)                                                                \
    X(void, setHLoop, (bool_t p_loop), (p_loop), )                                                    \
    X(bool_t, getVLoop, (), (), const)                                                                \
    X(void, setVLoop, (bool_t p_loop), (p_loop), )                                                    \
    /* Two bodies of the same non-zero group do not collide. */                                       \
    X(uint32_t, getExclusionGroup, (), (), const)                                                     \
    X(void, setExclusionGroup, (uint32_t p_group), (p_group), )                                       \
    /* Shortens the linear speed to its maximum and, independently, the                              \
       linear acceleration to its maximum, where that maximum is above 0                              \
       and the length exceeds it (keeping the direction). */                                          \
    X(void, limitLinearSpeedAndAcceleration, (), (), )                                                \
    X(RigidBody3DAttributeReserved<T>*, getRigidBody3DAttributeReserved, (), (), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(RigidBody3DAttributeReserved, RigidBody3DAttribute, SerializablePartSteps)

// T is float or double; both instances share the class GUID and are told
// apart by the type names "float" and "double". Stored after the physics
// attribute's fields as "linearSpeed", "maxLinearSpeed",
// "linearAcceleration", "maxLinearAcceleration", "angularSpeed",
// "angularAcceleration", "mass", "infiniteMass", "immovable",
// "restitutionFactor", "restitutionCombine", "frictionCoefficient",
// "additionalFriction", "xLock", "yLock", "zLock", "hLoop", "vLoop" and
// "exclusionGroup".
//
// Other names met for the same operations:
//   getMutableLinearSpeed (and the other getMutable...)  getLinearSpeed (non-const)
//   limitLinearSpeedAndAcceleration                       limitSpeedAndAcceleration
//   getRigidBody3DAttributeReserved                       getReserved
template <typename T>
class IRigidBody3DAttribute : public virtual IPhysicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID; }

    virtual ~IRigidBody3DAttribute() = 0;

    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_RIGID_BODY_3D_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IRigidBody3DAttribute<T>::~IRigidBody3DAttribute()
{
}

}  // namespace vek

// "RigidBody3DAttribute{float}" and "RigidBody3DAttribute{double}", the
// class names; the pointer only selects the overload. One String each for
// the whole process (vek_w_rigid_body_3d_attribute.cpp).
const vek::String& vek_getVariableTypeName(const vek::IRigidBody3DAttribute<float>*);
const vek::String& vek_getVariableTypeName(const vek::IRigidBody3DAttribute<double>*);

VEK_DEFINE_CREATE_REGISTERED_TEMPLATE_OBJECTS(IRigidBody3DAttribute)

#endif
