// The frame codec infos of the tests: one with every field set, and every
// field of an info as a list of values (each set in its order) for
// comparisons and failure messages.
#ifndef VEK_TEST_FRAME_CODEC_INFO_H
#define VEK_TEST_FRAME_CODEC_INFO_H

#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_test_frame_codec_terms.h"

#include <cstdint>
#include <vector>

namespace vek_test {

// Strings with characters the text encodings escape, two values in most
// sets, every flag but video set.
inline vek::FrameCodecInfo filledFrameCodecInfo()
{
    vek::FrameCodecInfo info;
    info.m_codecName = "jpeg";
    info.m_codecImplementation = "lib \"turbo\" <&>";
    info.m_codecOptions = "q=90\nfast";
    info.m_hardwareDeviceName = "gpu 0";
    info.m_rating = vek::VEK_FRAME_CODEC_RATING_FAST;
    info.m_adapterID = 0x1122334455667788ull;
    info.m_planesModels.pushBack(vek::VEK_PIXEL_PLANES_MODEL_I444);
    info.m_planesModels.pushBack(vek::VEK_PIXEL_PLANES_MODEL_SINGLE);
    info.m_colorSpaces.pushBack(vek::VEK_COLOR_SPACE_BT_709_FR);
    info.m_colorSpaces.pushBack(vek::VEK_COLOR_SPACE_BT_601);
    info.m_codecProfiles.pushBack(vek::VEK_FRAME_CODEC_PROFILE_HIGH);
    info.m_variableQuality = 1;
    info.m_lossless = 1;
    info.m_packedBlocks = 1;
    info.m_multiSlice = 1;
    info.m_compressions.pushBack(vek::VEK_COMPRESSION_TYPE_ZIP);
    info.m_compressions.pushBack(vek::VEK_COMPRESSION_TYPE_RLE);
    return info;
}

// In key order: the four strings (their bytes), rating and adapter (high
// and low half), the three sets, the five flags, the compressions.
inline std::vector<std::vector<uint32_t>> infoFieldsOf(const vek::FrameCodecInfo& p_info)
{
    auto bytes = [](const vek::String& p_text) {
        return std::vector<uint32_t>(p_text.getData(), p_text.getData() + p_text.getLength());
    };
    const vek::FrameCodecInfo& i = p_info;
    return {bytes(i.m_codecName),
            bytes(i.m_codecImplementation),
            bytes(i.m_codecOptions),
            bytes(i.m_hardwareDeviceName),
            {i.m_rating, static_cast<uint32_t>(i.m_adapterID >> 32), static_cast<uint32_t>(i.m_adapterID)},
            valuesOf(i.m_planesModels),
            valuesOf(i.m_colorSpaces),
            valuesOf(i.m_codecProfiles),
            {i.m_variableQuality, i.m_video, i.m_lossless, i.m_packedBlocks, i.m_multiSlice},
            valuesOf(i.m_compressions)};
}

}  // namespace vek_test

#endif
