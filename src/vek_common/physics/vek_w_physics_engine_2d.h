// The public wrapper of IPhysicsEngine2D.
#ifndef VEK_COMMON_PHYSICS_VEK_W_PHYSICS_ENGINE_2D_H
#define VEK_COMMON_PHYSICS_VEK_W_PHYSICS_ENGINE_2D_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/physics/vek_i_physics_engine_2d.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares, the
// redeclared identity ones included.
class WPhysicsEngine2D : public WObject, public virtual IPhysicsEngine2D {
    VEK_WRAPPER_CLASS(WPhysicsEngine2D, IPhysicsEngine2D, PhysicsEngine2D)

public:
    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_PHYSICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
