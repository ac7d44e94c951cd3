/*
 * Implements WDeviceLight by expanding the interface's operation list into forwarders to
 * m_interfaceDeviceLight, whose private part the state steps are given.
 */
#include "vek_common/rendering/vek_w_device_light.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceLight, WObject, IDeviceLight, DeviceLight, interfaceDeviceLight)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceLight, IDeviceLight, m_interfaceDeviceLight, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_DEVICE_LIGHT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceLight, m_interfaceDeviceLight->getDeviceLightReserved())

}  // namespace vek
