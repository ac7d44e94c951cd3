// The execution of a 3D command buffer inside the frame: the environment
// block, the shadow atlas (one tile per shadow view, drawn again only when
// the views or the casters changed since the last shadow pass), then the
// main pass, into the frame or into the linear scene target followed by the
// presentation pass. The device's viewport and scissor are restored at the
// end; depth testing stays on; the pass is flushed.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_environment_block_3d.h"
#include "vek_lib_openGL/drawing/vek_opengl_shadow_casters.h"

#include <algorithm>

namespace vek {

namespace {

// The shadow atlas of the buffer's views, the tile lowered to what a
// texture of the device can hold (written back into the buffer); false when
// there is none.
bool_t exec3DPrepareAtlas(OpenGLDevice& p_device, OpenGLCommandBuffer3D& p_commandBuffer, uint32_t& p_columns)
{
    // Everything here depends on the view count: without views or a requested tile size there is
    // no atlas, and p_columns keeps the caller's value.
    const uint32_t views = vek_openGLShadowViewCount(p_commandBuffer);
    if (p_commandBuffer.m_shadowMapSize == 0 || views == 0) {
        return 0;
    }
    // The limit is asked from GL once and kept on the device. Zero stands for not known yet, so a
    // query that yields nothing is repeated at the next execution.
    if (p_device.m_maxTextureSize == 0) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        p_device.m_maxTextureSize = largest > 0 ? largest : 0;
    }
    uint32_t rows = 0;
    vek_openGLShadowAtlasLayout(views, p_columns, rows);
    // The longer side of the tile grid decides. With a limit of 4096 and a grid of 3 columns by 2
    // rows, a tile may be 1365 wide, so a requested 2048 is lowered to 1365 and a requested 1024
    // stays.
    const uint32_t fitting = uint32_t(p_device.m_maxTextureSize) / std::max(p_columns, rows);
    p_commandBuffer.m_shadowMapSize = std::min(p_commandBuffer.m_shadowMapSize, fitting);
    const uint32_t size = p_commandBuffer.m_shadowMapSize;
    // A limit of zero gives a tile of zero, and the test on size then keeps the atlas from being
    // prepared with empty dimensions.
    return size != 0 && p_device.prepareShadowAtlas(p_columns * size, rows * size);
}

}  // namespace

