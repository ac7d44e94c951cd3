/*
 * Fills the descriptor writes of one 3D draw and points them at other descriptor sets. The fill
 * function gathers buffers and images from the layer, the draw record, its material attribute and
 * the device, with default or empty resources for several that are missing. The two retarget
 * functions then change only the target set and the shadow map's image, so one filling serves a
 * shadow set and a main set. The shadow retarget saves the image that the main retarget puts back,
 * so it has to run first when both are used.
 */
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_3d.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

// The one binding whose image differs between the shadow set and the main set.
const uint32_t g_sets3DShadowMapBinding = 17;

// Does not test for a Vulkan buffer, unlike the storage buffer helper, so each caller does.
vek::VulkanUniformBuffer* sets3DUniformBuffer(vek::IDeviceUniformBuffer* p_buffer)
{
    return const_cast<vek::VulkanUniformBuffer*>(vek::vek_classObjectOf<vek::VulkanUniformBuffer>(p_buffer));
}

// The storage buffer when it has a Vulkan buffer, else null.
vek::VulkanStorageBuffer* sets3DStorageBuffer(vek::IDeviceStorageBuffer* p_buffer)
{
    vek::VulkanStorageBuffer* buffer =
        const_cast<vek::VulkanStorageBuffer*>(vek::vek_classObjectOf<vek::VulkanStorageBuffer>(p_buffer));
    return buffer != nullptr && buffer->getVkBuffer() != VK_NULL_HANDLE ? buffer : nullptr;
}

// The texture when it has an image view to put in a descriptor, else null.
vek::VulkanImageTexture2D* sets3DTexture(vek::IDeviceImageTexture2D* p_texture)
{
    vek::VulkanImageTexture2D* texture =
        const_cast<vek::VulkanImageTexture2D*>(vek::vek_classObjectOf<vek::VulkanImageTexture2D>(p_texture));
    return texture != nullptr && texture->m_vkImageView != VK_NULL_HANDLE ? texture : nullptr;
}

}  // namespace

