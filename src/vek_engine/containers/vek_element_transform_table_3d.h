// The local transforms that replace template elements' own in one instance
// walk, by element (its address, never dereferenced or referenced): an
// open-addressing table whose storage stays when it is emptied, so that the
// engine keeps one per instance nesting depth from frame to frame. A slot
// is taken when it holds the stamp of the current filling.
#ifndef VEK_ENGINE_CONTAINERS_VEK_ELEMENT_TRANSFORM_TABLE_3D_H
#define VEK_ENGINE_CONTAINERS_VEK_ELEMENT_TRANSFORM_TABLE_3D_H

#include "vek_common/geometry/vek_transform3d.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vek {

template <typename T>
class IElement3D;

template <typename T>
class ElementTransformTable3D {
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

    // The transform of p_element, null when there is none.
    const Transform3D<T>* find(const IElement3D<T>* p_element) const
    {
        if (m_count == 0) {
            return nullptr;
        }
        const Slot& slot = m_slots[slotOf(p_element)];
        return slot.m_stamp == m_stamp ? &slot.m_transform : nullptr;
    }

    // The transform of p_element, made a copy of p_initial when there was
    // none. It stays where it is until the next insertion.
    Transform3D<T>* findOrInsert(const IElement3D<T>* p_element, const Transform3D<T>& p_initial)
    {
        if (m_count > 0) {
            Slot& slot = m_slots[slotOf(p_element)];
            if (slot.m_stamp == m_stamp) {
                return &slot.m_transform;
            }
        }
        // At most half the slots taken: every probe ends at a free slot.
        if (2 * (m_count + 1) > m_slots.size()) {
            grow();
        }
        Slot& slot = m_slots[slotOf(p_element)];
        slot.m_element = p_element;
        slot.m_transform = p_initial;
        slot.m_stamp = m_stamp;
        ++m_count;
        return &slot.m_transform;
    }

    size_t getSize() const { return m_count; }

private:
    struct Slot {
        const IElement3D<T>* m_element = nullptr;
        Transform3D<T> m_transform;
        uint32_t m_stamp = 0;
    };

    // The slot of p_element in m_slots (a power of two long): its own or the
    // free one where it would go.
    size_t slotOf(const IElement3D<T>* p_element) const
    {
        const uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(p_element)) * 0x9E3779B97F4A7C15ull;
        const size_t mask = m_slots.size() - 1;
        size_t index = size_t(hash >> 32) & mask;
        while (m_slots[index].m_stamp == m_stamp && m_slots[index].m_element != p_element) {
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
        m_slots.assign(m_slots.empty() ? 8 : 2 * m_slots.size(), Slot{});
        m_stamp = 1;
        for (const Slot& slot : taken) {
            Slot& placed = m_slots[slotOf(slot.m_element)];
            placed = slot;
            placed.m_stamp = m_stamp;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    // Slots of another stamp are free.
    uint32_t m_stamp = 1;
};

// One table per instance nesting depth, kept from walk to walk: take gives
// the next depth's table emptied, giveBack returns the deepest one taken.
template <typename T>
class ElementTransformTables3D {
public:
    ElementTransformTable3D<T>& take()
    {
        if (m_taken == m_tables.size()) {
            m_tables.push_back(std::make_unique<ElementTransformTable3D<T>>());
        }
        ElementTransformTable3D<T>& table = *m_tables[m_taken++];
        table.clear();
        return table;
    }
    void giveBack() { --m_taken; }
    size_t getTakenCount() const { return m_taken; }

private:
    // Owned one by one: a table taken stays where it is while deeper ones
    // are made.
    std::vector<std::unique_ptr<ElementTransformTable3D<T>>> m_tables;
    size_t m_taken = 0;
};

}  // namespace vek

#endif
