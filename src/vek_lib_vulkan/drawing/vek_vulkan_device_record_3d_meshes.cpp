#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_3d.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_variants.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

#include <cstring>

namespace {

void meshes3DViewport(vek::VulkanGraphicsDevice& p_device, VkCommandBuffer p_commandBuffer, int32_t p_x, int32_t p_y,
                      uint32_t p_width, uint32_t p_height)
{
    // Vulkan takes no empty viewport.
    VkViewport viewport = {};
    viewport.x = float(p_x);
    viewport.y = float(p_y);
    viewport.width = float(p_width > 0 ? p_width : 1);
    viewport.height = float(p_height > 0 ? p_height : 1);
    viewport.minDepth = 0.0f;
    viewport.maxDepth = 1.0f;
    p_device.m_vk.vkCmdSetViewport(p_commandBuffer, 0, 1, &viewport);
    VkRect2D scissor = {};
    scissor.offset.x = p_x;
    scissor.offset.y = p_y;
    scissor.extent.width = p_width;
    scissor.extent.height = p_height;
    p_device.m_vk.vkCmdSetScissor(p_commandBuffer, 0, 1, &scissor);
}

// The pipeline of a draw's material in this pass; null leaves the draw out.
// A shadow pipeline that cannot be made keeps the layer's atlas from reuse.
VkPipeline meshes3DPipeline(vek::VulkanGraphicsDevice& p_device, vek::VulkanCommandBuffer3D& p_layer,
                            vek::VulkanMaterial* p_material, uint32_t p_pass)
{
    if (p_pass == vek::VEK_VULKAN_3D_MAIN_PASS) {
        if (!p_layer.m_linearTargetRendering) {
            return vek::vek_vulkan3DMeshPipeline(p_device, p_material, p_layer.m_environmentVariant,
                                                 p_layer.m_environmentProbeTexture != nullptr,
                                                 p_layer.m_sceneLightConstants);
        }
        if (p_material->m_linearTargetPipeline == VK_NULL_HANDLE) {
            p_device.refreshMaterial(p_material, 1, 0);
        }
        return p_material->m_linearTargetPipeline;
    }
    const vek::IMaterial* source = p_material->getMaterial(0);
    if (source == nullptr || source->getAlphaMode() == vek::VEK_ALPHA_MODE_BLEND) {
        return VK_NULL_HANDLE;
    }
    if (p_material->m_shadowPipeline == VK_NULL_HANDLE) {
        p_device.refreshMaterial(p_material, 0, 1);
    }
    if (p_material->m_shadowPipeline == VK_NULL_HANDLE) {
        p_layer.m_shadowCasterStates.m_valid = 0;
    }
    return p_material->m_shadowPipeline;
}

// What a pass's command buffer holds from its draws so far: a draw records
// only the pipeline, buffers, pushed values and stencil reference that
// differ from it (Vulkan keeps them from draw to draw).
struct Meshes3DBound {
    // The lookups of the last draw recorded in the pass: a draw of the same
    // attribute and buffers takes its material, buffers and pipeline (a
    // pipeline is only kept once it exists, so a lookup that tries again
    // still does).
    vek::IMaterialGraphicsAttribute* m_attribute = nullptr;
    vek::IDeviceVertexBuffer* m_vertexRecord = nullptr;
    vek::IDeviceIndexBuffer* m_indexRecord = nullptr;
    vek::VulkanMaterial* m_material = nullptr;
    const vek::VulkanVertexBuffer* m_vertices = nullptr;
    const vek::VulkanIndexBuffer* m_indices = nullptr;
    VkPipeline m_lookedUp = VK_NULL_HANDLE;
    VkPipeline m_pipeline = VK_NULL_HANDLE;
    VkBuffer m_vertexBuffer = VK_NULL_HANDLE;
    VkBuffer m_indexBuffer = VK_NULL_HANDLE;
    bool_t m_stencilReference = 0;
    bool_t m_pushed = 0;
    // Bytes 100 to 127 of the pushed values: the bits, the path values and
    // the texture sampling.
    uint32_t m_values[7] = {};
};

// True when the draw was recorded. With p_bound (the measurement switch,
// after the pass's first draw) only the transform and the draw are. With
// p_every (the test's switch) every draw records all it binds and pushes.
bool_t meshes3DDraw(vek::VulkanGraphicsDevice& p_device, VkCommandBuffer p_commandBuffer,
                    vek::VulkanCommandBuffer3D& p_layer, vek::VulkanDraw3DVertexBufferCommand* p_draw,
                    const vek::MaterialTextureSampling& p_sampling, uint32_t p_index, uint32_t p_pass,
                    bool_t p_bound, Meshes3DBound& p_held)
{
    const bool_t shadowPass = p_pass != vek::VEK_VULKAN_3D_MAIN_PASS;
    // A draw whose views were not computed (no bounds, its own vertex
    // transform such as bones) may reach every view.
    if (shadowPass && p_draw->m_shadowMask != vek::VEK_VULKAN_3D_MASK_NOT_COMPUTED &&
        (uint32_t(p_draw->m_shadowMask) & (1u << p_pass)) == 0) {
        return 0;
    }
    vek::IMaterialGraphicsAttribute* attribute = p_draw->getMaterialGraphicsAttribute(0);
    const bool_t again = p_held.m_lookedUp != VK_NULL_HANDLE && attribute == p_held.m_attribute &&
                         p_draw->m_vertexBuffer == p_held.m_vertexRecord &&
                         p_draw->m_indexBuffer == p_held.m_indexRecord && !p_device.m_testLookUpEveryDraw;
    vek::VulkanMaterial* material = p_held.m_material;
    if (!again) {
        vek::IDeviceMaterial* deviceMaterial =
            attribute != nullptr ? attribute->getMutableDeviceMaterial(0) : nullptr;
        material = const_cast<vek::VulkanMaterial*>(vek::vek_classObjectOf<vek::VulkanMaterial>(deviceMaterial));
        if (material == nullptr) {
            return 0;
        }
    }
    // Shadow-pass sets exist only next to a shadow framebuffer.
    const uint32_t setIndex = shadowPass ? p_index + p_layer.m_vertexBufferDrawCount : p_index;
    const bool_t hasSet = p_layer.m_vkDescriptorSets != nullptr &&
                          (!shadowPass || p_layer.m_vkShadowFramebuffer != VK_NULL_HANDLE);
    const VkDescriptorSet set = hasSet ? p_layer.m_vkDescriptorSets[setIndex] : VK_NULL_HANDLE;
    const vek::VulkanVertexBuffer* vertices = p_held.m_vertices;
    const vek::VulkanIndexBuffer* indices = p_held.m_indices;
    if (!again) {
        vertices = vek::vek_classObjectOf<vek::VulkanVertexBuffer>(p_draw->m_vertexBuffer);
        indices = vek::vek_classObjectOf<vek::VulkanIndexBuffer>(p_draw->m_indexBuffer);
    }
    if (set == VK_NULL_HANDLE || vertices == nullptr || vertices->getVkBuffer() == VK_NULL_HANDLE ||
        indices == nullptr || indices->getVkBuffer() == VK_NULL_HANDLE) {
        return 0;
    }
    const VkPipeline pipeline = again ? p_held.m_lookedUp : meshes3DPipeline(p_device, p_layer, material, p_pass);
    if (pipeline == VK_NULL_HANDLE) {
        return 0;
    }
    p_held.m_attribute = attribute;
    p_held.m_vertexRecord = p_draw->m_vertexBuffer;
    p_held.m_indexRecord = p_draw->m_indexBuffer;
    p_held.m_material = material;
    p_held.m_vertices = vertices;
    p_held.m_indices = indices;
    p_held.m_lookedUp = pipeline;

    uint32_t bits = vek::VEK_VULKAN_3D_BIT_DRAW_3D;
    if (p_draw->m_hasTransform) {
        bits |= vek::VEK_VULKAN_3D_BIT_APPLY_TRANSFORM;
    }
    if (p_layer.m_environmentProbeTexture != nullptr) {
        bits |= vek::VEK_VULKAN_3D_BIT_ENVIRONMENT_PROBE;
    }
    if (shadowPass) {
        bits |= vek::VEK_VULKAN_3D_BIT_SHADOW_PASS | (p_pass << 16);
    }
    const VkPipelineLayout layout = p_device.m_vkPipelineLayout;
    if (p_bound) {
        if (p_draw->m_hasTransform) {
            p_device.m_vk.vkCmdPushConstants(p_commandBuffer, layout, VK_SHADER_STAGE_VERTEX_BIT, 0, 64,
                                             p_draw->m_transform.v);
        }
        p_device.m_vk.vkCmdDrawIndexed(p_commandBuffer, p_draw->m_indexCount, 1, p_draw->m_firstIndex, 0, 0);
        return 1;
    }
    const bool_t every = p_device.m_testBindEveryDraw;
    // Bits, path segments, stroke radius 0.5, cap, join and the sampling.
    const float radius = 0.5f;
    uint32_t radiusBits = 0;
    std::memcpy(&radiusBits, &radius, sizeof(radiusBits));
    const uint32_t values[7] = {bits, 0, radiusBits, 0, 0, p_sampling.textureLinearMask, p_sampling.textureWrapModes};
    if (every || !p_held.m_pushed || std::memcmp(values, p_held.m_values, sizeof(values)) != 0) {
        p_device.m_vk.vkCmdPushConstants(p_commandBuffer, layout,
                                         VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 100, 4, &values[0]);
        for (uint32_t k = 1; k < 5; ++k) {
            p_device.m_vk.vkCmdPushConstants(p_commandBuffer, layout, VK_SHADER_STAGE_FRAGMENT_BIT, 100 + 4 * k, 4,
                                             &values[k]);
        }
        p_device.m_vk.vkCmdPushConstants(p_commandBuffer, layout, VK_SHADER_STAGE_FRAGMENT_BIT, 120, 8, &values[5]);
        std::memcpy(p_held.m_values, values, sizeof(values));
        p_held.m_pushed = 1;
    }
    if (p_draw->m_hasTransform) {
        p_device.m_vk.vkCmdPushConstants(p_commandBuffer, layout, VK_SHADER_STAGE_VERTEX_BIT, 0, 64,
                                         p_draw->m_transform.v);
    }
    p_device.m_vk.vkCmdBindDescriptorSets(p_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 1, &set, 0,
                                          nullptr);
    if (every || pipeline != p_held.m_pipeline) {
        p_device.m_vk.vkCmdBindPipeline(p_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        p_held.m_pipeline = pipeline;
    }
    const VkBuffer vertexBuffer = vertices->getVkBuffer();
    if (every || vertexBuffer != p_held.m_vertexBuffer) {
        const VkDeviceSize offset = 0;
        p_device.m_vk.vkCmdBindVertexBuffers(p_commandBuffer, 0, 1, &vertexBuffer, &offset);
        p_held.m_vertexBuffer = vertexBuffer;
    }
    if (every || indices->getVkBuffer() != p_held.m_indexBuffer) {
        p_device.m_vk.vkCmdBindIndexBuffer(p_commandBuffer, indices->getVkBuffer(), 0, VK_INDEX_TYPE_UINT32);
        p_held.m_indexBuffer = indices->getVkBuffer();
    }
    if (every || !p_held.m_stencilReference) {
        p_device.m_vk.vkCmdSetStencilReference(p_commandBuffer, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        p_held.m_stencilReference = 1;
    }
    p_device.m_vk.vkCmdDrawIndexed(p_commandBuffer, p_draw->m_indexCount, 1, p_draw->m_firstIndex, 0, 0);
    return 1;
}

// Depths 0 and 1 are the same bits in every depth format drawn or cleared.
bool_t meshes3DDepthDrawnExactly(float p_depth)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &p_depth, sizeof(bits));
    return bits == 0u || bits == 0x3F800000u;
}

// Draws depth p_depth over the rectangle of the window pass; false when the
// pipeline is missing. A clear of the attachment makes lavapipe wait for the
// pass's draws so far and fill it alone; the draw is binned with them.
bool_t meshes3DDrawDepth(vek::VulkanGraphicsDevice& p_device, VkCommandBuffer p_commandBuffer, int64_t p_left,
                         int64_t p_top, int64_t p_right, int64_t p_bottom, float p_depth)
{
    const VkPipeline pipeline = p_device.depthClearPipeline();
    if (pipeline == VK_NULL_HANDLE) {
        return 0;
    }
    p_right = p_right < int64_t(p_device.m_surfaceWidth) ? p_right : int64_t(p_device.m_surfaceWidth);
    p_bottom = p_bottom < int64_t(p_device.m_surfaceHeight) ? p_bottom : int64_t(p_device.m_surfaceHeight);
    if (p_right <= p_left || p_bottom <= p_top) {
        return 1;
    }
    VkViewport viewport = {};
    viewport.x = float(p_left);
    viewport.y = float(p_top);
    viewport.width = float(p_right - p_left);
    viewport.height = float(p_bottom - p_top);
    viewport.minDepth = p_depth;
    viewport.maxDepth = p_depth;
    p_device.m_vk.vkCmdSetViewport(p_commandBuffer, 0, 1, &viewport);
    VkRect2D scissor = {};
    scissor.offset.x = int32_t(p_left);
    scissor.offset.y = int32_t(p_top);
    scissor.extent.width = uint32_t(p_right - p_left);
    scissor.extent.height = uint32_t(p_bottom - p_top);
    p_device.m_vk.vkCmdSetScissor(p_commandBuffer, 0, 1, &scissor);
    p_device.m_vk.vkCmdBindPipeline(p_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    p_device.m_vk.vkCmdDraw(p_commandBuffer, 3, 1, 0, 0);
    p_device.applyViewportAndScissor(p_commandBuffer);
    return 1;
}

// True when the clear was drawn (the pipeline, viewport and scissor bound
// for it) rather than recorded as an attachment clear.
bool_t meshes3DClearDepth(vek::VulkanGraphicsDevice& p_device, VkCommandBuffer p_commandBuffer,
                          const vek::VulkanCommandBuffer3D& p_layer,
                          const vek::VulkanDraw3DClearDepthBufferCommand& p_clear)
{
    int64_t left = p_clear.m_clearRect.x;
    int64_t top = p_clear.m_clearRect.y;
    int64_t right = left + p_clear.m_clearRect.width;
    int64_t bottom = top + p_clear.m_clearRect.height;
    if (p_layer.m_linearTargetRendering) {
        // The target's origin is the viewport's corner.
        const vek::Rect<int>& viewport = p_layer.m_viewport;
        left = left > viewport.x ? left : viewport.x;
        top = top > viewport.y ? top : viewport.y;
        right = right < int64_t(viewport.x) + viewport.width ? right : int64_t(viewport.x) + viewport.width;
        bottom = bottom < int64_t(viewport.y) + viewport.height ? bottom : int64_t(viewport.y) + viewport.height;
        left -= viewport.x;
        right -= viewport.x;
        top -= viewport.y;
        bottom -= viewport.y;
    }
    // Vulkan takes no empty rectangle and none before the origin.
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    if (right <= left || bottom <= top) {
        return 0;
    }
    if (!p_device.m_testClearDepthAttachments && !p_layer.m_linearTargetRendering &&
        meshes3DDepthDrawnExactly(p_clear.m_clearDepth) &&
        meshes3DDrawDepth(p_device, p_commandBuffer, left, top, right, bottom, p_clear.m_clearDepth)) {
        return 1;
    }
    VkClearAttachment attachment = {};
    attachment.aspectMask = VK_IMAGE_ASPECT_DEPTH_BIT;
    attachment.colorAttachment = 0;
    attachment.clearValue.depthStencil.depth = p_clear.m_clearDepth;
    attachment.clearValue.depthStencil.stencil = 0;
    VkClearRect rect = {};
    rect.rect.offset.x = int32_t(left);
    rect.rect.offset.y = int32_t(top);
    rect.rect.extent.width = uint32_t(right - left);
    rect.rect.extent.height = uint32_t(bottom - top);
    rect.baseArrayLayer = 0;
    rect.layerCount = 1;
    p_device.m_vk.vkCmdClearAttachments(p_commandBuffer, 1, &attachment, 1, &rect);
    return 0;
}

}  // namespace

namespace vek {

void VulkanGraphicsDevice::record3DMeshes(VkCommandBuffer p_commandBuffer, VulkanCommandBuffer3D* p_layer,
                                          const Array<MaterialTextureSampling>& p_sampling, uint32_t p_pass,
                                          const Array<Vulkan3DRecord>* p_records)
{
    if (p_layer == nullptr) {
        return;
    }
    const bool_t shadowPass = p_pass != VEK_VULKAN_3D_MAIN_PASS;
    if (shadowPass && p_pass >= VEK_VULKAN_3D_MAX_SHADOW_VIEWS) {
        return;
    }
    if (!shadowPass && !p_layer->m_linearTargetRendering) {
        applyViewportAndScissor(p_commandBuffer);
    } else if (!shadowPass) {
        // The linear target has the viewport's size: the layer fills it from its origin.
        const Rect<int>& viewport = p_layer->m_viewport;
        meshes3DViewport(*this, p_commandBuffer, 0, 0, uint32_t(viewport.width > 0 ? viewport.width : 0),
                         uint32_t(viewport.height > 0 ? viewport.height : 0));
    } else {
        const uint32_t resolution = p_layer->m_shadowResolution;
        const uint32_t columns = vek_vulkan3DAtlasColumns(vek_vulkan3DShadowViewCount(*p_layer));
        meshes3DViewport(*this, p_commandBuffer, int32_t(resolution * (p_pass % columns)),
                         int32_t(resolution * (p_pass / columns)), resolution, resolution);
    }

    const MaterialTextureSampling none;
    const size_t samplingCount = p_sampling.getSize();
    const MaterialTextureSampling* sampling = p_sampling.m_data;
    uint32_t n = 0;
    bool_t bound = 0;
    bool_t drawn = 0;
    Meshes3DBound held;
    Array<Vulkan3DRecord> own;
    uint32_t draws = 0;
    if (p_records == nullptr && vek_vulkanClassify3DRecords(*p_layer, own, draws)) {
        p_records = &own;
    }
    if (p_records == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, g_vulkanRecord3DSignature, "Unable to list the layer's records");
        return;
    }
    const size_t recordCount = p_records->getSize();
    for (size_t r = 0; r < recordCount; ++r) {
        const Vulkan3DRecord& entry = p_records->m_data[r];
        VulkanDraw3DVertexBufferCommand* draw = entry.m_draw;
        if (draw != nullptr) {
            // Sets exist for the draws counted at the end of the recording.
            if (n < p_layer->m_vertexBufferDrawCount) {
                if (meshes3DDraw(*this, p_commandBuffer, *p_layer, draw, n < samplingCount ? sampling[n] : none, n,
                                 p_pass, bound, held)) {
                    bound = m_measureOneBindingPerPass;
                    drawn = 1;
                }
            }
            ++n;
            continue;
        }
        const VulkanDraw3DClearDepthBufferCommand* clear = entry.m_clear;
        if (clear != nullptr) {
            // The linear target's pass has just cleared its depth to 1.
            const bool_t cleared = p_layer->m_linearTargetRendering && !drawn && clear->m_clearDepth == 1.0f &&
                                   !m_testClearDepthAttachments;
            if (!shadowPass && !cleared && meshes3DClearDepth(*this, p_commandBuffer, *p_layer, *clear)) {
                // The next draw binds all it needs again.
                held.m_pipeline = VK_NULL_HANDLE;
                held.m_stencilReference = 0;
                bound = 0;
            }
            continue;
        }
        vek_log(VEK_MODULE_NAME, 0, 2, g_vulkanRecord3DSignature,
                "Vulkan draw 3D command:0x%p has class name:%s that is not supported",
                static_cast<void*>(entry.m_record), entry.m_record->getClassName().getData());
    }
}

}  // namespace vek
