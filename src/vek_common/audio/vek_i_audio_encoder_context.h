// One encoding run bound to its encoder: a track in, packed audio data out.
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_ENCODER_CONTEXT_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_ENCODER_CONTEXT_H

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/audio/vek_i_audio_encoder.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IAudioEncoderContext, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS(X)                                 \
    /* Adds a reference to the encoder, releases the previous one. */             \
    X(bool_t, setEncoder, (IAudioEncoder * p_encoder), (p_encoder), )             \
    /* Releases the encoder and forgets it. */                                    \
    X(bool_t, releaseEncoder, (), (), )                                           \
    X(IPackedAudioData*, encode, (IAudioTrack * p_track), (p_track), )            \
    X(IAudioEncoder*, getEncoder, (), (), const)                                  \
    /* The encoding quality. */                                                   \
    X(uint8_t, getQuality, (), (), const)                                         \
    X(bool_t, setQuality, (uint8_t p_quality), (p_quality), )                     \
    X(AudioEncoderContextReserved*, getAudioEncoderContextReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(AudioEncoderContextReserved, AudioEncoderContext, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioEncoderContextReserved
class IAudioEncoderContext : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_ENCODER_CONTEXT_CLASS_GUID; }
    // "AudioEncoderContext", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAudioEncoderContext)

#endif
