/*
 * Forwards the IDevicePathBuffer operations to the held m_interfaceDevicePathBuffer. The operation
 * list is expanded with a forwarder macro, so an operation added to the list gets its body here
 * without a hand-written method.
 */
#include "vek_common/rendering/vek_w_device_path_buffer.h"

namespace vek {

// The base named here, WObject, has to match the one in the class declaration.
VEK_DEFINE_WRAPPER_CLASS(WDevicePathBuffer, WObject, IDevicePathBuffer, DevicePathBuffer, interfaceDevicePathBuffer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WDevicePathBuffer, IDevicePathBuffer, m_interfaceDevicePathBuffer, p_ret, p_name,    \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_PATH_BUFFER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDevicePathBuffer, m_interfaceDevicePathBuffer->getDevicePathBufferReserved())

}  // namespace vek
