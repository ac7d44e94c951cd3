// Searches over generated shader text, for the devices' rewrites of it.
#ifndef VEK_GRAPHICS_SHADERS_VEK_SHADER_TEXT_SEARCH_H
#define VEK_GRAPHICS_SHADERS_VEK_SHADER_TEXT_SEARCH_H

#include <cstddef>
#include <string>

namespace vek {

// How often p_what occurs in p_text (overlapping occurrences counted).
size_t vek_shaderTextCount(const std::string& p_text, const std::string& p_what);

}  // namespace vek

#endif
