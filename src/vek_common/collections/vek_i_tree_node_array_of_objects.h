// A tree node that keeps its child nodes in an array of objects and finds
// them by GUID.
#ifndef VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of ITreeNodeArrayOfObjects, in order (vek_operation_lists.h).
#define VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS(X)                                                         \
    /* Clears this node, then copies the source's child array with the same                                    \
       deep flag and files the children in a new index: clones get this node                                   \
       as their parent, shared children keep theirs. A copy from the node                                      \
       itself changes nothing. */                                                                              \
    X(void, copy, (const ITreeNodeArrayOfObjects* p_src, bool_t p_deep), (p_src, p_deep), )                    \
    /* Links the child to this node, appends it and files it under its GUID                                    \
       (a GUID filed already keeps its first child). A null child is appended                                  \
       as a null entry. True. */                                                                               \
    X(bool_t, pushBack, (ITreeNodeArrayOfObjects* p_child), (p_child), )                                       \
    /* The ancestor p_level steps up with a reference added (the caller                                        \
       releases it); null for level 0 and past the root. */                                                    \
    X(ITreeNodeArrayOfObjects*, getParent, (uint32_t p_level), (p_level), )                                    \
    /* No reference is taken. */                                                                               \
    X(void, setParent, (ITreeNodeArrayOfObjects* p_parent), (p_parent), )                                      \
    /* The child filed under the GUID; else, with p_recursive, the first                                       \
       answer of the children in order. No reference is added. */                                              \
    X(ITreeNodeArrayOfObjects*, findNode, (const GUID_t& p_guid, bool_t p_recursive), (p_guid, p_recursive), ) \
    /* The child array; null until the first child arrives. No reference is                                    \
       added. */                                                                                               \
    X(IArrayOfObjects*, getNodes, (), (), )                                                                    \
    /* Unlinks and releases every child; the array and the index go. */                                        \
    X(void, clearNodes, (), (), )                                                                              \
    X(TreeNodeArrayOfObjectsReserved*, getReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(TreeNodeArrayOfObjectsReserved, TreeNodeArrayOfObjects, TreeNodeContainerPartSteps)

// Children are nodes of this kind, or null entries. A node holds two
// references on each non-null child: one of its child array, one of its GUID
// index, which files the child under the GUID it had when it arrived. Both
// are created with the first child. A child's link to its parent is the
// parent's top-level interface, held without a reference; a child leaving
// the node is unlinked when its link names the node.
//
// Other names met for the same operations:
//   findNode       findNodeByGUID
//   getReserved    getTreeNodeArrayOfObjectsReserved
class ITreeNodeArrayOfObjects : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID; }
    // "TreeNodeArrayOfObjects", one String for the whole process (vek_collection_class_names.cpp).
    static const String& getClassNameStatic();

    using IObject::copy;
    using IObject::getReserved;

    VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ITreeNodeArrayOfObjects* vek_createObject<vek::ITreeNodeArrayOfObjects>()
{
    return vek_createCoreObjectFromSlot<vek::ITreeNodeArrayOfObjects>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_TREE_NODE_ARRAY_OF_OBJECTS,
                                                                      "TreeNodeArrayOfObjects");
}

#endif
