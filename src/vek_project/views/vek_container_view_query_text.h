// The text folding of the list-view query: sort texts, item texts and the
// filter text are compared after it.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_QUERY_TEXT_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_QUERY_TEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Copies p_input into p_output; unless p_caseSensitive, the bytes 'A' to
// 'Z' become 'a' to 'z' (every other byte, UTF-8 sequences included, stays).
// Answers p_output.
//
// Other names met for the same function:
//   vek_toQueryText   vek_makeQueryText
String& vek_toQueryText(String& p_output, const String& p_input, bool_t p_caseSensitive);

}  // namespace vek

#endif
