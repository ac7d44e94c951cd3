// Small uniform blocks in slots of the device's uniform pages: which blocks
// get a slot, where it lies and what reaches it; a slot given back while
// uploads are pending is taken again only after they have run; a block that
// changes size moves to a slot of its size, or to a buffer of its own; the
// slots' copies are recorded together when the uploads run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vek_common/math/vek_vector4.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"
#include "vek_lib_vulkan/resources/vek_test_vulkan_uniform_block.h"

namespace test_vulkan_uniform_slots {

using namespace vek;
using vek_test::UniformBlock;

// A block of p_count vec4 values, value i holding 4i + 1 to 4i + 4.
struct Vec4Block : UniformBlock {
    // The binding point 2 is the same for each block; only the number of vec4 values varies. The
    // base creates one uniform per entry of the type list, so value(i) exists by the time the loop
    // sets it.
    explicit Vec4Block(size_t p_count)
        : UniformBlock(std::vector<VariableTypeEnum>(p_count, VEK_VARIABLE_VECTOR4_FLOAT), 2), m_count(p_count)
    {
        for (size_t i = 0; i < p_count; ++i) {
            // Value 0 gets 1 to 4, value 1 gets 5 to 8, so the floats of the whole block run 1, 2,
            // 3 without a gap. bytes() counts on this.
            const float first = float(4 * i + 1);
            value(uint32_t(i))->setValueVector4Float(Vector4<float>(first, first + 1, first + 2, first + 3));
        }
    }
    // The expected content is rebuilt from m_count alone and not read from the uniforms, so it
    // holds only while no value has been changed since construction. The floats lie end to end
    // because a vec4 fills its 16 bytes and needs no padding.
    std::vector<uint8_t> bytes() const
    {
        std::vector<float> floats(4 * m_count);
        for (size_t i = 0; i < floats.size(); ++i) {
            floats[i] = float(i + 1);
        }
        std::vector<uint8_t> out(floats.size() * sizeof(float));
        std::memcpy(out.data(), floats.data(), out.size());
        return out;
    }
    // Number of vec4 values; the block's data takes 16 times this in bytes.
    size_t m_count;
};

class VulkanUniformSlotsTest : public vek_test::VulkanDeviceTest {
protected:
    // Goes through the device's public call, then turns the interface into the Vulkan class, since
    // the tests look at its slot and its handles. A null result is recorded as a failure and
    // passed on, so callers must check it before use. The caller releases the buffer.
    VulkanUniformBuffer* create(Vec4Block& p_block)
    {
        IDeviceUniformBuffer* made = m_device->createDeviceUniformBuffer(p_block.m_buffer, p_block.m_descriptor);
        EXPECT_NE(nullptr, made);
        return made != nullptr ? const_cast<VulkanUniformBuffer*>(vek_classObjectOf<VulkanUniformBuffer>(made))
                               : nullptr;
    }

    // The flush comes first because the bytes reach the buffer's memory only when the pending
    // uploads run. Reading starts at the buffer's own offset, so the same call serves a slot
    // inside a page and a buffer of its own. As it ends the pending state, a test that needs
    // uploads to stay pending must not call it before that point.
    std::vector<uint8_t> readBack(VulkanUniformBuffer* p_buffer)
    {
        EXPECT_TRUE(m_device->flushPendingUploads());
        EXPECT_TRUE(vek_test::mappableBlock(m_device, p_buffer->getVkDeviceMemory()));
        return vek_test::readBackMemory(m_device, p_buffer->getVkDeviceMemory(), p_buffer->getBufferSize(),
                                        p_buffer->getBufferOffset());
    }

    // Both conditions are needed: a slot is held and there is no separate buffer. After a deletion
    // m_slotDevice is null, so the result is false then too.
    static bool slotted(const VulkanUniformBuffer* p_buffer)
    {
        return p_buffer->m_slotDevice != nullptr && p_buffer->m_buffer == nullptr;
    }
};

TEST_F(VulkanUniformSlotsTest, SmallBlocksLiveInAlignedSlotsAndReachTheDevice)
{
    struct Case {
        size_t m_vec4s;
        bool m_slotted;
    };
    // 16 bytes, 80 (a slot of 128), the largest slot, one vec4 more.
    const Case cases[] = {{1, true}, {5, true}, {VulkanUniformPages::kLargestSlot / 16, true},
                          {VulkanUniformPages::kLargestSlot / 16 + 1, false}};
    const size_t alignment = VulkanUniformPages::slotAlignment(*m_device);
    // Vulkan accepts a uniform buffer offset in a descriptor only if it is a multiple of this
    // limit, so the slot alignment has to be a multiple of it as well.
    EXPECT_EQ(0u, alignment % size_t(m_device->m_vkPhysicalDeviceProperties.limits.minUniformBufferOffsetAlignment));
    std::vector<VulkanUniformBuffer*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_vec4s);
        // The block goes away at the end of each pass while the device buffer stays in the list.
        // The second loop therefore builds an equal block to compare with.
        Vec4Block block(c.m_vec4s);
        VulkanUniformBuffer* buffer = create(block);
        ASSERT_NE(nullptr, buffer);
        made.push_back(buffer);
        EXPECT_EQ(c.m_slotted, slotted(buffer));
        // The size reported is that of the data, not of the slot: five vec4 values give 80,
        // although their slot takes 128.
        EXPECT_EQ(16 * c.m_vec4s, buffer->getBufferSize());
        if (c.m_slotted) {
            EXPECT_EQ(0u, buffer->getBufferOffset() % alignment);
            EXPECT_LE(buffer->getBufferOffset() + buffer->getBufferSize(), VulkanUniformPages::kPageSize);
        } else {
            EXPECT_EQ(0u, buffer->getBufferOffset());
        }
        EXPECT_EQ(block.bytes(), readBack(buffer));
    }
    // The slotted blocks do not overlap: each still holds its own bytes.
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Vec4Block(cases[i].m_vec4s).bytes(), readBack(made[i])) << i;
        made[i]->release();
    }
}

