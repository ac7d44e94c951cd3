// The root of the physics attributes: the object base and the family's
// identity.
#ifndef VEK_PROJECT_ATTRIBUTES_VEK_PHYSICS_ATTRIBUTE_H
#define VEK_PROJECT_ATTRIBUTES_VEK_PHYSICS_ATTRIBUTE_H

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_project/attributes/vek_attribute_members.h"

namespace vek {

// No members of its own: an attribute's state is its object base's (GUID,
// name, flags), which it stores as the object base's fields.
class PhysicsAttribute : public WObject, public virtual IPhysicsAttribute {
public:
    PhysicsAttribute();
    ~PhysicsAttribute() override;

    VEK_ATTRIBUTE_BASE_MEMBERS(PhysicsAttribute)
    VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    PhysicsAttributeReserved* m_reservedPhysicsAttribute;
};

}  // namespace vek

#endif
