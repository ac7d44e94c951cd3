// A tree node that keeps its child nodes under keys in a hash multimap of
// objects, several under one key, and finds them by GUID.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/collections/vek_object_map_members.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ITreeNodeHashMultiMapOfObjects<K>, in order
// (vek_operation_lists.h).
#define VEK_I_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(X)                                                    \
    /* Clears this node, then adds the source's children key by key, in                                            \
       order, through this node's top-level pushBack: clones when p_deep is                                        \
       set, else the children themselves. A child met twice is copied once.                                        \
       The source is an implementation of the same key type or a wrapper of                                        \
       one; a copy from the node itself changes nothing, any other source                                          \
       warns and changes nothing. */                                                                               \
    X(void, copy, (const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t p_deep), (p_src, p_deep), )              \
    /* Files the child under its GUID, links it to this node and appends it                                        \
       to the key's children (a new key goes first); returns the key's                                             \
       children. A GUID filed already changes nothing: null. A null child is                                       \
       stored without link or GUID. */                                                                             \
    X(Array<IObject*>*, pushFront, (const K& p_key, ITreeNodeHashMultiMapOfObjects<K>* p_node), (p_key, p_node), ) \
    /* As pushFront, a new key going last. */                                                                      \
    X(Array<IObject*>*, pushBack, (const K& p_key, ITreeNodeHashMultiMapOfObjects<K>* p_node), (p_key, p_node), )  \
    /* The children under the key; null when there are none. No reference is                                       \
       added. */                                                                                                   \
    X(Array<IObject*>*, getNodes, (const K& p_key), (p_key), )                                                     \
    /* The key's child at p_index; null when the key or the index is absent.                                       \
       No reference is added. */                                                                                   \
    X(ITreeNodeHashMultiMapOfObjects<K>*, getNode, (const K& p_key, uint64_t p_index), (p_key, p_index), )         \
    /* The ancestor p_level steps up with a reference added (the caller                                            \
       releases it); null for level 0 and past the root. */                                                        \
    X(ITreeNodeHashMultiMapOfObjects<K>*, getParent, (uint32_t p_level), (p_level), )                              \
    /* No reference is taken. */                                                                                   \
    X(void, setParent, (ITreeNodeHashMultiMapOfObjects<K>* p_parent), (p_parent), )                                \
    /* The child filed under the GUID; else, with p_recursive, the first                                           \
       answer of the children in order. No reference is added. */                                                  \
    X(ITreeNodeHashMultiMapOfObjects<K>*, findNode, (const GUID_t& p_guid, bool_t p_recursive),                    \
      (p_guid, p_recursive), )                                                                                     \
    /* The children map; null until the first child arrives. No reference is                                       \
       added. */                                                                                                   \
    X(IHashMultiMapOfObjects<K>*, getNodes, (), (), )                                                              \
    /* Unlinks the children whose link names this node and releases the                                            \
       children map and the index. */                                                                              \
    X(void, clearNodes, (), (), )                                                                                  \
    X(TreeNodeHashMultiMapOfObjectsReserved<K>*, getReserved, (), (), )

namespace vek {

template <typename K>
class TreeNodeHashMultiMapOfObjects;

// The private part of TreeNodeHashMultiMapOfObjects<K> (core module): the
// container steps; the release step clears the children.
template <typename K>
class TreeNodeHashMultiMapOfObjectsReserved : public ContainerPartSteps {
    VEK_OBJECT_MAP_PRIVATE_PART(TreeNodeHashMultiMapOfObjectsReserved, TreeNodeHashMultiMapOfObjects)
};

// K is one of the eleven key types other than GUID_t; all of them share one
// class GUID and tell themselves apart by their type name.
//
// Children are nodes of this kind, or null entries. A key holds its children
// in the order they were pushed. A node holds two references on each
// non-null child: one of its children map, one of its GUID index, which
// files the child under the GUID it had when it arrived; a GUID filed
// already refuses the child. The index is made on the first push, the
// children map on the first accepted one. A child's link to its parent is
// the parent's top-level interface, held without a reference. Children taken
// out through getNodes keep their link and index entry.
//
// Other names met for the same operations:
//   getNodes(key)      findNodes
//   getNode(key, i)    findNode(key, index)
//   findNode           findNodeByGUID
//   getReserved        getTreeNodeHashMultiMapOfObjectsReserved
template <typename K>
class ITreeNodeHashMultiMapOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID; }
    VEK_OBJECT_MAP_CLASS_NAME(TreeNodeHashMultiMapOfObjects)

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A new node from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType) \
    template <>                                                                                                   \
    inline vek::ITreeNodeHashMultiMapOfObjects<p_key>*                                                            \
    vek_createObject<vek::ITreeNodeHashMultiMapOfObjects<p_key>>()                                                \
    {                                                                                                             \
        return vek_createCoreObjectFromSlot<vek::ITreeNodeHashMultiMapOfObjects<p_key>>(__PRETTY_FUNCTION__,      \
            vek::VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_##p_token,                                     \
            "TreeNodeHashMultiMapOfObjects_" p_typeName "_");                                                     \
    }
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_CREATE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS

#endif
