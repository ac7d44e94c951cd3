// The shared pixel tests of 2D paths on the OpenGL device.
#include "vek_graphics/context/vek_test_pixels_2d_paths.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace vek_test_pixels_2d_paths {

INSTANTIATE_TEST_SUITE_P(OpenGL, DevicePixelsPathsTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_2d_paths
