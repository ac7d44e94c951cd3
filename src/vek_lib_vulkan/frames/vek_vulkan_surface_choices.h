// The choices a surface rebuild makes from what the surface and the
// physical device report: surface format, present mode, image count,
// extent, composite alpha and depth-stencil format.
#ifndef VEK_LIB_VULKAN_FRAMES_VEK_VULKAN_SURFACE_CHOICES_H
#define VEK_LIB_VULKAN_FRAMES_VEK_VULKAN_SURFACE_CHOICES_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

// A single VK_FORMAT_UNDEFINED entry gives B8G8R8A8_UNORM in sRGB; else the
// first entry of B8G8R8A8_UNORM, R8G8B8A8_UNORM, B8G8R8A8_SRGB,
// R8G8B8A8_SRGB in that order of preference; else the first entry. False
// for an empty list.
bool_t vulkanChooseSurfaceFormat(const VkSurfaceFormatKHR* p_formats, uint32_t p_count, VkSurfaceFormatKHR& p_chosen);

// With vsync only FIFO; without, MAILBOX, then IMMEDIATE, then FIFO
// (p_fallback set). False when no usable mode is listed.
bool_t vulkanChoosePresentMode(const VkPresentModeKHR* p_modes, uint32_t p_count, bool_t p_verticalSync,
                               VkPresentModeKHR& p_chosen, bool_t& p_fallback);

// minImageCount raised to 2, then lowered to a nonzero maxImageCount.
uint32_t vulkanChooseImageCount(const VkSurfaceCapabilitiesKHR& p_caps);

// currentExtent unless its width is UINT32_MAX; then the pixel size clamped
// to the surface limits.
VkExtent2D vulkanChooseExtent(const VkSurfaceCapabilitiesKHR& p_caps, double p_pixelWidth, double p_pixelHeight);

VkCompositeAlphaFlagBitsKHR vulkanChooseCompositeAlpha(VkCompositeAlphaFlagsKHR p_supported);

// One depth-stencil candidate and whether the device can attach it.
struct VulkanDepthCandidate {
    VkFormat m_format;
    uint32_t m_depthBits;
    uint32_t m_stencilBits;
    bool_t m_supported;
};

// The candidates in order of preference: D32_S8, D24_S8, D16_S8, D32, D16.
extern const VulkanDepthCandidate g_vulkanDepthCandidates[5];

// Among the supported candidates with exactly the wanted stencil bits, the
// first whose depth bits are nearest the wanted ones; VK_FORMAT_UNDEFINED
// when none has those stencil bits.
VkFormat vulkanChooseDepthFormat(const VulkanDepthCandidate* p_candidates, uint32_t p_count, uint32_t p_depthBits,
                                 uint32_t p_stencilBits);

// Whether the depth format carries a stencil aspect.
bool_t vulkanDepthFormatHasStencil(VkFormat p_format);

// The enumerant name of a colour space, or "Unhandled VkColorSpaceKHR".
const char* vulkanColorSpaceName(VkColorSpaceKHR p_colorSpace);

}  // namespace vek

#endif
