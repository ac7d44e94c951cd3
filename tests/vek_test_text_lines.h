// The lines of a text (a log) that hold a part.
#ifndef VEK_TEST_TEXT_LINES_H
#define VEK_TEST_TEXT_LINES_H

#include <sstream>
#include <string>
#include <vector>

namespace vek_test {

inline std::vector<std::string> linesWith(const std::string& p_text, const std::string& p_part)
{
    std::vector<std::string> lines;
    std::istringstream text(p_text);
    for (std::string line; std::getline(text, line);) {
        if (line.find(p_part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace vek_test

#endif
