/*
 * Recycles descriptor-set arrays: take hands out the tightest kept fit or allocates, and giveBack
 * keeps a bounded number, favoring large ones. An array belongs to the caller between the two
 * calls, and the destructor frees only those kept.
 */
#include "vek_lib_vulkan/device/vek_vulkan_recording_lists.h"

namespace vek {

VulkanKeptSetArrays::~VulkanKeptSetArrays()
{
    for (const Kept& kept : m_kept) {
        delete[] kept.m_sets;
    }
}

VkDescriptorSet* VulkanKeptSetArrays::take(uint32_t p_count, uint32_t& p_capacity)
{
    size_t best = m_kept.size();
    for (size_t i = 0; i < m_kept.size(); ++i) {
        const bool_t fits = m_kept[i].m_capacity >= p_count;
        if (fits && (best == m_kept.size() || m_kept[i].m_capacity < m_kept[best].m_capacity)) {
            best = i;
        }
    }
    if (best == m_kept.size()) {
        // The next power of two: counts that vary a little share arrays.
        uint32_t capacity = 1;
        // A count of 5 gives 8. The shift stops at 0x80000000 to avoid overflow, and a larger
        // count is then used as it is.
        while (capacity < p_count && capacity < 0x80000000u) {
            capacity <<= 1;
        }
        capacity = capacity < p_count ? p_count : capacity;
        p_capacity = capacity;
        return new VkDescriptorSet[capacity];
    }
    VkDescriptorSet* sets = m_kept[best].m_sets;
    p_capacity = m_kept[best].m_capacity;
    // Order does not matter, so the last entry fills the gap.
    m_kept[best] = m_kept.back();
    m_kept.pop_back();
    return sets;
}

// p_capacity must be the value take reported, not the count asked for, or later fits are judged
// wrongly.
void VulkanKeptSetArrays::giveBack(VkDescriptorSet* p_sets, uint32_t p_capacity)
{
    if (p_sets == nullptr) {
        return;
    }
    if (m_kept.size() < kKeptArrays) {
        m_kept.push_back(Kept{p_sets, p_capacity});
        return;
    }
    size_t smallest = 0;
    for (size_t i = 1; i < m_kept.size(); ++i) {
        if (m_kept[i].m_capacity < m_kept[smallest].m_capacity) {
            smallest = i;
        }
    }
    // On a tie the incoming array is the one freed.
    if (m_kept[smallest].m_capacity >= p_capacity) {
        delete[] p_sets;
        return;
    }
    delete[] m_kept[smallest].m_sets;
    m_kept[smallest] = Kept{p_sets, p_capacity};
}

}  // namespace vek
