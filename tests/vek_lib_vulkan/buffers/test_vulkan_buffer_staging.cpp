// VulkanBuffer on a real device: sizing, staging writes read back byte for
// byte, the pending upload work and when it runs, the device reference, and
// each Vulkan failure with its message and what it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_text.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"

namespace test_vulkan_buffer_staging {

using vek::VulkanBuffer;
using vek_test::bytePattern;

// Runs VulkanBuffer against a real device and checks both the bytes that arrive and the work
// recorded on the way. A staging write only records a copy into the device's upload command buffer
// and parks its staging buffer in m_pendingBufferReleases; flushPendingUploads submits the work
// and empties both. Tests must therefore look at pending state before they call contents, which
// flushes. Call hooks are installed where a test counts submits, inspects recorded commands or
// makes a Vulkan call fail. Each buffer holds a device reference until it is released.
class VulkanBufferStaging : public vek_test::VulkanDeviceTest {
protected:
    // A device-local buffer the test can copy from.
    VulkanBuffer* makeBuffer(size_t p_size)
    {
        // The transfer source usage is there for the tests: Vulkan requires it of a buffer that is
        // copied from, which is how the contents are read back.
        VulkanBuffer* buffer = m_device->createVulkanBuffer(
            VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_NE(nullptr, buffer);
        if (buffer != nullptr && p_size != 0) {
            EXPECT_TRUE(buffer->resize(p_size));
        }
        return buffer;
    }

    // Runs the pending copies first, so the bytes read include the writes recorded so far. As a
    // side effect no upload work is pending afterwards.
    std::vector<uint8_t> contents(VulkanBuffer* p_buffer)
    {
        EXPECT_TRUE(m_device->flushPendingUploads());
        return vek_test::readBackBuffer(m_device, p_buffer->m_buffer, p_buffer->m_size);
    }

    // Lines logged by the function p_function (its qualified name: the
    // compilers spell the rest of the signature differently).
    size_t lines(const char* p_function, const std::string& p_message) const
    {
        // The opening bracket ends the function name, so a longer name with the same beginning
        // does not match.
        return vek_test::countLogTextLines(logText(), std::string("vek::") + p_function + "(", p_message);
    }

    size_t writeLines(const std::string& p_message) const
    {
        return lines("VulkanBuffer::writeWithStagingBuffer", p_message);
    }

    // Counts the staging buffers waiting for their copies to run. Each accepted write that is not
    // empty adds one, and a flush brings the count back to 0.
    size_t pendingStagingBuffers() const { return size_t(m_device->m_pendingBufferReleases.getSize()); }
};

TEST_F(VulkanBufferStaging, StartsEmptyAndHoldsOneDeviceReference)
{
    // Taken before the buffer exists, since the test compares the device's count before, during
    // and after the buffer's life.
    const uint32_t before = m_device->getReferenceCount();
    VulkanBuffer* buffer = m_device->createVulkanBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                                                        VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(before + 1, m_device->getReferenceCount());
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_buffer);
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_memory);
    EXPECT_EQ(0u, buffer->m_size);
    EXPECT_EQ(uint32_t(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT), buffer->m_usage);
    EXPECT_EQ(uint32_t(VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT), buffer->m_memoryProperties);
    EXPECT_EQ(m_device, buffer->m_device);
    // A new buffer starts with a count of 0, so the single release below is enough to destroy it.
    EXPECT_EQ(0u, buffer->getReferenceCount());
    // Gives the buffer a real handle and memory, so the release has to free those as well as drop
    // the device reference.
    EXPECT_TRUE(buffer->resize(64));
    buffer->release();
    EXPECT_EQ(before, m_device->getReferenceCount());
}

TEST_F(VulkanBufferStaging, WritesReadBackExactlyInWriteOrder)
{
    VulkanBuffer* buffer = makeBuffer(64);
    ASSERT_NE(VK_NULL_HANDLE, buffer->m_buffer);
    const std::vector<uint8_t> whole = bytePattern(64, 1);
    const std::vector<uint8_t> first = bytePattern(16, 100);
    const std::vector<uint8_t> second = bytePattern(16, 200);
    EXPECT_TRUE(buffer->writeWithStagingBuffer(0, whole.size(), whole.data()));
    // Covers bytes 8 to 23; the next write covers 16 to 31. In the end bytes 8 to 15 come from
    // first, 16 to 31 from second and the rest from whole.
    EXPECT_TRUE(buffer->writeWithStagingBuffer(8, first.size(), first.data()));
    // Overlaps the one before: the later write wins.
    EXPECT_TRUE(buffer->writeWithStagingBuffer(16, second.size(), second.data()));
    // Three writes leave three staging buffers, but they share the one upload command buffer.
    EXPECT_EQ(3u, pendingStagingBuffers());
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);

    std::vector<uint8_t> expected = whole;
    std::copy(first.begin(), first.end(), expected.begin() + 8);
    std::copy(second.begin(), second.end(), expected.begin() + 16);
    EXPECT_EQ(expected, contents(buffer));
    // The work has run and its resources are gone.
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    EXPECT_EQ(0u, pendingStagingBuffers());
    buffer->release();
}

