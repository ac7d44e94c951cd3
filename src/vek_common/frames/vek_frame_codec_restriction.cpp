#include "vek_common/frames/vek_frame_codec_groups.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/values/vek_requirement_matching.h"

#include <cstddef>
#include <cstdint>

namespace vek {

namespace {

// Trims the group's features to what p_held holds, then tests the request's
// flags against it, the YUV flag first, copying each flag that passes. False
// at the first flag that is not met.
template <typename T, size_t N>
bool_t restrictFrameCodecGroup(const RequirementRestriction<RequestRequirementEnum, T> (&p_terms)[N],
                               const HashSet<T>& p_held, uint32_t p_yuvMembers, bool_t p_yuvFlag, bool_t& p_yuvOut,
                               bool_t p_anyFlag, bool_t& p_anyOut)
{
    const uint32_t held = vek_restrictRequirementGroup(p_terms, p_held);
    if (!vek_checkFrameCodecGroup(held, N, p_yuvMembers, p_yuvFlag, 0)) {
        return 0;
    }
    p_yuvOut = p_yuvFlag;
    if (!vek_checkFrameCodecGroup(held, N, p_yuvMembers, 0, p_anyFlag)) {
        return 0;
    }
    p_anyOut = p_anyFlag;
    return 1;
}

}  // namespace

bool_t FrameCodecRequest::restrictToCodecInfo(const FrameCodecInfo& p_info, FrameCodecRequest& p_out) const
{
    p_out.m_codecName = m_codecName;

    const RequirementRestriction<RequestRequirementEnum, PixelPlanesModelEnum>
        planesModels[kFrameCodecPlanesModelCount] = {
            {m_planesModelSingle, &p_out.m_planesModelSingle, VEK_PIXEL_PLANES_MODEL_SINGLE},
            {m_planesModel420, &p_out.m_planesModel420, VEK_PIXEL_PLANES_MODEL_I420},
            {m_planesModel410, &p_out.m_planesModel410, VEK_PIXEL_PLANES_MODEL_I410},
            {m_planesModel411, &p_out.m_planesModel411, VEK_PIXEL_PLANES_MODEL_I411},
            {m_planesModel422, &p_out.m_planesModel422, VEK_PIXEL_PLANES_MODEL_I422},
            {m_planesModel444, &p_out.m_planesModel444, VEK_PIXEL_PLANES_MODEL_I444},
        };
    if (!restrictFrameCodecGroup(planesModels, p_info.m_planesModels, kFrameCodecYuvPlanesModels, m_planesModelYUV,
                                 p_out.m_planesModelYUV, m_planesModel, p_out.m_planesModel)) {
        return 0;
    }

    const RequirementRestriction<RequestRequirementEnum, ColorSpaceEnum> colorSpaces[kFrameCodecColorSpaceCount] = {
        {m_colorSpaceRGB, &p_out.m_colorSpaceRGB, VEK_COLOR_SPACE_RGB},
        {m_colorSpaceBT601, &p_out.m_colorSpaceBT601, VEK_COLOR_SPACE_BT_601},
        {m_colorSpaceBT601FullRange, &p_out.m_colorSpaceBT601FullRange, VEK_COLOR_SPACE_BT_601_FR},
        {m_colorSpaceBT709, &p_out.m_colorSpaceBT709, VEK_COLOR_SPACE_BT_709},
        {m_colorSpaceBT709FullRange, &p_out.m_colorSpaceBT709FullRange, VEK_COLOR_SPACE_BT_709_FR},
    };
    if (!restrictFrameCodecGroup(colorSpaces, p_info.m_colorSpaces, kFrameCodecYuvColorSpaces, m_colorSpaceYUV,
                                 p_out.m_colorSpaceYUV, m_colorSpace, p_out.m_colorSpace)) {
        return 0;
    }

    // Profiles and compressions have no YUV flag: an unset flag into a
    // scratch value.
    bool_t noYuvFlag = 0;
    const RequirementRestriction<RequestRequirementEnum, FrameCodecProfileEnum>
        codecProfiles[kFrameCodecProfileCount] = {
            {m_codecProfileBaseline, &p_out.m_codecProfileBaseline, VEK_FRAME_CODEC_PROFILE_BASELINE},
            {m_codecProfileMain, &p_out.m_codecProfileMain, VEK_FRAME_CODEC_PROFILE_MAIN},
            {m_codecProfileHigh, &p_out.m_codecProfileHigh, VEK_FRAME_CODEC_PROFILE_HIGH},
        };
    if (!restrictFrameCodecGroup(codecProfiles, p_info.m_codecProfiles, 0, 0, noYuvFlag, m_codecProfile,
                                 p_out.m_codecProfile)) {
        return 0;
    }

    const RequirementRestriction<RequestRequirementEnum, CompressionTypeEnum>
        compressions[kFrameCodecCompressionCount] = {
            {m_compressionRle, &p_out.m_compressionRle, VEK_COMPRESSION_TYPE_RLE},
            {m_compressionLz4, &p_out.m_compressionLz4, VEK_COMPRESSION_TYPE_LZ4},
            {m_compressionZip, &p_out.m_compressionZip, VEK_COMPRESSION_TYPE_ZIP},
        };
    if (!restrictFrameCodecGroup(compressions, p_info.m_compressions, 0, 0, noYuvFlag, m_compression,
                                 p_out.m_compression)) {
        return 0;
    }

    p_out.m_variableQuality = vek_restrictRequirement(m_variableQuality, p_info.m_variableQuality);
    p_out.m_video = vek_restrictRequirement(m_video, p_info.m_video);
    p_out.m_lossless = vek_restrictRequirement(m_lossless, p_info.m_lossless);
    p_out.m_packedBlocks = vek_restrictRequirement(m_packedBlocks, p_info.m_packedBlocks);
    p_out.m_multiSlice = vek_restrictRequirement(m_multiSlice, p_info.m_multiSlice);
    return 1;
}

}  // namespace vek
