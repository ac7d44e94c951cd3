// The public wrapper of IPhysicsEngine3D.
#ifndef VEK_COMMON_PHYSICS_VEK_W_PHYSICS_ENGINE_3D_H
#define VEK_COMMON_PHYSICS_VEK_W_PHYSICS_ENGINE_3D_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares, the
// redeclared identity ones included.
class WPhysicsEngine3D : public WObject, public virtual IPhysicsEngine3D {
    VEK_WRAPPER_CLASS(WPhysicsEngine3D, IPhysicsEngine3D, PhysicsEngine3D)

public:
    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_PHYSICS_ENGINE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
