// Placeholder descriptors for the bindings of a set that its writer leaves
// out, so that no descriptor of a bound set is undefined.
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// Bit n of p_writtenBindings stands for binding n, and a clear bit asks for a placeholder: a mask
// of 0x7 leaves 3 to 17 to fill. A binding whose resource does not exist yet is passed over while
// the others still get theirs.
void VulkanGraphicsDevice::writeDescriptorSetPlaceholders(VkDescriptorSet p_descriptorSet, uint32_t p_writtenBindings)
{
    const uint32_t bindingCount = 18;
    // (1 << 18) - 1 is 0x3FFFF, bits 0 to 17. Masking with it keeps higher bits in the argument
    // from upsetting the comparison.
    const uint32_t allBindings = (1u << bindingCount) - 1;
    if (p_descriptorSet == VK_NULL_HANDLE || (p_writtenBindings & allBindings) == allBindings) {
        return;
    }
    const VulkanUniformBuffer* uniform = vek_classObjectOf<VulkanUniformBuffer>(m_defaultTransformUniformBuffer);
    const VulkanStorageBuffer* storage[2] = {
        vek_classObjectOf<VulkanStorageBuffer>(m_emptyPathContoursStorageBuffer),
        vek_classObjectOf<VulkanStorageBuffer>(m_emptyPathSegmentsStorageBuffer),
    };
    const VulkanImageTexture2D* empty = vek_classObjectOf<VulkanImageTexture2D>(m_emptyImageTexture2D);

    // Writes are packed by count, infos are placed by binding. The info arrays have to outlive the
    // loop, as the writes point into them until the update call.
    VkWriteDescriptorSet writes[bindingCount] = {};
    VkDescriptorBufferInfo buffers[bindingCount] = {};
    VkDescriptorImageInfo images[bindingCount] = {};
    uint32_t count = 0;
    for (uint32_t binding = 0; binding < bindingCount; ++binding) {
        if ((p_writtenBindings & (1u << binding)) != 0) {
            continue;
        }
        // The entry is claimed only by the increment at the end of the loop. A continue before
        // that leaves it half filled, and the next binding overwrites the same fields; if none
        // follows, it lies beyond count and is not sent.
        VkWriteDescriptorSet& write = writes[count];
        write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        write.dstSet = p_descriptorSet;
        write.dstBinding = binding;
        write.descriptorCount = 1;
        if (binding < 3) {
            if (uniform == nullptr || uniform->getVkBuffer() == VK_NULL_HANDLE) {
                continue;
            }
            buffers[binding] = {uniform->getVkBuffer(), 0, uniform->getBufferSize()};
            write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
            write.pBufferInfo = &buffers[binding];
        } else if (binding < 6) {
            // Bones and contours take the contour buffer, segments the segment buffer.
            const VulkanStorageBuffer* buffer = storage[binding == 5 ? 1 : 0];
            if (buffer == nullptr || buffer->getVkBuffer() == VK_NULL_HANDLE) {
                continue;
            }
            buffers[binding] = {buffer->getVkBuffer(), 0, buffer->getBufferSize()};
            write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
            write.pBufferInfo = &buffers[binding];
        } else {
            // A combined image sampler needs both a view and a sampler, so lacking either one
            // leaves the binding out.
            if (empty == nullptr || empty->m_vkImageView == VK_NULL_HANDLE || m_vkFontSampler == VK_NULL_HANDLE) {
                continue;
            }
            images[binding] = {m_vkFontSampler, empty->m_vkImageView,
                               static_cast<VkImageLayout>(empty->m_vkImageLayout)};
            write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            write.pImageInfo = &images[binding];
        }
        ++count;
    }
    if (count > 0) {
        m_vk.vkUpdateDescriptorSets(m_vkDevice, count, writes, 0, nullptr);
    }
}

}  // namespace vek
