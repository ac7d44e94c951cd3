// The hash maps a container view keys by view item: the sets of items the
// query has visited and found expanded (a one-byte value, always 1: the key's
// presence is the whole fact), and the position of each unfolded item.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_MAPS_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_MAPS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_view_item.h"

#include <cstdint>

namespace vek {

// Keys are item addresses: hashed over their 8 bytes and compared as
// pointers, never dereferenced, and no reference is taken on them, so an item
// may go while its address is still a key. The buckets exist only while the
// map holds entries.
template <typename T>
using ContainerViewItemFlagMap = HashMap<IViewItem<T>*, unsigned char>;

// Item to its 0-based position in the unfolded items; an item listed twice
// keeps its first position (the second insert is refused).
template <typename T>
using ContainerViewItemIndexMap = HashMap<IViewItem<T>*, uint64_t>;

// Compiled once, in vek_container_view_maps.cpp.
#define VEK_CONTAINER_VIEW_MAPS(T, p_extern)                                                                     \
    p_extern template class HashMapBase<IViewItem<T>*, unsigned char, Hash<IViewItem<T>*>, EqualTo<IViewItem<T>*>>; \
    p_extern template class HashMap<IViewItem<T>*, unsigned char>;                                               \
    p_extern template class HashMapBase<IViewItem<T>*, uint64_t, Hash<IViewItem<T>*>, EqualTo<IViewItem<T>*>>;      \
    p_extern template class HashMap<IViewItem<T>*, uint64_t>;
VEK_CONTAINER_VIEW_MAPS(float, extern)
VEK_CONTAINER_VIEW_MAPS(double, extern)

}  // namespace vek

#endif
