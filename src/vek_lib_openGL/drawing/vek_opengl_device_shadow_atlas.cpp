// The device's shadow atlas (one depth texture of square tiles, one per
// shadow view, with its depth-only framebuffer) and the cache that lets an
// execution reuse the atlas of the last shadow pass.
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_lib_openGL/buffers/vek_opengl_index_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_vertex_buffer.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_3d_commands.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_environment_block_3d.h"
#include "vek_lib_openGL/drawing/vek_opengl_shadow_casters.h"

#include <algorithm>
#include <cstring>

namespace vek {

// Builds the new texture and framebuffer completely before it touches the members. On failure it
// returns 0 and the previous atlas, its size and its cache flag stay as they were. A request for
// the current size returns at once and keeps the atlas contents, which is what lets the cache work
// across executions.
bool_t OpenGLDevice::prepareShadowAtlas(uint32_t p_width, uint32_t p_height)
{
    if (p_width == m_shadowMapWidth && p_height == m_shadowMapHeight) {
        return 1;
    }
    // The bindings changed below are saved to be put back. Draw and read framebuffers are saved
    // separately because binding GL_FRAMEBUFFER replaces both, and they may differ.
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint texture2D = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2D);
    GLuint framebuffer = 0;
    GLuint texture = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &texture);
    // Either name may be missing while the other was created, so each is deleted only if it
    // exists.
    if (framebuffer == 0 || texture == 0) {
        if (framebuffer != 0) {
            glDeleteFramebuffers(1, &framebuffer);
        }
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, GLsizei(p_width), GLsizei(p_height), 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Only level 0 is allocated. GL's default minification filter expects mipmaps and would leave
    // the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; the defaults
    // name colour attachment 0, which could make the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool_t complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The bindings are restored before the result is examined, so success and failure both leave
    // them as they were found.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture2D));
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        return 0;
    }
    if (m_shadowMapFramebuffer != 0) {
        glDeleteFramebuffers(1, &m_shadowMapFramebuffer);
    }
    if (m_shadowMapTexture != 0) {
        glDeleteTextures(1, &m_shadowMapTexture);
    }
    m_shadowMapFramebuffer = framebuffer;
    m_shadowMapTexture = texture;
    m_shadowMapWidth = p_width;
    m_shadowMapHeight = p_height;
    // The new texture holds no shadow pass yet, so the recorded casters no longer describe its
    // contents.
    m_shadowCacheValid = 0;
    return 1;
}

// Lists the draws that cast shadows, in recording order. Returns 0 at the first caster whose state
// cannot be compared; p_casters is then only partly filled and must not be taken as the full list.
bool_t vek_openGLCollectShadowCasters(const OpenGLCommandBuffer3D& p_commandBuffer,
                                      Array<ShadowCasterState>& p_casters)
{
    p_casters.clear();
    const DeviceDraw3DCommandList& commands = p_commandBuffer.getDrawCommands();
    for (DeviceDraw3DCommandList::const_iterator it = commands.begin(); it != commands.end(); ++it) {
        const DeviceDraw3DCommand* command = *it;
        if (!command->findClassGUID(VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID) ||
            command->getID() != VEK_DEVICE_DRAW_3D_VERTEX_BUFFER) {
            continue;
        }
        const OpenGLDraw3DVertexBufferCommand* draw = static_cast<const OpenGLDraw3DVertexBufferCommand*>(command);
        // Draws that reach no shadow view are passed over before the material is looked at, so
        // they cannot spoil the list.
        if (draw->m_shadowViewMask == 0) {
            continue;
        }
        IDeviceMaterial* deviceMaterial =
            draw->m_material != nullptr ? draw->m_material->getMutableDeviceMaterial(0) : nullptr;
        const IMaterial* material = deviceMaterial != nullptr ? deviceMaterial->getMaterial(0) : nullptr;
        // Without a material the alpha mode is unknown, so the whole list is given up instead of
        // leaving out a possible caster.
        if (material == nullptr) {
            return 0;
        }
        const AlphaModeEnum alphaMode = material->getAlphaMode();
        // Blended draws are left out before the cacheability test, so a blended draw with its own
        // uniform buffer does not prevent reuse.
        if (alphaMode == VEK_ALPHA_MODE_BLEND) {
            continue;
        }
        const uint64_t vertexStamp = vek_classObjectOf<OpenGLVertexBuffer>(draw->m_vertexBuffer)->m_version;
        const uint64_t indexStamp = vek_classObjectOf<OpenGLIndexBuffer>(draw->m_indexBuffer)->m_version;
        // The state below records geometry but nothing of the material, so only opaque draws
        // qualify. A version of 0 is not accepted as a stamp.
        if (!draw->m_shadowCacheable || alphaMode != VEK_ALPHA_MODE_OPAQUE || vertexStamp == 0 || indexStamp == 0) {
            return 0;
        }
        ShadowCasterState state;
        // Untransformed draws keep the state's default matrix, so two of them compare alike.
        if (draw->m_hasTransform) {
            state.m_transform = draw->m_transformMatrix;
        }
        state.m_vertexBufferStamp = vertexStamp;
        state.m_indexBufferStamp = indexStamp;
        state.m_firstIndex = draw->m_firstIndex;
        state.m_indexCount = draw->m_indexCount;
        state.m_shadowMask = draw->m_shadowViewMask;
        p_casters.pushBack(state);
    }
    return 1;
}

// Compares only and changes nothing. The atlas can be reused when the map size, the view matrices
// and the caster list all match the last shadow pass and p_complete says the list is whole.
bool_t vek_openGLShadowCacheHolds(const OpenGLDevice& p_device, const OpenGLCommandBuffer3D& p_commandBuffer,
                                  const Array<ShadowCasterState>& p_casters, bool_t p_complete)
{
    if (!p_device.m_shadowCacheValid || !p_complete || p_device.m_shadowCacheMapSize != p_commandBuffer.m_shadowMapSize) {
        return 0;
    }
    // Both counts are capped the same way, so records beyond the cap do not affect the answer. A
    // map size of 0 counts as no views on either side.
    const size_t cached = p_device.m_shadowCacheMapSize == 0
                              ? 0
                              : std::min(p_device.m_shadowCacheShadows.getSize(), size_t(VEK_OPENGL_3D_MAX_SHADOW_VIEWS));
    const size_t current = p_commandBuffer.m_shadowMapSize == 0 ? 0 : vek_openGLShadowViewCount(p_commandBuffer);
    if (cached != current) {
        return 0;
    }
    for (size_t k = 0; k < current; ++k) {
        // The 64 bytes are the 16 floats of the matrix. A bitwise comparison is strict: 0.0 and
        // -0.0 differ, which only costs a redraw.
        if (std::memcmp(p_device.m_shadowCacheShadows.m_data[k].m_viewProjection.v,
                        p_commandBuffer.m_shadows.m_data[k].m_viewProjection.v, 64) != 0) {
            return 0;
        }
    }
    if (p_device.m_shadowCacheCasters.getSize() != p_casters.getSize()) {
        return 0;
    }
    // Casters are compared by position, so the same draws recorded in another order count as a
    // change.
    for (size_t i = 0; i < p_casters.getSize(); ++i) {
        if (p_device.m_shadowCacheCasters.m_data[i] != p_casters.m_data[i]) {
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
