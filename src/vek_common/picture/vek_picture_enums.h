// The picture module's enumerations that other modules name: colour spaces,
// plane layouts of the YUV conversion, and the stretch settings.
#ifndef VEK_COMMON_PICTURE_VEK_PICTURE_ENUMS_H
#define VEK_COMMON_PICTURE_VEK_PICTURE_ENUMS_H

#include <cstdint>

namespace vek {

// The colour space of an image's values; BT.601 and BT.709 in limited and
// full ("_FR") range. Stored in files: no value may change.
enum ColorSpaceEnum : uint32_t {
    VEK_COLOR_SPACE_NONE = 0,
    VEK_COLOR_SPACE_RGB = 1,
    VEK_COLOR_SPACE_BT_601 = 2,
    VEK_COLOR_SPACE_BT_601_FR = 3,
    VEK_COLOR_SPACE_BT_709 = 4,
    VEK_COLOR_SPACE_BT_709_FR = 5,
};

// How the samples of a YUV picture are split into planes.
enum PixelPlanesModelEnum : uint32_t {
    VEK_PIXEL_PLANES_MODEL_NONE = 0,
    VEK_PIXEL_PLANES_MODEL_SINGLE = 1,
    VEK_PIXEL_PLANES_MODEL_I420 = 2,
    VEK_PIXEL_PLANES_MODEL_YV12 = 3,
    VEK_PIXEL_PLANES_MODEL_NV12 = 4,
    VEK_PIXEL_PLANES_MODEL_NV21 = 5,
    VEK_PIXEL_PLANES_MODEL_I410 = 6,
    VEK_PIXEL_PLANES_MODEL_I411 = 7,
    VEK_PIXEL_PLANES_MODEL_I422 = 8,
    VEK_PIXEL_PLANES_MODEL_I444 = 9,
};

// Texel filtering of textures and the filter of a stretch. A stretch takes
// point sampling (NEAREST) or linear (tent) filtering only.
enum InterpolationEnum : uint32_t {
    VEK_INTERPOLATION_NEAREST = 0,
    VEK_INTERPOLATION_POINT = VEK_INTERPOLATION_NEAREST,
    VEK_INTERPOLATION_LINEAR = 1,
    VEK_INTERPOLATION_GAUSSIAN = 2,
    VEK_INTERPOLATION_FAST = 3,
    VEK_INTERPOLATION_GOOD = 4,
    VEK_INTERPOLATION_BEST = 5,
};

// Subsampling of a reduced texture; passed along with a stretch and not used
// by it.
enum SubsamplingEnum : uint32_t {
    VEK_SUBSAMPLING_NONE = 0,
    VEK_SUBSAMPLING_AREA = 1,
};

}  // namespace vek

#endif
