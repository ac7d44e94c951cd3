// The choices initialize makes from what the physical device reports, as
// free functions over plain values.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_DEVICE_CHOICES_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_DEVICE_CHOICES_H

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif

#include <vulkan/vulkan.h>

#include <cstdint>

// A queue family index that names no family.
inline constexpr uint32_t VEK_VULKAN_NO_QUEUE_FAMILY = 0xFFFFFFFFu;

struct VekVulkanQueueFamilies {
    uint32_t m_graphics;
    uint32_t m_present;
};

// Walks the families in index order. A family with both the graphics and
// the compute bit qualifies for graphics; the first qualifying family is the
// graphics family, and the first qualifying one that can also present
// (p_canPresent[i] != 0) becomes both families. Without such a family the
// present family is the first one of all that can present. Either index is
// VEK_VULKAN_NO_QUEUE_FAMILY when nothing fits.
VekVulkanQueueFamilies vek_vulkan_chooseQueueFamilies(const VkQueueFamilyProperties* p_families,
                                                      const VkBool32* p_canPresent, uint32_t p_count);

// The highest of 64, 32, 16, 8, 4 and 2 set in both masks, else 1.
uint32_t vek_vulkan_maxSampleCount(VkSampleCountFlags p_colorCounts, VkSampleCountFlags p_depthCounts);

struct VekVulkanTileSize {
    uint32_t m_width;
    uint32_t m_height;
};

// The tile of merged texture uploads for a GPU vendor: 32 x 32 for 0x13B5,
// 128 x 128 for 0x14E4, 64 x 64 for 0x1010, 1 x 1 for every other.
VekVulkanTileSize vek_vulkan_textureUploadTileSize(uint32_t p_vendorID);

#endif
