// The shared pixel tests of 2D paths on the Vulkan device.
#include "vek_graphics/context/vek_test_pixels_2d_paths.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_pixels_2d_paths {

INSTANTIATE_TEST_SUITE_P(Vulkan, DevicePixelsPathsTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);
INSTANTIATE_TEST_SUITE_P(VulkanOwnUniformBuffers, DevicePixelsPathsTest,
                         ::testing::ValuesIn(vek_test::vulkanOwnUniformBuffersPixelsKits()), vek_test::pixelsKitName);

}  // namespace vek_test_pixels_2d_paths
