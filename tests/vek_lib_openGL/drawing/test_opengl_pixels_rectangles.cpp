// The shared pixel tests of 2D rectangles on the OpenGL device.
#include "vek_graphics/context/vek_test_pixels_2d_rectangles.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace vek_test_pixels_2d_rectangles {

INSTANTIATE_TEST_SUITE_P(OpenGL, DevicePixelsRectanglesTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_2d_rectangles
