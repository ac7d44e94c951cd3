/*
 * Routes the IDeviceUniformBuffer operations to m_interfaceDeviceUniformBuffer by expanding the
 * interface's operation list, and runs the state steps on the reserved part that the same pointer
 * returns.
 */
#include "vek_common/rendering/vek_w_device_uniform_buffer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceUniformBuffer, WObject, IDeviceUniformBuffer, DeviceUniformBuffer, interfaceDeviceUniformBuffer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceUniformBuffer, IDeviceUniformBuffer, m_interfaceDeviceUniformBuffer, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_UNIFORM_BUFFER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceUniformBuffer, m_interfaceDeviceUniformBuffer->getDeviceUniformBufferReserved())

}  // namespace vek
