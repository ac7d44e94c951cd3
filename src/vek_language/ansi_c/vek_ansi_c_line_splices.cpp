#include "vek_language/ansi_c/vek_ansi_c_line_splices.h"

namespace vek {

String unfoldLineSplices(const char* p_text, size_t p_length)
{
    String result;
    if (p_text == nullptr || p_length == 0) {
        return result;
    }
    size_t copyFrom = 0;
    size_t removedLineEnds = 0;
    size_t index = 0;
    while (index < p_length) {
        const char c = p_text[index];
        if (c == '\\') {
            if (index + 1 >= p_length) {
                break;
            }
            const char next = p_text[index + 1];
            if (next == '\r' || next == '\n') {
                result.pushBackUTF8SubString(p_text + copyFrom, index - copyFrom);
                size_t after = index + 2;
                if (next == '\r' && after < p_length && p_text[after] == '\n') {
                    ++after;
                }
                ++removedLineEnds;
                index = after;
                copyFrom = after;
                continue;
            }
            // Kept; the byte after it is read as any other.
            ++index;
            continue;
        }
        if (c == '\r' || c == '\n') {
            result.pushBackUTF8SubString(p_text + copyFrom, index - copyFrom);
            result.pushBackAsciiCharacter('\n');
            for (; removedLineEnds != 0; --removedLineEnds) {
                result.pushBackAsciiCharacter('\n');
            }
            size_t after = index + 1;
            if (c == '\r' && after < p_length && p_text[after] == '\n') {
                ++after;
            }
            index = after;
            copyFrom = after;
            continue;
        }
        ++index;
    }
    if (copyFrom < p_length) {
        result.pushBackUTF8SubString(p_text + copyFrom, p_length - copyFrom);
    }
    return result;
}

}  // namespace vek
