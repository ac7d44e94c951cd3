// Deleting the GL objects the device keeps by name: each name is deleted
// when it is not 0 and the entry points are still linked, and becomes 0.
#ifndef VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_OBJECT_NAMES_H
#define VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_OBJECT_NAMES_H

#include "vek_lib_openGL/loader/vek_opengl_functions.h"

namespace vek {

inline void vek_openGLDeleteTextureName(GLuint& p_name)
{
    if (p_name != 0 && vek_openGLIsLinked()) {
        glDeleteTextures(1, &p_name);
    }
    p_name = 0;
}

inline void vek_openGLDeleteFramebufferName(GLuint& p_name)
{
    if (p_name != 0 && vek_openGLIsLinked()) {
        glDeleteFramebuffers(1, &p_name);
    }
    p_name = 0;
}

inline void vek_openGLDeleteRenderbufferName(GLuint& p_name)
{
    if (p_name != 0 && vek_openGLIsLinked()) {
        glDeleteRenderbuffers(1, &p_name);
    }
    p_name = 0;
}

inline void vek_openGLDeleteProgramName(GLuint& p_name)
{
    if (p_name != 0 && vek_openGLIsLinked()) {
        glDeleteProgram(p_name);
    }
    p_name = 0;
}

inline void vek_openGLDeleteVertexArrayName(GLuint& p_name)
{
    if (p_name != 0 && vek_openGLIsLinked()) {
        glDeleteVertexArrays(1, &p_name);
    }
    p_name = 0;
}

}  // namespace vek

#endif
