#include "vek_common/materials/vek_material_enum_names.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// In the order the tables are filled (increasing value).
const vek::NameValueEntry kMaterialInterpolationNames[] = {
    {vek::VEK_INTERPOLATION_NEAREST, "NEAREST"}, {vek::VEK_INTERPOLATION_LINEAR, "LINEAR"},
    {vek::VEK_INTERPOLATION_GAUSSIAN, "GAUSSIAN"}, {vek::VEK_INTERPOLATION_FAST, "FAST"},
    {vek::VEK_INTERPOLATION_GOOD, "GOOD"},       {vek::VEK_INTERPOLATION_BEST, "BEST"},
};

const vek::NameValueEntry kMaterialSubsamplingNames[] = {
    {vek::VEK_SUBSAMPLING_NONE, "NONE"},
    {vek::VEK_SUBSAMPLING_AREA, "AREA"},
};

const vek::NameValueEntry kMaterialExtendNames[] = {
    {vek::VEK_EXTEND_NONE, "NONE"},
    {vek::VEK_EXTEND_REPEAT, "REPEAT"},
    {vek::VEK_EXTEND_MIRROR, "MIRROR"},
};

// 0 and 1 have no name.
const vek::NameValueEntry kMaterialOperatorNames[] = {
    {vek::VEK_MATERIAL_OPERATOR_ADDITION, "ADDITION"},
    {vek::VEK_MATERIAL_OPERATOR_SUBTRACTION, "SUBTRACTION"},
    {vek::VEK_MATERIAL_OPERATOR_PRODUCT, "PRODUCT"},
    {vek::VEK_MATERIAL_OPERATOR_DIVISION, "DIVISION"},
};

const vek::NameValueEntry kMaterialColorEncodingNames[] = {
    {vek::VEK_COLOR_ENCODING_LINEAR, "LINEAR"},
    {vek::VEK_COLOR_ENCODING_SRGB, "SRGB"},
};

const vek::NameValueEntry kMaterialAlphaModeNames[] = {
    {vek::VEK_ALPHA_MODE_DEFAULT, "DEFAULT"},
    {vek::VEK_ALPHA_MODE_OPAQUE, "OPAQUE"},
    {vek::VEK_ALPHA_MODE_CUTOUT, "CUTOUT"},
    {vek::VEK_ALPHA_MODE_BLEND, "BLEND"},
};

const vek::NameValueEntry kMaterialShadingModelNames[] = {
    {vek::VEK_SHADING_MODEL_LEGACY, "LEGACY"},
    {vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS, "METALLIC_ROUGHNESS"},
};

