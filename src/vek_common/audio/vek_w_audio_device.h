// The public wrapper of IAudioDevice, also the base of the audio devices of
// other modules.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_DEVICE_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_DEVICE_H

#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WAudioDevice : public WObject, public virtual IAudioDevice {
    VEK_WRAPPER_CLASS(WAudioDevice, IAudioDevice, AudioDevice)

    VEK_I_AUDIO_DEVICE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
