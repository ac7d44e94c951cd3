#include "vek_common/app/vek_log_file_sink.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/os/vek_process.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <sys/time.h>
#include <unistd.h>

namespace {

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

bool_t vek_writeLogLineToApplicationData(const char* p_module, bool_t p_echo, int32_t p_level,
                                         const char* p_levelName, const char* p_function, const char* p_format,
                                         va_list p_arguments)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return 0;
    }
    logToApplicationData(data, p_module, p_echo, p_level, p_levelName, p_function, p_format, p_arguments);
    return 1;
}
