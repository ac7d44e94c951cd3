// The agreed result of a codec negotiation: the codec, the sample types,
// channel models and compressions both sides accept, in the request's
// priority order, and the agreed features.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_INFO_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_INFO_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Serialized as "codecName", "codecImplementation", "codecOptions",
// "formats", "models", "variableQuality", "lossless", "splittedChannels",
// "compressions"; the sets as arrays of their elements in order (text
// names in text encodings).
class AudioCodecInfo : public RefCountedData {
public:
    AudioCodecInfo();
    AudioCodecInfo(const AudioCodecInfo& p_source);
    // The strings; each set emptied and refilled in the source's order; the
    // flags.
    AudioCodecInfo& operator=(const AudioCodecInfo& p_source);
    ~AudioCodecInfo() override;

    RefCountedData* clone() const override;
    // Member by member; each set is emptied before it is read, so the sets
    // end up as stored. False at the first failing read.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    // One run for binary encodings; two for text ones, the strings in the
    // first; the header run declares the members.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // "AudioCodecInfo".
    static const String& getClassNameStatic();

    String m_codecName;
    String m_codecImplementation;  // carried; matching leaves it
    String m_codecOptions;         // carried; matching leaves it
    HashSet<AudioTypeBitsEnum> m_formats;
    HashSet<AudioModelEnum> m_models;
    bool_t m_variableQuality;
    bool_t m_lossless;
    bool_t m_splittedChannels;
    HashSet<CompressionTypeEnum> m_compressions;
};

}  // namespace vek

#endif
