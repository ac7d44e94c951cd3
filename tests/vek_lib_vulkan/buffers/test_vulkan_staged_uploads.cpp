// Buffers uploaded together on a real device: each reads back its own bytes
// (sizes that are no multiple of the alignment among them) through one
// staging buffer, the bytes are copied when gathered, an empty buffer
// gathers nothing, and what is still gathered goes up when the uploads go.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_staged_uploads.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"

namespace test_vulkan_staged_uploads {

using vek::VulkanBuffer;
using vek::VulkanStagedUploads;
using vek_test::bytePattern;

const uint32_t kStagedUsage = VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT;

class VulkanStagedUploadsTest : public vek_test::VulkanDeviceTest {
protected:
    std::vector<uint8_t> stagedContents(VulkanBuffer* p_buffer)
    {
        EXPECT_TRUE(m_device->flushPendingUploads());
        return vek_test::readBackBuffer(m_device, p_buffer->m_buffer, p_buffer->m_size);
    }
    size_t stagingBuffers() const { return size_t(m_device->m_pendingBufferReleases.getSize()); }
};

TEST_F(VulkanStagedUploadsTest, EachBufferGetsItsOwnBytesThroughOneStagingBuffer)
{
    const std::vector<size_t> sizes = {37, 4, 256, 1, 100};
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<VulkanBuffer*> buffers;
    const size_t before = stagingBuffers();
    {
        VulkanStagedUploads uploads(*m_device);
        for (size_t i = 0; i < sizes.size(); ++i) {
            bytes.push_back(bytePattern(sizes[i], uint8_t(17 * i + 1)));
            std::vector<uint8_t> source = bytes.back();
            buffers.push_back(uploads.upload(kStagedUsage, source.data(), source.size()));
            // Taken at once: the caller's bytes may change or go.
            std::fill(source.begin(), source.end(), uint8_t(0xEE));
            ASSERT_NE(nullptr, buffers.back());
            EXPECT_EQ(VkDeviceSize(sizes[i]), buffers.back()->m_size);
        }
        EXPECT_EQ(before, stagingBuffers());
        uploads.commit();
        EXPECT_EQ(before + 1, stagingBuffers());
        // A second commit has nothing left to copy.
        uploads.commit();
        EXPECT_EQ(before + 1, stagingBuffers());
    }
    for (size_t i = 0; i < buffers.size(); ++i) {
        EXPECT_EQ(bytes[i], stagedContents(buffers[i])) << i;
        buffers[i]->release();
    }
}

TEST_F(VulkanStagedUploadsTest, EmptyBufferGathersNothingAndTheEndCommits)
{
    const std::vector<uint8_t> bytes = bytePattern(64, 3);
    VulkanBuffer* empty = nullptr;
    VulkanBuffer* filled = nullptr;
    const size_t before = stagingBuffers();
    {
        VulkanStagedUploads uploads(*m_device);
        empty = uploads.upload(kStagedUsage, bytes.data(), 0);
        ASSERT_NE(nullptr, empty);
        EXPECT_EQ(VkDeviceSize(0), empty->m_size);
        filled = uploads.upload(kStagedUsage, bytes.data(), bytes.size());
        ASSERT_NE(nullptr, filled);
        // The buffer outlives its caller's reference until the copy is made.
        EXPECT_EQ(1u, filled->getReferenceCount());
    }
    EXPECT_EQ(before + 1, stagingBuffers());
    EXPECT_EQ(0u, filled->getReferenceCount());
    EXPECT_EQ(bytes, stagedContents(filled));
    empty->release();
    filled->release();
}

}  // namespace test_vulkan_staged_uploads
