// The enumerations of the frame codec negotiation records. The requirement
// levels, colour spaces, planes models and compressions are shared with the
// transport, picture and audio records; the rating and the profile are the
// frame codecs' own. In memory every value is 32 bits; stored, one byte.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_ENUMS_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_ENUMS_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/picture/vek_picture_enums.h"
#include "vek_common/values/vek_requirement_level.h"

#include <cstdint>

namespace vek {

// The speed of a codec.
enum FrameCodecRatingEnum : uint32_t {
    VEK_FRAME_CODEC_RATING_NONE = 0,
    VEK_FRAME_CODEC_RATING_ULTRA_SLOW = 1,
    VEK_FRAME_CODEC_RATING_SUPER_SLOW = 2,
    VEK_FRAME_CODEC_RATING_VERY_SLOW = 3,
    VEK_FRAME_CODEC_RATING_SLOW = 4,
    VEK_FRAME_CODEC_RATING_NORMAL = 5,
    VEK_FRAME_CODEC_RATING_FAST = 6,
    VEK_FRAME_CODEC_RATING_VERY_FAST = 7,
    VEK_FRAME_CODEC_RATING_SUPER_FAST = 8,
    VEK_FRAME_CODEC_RATING_ULTRA_FAST = 9,
};

// The profile of a frame codec.
enum FrameCodecProfileEnum : uint32_t {
    VEK_FRAME_CODEC_PROFILE_NONE = 0,
    VEK_FRAME_CODEC_PROFILE_BASELINE = 1,
    VEK_FRAME_CODEC_PROFILE_MAIN = 2,
    VEK_FRAME_CODEC_PROFILE_HIGH = 3,
};

}  // namespace vek

#endif