// Each write: a barrier from the host write of its staging buffer to the
// transfer read, then its copy; the work ends with a barrier from transfer
// writes to the reads of vertices, indices, uniforms and shaders.
TEST_F(VulkanBufferStaging, RecordsOneBarrierAndCopyPerWriteThenTheReadBarrier)
{
    VulkanBuffer* buffer = makeBuffer(64);
    // Installed after the buffer has been sized, so the hooks see the two writes and the flush.
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    const std::vector<uint8_t> bytes = bytePattern(24, 4);
    EXPECT_TRUE(buffer->writeWithStagingBuffer(0, 24, bytes.data()));
    EXPECT_TRUE(buffer->writeWithStagingBuffer(40, 16, bytes.data()));
    ASSERT_EQ(2u, pendingStagingBuffers());
    // The handles must be read before the flush, which empties this list.
    const VkBuffer staging1 = m_device->m_pendingBufferReleases.front().m_first;
    const VkBuffer staging2 = m_device->m_pendingBufferReleases.back().m_first;
    EXPECT_TRUE(m_device->flushPendingUploads());

    // Two writes with a barrier and a copy each, plus the closing read barrier: 2 * 2 + 1 = 5.
    ASSERT_EQ(5u, hooks.m_recorded.size());
    struct Expected {
        bool m_copy;
        VkBuffer m_buffer;
        VkDeviceSize m_offset, m_size;
    };
    // The offset of a copy is the one in the destination: the second write is 16 bytes long and
    // lands at 40. The barriers span the whole staging buffer, hence offset 0 and VK_WHOLE_SIZE.
    const Expected expected[4] = {{false, staging1, 0, VK_WHOLE_SIZE},
                                  {true, staging1, 0, 24},
                                  {false, staging2, 0, VK_WHOLE_SIZE},
                                  {true, staging2, 40, 16}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const vek_test::VulkanCallHooks::Recorded& r = hooks.m_recorded[i];
        EXPECT_EQ(expected[i].m_copy, r.m_copy);
        EXPECT_EQ(expected[i].m_buffer, r.m_buffer);
        EXPECT_EQ(expected[i].m_offset, r.m_offset);
        EXPECT_EQ(expected[i].m_size, r.m_size);
        if (r.m_copy) {
            EXPECT_EQ(buffer->m_buffer, r.m_destination);
        } else {
            EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_HOST_BIT), r.m_srcStage);
            EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_TRANSFER_BIT), r.m_dstStage);
            EXPECT_EQ(VkAccessFlags(VK_ACCESS_HOST_WRITE_BIT), r.m_srcAccess);
            EXPECT_EQ(VkAccessFlags(VK_ACCESS_TRANSFER_READ_BIT), r.m_dstAccess);
        }
    }
    const vek_test::VulkanCallHooks::Recorded& last = hooks.m_recorded[4];
    // One global memory barrier covers the destinations of all copies, so it names no single
    // buffer.
    EXPECT_TRUE(last.m_global);
    EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_TRANSFER_BIT), last.m_srcStage);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_TRANSFER_WRITE_BIT), last.m_srcAccess);
    const VkAccessFlags reads = VK_ACCESS_VERTEX_ATTRIBUTE_READ_BIT | VK_ACCESS_INDEX_READ_BIT |
                                VK_ACCESS_UNIFORM_READ_BIT | VK_ACCESS_SHADER_READ_BIT;
    // Masked, so the barrier may name further accesses, but the four listed reads must all be
    // there.
    EXPECT_EQ(reads, last.m_dstAccess & reads);
    EXPECT_NE(0u, last.m_dstStage & VK_PIPELINE_STAGE_VERTEX_INPUT_BIT);
    EXPECT_NE(0u, last.m_dstStage & VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    buffer->release();
}

