#include "vek_common/typeinfo/vek_variable_type.h"

#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_enum_name_map.h"

#include <array>

namespace {

// One row per type code 0 to 82: text name (null: none), display name
// (null: "Unknown") and packed value size.
struct VariableTypeRow {
    const char* m_textName;
    const char* m_displayName;
    uint8_t m_size;
};

constexpr uint32_t kVariableTypeRowCount = 83;

constexpr VariableTypeRow kVariableTypeRows[kVariableTypeRowCount] = {
    {"NONE", nullptr, 0},
    {"BOOL", "bool_t", 1},
    {"INT8", "int8_t", 1},
    {"UINT8", "uint8_t", 1},
    {"INT16", "int16_t", 2},
    {"UINT16", "uint16_t", 2},
    {"INT32", "int32_t", 4},
    {"UINT32", "uint32_t", 4},
    {"INT64", "int64_t", 8},
    {"UINT64", "uint64_t", 8},
    {"FLOAT", "float", 4},
    {"DOUBLE", "double", 8},
    {"STRING", "String", 0},
    {"VECTOR2_UINT32", nullptr, 0},
    {"VECTOR2_INT32", "Vector2<int32_t>", 8},
    {"VECTOR2_UINT64", nullptr, 0},
    {"VECTOR2_INT64", "Vector2<int64_t>", 16},
    {"VECTOR2_FLOAT", "Vector2<float>", 8},
    {"VECTOR2_DOUBLE", "Vector2<double>", 16},
    {"VECTOR3_UINT32", nullptr, 0},
    {"VECTOR3_INT32", nullptr, 0},
    {"VECTOR3_UINT64", nullptr, 0},
    {"VECTOR3_INT64", nullptr, 0},
    {"VECTOR3_FLOAT", "Vector3<float>", 12},
    {"VECTOR3_DOUBLE", "Vector3<double>", 24},
    {"VECTOR4_UINT32", nullptr, 0},
    {"VECTOR4_INT32", nullptr, 0},
    {"VECTOR4_UINT64", nullptr, 0},
    {"VECTOR4_INT64", nullptr, 0},
    {"VECTOR4_FLOAT", "Vector4<float>", 16},
    {"VECTOR4_DOUBLE", "Vector4<double>", 32},
    {"MATRIX3x3_FLOAT", "Matrix3x3<float>", 36},
    {"MATRIX3x3_DOUBLE", "Matrix3x3<double>", 72},
    {"MATRIX4x4_FLOAT", "Matrix4x4<float>", 64},
    {"MATRIX4x4_DOUBLE", "Matrix4x4<double>", 128},
    {"EXT_POSITION_X_FLOAT", "ExtPositionX<float>", 5},
    {"EXT_POSITION_X_DOUBLE", "ExtPositionX<double>", 9},
    {"EXT_POSITION_Y_FLOAT", "ExtPositionY<float>", 5},
    {"EXT_POSITION_Y_DOUBLE", "ExtPositionY<double>", 9},
    {"EXT_POSITION_Z_FLOAT", "ExtPositionZ<float>", 5},
    {"EXT_POSITION_Z_DOUBLE", "ExtPositionZ<double>", 9},
    {"EXT_DIMENSION_WIDTH_FLOAT", "ExtDimensionWidth<float>", 5},
    {"EXT_DIMENSION_WIDTH_DOUBLE", "ExtDimensionWidth<double>", 9},
    {"EXT_DIMENSION_HEIGHT_FLOAT", "ExtDimensionHeight<float>", 5},
    {"EXT_DIMENSION_HEIGHT_DOUBLE", "ExtDimensionHeight<double>", 9},
    {"EXT_DIMENSION_DEPTH_FLOAT", "ExtDimensionDepth<float>", 5},
    {"EXT_DIMENSION_DEPTH_DOUBLE", "ExtDimensionDepth<double>", 9},
    {"EXT_VECTOR2_INT32", "ExtVector2<int32_t>", 10},
    {"EXT_VECTOR2_INT64", "ExtVector2<int64_t>", 18},
    {"EXT_VECTOR2_FLOAT", "ExtVector2<float>", 10},
    {"EXT_VECTOR2_DOUBLE", "ExtVector2<double>", 18},
    {"EXT_VECTOR3_FLOAT", "ExtVector3<float>", 15},
    {"EXT_VECTOR3_DOUBLE", "ExtVector3<double>", 27},
    {"RECT_SIZE_INT32", "RectSize<int32_t>", 8},
    {"RECT_SIZE_INT64", "RectSize<int64_t>", 16},
    {"RECT_SIZE_FLOAT", "RectSize<float>", 8},
    {"RECT_SIZE_DOUBLE", "RectSize<double>", 16},
    {"RECT_INT32", "Rect<int32_t>", 16},
    {"RECT_INT64", "Rect<int64_t>", 32},
    {"RECT_FLOAT", "Rect<float>", 16},
    {"RECT_DOUBLE", "Rect<double>", 32},
    {"BOX_SIZE_FLOAT", "BoxSize<float>", 12},
    {"BOX_SIZE_DOUBLE", "BoxSize<double>", 24},
    {"BOX_FLOAT", "Box<float>", 24},
    {"BOX_DOUBLE", "Box<double>", 48},
    {"EXT_RECT_INT32", "ExtRect<int32_t>", 46},
    {"EXT_RECT_INT64", "ExtRect<int64_t>", 86},
    {"EXT_RECT_FLOAT", "ExtRect<float>", 46},
    {"EXT_RECT_DOUBLE", "ExtRect<double>", 86},
    {"EXT_BOX_FLOAT", "ExtBox<float>", 69},
    {"EXT_BOX_DOUBLE", "ExtBox<double>", 129},
    {"COLOR_RGB_FLOAT", "ColorRGB<float>", 12},
    {"COLOR_RGB_DOUBLE", "ColorRGB<double>", 24},
    {"COLOR_RGBA_FLOAT", "ColorRGBA<float>", 16},
    {"COLOR_RGBA_DOUBLE", "ColorRGBA<double>", 32},
    {"GUID", "GUID_t", 16},
    {"GUID_OBJECT_REFERENCE", "ObjectGUIDReference", 33},
    {"STRING_REFERENCE", nullptr, 0},
    {"OBJECT_REFERENCE", nullptr, 0},
    {nullptr, nullptr, 0},
    {nullptr, nullptr, 0},
    {nullptr, nullptr, 4},
    {"GUI_COLOR", "GuiColor", 20},
};

constexpr uint32_t kVariableCategoryCount = 14;

constexpr const char* kVariableCategoryNames[kVariableCategoryCount] = {
    "UNKNOWN", "BOOL", "SCALAR", "VECTOR", "MATRIX", "RECT", "BOX", "EXT_RECT", "EXT_BOX", "STRING", "COLOR",
    "OBJECT_GUID", "TEXTURE_GUID", "SUB_IMAGE_ID",
};

// The text names alone, indexed by code, as the name map reads them.
constexpr std::array<const char*, kVariableTypeRowCount> kVariableTypeTextNames = [] {
    std::array<const char*, kVariableTypeRowCount> names{};
    for (uint32_t code = 0; code < kVariableTypeRowCount; ++code) {
        names[code] = kVariableTypeRows[code].m_textName;
    }
    return names;
}();

}  // namespace

bool_t vek_convertVariableTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameMap<vek::VariableTypeEnum> s_names(kVariableTypeTextNames.data(), kVariableTypeRowCount);
    return s_names.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertVariableCategoryEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static const vek::EnumNameMap<vek::VariableCategoryEnum> s_names(kVariableCategoryNames, kVariableCategoryCount);
    return s_names.convert(p_name, p_value, p_toValue);
}

const char* vek_getVariableTypeDisplayName(vek::VariableTypeEnum p_type)
{
    if (p_type < kVariableTypeRowCount && kVariableTypeRows[p_type].m_displayName != nullptr) {
        return kVariableTypeRows[p_type].m_displayName;
    }
    return "Unknown";
}

uint64_t vek_getVariableTypeSize(vek::VariableTypeEnum p_type)
{
    return p_type < kVariableTypeRowCount ? kVariableTypeRows[p_type].m_size : 0;
}
