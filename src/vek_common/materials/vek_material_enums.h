// The enumerations of the material system. Fields hold them as integers of a
// fixed width (given with each); the text encodings store them by name (see
// vek_material_enum_names.h). Stored in files: no value may change.
#ifndef VEK_COMMON_MATERIALS_VEK_MATERIAL_ENUMS_H
#define VEK_COMMON_MATERIALS_VEK_MATERIAL_ENUMS_H

#include <cstdint>

// InterpolationEnum (texel filtering) and SubsamplingEnum, shared with the
// picture module's stretch; 16-bit signed in material fields.
#include "vek_common/picture/vek_picture_enums.h"

namespace vek {

// How texture coordinates outside 0..1 are treated; 16-bit signed in files.
enum ExtendEnum : int32_t {
    VEK_EXTEND_NONE = 0,
    VEK_EXTEND_REPEAT = 1,
    VEK_EXTEND_MIRROR = 2,
};

// The colour encoding of an image texture's texels; 32-bit unsigned.
enum ColorEncodingEnum : uint32_t {
    VEK_COLOR_ENCODING_LINEAR = 0,
    VEK_COLOR_ENCODING_SRGB = 1,
};

// How a material treats alpha; 32-bit unsigned.
enum AlphaModeEnum : uint32_t {
    VEK_ALPHA_MODE_DEFAULT = 0,
    VEK_ALPHA_MODE_OPAQUE = 1,
    VEK_ALPHA_MODE_CUTOUT = 2,
    VEK_ALPHA_MODE_BLEND = 3,
};

// The lighting model of a material; 32-bit unsigned.
enum ShadingModelEnum : uint32_t {
    VEK_SHADING_MODEL_LEGACY = 0,
    VEK_SHADING_MODEL_METALLIC_ROUGHNESS = 1,
};

// The arithmetic operator of an operator node: 16-bit signed in files, 32 bits
// in the node. 0 and 1 have no name (1 joins operands as an argument list, 0
// joins nothing).
enum MaterialOperatorEnum : int32_t {
    VEK_MATERIAL_OPERATOR_ADDITION = 2,
    VEK_MATERIAL_OPERATOR_SUBTRACTION = 3,
    VEK_MATERIAL_OPERATOR_PRODUCT = 4,
    VEK_MATERIAL_OPERATOR_DIVISION = 5,
};

// How a drawing is combined with what lies beneath it; 32-bit signed.
enum CompositingOperatorEnum : int32_t {
    VEK_COMPOSITING_OPERATOR_OVER = 0,
    VEK_COMPOSITING_OPERATOR_CLEAR = 1,
    VEK_COMPOSITING_OPERATOR_SOURCE = 2,
    VEK_COMPOSITING_OPERATOR_IN = 3,
    VEK_COMPOSITING_OPERATOR_OUT = 4,
    VEK_COMPOSITING_OPERATOR_ATOP = 5,
    VEK_COMPOSITING_OPERATOR_DEST = 6,
    VEK_COMPOSITING_OPERATOR_DEST_OVER = 7,
    VEK_COMPOSITING_OPERATOR_DEST_IN = 8,
    VEK_COMPOSITING_OPERATOR_DEST_OUT = 9,
    VEK_COMPOSITING_OPERATOR_DEST_ATOP = 10,
    VEK_COMPOSITING_OPERATOR_XOR = 11,
    VEK_COMPOSITING_OPERATOR_ADD = 12,
    VEK_COMPOSITING_OPERATOR_SATURATE = 13,
    VEK_COMPOSITING_OPERATOR_MULTIPLY = 14,
    VEK_COMPOSITING_OPERATOR_SCREEN = 15,
    VEK_COMPOSITING_OPERATOR_OVERLAY = 16,
    VEK_COMPOSITING_OPERATOR_DARKEN = 17,
    VEK_COMPOSITING_OPERATOR_LIGHTEN = 18,
    VEK_COMPOSITING_OPERATOR_COLOR_DODGE = 19,
    VEK_COMPOSITING_OPERATOR_COLOR_BURN = 20,
    VEK_COMPOSITING_OPERATOR_HARD_LIGHT = 21,
    VEK_COMPOSITING_OPERATOR_SOFT_LIGHT = 22,
    VEK_COMPOSITING_OPERATOR_DIFFERENCE = 23,
    VEK_COMPOSITING_OPERATOR_EXCLUSION = 24,
    VEK_COMPOSITING_OPERATOR_HSL_HUE = 25,
    VEK_COMPOSITING_OPERATOR_HSL_SATURATION = 26,
    VEK_COMPOSITING_OPERATOR_HSL_COLOR = 27,
    VEK_COMPOSITING_OPERATOR_HSL_LUMINOSITY = 28,
};

// The end shape of a stroked line; 32-bit signed.
enum LineCapEnum : int32_t {
    VEK_LINE_CAP_BUTT = 0,
    VEK_LINE_CAP_ROUND = 1,
    VEK_LINE_CAP_SQUARE = 2,
};

// The shape where two stroked segments meet; 32-bit signed.
enum LineJoinEnum : int32_t {
    VEK_LINE_JOIN_MITER = 0,
    VEK_LINE_JOIN_ROUND = 1,
    VEK_LINE_JOIN_BEVEL = 2,
};

}  // namespace vek

#endif
