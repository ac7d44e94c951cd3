// The converters between the text names and the values of the audio
// enumerations that text files store by name (XML, JSON).
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_ENUM_CONVERTERS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_ENUM_CONVERTERS_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// With p_nameToValue 1 the exact name in p_name (letter case and every byte)
// gives its value in p_value; with 0 the value in p_value gives its name,
// which replaces p_name. False, with the output untouched, for a name or
// value outside the enumeration ("OPTIONAL_1" is a priority, not a support).
// Safe on any thread: the maps are filled once, on the first call, then only
// read, each under its read lock.
bool_t vek_convertCodecPriorityEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);
bool_t vek_convertCodecSupportEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);
bool_t vek_convertCompressionTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);
bool_t vek_convertAudioTypeBitsEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);
bool_t vek_convertAudioModelEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);
bool_t vek_convertAudioFormatEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);
bool_t vek_convertAudioOrderEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);

#endif
