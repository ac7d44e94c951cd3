/*
 * Names the tester engine and defines its wrapper, which does no hit testing itself:
 * performHitTestToSceneFloat and its double counterpart go on to m_interfaceTesterEngine like the
 * other listed operations.
 */
#include "vek_common/physics/vek_w_tester_engine.h"

const vek::String& vek_getVariableTypeName(const vek::ITesterEngine*)
{
    static const vek::String s_className("TesterEngine");
    return s_className;
}

namespace vek {

// Derives from WObject, not from a physics engine wrapper.
VEK_DEFINE_WRAPPER_CLASS(WTesterEngine, WObject, ITesterEngine, TesterEngine, interfaceTesterEngine)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WTesterEngine, ITesterEngine, m_interfaceTesterEngine, p_ret, p_name,    \
                                 p_params, p_args, p_qual)
VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_TESTER_ENGINE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
