/*
 * Cuts one whole declaration out of generated shader text by plain searches: a marker, the line
 * break before it and the closing "};" after it.
 */
#include "vek_lib_openGL/shaders/vek_opengl_shader_text.h"

namespace vek {

std::string vek_openGLShaderDeclaration(const std::string& p_text, const std::string& p_from)
{
    const size_t at = p_text.find(p_from);
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t lineStart = p_text.rfind('\n', at);
    // Without a line break before the marker, the marker is on the first line and the cut starts
    // at 0.
    const size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
    const size_t end = p_text.find("};", at);
    return end == std::string::npos ? std::string() : p_text.substr(begin, end + 2 - begin) + "\n";
}

}  // namespace vek
