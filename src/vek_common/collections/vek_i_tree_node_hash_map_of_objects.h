// A tree node that keeps its child nodes under keys in a hash map of objects
// and finds them by GUID.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/collections/vek_object_map_members.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ITreeNodeHashMapOfObjects<K>, in order
// (vek_operation_lists.h).
#define VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS(X)                                                           \
    /* Clears this node, then adds the source's children in order under their                                       \
       keys through this node's top-level pushBack: clones when p_deep is set,                                      \
       else the children themselves (which then name this node as their                                             \
       parent). The source is an implementation of the same key type or a                                           \
       wrapper of one; a copy from the node itself changes nothing, any other                                       \
       source warns and changes nothing. */                                                                         \
    X(void, copy, (const ITreeNodeHashMapOfObjects<K>* p_src, bool_t p_deep), (p_src, p_deep), )                    \
    /* Adds the child first under the key, links it to this node and files it                                       \
       under its GUID (a GUID filed already keeps its first child). A key                                           \
       present already changes nothing: 0. A null child stores the key alone. */                                    \
    X(bool_t, pushFront, (const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node), (p_key, p_node), )                 \
    /* As pushFront, the child last. */                                                                             \
    X(bool_t, pushBack, (const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node), (p_key, p_node), )                  \
    /* The child under the key; null when there is none. No reference is                                            \
       added. */                                                                                                    \
    X(ITreeNodeHashMapOfObjects<K>*, getNode, (const K& p_key), (p_key), )                                          \
    /* The child filed under the GUID; else, with p_recursive, the first                                            \
       answer of the children in order. No reference is added. */                                                   \
    X(ITreeNodeHashMapOfObjects<K>*, findNode, (const GUID_t& p_guid, bool_t p_recursive), (p_guid, p_recursive), ) \
    /* The ancestor p_level steps up with a reference added (the caller                                             \
       releases it); null for level 0 and past the root. */                                                         \
    X(ITreeNodeHashMapOfObjects<K>*, getParent, (uint32_t p_level), (p_level), )                                    \
    /* No reference is taken. */                                                                                    \
    X(void, setParent, (ITreeNodeHashMapOfObjects<K>* p_parent), (p_parent), )                                      \
    /* The children map; null until the first child arrives. No reference is                                        \
       added. */                                                                                                    \
    X(IHashMapOfObjects<K>*, getNodes, (), (), )                                                                    \
    /* Unlinks the children whose link names this node and releases the                                             \
       children map and the index. */                                                                               \
    X(void, clearNodes, (), (), )                                                                                   \
    X(TreeNodeHashMapOfObjectsReserved<K>*, getReserved, (), (), )

namespace vek {

template <typename K>
class TreeNodeHashMapOfObjects;

// The private part of TreeNodeHashMapOfObjects<K> (core module): the
// container steps; the release step clears the children.
template <typename K>
class TreeNodeHashMapOfObjectsReserved : public ContainerPartSteps {
    VEK_OBJECT_MAP_PRIVATE_PART(TreeNodeHashMapOfObjectsReserved, TreeNodeHashMapOfObjects)
};

// K is one of the eleven key types other than GUID_t; all of them share one
// class GUID and tell themselves apart by their type name.
//
// Children are nodes of this kind, or null entries (a key without a node).
// A node holds two references on each non-null child: one of its children
// map, one of its GUID index, which files the child under the GUID it had
// when it arrived. Both are made with the first child. A child's link to its
// parent is the parent's top-level interface, held without a reference.
// Children taken out through getNodes keep their link and index entry.
//
// Other names met for the same operations:
//   getNode        findNode(key)
//   findNode       findNodeByGUID
//   getReserved    getTreeNodeHashMapOfObjectsReserved
template <typename K>
class ITreeNodeHashMapOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID; }
    VEK_OBJECT_MAP_CLASS_NAME(TreeNodeHashMapOfObjects)

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A new node from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_TREE_NODE_HASH_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType) \
    template <>                                                                                             \
    inline vek::ITreeNodeHashMapOfObjects<p_key>* vek_createObject<vek::ITreeNodeHashMapOfObjects<p_key>>() \
    {                                                                                                       \
        return vek_createCoreObjectFromSlot<vek::ITreeNodeHashMapOfObjects<p_key>>(__PRETTY_FUNCTION__,     \
            vek::VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_##p_token,                                     \
            "TreeNodeHashMapOfObjects_" p_typeName "_");                                                    \
    }
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_CREATE_TREE_NODE_HASH_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_TREE_NODE_HASH_MAP_OF_OBJECTS

#endif
