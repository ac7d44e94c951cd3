// Capture of the audio the desktop plays, in stretches of audio tracks.
#ifndef VEK_COMMON_SYSTEM_VEK_I_AUDIO_CAPTURE_H
#define VEK_COMMON_SYSTEM_VEK_I_AUDIO_CAPTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"

#include <cstdint>

// The operations of IAudioCapture, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_CAPTURE_OPERATIONS(X)                                                                \
    /* Opens the capture stream with a buffer of p_bufferDuration microseconds. */                       \
    X(bool_t, initialize, (uint32_t p_bufferDuration), (p_bufferDuration), )                             \
    X(bool_t, deinitialize, (), (), )                                                                    \
    X(bool_t, start, (), (), )                                                                           \
    X(bool_t, stop, (), (), )                                                                            \
    X(uint32_t, getChannelCount, (), (), )                                                               \
    X(uint32_t, getSampleRate, (), (), )                                                                 \
    X(AudioFormatEnum, getAudioFormat, (), (), )                                                         \
    X(AudioModelEnum, getAudioModel, (), (), )                                                           \
    X(AudioOrderEnum, getAudioOrder, (), (), )                                                           \
    X(bool_t, isSupported, (), (), )                                                                     \
    /* The next p_duration microseconds as a new track (one reference for the caller). */                \
    X(IAudioTrack*, captureAudioTrack, (uint32_t p_duration, bool_t * p_error), (p_duration, p_error), ) \
    X(AudioCaptureReserved*, getAudioCaptureReserved, (), (), )

namespace vek {

// Of the audio interfaces, which sit beside this one (vek_common/audio).
class IAudioTrack;
enum AudioFormatEnum : uint32_t;
enum AudioModelEnum : uint32_t;
enum AudioOrderEnum : uint32_t;

VEK_DECLARE_PRIVATE_PART(AudioCaptureReserved, AudioCapture, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioCaptureReserved
class IAudioCapture : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_CAPTURE_CLASS_GUID; }

    VEK_I_AUDIO_CAPTURE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAudioCapture)

#endif
