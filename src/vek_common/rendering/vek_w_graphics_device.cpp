/*
 * Provides the default bodies that device classes inherit: each listed operation goes to
 * m_interfaceGraphicsDevice unless a derived device overrides it, and the state steps use the
 * reserved part behind that pointer.
 */
#include "vek_common/rendering/vek_w_graphics_device.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WGraphicsDevice, WObject, IGraphicsDevice, GraphicsDevice, interfaceGraphicsDevice)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                  \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsDevice, IGraphicsDevice, m_interfaceGraphicsDevice, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_GRAPHICS_DEVICE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WGraphicsDevice, m_interfaceGraphicsDevice->getGraphicsDeviceReserved())

}  // namespace vek
