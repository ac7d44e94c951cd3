#include "vek_common/audio/vek_w_audio_device.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAudioDevice, WObject, IAudioDevice, AudioDevice, interfaceAudioDevice)

// playSoundsInSourceQueue takes its ids by value: the implementation is
// called with a new array copied from the wrapper's, so nothing it does to it
// reaches the caller's.
#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioDevice, IAudioDevice, m_interfaceAudioDevice, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_AUDIO_DEVICE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAudioDevice, m_interfaceAudioDevice->getAudioDeviceReserved())

}  // namespace vek
