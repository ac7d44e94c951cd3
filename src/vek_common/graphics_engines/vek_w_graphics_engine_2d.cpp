/*
 * Defines the forwarders of the operations that the 2D interface adds; those of the general engine
 * interface come from the base wrapper.
 */
#include "vek_common/graphics_engines/vek_w_graphics_engine_2d.h"

namespace vek {

// The list nests the pointer-query and barrier operations, so they are forwarded here too.
VEK_DEFINE_WRAPPER_CLASS(WGraphicsEngine2D, WGraphicsEngine, IGraphicsEngine2D, GraphicsEngine2D,
                         interfaceGraphicsEngine2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsEngine2D, IGraphicsEngine2D, m_interfaceGraphicsEngine2D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_GRAPHICS_ENGINE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
