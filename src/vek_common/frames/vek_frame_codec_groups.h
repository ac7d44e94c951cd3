// The group flags of the frame codec records: which features of each group
// are YUV members, and the test the flags put to the features a negotiation
// agreed or an agreement holds (bit i for the group's feature i, in the
// records' member order).
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_GROUPS_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_GROUPS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

constexpr uint32_t kFrameCodecPlanesModelCount = 6;  // SINGLE, I420, I410, I411, I422, I444
constexpr uint32_t kFrameCodecColorSpaceCount = 5;   // RGB, BT_601, BT_601_FR, BT_709, BT_709_FR
constexpr uint32_t kFrameCodecProfileCount = 3;      // BASELINE, MAIN, HIGH
constexpr uint32_t kFrameCodecCompressionCount = 3;  // RLE, LZ4, ZIP

// Every planes model but SINGLE, every colour space but RGB.
constexpr uint32_t kFrameCodecYuvPlanesModels = 0x3eu;
constexpr uint32_t kFrameCodecYuvColorSpaces = 0x1eu;

}  // namespace vek

// True when the group's last feature (I444, BT_709_FR, HIGH, ZIP) is among
// p_members, which satisfies every flag of the group. Otherwise false when
// p_yuvFlag is set and p_members holds none of p_yuvMembers, or p_anyFlag is
// set and p_members is empty.
inline bool_t vek_checkFrameCodecGroup(uint32_t p_members, uint32_t p_featureCount, uint32_t p_yuvMembers,
                                       bool_t p_yuvFlag, bool_t p_anyFlag)
{
    if ((p_members >> (p_featureCount - 1)) & 1u) {
        return 1;
    }
    if (p_yuvFlag && (p_members & p_yuvMembers) == 0) {
        return 0;
    }
    return p_anyFlag && p_members == 0 ? 0 : 1;
}

#endif
