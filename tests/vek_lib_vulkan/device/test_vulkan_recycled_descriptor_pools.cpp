// The device's kept descriptor pools without a driver: a take hands out the
// smallest pool that is large enough, a give-back beyond the limit or
// without a device destroys the pool, a release destroys all.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_recycled_descriptor_pools.h"

namespace test_vulkan_recycled_descriptor_pools {

using namespace vek;

// The destroy callback is a plain function with no pointer to the fixture, so the handles it
// receives are gathered in this static list, in order of destruction.
std::vector<VkDescriptorPool>& recycledDestroyed()
{
    static std::vector<VkDescriptorPool> s_pools;
    return s_pools;
}

void VKAPI_CALL recycledDestroyPool(VkDevice, VkDescriptorPool p_pool, const VkAllocationCallbacks*)
{
    recycledDestroyed().push_back(p_pool);
}

// The handle is an invented number that is never dereferenced, but the set array is a real
// allocation. giveBack takes it over, and a successful take passes it on to the caller.
VulkanRecycledDescriptorPool recycledPool(uintptr_t p_handle, uint32_t p_sets)
{
    VulkanRecycledDescriptorPool pool;
    pool.m_pool = reinterpret_cast<VkDescriptorPool>(p_handle);
    pool.m_sets = new VkDescriptorSet[p_sets]();
    pool.m_setCount = p_sets;
    return pool;
}

class VulkanRecycledDescriptorPoolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives each test, so handles left by an earlier one would spoil the counts.
        recycledDestroyed().clear();
        // The other entry points stay null; these tests rely on the pools calling nothing but this
        // one.
        m_vk.vkDestroyDescriptorPool = &recycledDestroyPool;
    }

    VulkanDeviceEntryPoints m_vk = {};
    const VkDevice m_device = reinterpret_cast<VkDevice>(uintptr_t(0xD0));
};

TEST_F(VulkanRecycledDescriptorPoolsTest, ATakeGetsTheSmallestPoolThatIsLargeEnough)
{
    VulkanRecycledDescriptorPools pools;
    pools.giveBack(m_vk, m_device, recycledPool(0x10, 32));
    pools.giveBack(m_vk, m_device, recycledPool(0x20, 16));
    pools.giveBack(m_vk, m_device, recycledPool(0x30, 48));
    // The rows run in order on the same pools of 32, 16 and 48 sets. The first 20 takes the 32,
    // the second the 48, and the third finds only 16 left and fails. That 16 then serves the
    // request for 1, leaving nothing.
    const struct {
        uint32_t sets;
        uintptr_t pool;  // 0: none
    } cases[] = {{20, 0x10}, {20, 0x30}, {20, 0}, {1, 0x20}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sets);
        VulkanRecycledDescriptorPool taken;
        ASSERT_EQ(c.pool != 0 ? 1 : 0, pools.take(c.sets, taken));
        if (c.pool != 0) {
            EXPECT_EQ(reinterpret_cast<VkDescriptorPool>(c.pool), taken.m_pool);
            EXPECT_GE(taken.m_setCount, c.sets);
            delete[] taken.m_sets;
        }
    }
    EXPECT_EQ(0u, pools.getKeptCount());
    EXPECT_TRUE(recycledDestroyed().empty());
}

TEST_F(VulkanRecycledDescriptorPoolsTest, PoolsBeyondTheLimitOrWithoutDeviceAreDestroyed)
{
    VulkanRecycledDescriptorPools pools;
    for (uint32_t i = 0; i < VulkanRecycledDescriptorPools::kKeptPools; ++i) {
        pools.giveBack(m_vk, m_device, recycledPool(0x1000 + i, 16));
    }
    EXPECT_TRUE(recycledDestroyed().empty());
    // The kept pools are already at the limit and no smaller than this one, so the newcomer itself
    // is destroyed.
    pools.giveBack(m_vk, m_device, recycledPool(0x99, 16));
    EXPECT_EQ(std::vector<VkDescriptorPool>{reinterpret_cast<VkDescriptorPool>(uintptr_t(0x99))},
              recycledDestroyed());
    // Without a device only the set array goes.
    pools.giveBack(m_vk, VK_NULL_HANDLE, recycledPool(0x98, 16));
    EXPECT_EQ(1u, recycledDestroyed().size());
    EXPECT_EQ(VulkanRecycledDescriptorPools::kKeptPools, pools.getKeptCount());

    pools.release(m_vk, m_device);
    // The one is pool 0x99 from above; 0x98 never reached the callback.
    EXPECT_EQ(size_t(1 + VulkanRecycledDescriptorPools::kKeptPools), recycledDestroyed().size());
    EXPECT_EQ(0u, pools.getKeptCount());
    VulkanRecycledDescriptorPool taken;
    EXPECT_FALSE(pools.take(1, taken));
}

}  // namespace test_vulkan_recycled_descriptor_pools
