#include "vek_common/base/vek_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/types.h>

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

// A line being formatted: "<level>: " and the message, cut after
// VEK_LOG_MAX_MESSAGE_LENGTH bytes; one byte stays free for the '\n'. Short
// lines stay in m_local.
struct LineText {
    char m_local[1024];
    char* m_data;
    size_t m_capacity;
    size_t m_length;
    size_t m_prefixLength;
    bool_t m_cut;
};

// The write function of the stream the message is formatted into: it
// answers how many bytes it took. Past the limit it takes fewer than given,
// a failed write that ends the formatting there: a field padded to 2^31
// characters is neither formatted out nor held. Without memory for a long
// line the line ends where it is.
ssize_t appendToLine(void* p_line, const char* p_bytes, size_t p_size)
{
    LineText& line = *static_cast<LineText*>(p_line);
    const size_t room = line.m_prefixLength + VEK_LOG_MAX_MESSAGE_LENGTH - line.m_length;
    const size_t taken = p_size < room ? p_size : room;
    if (line.m_length + taken >= line.m_capacity) {
        const size_t capacity = line.m_prefixLength + VEK_LOG_MAX_MESSAGE_LENGTH + 1;
        char* data = static_cast<char*>(std::malloc(capacity));
        if (data == nullptr) {
            line.m_cut = 1;
            return 0;
        }
        std::memcpy(data, line.m_data, line.m_length);
        line.m_data = data;
        line.m_capacity = capacity;
    }
    std::memcpy(line.m_data + line.m_length, p_bytes, taken);
    line.m_length += taken;
    if (taken < p_size) {
        line.m_cut = 1;
    }
    return static_cast<ssize_t>(taken);
}

// Formats the message after the prefix; false for a format that fails.
bool_t formatMessage(LineText& p_line, const char* p_format, va_list p_arguments)
{
    cookie_io_functions_t functions = {nullptr, appendToLine, nullptr, nullptr};
    FILE* stream = fopencookie(&p_line, "w", functions);
    if (stream == nullptr) {
        // No memory for a stream: what fits the local buffer.
        const size_t room = sizeof(p_line.m_local) - p_line.m_prefixLength;
        const int length = std::vsnprintf(p_line.m_local + p_line.m_prefixLength, room, p_format, p_arguments);
        if (length < 0) {
            return 0;
        }
        const size_t kept = static_cast<size_t>(length) < room ? static_cast<size_t>(length) : room - 1;
        p_line.m_length = p_line.m_prefixLength + kept;
        return 1;
    }
    const int formatted = std::vfprintf(stream, p_format, p_arguments);
    // Closing writes what the stream still buffers.
    const int closed = std::fclose(stream);
    return p_line.m_cut || (formatted >= 0 && closed == 0);
}

// Without a sink the line goes to standard output, unfiltered:
// "<level>: <message>\n".
void logToStandardOutput(const char* p_levelName, const char* p_format, va_list p_arguments)
{
    LineText line;
    line.m_data = line.m_local;
    line.m_capacity = sizeof(line.m_local);
    line.m_cut = 0;
    const int prefix = std::snprintf(line.m_local, sizeof(line.m_local), "%s: ", p_levelName);
    line.m_prefixLength = prefix > 0 ? static_cast<size_t>(prefix) : 0;
    line.m_length = line.m_prefixLength;
    if (formatMessage(line, p_format, p_arguments)) {
        line.m_data[line.m_length] = '\n';
        std::fwrite(line.m_data, 1, line.m_length + 1, stdout);
    }
    if (line.m_data != line.m_local) {
        std::free(line.m_data);
    }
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
