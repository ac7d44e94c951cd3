// An audio codec that decodes: it negotiates what it accepts and creates
// decoding contexts.
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_DECODER_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_DECODER_H

#include "vek_common/audio/vek_audio_codec_records.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IAudioDecoder, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_DECODER_OPERATIONS(X)                                                             \
    /* The codec's identifier text ("oggvorbis"). */                                                  \
    X(const String&, getCodecImplementation, (), (), const)                                           \
    /* The codec name of the agreed codec info. */                                                    \
    X(const String&, getCodecName, (), (), const)                                                     \
    X(int32_t, getCodecPreference, (), (), const)                                                     \
    /* Appends the requests the decoder accepts (new records, the caller's). */                      \
    X(void, appendCodecRequests, (List<AudioCodecRequest*> & p_requests), (p_requests), )             \
    X(bool_t, matchCodec, (const AudioCodecProposal& p_proposal, AudioCodecInfo& p_codecInfo),        \
      (p_proposal, p_codecInfo), )                                                                    \
    /* Keeps a copy. */                                                                               \
    X(bool_t, setCodecInfo, (const AudioCodecInfo& p_codecInfo), (p_codecInfo), )                     \
    X(bool_t, isCodecAvailable, (), (), const)                                                        \
    X(const AudioCodecInfo*, getCodecInfo, (), (), const)                                             \
    /* A new context bound to this decoder. */                                                        \
    X(IAudioDecoderContext*, createContext, (), (), )                                                 \
    X(AudioDecoderReserved*, getAudioDecoderReserved, (), (), )

namespace vek {

class IAudioDecoderContext;

VEK_DECLARE_PRIVATE_PART(AudioDecoderReserved, AudioDecoder, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioDecoderReserved
class IAudioDecoder : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_DECODER_CLASS_GUID; }
    // "AudioDecoder", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_AUDIO_DECODER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAudioDecoder)

#endif
