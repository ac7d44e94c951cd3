#include "vek_common/geometry/vek_geometry_enum_converters.h"

#include "vek_common/geometry/vek_enum_converter_maps.h"

bool_t vek_convertPositionXAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kPositionXAnchorTextNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertPositionYAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kPositionYAnchorNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertPositionZAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kPositionZAnchorNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertSizeWidthAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kSizeWidthAnchorNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertSizeHeightAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kSizeHeightAnchorNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertSizeDepthAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kSizeDepthAnchorNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertSplineTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kSplineTypeNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertGraphInterpolationEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kGraphInterpolationNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertFilletTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::kFilletTypeNameTable);
    return s_maps.convert(p_name, p_value, p_toValue);
}
