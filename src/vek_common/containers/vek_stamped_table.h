// A table of values by key whose storage stays when it is emptied, for a
// table filled anew again and again (once a frame, say): open addressing
// over a power-of-two array of slots, at most half of them taken. Emptying
// moves the stamp on: a slot is taken when it holds the current stamp.
// Hash(key) gives a key's 64-bit hash; its top half picks the first slot.
// An insertion may move the entries found before.
#ifndef VEK_COMMON_CONTAINERS_VEK_STAMPED_TABLE_H
#define VEK_COMMON_CONTAINERS_VEK_STAMPED_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

template <typename Key, typename Value, typename Hash, size_t kFirstSlots = 8>
class StampedTable {
public:
    // Empties the table; its storage stays.
    void clear()
    {
        m_count = 0;
        if (++m_stamp == 0) {
            for (Slot& slot : m_slots) {
                slot.m_stamp = 0;
            }
            m_stamp = 1;
        }
    }

    // The value of p_key, null when there is none.
    Value* find(const Key& p_key)
    {
        if (m_count == 0) {
            return nullptr;
        }
        Slot& slot = m_slots[slotOf(p_key)];
        return slot.m_stamp == m_stamp ? &slot.m_value : nullptr;
    }
    const Value* find(const Key& p_key) const { return const_cast<StampedTable*>(this)->find(p_key); }

    // Adds p_value under p_key, which the table does not hold; the new value.
    Value* insert(const Key& p_key, const Value& p_value)
    {
        if (2 * (m_count + 1) > m_slots.size()) {
            grow();
        }
        Slot& slot = m_slots[slotOf(p_key)];
        slot.m_key = p_key;
        slot.m_value = p_value;
        slot.m_stamp = m_stamp;
        ++m_count;
        return &slot.m_value;
    }

    // The value of p_key, made a copy of p_initial when there was none.
    Value* findOrInsert(const Key& p_key, const Value& p_initial)
    {
        if (Value* found = find(p_key)) {
            return found;
        }
        return insert(p_key, p_initial);
    }

    size_t getSize() const { return m_count; }

private:
    struct Slot {
        Key m_key{};
        Value m_value{};
        uint32_t m_stamp = 0;
    };

    // The slot of p_key: its own or the free one where it would go (every
    // probe ends at a free slot).
    size_t slotOf(const Key& p_key) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t index = size_t(Hash()(p_key) >> 32) & mask;
        while (m_slots[index].m_stamp == m_stamp && !(m_slots[index].m_key == p_key)) {
            index = (index + 1) & mask;
        }
        return index;
    }

    void grow()
    {
        std::vector<Slot> taken;
        taken.reserve(m_count);
        for (const Slot& slot : m_slots) {
            if (slot.m_stamp == m_stamp) {
                taken.push_back(slot);
            }
        }
        m_slots.assign(m_slots.empty() ? kFirstSlots : 2 * m_slots.size(), Slot{});
        m_stamp = 1;
        for (const Slot& slot : taken) {
            Slot& placed = m_slots[slotOf(slot.m_key)];
            placed = slot;
            placed.m_stamp = m_stamp;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    // Slots of another stamp are free.
    uint32_t m_stamp = 1;
};

}  // namespace vek

#endif
