// A test program that must fail under the leak checker: it starts an OpenGL
// device as every device test does (llvmpipe through GLX, the same leak
// suppressions), makes one framework allocation it never frees, draws a
// frame and releases the device. The leak check at exit has to report that
// allocation, and only it: the driver's own leaks stay suppressed, the
// framework's never.
#include <gtest/gtest.h>

#include <cstring>

#include "vek_common/base/vek_memory.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"

namespace {

class OpenGLLeakCheck : public vek_test::OpenGLDeviceTest {};

// Out of line, so that no pointer to the block is left on the stack of the
// test when the checker scans it.
__attribute__((noinline)) void leakOneFrameworkAllocation()
{
    void* block = vek_allocateMemory(4099);
    ASSERT_NE(nullptr, block);
    std::memset(block, 0x5a, 4099);
}

TEST_F(OpenGLLeakCheck, LeaksOneBlockWhileTheDeviceRuns)
{
    leakOneFrameworkAllocation();
    ASSERT_EQ(1, m_device->beginFrameRendering(vek::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    m_device->endFrameRendering(1);
}

}  // namespace
