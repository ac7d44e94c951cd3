/*
 * Names the 2D physics engine and defines its wrapper, whose forwarders are generated from two
 * operation lists, so a changed list entry changes the declaration and the forwarder together.
 */
#include "vek_common/physics/vek_w_physics_engine_2d.h"

const vek::String& vek_getVariableTypeName(const vek::IPhysicsEngine2D*)
{
    static const vek::String s_className("PhysicsEngine2D");
    return s_className;
}

namespace vek {

// Unlike the attribute wrappers, no state, copy or serialization steps follow.
VEK_DEFINE_WRAPPER_CLASS(WPhysicsEngine2D, WObject, IPhysicsEngine2D, PhysicsEngine2D, interfacePhysicsEngine2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WPhysicsEngine2D, IPhysicsEngine2D, m_interfacePhysicsEngine2D, p_ret, p_name,    \
                                 p_params, p_args, p_qual)
VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_PHYSICS_ENGINE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
