// TreeNodeListOfObjects: a tree node whose children live in a
// ListOfObjects and are found by GUID through a HashMapOfObjects<GUID_t>;
// stored as "guid", then "nodes" (the child list). Scene elements are built
// on it.
#ifndef VEK_CORE_COLLECTIONS_VEK_TREE_NODE_LIST_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_TREE_NODE_LIST_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_core/collections/vek_container_part_reserved.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

#include <cstdint>

namespace vek {

class TreeNodeListOfObjects;

// The private part: its hooks run the owner's steps; the wrappers reach it as
// TreeNodeListOfObjectsReserved. release_This clears the children; the write
// step's last flag writes "nodes" as an absent object.
class TreeNodeListOfObjectsCoreReserved final
    : public TreeNodeContainerPartReserved<TreeNodeListOfObjects, ITreeNodeListOfObjects,
                                           TreeNodeListOfObjectsReserved> {
public:
    using TreeNodeContainerPartReserved::TreeNodeContainerPartReserved;
};

// The parent link alone is guarded (m_parentLock); the children and the
// index are used by one thread at a time.
class TreeNodeListOfObjects : public Object, public virtual ITreeNodeListOfObjects {
public:
    TreeNodeListOfObjects();
    ~TreeNodeListOfObjects() override;

    VEK_OBJECT_IDENTITY(TreeNodeListOfObjects)
    // clear: the children go, then the Object part is cleared and the node
    // loses its own parent link (its parent still holds it).
    VEK_OBJECT_CLEARING(TreeNodeListOfObjects)

    // No members by path.
    VariableReference* getVariableReferenceByPath(const String& p_path) override;
    bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) override;

    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers, bool_t p_omitNodes);

    // A deep copy (copy with p_deep set) and a new node filled by one.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;

    // The Object part first, then, with p_recursive, every non-null child in
    // order. Clearing and replacing GUIDs recursively refile the children
    // under their new GUIDs.
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;
    void clearGUID(bool_t p_recursive) override;

    // ITreeNodeListOfObjects.
    using Object::copy;
    using Object::getReserved;
    void copy(const ITreeNodeListOfObjects* p_src, bool_t p_deep) override;
    bool_t pushFront(ITreeNodeListOfObjects* p_child) override;
    bool_t pushBack(ITreeNodeListOfObjects* p_child) override;
    bool_t remove(ITreeNodeListOfObjects* p_child) override;
    ITreeNodeListOfObjects* getParent(uint32_t p_level) override;
    void setParent(ITreeNodeListOfObjects* p_parent) override;
    ITreeNodeListOfObjects* findParent(const GUID_t& p_guid) override;
    ITreeNodeListOfObjects* findNode(const GUID_t& p_guid, bool_t p_recursive) override;
    IListOfObjects* getNodes() override;
    void clearNodes() override;
    ITreeNodeListOfObjects* getRoot() override;
    TreeNodeListOfObjectsReserved* getReserved() override;

    // Copies the Object part and adds the children through the top-level
    // pushBack; the node is cleared already.
    void copy_Backwards(const ITreeNodeListOfObjects* p_src, bool_t p_deep);

protected:
    // This node as its children name it: its top-level interface.
    ITreeNodeListOfObjects* getTopLevelNode() const;
    // Whether the child's parent link names this node, through any
    // interface of it; a child of another implementation counts as linked.
    bool_t isLinkedHere(ITreeNodeListOfObjects* p_child) const;
    void releaseIndex();
    // Files every non-null child in the index under its GUID.
    void fileChildren();
    // Links a new child (in the list already) and files it first or last.
    void adopt(ITreeNodeListOfObjects* p_child, bool_t p_front);

    ITreeNodeListOfObjects* m_parent;
    RWLock m_parentLock;
    IListOfObjects* m_nodes;
    IHashMapOfObjects<GUID_t>* m_guidNodes;
    TreeNodeListOfObjectsCoreReserved* m_treeNodeListOfObjectsReserved;
};

}  // namespace vek

#endif
