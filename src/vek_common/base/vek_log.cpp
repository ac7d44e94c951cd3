#include "vek_common/base/vek_log.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/os/vek_process.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/time.h>
#include <unistd.h>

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

// Without application data the line goes to standard output, unfiltered:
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

// The current UTC time, broken down, with its microseconds.
struct tm getUniversalTime(uint32_t& p_microseconds)
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    struct tm parts;
    if (gmtime_r(&now.tv_sec, &parts) == nullptr) {
        std::memset(&parts, 0, sizeof(parts));
    }
    p_microseconds = static_cast<uint32_t>(now.tv_usec);
    return parts;
}

// "_YYYY-MM-DD_HHMMSSmmm" of the current UTC time.
vek::String getFileNameStamp()
{
    uint32_t microseconds;
    struct tm parts = getUniversalTime(microseconds);
    return vek::String::format("_%04u-%02u-%02u_%02u%02u%02u%03u", static_cast<unsigned>(parts.tm_year + 1900),
                               static_cast<unsigned>(parts.tm_mon + 1), static_cast<unsigned>(parts.tm_mday),
                               static_cast<unsigned>(parts.tm_hour), static_cast<unsigned>(parts.tm_min),
                               static_cast<unsigned>(parts.tm_sec), microseconds / 1000u);
}

// "YYYY-MM-DD HH:MM:SS.uuuuuu" of the current UTC time.
vek::String getLineTimeStamp()
{
    uint32_t microseconds;
    struct tm parts = getUniversalTime(microseconds);
    return vek::String::format("%04u-%02u-%02u %02u:%02u:%02u.%06u", static_cast<unsigned>(parts.tm_year + 1900),
                               static_cast<unsigned>(parts.tm_mon + 1), static_cast<unsigned>(parts.tm_mday),
                               static_cast<unsigned>(parts.tm_hour), static_cast<unsigned>(parts.tm_min),
                               static_cast<unsigned>(parts.tm_sec), microseconds);
}

bool_t isSameText(const vek::String& p_a, const vek::String& p_b)
{
    return p_a.getLength() == p_b.getLength() && std::memcmp(p_a.getData(), p_b.getData(), p_a.getLength()) == 0;
}

// The road of a line once the process has its application data: level filter,
// log file opened with the first passing line, echo, line layout, folding of
// repeated lines, write.
void logToApplicationData(vek::ApplicationData* p_data, const char* p_module, bool_t p_echo, int32_t p_level,
                          const char* p_levelName, const char* p_function, const char* p_format,
                          va_list p_arguments)
{
    if (__atomic_load_n(&p_data->m_logLevel, __ATOMIC_RELAXED) < p_level) {
        return;
    }

    p_data->m_logMutex.lock();
    if (!p_data->m_logFileOpened) {
        vek::String processName;
        if (!vek_getCurrentProcessName(processName)) {
            processName = "Unknown";
        }
        vek::String fileStem(processName);
        fileStem += getFileNameStamp();
        p_data->openLogFile(processName, fileStem);
        p_data->m_logFileOpened = 1;
    }
    p_data->m_logMutex.unlock();

    int processID = static_cast<int>(getpid());
    int threadID = static_cast<int>(vek_getCurrentThreadID());
    vek::String timeStamp = getLineTimeStamp();

    vek::String message;
    message.assignFormatList(p_format, p_arguments);

    if (p_echo && p_data->isLoggingToFile()) {
        vek::String echo = vek::String::format("%s: ", p_levelName);
        echo += message;
        echo += "\n";
        std::fwrite(echo.getData(), 1, echo.getLength(), stdout);
    }

    vek::String line = vek::String::format("[%6d:%-6d] %s %s %s - ", processID, threadID, p_levelName, p_module,
                                           p_function);
    line += message;
    line += "\n";

    vek::String output;
    p_data->m_logMutex.lock();
    if (!isSameText(line, p_data->m_lastLogMessage)) {
        if (p_data->m_logRepeatCount > 2) {
            output.assignFormat("%s ... repeated %u times", p_data->m_lastLogTime.getData(),
                                p_data->m_logRepeatCount - 2);
            output += "\n";
            output += p_data->m_lastLogTime;
            output += " ";
            output += p_data->m_lastLogMessage;
        }
        p_data->m_lastLogMessage = line;
        p_data->m_logRepeatCount = 0;
        output += timeStamp;
        output += " ";
        output += line;
    } else {
        ++p_data->m_logRepeatCount;
    }
    p_data->m_lastLogTime = timeStamp;
    p_data->m_logMutex.unlock();

    if (!output.isEmpty()) {
        p_data->writeToLogFile(output);
    }
}

}  // namespace

void vek_log(const char* p_module, bool_t p_echo, int32_t p_level, const char* p_function, const char* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        logToStandardOutput(vek_getLogLevelName(p_level), p_format, arguments);
    } else {
        logToApplicationData(data, p_module, p_echo, p_level, vek_getLogLevelName(p_level), p_function, p_format,
                             arguments);
    }
    va_end(arguments);
}

void vek_assertionFailed(const char* p_module, const char* p_function, const char* p_condition)
{
    vek_log(p_module, 1, 1, p_function, "assert(%s)", p_condition);
    std::fflush(stdout);
    std::exit(1);
}

vek::LogLevelEnum vek_getLogLevel()
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return vek::LOG_LEVEL_DEBUG;
    }
    data->m_logMutex.lock();
    vek::LogLevelEnum level = static_cast<vek::LogLevelEnum>(data->m_logLevel);
    data->m_logMutex.unlock();
    return level;
}

void vek_setLogLevel(vek::LogLevelEnum p_level)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return;
    }
    data->m_logMutex.lock();
    __atomic_store_n(&data->m_logLevel, static_cast<int32_t>(p_level), __ATOMIC_RELAXED);
    data->m_logMutex.unlock();
}

void vek_getLogDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        p_directory.clear();
        return;
    }
    data->m_logMutex.lock();
    p_directory = data->m_logDirectory;
    data->m_logMutex.unlock();
}

void vek_setLogDirectory(const vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return;
    }
    data->m_logMutex.lock();
    data->m_logDirectory = p_directory;
    data->m_logMutex.unlock();
}
