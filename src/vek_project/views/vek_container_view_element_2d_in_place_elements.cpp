// The element map of the on-screen pass updated in place: the entries of
// the items that stay on screen are left where they are, the new rows'
// entries go in before the next staying one, and the entries of the items
// that left are reused or released at the end, in the map's order. Only
// when that gives the map a fresh fill would: the staying entries already
// in the placement's order and no new item placed twice.
#include "vek_project/views/vek_container_view_element_2d.h"

namespace vek {

template <typename T>
bool_t ContainerViewElement2D<T>::prepareInPlaceElements(IHashMapOfObjects<GUID_t>* p_map,
                                                         const OnScreenPlacement& p_placement)
{
    const size_t count = p_placement.m_items.getSize();
    IViewItem<T>* const* items = const_cast<OnScreenPlacement&>(p_placement).m_items.getData();
    m_passStayingEntries.setSizeWithinCapacity(0);
    m_passStayingEntries.resize(count);
    m_passStayingElements.setSizeWithinCapacity(0);
    m_passStayingElements.resize(count);
    m_passNextStaying.setSizeWithinCapacity(0);
    m_passNextStaying.resize(count);
    m_passLeftEntries.setSizeWithinCapacity(0);
    m_passNewKeys.setSizeWithinCapacity(0);
    ElementMapEntry** staying = m_passStayingEntries.getData();
    IInstanceElement2D<T>** stayingElements = m_passStayingElements.getData();

    // Each staying entry must come after the one before it in the map; the
    // entries passed over on the way left the screen.
    const IHashMapOfObjects<GUID_t>::iterator end = p_map->end();
    ElementMapEntry* walk = p_map->begin().m_entry;
    for (size_t index = 0; index < count; ++index) {
        const GUID_t& guid = items[index]->getGUID();
        // The keys are unique: the next entry of the walk, when its key is
        // the item's, is the one a look-up would find.
        ElementMapEntry* entry = walk;
        if (entry == nullptr || entry->m_first != guid) {
            IHashMapOfObjects<GUID_t>::iterator found = p_map->find(guid);
            if (found == end) {
                staying[index] = nullptr;
                m_passNewKeys.pushBack(guid);
                continue;
            }
            entry = found.m_entry;
        }
        IInstanceElement2D<T>* element = m_passInstanceCasts.cast(entry->m_second);
        if (element == nullptr) {
            return 0;
        }
        while (walk != nullptr && walk != entry) {
            m_passLeftEntries.pushBack(walk);
            walk = walk->m_next;
        }
        if (walk == nullptr) {
            return 0;
        }
        walk = walk->m_next;
        staying[index] = entry;
        stayingElements[index] = element;
    }
    for (; walk != nullptr; walk = walk->m_next) {
        m_passLeftEntries.pushBack(walk);
    }

    // A new item placed twice would find its first element in the new map.
    const size_t newCount = m_passNewKeys.getSize();
    const GUID_t* keys = m_passNewKeys.getData();
    for (size_t first = 0; first < newCount; ++first) {
        for (size_t second = first + 1; second < newCount; ++second) {
            if (keys[first] == keys[second]) {
                return 0;
            }
        }
    }

    ElementMapEntry** next = m_passNextStaying.getData();
    ElementMapEntry* following = nullptr;
    for (size_t index = count; index-- > 0;) {
        next[index] = following;
        if (staying[index] != nullptr) {
            following = staying[index];
        }
    }
    return 1;
}

template <typename T>
void ContainerViewElement2D<T>::releaseInPlaceLeftovers(IHashMapOfObjects<GUID_t>* p_map)
{
    IHashMapOfObjects<GUID_t>::iterator position = p_map->end();
    const size_t count = m_passLeftEntries.getSize();
    ElementMapEntry** left = m_passLeftEntries.getData();
    for (size_t index = 0; index < count; ++index) {
        if (left[index] != nullptr) {
            position.m_entry = left[index];
            position.m_prev = left[index]->m_prev;
            p_map->remove(position);
        }
    }
    m_passLeftEntries.setSizeWithinCapacity(0);
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_IN_PLACE_ELEMENTS_INSTANCES(T)                                               \
    template bool_t ContainerViewElement2D<T>::prepareInPlaceElements(IHashMapOfObjects<GUID_t>*,         \
                                                                      const OnScreenPlacement&);          \
    template void ContainerViewElement2D<T>::releaseInPlaceLeftovers(IHashMapOfObjects<GUID_t>*);
VEK_CONTAINER_VIEW_IN_PLACE_ELEMENTS_INSTANCES(float)
VEK_CONTAINER_VIEW_IN_PLACE_ELEMENTS_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_IN_PLACE_ELEMENTS_INSTANCES

}  // namespace vek
