/*
 * Gives WDeviceStorageBuffer its bodies: the operation list is expanded once with VEK_FORWARD,
 * which sends each listed call through m_interfaceDeviceStorageBuffer, and the state steps work on
 * the reserved part fetched through that same pointer.
 */
#include "vek_common/rendering/vek_w_device_storage_buffer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceStorageBuffer, WObject, IDeviceStorageBuffer, DeviceStorageBuffer,
                         interfaceDeviceStorageBuffer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceStorageBuffer, IDeviceStorageBuffer, m_interfaceDeviceStorageBuffer, p_ret,   \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_STORAGE_BUFFER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceStorageBuffer, m_interfaceDeviceStorageBuffer->getDeviceStorageBufferReserved())

}  // namespace vek
