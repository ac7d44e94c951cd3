// The shared pixel tests of linear 3D targets on the Vulkan device.
#include "vek_graphics/context/vek_test_pixels_3d_linear.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_pixels_3d_linear {

INSTANTIATE_TEST_SUITE_P(Vulkan, DevicePixels3DLinearTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_3d_linear
