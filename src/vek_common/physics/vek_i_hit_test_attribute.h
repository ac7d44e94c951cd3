// The physics attribute (number 0) that makes a 2D element hit-testable: the
// event a hit produces, its string and how many levels up its parent is.
#ifndef VEK_COMMON_PHYSICS_VEK_I_HIT_TEST_ATTRIBUTE_H
#define VEK_COMMON_PHYSICS_VEK_I_HIT_TEST_ATTRIBUTE_H

#include "vek_common/physics/vek_i_collision_3d_attribute.h"

// The operations of IHitTestAttribute after those of IPhysicsAttribute, in
// order (vek_operation_lists.h).
#define VEK_I_HIT_TEST_ATTRIBUTE_OPERATIONS(X) \
    VEK_PHYSICS_EVENT_ATTRIBUTE_OPERATIONS(X)  \
    X(HitTestAttributeReserved*, getHitTestAttributeReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(HitTestAttributeReserved, HitTestAttribute, SerializablePartSteps)

// Class name "HitTestAttribute", empty type name. Stored after the physics
// attribute's fields as "eventParent" and "eventString". A new or cleared
// attribute has event parent 1 and an empty string.
//
// Other names met for the same operations:
//   getHitTestAttributeReserved    getReserved
class IHitTestAttribute : public virtual IPhysicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID; }

    virtual ~IHitTestAttribute() = 0;

    VEK_I_HIT_TEST_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IHitTestAttribute::~IHitTestAttribute()
{
}

}  // namespace vek

// "HitTestAttribute" (vek_w_hit_test_attribute.cpp).
const vek::String& vek_getVariableTypeName(const vek::IHitTestAttribute*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IHitTestAttribute)

#endif
