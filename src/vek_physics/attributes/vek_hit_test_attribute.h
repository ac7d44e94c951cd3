// The hit-test attribute of 2D elements (physics attribute number 0).
#ifndef VEK_PHYSICS_ATTRIBUTES_VEK_HIT_TEST_ATTRIBUTE_H
#define VEK_PHYSICS_ATTRIBUTES_VEK_HIT_TEST_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"

namespace vek {

// Class name "HitTestAttribute", empty type name. It reuses the project
// module's physics attribute through WPhysicsAttribute.
class HitTestAttribute : public WPhysicsAttribute, public virtual IHitTestAttribute {
public:
    VEK_STORED_CLASS_MEMBERS(HitTestAttribute)

    VEK_I_HIT_TEST_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_eventParent;
    String m_eventString;
    HitTestAttributeReserved* m_reservedHitTestAttribute;
};

}  // namespace vek

#endif