TEST_F(VulkanBufferStaging, WritesStayInsideTheBufferWithoutALogLine)
{
    VulkanBuffer* buffer = makeBuffer(64);
    const std::vector<uint8_t> bytes = bytePattern(16, 9);
    struct Case {
        size_t m_offset;
        size_t m_size;
        const void* m_source;
        bool m_accepted;
    };
    // The limit is 64 bytes: 48 + 16 fits exactly, 49 + 16 is one too many. The cases near
    // SIZE_MAX guard against a wrapping sum: SIZE_MAX - 7 + 16 wraps to 8, which a plain check of
    // offset + size against 64 would accept. A null source is refused even for size 0.
    const std::vector<Case> cases = {
        {48, 16, bytes.data(), true},
        {49, 16, bytes.data(), false},
        {64, 1, bytes.data(), false},
        {0, 65, bytes.data(), false},
        {SIZE_MAX, 16, bytes.data(), false},
        {16, SIZE_MAX, bytes.data(), false},
        {SIZE_MAX - 7, 16, bytes.data(), false},
        {0, 0, nullptr, false},
        {0, 16, nullptr, false},
        // Nothing to copy, nothing recorded.
        {64, 0, bytes.data(), true},
    };
    const std::string before = logText();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.m_offset << " size " << c.m_size);
        const size_t pending = pendingStagingBuffers();
        EXPECT_EQ(c.m_accepted, bool(buffer->writeWithStagingBuffer(c.m_offset, c.m_size, c.m_source)));
        // An accepted write of size 0 must leave the count alone; only a write that copies
        // something adds a staging buffer.
        EXPECT_EQ(pending + (c.m_accepted && c.m_size != 0 ? 1 : 0), pendingStagingBuffers());
    }
    // Refusals are reported through the return value alone, so the log must be unchanged.
    EXPECT_EQ(before, logText());
    std::vector<uint8_t> read = contents(buffer);
    ASSERT_EQ(64u, read.size());
    // Only the last 16 bytes are compared: nothing was ever written to the first 48, so their
    // contents are undefined.
    EXPECT_EQ(std::vector<uint8_t>(read.begin() + 48, read.end()), bytes);
    buffer->release();
}

TEST_F(VulkanBufferStaging, ResizeKeepsTheSameSizeAndRemakesAnother)
{
    VulkanBuffer* buffer = makeBuffer(32);
    const std::vector<uint8_t> bytes = bytePattern(32, 3);
    EXPECT_TRUE(buffer->writeWithStagingBuffer(0, bytes.size(), bytes.data()));
    EXPECT_TRUE(m_device->flushPendingUploads());
    const VkBuffer kept = buffer->m_buffer;
    const VkDeviceMemory keptMemory = buffer->m_memory;
    EXPECT_TRUE(buffer->resize(32));
    EXPECT_EQ(kept, buffer->m_buffer);
    EXPECT_EQ(keptMemory, buffer->m_memory);
    // A driver may hand out the same handle values for a buffer made anew, so the bytes are
    // compared as well as the handles.
    EXPECT_EQ(bytes, contents(buffer));

    EXPECT_TRUE(buffer->resize(200));
    EXPECT_EQ(200u, buffer->m_size);
    ASSERT_NE(VK_NULL_HANDLE, buffer->m_buffer);
    const std::vector<uint8_t> longer = bytePattern(200, 50);
    // Fills the new buffer completely; the test expects nothing of the old contents after a change
    // of size.
    EXPECT_TRUE(buffer->writeWithStagingBuffer(0, longer.size(), longer.data()));
    EXPECT_EQ(longer, contents(buffer));
    // Size 0 is the empty state.
    EXPECT_TRUE(buffer->resize(0));
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_buffer);
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_memory);
    EXPECT_EQ(0u, buffer->m_size);
    buffer->release();
}

TEST_F(VulkanBufferStaging, DestroyBufferEmptiesEveryFieldButTheDevice)
{
    VulkanBuffer* buffer = makeBuffer(48);
    buffer->destroyBuffer();
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_buffer);
    EXPECT_EQ(VK_NULL_HANDLE, buffer->m_memory);
    EXPECT_EQ(0u, buffer->m_size);
    EXPECT_EQ(0u, buffer->m_usage);
    EXPECT_EQ(0u, buffer->m_memoryProperties);
    // The device pointer stays, because the buffer keeps its device reference until it is
    // released.
    EXPECT_EQ(m_device, buffer->m_device);
    // Twice is harmless.
    buffer->destroyBuffer();
    buffer->release();
}

