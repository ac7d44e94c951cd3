// Compilation and linking of the device's programs, uniform-block bindings
// by name and the built-in 2D programs.
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/shaders/vek_opengl_builtin_shaders.h"

namespace vek {

// Returns a shader name that the caller must delete, or 0 after logging, in which case nothing is
// left to free.
GLuint OpenGLDevice::compileShader(ShaderStageEnum p_stage, const String& p_source)
{
    const uint32_t stage = static_cast<uint32_t>(p_stage);
    if (stage != 1 && stage != 2) {
        VEK_LOG_WARN("Unsupported OpenGL shader stage:%u", stage);
        return 0;
    }
    const GLenum type = stage == 1 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER;
    const char* const word = stage == 1 ? "vertex" : "fragment";
    // The adapted text is what GL compiles, so the failure logs print it and not p_source; the
    // line numbers in the driver's message refer to it.
    const String text = adaptShaderSource(p_source, p_stage, m_storageBufferMode);
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        VEK_LOG_WARN("glCreateShader returned 0 for %s shader", word);
        return 0;
    }
    const char* sources[1] = {text.getData()};
    // The null length array makes GL read up to the terminator. GL copies the string, so text need
    // not outlive this function.
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminator in the length, so 1 means an empty log and 0 means none.
    if (length > 1) {
        char* buffer = static_cast<char*>(vek_allocateMemoryOrAbort(size_t(length)));
        glGetShaderInfoLog(shader, length, nullptr, buffer);
        VEK_LOG_WARN("Unable to compile OpenGL %s shader:\n%s\nShader source:\n%s", word, buffer, text.getData());
        vek_freeMemory(buffer);
    } else {
        VEK_LOG_WARN("Unable to compile OpenGL %s shader:\n%s", word, text.getData());
    }
    glDeleteShader(shader);
    return 0;
}

// Both shaders remain the caller's to delete, whether linking succeeds or not. The result is a
// program name or 0.
GLuint OpenGLDevice::linkProgram(GLuint p_vertexShader, GLuint p_fragmentShader)
{
    const GLuint program = glCreateProgram();
    if (program == 0) {
        VEK_LOG_WARN("glCreateProgram returned 0");
        return 0;
    }
    // The name may be a deleted program's.
    m_programLocations.forget(program);
    glAttachShader(program, p_vertexShader);
    glAttachShader(program, p_fragmentShader);
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != 0) {
        return program;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length > 1) {
        char* buffer = static_cast<char*>(vek_allocateMemoryOrAbort(size_t(length)));
        glGetProgramInfoLog(program, length, nullptr, buffer);
        VEK_LOG_WARN("Unable to link OpenGL shader program:\n%s", buffer);
        vek_freeMemory(buffer);
    } else {
        VEK_LOG_WARN("Unable to link OpenGL shader program");
    }
    glDeleteProgram(program);
    return 0;
}

// Works only on a linked program, since block indices come from linking. A block that is not
// declared or not active gives GL_INVALID_INDEX and is skipped silently, as passing that index on
// would raise a GL error.
void OpenGLDevice::bindUniformBlock(GLuint p_program, const char* p_blockName, GLuint p_bindingPoint)
{
    const GLuint index = glGetUniformBlockIndex(p_program, p_blockName);
    if (index != GL_INVALID_INDEX) {
        glUniformBlockBinding(p_program, index, p_bindingPoint);
    }
}

// Builds each program on first use and keeps it in its member, so later calls cost only the zero
// tests. The colour program is made even when the textured one is wanted, and a failure leaves the
// member 0, so the next call tries again.
bool_t OpenGLDevice::ensure2DPrograms(bool_t p_withTextureProgram)
{
    if (m_colorProgram2D == 0) {
        const GLuint vertex = compileShader(SHADER_STAGE_VERTEX, String(g_openGLColorVertexShader2D));
        const GLuint fragment = compileShader(SHADER_STAGE_FRAGMENT, String(g_openGLColorFragmentShader2D));
        // Both stages are compiled before this test, so one of them may exist while the other
        // failed and has to be deleted here.
        if (vertex == 0 || fragment == 0) {
            if (vertex != 0) {
                glDeleteShader(vertex);
            }
            if (fragment != 0) {
                glDeleteShader(fragment);
            }
            return 0;
        }
        m_colorProgram2D = linkProgram(vertex, fragment);
        // Deleting an attached shader only marks it; GL frees it when the program goes. This also
        // cleans up after a failed link, which is why it comes before the result is tested.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        if (m_colorProgram2D == 0) {
            return 0;
        }
        bindUniformBlock(m_colorProgram2D, "EnvironmentUBO", 0);
    }
    if (!p_withTextureProgram) {
        return 1;
    }
    if (m_textureProgram2D == 0) {
        const GLuint vertex = compileShader(SHADER_STAGE_VERTEX, String(g_openGLTextureVertexShader2D));
        const GLuint fragment = compileShader(SHADER_STAGE_FRAGMENT, String(g_openGLTextureFragmentShader2D));
        // Linking needs both stages, while the deletions after it run for whichever stage exists,
        // on success and failure alike.
        if (vertex != 0 && fragment != 0) {
            m_textureProgram2D = linkProgram(vertex, fragment);
            if (m_textureProgram2D != 0) {
                bindUniformBlock(m_textureProgram2D, "EnvironmentUBO", 0);
            }
        }
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        if (fragment != 0) {
            glDeleteShader(fragment);
        }
    }
    // A failed textured program gives 0 even though the colour program is ready and stays usable.
    return m_textureProgram2D != 0;
}

}  // namespace vek
