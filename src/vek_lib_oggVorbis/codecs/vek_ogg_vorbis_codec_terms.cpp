/*
 * Gives both sides of a codec negotiation their Ogg Vorbis terms from one template, so that the
 * types and models asked for and offered stay equal, and maps what was agreed onto a track. A
 * track format becomes a sample type, that type is matched against the agreed set, and the match
 * becomes a format again. The channel order is looked up from the model alone. Inputs without a
 * mapping give a NONE value, which callers have to expect.
 */
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

namespace vek {

const String& vek_getOggVorbisCodecName()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const String s_name("ogg");
    return s_name;
}

namespace {

// The sample types and models both sides share, at one level.
template <typename E>
void fillSharedTerms(AudioCodecTerms<E>& p_terms, E p_optional, E p_mandatory)
{
    p_terms.m_codecName = vek_getOggVorbisCodecName();
    p_terms.m_formatUInt8 = p_optional;
    p_terms.m_formatInt16 = p_optional;
    p_terms.m_formatInt32 = p_optional;
    p_terms.m_formatFloat32 = p_optional;
    // E is the priority enum for one side and the support enum for the other, so a plain 0 needs
    // the cast to suit both.
    p_terms.m_formatDouble64 = static_cast<E>(0);
    p_terms.m_format = 1;
    p_terms.m_modelMono = p_optional;
    p_terms.m_modelStereo = p_optional;
    p_terms.m_modelQuadraphonic = p_optional;
    p_terms.m_modelSurround51 = p_optional;
    p_terms.m_modelSurround61 = p_optional;
    p_terms.m_modelSurround71 = p_optional;
    p_terms.m_model = 1;
    p_terms.m_variableQuality = p_mandatory;
    p_terms.m_lossless = static_cast<E>(0);
    p_terms.m_splittedChannels = static_cast<E>(0);
    p_terms.m_compressionRle = static_cast<E>(0);
    p_terms.m_compression = 0;
}

}  // namespace

void vek_fillOggVorbisCodecRequest(AudioCodecRequest& p_request)
{
    // The shared part leaves the LZ4 and zip fields alone; each side sets them itself, since they
    // are the terms on which the two differ.
    fillSharedTerms<CodecPriorityEnum>(p_request, VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_MANDATORY);
    p_request.m_compressionLz4 = VEK_CODEC_PRIORITY_OPTIONAL;
    p_request.m_compressionZip = VEK_CODEC_PRIORITY_OPTIONAL_1;
}

void vek_fillOggVorbisCodecProposal(AudioCodecProposal& p_proposal)
{
    fillSharedTerms<CodecSupportEnum>(p_proposal, VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_MANDATORY);
    p_proposal.m_compressionLz4 = VEK_CODEC_SUPPORT_NONE;
    p_proposal.m_compressionZip = VEK_CODEC_SUPPORT_NONE;
}

AudioTypeBitsEnum vek_getOggVorbisTrackSampleType(AudioFormatEnum p_format)
{
    switch (p_format) {
        case VEK_AUDIO_FORMAT_UINT_8:
            return VEK_AUDIO_TYPE_BITS_UINT_8;
        case VEK_AUDIO_FORMAT_INT_16_LE:
            return VEK_AUDIO_TYPE_BITS_INT_16;
        case VEK_AUDIO_FORMAT_INT_32_LE:
            return VEK_AUDIO_TYPE_BITS_INT_32;
        case VEK_AUDIO_FORMAT_FLOAT_32_LE:
            return VEK_AUDIO_TYPE_BITS_FLOAT_32;
        default:
            return VEK_AUDIO_TYPE_BITS_NONE;
    }
}

AudioTypeBitsEnum vek_chooseOggVorbisSampleType(const HashSet<AudioTypeBitsEnum>& p_formats, AudioTypeBitsEnum p_type)
{
    // Keeps back() below from being called on an empty set.
    if (p_formats.isEmpty()) {
        return VEK_AUDIO_TYPE_BITS_NONE;
    }
    if (p_formats.contains(p_type)) {
        return p_type;
    }
    // Takes the first higher code in the set's own iteration order, not the nearest one. With
    // made-up codes, a set iterating as 2, 4, 5 gives 4 for type 3, and 5, through back(), for
    // type 6.
    for (HashSet<AudioTypeBitsEnum>::const_iterator it = p_formats.begin(); it != p_formats.end(); ++it) {
        if (*it > p_type) {
            return *it;
        }
    }
    return p_formats.back();
}

AudioFormatEnum vek_getOggVorbisTargetFormat(AudioTypeBitsEnum p_type)
{
    switch (p_type) {
        case VEK_AUDIO_TYPE_BITS_UINT_8:
            return VEK_AUDIO_FORMAT_UINT_8;
        case VEK_AUDIO_TYPE_BITS_INT_16:
            return VEK_AUDIO_FORMAT_INT_16_LE;
        case VEK_AUDIO_TYPE_BITS_INT_32:
            return VEK_AUDIO_FORMAT_INT_32_LE;
        case VEK_AUDIO_TYPE_BITS_FLOAT_32:
            return VEK_AUDIO_FORMAT_FLOAT_32_LE;
        default:
            return VEK_AUDIO_FORMAT_NONE;
    }
}

// From mono to 7.1 these orders equal those the loader assigns by channel count. Change both
// together, or a saved and reloaded track has its speakers swapped.
AudioOrderEnum vek_getOggVorbisChannelOrder(AudioModelEnum p_model)
{
    switch (p_model) {
        case VEK_AUDIO_MODEL_MONO:
            return VEK_AUDIO_ORDER_MONO;
        case VEK_AUDIO_MODEL_STEREO:
            return VEK_AUDIO_ORDER_STEREO_L_R;
        case VEK_AUDIO_MODEL_QUADRAPHONIC:
            return VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR;
        case VEK_AUDIO_MODEL_SURROUND_5_1:
            return VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE;
        case VEK_AUDIO_MODEL_SURROUND_6_1:
            return VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE;
        case VEK_AUDIO_MODEL_SURROUND_7_1:
            return VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE;
        case VEK_AUDIO_MODEL_ATMOS:
            return VEK_AUDIO_ORDER_ATMOS_R_LFE_O;
        default:
            return VEK_AUDIO_ORDER_NONE;
    }
}

}  // namespace vek
