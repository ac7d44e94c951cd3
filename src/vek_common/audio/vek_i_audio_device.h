// An audio back-end: the listener, the master volume, the device's copies of
// sounds and its sound sources, addressed by 32-bit ids (0 names none).
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_DEVICE_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_DEVICE_H

#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_audio_object_factory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_orientation3d.h"
#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// A get/set pair of one value of a sound source.
#define VEK_AUDIO_DEVICE_SOURCE_VALUE(X, p_type, p_get, p_set)                                              \
    X(p_type, p_get, (uint32_t p_soundSourceID), (p_soundSourceID), const)                                   \
    X(bool_t, p_set, (uint32_t p_soundSourceID, p_type p_value), (p_soundSourceID, p_value), )

// A get/set pair of one vector of a sound source.
#define VEK_AUDIO_DEVICE_SOURCE_VECTOR(X, p_get, p_set)                                                     \
    X(Vector3<float>, p_get, (uint32_t p_soundSourceID), (p_soundSourceID), const)                           \
    X(bool_t, p_set, (uint32_t p_soundSourceID, const Vector3<float>& p_value), (p_soundSourceID, p_value), )

// The operations of IAudioDevice, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_DEVICE_OPERATIONS(X)                                                                         \
    X(bool_t, initialize, (IWindow * p_window, const AudioDeviceSettings& p_settings), (p_window, p_settings), ) \
    X(bool_t, deinitialize, (), (), )                                                                            \
    /* Fills a map of 32-bit keys to 32-bit values (the devices only empty it). */                                  \
    X(void, queryDeviceMap, (HashMap<uint32_t, uint32_t> & p_map), (p_map), )                                   \
    X(bool_t, updateDeviceSoundFromSystemResource, (IDeviceSound * p_deviceSound, ISound * p_sound),            \
      (p_deviceSound, p_sound), )                                                                                \
    X(IDeviceSound*, createDeviceSoundFromSystemResource, (ISound * p_sound), (p_sound), )                      \
    X(bool_t, deleteDeviceSound, (IDeviceSound * p_deviceSound), (p_deviceSound), )                             \
    X(float, getMasterVolume, (), (), const)                                                                     \
    X(bool_t, setMasterVolume, (float p_volume), (p_volume), )                                                   \
    X(const Vector3<float>&, getListenerPosition, (), (), const)                                                 \
    X(Vector3<float>&, getMutableListenerPosition, (), (), )                                                     \
    X(bool_t, setListenerPosition, (const Vector3<float>& p_position), (p_position), )                           \
    X(const Vector3<float>&, getListenerVelocity, (), (), const)                                                 \
    X(Vector3<float>&, getMutableListenerVelocity, (), (), )                                                     \
    X(bool_t, setListenerVelocity, (const Vector3<float>& p_velocity), (p_velocity), )                           \
    X(const Orientation3D<float>&, getListenerOrientation, (), (), const)                                        \
    X(Orientation3D<float>&, getMutableListenerOrientation, (), (), )                                            \
    X(bool_t, setListenerOrientation, (const Orientation3D<float>& p_orientation), (p_orientation), )            \
    X(bool_t, updateListener, (), (), )                                                                          \
    /* A source that plays p_soundChannel of the device sound on one speaker;                                   \
       p_audioContext and p_soundPlaybackID come back through p_callback. */                                    \
    X(uint32_t, createSoundSourceForDeviceSpeaker,                                                               \
      (IDeviceSound * p_deviceSound, float p_volume, float p_pitch, uint64_t p_cursor, bool_t p_loop,           \
       AudioChannelTypeEnum p_soundChannel, AudioChannelTypeEnum p_speakerChannel, SoundEventCallback p_callback, \
       IAudioContext * p_audioContext, uint32_t p_soundPlaybackID),                                              \
      (p_deviceSound, p_volume, p_pitch, p_cursor, p_loop, p_soundChannel, p_speakerChannel, p_callback,         \
       p_audioContext, p_soundPlaybackID), )                                                                     \
    /* A source placed in the listener's space. */                                                               \
    X(uint32_t, createSoundSourceForListener,                                                                    \
      (IDeviceSound * p_deviceSound, float p_volume, float p_pitch, uint64_t p_cursor, bool_t p_loop,           \
       AudioChannelTypeEnum p_soundChannel, const Vector3<float>& p_position, const Vector3<float>& p_velocity,  \
       const Vector3<float>& p_direction, float p_innerRadius, float p_outerRadius, float p_innerConeAngle,      \
       float p_outerConeAngle, float p_rolloffFactor, float p_minGain, float p_maxGain,                          \
       SoundEventCallback p_callback, IAudioContext * p_audioContext, uint32_t p_soundPlaybackID),               \
      (p_deviceSound, p_volume, p_pitch, p_cursor, p_loop, p_soundChannel, p_position, p_velocity, p_direction,  \
       p_innerRadius, p_outerRadius, p_innerConeAngle, p_outerConeAngle, p_rolloffFactor, p_minGain, p_maxGain,  \
       p_callback, p_audioContext, p_soundPlaybackID), )                                                         \
    X(bool_t, pushBackSoundInSourceQueue,                                                                        \
      (uint32_t p_soundSourceID, IDeviceSound * p_deviceSound, AudioChannelTypeEnum p_soundChannel,             \
       QueueBufferCallback p_callback, void* p_userData),                                                        \
      (p_soundSourceID, p_deviceSound, p_soundChannel, p_callback, p_userData), )                                \
    /* Takes the source ids by value: the callee works on an array of its own                                   \
       (an Array copy holds its own elements), the caller's stays as it was. */                                 \
    X(bool_t, playSoundsInSourceQueue, (Array<unsigned int> p_soundSourceIDs), (p_soundSourceIDs), )            \
    X(bool_t, deleteSoundSource, (uint32_t p_soundSourceID), (p_soundSourceID), )                               \
    X(bool_t, playSoundSource, (uint32_t p_soundSourceID), (p_soundSourceID), )                                 \
    X(bool_t, stopSoundSource, (uint32_t p_soundSourceID), (p_soundSourceID), )                                 \
    X(bool_t, pauseSoundSource, (uint32_t p_soundSourceID), (p_soundSourceID), )                                \
    X(bool_t, rewindSoundSource, (uint32_t p_soundSourceID), (p_soundSourceID), )                               \
    X(bool_t, seekSoundSource, (uint32_t p_soundSourceID, uint64_t p_cursor), (p_soundSourceID, p_cursor), )    \
    X(SoundSourceStateEnum, getSoundSourceState, (uint32_t p_soundSourceID), (p_soundSourceID), const)          \
    /* Microseconds played. */                                                                                   \
    X(uint64_t, getSoundSourceCursor, (uint32_t p_soundSourceID), (p_soundSourceID), const)                     \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceVolume, setSoundSourceVolume)                          \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourcePitch, setSoundSourcePitch)                            \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, bool_t, getSoundSourceLoop, setSoundSourceLoop)                             \
    X(AudioChannelTypeEnum, getSoundSourceSoundChannel, (uint32_t p_soundSourceID), (p_soundSourceID), const)   \
    X(AudioChannelTypeEnum, getSoundSourceSpeakerChannel, (uint32_t p_soundSourceID), (p_soundSourceID), const) \
    VEK_AUDIO_DEVICE_SOURCE_VECTOR(X, getSoundSourcePosition, setSoundSourcePosition)                            \
    VEK_AUDIO_DEVICE_SOURCE_VECTOR(X, getSoundSourceVelocity, setSoundSourceVelocity)                            \
    VEK_AUDIO_DEVICE_SOURCE_VECTOR(X, getSoundSourceDirection, setSoundSourceDirection)                          \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceInnerRadius, setSoundSourceInnerRadius)                \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceOuterRadius, setSoundSourceOuterRadius)                \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceInnerConeAngle, setSoundSourceInnerConeAngle)          \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceOuterConeAngle, setSoundSourceOuterConeAngle)          \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceRolloffFactor, setSoundSourceRolloffFactor)            \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceMinGain, setSoundSourceMinGain)                        \
    VEK_AUDIO_DEVICE_SOURCE_VALUE(X, float, getSoundSourceMaxGain, setSoundSourceMaxGain)                        \
    X(DistanceModelEnum, getDistanceModel, (), (), const)                                                        \
    X(bool_t, setDistanceModel, (DistanceModelEnum p_distanceModel), (p_distanceModel), )                       \
    X(AudioDeviceReserved*, getAudioDeviceReserved, (), (), )

namespace vek {

class IWindow;
class IDeviceSound;
class ISound;
class IAudioContext;

VEK_DECLARE_PRIVATE_PART(AudioDeviceReserved, AudioDevice, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioDeviceReserved
class IAudioDevice : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_DEVICE_CLASS_GUID; }

    VEK_I_AUDIO_DEVICE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IAudioDevice* vek_createObject<vek::IAudioDevice>()
{
    return vek_createAudioObjectFromSlot<vek::IAudioDevice>(__PRETTY_FUNCTION__, vek::VEK_AUDIO_SLOT_AUDIO_DEVICE,
                                                            "AudioDevice");
}

#endif
