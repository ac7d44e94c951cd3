// The log sink of the application data: lines logged while the process has
// its application data go through its level filter into its log file.
#ifndef VEK_COMMON_APP_VEK_LOG_FILE_SINK_H
#define VEK_COMMON_APP_VEK_LOG_FILE_SINK_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"

#include <cstdarg>

// A vek::LogSinkFunction. Writes to the process's application data at the
// time of the call; false, the arguments untouched, while there is none.
// vek_setApplicationData installs and removes it.
bool_t vek_writeLogLineToApplicationData(const char* p_module, bool_t p_echo, int32_t p_level,
                                         const char* p_levelName, const char* p_function, const char* p_format,
                                         va_list p_arguments);

#endif
