// The containers from String and WrappedString keys to object pointers that
// vek_string.h and vek_wrapped_string.h declare as compiled here.
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

namespace vek {

#define VEK_DEFINE_TEXT_OBJECT_INSTANCES(K)                                     \
    template class HashMapBase<K, IObject*, Hash<K>, EqualTo<K>>;              \
    template class HashMap<K, IObject*>;                                       \
    template class HashMultiMapBase<K, IObject*, Hash<K>, EqualTo<K>>;         \
    template class HashMultiMap<K, IObject*>;                                  \
    template class SortedMap<K, IObject*>;                                     \
    template class List<SortedMap<K, IObject*>::iterator::NodeMarker>;         \
    template class List<SortedMap<K, IObject*>::const_iterator::NodeMarker>;
VEK_DEFINE_TEXT_OBJECT_INSTANCES(String)
VEK_DEFINE_TEXT_OBJECT_INSTANCES(WrappedString)

}  // namespace vek
