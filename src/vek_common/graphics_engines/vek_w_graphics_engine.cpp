/*
 * Expands the same operation lists that declare the operations in the interface and in the wrapper
 * class, so an entry added there is also forwarded here.
 */
#include "vek_common/graphics_engines/vek_w_graphics_engine.h"

namespace vek {

// Only this wrapper expands the redeclared identity operations; the derived engine wrappers expand
// just their own lists.
VEK_DEFINE_WRAPPER_CLASS(WGraphicsEngine, WObject, IGraphicsEngine, GraphicsEngine, interfaceGraphicsEngine)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                  \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsEngine, IGraphicsEngine, m_interfaceGraphicsEngine, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_GRAPHICS_ENGINE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
