// The shared pixel tests of screen filters on the OpenGL device.
#include "vek_graphics/context/vek_test_pixels_filters.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace vek_test_pixels_filters {

INSTANTIATE_TEST_SUITE_P(OpenGL, DevicePixelsFiltersTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_filters