TEST_F(VulkanUniformSlotsTest, ASlotGivenBackWithUploadsPendingWaitsForThem)
{
    // Starts with no uploads waiting, so the upload command buffer checked below is there because
    // of create() alone.
    ASSERT_TRUE(m_device->flushPendingUploads());
    Vec4Block block(2);
    VulkanUniformBuffer* first = create(block);
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(slotted(first));
    // Page and offset together name a slot. They are copied out now because the buffer must not be
    // touched after its release.
    const VkBuffer page = first->getVkBuffer();
    const VkDeviceSize offset = first->getBufferOffset();
    // Its upload has not run: the slot may still be written.
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    first->release();
    // The slot is set aside as retired and not yet free: the recorded upload would otherwise write
    // the first block's bytes over those of a new owner.
    EXPECT_EQ(1u, m_device->m_uniformPages.getRetiredCount());

    VulkanUniformBuffer* second = create(block);
    ASSERT_NE(nullptr, second);
    // The second buffer may share the page or the offset with the first, but not both.
    EXPECT_FALSE(second->getVkBuffer() == page && second->getBufferOffset() == offset);

    ASSERT_TRUE(m_device->flushPendingUploads());
    // Running the uploads empties the retired list. The second buffer still holds its own slot, so
    // the third one gets the slot of the first.
    EXPECT_EQ(0u, m_device->m_uniformPages.getRetiredCount());
    VulkanUniformBuffer* third = create(block);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(page, third->getVkBuffer());
    EXPECT_EQ(offset, third->getBufferOffset());
    EXPECT_EQ(block.bytes(), readBack(third));

    // With nothing pending the slot is free at once.
    ASSERT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    // The read of the third buffer has flushed, so no recorded copy can still write to this slot
    // and it skips the retired list.
    third->release();
    EXPECT_EQ(0u, m_device->m_uniformPages.getRetiredCount());
    VulkanUniformBuffer* fourth = create(block);
    ASSERT_NE(nullptr, fourth);
    EXPECT_EQ(page, fourth->getVkBuffer());
    EXPECT_EQ(offset, fourth->getBufferOffset());
    EXPECT_EQ(block.bytes(), readBack(fourth));
    // The second buffer has lived through two reuses of the neighbouring slot and must still hold
    // its own bytes.
    EXPECT_EQ(block.bytes(), readBack(second));
    second->release();
    fourth->release();
}

TEST_F(VulkanUniformSlotsTest, ABlockOfAnotherSizeMovesToItsSlotOrItsOwnBuffer)
{
    Vec4Block small(1);
    Vec4Block larger(5);
    // One vec4 more than the largest slot holds, so this block is 16 bytes too big for the pages.
    Vec4Block large(VulkanUniformPages::kLargestSlot / 16 + 1);
    VulkanUniformBuffer* buffer = create(small);
    ASSERT_NE(nullptr, buffer);
    ASSERT_TRUE(slotted(buffer));
    const uint32_t smallClass = buffer->m_slot.m_sizeClass;

    // The update works on the same buffer object, so the pointer stays valid while the storage
    // under it changes. Handles and offsets read before an update have to be read again.
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(buffer, larger.m_buffer, larger.m_descriptor));
    ASSERT_TRUE(slotted(buffer));
    // 16 bytes and 80 bytes fall into different size classes, so the old slot cannot be kept.
    EXPECT_NE(smallClass, buffer->m_slot.m_sizeClass);
    EXPECT_EQ(larger.bytes(), readBack(buffer));

    // The same size keeps the slot.
    const VkDeviceSize kept = buffer->getBufferOffset();
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(buffer, larger.m_buffer, larger.m_descriptor));
    EXPECT_EQ(kept, buffer->getBufferOffset());

    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(buffer, large.m_buffer, large.m_descriptor));
    EXPECT_FALSE(slotted(buffer));
    ASSERT_NE(nullptr, buffer->m_buffer);
    // The two kinds of storage exclude each other: once the block has a buffer of its own, the
    // slot is no longer held.
    EXPECT_EQ(nullptr, buffer->m_slotDevice);
    EXPECT_EQ(large.bytes(), readBack(buffer));

    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(buffer, small.m_buffer, small.m_descriptor));
    EXPECT_TRUE(slotted(buffer));
    EXPECT_EQ(small.bytes(), readBack(buffer));

    // A deletion gives the slot back; the next update takes one again.
    ASSERT_TRUE(m_device->deleteDeviceUniformBuffer(buffer));
    // Only the device storage is gone; the object itself lives on until release() and can be
    // filled again by an update.
    EXPECT_EQ(nullptr, buffer->m_slotDevice);
    EXPECT_EQ(VK_NULL_HANDLE, buffer->getVkBuffer());
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(buffer, small.m_buffer, small.m_descriptor));
    EXPECT_TRUE(slotted(buffer));
    EXPECT_EQ(small.bytes(), readBack(buffer));
    buffer->release();
}

