/*
 * Implements the compositor engine's wrapper by expanding the two operation lists into forwarding
 * methods, so an operation added to a list gets its declaration and its forwarder from the same
 * entry. The calls go through m_interfaceCompositorEngine, as do the state steps, which reach the
 * private part.
 */
#include "vek_common/engine/vek_w_compositor_engine.h"

const vek::String& vek_getVariableTypeName(const vek::ICompositorEngine*)
{
    // Built on the first call; later calls return a reference to the same String.
    static const vek::String s_className("CompositorEngine");
    return s_className;
}

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WCompositorEngine, WObject, ICompositorEngine, CompositorEngine, interfaceCompositorEngine)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WCompositorEngine, ICompositorEngine, m_interfaceCompositorEngine, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_COMPOSITOR_ENGINE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WCompositorEngine, m_interfaceCompositorEngine->getCompositorEngineReserved())

}  // namespace vek
