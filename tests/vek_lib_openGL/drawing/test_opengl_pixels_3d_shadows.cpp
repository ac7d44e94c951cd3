// The shared pixel tests of 3D shadows on the OpenGL device.
#include "vek_graphics/context/vek_test_pixels_3d_shadows.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace vek_test_pixels_3d_shadows {

INSTANTIATE_TEST_SUITE_P(OpenGL, DevicePixels3DShadowsTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_3d_shadows
