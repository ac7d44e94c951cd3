// The text names of the pixel formats and colour spaces, and their
// converters in the serializers' form: with p_toValue 1 the exact name
// (letter case and every byte) gives its value; with 0 the value gives its
// name. False, with the other argument untouched and nothing logged, for a
// name or value that has none. Every one of the 289 format values has a
// name, also those without a layout. Safe from any thread: the maps are
// built once, on the first call.
#ifndef VEK_COMMON_PICTURE_VEK_PIXEL_FORMAT_NAMES_H
#define VEK_COMMON_PICTURE_VEK_PIXEL_FORMAT_NAMES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_name_value_maps.h"

#include <cstdint>

namespace vek {

extern const NameValueEntry kPixelFormatNames[];
extern const uint32_t kPixelFormatNameCount;

}  // namespace vek

// The form palettes store their format with.
bool_t vek_convertPixelFormatEnum(vek::String& p_name, int32_t& p_value, bool_t p_toValue);
// The form images store their format with.
bool_t vek_convertPixelFormatEnum(vek::String& p_name, uint16_t& p_value, bool_t p_toValue);
bool_t vek_convertColorSpaceEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

#endif
