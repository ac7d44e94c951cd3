// Collects the log lines written while a LogCapture lives, in place of the
// log sink: module, echo flag, level, function signature and message.
#ifndef VEK_TEST_LOG_CAPTURE_H
#define VEK_TEST_LOG_CAPTURE_H

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"

namespace vek_test {

struct LoggedLine {
    std::string m_module;
    bool_t m_echo;
    int32_t m_level;
    std::string m_function;
    std::string m_message;
};

inline std::vector<LoggedLine>& loggedLines()
{
    static std::vector<LoggedLine> s_lines;
    return s_lines;
}

inline bool_t captureLoggedLine(const char* p_module, bool_t p_echo, int32_t p_level, const char*,
                                const char* p_function, const char* p_format, va_list p_arguments)
{
    char message[512];
    std::vsnprintf(message, sizeof(message), p_format, p_arguments);
    loggedLines().push_back({p_module, p_echo, p_level, p_function, message});
    return 1;
}

// Starts with no lines; the previous sink comes back at the end.
class LogCapture {
public:
    LogCapture() : m_previous(vek_getLogSink())
    {
        loggedLines().clear();
        vek_setLogSink(captureLoggedLine);
    }
    ~LogCapture() { vek_setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a message holds p_part.
    bool contains(const std::string& p_part) const
    {
        for (const LoggedLine& line : loggedLines()) {
            if (line.m_message.find(p_part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    vek::LogSinkFunction m_previous;
};

}  // namespace vek_test

#endif
