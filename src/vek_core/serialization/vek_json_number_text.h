// Numbers of the JSON encoding read from their text.
#ifndef VEK_CORE_SERIALIZATION_VEK_JSON_NUMBER_TEXT_H
#define VEK_CORE_SERIALIZATION_VEK_JSON_NUMBER_TEXT_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

// Each reads the number in p_text (p_length bytes, no terminator needed;
// blanks and line breaks around it are ignored, as is anything after it).
// Integers: decimal, "0x" hexadecimal or leading-0 octal. A "0x" text of at
// most 32 bits reads as a 32-bit two's complement for the signed types up to
// 32 bits, and any "0x" text as a 64-bit two's complement for int64. Float
// and double: a "0x" integer, "nan", "inf", "-inf", or the decimal form.
// A text without a number gives 0. False, with p_value unchanged, when the
// number does not fit the type.
bool_t vek_convertJsonText(const char* p_text, size_t p_length, int8_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint8_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, int16_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint16_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, int32_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint32_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, int64_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint64_t& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, float& p_value);
bool_t vek_convertJsonText(const char* p_text, size_t p_length, double& p_value);

// Whether "TRUE" occurs in the text.
bool_t vek_containsJsonTrue(const char* p_text, size_t p_length);

#endif
