// The three screen filters over the current frame: the colour mask and the
// image mask blended over the viewport and scissor, and the Gaussian blur of
// the whole render target (a copy of it blurred horizontally into a texture
// of the device, then vertically back into the target). Every pass draws one
// triangle made from the vertex index; the programs, the empty vertex array,
// the blur framebuffer and textures are made on first use and kept.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/device/vek_opengl_object_names.h"
#include "vek_lib_openGL/filters/vek_opengl_filter_shaders.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include <algorithm>

namespace vek {

namespace {

// A filter call goes on only while a frame renders, for a positive amount.
bool_t filtersMayDraw(const OpenGLDevice& p_device, float p_amount)
{
    // The comparison also turns away a NaN amount.
    return p_device.m_initialized && p_device.m_renderingStarted && p_amount > 0.0f && vek_openGLIsLinked();
}

// glUniform calls act on the program in use, so p_program must already be current; here it only
// serves to look up the location. A negative location means the program has no such active
// uniform, and the value is skipped. The two helpers below work the same way.
void filtersSetUniform1i(OpenGLProgramLocations& p_locations, GLuint p_program, const char* p_name, GLint p_value)
{
    const GLint location = p_locations.uniform(p_program, p_name);
    if (location >= 0) {
        glUniform1i(location, p_value);
    }
}

void filtersSetUniform1f(OpenGLProgramLocations& p_locations, GLuint p_program, const char* p_name, float p_value)
{
    const GLint location = p_locations.uniform(p_program, p_name);
    if (location >= 0) {
        glUniform1f(location, p_value);
    }
}

void filtersSetUniform2f(OpenGLProgramLocations& p_locations, GLuint p_program, const char* p_name, float p_x, float p_y)
{
    const GLint location = p_locations.uniform(p_program, p_name);
    if (location >= 0) {
        glUniform2f(location, p_x, p_y);
    }
}

// The blend over the viewport and scissor both masks draw with.
void filtersPrepareMask(OpenGLDevice& p_device)
{
    // With depth and stencil tests off, what the frame left in those buffers cannot cut holes in
    // the mask. This state is still set when the mask calls return, so later draws cannot count on
    // the earlier one.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    p_device.setViewport(p_device.m_viewport);
    p_device.setScissor(p_device.m_scissor);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void filtersSetBlurTextureParameters()
{
    // The blur textures have only level 0. The default minifying filter expects mipmaps and would
    // leave them incomplete, and clamping keeps samples beyond one edge from fetching the opposite
    // one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Makes the three programs and the vertex array together. The test at the top returns at once when
// all four exist; if one is missing, all three programs are built again.
bool_t OpenGLDevice::initializeFilterResources()
{
    if (m_filterVertexArray != 0 && m_colorMaskProgram != 0 && m_imageMaskProgram != 0 &&
        m_gaussianBlurProgram != 0) {
        return 1;
    }
    const String vertexSource(g_openGLFullScreenVertexShader);
    const char* const fragments[3] = {g_openGLColorMaskFragmentShader, g_openGLImageMaskFragmentShader,
                                      g_openGLGaussianBlurFragmentShader};
    // One vertex shader serves all three programs. The loop below stops at the first fragment
    // shader that fails, leaving the remaining entries 0.
    GLuint shaders[4] = {compileShader(SHADER_STAGE_VERTEX, vertexSource), 0, 0, 0};
    bool_t compiled = shaders[0] != 0;
    for (int i = 0; i < 3 && compiled; ++i) {
        shaders[i + 1] = compileShader(SHADER_STAGE_FRAGMENT, String(fragments[i]));
        compiled = shaders[i + 1] != 0;
    }
    GLuint* const programs[3] = {&m_colorMaskProgram, &m_imageMaskProgram, &m_gaussianBlurProgram};
    bool_t linked = compiled;
    if (compiled) {
        for (int i = 0; i < 3; ++i) {
            // Frees a program left from an earlier call before its name is overwritten, which
            // would otherwise lose it.
            vek_openGLDeleteProgramName(*programs[i]);
            *programs[i] = linkProgram(shaders[0], shaders[i + 1]);
            linked = linked && *programs[i] != 0;
        }
    }
    // Runs before either failure return, so that no shader leaks. Linked programs keep working
    // without their shader objects, which GL holds until they are no longer attached.
    for (GLuint shader : shaders) {
        if (shader != 0) {
            glDeleteShader(shader);
        }
    }
    // A compile failure leaves the member programs untouched, as none was replaced yet. A link
    // failure may leave some made and some 0, so everything is released and the next call starts
    // afresh.
    if (!compiled) {
        return 0;
    }
    if (!linked) {
        releaseFilterResources();
        return 0;
    }
    if (m_filterVertexArray == 0) {
        glGenVertexArrays(1, &m_filterVertexArray);
    }
    return m_filterVertexArray != 0;
}

// Keeps the two textures at the size of the render target. When that size changes, the names stay
// and only their storage is specified again.
bool_t OpenGLDevice::initializeGaussianBlurResources()
{
    if (m_renderWidth <= 0 || m_renderHeight <= 0) {
        return 0;
    }
    const uint32_t width = uint32_t(m_renderWidth);
    const uint32_t height = uint32_t(m_renderHeight);
    if (m_gaussianBlurTextures[0] != 0 && m_gaussianBlurTextures[1] != 0 && m_gaussianBlurFramebuffer != 0 &&
        width == m_gaussianBlurWidth && height == m_gaussianBlurHeight) {
        return 1;
    }
    // Testing the first name is enough, because both names are generated and reset together.
    if (m_gaussianBlurTextures[0] == 0) {
        glGenTextures(2, m_gaussianBlurTextures);
    }
    if (m_gaussianBlurFramebuffer == 0) {
        glGenFramebuffers(1, &m_gaussianBlurFramebuffer);
    }
    if (m_gaussianBlurTextures[0] == 0 || m_gaussianBlurTextures[1] == 0 || m_gaussianBlurFramebuffer == 0) {
        return 0;
    }
    for (GLuint texture : m_gaussianBlurTextures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        filtersSetBlurTextureParameters();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Noted only after both textures have storage of this size, since the early return above
    // relies on it.
    m_gaussianBlurWidth = width;
    m_gaussianBlurHeight = height;
    return 1;
}

// The vertex shader needs no attributes, but a core profile still refuses to draw without a vertex
// array, hence the empty one. Uniforms and textures must be set beforehand. Program and vertex
// array stay bound, and the callers unbind them.
void OpenGLDevice::drawFullScreenTriangle(GLuint p_program)
{
    glUseProgram(p_program);
    glBindVertexArray(m_filterVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void OpenGLDevice::releaseFilterResources()
{
    // Copes with a partly made set. Without loaded GL functions the texture names are just
    // forgotten, and glDeleteTextures ignores a name of 0.
    if (m_gaussianBlurTextures[0] != 0 || m_gaussianBlurTextures[1] != 0) {
        if (vek_openGLIsLinked()) {
            glDeleteTextures(2, m_gaussianBlurTextures);
        }
        m_gaussianBlurTextures[0] = 0;
        m_gaussianBlurTextures[1] = 0;
    }
    vek_openGLDeleteFramebufferName(m_gaussianBlurFramebuffer);
    vek_openGLDeleteVertexArrayName(m_filterVertexArray);
    vek_openGLDeleteProgramName(m_colorMaskProgram);
    vek_openGLDeleteProgramName(m_imageMaskProgram);
    vek_openGLDeleteProgramName(m_gaussianBlurProgram);
    // A size of 0 matches no render target, so the next blur specifies its textures again.
    m_gaussianBlurWidth = 0;
    m_gaussianBlurHeight = 0;
}

void OpenGLDevice::drawFilterColorMask(const ColorRGBA<float>& p_color)
{
    // The colour's alpha is the amount: at 0 or below nothing is drawn, and above 1 it is capped,
    // so 1.5 draws as 1.
    if (!filtersMayDraw(*this, p_color.a)) {
        return;
    }
    if (!initializeFilterResources()) {
        VEK_LOG_WARN("Unable to initialize OpenGL transition filter resources");
        return;
    }
    filtersPrepareMask(*this);
    glUseProgram(m_colorMaskProgram);
    const GLint color = m_programLocations.uniform(m_colorMaskProgram, "uColor");
    if (color >= 0) {
        glUniform4f(color, p_color.r, p_color.g, p_color.b, std::min(p_color.a, 1.0f));
    }
    drawFullScreenTriangle(m_colorMaskProgram);
    glBindVertexArray(0);
    glUseProgram(0);
}

void OpenGLDevice::drawFilterImageMask(IDeviceImageTexture2D* p_texture, float p_opacity)
{
    if (!filtersMayDraw(*this, p_opacity) || p_texture == nullptr) {
        return;
    }
    // The class is checked before the interface pointer is converted, as the conversion asks for
    // this very class.
    if (p_texture->getClassGUID() != VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID) {
        VEK_LOG_WARN("The filter image texture is not an OpenGL image texture");
        return;
    }
    const GLuint texture = vek_classObjectOf<OpenGLImageTexture2D>(p_texture)->m_glTexture;
    // A texture that has no GL object yet is passed over without a warning.
    if (texture == 0 || !initializeFilterResources()) {
        return;
    }
    filtersPrepareMask(*this);
    glUseProgram(m_imageMaskProgram);
    // The sampler takes the number of a texture unit, not a texture name: 0 stands for
    // GL_TEXTURE0, where the image is bound below.
    filtersSetUniform1i(m_programLocations, m_imageMaskProgram, "uTexture", 0);
    filtersSetUniform1f(m_programLocations, m_imageMaskProgram, "uOpacity", std::min(p_opacity, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawFullScreenTriangle(m_imageMaskProgram);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void OpenGLDevice::drawFilterGaussianBlur(float p_radius)
{
    if (!filtersMayDraw(*this, p_radius)) {
        return;
    }
    if (!initializeFilterResources() || !initializeGaussianBlurResources()) {
        VEK_LOG_WARN("Unable to initialize OpenGL Gaussian blur resources");
        return;
    }
    const GLsizei width = GLsizei(m_renderWidth);
    const GLsizei height = GLsizei(m_renderHeight);
    // The target need not be framebuffer 0, so its binding is remembered for the second pass and
    // for the failure path.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_gaussianBlurTextures[0]);
    // Copies from the framebuffer bound for reading, so it must come before the blur framebuffer
    // is bound. It fits exactly, as the textures were just brought to the same width and height.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    // Each pass replaces every pixel of its destination, so blending, both tests and the scissor
    // have to be off and the viewport has to span the whole render size.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const GLuint program = m_gaussianBlurProgram;
    glUseProgram(program);
    filtersSetUniform1i(m_programLocations, program, "uTexture", 0);
    // The size of one texel in texture coordinates: a width of 800 gives 1 / 800 = 0.00125. The
    // radius is capped at 8, so 20 blurs like 8.
    filtersSetUniform2f(m_programLocations, program, "uTexelSize", 1.0f / float(width), 1.0f / float(height));
    filtersSetUniform1f(m_programLocations, program, "uRadius", std::min(p_radius, 8.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, m_gaussianBlurFramebuffer);
    // Texture 1 is the destination because the first pass samples texture 0. Reading and writing
    // the same texture in one draw is undefined in GL.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_gaussianBlurTextures[1], 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        VEK_LOG_WARN("OpenGL Gaussian blur framebuffer is incomplete");
        // Nothing has been drawn at this point, so the frame stays unblurred. The code after the
        // branch still restores bindings, viewport and scissor.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    } else {
        // Horizontally from the copy into texture 1, then vertically from
        // texture 1 back over the whole target.
        filtersSetUniform2f(m_programLocations, program, "uDirection", 1.0f, 0.0f);
        glBindTexture(GL_TEXTURE_2D, m_gaussianBlurTextures[0]);
        drawFullScreenTriangle(program);
        // Back to the target before the second draw, which reads texture 1 and so must no longer
        // write to it. Only the direction is set again, as the program keeps its other uniforms
        // between draws.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        filtersSetUniform2f(m_programLocations, program, "uDirection", 0.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, m_gaussianBlurTextures[1]);
        drawFullScreenTriangle(program);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    // Scissor and viewport return to the device's own values, since later draws in the frame rely
    // on them. Blending and the depth and stencil tests stay off.
    glEnable(GL_SCISSOR_TEST);
    setViewport(m_viewport);
    setScissor(m_scissor);
}

}  // namespace vek
