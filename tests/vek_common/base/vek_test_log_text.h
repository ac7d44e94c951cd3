// Counts the lines of a log text written under one module and signature.
#ifndef VEK_TEST_LOG_TEXT_H
#define VEK_TEST_LOG_TEXT_H

#include <cstddef>
#include <string>

namespace vek_test {

// Lines of p_log holding p_source (" module signature", as the log writes
// them) whose message is exactly p_message.
inline size_t countLogTextLines(const std::string& p_log, const std::string& p_source, const std::string& p_message)
{
    size_t count = 0;
    size_t start = 0;
    while (start < p_log.size()) {
        size_t end = p_log.find('\n', start);
        if (end == std::string::npos) {
            end = p_log.size();
        }
        const std::string line = p_log.substr(start, end - start);
        const size_t text = line.find(") - ");
        if (line.find(p_source) != std::string::npos && text != std::string::npos &&
            line.substr(text + 4) == p_message) {
            ++count;
        }
        start = end + 1;
    }
    return count;
}

}  // namespace vek_test

#endif
