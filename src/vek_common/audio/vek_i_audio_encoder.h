// An audio codec that encodes: it negotiates a request into a proposal,
// keeps its options and creates encoding contexts.
#ifndef VEK_COMMON_AUDIO_VEK_I_AUDIO_ENCODER_H
#define VEK_COMMON_AUDIO_VEK_I_AUDIO_ENCODER_H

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

// The operations of IAudioEncoder, in order (vek_operation_lists.h).
#define VEK_I_AUDIO_ENCODER_OPERATIONS(X)                                                                    \
    /* The codec's identifier text ("ogg"). */                                                               \
    X(const String&, getCodecImplementation, (), (), const)                                                  \
    /* The codec name of the agreed codec info. */                                                           \
    X(const String&, getCodecName, (), (), const)                                                            \
    X(int32_t, getCodecPreference, (), (), const)                                                            \
    X(bool_t, matchCodecRequest,                                                                             \
      (const AudioCodecRequest& p_request, AudioCodecProposal& p_proposal, AudioCodecInfo& p_codecInfo),     \
      (p_request, p_proposal, p_codecInfo), )                                                                \
    X(const List<String>&, getOptions, (), (), const)                                                        \
    X(List<String>&, getMutableOptions, (), (), )                                                            \
    /* Replaces the options with copies of the given ones, in order. */                                     \
    X(void, setOptions, (const List<String>& p_options), (p_options), )                                      \
    /* Keeps a copy. */                                                                                      \
    X(bool_t, setCodecInfo, (const AudioCodecInfo& p_codecInfo), (p_codecInfo), )                            \
    X(bool_t, isCodecAvailable, (), (), const)                                                               \
    X(const AudioCodecInfo*, getCodecInfo, (), (), const)                                                    \
    /* A new context bound to this encoder. */                                                               \
    X(IAudioEncoderContext*, createContext, (), (), )                                                        \
    X(AudioEncoderReserved*, getAudioEncoderReserved, (), (), )

namespace vek {

class IAudioEncoderContext;

VEK_DECLARE_PRIVATE_PART(AudioEncoderReserved, AudioEncoder, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getAudioEncoderReserved
class IAudioEncoder : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_ENCODER_CLASS_GUID; }
    // "AudioEncoder", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_AUDIO_ENCODER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAudioEncoder)

#endif
