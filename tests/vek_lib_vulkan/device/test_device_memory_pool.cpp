// The device memory pool on a real device: block sizes, last-in-first-out
// reuse per (type, block size), blocks it does not know, its release, and
// the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_text.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_device_memory_pool {

// Runs on the real device of the base class. The tests watch the driver calls through the
// installed hooks and read the pool's two maps directly: m_deviceMemorySizes, with the key of each
// block the pool knows, and m_freeDeviceMemory, with the blocks that wait.
class DeviceMemoryPool : public vek_test::VulkanDeviceTest {
protected:
    // A memory type the device has (the first one any buffer may use).
    uint32_t anyMemoryType() const
    {
        // A mask with all bits set and no required flags rules no type out, so this fails only
        // when the device reports no type.
        uint32_t type = 0;
        EXPECT_TRUE(m_device->findMemoryType(0xFFFFFFFFu, 0, type));
        return type;
    }

    // Counts over the whole log of the test, so an expected count of 1 also shows that the warning
    // was not repeated.
    size_t allocateWarnings(const std::string& p_message) const
    {
        // The qualified name only: the compilers spell the signature differently.
        return vek_test::countLogTextLines(logText(), "vek::VulkanGraphicsDevice::allocateDeviceMemory(", p_message);
    }
};

TEST_F(DeviceMemoryPool, AllocatesThePowerOfTwoStrictlyAboveTheRequest)
{
    // The staging blocks of the default resources' uploads wait in the pool:
    // start from an empty one, so that every request allocates.
    m_device->releaseDeviceMemoryPool();
    // Installed after the release above, so that the blocks freed there do not count in
    // m_freedBlocks, which must be empty at the end.
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    const uint32_t type = anyMemoryType();
    struct Case {
        VkDeviceSize m_request;
        VkDeviceSize m_block;
    };
    const std::vector<Case> cases = {{0, 1}, {255, 256}, {256, 512}, {257, 512}, {4096, 8192}};
    // Held until the end, so that no request reuses an earlier block.
    std::vector<VkDeviceMemory> held;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_request);
        // Cleared for each request, so that the one size found below belongs to this request.
        hooks.m_allocationSizes.clear();
        VkDeviceMemory memory = m_device->allocateDeviceMemory(c.m_request, type);
        ASSERT_NE(VK_NULL_HANDLE, memory);
        held.push_back(memory);
        ASSERT_EQ(1u, hooks.m_allocationSizes.size());
        EXPECT_EQ(c.m_block, hooks.m_allocationSizes[0]);
        // The key is stored when the block is allocated, not when it is given back. It holds the
        // rounded block size and not the request: 257 bytes of type 0 are kept as 512.
        auto known = m_device->m_deviceMemorySizes.find(memory);
        ASSERT_TRUE(known != m_device->m_deviceMemorySizes.end());
        EXPECT_EQ((uint64_t(type) << 32) | c.m_block, known->m_second);
    }
    for (VkDeviceMemory memory : held) {
        m_device->freeDeviceMemory(memory);
    }
    // Pooled blocks are not freed when given back.
    EXPECT_TRUE(hooks.m_freedBlocks.empty());
}

