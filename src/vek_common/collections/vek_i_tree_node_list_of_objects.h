// A tree node that keeps its child nodes in a list of objects and finds them
// by GUID.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_LIST_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_LIST_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ITreeNodeListOfObjects, in order (vek_operation_lists.h).
#define VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(X)                                                         \
    /* Clears this node, then adds the source's children in order through                                     \
       this node's top-level pushBack: clones when p_deep is set, else the                                    \
       children themselves (which then name this node as their parent). A                                     \
       copy from the node itself changes nothing. */                                                          \
    X(void, copy, (const ITreeNodeListOfObjects* p_src, bool_t p_deep), (p_src, p_deep), )                    \
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CHILD_OPERATIONS(X)                                                       \
    /* The ancestor p_level steps up with a reference added (the caller                                       \
       releases it); null for level 0 and past the root. */                                                   \
    X(ITreeNodeListOfObjects*, getParent, (uint32_t p_level), (p_level), )                                    \
    /* No reference is taken. */                                                                              \
    X(void, setParent, (ITreeNodeListOfObjects* p_parent), (p_parent), )                                      \
    /* The nearest ancestor with the GUID, with a reference added; or null. */                                \
    X(ITreeNodeListOfObjects*, findParent, (const GUID_t& p_guid), (p_guid), )                                \
    /* The child filed under the GUID; else, with p_recursive, the first                                      \
       answer of the children head to tail. No reference is added. */                                         \
    X(ITreeNodeListOfObjects*, findNode, (const GUID_t& p_guid, bool_t p_recursive), (p_guid, p_recursive), ) \
    /* The child list; null until the first child arrives. No reference is                                    \
       added. */                                                                                              \
    X(IListOfObjects*, getNodes, (), (), )                                                                    \
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CLEAR_NODES_OPERATIONS(X)                                                 \
    /* The top-level interface of the tree's root (this node's own without a                                  \
       parent), with a reference added. */                                                                    \
    X(ITreeNodeListOfObjects*, getRoot, (), (), )                                                             \
    X(TreeNodeListOfObjectsReserved*, getReserved, (), (), )

// The parts of the list that a derived node interface declares again.
#define VEK_I_TREE_NODE_LIST_OF_OBJECTS_CHILD_OPERATIONS(X)                                                   \
    /* Adds the child first, links it to this node and files it under its                                     \
       GUID (a GUID filed already keeps its first child). A null child is                                     \
       added as a null entry. True. */                                                                        \
    X(bool_t, pushFront, (ITreeNodeListOfObjects* p_child), (p_child), )                                      \
    /* As pushFront, the child last. */                                                                       \
    X(bool_t, pushBack, (ITreeNodeListOfObjects* p_child), (p_child), )                                       \
    /* Removes the first entry holding the child; once the child stands in                                    \
       the node no more its index entry goes as well. False when it is not a                                  \
       child, or when the index holds no entry for it; true for a null child. */                              \
    X(bool_t, remove, (ITreeNodeListOfObjects* p_child), (p_child), )

#define VEK_I_TREE_NODE_LIST_OF_OBJECTS_CLEAR_NODES_OPERATIONS(X)                                             \
    /* Unlinks and releases every child; the list and the index go. */                                        \
    X(void, clearNodes, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(TreeNodeListOfObjectsReserved, TreeNodeListOfObjects, TreeNodeContainerPartSteps)

// Children are nodes of this kind, or null entries. A node holds two
// references on each non-null child: one of its child list, one of its GUID
// index, which files the child under the GUID it had when it arrived. Both
// are created with the first child. A child's link to its parent is the
// parent's top-level interface, held without a reference; a child leaving
// the node is unlinked when its link names the node and it stands in the
// node no more.
//
// Other names met for the same operations:
//   remove         removeNode
//   findParent     findParentByGUID
//   findNode       findNodeByGUID
//   getReserved    getTreeNodeListOfObjectsReserved
class ITreeNodeListOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID; }
    // "TreeNodeListOfObjects", one String for the whole process (vek_collection_class_names.cpp).
    static const String& getClassNameStatic();

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ITreeNodeListOfObjects* vek_createObject<vek::ITreeNodeListOfObjects>()
{
    return vek_createCoreObjectFromSlot<vek::ITreeNodeListOfObjects>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_TREE_NODE_LIST_OF_OBJECTS,
                                                                     "TreeNodeListOfObjects");
}

#endif
