// The public wrapper of IHitTestAttribute.
#ifndef VEK_COMMON_PHYSICS_VEK_W_HIT_TEST_ATTRIBUTE_H
#define VEK_COMMON_PHYSICS_VEK_W_HIT_TEST_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares; the
// physics attribute's come from WPhysicsAttribute.
class WHitTestAttribute : public WPhysicsAttribute, public virtual IHitTestAttribute {
    VEK_WRAPPER_CLASS(WHitTestAttribute, IHitTestAttribute, HitTestAttribute)

public:
    VEK_I_HIT_TEST_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WHitTestAttribute)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
