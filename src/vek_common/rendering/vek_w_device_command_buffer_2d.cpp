/*
 * Implements WDeviceCommandBuffer2D by expanding the interface's operation list into forwarders to
 * m_interfaceDeviceCommandBuffer2D, whose private part the state steps are given.
 */
#include "vek_common/rendering/vek_w_device_command_buffer_2d.h"

namespace vek {

// The last argument is that field's name without its m_ prefix.
VEK_DEFINE_WRAPPER_CLASS(WDeviceCommandBuffer2D, WObject, IDeviceCommandBuffer2D, DeviceCommandBuffer2D, interfaceDeviceCommandBuffer2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceCommandBuffer2D, IDeviceCommandBuffer2D, m_interfaceDeviceCommandBuffer2D, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_COMMAND_BUFFER_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceCommandBuffer2D, m_interfaceDeviceCommandBuffer2D->getDeviceCommandBuffer2DReserved())

}  // namespace vek
