// The error diagnostics of the XML and JSON parsers, with their position.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_JSON_DIAGNOSTIC_H
#define VEK_CORE_DOCUMENTS_VEK_XML_JSON_DIAGNOSTIC_H

#include "vek_common/base/vek_types.h"
#include "vek_common/parsing/vek_i_text_parser.h"

// Codes of the diagnostics.
constexpr int32_t VEK_TEXT_ERROR_INVALID_UTF8 = 1;
constexpr int32_t VEK_TEXT_ERROR_TOO_DEEP = 2;

// Adds an error message (type 2, value 0) to the parser's log messages for
// the byte p_at of the text [p_begin, p_end): both positions carry its
// 0-based line and column (UTF-8 characters since the line start); the
// context is the 1-based line number and an excerpt of at most 80 bytes of
// the line around the position.
void vek_addTextParseError(vek::ITextParser& p_parser, const char* p_begin, const char* p_end, const char* p_at,
                           int32_t p_code, const char* p_message);

#endif
