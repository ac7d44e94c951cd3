// The shared tests of real glyph layout, measurement and hit testing on the
// OpenGL device.
#include "vek_graphics/context/vek_test_text_real_glyphs.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace vek_test_text_real_glyphs {

INSTANTIATE_TEST_SUITE_P(OpenGL, DeviceTextRealGlyphsTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_text_real_glyphs
