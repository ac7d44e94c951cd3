/*
 * An open-addressing hash table with linear probing, whose slots count as taken only while their
 * stamp equals the table's. Lookup and insertion share one probe, and growth places the live
 * entries anew.
 */
#include "vek_lib_vulkan/device/vek_vulkan_material_set_table.h"

namespace vek {

// Raising the stamp frees every slot without touching it. When the stamp wraps to 0, old slots
// could match again, so all are reset and counting restarts at 1.
void VulkanMaterialSetTable::clear()
{
    m_count = 0;
    if (++m_stamp == 0) {
        for (Slot& slot : m_slots) {
            slot.m_stamp = 0;
        }
        m_stamp = 1;
    }
}

// Returns the key's slot, or the free slot where it belongs. Needs a non-empty table with a free
// slot, or the probe would not end.
size_t VulkanMaterialSetTable::slotOf(const VulkanMaterialSetKey& p_key) const
{
    uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(p_key.m_attribute));
    hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(p_key.m_transform))) * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(p_key.m_contours))) * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(p_key.m_segments))) * 0x9E3779B97F4A7C15ull;
    // Works as a mask because sizes are powers of two: 16, then doubled.
    const size_t mask = m_slots.size() - 1;
    size_t index = size_t(hash >> 32) & mask;
    while (m_slots[index].m_stamp == m_stamp && !(m_slots[index].m_key == p_key)) {
        index = (index + 1) & mask;
    }
    return index;
}

VulkanWrittenMaterialSet* VulkanMaterialSetTable::find(const VulkanMaterialSetKey& p_key)
{
    if (m_count == 0) {
        return nullptr;
    }
    Slot& slot = m_slots[slotOf(p_key)];
    return slot.m_stamp == m_stamp ? &slot.m_entry : nullptr;
}

// The key must not be present already, since the count rises regardless. The returned pointer
// holds until the table next grows.
VulkanWrittenMaterialSet* VulkanMaterialSetTable::insert(const VulkanMaterialSetKey& p_key,
                                                         const VulkanWrittenMaterialSet& p_entry)
{
    // At most half the slots taken: every probe ends at a free slot.
    if (2 * (m_count + 1) > m_slots.size()) {
        // With 16 slots the ninth entry gives 18 > 16, so the table doubles to 32.
        grow();
    }
    Slot& slot = m_slots[slotOf(p_key)];
    slot.m_key = p_key;
    slot.m_entry = p_entry;
    slot.m_stamp = m_stamp;
    ++m_count;
    return &slot.m_entry;
}

void VulkanMaterialSetTable::grow()
{
    // Live entries are copied out first, because their places depend on the mask and assign
    // overwrites the slots.
    std::vector<Slot> taken;
    taken.reserve(m_count);
    for (const Slot& slot : m_slots) {
        if (slot.m_stamp == m_stamp) {
            taken.push_back(slot);
        }
    }
    const size_t size = m_slots.empty() ? 16 : 2 * m_slots.size();
    m_slots.assign(size, Slot{});
    m_stamp = 1;
    for (const Slot& slot : taken) {
        Slot& placed = m_slots[slotOf(slot.m_key)];
        placed = slot;
        placed.m_stamp = m_stamp;
    }
}

}  // namespace vek
