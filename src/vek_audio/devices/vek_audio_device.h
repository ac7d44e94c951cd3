// The base of the audio devices: stands for an absent device. Every device
// operation fails or answers a neutral value and logs nothing; a back-end
// derives from WAudioDevice and overrides what it supports.
#ifndef VEK_AUDIO_DEVICES_VEK_AUDIO_DEVICE_H
#define VEK_AUDIO_DEVICES_VEK_AUDIO_DEVICE_H

#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class AudioDevice : public WObject, public virtual IAudioDevice {
public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    // queryDeviceMap empties the given map; the listener getters hand out
    // process-wide statics, one per getter, shared by every AudioDevice.
    VEK_I_AUDIO_DEVICE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    AudioDeviceReserved* m_reservedAudioDevice;
};

}  // namespace vek

#endif
