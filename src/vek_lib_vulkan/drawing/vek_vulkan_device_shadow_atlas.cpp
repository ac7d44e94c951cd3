/*
 * Finds a 3D layer the depth texture for its shadow views, trying three sources in turn. The atlas
 * rendered last is shared when views and casters are unchanged; otherwise a pooled texture of the
 * exact size is taken, and failing that a new texture and framebuffer are created. The reuse path
 * sets only m_shadowAtlas, while the other two also set m_vkShadowFramebuffer.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_3d.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include <cstring>

namespace {

// The views and casters of the last rendered atlas are those of the layer:
// same resolution and view count, view-projections equal bit for bit, both
// caster sets valid and equal.
bool_t shadowAtlasReusable(const vek::VulkanGraphicsDevice& p_device, const vek::VulkanCommandBuffer3D& p_layer)
{
    if (p_device.m_lastShadowAtlas == nullptr || p_device.m_lastShadowResolution != p_layer.m_shadowResolution) {
        return 0;
    }
    const uint32_t views = vek::vek_vulkan3DShadowViewCount(p_layer);
    const size_t lastTotal = p_device.m_lastShadows.getSize();
    // Capped like an atlas: a kept list longer than the maximum counts as the maximum, and
    // resolution 0 counts as no views.
    const uint32_t lastViews =
        p_device.m_lastShadowResolution == 0
            ? 0
            : (lastTotal < vek::VEK_VULKAN_3D_MAX_SHADOW_VIEWS ? uint32_t(lastTotal)
                                                               : vek::VEK_VULKAN_3D_MAX_SHADOW_VIEWS);
    if (views != lastViews) {
        return 0;
    }
    const vek::Draw3DShadow* last = p_device.m_lastShadows.m_data;
    const vek::Draw3DShadow* now = p_layer.m_shadows.m_data;
    for (uint32_t v = 0; v < views; ++v) {
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ here, which at
        // worst gives up a reuse.
        if (std::memcmp(last[v].m_viewProjection.v, now[v].m_viewProjection.v, sizeof(now[v].m_viewProjection.v)) !=
            0) {
            return 0;
        }
    }
    return p_device.m_lastShadowCasterStates.m_valid && p_layer.m_shadowCasterStates.m_valid &&
           p_device.m_lastShadowCasterStates == p_layer.m_shadowCasterStates;
}

}  // namespace

namespace vek {

bool_t VulkanGraphicsDevice::prepareShadowAtlas(VulkanCommandBuffer3D* p_layer)
{
    // A layer that already has an atlas is refused, since overwriting the pointer would lose the
    // reference it holds. The result 0 therefore does not always mean that a Vulkan call failed.
    if (p_layer == nullptr || p_layer->m_shadowAtlas != nullptr) {
        return 0;
    }
    if (shadowAtlasReusable(*this, *p_layer)) {
        // The device keeps its own reference, so the layer needs one of its own.
        m_lastShadowAtlas->addRef();
        p_layer->m_shadowAtlas = m_lastShadowAtlas;
        return 1;
    }
    if (!prepareShadowRenderPass()) {
        return 0;
    }
    const uint32_t views = vek_vulkan3DShadowViewCount(*p_layer);
    const uint32_t columns = vek_vulkan3DAtlasColumns(views);
    // Rounded up so that a partly filled last row still gets space: 5 views in 3 columns give (5 +
    // 2) / 3 = 2 rows.
    const uint32_t rows = (views + columns - 1) / columns;
    const uint32_t width = columns * p_layer->m_shadowResolution;
    const uint32_t height = rows * p_layer->m_shadowResolution;

    // A pooled atlas of exactly this size comes with its framebuffer; the
    // pool's reference passes to the layer.
    for (List<Pair<VulkanImageTexture2D*, VkFramebuffer_T*>>::iterator it = m_textureFramebuffers.begin();
         it != m_textureFramebuffers.end(); ++it) {
        VulkanImageTexture2D* texture = it->m_first;
        if (texture != nullptr && texture->getWidth() == width && texture->getHeight() == height) {
            p_layer->m_shadowAtlas = texture;
            p_layer->m_vkShadowFramebuffer = it->m_second;
            // Both pointers are copied out before the entry goes, and the return follows at once
            // because the iterator must not be advanced after the removal.
            m_textureFramebuffers.remove(it);
            return 1;
        }
    }

    VulkanImageTexture2D* texture = createTargetTexture(
        width, height, static_cast<VkFormat>(m_depthOnlyFormat),
        VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_DEPTH_BIT,
        VK_SAMPLE_COUNT_1_BIT);
    if (texture == nullptr) {
        return 0;
    }
    VkFramebufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    info.flags = 0;
    info.renderPass = m_vkDepthOnlyRenderPass;
    info.attachmentCount = 1;
    info.pAttachments = &texture->m_vkImageView;
    info.width = width;
    info.height = height;
    info.layers = 1;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    if (m_vk.vkCreateFramebuffer(m_vkDevice, &info, nullptr, &framebuffer) != VK_SUCCESS) {
        // The layer has not been touched yet, so giving back the texture undoes everything.
        releaseTargetTexture(texture);
        return 0;
    }
    // The shadow passes leave it so, and the main pass samples it so.
    texture->m_vkImageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    p_layer->m_shadowAtlas = texture;
    p_layer->m_vkShadowFramebuffer = framebuffer;
    return 1;
}

}  // namespace vek
