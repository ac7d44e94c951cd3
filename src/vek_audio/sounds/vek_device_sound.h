// The audio module's base device sound: the device that made it and the
// sound it was made from, over the core module's object base, which it
// reuses through WObject. Device back-ends aggregate it through
// WDeviceSound and add their buffers.
#ifndef VEK_AUDIO_SOUNDS_VEK_DEVICE_SOUND_H
#define VEK_AUDIO_SOUNDS_VEK_DEVICE_SOUND_H

#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

// Holds one reference to each of its device and sound. Copy, clone, clear
// and serialization are the object base's and leave both alone.
class DeviceSound : public WObject, public virtual IDeviceSound {
public:
    DeviceSound();
    ~DeviceSound() override;
    DeviceSound(const DeviceSound&) = delete;
    DeviceSound& operator=(const DeviceSound&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_SOUND_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IAudioDevice* m_audioDevice;
    ISound* m_systemResource;
    DeviceSoundReserved* m_reservedDeviceSound;
};

}  // namespace vek

#endif
