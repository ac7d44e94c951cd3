// The shared pixel tests of 2D rectangles on the Vulkan device.
#include "vek_graphics/context/vek_test_pixels_2d_rectangles.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_pixels_2d_rectangles {

INSTANTIATE_TEST_SUITE_P(Vulkan, DevicePixelsRectanglesTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);
// The own buffers in the shorter run too (the other suites draw with them in
// the whole sets only).
INSTANTIATE_TEST_SUITE_P(VulkanOwnUniformBuffers, DevicePixelsRectanglesTest,
                         ::testing::Values(&vek_test::vulkanOwnUniformBuffersPixelsKit()), vek_test::pixelsKitName);

}  // namespace vek_test_pixels_2d_rectangles
