// The shared pixel tests of 3D meshes on the Vulkan device.
#include "vek_graphics/context/vek_test_pixels_3d_meshes.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_pixels_3d_meshes {

INSTANTIATE_TEST_SUITE_P(Vulkan, DevicePixels3DMeshesTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);
INSTANTIATE_TEST_SUITE_P(VulkanOwnUniformBuffers, DevicePixels3DMeshesTest,
                         ::testing::ValuesIn(vek_test::vulkanOwnUniformBuffersPixelsKits()), vek_test::pixelsKitName);

}  // namespace vek_test_pixels_3d_meshes
