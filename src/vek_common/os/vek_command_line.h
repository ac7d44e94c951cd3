// The process's command line as strings.
#ifndef VEK_COMMON_OS_VEK_COMMAND_LINE_H
#define VEK_COMMON_OS_VEK_COMMAND_LINE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

// Appends one string per argument, in order; a null argument appends an
// empty string. Nothing is read beyond p_count arguments.
void vek_getCommandLineArguments(int p_count, char* p_arguments[], vek::Array<vek::String>& p_output);
// The same for UTF-16 arguments, each ending with a 0 unit, converted to UTF-8.
void vek_getCommandLineArguments(int p_count, uint16_t* p_arguments[], vek::Array<vek::String>& p_output);

#endif
