/*
 * Turns the capabilities a surface and device report into one concrete value for each swapchain
 * setting. The functions keep no state and do not call one another, so a caller can run them in
 * whatever order suits it. The surface format and present mode choices return success and leave
 * p_chosen as it was on failure; the depth choice signals failure with VK_FORMAT_UNDEFINED
 * instead. The depth table feeds that last choice once device support has been filled in.
 */
#include "vek_lib_vulkan/frames/vek_vulkan_surface_choices.h"

#include <cstdlib>

namespace vek {

// m_supported is 0 in each row and the table is const, so handing it as it stands to
// vulkanChooseDepthFormat gives VK_FORMAT_UNDEFINED; support has to be marked in a copy. Row order
// settles ties there.
const VulkanDepthCandidate g_vulkanDepthCandidates[5] = {
    {VK_FORMAT_D32_SFLOAT_S8_UINT, 32, 8, 0}, {VK_FORMAT_D24_UNORM_S8_UINT, 24, 8, 0},
    {VK_FORMAT_D16_UNORM_S8_UINT, 16, 8, 0},  {VK_FORMAT_D32_SFLOAT, 32, 0, 0},
    {VK_FORMAT_D16_UNORM, 16, 0, 0},
};

bool_t vulkanChooseSurfaceFormat(const VkSurfaceFormatKHR* p_formats, uint32_t p_count, VkSurfaceFormatKHR& p_chosen)
{
    if (p_formats == nullptr || p_count == 0) {
        return 0;
    }
    // A lone undefined entry means the surface has no preference. It names no usable format, so
    // both fields are filled in here rather than copied.
    if (p_count == 1 && p_formats[0].format == VK_FORMAT_UNDEFINED) {
        p_chosen.format = VK_FORMAT_B8G8R8A8_UNORM;
        p_chosen.colorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
        return 1;
    }
    static const VkFormat preferred[] = {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_B8G8R8A8_SRGB,
                                         VK_FORMAT_R8G8B8A8_SRGB};
    // Preference is the outer loop, so it outranks list order: for R8G8B8A8_UNORM followed by
    // B8G8R8A8_UNORM the second entry wins. The colour space comes along with the matching entry,
    // and the first entry of a format is taken whatever its colour space.
    for (VkFormat format : preferred) {
        for (uint32_t i = 0; i < p_count; ++i) {
            if (p_formats[i].format == format) {
                p_chosen = p_formats[i];
                return 1;
            }
        }
    }
    p_chosen = p_formats[0];
    return 1;
}

bool_t vulkanChoosePresentMode(const VkPresentModeKHR* p_modes, uint32_t p_count, bool_t p_verticalSync,
                               VkPresentModeKHR& p_chosen, bool_t& p_fallback)
{
    p_fallback = 0;
    // The null test sits in the loop condition, so a null list counts as empty even with a nonzero
    // p_count.
    auto listed = [p_modes, p_count](VkPresentModeKHR p_mode) {
        for (uint32_t i = 0; p_modes != nullptr && i < p_count; ++i) {
            if (p_modes[i] == p_mode) {
                return true;
            }
        }
        return false;
    };
    if (!p_verticalSync) {
        if (listed(VK_PRESENT_MODE_MAILBOX_KHR)) {
            p_chosen = VK_PRESENT_MODE_MAILBOX_KHR;
            return 1;
        }
        if (listed(VK_PRESENT_MODE_IMMEDIATE_KHR)) {
            p_chosen = VK_PRESENT_MODE_IMMEDIATE_KHR;
            return 1;
        }
        // Marks that tearing or low latency was asked for but FIFO will be used; it is set before
        // FIFO is known to be listed.
        p_fallback = 1;
    }
    if (listed(VK_PRESENT_MODE_FIFO_KHR)) {
        p_chosen = VK_PRESENT_MODE_FIFO_KHR;
        return 1;
    }
    // Nothing was chosen, so the flag set above is withdrawn: p_fallback is 1 only together with a
    // return of 1.
    p_fallback = 0;
    return 0;
}

uint32_t vulkanChooseImageCount(const VkSurfaceCapabilitiesKHR& p_caps)
{
    uint32_t count = p_caps.minImageCount < 2 ? 2 : p_caps.minImageCount;
    // A maxImageCount of 0 means no upper limit, so it must not be used as a bound. A minimum of 1
    // with maximum 0 gives 2, with maximum 1 gives 1; a minimum of 3 with maximum 8 gives 3.
    if (p_caps.maxImageCount != 0 && p_caps.maxImageCount < count) {
        count = p_caps.maxImageCount;
    }
    return count;
}

VkExtent2D vulkanChooseExtent(const VkSurfaceCapabilitiesKHR& p_caps, double p_pixelWidth, double p_pixelHeight)
{
    // UINT32_MAX is Vulkan's sign that the swapchain decides the surface size. Otherwise the
    // surface dictates it and the pixel arguments are ignored.
    if (p_caps.currentExtent.width != UINT32_MAX) {
        return p_caps.currentExtent;
    }
    auto clamp = [](double p_value, uint32_t p_min, uint32_t p_max) {
        // The range is tested before the cast because converting a double outside the range of
        // uint32_t is undefined in C++. The fraction is dropped, so 1279.9 becomes 1279, and a
        // negative size becomes 0 and is then raised to p_min.
        const uint32_t value = p_value <= 0.0 ? 0 : p_value >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(p_value);
        if (value < p_min) {
            return p_min;
        }
        return value > p_max ? p_max : value;
    };
    VkExtent2D extent;
    extent.width = clamp(p_pixelWidth, p_caps.minImageExtent.width, p_caps.maxImageExtent.width);
    extent.height = clamp(p_pixelHeight, p_caps.minImageExtent.height, p_caps.maxImageExtent.height);
    return extent;
}

// Returns the first mode in the order below that is set in p_supported, so opaque wins wherever it
// is offered. A mask with none of the four bits also gives opaque.
VkCompositeAlphaFlagBitsKHR vulkanChooseCompositeAlpha(VkCompositeAlphaFlagsKHR p_supported)
{
    static const VkCompositeAlphaFlagBitsKHR order[] = {
        VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
        VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR};
    for (VkCompositeAlphaFlagBitsKHR bit : order) {
        if ((p_supported & bit) != 0) {
            return bit;
        }
    }
    return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

VkFormat vulkanChooseDepthFormat(const VulkanDepthCandidate* p_candidates, uint32_t p_count, uint32_t p_depthBits,
                                 uint32_t p_stencilBits)
{
    VkFormat chosen = VK_FORMAT_UNDEFINED;
    // Larger than the distances the table's 16 to 32 bit depths give for ordinary requests. A
    // candidate has to be strictly nearer than this to be chosen at all.
    long best = 65535;
    for (uint32_t i = 0; i < p_count; ++i) {
        const VulkanDepthCandidate& candidate = p_candidates[i];
        if (!candidate.m_supported || candidate.m_stencilBits != p_stencilBits) {
            continue;
        }
        // The operands are made signed first: 16 minus 24 in uint32_t would wrap to 4294967288
        // instead of giving a distance of 8.
        const long distance = std::labs(static_cast<long>(candidate.m_depthBits) - static_cast<long>(p_depthBits));
        // The strict comparison keeps the earlier candidate on a tie. For 24 depth and 0 stencil
        // bits, D32 and D16 are both 8 away, so D32 is chosen when both are supported.
        if (distance < best) {
            best = distance;
            chosen = candidate.m_format;
        }
    }
    return chosen;
}

bool_t vulkanDepthFormatHasStencil(VkFormat p_format)
{
    return p_format == VK_FORMAT_D16_UNORM_S8_UINT || p_format == VK_FORMAT_D24_UNORM_S8_UINT ||
           p_format == VK_FORMAT_D32_SFLOAT_S8_UINT;
}

// The result is a string literal, so it is never null, stays valid for the life of the program and
// must not be freed.
const char* vulkanColorSpaceName(VkColorSpaceKHR p_colorSpace)
{
    switch (p_colorSpace) {
    case VK_COLOR_SPACE_SRGB_NONLINEAR_KHR: return "VK_COLOR_SPACE_SRGB_NONLINEAR_KHR";
    case VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT: return "VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT";
    case VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT: return "VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT";
    case VK_COLOR_SPACE_DISPLAY_P3_LINEAR_EXT: return "VK_COLOR_SPACE_DISPLAY_P3_LINEAR_EXT";
    case VK_COLOR_SPACE_DCI_P3_NONLINEAR_EXT: return "VK_COLOR_SPACE_DCI_P3_NONLINEAR_EXT";
    case VK_COLOR_SPACE_BT709_LINEAR_EXT: return "VK_COLOR_SPACE_BT709_LINEAR_EXT";
    case VK_COLOR_SPACE_BT709_NONLINEAR_EXT: return "VK_COLOR_SPACE_BT709_NONLINEAR_EXT";
    case VK_COLOR_SPACE_BT2020_LINEAR_EXT: return "VK_COLOR_SPACE_BT2020_LINEAR_EXT";
    case VK_COLOR_SPACE_HDR10_ST2084_EXT: return "VK_COLOR_SPACE_HDR10_ST2084_EXT";
    case VK_COLOR_SPACE_DOLBYVISION_EXT: return "VK_COLOR_SPACE_DOLBYVISION_EXT";
    case VK_COLOR_SPACE_HDR10_HLG_EXT: return "VK_COLOR_SPACE_HDR10_HLG_EXT";
    case VK_COLOR_SPACE_ADOBERGB_LINEAR_EXT: return "VK_COLOR_SPACE_ADOBERGB_LINEAR_EXT";
    case VK_COLOR_SPACE_ADOBERGB_NONLINEAR_EXT: return "VK_COLOR_SPACE_ADOBERGB_NONLINEAR_EXT";
    case VK_COLOR_SPACE_PASS_THROUGH_EXT: return "VK_COLOR_SPACE_PASS_THROUGH_EXT";
    case VK_COLOR_SPACE_EXTENDED_SRGB_NONLINEAR_EXT: return "VK_COLOR_SPACE_EXTENDED_SRGB_NONLINEAR_EXT";
    case VK_COLOR_SPACE_DISPLAY_NATIVE_AMD: return "VK_COLOR_SPACE_DISPLAY_NATIVE_AMD";
    default: return "Unhandled VkColorSpaceKHR";
    }
}

}  // namespace vek
