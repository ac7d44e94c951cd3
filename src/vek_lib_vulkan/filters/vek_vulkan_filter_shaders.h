// The GLSL fragment shaders of the device's built-in full-screen filters
// (version 450; the shared vertex shader gives location 0, the coordinate).
#ifndef VEK_LIB_VULKAN_FILTERS_VEK_VULKAN_FILTER_SHADERS_H
#define VEK_LIB_VULKAN_FILTERS_VEK_VULKAN_FILTER_SHADERS_H

namespace vek {

// Writes the pushed colour (vec4 at offset 0).
extern const char* const g_vulkanFilterColorMaskShader;
// The texture at binding 0, its alpha times the pushed opacity (offset 0).
extern const char* const g_vulkanFilterImageMaskShader;
// Gaussian blur of the texture at binding 0; pushes texel size, radius.
extern const char* const g_vulkanFilterGaussianBlurShader;

}  // namespace vek

#endif
