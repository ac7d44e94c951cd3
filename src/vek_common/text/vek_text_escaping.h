// Escaping of text for XML element text, attribute values and JSON strings.
#ifndef VEK_COMMON_TEXT_VEK_TEXT_ESCAPING_H
#define VEK_COMMON_TEXT_VEK_TEXT_ESCAPING_H

#include "vek_common/text/vek_string.h"

// Each function clears out and builds the result in it; in and out may be the
// same string. None can fail.

// '"', '&', '\'', '<' and '>' become "&quot;", "&amp;", "&apos;", "&lt;", "&gt;".
void vek_escapeXmlText(const vek::String& p_in, vek::String& p_out);
// The five escapes back to their characters; any other '&' sequence (numeric
// character references included) is copied unchanged.
void vek_unescapeXmlText(const vek::String& p_in, vek::String& p_out);
// Backspace, tab, line feed, form feed, carriage return, '"' and '\\' become a
// backslash followed by b, t, n, f, r, '"' and '\\'; nothing else is escaped.
void vek_escapeJsonText(const vek::String& p_in, vek::String& p_out);
// The seven two-character escapes back to their characters; any other
// backslash sequence ("\u0041", "\/") is copied unchanged.
void vek_unescapeJsonText(const vek::String& p_in, vek::String& p_out);

#endif
