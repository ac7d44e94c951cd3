/*
 * Negotiates an audio codec by pairing what a proposal supports with what a request wants, one
 * step at a time: codec name, sample types, channel models, features, compressions. Each group is
 * laid out as a table of request term, proposal term and element, which matchGroup turns into
 * agreed elements in the result's set. The first step that fails ends the negotiation, and what
 * earlier steps wrote stays, so the result is complete only when the match returns 1.
 */
#include "vek_common/audio/vek_audio_codec_proposal.h"

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/values/vek_requirement_matching.h"

#include <cstddef>
#include <cstdint>

namespace vek {

namespace {

// Pairs the group's terms in order; when none fails and the group's
// requirement holds, appends the agreed elements to p_set by level.
template <typename T, size_t N>
bool_t matchGroup(const RequirementTerm<T> (&p_terms)[N], bool_t p_required, HashSet<T>& p_set)
{
    // Agreed elements gather here first, so a group that fails leaves p_set as it was.
    RequirementPriorityLists<T> levels;
    uint32_t agreed = 0;
    // With only INT_16 accepted and only FLOAT_32 supported, both OPTIONAL, nothing pairs and
    // agreed stays 0: the group fails if p_required is set, and otherwise passes and adds nothing.
    if (!vek_pairRequirementGroup(p_terms, levels, agreed) || (p_required && agreed == 0)) {
        return 0;
    }
    levels.drainInto(p_set);
    return 1;
}

}  // namespace

AudioCodecProposal::AudioCodecProposal() {}

AudioCodecProposal::AudioCodecProposal(const AudioCodecProposal& p_source) : AudioCodecProposal()
{
    *this = p_source;
}

AudioCodecProposal& AudioCodecProposal::operator=(const AudioCodecProposal& p_source)
{
    if (&p_source != this) {
        // The base class deletes its assignment operator, so the members go through copyTerms,
        // which touches nothing but the serialized members.
        copyTerms(p_source);
    }
    return *this;
}

AudioCodecProposal::~AudioCodecProposal() {}

RefCountedData* AudioCodecProposal::clone() const { return new AudioCodecProposal(*this); }

const String& AudioCodecProposal::getClassNameStatic()
{
    static const String s_name("AudioCodecProposal");
    return s_name;
}

bool_t AudioCodecProposal::matchWithCodecRequest(const AudioCodecRequest& p_request, AudioCodecInfo& p_info) const
{
    if (m_codecName != p_request.m_codecName) {
        return 0;
    }
    p_info.m_codecName = m_codecName;

    const RequirementTerm<AudioTypeBitsEnum> formats[] = {
        {p_request.m_formatUInt8, m_formatUInt8, VEK_AUDIO_TYPE_BITS_UINT_8},
        {p_request.m_formatInt16, m_formatInt16, VEK_AUDIO_TYPE_BITS_INT_16},
        {p_request.m_formatInt32, m_formatInt32, VEK_AUDIO_TYPE_BITS_INT_32},
        {p_request.m_formatFloat32, m_formatFloat32, VEK_AUDIO_TYPE_BITS_FLOAT_32},
        {p_request.m_formatDouble64, m_formatDouble64, VEK_AUDIO_TYPE_BITS_DOUBLE_64},
    };
    // Either side's flag is enough to make the group required.
    if (!matchGroup(formats, m_format || p_request.m_format, p_info.m_formats)) {
        return 0;
    }

    const RequirementTerm<AudioModelEnum> models[] = {
        {p_request.m_modelMono, m_modelMono, VEK_AUDIO_MODEL_MONO},
        {p_request.m_modelStereo, m_modelStereo, VEK_AUDIO_MODEL_STEREO},
        {p_request.m_modelQuadraphonic, m_modelQuadraphonic, VEK_AUDIO_MODEL_QUADRAPHONIC},
        {p_request.m_modelSurround51, m_modelSurround51, VEK_AUDIO_MODEL_SURROUND_5_1},
        {p_request.m_modelSurround61, m_modelSurround61, VEK_AUDIO_MODEL_SURROUND_6_1},
        {p_request.m_modelSurround71, m_modelSurround71, VEK_AUDIO_MODEL_SURROUND_7_1},
    };
    if (!matchGroup(models, m_model || p_request.m_model, p_info.m_models)) {
        return 0;
    }

    // The checks stop at the first feature that fails, so the later features keep their old values
    // in p_info, while the formats and models are already filled in.
    if (!vek_matchRequirementFlag(p_request.m_variableQuality, m_variableQuality, p_info.m_variableQuality) ||
        !vek_matchRequirementFlag(p_request.m_lossless, m_lossless, p_info.m_lossless) ||
        !vek_matchRequirementFlag(p_request.m_splittedChannels, m_splittedChannels, p_info.m_splittedChannels)) {
        return 0;
    }

    const RequirementTerm<CompressionTypeEnum> compressions[] = {
        {p_request.m_compressionRle, m_compressionRle, VEK_COMPRESSION_TYPE_RLE},
        {p_request.m_compressionLz4, m_compressionLz4, VEK_COMPRESSION_TYPE_LZ4},
        {p_request.m_compressionZip, m_compressionZip, VEK_COMPRESSION_TYPE_ZIP},
    };
    // As the last step, this group's outcome is the outcome of the whole match.
    return matchGroup(compressions, m_compression || p_request.m_compression, p_info.m_compressions);
}

}  // namespace vek
