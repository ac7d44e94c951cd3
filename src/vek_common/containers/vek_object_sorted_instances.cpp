// The sorted maps from keys to object pointers, with the marker lists of
// their positions, that vek_sorted_map.h declares as compiled here.
#include "vek_common/containers/vek_sorted_map.h"

namespace vek {

#define VEK_DEFINE_OBJECT_SORTED_MAP_INSTANCE(K)                      \
    template class SortedMap<K, IObject*>;                            \
    template class List<SortedMap<K, IObject*>::iterator::NodeMarker>; \
    template class List<SortedMap<K, IObject*>::const_iterator::NodeMarker>;
VEK_OBJECT_MAP_KEY_TYPES(VEK_DEFINE_OBJECT_SORTED_MAP_INSTANCE)

}  // namespace vek
