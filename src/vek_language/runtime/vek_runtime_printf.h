// The printf engine of the C script runtime: a script's format is checked
// and rebuilt one conversion at a time, and only the rebuilt conversion
// format ever reaches the C library.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_PRINTF_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_PRINTF_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/runtime/vek_runtime_storage.h"

namespace vek {

struct RuntimeContext;

// Largest width or precision, either way of giving it.
constexpr int32_t VEK_RUNTIME_PRINTF_MAX_FIELD = 4096;
// Each conversion must need fewer characters than this.
constexpr size_t VEK_RUNTIME_PRINTF_CONVERSION_BUFFER = 8192;
constexpr size_t VEK_RUNTIME_PRINTF_MAX_OUTPUT = 1000000;

// A width or a precision at the cursor: "*" takes the next int argument
// (-4096 to 4096), otherwise decimal digits (at most 4096). The text read is
// appended to the rebuilt format as decimal digits. False, without a
// diagnostic, when invalid or oversized.
bool_t vek_readPrintfWidthOrPrecision(const char*& p_cursor, const Array<RuntimeValue>& p_arguments,
                                      size_t& p_nextArgument, String& p_rebuiltFormat, int32_t* p_value);

// printf of evaluated arguments: the whole output is built, then written.
bool_t vek_callRuntimePrintf(RuntimeContext& p_context, const Array<RuntimeValue>& p_arguments,
                             RuntimeValue& p_result);

}  // namespace vek

#endif
