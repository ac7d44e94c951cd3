// The shared pixel tests of 3D meshes on the OpenGL device.
#include "vek_graphics/context/vek_test_pixels_3d_meshes.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace vek_test_pixels_3d_meshes {

INSTANTIATE_TEST_SUITE_P(OpenGL, DevicePixels3DMeshesTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_3d_meshes
