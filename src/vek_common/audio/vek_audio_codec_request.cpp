/*
 * Narrows a request to the terms a finished negotiation agreed on. For each group a table ties
 * this request's term to the matching member of the output and to the element to look up in the
 * negotiated set; the restriction fills the output members and returns a count that is checked
 * against the group's flag. Groups are handled in order and the first required one without an
 * agreed element stops the work, leaving the output partly written.
 */
#include "vek_common/audio/vek_audio_codec_request.h"

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/values/vek_requirement_matching.h"

namespace vek {

AudioCodecRequest::AudioCodecRequest() {}

AudioCodecRequest::AudioCodecRequest(const AudioCodecRequest& p_source) : AudioCodecRequest() { *this = p_source; }

// Self-assignment is skipped; the result is the same record either way.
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

    const RequirementRestriction<CodecPriorityEnum, AudioTypeBitsEnum> formats[] = {
        {m_formatUInt8, &p_out.m_formatUInt8, VEK_AUDIO_TYPE_BITS_UINT_8},
        {m_formatInt16, &p_out.m_formatInt16, VEK_AUDIO_TYPE_BITS_INT_16},
        {m_formatInt32, &p_out.m_formatInt32, VEK_AUDIO_TYPE_BITS_INT_32},
        {m_formatFloat32, &p_out.m_formatFloat32, VEK_AUDIO_TYPE_BITS_FLOAT_32},
        {m_formatDouble64, &p_out.m_formatDouble64, VEK_AUDIO_TYPE_BITS_DOUBLE_64},
    };
    // The call must stand before the flag in this condition: with the operands swapped, a request
    // that does not require a format would skip the call and leave the format terms of p_out
    // unset. If INT_16 and FLOAT_32 are wanted and the set holds only FLOAT_32, p_out keeps the
    // FLOAT_32 level and gets NONE for INT_16.
    if (vek_restrictRequirementGroup(formats, p_info.m_formats) == 0 && m_format) {
        return 0;
    }
    // Copied only after the check, so on failure p_out still has its former flag.
    p_out.m_format = m_format;

    const RequirementRestriction<CodecPriorityEnum, AudioModelEnum> models[] = {
        {m_modelMono, &p_out.m_modelMono, VEK_AUDIO_MODEL_MONO},
        {m_modelStereo, &p_out.m_modelStereo, VEK_AUDIO_MODEL_STEREO},
        {m_modelQuadraphonic, &p_out.m_modelQuadraphonic, VEK_AUDIO_MODEL_QUADRAPHONIC},
        {m_modelSurround51, &p_out.m_modelSurround51, VEK_AUDIO_MODEL_SURROUND_5_1},
        {m_modelSurround61, &p_out.m_modelSurround61, VEK_AUDIO_MODEL_SURROUND_6_1},
        {m_modelSurround71, &p_out.m_modelSurround71, VEK_AUDIO_MODEL_SURROUND_7_1},
    };
    if (vek_restrictRequirementGroup(models, p_info.m_models) == 0 && m_model) {
        return 0;
    }
    p_out.m_model = m_model;

    // Features have no group flag and cannot fail here: one that was not agreed simply becomes
    // NONE, whatever its level in this request.
    p_out.m_variableQuality = vek_restrictRequirement(m_variableQuality, p_info.m_variableQuality);
    p_out.m_lossless = vek_restrictRequirement(m_lossless, p_info.m_lossless);
    p_out.m_splittedChannels = vek_restrictRequirement(m_splittedChannels, p_info.m_splittedChannels);

    const RequirementRestriction<CodecPriorityEnum, CompressionTypeEnum> compressions[] = {
        {m_compressionRle, &p_out.m_compressionRle, VEK_COMPRESSION_TYPE_RLE},
        {m_compressionLz4, &p_out.m_compressionLz4, VEK_COMPRESSION_TYPE_LZ4},
        {m_compressionZip, &p_out.m_compressionZip, VEK_COMPRESSION_TYPE_ZIP},
    };
    // A failure here comes after the formats, models and features of p_out have been written.
    if (vek_restrictRequirementGroup(compressions, p_info.m_compressions) == 0 && m_compression) {
        return 0;
    }
    p_out.m_compression = m_compression;
    return 1;
}

}  // namespace vek
