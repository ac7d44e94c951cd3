// Copies between two textures: glCopyImageSubData where it is linked, else
// reads through a framebuffer holding the source.
#include "vek_common/base/vek_log.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace vek {

// Both textures need their GL storage beforehand, as nothing is allocated here. The result is 1
// also when there was nothing left to copy after clipping.
bool_t OpenGLImageTexture2D::copyTexture(const Rect<int>& p_srcRect, const Array<Rect<int>>* p_regions,
                                         OpenGLImageTexture2D* p_source, uint32_t p_dstX, uint32_t p_dstY,
                                         GLuint p_framebuffer)
{
    if (p_source == nullptr || m_glTexture == 0 || p_source->m_glTexture == 0) {
        VEK_LOG_WARN("Invalid OpenGL source or destination texture. Unable to copy");
        return 0;
    }
    // The entry point is null where it was not linked; the framebuffer path then needs all the
    // functions tested below and a framebuffer from the caller.
    const bool_t copyImage = glCopyImageSubData != nullptr;
    if (!copyImage && (glGetIntegerv == nullptr || glBindFramebuffer == nullptr || glFramebufferTexture2D == nullptr ||
                       glCheckFramebufferStatus == nullptr || glCopyTexSubImage2D == nullptr ||
                       glBindTexture == nullptr || p_framebuffer == 0)) {
        VEK_LOG_WARN("No supported OpenGL texture copy path is available");
        return 0;
    }
    GLint savedReadFramebuffer = 0;
    GLint savedTexture = 0;
    if (!copyImage) {
        glFinish();
        // The bindings this path changes are saved first, so that the caller's read framebuffer
        // and 2D texture can be put back on both ways out.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &savedReadFramebuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, p_framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p_source->m_glTexture, 0);
        glBindTexture(GL_TEXTURE_2D, m_glTexture);
        // The status is known only once the source is attached. An incomplete framebuffer cannot
        // be read from, so the attachment and both bindings are undone before returning.
        const GLenum status = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            VEK_LOG_WARN("Unable to create read framebuffer for OpenGL texture copy (status:0x%x, framebuffer:%u, "
                         "texture:%u, size:%ux%u)",
                         status, p_framebuffer, p_source->m_glTexture, p_source->getWidth(), p_source->getHeight());
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            glBindTexture(GL_TEXTURE_2D, GLuint(savedTexture));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(savedReadFramebuffer));
            return 0;
        }
    }
    // An empty list of regions counts as no list: the loop then runs once, over the whole source
    // rectangle.
    const size_t count = p_regions != nullptr ? p_regions->getSize() : 0;
    const Rect<int> destination(0, 0, int(getWidth()), int(getHeight()));
    for (size_t i = 0; i < (count > 0 ? count : 1); ++i) {
        Rect<int> r = count > 0 ? p_regions->m_data[i] : Rect<int>(0, 0, p_srcRect.width, p_srcRect.height);
        r.clip(destination);
        // Regions with nothing left after clipping are skipped, and the others are still copied.
        if (r.width <= 0 || r.height <= 0) {
            continue;
        }
        // A region is relative to the block, so the same offset applies on both sides. With the
        // source block at (32, 16), the target at (100, 50) and a region at (4, 2), pixels go from
        // (36, 18) to (104, 52).
        const GLint sourceX = p_srcRect.x + r.x;
        const GLint sourceY = p_srcRect.y + r.y;
        const GLint destinationX = GLint(p_dstX) + r.x;
        const GLint destinationY = GLint(p_dstY) + r.y;
        if (copyImage) {
            glCopyImageSubData(p_source->m_glTexture, GL_TEXTURE_2D, 0, sourceX, sourceY, 0, m_glTexture,
                               GL_TEXTURE_2D, 0, destinationX, destinationY, 0, r.width, r.height, 1);
        } else {
            // Takes the source from the read framebuffer and the target from the bound 2D texture,
            // which is why both were bound above.
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, destinationX, destinationY, sourceX, sourceY, r.width, r.height);
        }
    }
    glFinish();
    if (!copyImage) {
        // Detaching acts on the framebuffer bound for reading, so it has to come before the
        // caller's binding is restored. Otherwise p_framebuffer would keep the source attached.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindTexture(GL_TEXTURE_2D, GLuint(savedTexture));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(savedReadFramebuffer));
    }
    // Checked once, after all regions and the restored bindings. An error makes the whole call
    // return 0, though regions copied before it are not undone.
    const GLenum error = vekOpenGLError();
    if (error != GL_NO_ERROR) {
        VEK_LOG_WARN("OpenGL texture copy failed with error:0x%x", error);
        return 0;
    }
    return 1;
}

}  // namespace vek
