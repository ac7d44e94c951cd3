// The one object through which a program plays sound: it drives an audio
// device through rendering slots and sound playbacks, addressed by 32-bit ids
// (0 names none).
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_CONTEXT_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_CONTEXT_H

#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_audio_object_factory.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_orientation3d.h"
#include "vek_common/guids/vek_class_guids_audio.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// A get/set pair of one value of a sound playback.
#define VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, p_type, p_get, p_set)                                         \
    X(p_type, p_get, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), const)                             \
    X(bool_t, p_set, (uint32_t p_soundPlaybackID, p_type p_value), (p_soundPlaybackID, p_value), )

// A get/set pair of one vector of a sound playback.
#define VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, p_get, p_set)                                                \
    X(Vector3<float>, p_get, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), const)                     \
    X(bool_t, p_set, (uint32_t p_soundPlaybackID, const Vector3<float>& p_value), (p_soundPlaybackID, p_value), )

// The operations of IAudioContext, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_CONTEXT_OPERATIONS(X)                                                                        \
    /* With p_addReference set a reference is added first. */                                                    \
    X(IAudioDevice*, getDevice, (bool_t p_addReference), (p_addReference), )                                     \
    X(void, setDevice, (IAudioDevice * p_device), (p_device), )                                                  \
    X(bool_t, initialize, (IWindow * p_window, const AudioDeviceSettings& p_settings), (p_window, p_settings), ) \
    X(bool_t, deinitialize, (), (), )                                                                            \
    X(bool_t, updateDeviceSoundFromSystemResource, (IDeviceSound * p_deviceSound, ISound * p_sound),            \
      (p_deviceSound, p_sound), )                                                                                \
    X(IDeviceSound*, createDeviceSoundFromSystemResource, (ISound * p_sound), (p_sound), )                      \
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
    X(uint32_t, createAudioRenderingSlot, (float p_volume, float p_pitch), (p_volume, p_pitch), )                \
    X(bool_t, deleteAudioRenderingSlot, (uint32_t p_audioRenderingSlotID), (p_audioRenderingSlotID), )          \
    X(float, getAudioRenderingVolume, (uint32_t p_audioRenderingSlotID), (p_audioRenderingSlotID), const)       \
    X(bool_t, setAudioRenderingVolume, (uint32_t p_audioRenderingSlotID, float p_volume),                       \
      (p_audioRenderingSlotID, p_volume), )                                                                      \
    X(float, getAudioRenderingPitch, (uint32_t p_audioRenderingSlotID), (p_audioRenderingSlotID), const)        \
    X(bool_t, setAudioRenderingPitch, (uint32_t p_audioRenderingSlotID, float p_pitch),                         \
      (p_audioRenderingSlotID, p_pitch), )                                                                       \
    /* One source per channel that feeds p_targetChannel (every channel for                                     \
       NONE), on the device's speakers. */                                                                       \
    X(uint32_t, createSoundPlaybackForDeviceSpeakers,                                                            \
      (uint32_t p_audioRenderingSlotID, IDeviceSound * p_deviceSound, float p_volume, float p_pitch,            \
       bool_t p_play, uint64_t p_cursor, bool_t p_loop, const Vector3<float>& p_panning,                        \
       AudioChannelTypeEnum p_targetChannel, AudioChannelTypeEnum p_speakerChannel,                              \
       const AudioChannelMap* p_channelMap, SoundEventCallback p_callback),                                      \
      (p_audioRenderingSlotID, p_deviceSound, p_volume, p_pitch, p_play, p_cursor, p_loop, p_panning,            \
       p_targetChannel, p_speakerChannel, p_channelMap, p_callback), )                                           \
    /* The same, placed in the listener's space. */                                                             \
    X(uint32_t, createSoundPlaybackForListener,                                                                  \
      (uint32_t p_audioRenderingSlotID, IDeviceSound * p_deviceSound, float p_volume, float p_pitch,            \
       bool_t p_play, uint64_t p_cursor, bool_t p_loop, AudioChannelTypeEnum p_targetChannel,                    \
       const Vector3<float>& p_position, const Vector3<float>& p_velocity, const Vector3<float>& p_direction,    \
       float p_innerRadius, float p_outerRadius, float p_innerConeAngle, float p_outerConeAngle,                 \
       float p_rolloffFactor, float p_minGain, float p_maxGain, SoundEventCallback p_callback),                  \
      (p_audioRenderingSlotID, p_deviceSound, p_volume, p_pitch, p_play, p_cursor, p_loop, p_targetChannel,      \
       p_position, p_velocity, p_direction, p_innerRadius, p_outerRadius, p_innerConeAngle, p_outerConeAngle,    \
       p_rolloffFactor, p_minGain, p_maxGain, p_callback), )                                                     \
    /* Streams: fed device sounds of p_model one after another. */                                              \
    X(uint32_t, createSoundPlaybackStreamForDeviceSpeakers,                                                      \
      (uint32_t p_audioRenderingSlotID, float p_volume, float p_pitch, bool_t p_play,                           \
       const Vector3<float>& p_panning, AudioModelEnum p_model, AudioChannelTypeEnum p_targetChannel,            \
       AudioChannelTypeEnum p_speakerChannel, const AudioChannelMap* p_channelMap, QueueBufferCallback p_callback), \
      (p_audioRenderingSlotID, p_volume, p_pitch, p_play, p_panning, p_model, p_targetChannel, p_speakerChannel, \
       p_channelMap, p_callback), )                                                                              \
    X(uint32_t, createSoundPlaybackStreamForListener,                                                            \
      (uint32_t p_audioRenderingSlotID, float p_volume, float p_pitch, bool_t p_play, AudioModelEnum p_model,    \
       AudioChannelTypeEnum p_targetChannel, const Vector3<float>& p_position, const Vector3<float>& p_velocity, \
       const Vector3<float>& p_direction, float p_innerRadius, float p_outerRadius, float p_innerConeAngle,      \
       float p_outerConeAngle, float p_rolloffFactor, float p_minGain, float p_maxGain,                          \
       QueueBufferCallback p_callback),                                                                          \
      (p_audioRenderingSlotID, p_volume, p_pitch, p_play, p_model, p_targetChannel, p_position, p_velocity,      \
       p_direction, p_innerRadius, p_outerRadius, p_innerConeAngle, p_outerConeAngle, p_rolloffFactor, p_minGain, \
       p_maxGain, p_callback), )                                                                                 \
    X(bool_t, pushBackSoundInPlaybackStream,                                                                     \
      (uint32_t p_soundPlaybackID, IDeviceSound * p_deviceSound, void* p_userData),                             \
      (p_soundPlaybackID, p_deviceSound, p_userData), )                                                          \
    X(bool_t, deleteSoundPlayback, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), )                         \
    X(bool_t, playSoundPlayback, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), )                           \
    X(bool_t, stopSoundPlayback, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), )                           \
    X(bool_t, pauseSoundPlayback, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), )                          \
    X(bool_t, rewindSoundPlayback, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), )                         \
    X(bool_t, seekSoundPlayback, (uint32_t p_soundPlaybackID, uint64_t p_cursor), (p_soundPlaybackID, p_cursor), ) \
    X(SoundPlaybackStateEnum, getSoundPlaybackState, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), const)  \
    /* Microseconds played. */                                                                                   \
    X(uint64_t, getSoundPlaybackCursor, (uint32_t p_soundPlaybackID), (p_soundPlaybackID), const)               \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackVolume, setSoundPlaybackVolume)                   \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackPitch, setSoundPlaybackPitch)                     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, bool_t, getSoundPlaybackLoop, setSoundPlaybackLoop)                      \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackPanning, setSoundPlaybackPanning)                       \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackPosition, setSoundPlaybackPosition)                     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackVelocity, setSoundPlaybackVelocity)                     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VECTOR(X, getSoundPlaybackDirection, setSoundPlaybackDirection)                   \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackInnerRadius, setSoundPlaybackInnerRadius)         \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackOuterRadius, setSoundPlaybackOuterRadius)         \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackInnerConeAngle, setSoundPlaybackInnerConeAngle)   \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackOuterConeAngle, setSoundPlaybackOuterConeAngle)   \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackRolloffFactor, setSoundPlaybackRolloffFactor)     \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackMinGain, setSoundPlaybackMinGain)                 \
    VEK_AUDIO_CONTEXT_PLAYBACK_VALUE(X, float, getSoundPlaybackMaxGain, setSoundPlaybackMaxGain)                 \
    X(DistanceModelEnum, getDistanceModel, (), (), const)                                                        \
    X(bool_t, setDistanceModel, (DistanceModelEnum p_distanceModel), (p_distanceModel), )                       \
    X(AudioContextReserved*, getAudioContextReserved, (), (), )

