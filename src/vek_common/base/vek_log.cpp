#include "vek_common/base/vek_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* vek_getLogLevelName(int32_t p_level)
{
    switch (p_level) {
    case 1: return "ERROR";
    case 2: return "WARN ";
    case 3: return "INFO ";
    case 4: return "DEBUG";
    case 5: return "TRACE";
    default: return "NONE";
    }
}

namespace {

// The installed sink; read by every thread that logs.
vek::LogSinkFunction g_logSink = nullptr;

// Without a sink the line goes to standard output, unfiltered:
// "<level>: <message>\n".
void logToStandardOutput(const char* p_levelName, const char* p_format, va_list p_arguments)
{
    char buffer[1024];
    int prefix = std::snprintf(buffer, sizeof(buffer), "%s: ", p_levelName);
    va_list measure;
    va_copy(measure, p_arguments);
    int length = std::vsnprintf(buffer + prefix, sizeof(buffer) - static_cast<size_t>(prefix) - 1, p_format, measure);
    va_end(measure);
    if (length < 0) {
        return;
    }
    if (static_cast<size_t>(prefix + length) < sizeof(buffer) - 1) {
        buffer[prefix + length] = '\n';
        std::fwrite(buffer, 1, static_cast<size_t>(prefix + length + 1), stdout);
        return;
    }
    // Long message: format into a block of its own.
    size_t total = static_cast<size_t>(prefix + length) + 2;
    char* line = static_cast<char*>(std::malloc(total));
    if (line == nullptr) {
        return;
    }
    std::memcpy(line, buffer, static_cast<size_t>(prefix));
    std::vsnprintf(line + prefix, total - static_cast<size_t>(prefix), p_format, p_arguments);
    line[total - 2] = '\n';
    std::fwrite(line, 1, total - 1, stdout);
    std::free(line);
}

}  // namespace

void vek_log(const char* p_module, bool_t p_echo, int32_t p_level, const char* p_function, const char* p_format, ...)
{
    const char* levelName = vek_getLogLevelName(p_level);
    va_list arguments;
    va_start(arguments, p_format);
    vek::LogSinkFunction sink = vek_getLogSink();
    bool_t written = 0;
    if (sink != nullptr) {
        va_list sinkArguments;
        va_copy(sinkArguments, arguments);
        written = sink(p_module, p_echo, p_level, levelName, p_function, p_format, sinkArguments);
        va_end(sinkArguments);
    }
    if (!written) {
        logToStandardOutput(levelName, p_format, arguments);
    }
    va_end(arguments);
}

vek::LogSinkFunction vek_getLogSink()
{
    return __atomic_load_n(&g_logSink, __ATOMIC_ACQUIRE);
}

void vek_setLogSink(vek::LogSinkFunction p_sink)
{
    __atomic_store_n(&g_logSink, p_sink, __ATOMIC_RELEASE);
}

void vek_assertionFailed(const char* p_module, const char* p_function, const char* p_condition)
{
    vek_log(p_module, 1, 1, p_function, "assert(%s)", p_condition);
    std::fflush(stdout);
    std::exit(1);
}
