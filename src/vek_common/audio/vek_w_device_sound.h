// The public wrapper of IDeviceSound, also the base of the device sounds of
// other modules.
#ifndef VEK_COMMON_AUDIO_VEK_W_DEVICE_SOUND_H
#define VEK_COMMON_AUDIO_VEK_W_DEVICE_SOUND_H

#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WDeviceSound : public WObject, public virtual IDeviceSound {
    VEK_WRAPPER_CLASS(WDeviceSound, IDeviceSound, DeviceSound)

    VEK_I_DEVICE_SOUND_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
