// The physics attribute that makes a 3D element a collision hull: how many
// levels up the owning body is found, and the hull's name for the
// collision callbacks.
#ifndef VEK_COMMON_PHYSICS_VEK_I_COLLISION_3D_ATTRIBUTE_H
#define VEK_COMMON_PHYSICS_VEK_I_COLLISION_3D_ATTRIBUTE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The event operations the collision and hit-test attributes share, in
// order: the event parent (levels up the element tree; 0 the element
// itself) and the event string, both stored unchecked.
#define VEK_PHYSICS_EVENT_ATTRIBUTE_OPERATIONS(X)                             \
    X(uint32_t, getEventParent, (), (), const)                                \
    X(void, setEventParent, (uint32_t p_eventParent), (p_eventParent), )      \
    X(const String&, getEventString, (), (), const)                           \
    X(void, setEventString, (const String& p_eventString), (p_eventString), )

// The operations of ICollision3DAttribute<T> after those of
// IPhysicsAttribute, in order (vek_operation_lists.h).
#define VEK_I_COLLISION_3D_ATTRIBUTE_OPERATIONS(X) \
    VEK_PHYSICS_EVENT_ATTRIBUTE_OPERATIONS(X)      \
    X(Collision3DAttributeReserved<T>*, getCollision3DAttributeReserved, (), (), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(Collision3DAttributeReserved, Collision3DAttribute, SerializablePartSteps)

// T is float or double (the members do not depend on it); both instances
// share the class GUID and are told apart by the type names. Stored after
// the physics attribute's fields as "eventParent" and "eventString". A new
// or cleared attribute has event parent 1 and an empty string.
//
// Other names met for the same operations:
//   getCollision3DAttributeReserved    getReserved
template <typename T>
class ICollision3DAttribute : public virtual IPhysicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID; }

    virtual ~ICollision3DAttribute() = 0;

    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_COLLISION_3D_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ICollision3DAttribute<T>::~ICollision3DAttribute()
{
}

}  // namespace vek

// "Collision3DAttribute{float}" and "Collision3DAttribute{double}"
// (vek_w_collision_3d_attribute.cpp).
const vek::String& vek_getVariableTypeName(const vek::ICollision3DAttribute<float>*);
const vek::String& vek_getVariableTypeName(const vek::ICollision3DAttribute<double>*);

VEK_DEFINE_CREATE_REGISTERED_TEMPLATE_OBJECTS(ICollision3DAttribute)

#endif
