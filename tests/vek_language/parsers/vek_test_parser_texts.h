// Texts for the parser tests: a piece repeated (deep nesting, long input)
// and a JSON dump without its blanks.
#ifndef VEK_TEST_PARSER_TEXTS_H
#define VEK_TEST_PARSER_TEXTS_H

#include <cstddef>
#include <string>

namespace vek_test {

inline std::string repeated(const std::string& p_piece, size_t p_count)
{
    std::string result;
    result.reserve(p_piece.size() * p_count);
    for (size_t index = 0; index < p_count; ++index) {
        result += p_piece;
    }
    return result;
}

// The JSON text without the blanks and line feeds outside strings.
inline std::string compactJson(const std::string& p_json)
{
    std::string result;
    bool inString = false;
    for (size_t index = 0; index < p_json.size(); ++index) {
        const char c = p_json[index];
        if (inString) {
            result += c;
            if (c == '\\' && index + 1 < p_json.size()) {
                result += p_json[++index];
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            result += c;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            result += c;
        }
    }
    return result;
}

}  // namespace vek_test

#endif
