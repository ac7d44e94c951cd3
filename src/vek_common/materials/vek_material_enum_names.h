// The name converters of the material enumerations: the serializers' value
// text converters for the stored widths (16-bit signed for texture settings
// and the node operator, 32-bit unsigned for colour encoding, alpha mode and
// shading model, 32-bit signed for the drawing settings). Text encodings write
// a value by its upper-case name and read a name or a number.
#ifndef VEK_COMMON_MATERIALS_VEK_MATERIAL_ENUM_NAMES_H
#define VEK_COMMON_MATERIALS_VEK_MATERIAL_ENUM_NAMES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// p_toValue 1 looks the exact (case-sensitive) name up and sets p_value, 0
// looks the value up and sets p_name; false, with the output untouched, when
// there is no such entry. Safe from any thread; the tables are built on the
// first call and kept for the whole process. Each answers from its own table
// only ("LINEAR" is 1 for interpolation, 0 for colour encoding).
bool_t vek_convertInterpolationEnum(vek::String& p_name, int16_t& p_value, bool_t p_toValue);
bool_t vek_convertSubsamplingEnum(vek::String& p_name, int16_t& p_value, bool_t p_toValue);
bool_t vek_convertExtendEnum(vek::String& p_name, int16_t& p_value, bool_t p_toValue);
bool_t vek_convertMaterialOperatorEnum(vek::String& p_name, int16_t& p_value, bool_t p_toValue);
bool_t vek_convertColorEncodingEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_convertAlphaModeEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_convertShadingModelEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_convertCompositingOperatorEnum(vek::String& p_name, int32_t& p_value, bool_t p_toValue);
bool_t vek_convertLineCapEnum(vek::String& p_name, int32_t& p_value, bool_t p_toValue);
bool_t vek_convertLineJoinEnum(vek::String& p_name, int32_t& p_value, bool_t p_toValue);

#endif
