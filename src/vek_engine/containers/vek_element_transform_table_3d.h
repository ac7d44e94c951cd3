// The local transforms that replace template elements' own in one instance
// walk, by element (its address, never dereferenced or referenced), in a
// table whose storage stays when it is emptied, so that the engine keeps one
// per instance nesting depth from frame to frame.
#ifndef VEK_ENGINE_CONTAINERS_VEK_ELEMENT_TRANSFORM_TABLE_3D_H
#define VEK_ENGINE_CONTAINERS_VEK_ELEMENT_TRANSFORM_TABLE_3D_H

#include "vek_common/containers/vek_stamped_table.h"
#include "vek_common/geometry/vek_transform3d.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vek {

template <typename T>
class IElement3D;

// An element's address as the table's hash (never dereferenced).
struct ElementAddressHash {
    uint64_t operator()(const void* p_element) const
    {
        return uint64_t(reinterpret_cast<uintptr_t>(p_element)) * 0x9E3779B97F4A7C15ull;
    }
};

template <typename T>
using ElementTransformTable3D = StampedTable<const IElement3D<T>*, Transform3D<T>, ElementAddressHash>;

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
