/*
 * Defines the forwarders of the operations that the 3D interface adds; those of the general engine
 * interface come from the base wrapper.
 */
#include "vek_common/graphics_engines/vek_w_graphics_engine_3d.h"

namespace vek {

// renderSceneLayer is listed twice with different parameters, so two overloads are forwarded.
VEK_DEFINE_WRAPPER_CLASS(WGraphicsEngine3D, WGraphicsEngine, IGraphicsEngine3D, GraphicsEngine3D,
                         interfaceGraphicsEngine3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsEngine3D, IGraphicsEngine3D, m_interfaceGraphicsEngine3D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_GRAPHICS_ENGINE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

}  // namespace vek
