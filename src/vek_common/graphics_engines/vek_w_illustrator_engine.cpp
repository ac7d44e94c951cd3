/*
 * Defines the forwarders of the operations that the illustrator interface adds, the shared 2D
 * query operations included; the general ones come from the base wrapper.
 */
#include "vek_common/graphics_engines/vek_w_illustrator_engine.h"

namespace vek {

// The base is WGraphicsEngine, not the 2D wrapper.
VEK_DEFINE_WRAPPER_CLASS(WIllustratorEngine, WGraphicsEngine, IIllustratorEngine, IllustratorEngine,
                         interfaceIllustratorEngine)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WIllustratorEngine, IIllustratorEngine, m_interfaceIllustratorEngine, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ILLUSTRATOR_ENGINE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
