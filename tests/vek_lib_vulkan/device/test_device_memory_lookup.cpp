// The device memory pool's lookups that need no device: the memory type a
// mask and a set of property flags choose, and the pool key of a request.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace test_device_memory_lookup {

using vek::VulkanGraphicsDevice;

// Builds the properties without a device: the flags at position i become memory type i, so bit 1
// << i of a mask allows that entry. Vulkan's memoryTypes array has a fixed size of
// VK_MAX_MEMORY_TYPES (32), so a longer list would write past its end.
VkPhysicalDeviceMemoryProperties memoryTypes(const std::vector<VkMemoryPropertyFlags>& p_flags)
{
    VkPhysicalDeviceMemoryProperties properties = {};
    properties.memoryTypeCount = uint32_t(p_flags.size());
    for (size_t i = 0; i < p_flags.size(); ++i) {
        properties.memoryTypes[i].propertyFlags = p_flags[i];
    }
    return properties;
}

TEST(DeviceMemoryLookup, FindsTheFirstAllowedTypeWithEveryRequiredFlag)
{
    const VkMemoryPropertyFlags local = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    const VkMemoryPropertyFlags host = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    const VkPhysicalDeviceMemoryProperties properties =
        memoryTypes({local, host, local | host, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, local});
    struct Case {
        uint32_t m_mask;
        VkMemoryPropertyFlags m_required;
        bool m_found;
        uint32_t m_index;
    };
    // With five types, mask 0x1F allows all of them. Mask 0x1E drops type 0, and type 1 is not
    // device local, so type 2 is the first match. Mask 0x10 leaves only type 4, which lacks the
    // host flags: a miss. Required flags of 0 are met by the first type the mask allows.
    const std::vector<Case> cases = {
        {0x1Fu, local, true, 0},
        {0x1Eu, local, true, 2},
        {0x1Fu, host, true, 1},
        {0x1Du, host, true, 2},
        {0x1Fu, local | host, true, 2},
        {0x1Fu, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, true, 1},
        {0x08u, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, true, 3},
        {0x10u, local, true, 4},
        {0x10u, host, false, 0},
        // Bits past the type count are never looked at.
        {0xFFFFFFE0u, 0, false, 0},
        {0u, 0, false, 0},
        {0x1Fu, 0, true, 0},
        {0x1Fu, VK_MEMORY_PROPERTY_LAZILY_ALLOCATED_BIT, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.m_mask << " flags " << c.m_required);
        // 77 is no index of the five types, so a write on a miss would show.
        uint32_t index = 77;
        EXPECT_EQ(c.m_found, bool(VulkanGraphicsDevice::findMemoryTypeIn(properties, c.m_mask, c.m_required, index)));
        // A miss leaves the caller's index as it was.
        EXPECT_EQ(c.m_found ? c.m_index : 77u, index);
    }
    // Without memory types even a full mask and no required flags find nothing.
    uint32_t index = 5;
    EXPECT_FALSE(VulkanGraphicsDevice::findMemoryTypeIn(memoryTypes({}), 0xFFFFFFFFu, 0, index));
    EXPECT_EQ(5u, index);
}

TEST(DeviceMemoryLookup, PoolKeyIsTheTypeAboveThePowerOfTwoStrictlyAboveTheRequest)
{
    struct Case {
        uint64_t m_size;
        uint32_t m_type;
        uint64_t m_key;
    };
    // The key is (type << 32) | block. A power of two moves up to the next one: 255 gives 256, but
    // 256 gives 512, the same block as 257. A request of 0 gives a block of 1.
    const std::vector<Case> cases = {
        {0, 0, 1},
        {1, 0, 2},
        {255, 0, 256},
        {256, 0, 512},
        {257, 0, 512},
        {300, 1, (1ull << 32) | 512},
        {600, 1, (1ull << 32) | 1024},
        {65535, 3, (3ull << 32) | 65536},
        {(1ull << 31) - 1, 7, (7ull << 32) | (1ull << 31)},
        {1000, 0xFFFFFFFFu, (0xFFFFFFFFull << 32) | 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.m_size << " type " << c.m_type);
        uint64_t key = 0;
        EXPECT_TRUE(VulkanGraphicsDevice::deviceMemoryPoolKey(c.m_size, c.m_type, key));
        EXPECT_EQ(c.m_key, key);
    }
    // Blocks of 4 GiB or more would share keys: refused, key untouched.
    for (uint64_t size : {1ull << 31, (1ull << 32) - 1, 1ull << 32, (1ull << 32) + 300, ~0ull}) {
        SCOPED_TRACE(size);
        // A request of 1 << 31 would need the block 1 << 32, whose bit falls into the type's half
        // of the key: type 0 would then look like type 1.
        uint64_t key = 9;
        EXPECT_FALSE(VulkanGraphicsDevice::deviceMemoryPoolKey(size, 0, key));
        EXPECT_EQ(9u, key);
    }
}

}  // namespace test_device_memory_lookup
