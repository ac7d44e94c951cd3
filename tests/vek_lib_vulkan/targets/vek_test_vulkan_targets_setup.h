// A device rendering into the test window (so that its frame depth format
// and sample count are chosen) with the render-target hooks installed.
// Target textures a test makes are released before the device.
#ifndef VEK_TEST_VULKAN_TARGETS_SETUP_H
#define VEK_TEST_VULKAN_TARGETS_SETUP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/targets/vek_test_vulkan_target_hooks.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek_test {

class VulkanTargetsTest : public VulkanFramesTest {
protected:
    void SetUp() override
    {
        VulkanFramesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        m_hooks = &installTargetHooks(m_device);
    }

    void TearDown() override
    {
        for (vek::VulkanImageTexture2D* texture : m_textures) {
            texture->release();
        }
        m_textures.clear();
        VulkanFramesTest::TearDown();
    }

    // A target texture the fixture releases (null when none was made).
    vek::VulkanImageTexture2D* keep(vek::VulkanImageTexture2D* p_texture)
    {
        if (p_texture != nullptr) {
            m_textures.push_back(p_texture);
        }
        return p_texture;
    }

    // Whether optimal-tiling images of p_format can be p_usage attachments.
    bool supports(VkFormat p_format, VkFormatFeatureFlags p_features)
    {
        VkFormatProperties properties = {};
        m_device->m_vk.vkGetPhysicalDeviceFormatProperties(m_device->m_vkPhysicalDevice, p_format, &properties);
        return (properties.optimalTilingFeatures & p_features) == p_features;
    }

    static size_t countLogged(const std::string& p_part)
    {
        size_t count = 0;
        for (const LoggedLine& line : loggedLines()) {
            count += line.m_message.find(p_part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    TargetHooks* m_hooks = nullptr;
    std::vector<vek::VulkanImageTexture2D*> m_textures;
};

}  // namespace vek_test

#endif