TEST_F(DeviceMemoryPool, ReusesGivenBackBlocksLastInFirstOutPerTypeAndBlockSize)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    const uint32_t type = anyMemoryType();
    // The device may already know blocks from the uploads of its default resources, so the counts
    // below are relative to this one.
    const uint64_t known = m_device->m_deviceMemorySizes.getSize();
    // Both requests round up to a block of 512. The first is still held when the second is made,
    // so the two must be different blocks.
    VkDeviceMemory a = m_device->allocateDeviceMemory(300, type);
    VkDeviceMemory b = m_device->allocateDeviceMemory(300, type);
    ASSERT_NE(VK_NULL_HANDLE, a);
    ASSERT_NE(VK_NULL_HANDLE, b);
    ASSERT_NE(a, b);
    // The order matters for the checks below: b is given back last and so has to come out first.
    m_device->freeDeviceMemory(a);
    m_device->freeDeviceMemory(b);
    EXPECT_TRUE(hooks.m_freedBlocks.empty());
    hooks.m_allocationSizes.clear();

    // A 600-byte request needs a 1024-byte block: none waits for it.
    VkDeviceMemory larger = m_device->allocateDeviceMemory(600, type);
    ASSERT_NE(VK_NULL_HANDLE, larger);
    EXPECT_NE(a, larger);
    EXPECT_NE(b, larger);
    ASSERT_EQ(1u, hooks.m_allocationSizes.size());

    // Another memory type never takes them either.
    uint32_t otherType = type;
    for (uint32_t i = 0; i < m_device->m_vkPhysicalDeviceMemoryProperties.memoryTypeCount; ++i) {
        const VkMemoryPropertyFlags flags = m_device->m_vkPhysicalDeviceMemoryProperties.memoryTypes[i].propertyFlags;
        // Protected memory is left out because Vulkan allows its allocation only when the device's
        // protected memory feature is on.
        if (i != type && (flags & VK_MEMORY_PROPERTY_PROTECTED_BIT) == 0) {
            otherType = i;
            break;
        }
    }
    // A device with a single usable type has nothing to compare, and the part is skipped.
    if (otherType != type) {
        hooks.m_allocationSizes.clear();
        VkDeviceMemory other = m_device->allocateDeviceMemory(300, otherType);
        // The driver may refuse this type, for instance when its heap is full; that is no failure
        // of the pool.
        if (other != VK_NULL_HANDLE) {
            EXPECT_NE(a, other);
            EXPECT_NE(b, other);
            EXPECT_EQ(1u, hooks.m_allocationSizes.size());
            m_device->freeDeviceMemory(other);
        }
    }

    hooks.m_allocationSizes.clear();
    // 300 and 257 both need a block of 512, so either request can take either block and only the
    // order of return decides. Neither reaches the driver.
    EXPECT_EQ(b, m_device->allocateDeviceMemory(300, type));
    EXPECT_EQ(a, m_device->allocateDeviceMemory(257, type));
    EXPECT_TRUE(hooks.m_allocationSizes.empty());
    // The pool knows each block once, whether held or waiting.
    const uint64_t withOther = otherType != type ? 1 : 0;
    // The three are a, b and larger. The upper bound leaves room for the block of the other type,
    // whose allocation may have failed.
    EXPECT_GE(m_device->m_deviceMemorySizes.getSize(), known + 3);
    EXPECT_LE(m_device->m_deviceMemorySizes.getSize(), known + 3 + withOther);
    const uint64_t afterUse = m_device->m_deviceMemorySizes.getSize();
    m_device->freeDeviceMemory(a);
    m_device->freeDeviceMemory(b);
    m_device->freeDeviceMemory(larger);
    // Giving a block back must keep its entry: freeDeviceMemory passes a block without one
    // straight to the driver instead of letting it wait.
    EXPECT_EQ(afterUse, m_device->m_deviceMemorySizes.getSize());
}

TEST_F(DeviceMemoryPool, FreesBlocksItDoesNotKnowAtOnce)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    VkMemoryAllocateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    info.allocationSize = 256;
    info.memoryTypeIndex = anyMemoryType();
    VkDeviceMemory foreign = VK_NULL_HANDLE;
    // The real entry point is called directly, past both the hooks and the pool, so the pool has
    // no entry for this block.
    ASSERT_EQ(VK_SUCCESS, hooks.m_real.vkAllocateMemory(m_device->m_vkDevice, &info, nullptr, &foreign));
    m_device->freeDeviceMemory(foreign);
    EXPECT_EQ(std::vector<VkDeviceMemory>{foreign}, hooks.m_freedBlocks);
    EXPECT_TRUE(m_device->m_deviceMemorySizes.find(foreign) == m_device->m_deviceMemorySizes.end());
    // Nothing is done for no block.
    m_device->freeDeviceMemory(VK_NULL_HANDLE);
    EXPECT_EQ(1u, hooks.m_freedBlocks.size());
}

