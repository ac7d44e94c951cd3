// Decimal text of double values: a fast formatter and a parser.
#ifndef VEK_COMMON_TEXT_VEK_DOUBLE_TEXT_H
#define VEK_COMMON_TEXT_VEK_DOUBLE_TEXT_H

#include "vek_common/base/vek_types.h"

// Reads blanks and tabs, an optional sign, digits, an optional fraction and
// an optional exponent (capped at 308); stops at the first character that
// does not fit. A text without digits gives 0 with its sign. The result is
// the double nearest to the text read (0 or infinity beyond the range).
double vek_parseDouble(const char* p_text);

// Writes the value with at most p_fractionDigits (capped at 9) fraction
// digits, trailing zeros dropped, into p_buffer (at least 64 bytes), NUL
// included; values beyond the 32-bit range use "%e". Returns the length.
// Also met as vek_formatDouble (with the buffer's size as a second argument).
size_t vek_convertDoubleToText(char* p_buffer, uint32_t p_fractionDigits, double p_value);

#endif
