// The Vulkan device in the shared pixel tests of 2D drawing
// (vek_test_device_pixels_2d.h): its kit, and the fixture of the Vulkan-only
// pixel tests (3D, text, filters), the harness's helpers over the Vulkan
// device fixture.
#ifndef VEK_TEST_VULKAN_DRAW_2D_PIXELS_H
#define VEK_TEST_VULKAN_DRAW_2D_PIXELS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"

namespace vek_test {

// Lavapipe with the validation layer; the default resources are uploaded
// after initialize; the frames are captured; lines are straight and one
// pixel wide; a stretched framed rectangle draws its centre only.
inline const PixelsDeviceKit& vulkanPixelsKit()
{
    static const PixelsDeviceKit s_kit = {
        "Vulkan",
        "VulkanGraphicsDevice",
        [] { return vulkanDeviceSkipReason(); },
        [] { VulkanValidationLog::instance().enable(); },
        [](vek::ApplicationData* p_data) {
            p_data->m_libShadercInitialize = &vek::libShadercInitialize;
            p_data->m_libVulkanInitialize = &vek::libVulkanInitialize;
            return p_data->libVulkanInitialize();
        },
        [](vek::IGraphicsDevice* p_device) {
            vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(p_device);
            return device != nullptr && device->flushPendingUploads() != 0;
        },
        [] {
            std::vector<std::string> errors;
            for (const std::string& line : VulkanValidationLog::instance().errors()) {
                errors.push_back("validation: " + line);
            }
            return errors;
        },
        true,
        false,
        false,
        false,
    };
    return s_kit;
}

class VulkanPixelsTest : public VulkanDeviceTest, public DevicePixels2D {
protected:
    void SetUp() override
    {
        m_privateXServer = true;
        m_initializeInSetUp = false;
        m_windowWidth = kWidth;
        m_windowHeight = kHeight;
        VulkanDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(startContext(vulkanPixelsKit(), m_device, m_x11.get(), programSettings()));
    }

    void TearDown() override
    {
        stopContext();
        VulkanDeviceTest::TearDown();
    }

    std::string pixelsLogText() const override { return logText(); }
};

}  // namespace vek_test

#endif
