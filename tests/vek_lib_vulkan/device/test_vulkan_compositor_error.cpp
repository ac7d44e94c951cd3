// weston ending the connection with an error under the Vulkan device of a
// program that sets no end on a lost display, right after each request from
// the device's start to its first frame: the device's calls fail, releasing
// the device, the window and the display returns, the validation layer
// reports nothing, and the process ends cleanly; the runs whose error the
// driver read in its own call are counted and told.
#include <gtest/gtest.h>

#include <unistd.h>

#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_system/wayland/vek_test_device_compositor_error.h"
#include "vek_test_forked_death_tests.h"

namespace test_vulkan_compositor_error {

using namespace vek;
using namespace vek_test;

TEST(VulkanCompositorError, TheDeviceCallsFailAndTheReleaseReturns)
{
    if (access(lavapipeIcdFile().c_str(), R_OK) != 0) {
        GTEST_SKIP() << "no lavapipe: " << lavapipeIcdFile() << " is missing (package mesa-vulkan-drivers)";
    }
    const auto makeDevice = [](WaylandSetup& p_setup) { return makeValidatedVulkanDevice(p_setup.get()); };
    ForkedDeathTests forked;
    CompositorErrorRuns runs;
    for (const size_t request : compositorErrorRequests({1, 24, 31, 45, 52})) {
        if (runs.pastTheFirstFrame()) {
            break;
        }
        SCOPED_TRACE("the error after request " + std::to_string(request));
        EXPECT_EXIT(endTheConnectionUnderADevice(request, makeDevice, {"libvulkan_lvp", "libVkLayer_khronos"},
                                                 &printValidationErrors),
                    runs.takeEnd(request), "");
    }
    // A sweep reaches past the start.
    EXPECT_TRUE(!isCompositorErrorSweep() || runs.pastTheFirstFrame());
    std::printf("%s\n", runs.report().c_str());
}

}  // namespace test_vulkan_compositor_error
