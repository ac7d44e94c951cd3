/*
 * Counts matches by resuming one character past each hit: "aa" in "aaaa" is found at 0, 1 and 2.
 */
#include "vek_graphics/shaders/vek_shader_text_search.h"

namespace vek {

size_t vek_shaderTextCount(const std::string& p_text, const std::string& p_what)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace vek