// Runs only between the start and the end of frame rendering. The checks build on each other: null
// is ruled out before the class is asked, and the class before the cast. The atlas comes before
// the environment block because preparing it can lower the tile size in the buffer from which the
// block is filled.
void OpenGLDevice::execCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_renderingStarted) {
        VEK_LOG_WARN("Unable to draw if the frame rendering hasn't been started before");
        return;
    }
    if (p_commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer is NULL");
        return;
    }
    if (p_commandBuffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not an OpenGL command buffer 3D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }
    if (!vek_openGLIsLinked()) {
        return;
    }
    // The buffer has to be mutable, since preparing the atlas writes the lowered tile size into
    // it.
    OpenGLCommandBuffer3D* commandBuffer =
        const_cast<OpenGLCommandBuffer3D*>(vek_classObjectOf<OpenGLCommandBuffer3D>(p_commandBuffer));
    glEnable(GL_DEPTH_TEST);
    uint32_t columns = 1;
    const bool_t atlasReady = exec3DPrepareAtlas(*this, *commandBuffer, columns);

    uint8_t block[VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE];
    vek_openGLFillEnvironmentBlock3D(block, *commandBuffer, atlasReady);
    GLuint environmentBuffer = 0;
    // This is the last early return. It comes before any viewport, framebuffer or render size has
    // been changed, so there is nothing to restore.
    if (!vekOpenGLCreateBuffer(GL_UNIFORM_BUFFER, sizeof(block), block, GL_DYNAMIC_DRAW, environmentBuffer)) {
        VEK_LOG_WARN("Unable to create OpenGL environment uniform buffer. Skipping command buffer execution");
        return;
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, environmentBuffer);
    // Both passes may replace the viewport, the scissor and the render size, so the frame's values
    // are taken before the first of them.
    const Rect<int> savedViewport = m_viewport;
    const Rect<int> savedScissor = m_scissor;
    const int32_t savedWidth = m_renderWidth;
    const int32_t savedHeight = m_renderHeight;

    Array<ShadowCasterState> casters;
    // Tells whether the caster list can stand for what the atlas shows. With the cache disabled it
    // stays 0, and an atlas drawn then is stored as not valid.
    bool_t complete = 0;
    if (atlasReady && commandBuffer->m_shadowCacheEnabled) {
        complete = vek_openGLCollectShadowCasters(*commandBuffer, casters);
    }
    if (atlasReady && !vek_openGLShadowCacheHolds(*this, *commandBuffer, casters, complete)) {
        // The frame may be drawn into a framebuffer other than the default one, so the binding is
        // asked from GL and put back after the pass instead of assuming 0.
        GLint framebuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        const GLboolean stencil = glIsEnabled(GL_STENCIL_TEST);
        const GLboolean cull = glIsEnabled(GL_CULL_FACE);
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_shadowMapFramebuffer);
        // The frame's stencil, culling and depth mask must not shape the atlas. The mask has to be
        // on for the clear as well, because glClearBufferfv writes no depth while it is off.
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        m_renderWidth = int32_t(m_shadowMapWidth);
        m_renderHeight = int32_t(m_shadowMapHeight);
        const Rect<int> whole(0, 0, int(m_shadowMapWidth), int(m_shadowMapHeight));
        // The scissor also limits a clear, so it is opened to the whole atlas first. Otherwise
        // tiles outside the old scissor would keep their former depths.
        setViewport(whole);
        setScissor(whole);
        const GLfloat farthest = 1.0f;
        glClearBufferfv(GL_DEPTH, 0, &farthest);
        const uint32_t size = commandBuffer->m_shadowMapSize;
        const uint32_t views = vek_openGLShadowViewCount(*commandBuffer);
        for (uint32_t k = 0; k < views; ++k) {
            // Tiles fill the grid row by row. With 2 columns and a tile of 1024, view 3 starts at
            // x = 1024 (3 % 2 = 1) and y = 1024 (3 / 2 = 1).
            const GLint x = GLint((k % columns) * size);
            const GLint y = GLint((k / columns) * size);
            glViewport(x, y, GLsizei(size), GLsizei(size));
            // The scissor keeps what one view draws out of the neighbouring tiles.
            glScissor(x, y, GLsizei(size), GLsizei(size));
            // One view that reports failure is enough to keep the atlas from being stored as
            // valid; the remaining views are still drawn.
            if (!draw3DMeshes(commandBuffer, 0, k, 0)) {
                complete = 0;
            }
        }
        glDepthMask(depthMask);
        if (cull) {
            glEnable(GL_CULL_FACE);
        }
        if (stencil) {
            glEnable(GL_STENCIL_TEST);
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(framebuffer));
        m_renderWidth = savedWidth;
        m_renderHeight = savedHeight;
        // The shadows, tile size and casters describe what the atlas now holds, for comparison at
        // the next execution. They are stored after the drawing because the loop can still clear
        // the valid flag.
        m_shadowCacheShadows = commandBuffer->m_shadows;
        m_shadowCacheMapSize = commandBuffer->m_shadowMapSize;
        m_shadowCacheCasters = casters;
        m_shadowCacheValid = complete;
    }

    const GLuint shadowTexture = atlasReady ? m_shadowMapTexture : 0;
    const Rect<int>& viewport = commandBuffer->m_viewport;
    // The size is tested before the conversion to unsigned, where a negative width would become a
    // huge one. If the linear target can't be prepared, the pass falls back to drawing straight
    // into the frame.
    if (commandBuffer->m_linearRendering && viewport.width > 0 && viewport.height > 0 &&
        prepareLinearTarget(uint32_t(viewport.width), uint32_t(viewport.height))) {
        GLint framebuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_linearFramebuffer);
        const GLboolean stencil = glIsEnabled(GL_STENCIL_TEST);
        glDisable(GL_STENCIL_TEST);
        m_renderWidth = int32_t(m_linearWidth);
        m_renderHeight = int32_t(m_linearHeight);
        // The scene is drawn at the origin of the linear target, whatever the viewport's position:
        // a viewport of 640 by 480 at (100, 50) covers (0, 0) to (640, 480) here.
        const Rect<int> whole(0, 0, viewport.width, viewport.height);
        setViewport(whole);
        setScissor(whole);
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glDepthMask(GL_TRUE);
        const ColorRGB<float>& background = commandBuffer->m_backgroundColor;
        const GLfloat color[4] = {background.r, background.g, background.b, 1.0f};
        const GLfloat farthest = 1.0f;
        glClearBufferfv(GL_COLOR, 0, color);
        glClearBufferfv(GL_DEPTH, 0, &farthest);
        // The mask was forced on for the clear only; the meshes start with the frame's own
        // setting.
        glDepthMask(depthMask);
        draw3DMeshes(commandBuffer, 1, VEK_OPENGL_3D_MAIN_PASS, shadowTexture);
        // The frame's framebuffer and render size must be back before the presentation, which
        // otherwise would draw into the very target it presents.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(framebuffer));
        m_renderWidth = savedWidth;
        m_renderHeight = savedHeight;
        if (stencil) {
            glEnable(GL_STENCIL_TEST);
        }
        presentLinearTarget(commandBuffer);
    } else {
        setViewport(commandBuffer->m_viewport);
        setScissor(commandBuffer->m_scissor);
        draw3DMeshes(commandBuffer, 0, VEK_OPENGL_3D_MAIN_PASS, shadowTexture);
    }
    setViewport(savedViewport);
    setScissor(savedScissor);
    // Both passes read this buffer at binding point 0, so it is deleted only after their draws
    // have been issued.
    vekOpenGLDeleteBuffer(environmentBuffer);
    if (m_flushed3DPasses) {
        // The pass goes to the driver now: a software one draws it on its
        // own threads while the caller goes on with the frame, instead of
        // all of the frame at the swap.
        glFlush();
    }
}

}  // namespace vek
