// The descriptor set of a 2D draw's environment and transform uniform
// buffers, on a started device under the validation layer (which checks the
// written descriptors against the buffers), and the refusal of an exhausted
// pool.
#include <gtest/gtest.h>

#include <string>

#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_vulkan_transform_descriptor_set {

using namespace vek_test;

namespace {

// Takes the place of vkAllocateDescriptorSets. It leaves the output handle alone, so the test can
// see whether the caller's set was touched.
VkResult VKAPI_CALL exhaustedPool(VkDevice, const VkDescriptorSetAllocateInfo*, VkDescriptorSet*)
{
    return VK_ERROR_OUT_OF_POOL_MEMORY;
}

class VulkanTransformDescriptorSetTest : public VulkanDeviceTest {
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        // A skip or fatal failure in the base only ends the base's SetUp, so it has to be checked
        // here before m_device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Bound by reference, so each buffer is in m_buffers as soon as it exists and TearDown
        // releases it even if a later assertion ends SetUp.
        for (vek::VulkanUniformBuffer*& buffer : m_buffers) {
            buffer = new vek::VulkanUniformBuffer();
            buffer->m_buffer = m_device->createVulkanBuffer(
                VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
            ASSERT_NE(nullptr, buffer->m_buffer);
        }
        ASSERT_EQ(1, m_buffers[0]->m_buffer->resize(1024));
        ASSERT_EQ(1, m_buffers[1]->m_buffer->resize(128));
        // One set of the device's layout.
        const VkDescriptorPoolSize sizes[3] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 3},
                                               {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 3},
                                               {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 12}};
        VkDescriptorPoolCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // The pool has room for a single set, so a test can allocate from it successfully just
        // once.
        info.maxSets = 1;
        info.poolSizeCount = 3;
        info.pPoolSizes = sizes;
        ASSERT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateDescriptorPool(m_device->m_vkDevice, &info, nullptr, &m_pool));
    }

    void TearDown() override
    {
        // Google Test runs TearDown after a failed or skipped SetUp too, hence the null checks.
        // The pool has to go while the device still exists.
        if (m_pool != VK_NULL_HANDLE) {
            m_device->m_vk.vkDestroyDescriptorPool(m_device->m_vkDevice, m_pool, nullptr);
        }
        for (vek::VulkanUniformBuffer* buffer : m_buffers) {
            if (buffer != nullptr) {
                buffer->release();
            }
        }
        VulkanDeviceTest::TearDown();
    }

    vek::VulkanUniformBuffer* m_buffers[2] = {nullptr, nullptr};
    VkDescriptorPool m_pool = VK_NULL_HANDLE;
};

const char* const kSource = " lib_vulkan bool_t vek::VulkanGraphicsDevice::initDescriptorSetForTransform("
                            "vek::VulkanUniformBuffer*, vek::VulkanUniformBuffer*, VkDescriptorPool, "
                            "VkDescriptorSet_T*&)";

}  // namespace

TEST_F(VulkanTransformDescriptorSetTest, WritesBothBindings)
{
    VkDescriptorSet set = VK_NULL_HANDLE;
    EXPECT_EQ(1, m_device->initDescriptorSetForTransform(m_buffers[0], m_buffers[1], m_pool, set));
    EXPECT_NE(VK_NULL_HANDLE, set);
    // The marker that a reported error carries, as in kSource, must not appear in the log.
    EXPECT_EQ(std::string::npos, logText().find(" lib_vulkan ")) << logText();
}

TEST_F(VulkanTransformDescriptorSetTest, ExhaustedPoolIsReported)
{
    m_device->m_vk.vkAllocateDescriptorSets = &exhaustedPool;
    // A recognisable made-up handle: it must come back unchanged, neither overwritten nor set to
    // null.
    VkDescriptorSet set = reinterpret_cast<VkDescriptorSet>(uintptr_t(0x77));
    EXPECT_EQ(0, m_device->initDescriptorSetForTransform(m_buffers[0], m_buffers[1], m_pool, set));
    EXPECT_EQ(reinterpret_cast<VkDescriptorSet>(uintptr_t(0x77)), set);
    // The result is logged as unsigned hex: VK_ERROR_OUT_OF_POOL_MEMORY is -1000069000, which is
    // 0xC4642878 in 32 bits.
    EXPECT_EQ(1u, countLogTextLines(logText(), kSource, "vkAllocateDescriptorSets returned error: 0xC4642878"))
        << logText();
}

}  // namespace test_vulkan_transform_descriptor_set