namespace vek {

// A forward declaration is enough because initialize only takes a pointer to the window, which
// keeps the window interface out of this header. It has to stand inside namespace vek, where the
// operation list looks the name up. Code that passes a derived window must include that window's
// own definition, or the compiler cannot convert the pointer.
class IWindow;

// Has to come before the class: the last entry of the operation list, getAudioContextReserved,
// returns an AudioContextReserved pointer, so that name must be known when the list is expanded
// below. The declaration and the list spell the name separately, so a rename must change both.
VEK_DECLARE_PRIVATE_PART(AudioContextReserved, AudioContext, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioContextReserved
class IAudioContext : public virtual IObject {
public:
    // Static, so the class can be identified without an object, for instance before one is
    // created. It returns a reference to the shared constant, not a copy. The identifier belongs
    // to the interface and must stay unique to it. IObject is a virtual base, so the language does
    // not allow a static_cast from an IObject pointer down to this class.
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_CONTEXT_CLASS_GUID; }

    // Each entry has five parts: return type, name, parameters, argument names, and const or
    // nothing. The parentheses keep the commas of a parameter list inside one macro argument; a
    // return type with a bare comma would be split. The argument names must repeat the parameters
    // in order, so that an expansion can forward a call. The playback macros give two entries
    // each: the volume one yields float getSoundPlaybackVolume(uint32_t) const and bool_t
    // setSoundPlaybackVolume(uint32_t, float). Notes inside the list must use the block form,
    // because a line comment would swallow the continued lines after it.
    VEK_I_AUDIO_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A full specialisation of the general vek_createObject template, so generic code can ask for an
// IAudioContext in the same way as for other objects. It must be inline: a full specialisation is
// an ordinary function, and its definition in a header would otherwise be repeated in each source
// file that includes it. It must also be visible before the first call for this type in a source
// file, so include this header there. The result can be null, and the caller has to test it before
// calling initialize or any other operation.
template <>
inline vek::IAudioContext* vek_createObject<vek::IAudioContext>()
{
    // The interface type must be written out because it appears only in the helper's return type
    // and cannot be deduced. Type and slot belong together: the helper reads entry 0 as a function
    // that returns an IAudioContext pointer, so changing one without the other would call a
    // creator through the wrong signature. __PRETTY_FUNCTION__ is expanded here and not in the
    // helper, so the log shows this specialisation's signature. The name serves only the log: an
    // empty entry gives "No creator in the audio factory slot 0, cannot create object from name
    // AudioContext. Return NULL".
    return vek_createAudioObjectFromSlot<vek::IAudioContext>(__PRETTY_FUNCTION__, vek::VEK_AUDIO_SLOT_AUDIO_CONTEXT,
                                                             "AudioContext");
}

#endif
