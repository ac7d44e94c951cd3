// What a started device falls back on, read back from the device: the
// identity transform uniform buffer, the 32 x 32 opaque black texture and
// the two one-record path storage buffers; they do not keep the device
// alive, and its release leaves nothing (validation at teardown).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"

namespace test_vulkan_device_default_resources {

using namespace vek_test;

namespace {

class VulkanDeviceDefaultResourcesTest : public VulkanTextureTest {};

std::vector<uint8_t> bytesOf(const void* p_data, size_t p_size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(p_data);
    return std::vector<uint8_t>(bytes, bytes + p_size);
}

}  // namespace

TEST_F(VulkanDeviceDefaultResourcesTest, TransformBufferHoldsTwoIdentities)
{
    vek::VulkanUniformBuffer* buffer =
        dynamic_cast<vek::VulkanUniformBuffer*>(m_device->m_defaultTransformUniformBuffer);
    ASSERT_NE(nullptr, buffer);
    ASSERT_EQ(128u, buffer->getBufferSize());
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<uint8_t> expected = bytesOf(identity, sizeof(identity));
    expected.insert(expected.end(), expected.begin(), expected.end());
    ASSERT_TRUE(mappableBlock(m_device, buffer->getVkDeviceMemory()));
    EXPECT_EQ(expected, readBackMemory(m_device, buffer->getVkDeviceMemory(), 128, buffer->getBufferOffset()));
}

TEST_F(VulkanDeviceDefaultResourcesTest, EmptyTextureIsOpaqueBlack)
{
    vek::VulkanImageTexture2D* texture = dynamic_cast<vek::VulkanImageTexture2D*>(m_device->m_emptyImageTexture2D);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(32u, texture->getWidth());
    EXPECT_EQ(32u, texture->getHeight());
    EXPECT_EQ(vek::VEK_PIXEL_FORMAT_RGBA_32, texture->getPixelFormat());
    std::vector<uint8_t> expected;
    for (int i = 0; i < 32 * 32; ++i) {
        expected.insert(expected.end(), {0, 0, 0, 255});
    }
    EXPECT_EQ(expected, readBack(texture, 4));
}

TEST_F(VulkanDeviceDefaultResourcesTest, PathBuffersHoldOneDefaultRecordEach)
{
    const vek::GPUPathContourShaderData contour;
    const vek::GPUPathSegmentShaderData segment;
    struct Case {
        vek::IDeviceStorageBuffer* m_buffer;
        std::vector<uint8_t> m_expected;
    };
    const Case cases[] = {
        {m_device->m_emptyPathContoursStorageBuffer, bytesOf(&contour, sizeof(contour))},
        {m_device->m_emptyPathSegmentsStorageBuffer, bytesOf(&segment, sizeof(segment))},
    };
    for (const Case& c : cases) {
        vek::VulkanStorageBuffer* buffer = dynamic_cast<vek::VulkanStorageBuffer*>(c.m_buffer);
        ASSERT_NE(nullptr, buffer);
        ASSERT_EQ(c.m_expected.size(), buffer->getBufferSize());
        ASSERT_TRUE(mappableBlock(m_device, buffer->getVkDeviceMemory()));
        EXPECT_EQ(c.m_expected, readBackMemory(m_device, buffer->getVkDeviceMemory(), c.m_expected.size()));
    }
}

// The device's holders alone keep it: a second device started and released
// goes with everything it made (the layer reports any object left behind).
TEST_F(VulkanDeviceDefaultResourcesTest, DefaultResourcesDoNotKeepTheDeviceAlive)
{
    // The resources do hold the device; initialize handed those references back.
    EXPECT_GT(m_device->m_defaultResourceDeviceReferences, 0u);
    EXPECT_EQ(0u, m_device->getReferenceCount());
    vek::VulkanGraphicsDevice* second = createDevice();
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(1, second->initialize(m_x11->m_window, programSettings())) << logText();
    EXPECT_EQ(0u, second->getReferenceCount());
    second->addRef();
    second->release();
    EXPECT_EQ(0u, second->getReferenceCount());
    second->release();
    EXPECT_TRUE(VulkanValidationLog::instance().errors().empty());
}

}  // namespace test_vulkan_device_default_resources