TEST_F(DeviceMemoryPool, ReleaseFreesWaitingBlocksAndLaterOnesAtOnce)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    const uint32_t type = anyMemoryType();
    // 100 bytes need a block of 128 and 5000 bytes one of 8192, so the release has to empty more
    // than one list of waiting blocks. The third block is requested while the first is still out
    // and cannot be the same one.
    VkDeviceMemory waiting1 = m_device->allocateDeviceMemory(100, type);
    VkDeviceMemory waiting2 = m_device->allocateDeviceMemory(5000, type);
    VkDeviceMemory held = m_device->allocateDeviceMemory(100, type);
    m_device->freeDeviceMemory(waiting1);
    m_device->freeDeviceMemory(waiting2);
    EXPECT_TRUE(hooks.m_freedBlocks.empty());

    m_device->releaseDeviceMemoryPool();
    const std::vector<VkDeviceMemory>& freed = hooks.m_freedBlocks;
    // Counted one by one instead of comparing the whole list, since blocks from the default
    // resources' uploads may have been waiting too and are freed with these.
    EXPECT_EQ(1, std::count(freed.begin(), freed.end(), waiting1));
    EXPECT_EQ(1, std::count(freed.begin(), freed.end(), waiting2));
    EXPECT_EQ(0, std::count(freed.begin(), freed.end(), held));
    EXPECT_EQ(0u, m_device->m_freeDeviceMemory.getSize());
    // The entry of the block still held is dropped as well, which makes it unknown to the pool and
    // decides what happens to it below.
    EXPECT_EQ(0u, m_device->m_deviceMemorySizes.getSize());

    // The block still held goes straight back to the driver.
    hooks.m_freedBlocks.clear();
    m_device->freeDeviceMemory(held);
    EXPECT_EQ(std::vector<VkDeviceMemory>{held}, hooks.m_freedBlocks);
    EXPECT_EQ(0u, m_device->m_freeDeviceMemory.getSize());
}

TEST_F(DeviceMemoryPool, RefusesFailedAndHugeAllocationsWithTheirMessages)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    const uint32_t type = anyMemoryType();
    const uint64_t known = m_device->m_deviceMemorySizes.getSize();
    // The hook makes the driver call fail. The logged 0xFFFFFFFE is this error's value, -2, as an
    // unsigned 32-bit number.
    hooks.m_failures["vkAllocateMemory"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    EXPECT_EQ(VK_NULL_HANDLE, m_device->allocateDeviceMemory(1000, type));
    EXPECT_EQ(1u, allocateWarnings("vkAllocateMemory failed with error:0xFFFFFFFE")) << logText();
    EXPECT_EQ(known, m_device->m_deviceMemorySizes.getSize());
    // Without this the sizes below could be refused because of the forced failure and not because
    // of their size.
    hooks.m_failures.clear();

    // 1 << 31 is the smallest refused request, as the power of two strictly above it is 4 GiB.
    // Each size has its own message text, so each is counted separately.
    for (VkDeviceSize size : {VkDeviceSize(1) << 31, VkDeviceSize(1) << 32, ~VkDeviceSize(0)}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(VK_NULL_HANDLE, m_device->allocateDeviceMemory(size, type));
        EXPECT_EQ(1u, allocateWarnings("Device memory request of " + std::to_string(size) +
                                       " bytes needs a block of 4 GiB or more. Unable to allocate"))
            << logText();
    }
    // No size was recorded, so the huge requests were refused before any call to the driver.
    EXPECT_TRUE(hooks.m_allocationSizes.empty());
    EXPECT_EQ(known, m_device->m_deviceMemorySizes.getSize());
}

}  // namespace test_device_memory_pool