// Everything that destroys or replaces a buffer first runs the pending
// copies into it; otherwise the recorded copy would name a destroyed buffer.
TEST_F(VulkanBufferStaging, PendingCopiesRunBeforeTheirBufferGoes)
{
    struct Case {
        const char* m_name;
        // Takes the pointer by reference so that the release case can null it, which tells the
        // loop not to release the buffer again.
        std::function<void(VulkanBuffer*&)> m_end;
    };
    // The resize has to ask for a size other than 64, since the same size keeps the buffer and
    // would replace nothing.
    const std::vector<Case> cases = {
        {"destroyBuffer", [](VulkanBuffer*& p_buffer) { p_buffer->destroyBuffer(); }},
        {"resize", [](VulkanBuffer*& p_buffer) { EXPECT_TRUE(p_buffer->resize(128)); }},
        {"release",
         [](VulkanBuffer*& p_buffer) {
             p_buffer->release();
             p_buffer = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Installed anew for each case; the checks below rely on m_submits starting at 0 every
        // time.
        vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
        VulkanBuffer* buffer = makeBuffer(64);
        const std::vector<uint8_t> bytes = bytePattern(64, 11);
        EXPECT_TRUE(buffer->writeWithStagingBuffer(0, bytes.size(), bytes.data()));
        // Recording the write alone submits nothing, so the submit counted below comes from ending
        // the buffer.
        EXPECT_EQ(0, hooks.m_submits);
        c.m_end(buffer);
        EXPECT_EQ(1, hooks.m_submits);
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
        EXPECT_EQ(0u, pendingStagingBuffers());
        if (buffer != nullptr) {
            buffer->release();
        }
    }
}

TEST_F(VulkanBufferStaging, FrameReleaseRunsWorkRecordedDuringTheFrameOnly)
{
    VulkanBuffer* buffer = makeBuffer(16);
    const std::vector<uint8_t> bytes = bytePattern(16, 77);
    EXPECT_TRUE(buffer->writeWithStagingBuffer(0, bytes.size(), bytes.data()));

    // Outside a frame nothing changes.
    m_device->releaseFrameResources();
    EXPECT_EQ(1u, pendingStagingBuffers());
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);

    // Sets the flag directly to stand for a started frame, so no rendering is needed.
    m_device->m_frameRenderingStarted = 1;
    m_device->releaseFrameResources();
    EXPECT_FALSE(m_device->m_frameRenderingStarted);
    EXPECT_EQ(0u, pendingStagingBuffers());
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    // Reads back directly and not through contents, whose flush would hide a frame release that
    // had not run the copy.
    EXPECT_EQ(bytes, vek_test::readBackBuffer(m_device, buffer->m_buffer, 16));

    // Without pending work it only ends the frame.
    m_device->m_frameRenderingStarted = 1;
    m_device->releaseFrameResources();
    EXPECT_FALSE(m_device->m_frameRenderingStarted);
    buffer->release();
}

// One Vulkan call made to fail. m_call is the key under which the hooks look up the failure.
// m_message shows the result as unsigned 32-bit hex, for example VK_ERROR_MEMORY_MAP_FAILED, which
// is -5, as 0xFFFFFFFB; it is null where the function under test logs nothing itself.
struct FailureCase {
    const char* m_call;
    VkResult m_result;
    const char* m_message;
};

TEST_F(VulkanBufferStaging, FailedWritesLogTheCallAndLeaveNothingBehind)
{
    const std::vector<FailureCase> cases = {
        {"vkCreateBuffer", VK_ERROR_OUT_OF_HOST_MEMORY, "vkCreateBuffer failed with error:0xFFFFFFFF"},
        {"vkBindBufferMemory", VK_ERROR_OUT_OF_DEVICE_MEMORY, "vkBindBufferMemory failed with error:0xFFFFFFFE"},
        {"vkMapMemory", VK_ERROR_MEMORY_MAP_FAILED, "vkMapMemory failed with error:0xFFFFFFFB"},
        {"vkAllocateCommandBuffers", VK_ERROR_OUT_OF_DEVICE_MEMORY,
         "vkAllocateCommandBuffers failed with error:0xFFFFFFFE"},
        {"vkBeginCommandBuffer", VK_ERROR_OUT_OF_HOST_MEMORY, "vkBeginCommandBuffer failed with error:0xFFFFFFFF"},
        // No memory: the pool has logged it, the write adds nothing.
        {"vkAllocateMemory", VK_ERROR_OUT_OF_DEVICE_MEMORY, nullptr},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.m_call);
        VulkanBuffer* buffer = makeBuffer(32);
        const std::vector<uint8_t> kept = bytePattern(32, 1);
        // Puts known bytes in place and runs them before any failure is set, so the end of the
        // loop can show that the failed write changed nothing.
        EXPECT_TRUE(buffer->writeWithStagingBuffer(0, kept.size(), kept.data()));
        EXPECT_TRUE(m_device->flushPendingUploads());

        vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
        // Staging blocks of this size may wait in the pool; make the write ask the driver.
        m_device->releaseDeviceMemoryPool();
        hooks.m_failures[c.m_call] = c.m_result;
        const std::vector<uint8_t> bytes = bytePattern(32, 90);
        EXPECT_FALSE(buffer->writeWithStagingBuffer(0, bytes.size(), bytes.data()));
        if (c.m_message != nullptr) {
            // The whole log is searched, yet one line is expected in each case, because every
            // message in the table names a different call.
            EXPECT_EQ(1u, writeLines(c.m_message)) << logText();
        }
        // Must come before contents, which needs working Vulkan calls for its flush and read back.
        hooks.m_failures.clear();
        EXPECT_EQ(0u, pendingStagingBuffers());
        // No half-started command buffer may remain, even when the failure came while allocating
        // or beginning it.
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
        EXPECT_EQ(kept, contents(buffer));
        buffer->release();
    }
}

