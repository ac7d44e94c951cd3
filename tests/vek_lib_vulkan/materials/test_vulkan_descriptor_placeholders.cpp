// Placeholder descriptors: every binding a writer left out gets a resource
// of its descriptor type (the validation layer checks the resources), the
// written ones are left alone, and a full set costs no update.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"

namespace test_vulkan_descriptor_placeholders {

using namespace vek;

// The descriptor type each binding was written with, per vkUpdateDescriptorSets call.
std::vector<std::map<uint32_t, VkDescriptorType>>& placeholderUpdates()
{
    // Vulkan functions carry no user data, so the replacement function can only reach its records
    // through a static. They outlive a test, which is why SetUp clears them.
    static std::vector<std::map<uint32_t, VkDescriptorType>> s_updates;
    return s_updates;
}

PFN_vkUpdateDescriptorSets& placeholderRealUpdate()
{
    static PFN_vkUpdateDescriptorSets s_real = nullptr;
    return s_real;
}

// Takes the place of vkUpdateDescriptorSets in the device's function table, so its signature and
// calling convention have to match that type exactly.
void VKAPI_CALL placeholderUpdate(VkDevice p_device, uint32_t p_writeCount, const VkWriteDescriptorSet* p_writes,
                                  uint32_t p_copyCount, const VkCopyDescriptorSet* p_copies)
{
    std::map<uint32_t, VkDescriptorType> bindings;
    for (uint32_t i = 0; i < p_writeCount; ++i) {
        // The map holds one entry per binding and would silently swallow a second write to the
        // same one, so duplicates are caught before the entry is stored.
        EXPECT_EQ(0u, bindings.count(p_writes[i].dstBinding)) << "binding written twice";
        bindings[p_writes[i].dstBinding] = p_writes[i].descriptorType;
    }
    placeholderUpdates().push_back(bindings);
    // The call is passed on unchanged, so the sets are really written and the validation layer
    // sees the placeholder resources.
    placeholderRealUpdate()(p_device, p_writeCount, p_writes, p_copyCount, p_copies);
}

// Records what the device writes by swapping one function pointer in its table, and allocates the
// sets from a pool of its own.
class VulkanDescriptorPlaceholdersTest : public vek_test::VulkanFramesTest {
protected:
    void SetUp() override
    {
        VulkanFramesTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The rendering surface makes the samplers.
        ASSERT_EQ(1, m_device->prepareForRendering()) << logText();
        // Four sets of the device's layout.
        const VkDescriptorPoolSize sizes[3] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 12},
                                               {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 12},
                                               {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 48}};
        VkDescriptorPoolCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // One set for each of the three cases and one for the full set. A set needs 3 uniform
        // buffers, 3 storage buffers and 12 image samplers, hence 12, 12 and 48 in the pool sizes;
        // a further case needs all four numbers raised.
        info.maxSets = 4;
        info.poolSizeCount = 3;
        info.pPoolSizes = sizes;
        ASSERT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateDescriptorPool(m_device->m_vkDevice, &info, nullptr, &m_pool));
        // The real function has to be saved before it is replaced, or the replacement would call
        // itself without end.
        placeholderRealUpdate() = m_device->m_vk.vkUpdateDescriptorSets;
        m_device->m_vk.vkUpdateDescriptorSets = &placeholderUpdate;
        placeholderUpdates().clear();
    }

    void TearDown() override
    {
        if (m_device != nullptr && placeholderRealUpdate() != nullptr) {
            m_device->m_vk.vkUpdateDescriptorSets = placeholderRealUpdate();
        }
        // The pool belongs to the device and has to go before the base TearDown. The sets
        // allocated from it are freed with it.
        if (m_pool != VK_NULL_HANDLE) {
            m_device->m_vk.vkDestroyDescriptorPool(m_device->m_vkDevice, m_pool, nullptr);
        }
        VulkanFramesTest::TearDown();
    }

    VkDescriptorSet allocate()
    {
        VkDescriptorSetAllocateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        info.descriptorPool = m_pool;
        info.descriptorSetCount = 1;
        info.pSetLayouts = &m_device->m_vkDescriptorSetLayout;
        VkDescriptorSet set = VK_NULL_HANDLE;
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkAllocateDescriptorSets(m_device->m_vkDevice, &info, &set));
        return set;
    }

    VkDescriptorPool m_pool = VK_NULL_HANDLE;
};

// Bindings 0 to 2 are uniform buffers, 3 to 5 storage buffers and 6 to 17 textures with samplers.
VkDescriptorType placeholderTypeOf(uint32_t p_binding)
{
    return p_binding < 3 ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER
           : p_binding < 6 ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER
                           : VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
}

TEST_F(VulkanDescriptorPlaceholdersTest, OnlyTheBindingsLeftOutAreWritten)
{
    struct Case {
        const char* m_name;
        // Bit n is set when binding n has already been written.
        uint32_t m_written;
    };
    const Case cases[] = {
        {"nothing written", 0},
        {"environment and transform", 0x3},
        {"buffers and some textures", 0x3F | (1u << 8) | (1u << 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        placeholderUpdates().clear();
        m_device->writeDescriptorSetPlaceholders(allocate(), c.m_written);
        // All missing bindings have to arrive in one call; the ASSERT also guards the access to
        // element 0 below.
        ASSERT_EQ(1u, placeholderUpdates().size());
        std::map<uint32_t, VkDescriptorType> expected;
        // For the mask 0x3, bindings 2 to 17 are expected, 16 in all. The third case has bits 0 to
        // 5, 8 and 17 set, which leaves 6, 7 and 9 to 16.
        for (uint32_t binding = 0; binding < 18; ++binding) {
            if ((c.m_written & (1u << binding)) == 0) {
                expected[binding] = placeholderTypeOf(binding);
            }
        }
        EXPECT_EQ(expected, placeholderUpdates()[0]);
    }

    // A set written in full needs nothing more.
    placeholderUpdates().clear();
    // 0x3FFFF has the 18 bits 0 to 17 set, so no binding is left over and the update function must
    // not be called at all.
    m_device->writeDescriptorSetPlaceholders(allocate(), 0x3FFFF);
    EXPECT_TRUE(placeholderUpdates().empty());
}

}  // namespace test_vulkan_descriptor_placeholders
