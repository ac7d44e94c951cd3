// weston ending the connection with an error under the OpenGL device (EGL)
// of a program that sets no end on a lost display, right after each request
// from the device's start to its first frame: releasing the device, the
// window and the display returns, and the process ends cleanly; the runs
// whose error the driver read in its own call are counted and told.
#include <gtest/gtest.h>

#include "vek_lib_openGL/device/vek_test_opengl_device.h"
#include "vek_system/wayland/vek_test_device_compositor_error.h"
#include "vek_test_forked_death_tests.h"

namespace test_opengl_compositor_error {

using namespace vek;
using namespace vek_test;

TEST(OpenGLCompositorError, TheDeviceCallsFailAndTheReleaseReturns)
{
    const auto makeDevice = [](WaylandSetup& p_setup) -> IGraphicsDevice* {
        if (!startOpenGLModule(p_setup.get())) {
            return nullptr;
        }
        return createOpenGLDevice();
    };
    ForkedDeathTests forked;
    CompositorErrorRuns runs;
    for (const size_t request : compositorErrorRequests({1, 12, 25, 39})) {
        if (runs.pastTheFirstFrame()) {
            break;
        }
        SCOPED_TRACE("the error after request " + std::to_string(request));
        EXPECT_EXIT(endTheConnectionUnderADevice(request, makeDevice, {"libEGL_mesa", "_dri.so", "libgallium"}),
                    runs.takeEnd(request), "");
    }
    // A sweep reaches past the start.
    EXPECT_TRUE(!isCompositorErrorSweep() || runs.pastTheFirstFrame());
    std::printf("%s\n", runs.report().c_str());
}

}  // namespace test_opengl_compositor_error
