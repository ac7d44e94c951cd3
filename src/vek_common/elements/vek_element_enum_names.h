// The name converters of the element enumerations: the serializers' value
// text converters for the stored widths (one byte, four for the light type).
// Text encodings write a value by its upper-case name and read a name or a
// number.
#ifndef VEK_COMMON_ELEMENTS_VEK_ELEMENT_ENUM_NAMES_H
#define VEK_COMMON_ELEMENTS_VEK_ELEMENT_ENUM_NAMES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_element_enums.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// p_toValue 1 looks the exact (case-sensitive) name up and sets p_value, 0
// looks the value up and sets p_name; false, with the output untouched, when
// there is no such entry. Safe from any thread; the tables are built on the
// first call and kept for the whole process. Each answers from its own table
// only ("NONE" is 0 for most, 255 for the humanoid joint).
bool_t vek_convertFitToResourceEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertAnimationStatusEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertAnimationCycleEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertRigNodeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertHumanoidJointEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertLightTypeEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);

#endif
