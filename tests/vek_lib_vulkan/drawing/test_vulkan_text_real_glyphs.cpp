// The shared tests of real glyph layout, measurement and hit testing on the
// Vulkan device.
#include "vek_graphics/context/vek_test_text_real_glyphs.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_text_real_glyphs {

INSTANTIATE_TEST_SUITE_P(Vulkan, DeviceTextRealGlyphsTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_text_real_glyphs
