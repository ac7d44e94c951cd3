// Small searches over generated shader text, shared by the rewrites of the
// device's indexed program forms (counts: vek_shaderTextCount).
#ifndef VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_SHADER_TEXT_H
#define VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_SHADER_TEXT_H

#include <string>

#include "vek_graphics/shaders/vek_shader_text_search.h"

namespace vek {

// The text from the start of the line holding p_from to the end of the
// first "};" after it, with a line break; empty when either is absent.
std::string vek_openGLShaderDeclaration(const std::string& p_text, const std::string& p_from);

}  // namespace vek

#endif
