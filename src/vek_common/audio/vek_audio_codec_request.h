// What the user of an audio codec asks for: for each sample type, channel
// model, feature and compression not wanted (NONE), accepted (OPTIONAL...)
// or required (MANDATORY...), at a priority level of 0 to 16.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_REQUEST_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_REQUEST_H

#include "vek_common/audio/vek_audio_codec_records.h"
#include "vek_common/audio/vek_audio_codec_terms.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class AudioCodecRequest : public AudioCodecTerms<CodecPriorityEnum> {
public:
    AudioCodecRequest();
    AudioCodecRequest(const AudioCodecRequest& p_source);
    // The three strings, then every term and flag.
    AudioCodecRequest& operator=(const AudioCodecRequest& p_source);
    ~AudioCodecRequest() override;

    RefCountedData* clone() const override;

    // Trims this request to what p_info agreed, into p_out: p_out takes this
    // request's codec name (its other strings stay) and each term whose
    // element or feature p_info holds, NONE for the others, and the group
    // flags. False when a group this request requires has no element in
    // p_info (p_out keeps what was written before).
    virtual bool_t restrictToCodecInfo(const AudioCodecInfo& p_info, AudioCodecRequest& p_out) const;

    // "AudioCodecRequest".
    static const String& getClassNameStatic();
};

}  // namespace vek

#endif
