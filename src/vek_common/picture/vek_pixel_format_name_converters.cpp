/*
 * Converts between names and stored numbers for serializers, with one map per storage width: int
 * and 16 bits for pixel formats, 8 bits for colour spaces.
 */
#include "vek_common/typeinfo/vek_name_value_maps.h"
#include "vek_common/picture/vek_pixel_format_names.h"

namespace {

// The numbers match ColorSpaceEnum; a value without a row here has no name to be written with.
const vek::NameValueEntry kColorSpaceNames[] = {
    {0, "NONE"}, {1, "RGB"}, {2, "BT_601"}, {3, "BT_601_FR"}, {4, "BT_709"}, {5, "BT_709_FR"},
};

}  // namespace

bool_t vek_convertPixelFormatEnum(vek::String& p_name, int32_t& p_value, bool_t p_toValue)
{
    // Allocated once and never deleted, so the maps stay usable while other statics are destroyed
    // at exit.
    static vek::NameValueMaps<int>& s_maps =
        *new vek::NameValueMaps<int>(vek::kPixelFormatNames, vek::kPixelFormatNameCount);
    // Goes through a plain int, the type the map is built for, and is copied back afterwards.
    int value = p_value;
    const bool_t known = s_maps.convert(p_name, value, p_toValue);
    p_value = value;
    return known;
}

bool_t vek_convertPixelFormatEnum(vek::String& p_name, uint16_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<unsigned short>& s_maps =
        *new vek::NameValueMaps<unsigned short>(vek::kPixelFormatNames, vek::kPixelFormatNameCount);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertColorSpaceEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<unsigned char>& s_maps = *new vek::NameValueMaps<unsigned char>(
        kColorSpaceNames, sizeof(kColorSpaceNames) / sizeof(kColorSpaceNames[0]));
    return s_maps.convert(p_name, p_value, p_toValue);
}