TEST_F(VulkanUniformSlotsTest, SlotCopiesAreRecordedTogetherWhenTheUploadsRun)
{
    // Earlier uploads must be out of the way, as the checks below count the records exactly and
    // expect the barrier to start at offset 0.
    ASSERT_TRUE(m_device->flushPendingUploads());
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    hooks.m_recorded.clear();
    hooks.m_copyCalls = 0;
    Vec4Block first(1);
    Vec4Block second(1);
    // Same size as the first block but other bytes, so the update below keeps the slot and only
    // the content tells the two apart.
    second.value(0)->setValueVector4Float(Vector4<float>(9, 9, 9, 9));
    const float nines[4] = {9, 9, 9, 9};
    std::vector<uint8_t> secondBytes(sizeof(nines));
    std::memcpy(secondBytes.data(), nines, sizeof(nines));
    std::vector<VulkanUniformBuffer*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(create(first));
        ASSERT_NE(nullptr, made.back());
        ASSERT_TRUE(slotted(made.back()));
        // A copy command has one destination buffer, so the three slots must share a page for a
        // single call to cover them.
        ASSERT_EQ(made[0]->getVkBuffer(), made.back()->getVkBuffer());
    }
    // Written again before the uploads run: its copy takes the new bytes.
    ASSERT_TRUE(m_device->updateDeviceUniformBuffer(made[1], second.m_buffer, second.m_descriptor));
    // Creating and updating only fill staging memory; no barrier or copy is recorded before the
    // flush.
    EXPECT_TRUE(hooks.m_recorded.empty());
    const VkBuffer staging = m_device->m_uniformStaging.m_buffer;

    ASSERT_TRUE(m_device->flushPendingUploads());
    // The host-write barrier over the four slices, one copy of three
    // regions, then the end's barrier.
    ASSERT_EQ(5u, hooks.m_recorded.size());
    EXPECT_EQ(1, hooks.m_copyCalls);
    const vek_test::VulkanCallHooks::Recorded& barrier = hooks.m_recorded[0];
    EXPECT_FALSE(barrier.m_copy);
    EXPECT_FALSE(barrier.m_global);
    EXPECT_EQ(staging, barrier.m_buffer);
    EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_HOST_BIT), barrier.m_srcStage);
    EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_TRANSFER_BIT), barrier.m_dstStage);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_HOST_WRITE_BIT), barrier.m_srcAccess);
    EXPECT_EQ(0u, barrier.m_offset);
    // Three creations and one update took a slice of 16 bytes each: 4 * 16 = 64. The slice that
    // the update replaced still counts, though no region copies from it.
    EXPECT_EQ(64u, barrier.m_size);
    for (size_t i = 0; i < 3; ++i) {
        // Record 0 is the barrier, so buffer i has its region at 1 + i, in the order of creation.
        // The middle buffer was written twice but has one region only.
        const vek_test::VulkanCallHooks::Recorded& copy = hooks.m_recorded[1 + i];
        EXPECT_TRUE(copy.m_copy);
        EXPECT_EQ(staging, copy.m_buffer);
        EXPECT_EQ(made[i]->getVkBuffer(), copy.m_destination);
        EXPECT_EQ(made[i]->getBufferOffset(), copy.m_offset);
        EXPECT_EQ(16u, copy.m_size);
    }
    EXPECT_TRUE(hooks.m_recorded[4].m_global);
    // The reads come after the checks on the records because readBack() calls into the hooked
    // device again.
    EXPECT_EQ(first.bytes(), readBack(made[0]));
    EXPECT_EQ(secondBytes, readBack(made[1]));
    EXPECT_EQ(first.bytes(), readBack(made[2]));
    for (VulkanUniformBuffer* buffer : made) {
        buffer->release();
    }
}

}  // namespace test_vulkan_uniform_slots
