/*
 * Instantiates the wrapper template once for each of the eleven key types other than GUID_t.
 */
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"

namespace vek {

#define VEK_DEFINE_W_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class WTreeNodeHashMultiMapOfObjects<p_key>;
// A key row added to the table gets its instance here.
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_W_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_W_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
