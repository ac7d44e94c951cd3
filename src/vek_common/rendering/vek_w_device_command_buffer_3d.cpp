/*
 * Implements WDeviceCommandBuffer3D by expanding the interface's operation list into forwarders to
 * m_interfaceDeviceCommandBuffer3D, whose private part the state steps are given.
 */
#include "vek_common/rendering/vek_w_device_command_buffer_3d.h"

namespace vek {

// The last argument is that field's name without its m_ prefix.
VEK_DEFINE_WRAPPER_CLASS(WDeviceCommandBuffer3D, WObject, IDeviceCommandBuffer3D, DeviceCommandBuffer3D, interfaceDeviceCommandBuffer3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceCommandBuffer3D, IDeviceCommandBuffer3D, m_interfaceDeviceCommandBuffer3D, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_COMMAND_BUFFER_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceCommandBuffer3D, m_interfaceDeviceCommandBuffer3D->getDeviceCommandBuffer3DReserved())

}  // namespace vek
