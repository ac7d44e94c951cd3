// The GLSL texts of the screen filters and the presentation pass: one vertex
// shader that makes a triangle covering the viewport from the vertex index
// (no vertex data), and the four fragment shaders.
#ifndef VEK_LIB_OPENGL_FILTERS_VEK_OPENGL_FILTER_SHADERS_H
#define VEK_LIB_OPENGL_FILTERS_VEK_OPENGL_FILTER_SHADERS_H

namespace vek {

extern const char* const g_openGLFullScreenVertexShader;
// uColor.
extern const char* const g_openGLColorMaskFragmentShader;
// uTexture with its alpha scaled by uOpacity.
extern const char* const g_openGLImageMaskFragmentShader;
// One pass of the separable Gaussian along uDirection.
extern const char* const g_openGLGaussianBlurFragmentShader;
// Exposure, PBR Neutral (uToneMapping 1) or a clip at 1, sRGB encoding.
extern const char* const g_openGLPresentFragmentShader;

}  // namespace vek

#endif
