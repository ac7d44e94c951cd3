// The choices of a surface rebuild, as tables of what a surface or physical
// device may report and what the rebuild must pick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_lib_vulkan/frames/vek_vulkan_surface_choices.h"

namespace {

// Feeds the surface choice functions hand-written lists, limits and support flags, and compares
// each result with the expected pick. No device or surface is created, because the functions take
// plain Vulkan values. Most tests loop over a local table whose rows pair an input with its
// answer, so a new rule is covered by adding a row. The tests share no state and can run in any
// order.
TEST(VulkanSurfaceChoices, SurfaceFormatFollowsPreferenceNotListOrder)
{
    struct Case {
        std::vector<VkSurfaceFormatKHR> m_listed;
        VkFormat m_format;
        VkColorSpaceKHR m_colorSpace;
    };
    const VkColorSpaceKHR srgb = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    const VkColorSpaceKHR p3 = VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT;
    // A lone undefined entry means the surface has no preference, so the default format and sRGB
    // are expected even though the entry names P3. Otherwise a preferred format wins from any
    // position and brings its own colour space: RGBA8 UNORM beats the BGRA8 SRGB listed before it.
    // When nothing listed is preferred, as with the 10-bit and 565 entries, the first one is
    // taken.
    const Case cases[] = {
        {{{VK_FORMAT_UNDEFINED, p3}}, VK_FORMAT_B8G8R8A8_UNORM, srgb},
        {{{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_R8G8B8A8_UNORM, p3}}, VK_FORMAT_R8G8B8A8_UNORM, p3},
        {{{VK_FORMAT_R8G8B8A8_SRGB, srgb}, {VK_FORMAT_B8G8R8A8_SRGB, p3}}, VK_FORMAT_B8G8R8A8_SRGB, p3},
        {{{VK_FORMAT_A2B10G10R10_UNORM_PACK32, p3}, {VK_FORMAT_R5G6B5_UNORM_PACK16, srgb}},
         VK_FORMAT_A2B10G10R10_UNORM_PACK32, p3},
        // An undefined entry among others is an ordinary entry.
        {{{VK_FORMAT_UNDEFINED, srgb}, {VK_FORMAT_R8G8B8A8_SRGB, p3}}, VK_FORMAT_R8G8B8A8_SRGB, p3},
    };
    for (const Case& c : cases) {
        VkSurfaceFormatKHR chosen = {};
        ASSERT_TRUE(vek::vulkanChooseSurfaceFormat(c.m_listed.data(), uint32_t(c.m_listed.size()), chosen));
        EXPECT_EQ(c.m_format, chosen.format);
        EXPECT_EQ(c.m_colorSpace, chosen.colorSpace);
    }
    VkSurfaceFormatKHR chosen = {};
    // An empty list is reported through the return value, since there is no entry to choose.
    EXPECT_FALSE(vek::vulkanChooseSurfaceFormat(nullptr, 0, chosen));
}

TEST(VulkanSurfaceChoices, PresentModeHonoursVsyncAndFallsBackToFifo)
{
    struct Case {
        std::vector<VkPresentModeKHR> m_listed;
        bool_t m_vsync;
        bool_t m_found;
        VkPresentModeKHR m_mode;
        bool_t m_fallback;
    };
    // With vsync only FIFO will do, so a list holding just mailbox finds nothing. Without vsync
    // the order is mailbox, immediate, then FIFO, and only that last step sets the fallback flag,
    // because the caller then gets vsync it did not ask for.
    const Case cases[] = {
        {{VK_PRESENT_MODE_MAILBOX_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR, VK_PRESENT_MODE_FIFO_KHR}, 1, 1,
         VK_PRESENT_MODE_FIFO_KHR, 0},
        {{VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR, VK_PRESENT_MODE_MAILBOX_KHR}, 0, 1,
         VK_PRESENT_MODE_MAILBOX_KHR, 0},
        {{VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR}, 0, 1, VK_PRESENT_MODE_IMMEDIATE_KHR, 0},
        {{VK_PRESENT_MODE_FIFO_KHR}, 0, 1, VK_PRESENT_MODE_FIFO_KHR, 1},
        {{VK_PRESENT_MODE_MAILBOX_KHR}, 1, 0, VK_PRESENT_MODE_FIFO_KHR, 0},
        {{}, 0, 0, VK_PRESENT_MODE_FIFO_KHR, 0},
    };
    for (const Case& c : cases) {
        VkPresentModeKHR mode = VK_PRESENT_MODE_FIFO_KHR;
        bool_t fallback = 0;
        EXPECT_EQ(c.m_found, vek::vulkanChoosePresentMode(c.m_listed.data(), uint32_t(c.m_listed.size()), c.m_vsync,
                                                          mode, fallback));
        // The mode is compared only when one was found; m_mode in the other rows is a filler.
        if (c.m_found) {
            EXPECT_EQ(c.m_mode, mode);
        }
        EXPECT_EQ(c.m_fallback, fallback);
    }
}

TEST(VulkanSurfaceChoices, ImageCountAndExtentStayInsideTheSurfaceLimits)
{
    struct Case {
        uint32_t m_min, m_max, m_count;
    };
    // The expected count is two, raised to the minimum and then capped by the maximum: {1, 8}
    // gives 2, {4, 8} gives 4 and {0, 1} gives 1. A maximum of 0 means no upper limit in Vulkan,
    // so {3, 0} stays at 3 and is not capped to 0.
    const Case counts[] = {{1, 8, 2}, {3, 0, 3}, {2, 2, 2}, {0, 1, 1}, {4, 8, 4}};
    for (const Case& c : counts) {
        VkSurfaceCapabilitiesKHR caps = {};
        caps.minImageCount = c.m_min;
        caps.maxImageCount = c.m_max;
        EXPECT_EQ(c.m_count, vek::vulkanChooseImageCount(caps)) << c.m_min << " " << c.m_max;
    }

    VkSurfaceCapabilitiesKHR caps = {};
    caps.currentExtent = {320, 200};
    caps.minImageExtent = {1, 1};
    caps.maxImageExtent = {4096, 4096};
    // A surface that reports its own extent decides the size, and the requested 100.7 by 50.2 is
    // ignored.
    VkExtent2D extent = vek::vulkanChooseExtent(caps, 100.7, 50.2);
    EXPECT_EQ(320u, extent.width);
    EXPECT_EQ(200u, extent.height);
    // UINT32_MAX in both fields is Vulkan's sign that the swapchain sets the size, so the
    // requested pixels now count.
    caps.currentExtent = {UINT32_MAX, UINT32_MAX};
    caps.minImageExtent = {64, 64};
    caps.maxImageExtent = {1000, 800};
    struct Pixel {
        double m_width, m_height;
        uint32_t m_expectedWidth, m_expectedHeight;
    };
    // Fractions are cut, not rounded, so 799.9 gives 799, and 50.2 is raised to the minimum of 64.
    // Converting -3.0 or 1e12 straight to uint32_t is undefined in C++, so the last row relies on
    // limiting the value before the conversion.
    const Pixel pixels[] = {{100.7, 50.2, 100, 64}, {5000.0, 799.9, 1000, 799}, {-3.0, 1e12, 64, 800}};
    for (const Pixel& p : pixels) {
        extent = vek::vulkanChooseExtent(caps, p.m_width, p.m_height);
        EXPECT_EQ(p.m_expectedWidth, extent.width);
        EXPECT_EQ(p.m_expectedHeight, extent.height);
    }
}

TEST(VulkanSurfaceChoices, CompositeAlphaTakesTheFirstSupportedBit)
{
    // An empty mask still yields a usable value, opaque.
    EXPECT_EQ(VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, vek::vulkanChooseCompositeAlpha(0));
    EXPECT_EQ(VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
              vek::vulkanChooseCompositeAlpha(VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR |
                                              VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR));
    EXPECT_EQ(VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR, vek::vulkanChooseCompositeAlpha(VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR));
}

TEST(VulkanSurfaceChoices, DepthFormatMatchesStencilBitsThenNearestDepth)
{
    // Supported flags in candidate order: D32_S8, D24_S8, D16_S8, D32, D16.
    struct Case {
        bool_t m_supported[5];
        uint32_t m_depth, m_stencil;
        VkFormat m_format;
    };
    // Stencil bits must match exactly, and depth only decides among the formats that remain. A
    // wish for 32/8 without D32_S8 therefore gives D24_S8, although plain D32 is supported. For
    // 24/0 both D32 and D16 are 8 bits away, and the tie goes to D32, the earlier candidate.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, 24, 8, VK_FORMAT_D24_UNORM_S8_UINT},
        {{0, 1, 0, 1, 0}, 32, 8, VK_FORMAT_D24_UNORM_S8_UINT},
        {{1, 1, 1, 1, 1}, 16, 0, VK_FORMAT_D16_UNORM},
        {{1, 1, 1, 1, 1}, 32, 8, VK_FORMAT_D32_SFLOAT_S8_UINT},
        {{1, 1, 1, 1, 1}, 24, 0, VK_FORMAT_D32_SFLOAT},
        // No candidate has the wanted stencil bits: none.
        {{1, 1, 1, 1, 1}, 24, 4, VK_FORMAT_UNDEFINED},
        {{0, 0, 0, 1, 1}, 24, 8, VK_FORMAT_UNDEFINED},
    };
    for (const Case& c : cases) {
        vek::VulkanDepthCandidate candidates[5];
        for (int i = 0; i < 5; ++i) {
            // Works on a copy so that the shared table keeps its own flags; only m_supported is
            // replaced, and the row's flags must follow the table's order.
            candidates[i] = vek::g_vulkanDepthCandidates[i];
            candidates[i].m_supported = c.m_supported[i];
        }
        EXPECT_EQ(c.m_format, vek::vulkanChooseDepthFormat(candidates, 5, c.m_depth, c.m_stencil))
            << c.m_depth << "/" << c.m_stencil;
    }
    EXPECT_TRUE(vek::vulkanDepthFormatHasStencil(VK_FORMAT_D24_UNORM_S8_UINT));
    EXPECT_FALSE(vek::vulkanDepthFormatHasStencil(VK_FORMAT_D32_SFLOAT));
}

TEST(VulkanSurfaceChoices, ColorSpaceNames)
{
    EXPECT_STREQ("VK_COLOR_SPACE_SRGB_NONLINEAR_KHR", vek::vulkanColorSpaceName(VK_COLOR_SPACE_SRGB_NONLINEAR_KHR));
    EXPECT_STREQ("VK_COLOR_SPACE_DISPLAY_NATIVE_AMD", vek::vulkanColorSpaceName(VK_COLOR_SPACE_DISPLAY_NATIVE_AMD));
    // A value outside the enum gets a fixed text, not a null pointer, so the result can be logged
    // directly.
    EXPECT_STREQ("Unhandled VkColorSpaceKHR", vek::vulkanColorSpaceName(static_cast<VkColorSpaceKHR>(12345)));
}

}  // namespace
