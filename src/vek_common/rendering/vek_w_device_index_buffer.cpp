/*
 * Implements WDeviceIndexBuffer by expanding the interface's operation list into forwarders to
 * m_interfaceDeviceIndexBuffer, whose private part is what the state steps are given to work on.
 */
#include "vek_common/rendering/vek_w_device_index_buffer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceIndexBuffer, WObject, IDeviceIndexBuffer, DeviceIndexBuffer, interfaceDeviceIndexBuffer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceIndexBuffer, IDeviceIndexBuffer, m_interfaceDeviceIndexBuffer, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_INDEX_BUFFER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceIndexBuffer, m_interfaceDeviceIndexBuffer->getDeviceIndexBufferReserved())

}  // namespace vek
