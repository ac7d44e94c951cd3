// A sound whose channels an audio device holds, ready to play.
#ifndef VEK_COMMON_AUDIO_VEK_I_DEVICE_SOUND_H
#define VEK_COMMON_AUDIO_VEK_I_DEVICE_SOUND_H

#include "vek_common/audio/vek_audio_object_factory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IDeviceSound, in order (vek_operation_lists.h). The
// getters add a reference when p_addReference is set; the setters add one to
// the new object and release the previous one.
#define VEK_I_DEVICE_SOUND_OPERATIONS(X)                                             \
    X(IAudioDevice*, getDevice, (bool_t p_addReference), (p_addReference), )         \
    X(void, setDevice, (IAudioDevice * p_device), (p_device), )                      \
    /* The sound the device sound was made from. */                                  \
    X(ISound*, getSound, (bool_t p_addReference), (p_addReference), )                \
    X(void, setSound, (ISound * p_sound), (p_sound), )                               \
    X(DeviceSoundReserved*, getDeviceSoundReserved, (), (), )

namespace vek {

class IAudioDevice;
class ISound;

VEK_DECLARE_PRIVATE_PART(DeviceSoundReserved, DeviceSound, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getDeviceSoundReserved
class IDeviceSound : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_SOUND_CLASS_GUID; }

    VEK_I_DEVICE_SOUND_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceSound* vek_createObject<vek::IDeviceSound>()
{
    return vek_createAudioObjectFromSlot<vek::IDeviceSound>(__PRETTY_FUNCTION__, vek::VEK_AUDIO_SLOT_DEVICE_SOUND,
                                                            "DeviceSound");
}

#endif
