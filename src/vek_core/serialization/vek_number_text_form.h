// Whether a text is written as a number: what an enumeration field of a text
// encoding may hold besides one of its names.
#ifndef VEK_CORE_SERIALIZATION_VEK_NUMBER_TEXT_FORM_H
#define VEK_CORE_SERIALIZATION_VEK_NUMBER_TEXT_FORM_H

#include <cstddef>

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// Blanks around it, an optional sign, then "0x" with hexadecimal digits or
// decimal digits with an optional fraction and exponent; nothing else.
bool_t vek_isNumberTextForm(const char* p_text, size_t p_length);

// For a value its name converter refused: true when the text is a number;
// otherwise logs that the value of p_name is neither a name nor a number.
bool_t vek_checkNameOrNumberText(const vek::String& p_name, const char* p_text, size_t p_length);

#endif
