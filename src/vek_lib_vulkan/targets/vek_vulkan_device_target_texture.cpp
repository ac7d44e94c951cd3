// The device-local textures the device renders into: image, memory and view
// of one format, usage, aspect and sample count.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// The texture's reference on the device is handed back: the device keeps
// such textures itself (or gives them to objects that hold the device), so
// they must not keep it alive.
VulkanImageTexture2D* VulkanGraphicsDevice::createTargetTexture(uint32_t p_width, uint32_t p_height, VkFormat p_format,
                                                                VkImageUsageFlags p_usage, VkImageAspectFlags p_aspect,
                                                                VkSampleCountFlagBits p_samples)
{
    // Vulkan does not allow an image with a zero extent, so an empty target yields null before
    // anything is allocated.
    if (!m_initialized || p_width == 0 || p_height == 0) {
        return nullptr;
    }
    VulkanImageTexture2D* texture = new VulkanImageTexture2D();
    texture->setGraphicsDevice(outermostDevice());
    // The flag records that the texture no longer owns a device reference; it is set only if there
    // was a device to release.
    IObject* held = texture->getGraphicsDevice(0);
    if (held != nullptr) {
        held->release();
        texture->m_deviceReferenceHandedBack = 1;
    }
    texture->setWidth(p_width);
    texture->setHeight(p_height);

    VkImageCreateInfo imageInfo = {};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = p_format;
    imageInfo.extent = {p_width, p_height, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = p_samples;
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    imageInfo.usage = p_usage;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    // Each failing step breaks out of this one-pass block with made still 0, so every failure
    // shares the cleanup below it.
    bool_t made = 0;
    do {
        if (m_vk.vkCreateImage(m_vkDevice, &imageInfo, nullptr, &texture->m_vkImage) != VK_SUCCESS) {
            // Vulkan leaves an output handle undefined when creation fails. Nulling it keeps the
            // texture's release from seeing a stray handle.
            texture->m_vkImage = VK_NULL_HANDLE;
            break;
        }
        // The size and the allowed memory types are known only once the image exists. The size can
        // exceed width times height times texel size, so the allocation uses the reported value.
        m_vk.vkGetImageMemoryRequirements(m_vkDevice, texture->m_vkImage, &texture->m_vkMemoryRequirements);
        if (!findMemoryType(texture->m_vkMemoryRequirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT,
                            texture->m_memoryTypeIndex)) {
            break;
        }
        texture->m_vkImageMemory =
            allocateDeviceMemory(texture->m_vkMemoryRequirements.size, texture->m_memoryTypeIndex);
        if (texture->m_vkImageMemory == VK_NULL_HANDLE) {
            break;
        }
        // Memory must be bound before the view is created, because Vulkan requires a view's image
        // to be backed. Offset 0 fits any alignment, as each target has an allocation of its own.
        if (m_vk.vkBindImageMemory(m_vkDevice, texture->m_vkImage, texture->m_vkImageMemory, 0) != VK_SUCCESS) {
            break;
        }
        VkImageViewCreateInfo viewInfo = {};
        viewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
        viewInfo.image = texture->m_vkImage;
        viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
        viewInfo.format = p_format;
        viewInfo.components = {VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY,
                               VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY};
        // One mip level and one array layer, both starting at 0, matching the image created above.
        viewInfo.subresourceRange = {p_aspect, 0, 1, 0, 1};
        if (m_vk.vkCreateImageView(m_vkDevice, &viewInfo, nullptr, &texture->m_vkImageView) != VK_SUCCESS) {
            texture->m_vkImageView = VK_NULL_HANDLE;
            break;
        }
        made = 1;
    } while (false);
    if (!made) {
        // The texture's release destroys and gives back what it holds.
        texture->release();
        return nullptr;
    }
    // Matches the image's initial layout: the contents are undefined until a first transition,
    // which has to start from this state.
    texture->m_vkImageLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    return texture;
}

}  // namespace vek
