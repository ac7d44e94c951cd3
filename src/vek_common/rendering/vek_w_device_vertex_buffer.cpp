/*
 * Supplies the method bodies of WDeviceVertexBuffer from the list its header also expands, so
 * declarations and forwarders stay in step; the calls go to m_interfaceDeviceVertexBuffer.
 */
#include "vek_common/rendering/vek_w_device_vertex_buffer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceVertexBuffer, WObject, IDeviceVertexBuffer, DeviceVertexBuffer, interfaceDeviceVertexBuffer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceVertexBuffer, IDeviceVertexBuffer, m_interfaceDeviceVertexBuffer, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_VERTEX_BUFFER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceVertexBuffer, m_interfaceDeviceVertexBuffer->getDeviceVertexBufferReserved())

}  // namespace vek
