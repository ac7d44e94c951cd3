// What an audio codec offers: for each sample type, channel model, feature
// and compression not supported (NONE), supported (OPTIONAL) or always used
// (MANDATORY).
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_PROPOSAL_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_PROPOSAL_H

#include "vek_common/audio/vek_audio_codec_records.h"
#include "vek_common/audio/vek_audio_codec_terms.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class AudioCodecProposal : public AudioCodecTerms<CodecSupportEnum> {
public:
    AudioCodecProposal();
    AudioCodecProposal(const AudioCodecProposal& p_source);
    // The three strings, then every term and flag.
    AudioCodecProposal& operator=(const AudioCodecProposal& p_source);
    ~AudioCodecProposal() override;

    RefCountedData* clone() const override;

    // Agrees this proposal with p_request into p_info. A term pairs when the
    // request wants it and the proposal supports it, at the request's level;
    // the negotiation fails on different codec names (p_info untouched), on
    // a MANDATORY proposal term the request does not want, on a mandatory
    // request term the proposal lacks, and on a group either side requires
    // with no term agreed. p_info takes the codec name, then the agreed
    // elements of each group after its current ones, lowest level first and
    // in member order within a level, and the features either side names.
    // A failure leaves in p_info what was written before it. Logs nothing.
    virtual bool_t matchWithCodecRequest(const AudioCodecRequest& p_request, AudioCodecInfo& p_info) const;

    // "AudioCodecProposal".
    static const String& getClassNameStatic();
};

}  // namespace vek

#endif
