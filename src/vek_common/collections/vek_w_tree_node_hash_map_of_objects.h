// The public wrapper of ITreeNodeHashMapOfObjects<K>, for the key types but GUID_t:
// it forwards the interface's operations to the implementation it holds,
// and its steps run that implementation's private part.
#ifndef VEK_COMMON_COLLECTIONS_VEK_W_TREE_NODE_HASH_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_W_TREE_NODE_HASH_MAP_OF_OBJECTS_H

#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

template <typename K>
class WTreeNodeHashMapOfObjects : public WObject, public virtual ITreeNodeHashMapOfObjects<K> {
    VEK_INLINE_WRAPPER_CLASS(WTreeNodeHashMapOfObjects, WObject, ITreeNodeHashMapOfObjects<K>, TreeNodeHashMapOfObjects,
                             interfaceTreeNodeHashMapOfObjects)

public:
    using WObject::copy;
    using WObject::getReserved;

#define VEK_W_TREE_NODE_HASH_MAP_OF_OBJECTS_FORWARD(p_ret, p_name, p_params, p_args, p_qual)        \
    VEK_INLINE_WRAPPER_FORWARDER(ITreeNodeHashMapOfObjects<K>, m_interfaceTreeNodeHashMapOfObjects, \
                                 p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS(VEK_W_TREE_NODE_HASH_MAP_OF_OBJECTS_FORWARD)
#undef VEK_W_TREE_NODE_HASH_MAP_OF_OBJECTS_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceTreeNodeHashMapOfObjects->getReserved())
    VEK_INLINE_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeHashMapOfObjects,
                                           m_interfaceTreeNodeHashMapOfObjects->getReserved())
};

// Compiled once, in the library (vek_w_tree_node_hash_map_of_objects.cpp).
#define VEK_DECLARE_W_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class WTreeNodeHashMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DECLARE_W_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_W_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