namespace vek {

bool_t vek_vulkanFill3DSetWrites(VulkanGraphicsDevice& p_device, VulkanCommandBuffer3D& p_layer,
                                 VulkanDraw3DVertexBufferCommand* p_record, VkDescriptorSet p_set,
                                 Vulkan3DSetWrites& p_writes, MaterialTextureSampling& p_sampling)
{
    p_writes.reset(p_set);
    p_writes.m_emptyShadowMap = VkDescriptorImageInfo();
    // Cleared for each draw: a pointer left from an earlier one would make the main retarget bind
    // that draw's shadow map.
    p_writes.m_mainShadowMap = nullptr;
    // Compared with the count at the end: if it has moved, the result is false, though the writes
    // are filled all the same.
    const uint32_t refusals = p_device.m_textureBindingRefusals;
    IMaterialGraphicsAttribute* attribute = p_record->getMaterialGraphicsAttribute(0);

    // Bindings 0 to 2 are the environment, the transform and the material. Each passes its offset,
    // since a uniform block may be a slot inside a larger page buffer.
    const VulkanUniformBuffer* environment = sets3DUniformBuffer(p_layer.m_environmentDeviceUniformBuffer);
    if (environment != nullptr && environment->getVkBuffer() != VK_NULL_HANDLE) {
        p_writes.buffer(0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, environment->getVkBuffer(),
                        environment->getBufferSize(), environment->getBufferOffset());
    }
    const VulkanUniformBuffer* transform = sets3DUniformBuffer(p_record->getUniformBuffer(0));
    // Covers both a draw without a transform and one whose transform has no Vulkan buffer; the
    // default is then tested in its turn.
    if (transform == nullptr || transform->getVkBuffer() == VK_NULL_HANDLE) {
        transform = sets3DUniformBuffer(p_device.m_defaultTransformUniformBuffer);
    }
    if (transform != nullptr && transform->getVkBuffer() != VK_NULL_HANDLE) {
        p_writes.buffer(1, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, transform->getVkBuffer(),
                        transform->getBufferSize(), transform->getBufferOffset());
    }
    const VulkanUniformBuffer* material =
        attribute != nullptr ? sets3DUniformBuffer(attribute->getMutableDeviceUniformBuffer(0)) : nullptr;
    if (material != nullptr && material->getVkBuffer() != VK_NULL_HANDLE) {
        p_writes.buffer(2, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, material->getVkBuffer(),
                        material->getBufferSize(), material->getBufferOffset());
    }

    const VulkanStorageBuffer* bones = sets3DStorageBuffer(p_record->m_storageBuffer);
    const VulkanStorageBuffer* contours = sets3DStorageBuffer(p_device.m_emptyPathContoursStorageBuffer);
    const VulkanStorageBuffer* segments = sets3DStorageBuffer(p_device.m_emptyPathSegmentsStorageBuffer);
    // Entries 0 to 2 go to bindings 3 to 5. A draw without bones gets the empty contours buffer at
    // binding 3.
    const VulkanStorageBuffer* storage[3] = {bones != nullptr ? bones : contours, contours, segments};
    for (uint32_t binding = 3; binding < 6; ++binding) {
        if (storage[binding - 3] != nullptr) {
            p_writes.buffer(binding, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
                         storage[binding - 3]->getVkBuffer(), storage[binding - 3]->getBufferSize());
        }
    }

    VulkanImageTexture2D* empty = sets3DTexture(p_device.m_emptyImageTexture2D);
    if (empty != nullptr) {
        p_writes.image(0, p_device.m_vkFontSampler, empty);
        const VulkanImageTexture2D* volume = sets3DTexture(p_layer.m_lightVolumeTexture);
        p_writes.image(1, p_device.m_vkLinearSampler, volume != nullptr ? volume : empty);
        // Without an empty texture this keeps a null view, and the shadow retarget then leaves
        // binding 17 as it is.
        p_writes.m_emptyShadowMap = {p_device.m_vkLinearSampler, empty->m_vkImageView,
                                     static_cast<VkImageLayout>(empty->m_vkImageLayout)};
    }

    // A draw without a material attribute is never drawn: its set gets no
    // texture part, only the empty resources.
    if (attribute != nullptr) {
        // Starts past the two images above, whose places stay reserved even when the empty texture
        // is missing.
        uint32_t imageInfoCount = 2;
        uint32_t textureWidth = 0;
        uint32_t textureHeight = 0;
        p_device.bindTextureToDescriptorSet(p_set, p_writes.m_writes, p_writes.m_count, 6, p_writes.m_imageInfos,
                                            imageInfoCount, textureWidth, textureHeight, attribute,
                                            p_layer.m_environmentProbeTexture, &p_sampling, p_layer.m_shadowAtlas);
    }
    // Comes after the buffers and textures have added their writes.
    p_writes.complete(p_device, p_device.m_vkFontSampler);
    return p_device.m_textureBindingRefusals == refusals;
}

// For a draw whose binding 17 holds image info A, this saves A and puts the empty map in its
// place; the main retarget later restores A.
void vek_vulkanRetarget3DShadowSetWrites(Vulkan3DSetWrites& p_writes, VkDescriptorSet p_set)
{
    for (uint32_t i = 0; i < p_writes.m_count; ++i) {
        VkWriteDescriptorSet& write = p_writes.m_writes[i];
        write.dstSet = p_set;
        if (write.dstBinding == g_sets3DShadowMapBinding && p_writes.m_emptyShadowMap.imageView != VK_NULL_HANDLE) {
            // On a second call the write already points at the empty map; saving that pointer
            // would lose the real shadow map.
            if (write.pImageInfo != &p_writes.m_emptyShadowMap) {
                p_writes.m_mainShadowMap = write.pImageInfo;
            }
            // Points into p_writes itself, so p_writes must stay alive and in place until the
            // descriptor sets are updated.
            write.pImageInfo = &p_writes.m_emptyShadowMap;
        }
    }
}

void vek_vulkanRetarget3DMainSetWrites(Vulkan3DSetWrites& p_writes, VkDescriptorSet p_set)
{
    for (uint32_t i = 0; i < p_writes.m_count; ++i) {
        VkWriteDescriptorSet& write = p_writes.m_writes[i];
        write.dstSet = p_set;
        // Null when no image was replaced, for instance when the shadow retarget has not run since
        // the fill; the write then keeps the image it has.
        if (write.dstBinding == g_sets3DShadowMapBinding && p_writes.m_mainShadowMap != nullptr) {
            write.pImageInfo = p_writes.m_mainShadowMap;
        }
    }
    // The shadow retarget leaves m_set alone; only this one moves it along with the writes.
    p_writes.m_set = p_set;
}

}  // namespace vek
