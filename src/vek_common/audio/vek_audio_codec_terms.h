// The members shared by a codec request and a codec proposal: the codec's
// names and, for each sample type, channel model, feature and compression,
// how much it is wanted (CodecPriorityEnum in a request) or supported
// (CodecSupportEnum in a proposal).
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_TERMS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CODEC_TERMS_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Serialized under the members' names without "m_", in member order;
// enumerations as their text names in text encodings. A default record has
// empty strings, every term NONE and every group flag false.
template <typename E>
class AudioCodecTerms : public RefCountedData {
public:
    AudioCodecTerms();
    AudioCodecTerms(const AudioCodecTerms&) = delete;
    AudioCodecTerms& operator=(const AudioCodecTerms&) = delete;
    ~AudioCodecTerms() override;

    // Member by member; false at the first failing read, the members read
    // before it keep their new values. A term the stream lacks reads as NONE.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    // One run for binary encodings; two for text ones, the strings in the
    // first; the header run declares the members.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    String m_codecName;            // matching needs equal names
    String m_codecImplementation;  // carried, not matched
    String m_codecOptions;         // carried, not matched
    E m_formatUInt8;
    E m_formatInt16;
    E m_formatInt32;
    E m_formatFloat32;
    E m_formatDouble64;
    bool_t m_format;  // some sample type must be agreed
    E m_modelMono;
    E m_modelStereo;
    E m_modelQuadraphonic;
    E m_modelSurround51;
    E m_modelSurround61;
    E m_modelSurround71;
    bool_t m_model;  // some channel model must be agreed
    E m_variableQuality;
    E m_lossless;
    E m_splittedChannels;
    E m_compressionRle;
    E m_compressionLz4;
    E m_compressionZip;
    bool_t m_compression;  // some compression must be agreed

protected:
    // The strings, then every term and flag.
    void copyTerms(const AudioCodecTerms& p_source);
};

extern template class AudioCodecTerms<CodecPriorityEnum>;
extern template class AudioCodecTerms<CodecSupportEnum>;

}  // namespace vek

#endif
