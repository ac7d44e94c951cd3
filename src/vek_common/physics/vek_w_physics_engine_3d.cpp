/*
 * Names the 3D physics engine and defines its wrapper by expanding VEK_FORWARD over the shared
 * identity operations and then the engine's own, each call going to m_interfacePhysicsEngine3D.
 */
#include "vek_common/physics/vek_w_physics_engine_3d.h"

const vek::String& vek_getVariableTypeName(const vek::IPhysicsEngine3D*)
{
    // A function-local static, so the returned reference stays valid after the call.
    static const vek::String s_className("PhysicsEngine3D");
    return s_className;
}

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPhysicsEngine3D, WObject, IPhysicsEngine3D, PhysicsEngine3D, interfacePhysicsEngine3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WPhysicsEngine3D, IPhysicsEngine3D, m_interfacePhysicsEngine3D, p_ret, p_name,    \
                                 p_params, p_args, p_qual)
VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_PHYSICS_ENGINE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
