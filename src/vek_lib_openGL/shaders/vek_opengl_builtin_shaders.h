// The sources of the device's built-in 2D programs: a colour fill and a
// textured draw (texel x colour, the red channel as coverage, or colour
// glyphs un-premultiplied), both placing a 2D point with the environment
// block's projection.
#ifndef VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_BUILTIN_SHADERS_H
#define VEK_LIB_OPENGL_SHADERS_VEK_OPENGL_BUILTIN_SHADERS_H

namespace vek {

extern const char* const g_openGLColorVertexShader2D;
extern const char* const g_openGLColorFragmentShader2D;
extern const char* const g_openGLTextureVertexShader2D;
extern const char* const g_openGLTextureFragmentShader2D;

}  // namespace vek

#endif