TEST_F(VulkanBufferStaging, FailedResizeLeavesTheBufferEmpty)
{
    const std::vector<FailureCase> cases = {
        {"vkCreateBuffer", VK_ERROR_OUT_OF_HOST_MEMORY, "vkCreateBuffer failed with error:0xFFFFFFFF"},
        {"vkBindBufferMemory", VK_ERROR_OUT_OF_DEVICE_MEMORY, "vkBindBufferMemory failed with error:0xFFFFFFFE"},
        {"vkAllocateMemory", VK_ERROR_OUT_OF_DEVICE_MEMORY, nullptr},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.m_call);
        VulkanBuffer* buffer = makeBuffer(32);
        vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
        m_device->releaseDeviceMemoryPool();
        hooks.m_failures[c.m_call] = c.m_result;
        // 4000 differs from the present 32, so the buffer really is remade and reaches the failing
        // call. The old buffer is not kept as a fallback.
        EXPECT_FALSE(buffer->resize(4000));
        if (c.m_message != nullptr) {
            EXPECT_EQ(1u, lines("VulkanBuffer::resize", c.m_message)) << logText();
        }
        hooks.m_failures.clear();
        EXPECT_EQ(VK_NULL_HANDLE, buffer->m_buffer);
        EXPECT_EQ(VK_NULL_HANDLE, buffer->m_memory);
        EXPECT_EQ(0u, buffer->m_size);
        // It can be sized again.
        EXPECT_TRUE(buffer->resize(16));
        buffer->release();
    }
}

// Having nothing to do counts as success, and the queue is not touched.
TEST_F(VulkanBufferStaging, FlushWithNothingPendingSubmitsNothing)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    EXPECT_TRUE(m_device->flushPendingUploads());
    EXPECT_EQ(0, hooks.m_submits);
}

TEST_F(VulkanBufferStaging, FailedSubmitStillFreesThePendingWork)
{
    VulkanBuffer* buffer = makeBuffer(16);
    const std::vector<uint8_t> bytes = bytePattern(16, 5);
    EXPECT_TRUE(buffer->writeWithStagingBuffer(0, bytes.size(), bytes.data()));
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    // Set after the write was recorded, so the failure hits the flush. VK_ERROR_DEVICE_LOST is -4,
    // logged as 0xFFFFFFFC.
    hooks.m_failures["vkQueueSubmit"] = VK_ERROR_DEVICE_LOST;
    EXPECT_FALSE(m_device->flushPendingUploads());
    EXPECT_EQ(1u, lines("VulkanGraphicsDevice::flushPendingUploads",
                        "vkQueueSubmit returned error: 0xFFFFFFFC"))
        << logText();
    hooks.m_failures.clear();
    // The staging buffers are freed although their copies were never submitted, so a later flush
    // does not try them again.
    EXPECT_EQ(0u, pendingStagingBuffers());
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    buffer->release();
}

}  // namespace test_vulkan_buffer_staging
