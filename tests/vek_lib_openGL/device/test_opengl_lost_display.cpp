// The X server lost under the OpenGL device of a program that sets no end on
// a lost display: releasing the device, the window and the display returns,
// and the process ends cleanly.
#include <gtest/gtest.h>

#include "vek_lib_openGL/device/vek_test_opengl_device.h"
#include "vek_system/x11/vek_test_device_server_loss.h"

namespace test_opengl_lost_display {

using namespace vek;
using namespace vek_test;

TEST(OpenGLLostDisplay, TheReleaseAfterTheServerWentReturns)
{
    for (const DeviceServerLoss& loss : deviceServerLosses()) {
        SCOPED_TRACE(loss.name());
        EXPECT_EXIT(loseTheServerUnderADevice(loss, {"GLX"},
                                              [](X11Setup& p_setup) -> IGraphicsDevice* {
                                                  if (!startOpenGLModule(p_setup.get())) {
                                                      return nullptr;
                                                  }
                                                  return createOpenGLDevice();
                                              }),
                    testing::ExitedWithCode(kDeviceLossReleased), "");
    }
}

}  // namespace test_opengl_lost_display
