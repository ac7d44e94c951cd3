// The filter a material texture slot is sampled with, cubic where the
// device can filter the texture's format cubically.
#include "vek_common/picture/vek_picture_enums.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstring>

namespace vek {

// Asks in two stages: first whether the format has the cubic feature at all, then, for
// VK_EXT_filter_cubic, whether a 2D view of it does.
bool_t VulkanGraphicsDevice::canFilterCubic(VkFormat p_format)
{
    if (m_cubicFilterExtension == nullptr || m_vkPhysicalDevice == VK_NULL_HANDLE) {
        return 0;
    }
    VkFormatProperties properties = {};
    m_vk.vkGetPhysicalDeviceFormatProperties(m_vkPhysicalDevice, p_format, &properties);
    // Only optimal tiling is looked at, matching the tiling asked about below.
    if ((properties.optimalTilingFeatures & VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_CUBIC_BIT_EXT) == 0) {
        return 0;
    }
    // With another cubic extension the format's feature bit alone decides.
    if (std::strcmp(m_cubicFilterExtension, "VK_EXT_filter_cubic") != 0) {
        return 1;
    }
    // The extension's own question: can a 2D view of such an image filter
    // cubically (with the texture's usage)?
    VkPhysicalDeviceImageViewImageFormatInfoEXT viewInfo = {};
    viewInfo.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_IMAGE_VIEW_IMAGE_FORMAT_INFO_EXT;
    viewInfo.imageViewType = VK_IMAGE_VIEW_TYPE_2D;
    VkPhysicalDeviceImageFormatInfo2 formatInfo = {};
    formatInfo.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_IMAGE_FORMAT_INFO_2;
    formatInfo.pNext = &viewInfo;
    formatInfo.format = p_format;
    formatInfo.type = VK_IMAGE_TYPE_2D;
    formatInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Support can depend on usage, so these flags have to stay in step with those the textures are
    // created with.
    formatInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    VkFilterCubicImageViewImageFormatPropertiesEXT cubic = {};
    cubic.sType = VK_STRUCTURE_TYPE_FILTER_CUBIC_IMAGE_VIEW_IMAGE_FORMAT_PROPERTIES_EXT;
    VkImageFormatProperties2 formatProperties = {};
    formatProperties.sType = VK_STRUCTURE_TYPE_IMAGE_FORMAT_PROPERTIES_2;
    formatProperties.pNext = &cubic;
    const VkResult result =
        m_vk.vkGetPhysicalDeviceImageFormatProperties2KHR(m_vkPhysicalDevice, &formatInfo, &formatProperties);
    // An unsupported combination comes back as an error code, which counts as no cubic filtering,
    // not as a failure to report.
    return result == VK_SUCCESS && cubic.filterCubic == VK_TRUE;
}

// Values not listed here get nearest sampling.
VkFilter VulkanGraphicsDevice::materialTextureFilter(int32_t p_filtering, VkFormat p_format)
{
    switch (p_filtering) {
    case VEK_INTERPOLATION_LINEAR:
    case VEK_INTERPOLATION_FAST:
        return VK_FILTER_LINEAR;
    case VEK_INTERPOLATION_GAUSSIAN:
    case VEK_INTERPOLATION_GOOD:
    case VEK_INTERPOLATION_BEST:
        // Falls back one step, to linear, when cubic is not available. VK_FILTER_CUBIC_IMG has the
        // same value as the EXT name, so it serves either extension.
        return canFilterCubic(p_format) ? VK_FILTER_CUBIC_IMG : VK_FILTER_LINEAR;
    default:
        return VK_FILTER_NEAREST;
    }
}

}  // namespace vek
