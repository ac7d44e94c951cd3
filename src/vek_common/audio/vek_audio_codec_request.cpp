#include "vek_common/audio/vek_audio_codec_request.h"

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/containers/vek_hash_set.h"

#include <cstddef>

namespace vek {

namespace {

// The request's term, or NONE when p_set lacks p_element; whether p_set has
// it.
template <typename T>
bool_t restrictTerm(CodecPriorityEnum p_term, const HashSet<T>& p_set, T p_element, CodecPriorityEnum& p_out)
{
    const bool_t held = p_set.contains(p_element) ? 1 : 0;
    p_out = held ? p_term : VEK_CODEC_PRIORITY_NONE;
    return held;
}

CodecPriorityEnum restrictFeature(CodecPriorityEnum p_term, bool_t p_agreed)
{
    return p_agreed ? p_term : VEK_CODEC_PRIORITY_NONE;
}

}  // namespace

AudioCodecRequest::AudioCodecRequest() {}

AudioCodecRequest::AudioCodecRequest(const AudioCodecRequest& p_source) : AudioCodecRequest() { *this = p_source; }

AudioCodecRequest& AudioCodecRequest::operator=(const AudioCodecRequest& p_source)
{
    if (&p_source != this) {
        copyTerms(p_source);
    }
    return *this;
}

AudioCodecRequest::~AudioCodecRequest() {}

RefCountedData* AudioCodecRequest::clone() const { return new AudioCodecRequest(*this); }

const String& AudioCodecRequest::getClassNameStatic()
{
    static const String s_name("AudioCodecRequest");
    return s_name;
}

bool_t AudioCodecRequest::restrictToCodecInfo(const AudioCodecInfo& p_info, AudioCodecRequest& p_out) const
{
    p_out.m_codecName = m_codecName;

    const HashSet<AudioTypeBitsEnum>& formats = p_info.m_formats;
    bool_t held = 0;
    held |= restrictTerm(m_formatUInt8, formats, VEK_AUDIO_TYPE_BITS_UINT_8, p_out.m_formatUInt8);
    held |= restrictTerm(m_formatInt16, formats, VEK_AUDIO_TYPE_BITS_INT_16, p_out.m_formatInt16);
    held |= restrictTerm(m_formatInt32, formats, VEK_AUDIO_TYPE_BITS_INT_32, p_out.m_formatInt32);
    held |= restrictTerm(m_formatFloat32, formats, VEK_AUDIO_TYPE_BITS_FLOAT_32, p_out.m_formatFloat32);
    held |= restrictTerm(m_formatDouble64, formats, VEK_AUDIO_TYPE_BITS_DOUBLE_64, p_out.m_formatDouble64);
    if (m_format && !held) {
        return 0;
    }
    p_out.m_format = m_format;

    const HashSet<AudioModelEnum>& models = p_info.m_models;
    held = 0;
    held |= restrictTerm(m_modelMono, models, VEK_AUDIO_MODEL_MONO, p_out.m_modelMono);
    held |= restrictTerm(m_modelStereo, models, VEK_AUDIO_MODEL_STEREO, p_out.m_modelStereo);
    held |= restrictTerm(m_modelQuadraphonic, models, VEK_AUDIO_MODEL_QUADRAPHONIC, p_out.m_modelQuadraphonic);
    held |= restrictTerm(m_modelSurround51, models, VEK_AUDIO_MODEL_SURROUND_5_1, p_out.m_modelSurround51);
    held |= restrictTerm(m_modelSurround61, models, VEK_AUDIO_MODEL_SURROUND_6_1, p_out.m_modelSurround61);
    held |= restrictTerm(m_modelSurround71, models, VEK_AUDIO_MODEL_SURROUND_7_1, p_out.m_modelSurround71);
    if (m_model && !held) {
        return 0;
    }
    p_out.m_model = m_model;

    p_out.m_variableQuality = restrictFeature(m_variableQuality, p_info.m_variableQuality);
    p_out.m_lossless = restrictFeature(m_lossless, p_info.m_lossless);
    p_out.m_splittedChannels = restrictFeature(m_splittedChannels, p_info.m_splittedChannels);

    const HashSet<CompressionTypeEnum>& compressions = p_info.m_compressions;
    held = 0;
    held |= restrictTerm(m_compressionRle, compressions, VEK_COMPRESSION_TYPE_RLE, p_out.m_compressionRle);
    held |= restrictTerm(m_compressionLz4, compressions, VEK_COMPRESSION_TYPE_LZ4, p_out.m_compressionLz4);
    held |= restrictTerm(m_compressionZip, compressions, VEK_COMPRESSION_TYPE_ZIP, p_out.m_compressionZip);
    if (m_compression && !held) {
        return 0;
    }
    p_out.m_compression = m_compression;
    return 1;
}

}  // namespace vek
