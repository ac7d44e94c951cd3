// The linear scene target of 3D command buffers that ask for linear
// rendering (a half-float colour texture, RGBA8 where half floats cannot be
// rendered to, and a depth renderbuffer, of the buffer's viewport size) and
// the presentation pass that draws it into the frame with exposure, tone
// mapping and sRGB encoding. Nothing here logs: a target that cannot be made
// leaves the buffer drawn straight into the frame.
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/device/vek_opengl_object_names.h"
#include "vek_lib_openGL/filters/vek_opengl_filter_shaders.h"

namespace vek {

namespace {

// Gives the texture bound to GL_TEXTURE_2D new level 0 storage. The null data pointer means the
// pixels start undefined, so a frame has to clear or cover them before they are read.
void linearTargetSpecifyColor(GLint p_internalFormat, GLenum p_type, uint32_t p_width, uint32_t p_height)
{
    glTexImage2D(GL_TEXTURE_2D, 0, p_internalFormat, GLsizei(p_width), GLsizei(p_height), 0, GL_RGBA, p_type,
                 nullptr);
}

}  // namespace

// Builds whatever is still lacking and returns 1 only when the program, the vertex array and a
// complete framebuffer of this size are all there. Calls with an unchanged size return early and
// touch no GL binding. A rebuild puts the draw framebuffer binding back but leaves the colour
// texture bound to GL_TEXTURE_2D.
bool_t OpenGLDevice::prepareLinearTarget(uint32_t p_width, uint32_t p_height)
{
    if (p_width == 0 || p_height == 0) {
        return 0;
    }
    if (m_presentProgram == 0) {
        const GLuint vertex = compileShader(SHADER_STAGE_VERTEX, String(g_openGLFullScreenVertexShader));
        const GLuint fragment = compileShader(SHADER_STAGE_FRAGMENT, String(g_openGLPresentFragmentShader));
        if (vertex != 0 && fragment != 0) {
            m_presentProgram = linkProgram(vertex, fragment);
        }
        // Deleting is right after a successful link too: GL keeps a shader alive while it is
        // attached to a program. It also covers the case where only one of the two compiled.
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        if (fragment != 0) {
            glDeleteShader(fragment);
        }
        if (m_presentProgram == 0) {
            return 0;
        }
    }
    if (m_presentVertexArray == 0) {
        glGenVertexArrays(1, &m_presentVertexArray);
        if (m_presentVertexArray == 0) {
            return 0;
        }
    }
    // The stored size is 0 x 0 unless the last build was complete, and zero sizes were turned away
    // above, so a match proves that a usable target exists.
    if (p_width == m_linearWidth && p_height == m_linearHeight) {
        return 1;
    }
    if (m_linearFramebuffer == 0) {
        glGenFramebuffers(1, &m_linearFramebuffer);
    }
    if (m_linearColorTexture == 0) {
        glGenTextures(1, &m_linearColorTexture);
    }
    if (m_linearDepthRenderbuffer == 0) {
        glGenRenderbuffers(1, &m_linearDepthRenderbuffer);
    }
    if (m_linearFramebuffer == 0 || m_linearColorTexture == 0 || m_linearDepthRenderbuffer == 0) {
        return 0;
    }
    // The frame may be drawn to a framebuffer other than 0, so the current binding is read here
    // and restored after the build.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_linearFramebuffer);
    glBindTexture(GL_TEXTURE_2D, m_linearColorTexture);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, without which the
    // texture could not be sampled. Nearest is enough because target and viewport have the same
    // size, one texel to a pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_linearColorTexture, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, m_linearDepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(p_width), GLsizei(p_height));
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_linearDepthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    linearTargetSpecifyColor(GL_RGBA16F, GL_HALF_FLOAT, p_width, p_height);
    // Respecifying the image keeps the texture attached, so the second check below judges the
    // RGBA8 storage without a new attach call.
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        linearTargetSpecifyColor(GL_RGBA8, GL_UNSIGNED_BYTE, p_width, p_height);
    }
    const bool_t complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    // A failed build stores 0 x 0, so the next call tries again instead of taking the early
    // return.
    m_linearWidth = complete ? p_width : 0;
    m_linearHeight = complete ? p_height : 0;
    return complete;
}

// Draws into the framebuffer bound at the call, so the frame must be bound first, and
// prepareLinearTarget must have returned 1, as its objects are used unchecked. Afterwards program
// and vertex array are 0, and the linear texture stays bound on unit 0.
void OpenGLDevice::presentLinearTarget(OpenGLCommandBuffer3D* p_commandBuffer)
{
    setViewport(p_commandBuffer->m_viewport);
    setScissor(p_commandBuffer->m_scissor);
    // Each of these could spoil the copy: depth, stencil or culling could reject the triangle,
    // blending could mix it with the frame, and GL_FRAMEBUFFER_SRGB could encode colours a second
    // time after the shader has done so.
    static const GLenum capabilities[5] = {GL_DEPTH_TEST, GL_BLEND, GL_STENCIL_TEST, GL_CULL_FACE,
                                           GL_FRAMEBUFFER_SRGB};
    GLboolean enabled[5];
    for (int i = 0; i < 5; ++i) {
        enabled[i] = glIsEnabled(capabilities[i]);
        glDisable(capabilities[i]);
    }
    glUseProgram(m_presentProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_linearColorTexture);
    glUniform1i(m_programLocations.uniform(m_presentProgram, "uTexture"), 0);
    glUniform1f(m_programLocations.uniform(m_presentProgram, "uExposureStops"), p_commandBuffer->m_exposureStops);
    glUniform1i(m_programLocations.uniform(m_presentProgram, "uToneMapping"), p_commandBuffer->m_toneMapping);
    glBindVertexArray(m_presentVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    for (int i = 0; i < 5; ++i) {
        if (enabled[i]) {
            glEnable(capabilities[i]);
        }
    }
}

// With the size back at 0 x 0, the next prepareLinearTarget cannot mistake the deleted target for
// a current one.
void OpenGLDevice::releaseLinearTarget()
{
    vek_openGLDeleteFramebufferName(m_linearFramebuffer);
    vek_openGLDeleteTextureName(m_linearColorTexture);
    vek_openGLDeleteRenderbufferName(m_linearDepthRenderbuffer);
    vek_openGLDeleteProgramName(m_presentProgram);
    vek_openGLDeleteVertexArrayName(m_presentVertexArray);
    m_linearWidth = 0;
    m_linearHeight = 0;
}

}  // namespace vek
