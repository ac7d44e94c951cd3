// The converters between the names and the codes of the geometry
// enumerations that text files store by name (XML, JSON).
#ifndef VEK_COMMON_GEOMETRY_VEK_GEOMETRY_ENUM_CONVERTERS_H
#define VEK_COMMON_GEOMETRY_VEK_GEOMETRY_ENUM_CONVERTERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// With p_toValue 1 the exact name in p_name (case-sensitive, no trimming, no
// numbers) gives its code in p_value; with 0 the code in p_value gives its
// name, which replaces p_name. False, with the output untouched, for a name
// or code outside the enumeration. The x anchor 13 is "RIGHT_MINUS_SIZE"
// here; "RIGHT_MINUS_WIDTH" is not known. Safe on any thread: the maps are
// built once, on the first call, then only read, each under its read lock.
bool_t vek_convertPositionXAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertPositionYAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertPositionZAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertSizeWidthAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertSizeHeightAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertSizeDepthAnchorEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertSplineTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertGraphInterpolationEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertFilletTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

#endif
