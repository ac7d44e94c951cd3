// One decoding run bound to its decoder: packed audio data in, a track out.
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_DECODER_CONTEXT_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_DECODER_CONTEXT_H

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/audio/vek_i_audio_decoder.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IAudioDecoderContext, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS(X)                                        \
    /* Adds a reference to the decoder, releases the previous one. */                    \
    X(bool_t, setDecoder, (IAudioDecoder * p_decoder), (p_decoder), )                    \
    /* Releases the decoder and forgets it. */                                           \
    X(bool_t, releaseDecoder, (), (), )                                                  \
    X(IAudioTrack*, decode, (IPackedAudioData * p_packedData), (p_packedData), )         \
    X(IAudioDecoder*, getDecoder, (), (), const)                                         \
    X(AudioDecoderContextReserved*, getAudioDecoderContextReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(AudioDecoderContextReserved, AudioDecoderContext, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioDecoderContextReserved
class IAudioDecoderContext : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_DECODER_CONTEXT_CLASS_GUID; }
    // "AudioDecoderContext", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAudioDecoderContext)

#endif
