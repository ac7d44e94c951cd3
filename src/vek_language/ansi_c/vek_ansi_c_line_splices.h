// Joins the physical lines of a C source that end in a backslash.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_LINE_SPLICES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_LINE_SPLICES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// The text with every backslash-newline pair removed and every line end
// ("\r", "\n", "\r\n") written as "\n". A joined line is followed by one
// empty line per removed line end, so every line keeps its number. A final
// backslash stays.
String unfoldLineSplices(const char* p_text, size_t p_length);

}  // namespace vek

#endif
