// A tree node that keeps its child nodes under keys in a sorted map of
// objects, in ascending key order.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_SORTED_MAP_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_SORTED_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/collections/vek_object_map_members.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ITreeNodeSortedMapOfObjects<K>, in order
// (vek_operation_lists.h).
#define VEK_I_TREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS(X)                                        \
    /* Clears this node, then inserts the source's children in key order                           \
       through this node's top-level insert: clones when p_deep is set, else                       \
       the children themselves (which then name this node as their parent).                        \
       The source is an implementation of the same key type or a wrapper of                        \
       one; a copy from the node itself changes nothing, any other source                          \
       warns and changes nothing. */                                                               \
    X(void, copy, (const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t p_deep), (p_src, p_deep), ) \
    /* Stores the child under the key and links it to this node. A child the                       \
       key held goes; it is unlinked when its link names this node and no                          \
       other key of this node holds it. A null child stores the key alone.                         \
       A NaN key is refused: 0, nothing changed. */                                                \
    X(bool_t, insert, (const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node), (p_key, p_node), ) \
    /* The child under the key; null when there is none. No reference is                           \
       added. */                                                                                   \
    X(ITreeNodeSortedMapOfObjects<K>*, getNode, (const K& p_key), (p_key), )                       \
    /* The ancestor p_level steps up with a reference added (the caller                            \
       releases it); null for level 0 and past the root. */                                        \
    X(ITreeNodeSortedMapOfObjects<K>*, getParent, (uint32_t p_level), (p_level), )                 \
    /* No reference is taken. */                                                                   \
    X(void, setParent, (ITreeNodeSortedMapOfObjects<K>* p_parent), (p_parent), )                   \
    /* The children map; null until the first child arrives. No reference is                       \
       added. */                                                                                   \
    X(ISortedMapOfObjects<K>*, getNodes, (), (), )                                                 \
    /* Unlinks the children whose link names this node and releases the                            \
       children map. */                                                                            \
    X(void, clearNodes, (), (), )                                                                  \
    X(TreeNodeSortedMapOfObjectsReserved<K>*, getReserved, (), (), )

namespace vek {

template <typename K>
class TreeNodeSortedMapOfObjects;
template <typename K>
class ITreeNodeSortedMapOfObjects;

// The private part of TreeNodeSortedMapOfObjects<K> (core module): the
// container steps (the release step clears the children), then the
// insertion of a child under a key, as the node's insert.
template <typename K>
class TreeNodeSortedMapOfObjectsReserved : public ContainerPartSteps {
    VEK_OBJECT_MAP_PRIVATE_PART(TreeNodeSortedMapOfObjectsReserved, TreeNodeSortedMapOfObjects)

    virtual bool_t insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node) = 0;
};

// K is one of the eleven key types other than GUID_t; all of them share one
// class GUID and tell themselves apart by their type name.
//
// Children are nodes of this kind, or null entries (a key without a node).
// The children map holds one reference on each non-null child and is made
// by the first insert. A child's link to its parent is the parent's
// top-level interface, held without a reference. The node keeps no index of
// its children by GUID. Children taken out through getNodes keep their link.
//
// Other names met for the same operations:
//   getNode        findNode(key)
//   getReserved    getTreeNodeSortedMapOfObjectsReserved
template <typename K>
class ITreeNodeSortedMapOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID; }
    VEK_OBJECT_MAP_CLASS_NAME(TreeNodeSortedMapOfObjects)

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_TREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A new node from the core factory table (count 0, owned by the caller), or
// null; one instance per key type.
#define VEK_DEFINE_CREATE_TREE_NODE_SORTED_MAP_OF_OBJECTS(p_key, p_token, p_form, p_typeName, p_variableType)   \
    template <>                                                                                                 \
    inline vek::ITreeNodeSortedMapOfObjects<p_key>* vek_createObject<vek::ITreeNodeSortedMapOfObjects<p_key>>() \
    {                                                                                                           \
        return vek_createCoreObjectFromSlot<vek::ITreeNodeSortedMapOfObjects<p_key>>(__PRETTY_FUNCTION__,       \
            vek::VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_##p_token,                                       \
            "TreeNodeSortedMapOfObjects_" p_typeName "_");                                                      \
    }
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_CREATE_TREE_NODE_SORTED_MAP_OF_OBJECTS)
#undef VEK_DEFINE_CREATE_TREE_NODE_SORTED_MAP_OF_OBJECTS

#endif
