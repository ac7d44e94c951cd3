// The filters on a device rendering into the test window (160 x 120):
// frames opened and closed by hand, device textures of one colour, and the
// calls of the filter draws written down by record hooks that pass every
// call on to the driver.
#ifndef VEK_TEST_VULKAN_FILTERS_SETUP_H
#define VEK_TEST_VULKAN_FILTERS_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vek_common/graphics/vek_color.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_hooks.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek_test {

class VulkanFiltersTest : public VulkanFramesTest {
protected:
    void TearDown() override
    {
        for (vek::IObject* object : m_objects) {
            object->release();
        }
        m_objects.clear();
        VulkanFramesTest::TearDown();
    }

    // Record hooks that forward everything (the filter draws still run).
    RecordHooks& installForwardingHooks()
    {
        RecordHooks& hooks = installRecordHooks(m_device);
        hooks.m_forward = true;
        m_hooks = &hooks;
        return hooks;
    }

    ::testing::AssertionResult beginFrame(const vek::ColorRGBA<float>& p_clear = vek::ColorRGBA<float>(0, 0, 0, 1))
    {
        if (!m_device->prepareForRendering() || !m_device->beginFrameRendering(p_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "no frame\n" << logText();
        }
        if (m_hooks != nullptr) {
            m_hooks->m_calls.clear();
        }
        return ::testing::AssertionSuccess();
    }

    void endFrame() { m_device->endFrameRendering(1); }

    // The secondary command buffers executed in the frame so far.
    std::vector<VkCommandBuffer> filterDraws() const
    {
        std::vector<VkCommandBuffer> executed;
        for (const RecordedCall& call : m_hooks->callsInto(m_device->m_vkFrameCommandBuffer)) {
            if (call.m_name == "vkCmdExecuteCommands") {
                executed.push_back(reinterpret_cast<VkCommandBuffer>(uintptr_t(call.m_args[1])));
            }
        }
        return executed;
    }

    // The calls of p_name recorded into p_commandBuffer.
    std::vector<RecordedCall> callsNamed(VkCommandBuffer p_commandBuffer, const char* p_name) const
    {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : m_hooks->callsInto(p_commandBuffer)) {
            if (call.m_name == p_name) {
                found.push_back(call);
            }
        }
        return found;
    }

    // A device texture of one colour, uploaded; kept until teardown.
    vek::VulkanImageTexture2D* colorTexture(uint32_t p_width, uint32_t p_height, const uint8_t p_rgba[4])
    {
        vek::IImage* image = vek_createObject<vek::IImage>();
        EXPECT_NE(nullptr, image);
        if (image == nullptr) {
            return nullptr;
        }
        image->init(p_width, p_height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB,
                    vek::PixelFormatEnum(0), 0);
        uint8_t* data = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
        for (uint32_t y = 0; y < p_height; ++y) {
            for (uint32_t x = 0; x < p_width; ++x) {
                std::memcpy(data + size_t(y) * image->getPitch() + size_t(x) * 4, p_rgba, 4);
            }
        }
        vek::IDeviceImageTexture2D* texture = m_device->createDeviceImageTexture2DFromImage(
            int32_t(p_width), int32_t(p_height), vek::VEK_PIXEL_FORMAT_RGBA_32, image);
        image->release();
        EXPECT_NE(nullptr, texture) << logText();
        EXPECT_EQ(1, m_device->flushPendingUploads()) << logText();
        if (texture != nullptr) {
            m_objects.push_back(texture);
        }
        return const_cast<vek::VulkanImageTexture2D*>(vek::vek_classObjectOf<vek::VulkanImageTexture2D>(texture));
    }

    RecordHooks* m_hooks = nullptr;
    std::vector<vek::IObject*> m_objects;
};

}  // namespace vek_test

#endif
