/*
 * Expands the shared attribute-base macro for the physics family's root class.
 */
#include "vek_project/attributes/vek_physics_attribute.h"

namespace vek {

VEK_DEFINE_ATTRIBUTE_BASE(PhysicsAttribute, PhysicsAttributeReserved, getPhysicsAttributeReserved, VEK_PHYSICS_ATTRIBUTE_CLASS_GUID)

}  // namespace vek