const vek::NameValueEntry kMaterialCompositingOperatorNames[] = {
    {vek::VEK_COMPOSITING_OPERATOR_OVER, "OVER"},
    {vek::VEK_COMPOSITING_OPERATOR_CLEAR, "CLEAR"},
    {vek::VEK_COMPOSITING_OPERATOR_SOURCE, "SOURCE"},
    {vek::VEK_COMPOSITING_OPERATOR_IN, "IN"},
    {vek::VEK_COMPOSITING_OPERATOR_OUT, "OUT"},
    {vek::VEK_COMPOSITING_OPERATOR_ATOP, "ATOP"},
    {vek::VEK_COMPOSITING_OPERATOR_DEST, "DEST"},
    {vek::VEK_COMPOSITING_OPERATOR_DEST_OVER, "DEST_OVER"},
    {vek::VEK_COMPOSITING_OPERATOR_DEST_IN, "DEST_IN"},
    {vek::VEK_COMPOSITING_OPERATOR_DEST_OUT, "DEST_OUT"},
    {vek::VEK_COMPOSITING_OPERATOR_DEST_ATOP, "DEST_ATOP"},
    {vek::VEK_COMPOSITING_OPERATOR_XOR, "XOR"},
    {vek::VEK_COMPOSITING_OPERATOR_ADD, "ADD"},
    {vek::VEK_COMPOSITING_OPERATOR_SATURATE, "SATURATE"},
    {vek::VEK_COMPOSITING_OPERATOR_MULTIPLY, "MULTIPLY"},
    {vek::VEK_COMPOSITING_OPERATOR_SCREEN, "SCREEN"},
    {vek::VEK_COMPOSITING_OPERATOR_OVERLAY, "OVERLAY"},
    {vek::VEK_COMPOSITING_OPERATOR_DARKEN, "DARKEN"},
    {vek::VEK_COMPOSITING_OPERATOR_LIGHTEN, "LIGHTEN"},
    {vek::VEK_COMPOSITING_OPERATOR_COLOR_DODGE, "COLOR_DODGE"},
    {vek::VEK_COMPOSITING_OPERATOR_COLOR_BURN, "COLOR_BURN"},
    {vek::VEK_COMPOSITING_OPERATOR_HARD_LIGHT, "HARD_LIGHT"},
    {vek::VEK_COMPOSITING_OPERATOR_SOFT_LIGHT, "SOFT_LIGHT"},
    {vek::VEK_COMPOSITING_OPERATOR_DIFFERENCE, "DIFFERENCE"},
    {vek::VEK_COMPOSITING_OPERATOR_EXCLUSION, "EXCLUSION"},
    {vek::VEK_COMPOSITING_OPERATOR_HSL_HUE, "HSL_HUE"},
    {vek::VEK_COMPOSITING_OPERATOR_HSL_SATURATION, "HSL_SATURATION"},
    {vek::VEK_COMPOSITING_OPERATOR_HSL_COLOR, "HSL_COLOR"},
    {vek::VEK_COMPOSITING_OPERATOR_HSL_LUMINOSITY, "HSL_LUMINOSITY"},
};

const vek::NameValueEntry kMaterialLineCapNames[] = {
    {vek::VEK_LINE_CAP_BUTT, "BUTT"},
    {vek::VEK_LINE_CAP_ROUND, "ROUND"},
    {vek::VEK_LINE_CAP_SQUARE, "SQUARE"},
};

const vek::NameValueEntry kMaterialLineJoinNames[] = {
    {vek::VEK_LINE_JOIN_MITER, "MITER"},
    {vek::VEK_LINE_JOIN_ROUND, "ROUND"},
    {vek::VEK_LINE_JOIN_BEVEL, "BEVEL"},
};

template <typename V, uint32_t N>
vek::NameValueMaps<V>* newMaterialEnumMaps(const vek::NameValueEntry (&p_names)[N])
{
    return new vek::NameValueMaps<V>(p_names, N);
}

}  // namespace

// Each converter's maps and locks are built once, on the first call (other
// first callers wait for it), and kept for the whole process.
#define VEK_DEFINE_MATERIAL_ENUM_CONVERTER(p_function, p_type, p_names)                                            \
    bool_t p_function(vek::String& p_name, p_type& p_value, bool_t p_toValue)                                      \
    {                                                                                                              \
        static vek::NameValueMaps<p_type>& s_maps = *newMaterialEnumMaps<p_type>(p_names);                         \
        return s_maps.convert(p_name, p_value, p_toValue);                                                         \
    }

VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertInterpolationEnum, int16_t, kMaterialInterpolationNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertSubsamplingEnum, int16_t, kMaterialSubsamplingNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertExtendEnum, int16_t, kMaterialExtendNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertMaterialOperatorEnum, int16_t, kMaterialOperatorNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertColorEncodingEnum, uint32_t, kMaterialColorEncodingNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertAlphaModeEnum, uint32_t, kMaterialAlphaModeNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertShadingModelEnum, uint32_t, kMaterialShadingModelNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertCompositingOperatorEnum, int32_t, kMaterialCompositingOperatorNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertLineCapEnum, int32_t, kMaterialLineCapNames)
VEK_DEFINE_MATERIAL_ENUM_CONVERTER(vek_convertLineJoinEnum, int32_t, kMaterialLineJoinNames)

#undef VEK_DEFINE_MATERIAL_ENUM_CONVERTER
