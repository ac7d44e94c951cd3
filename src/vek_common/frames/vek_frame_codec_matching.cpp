/*
 * Matches what a codec offers against what a request asks for and fills an info with what both
 * accept. Each group takes the same path: a table pairs the two sides' requirements, the pairs
 * give a bit mask and priority lists, the mask is tested against the group flags, and the lists
 * fill the info's set. The first step that fails ends the match, so p_info is a complete result
 * only when the return value is true.
 */
#include "vek_common/frames/vek_frame_codec_groups.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/values/vek_requirement_matching.h"

#include <cstddef>
#include <cstdint>

namespace vek {

namespace {

// Pairs the group's features, tests its flags and drains the agreed values
// into p_set by priority. False, p_set untouched, when a feature fails or a
// flag is not met.
template <typename T, size_t N>
bool_t matchFrameCodecGroup(const RequirementTerm<T> (&p_terms)[N], uint32_t p_yuvMembers, bool_t p_yuvFlag,
                            bool_t p_anyFlag, HashSet<T>& p_set)
{
    RequirementPriorityLists<T> priorities;
    uint32_t agreed = 0;
    // Bit i of agreed stands for p_terms[i]. With I420 and I444 agreed it is 0x22, and bit N - 1 =
    // 5 passes the group at once; with SINGLE alone it is 0x01, which shares no bit with 0x3e and
    // fails if the YUV flag is set.
    if (!vek_pairRequirementGroup(p_terms, priorities, agreed) ||
        !vek_checkFrameCodecGroup(agreed, N, p_yuvMembers, p_yuvFlag, p_anyFlag)) {
        return 0;
    }
    priorities.drainInto(p_set);
    return 1;
}

}  // namespace

bool_t FrameCodecProposal::matchWithCodecRequest(const FrameCodecRequest& p_request, FrameCodecInfo& p_info) const
{
    // The codec name is the one string compared; the request's implementation, options, device
    // name and rating play no part in the match.
    if (m_codecName != p_request.m_codecName) {
        return 0;
    }
    p_info.m_codecName = m_codecName;
    p_info.m_codecImplementation = m_codecImplementation;
    p_info.m_codecOptions = m_codecOptions;
    p_info.m_hardwareDeviceName = m_hardwareDeviceName;
    p_info.m_rating = m_rating;
    p_info.m_adapterID = m_adapterID;

    // Row order is bit order: SINGLE is bit 0 and I444 bit 5. Moving a row would make the YUV mask
    // and the last-feature test refer to the wrong model.
    const RequirementTerm<PixelPlanesModelEnum> planesModels[kFrameCodecPlanesModelCount] = {
        {p_request.m_planesModelSingle, m_planesModelSingle, VEK_PIXEL_PLANES_MODEL_SINGLE},
        {p_request.m_planesModel420, m_planesModel420, VEK_PIXEL_PLANES_MODEL_I420},
        {p_request.m_planesModel410, m_planesModel410, VEK_PIXEL_PLANES_MODEL_I410},
        {p_request.m_planesModel411, m_planesModel411, VEK_PIXEL_PLANES_MODEL_I411},
        {p_request.m_planesModel422, m_planesModel422, VEK_PIXEL_PLANES_MODEL_I422},
        {p_request.m_planesModel444, m_planesModel444, VEK_PIXEL_PLANES_MODEL_I444},
    };
    // A group flag counts when either side sets it.
    if (!matchFrameCodecGroup(planesModels, kFrameCodecYuvPlanesModels, m_planesModelYUV || p_request.m_planesModelYUV,
                              m_planesModel || p_request.m_planesModel, p_info.m_planesModels)) {
        return 0;
    }

    // RGB is bit 0, outside the YUV mask 0x1e; BT_709 alone gives 0x08, which meets the YUV flag.
    const RequirementTerm<ColorSpaceEnum> colorSpaces[kFrameCodecColorSpaceCount] = {
        {p_request.m_colorSpaceRGB, m_colorSpaceRGB, VEK_COLOR_SPACE_RGB},
        {p_request.m_colorSpaceBT601, m_colorSpaceBT601, VEK_COLOR_SPACE_BT_601},
        {p_request.m_colorSpaceBT601FullRange, m_colorSpaceBT601FullRange, VEK_COLOR_SPACE_BT_601_FR},
        {p_request.m_colorSpaceBT709, m_colorSpaceBT709, VEK_COLOR_SPACE_BT_709},
        {p_request.m_colorSpaceBT709FullRange, m_colorSpaceBT709FullRange, VEK_COLOR_SPACE_BT_709_FR},
    };
    if (!matchFrameCodecGroup(colorSpaces, kFrameCodecYuvColorSpaces, m_colorSpaceYUV || p_request.m_colorSpaceYUV,
                              m_colorSpace || p_request.m_colorSpace, p_info.m_colorSpaces)) {
        return 0;
    }

    const RequirementTerm<FrameCodecProfileEnum> codecProfiles[kFrameCodecProfileCount] = {
        {p_request.m_codecProfileBaseline, m_codecProfileBaseline, VEK_FRAME_CODEC_PROFILE_BASELINE},
        {p_request.m_codecProfileMain, m_codecProfileMain, VEK_FRAME_CODEC_PROFILE_MAIN},
        {p_request.m_codecProfileHigh, m_codecProfileHigh, VEK_FRAME_CODEC_PROFILE_HIGH},
    };
    // Profiles have no YUV members, so the mask and the YUV flag are 0 and the any flag alone is
    // tested. An empty agreement passes when neither side sets m_codecProfile.
    if (!matchFrameCodecGroup(codecProfiles, 0, 0, m_codecProfile || p_request.m_codecProfile,
                              p_info.m_codecProfiles)) {
        return 0;
    }

    // Each feature gives one flag instead of a set entry. The chain stops at the first failure: if
    // m_lossless fails, the packed blocks and multi-slice flags are not reached.
    if (!vek_matchRequirementFlag(p_request.m_variableQuality, m_variableQuality, p_info.m_variableQuality) ||
        !vek_matchRequirementFlag(p_request.m_video, m_video, p_info.m_video) ||
        !vek_matchRequirementFlag(p_request.m_lossless, m_lossless, p_info.m_lossless) ||
        !vek_matchRequirementFlag(p_request.m_packedBlocks, m_packedBlocks, p_info.m_packedBlocks) ||
        !vek_matchRequirementFlag(p_request.m_multiSlice, m_multiSlice, p_info.m_multiSlice)) {
        return 0;
    }

    const RequirementTerm<CompressionTypeEnum> compressions[kFrameCodecCompressionCount] = {
        {p_request.m_compressionRle, m_compressionRle, VEK_COMPRESSION_TYPE_RLE},
        {p_request.m_compressionLz4, m_compressionLz4, VEK_COMPRESSION_TYPE_LZ4},
        {p_request.m_compressionZip, m_compressionZip, VEK_COMPRESSION_TYPE_ZIP},
    };
    return matchFrameCodecGroup(compressions, 0, 0, m_compression || p_request.m_compression,
                                p_info.m_compressions);
}

}  // namespace vek
