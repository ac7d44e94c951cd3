/*
 * Copies a shader text from left to right in one pass, swapping each bit test that the fold
 * accepts for the fold's text.
 */
#include "vek_graphics/shaders/vek_glsl_bit_tests.h"

#include <cctype>

namespace vek {

std::string vekGLSLFoldedBitTests(const std::string& p_text, const std::string& p_bits, const GLSLBitTestFold& p_fold)
{
    const std::string head = "(" + p_bits + " & ";
    std::string result;
    result.reserve(p_text.size());
    size_t copied = 0;
    std::string replacement;
    for (size_t at = p_text.find(head); at != std::string::npos; at = p_text.find(head, copied)) {
        const size_t nameBegin = at + head.size();
        size_t nameEnd = nameBegin;
        while (nameEnd < p_text.size() &&
               (std::isalnum(static_cast<unsigned char>(p_text[nameEnd])) != 0 || p_text[nameEnd] == '_')) {
            ++nameEnd;
        }
        result.append(p_text, copied, at - copied);
        replacement.clear();
        if (nameEnd > nameBegin && nameEnd < p_text.size() && p_text[nameEnd] == ')' &&
            p_fold(p_text.substr(nameBegin, nameEnd - nameBegin), replacement)) {
            result.append(replacement);
            copied = nameEnd + 1;
        } else {
            // Only the head is copied, so a test inside the rejected text is still found: with
            // p_bits "b", "(b & (b & X))" is no match at its outer head, but the inner "(b & X)"
            // then reaches the fold.
            result.append(head);
            copied = nameBegin;
        }
    }
    result.append(p_text, copied, std::string::npos);
    return result;
}

}  // namespace vek
