// The X server lost under the Vulkan device of a program that sets no end on
// a lost display: releasing the device, the window and the display returns,
// the validation layer reports nothing, and the process ends cleanly.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_system/x11/vek_test_device_server_loss.h"

namespace test_vulkan_lost_display {

using namespace vek;
using namespace vek_test;

TEST(VulkanLostDisplay, TheReleaseAfterTheServerWentReturns)
{
    const std::string reason = vulkanDeviceSkipReason();
    if (!reason.empty()) {
        GTEST_SKIP() << reason;
    }
    const auto makeDevice = [](X11Setup& p_setup) { return makeValidatedVulkanDevice(p_setup.get()); };
    for (const DeviceServerLoss& loss : deviceServerLosses()) {
        SCOPED_TRACE(loss.name());
        EXPECT_EXIT(loseTheServerUnderADevice(loss, {"DRI3"}, makeDevice, &printValidationErrors),
                    testing::ExitedWithCode(kDeviceLossReleased), "");
    }
}

}  // namespace test_vulkan_lost_display
