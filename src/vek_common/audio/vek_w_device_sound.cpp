/*
 * Defines the wrapper around a device sound by expanding the interface's operation list into
 * forwarders to m_interfaceDeviceSound; the state steps go through the reserved part that sound
 * returns.
 */
#include "vek_common/audio/vek_w_device_sound.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceSound, WObject, IDeviceSound, DeviceSound, interfaceDeviceSound)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceSound, IDeviceSound, m_interfaceDeviceSound, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_DEVICE_SOUND_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceSound, m_interfaceDeviceSound->getDeviceSoundReserved())

}  // namespace vek
