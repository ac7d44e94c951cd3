// The log call and the assertion convention.
#ifndef VEK_COMMON_BASE_VEK_LOG_H
#define VEK_COMMON_BASE_VEK_LOG_H

#include "vek_common/base/vek_types.h"

#include <cstdarg>

namespace vek {

enum LogLevelEnum : int32_t {
    LOG_LEVEL_ERROR = 1,
    LOG_LEVEL_WARN = 2,
    LOG_LEVEL_INFO = 3,
    LOG_LEVEL_DEBUG = 4,
    LOG_LEVEL_TRACE = 5,
};

// Where vek_log sends its lines in place of the standard output: the
// application data installs one while the process has it. Called on the
// logging thread with vek_log's arguments and the level's printed name. False
// when it has nowhere to write (the arguments untouched): the line then goes
// to the standard output.
typedef bool_t (*LogSinkFunction)(const char* p_module, bool_t p_echo, int32_t p_level, const char* p_levelName,
                                  const char* p_function, const char* p_format, va_list p_arguments);

}  // namespace vek

// Longest message of a line written to the standard output; longer ones are cut.
inline constexpr size_t VEK_LOG_MAX_MESSAGE_LENGTH = 65536;

// Writes one diagnostic line: module name, echo-to-console flag, level,
// the caller's full function signature, then a printf format and its arguments.
// Without a sink the line goes to the standard output, unfiltered:
// "<level>: <message>\n", the message cut after VEK_LOG_MAX_MESSAGE_LENGTH bytes.
void vek_log(const char* p_module, bool_t p_echo, int32_t p_level, const char* p_function,
             const char* p_format, ...) __attribute__((format(printf, 5, 6)));

// The installed sink, or null. Any thread may log while another installs or
// removes it; what a sink reaches must outlive its installation.
vek::LogSinkFunction vek_getLogSink();
// Installs p_sink in place of the current one; null removes it.
void vek_setLogSink(vek::LogSinkFunction p_sink);

// Printed name of a level, five characters wide ("WARN " and "INFO " end in a
// blank); any other value is "NONE".
const char* vek_getLogLevelName(int32_t p_level);

// Logs "assert(<condition>)" at ERROR with echo and ends the process with status 1.
[[noreturn]] void vek_assertionFailed(const char* p_module, const char* p_function, const char* p_condition);

#define VEK_LOG(p_level, p_echo, ...) vek_log(VEK_MODULE_NAME, (p_echo), (p_level), __PRETTY_FUNCTION__, __VA_ARGS__)
#define VEK_LOG_ERROR(...) VEK_LOG(1, 0, __VA_ARGS__)
#define VEK_LOG_WARN(...) VEK_LOG(2, 0, __VA_ARGS__)
#define VEK_LOG_INFO(...) VEK_LOG(3, 0, __VA_ARGS__)
#define VEK_LOG_DEBUG(...) VEK_LOG(4, 0, __VA_ARGS__)
#define VEK_LOG_TRACE(...) VEK_LOG(5, 0, __VA_ARGS__)

// A violated precondition: the condition's source text goes into the log line.
#define VEK_ASSERT(p_condition)                                                          \
    do {                                                                                 \
        if (__builtin_expect(!(p_condition), 0)) {                                       \
            vek_assertionFailed(VEK_MODULE_NAME, __PRETTY_FUNCTION__, #p_condition);     \
        }                                                                                \
    } while (0)

#endif
