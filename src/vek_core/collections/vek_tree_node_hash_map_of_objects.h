// TreeNodeHashMapOfObjects<K>: a tree node whose children live under keys in
// a HashMapOfObjects<K> and are found by GUID through a
// HashMapOfObjects<GUID_t>; stored as its Object part alone ("guid").
#ifndef VEK_CORE_COLLECTIONS_VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_tree_node_parent_link.h"
#include "vek_core/collections/vek_keyed_object_identity.h"
#include "vek_core/object/vek_object.h"

#include <cstdint>

namespace vek {

template <typename K>
class TreeNodeHashMapOfObjects;

// The private part: its steps run the owner's.
template <typename K>
class TreeNodeHashMapOfObjectsCoreReserved final : public TreeNodeHashMapOfObjectsReserved<K> {
public:
    explicit TreeNodeHashMapOfObjectsCoreReserved(TreeNodeHashMapOfObjects<K>* p_object)
        : TreeNodeHashMapOfObjectsReserved<K>(p_object)
    {
    }

    void init_This() override;
    // Clears the children.
    void release_This() override;
    void copy_This(const IObject* p_src, bool_t p_deep) override;
    void destroy() override { delete this; }
};

// The parent link alone is guarded (TreeNodeParentLink); the children and
// the index are used by one thread at a time.
template <typename K>
class TreeNodeHashMapOfObjects : public Object,
                                 public TreeNodeParentLink<ITreeNodeHashMapOfObjects<K>>,
                                 public virtual ITreeNodeHashMapOfObjects<K> {
public:
    TreeNodeHashMapOfObjects();
    ~TreeNodeHashMapOfObjects() override;

    using Object::copy;
    using Object::getReserved;

    // IObject: identity and the key type ("TreeNodeHashMapOfObjects{int32}",
    // "int32").
    VEK_KEYED_OBJECT_IDENTITY(TreeNodeHashMapOfObjects)

    // IObject: a deep copy, a new node filled by one, and clear: the
    // children go, the Object part is cleared (its GUID kept) and the node
    // loses its own parent link (its parent still holds it).
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;

    // The Object part first, then, with p_recursive, every non-null child in
    // order; keys are never visited. Clearing and replacing GUIDs
    // recursively refile the children under their new GUIDs.
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;
    void clearGUID(bool_t p_recursive) override;

    // ITreeNodeHashMapOfObjects<K>.
    void copy(const ITreeNodeHashMapOfObjects<K>* p_src, bool_t p_deep) override;
    bool_t pushFront(const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node) override;
    bool_t pushBack(const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node) override;
    ITreeNodeHashMapOfObjects<K>* getNode(const K& p_key) override;
    ITreeNodeHashMapOfObjects<K>* findNode(const GUID_t& p_guid, bool_t p_recursive) override;
    ITreeNodeHashMapOfObjects<K>* getParent(uint32_t p_level) override;
    void setParent(ITreeNodeHashMapOfObjects<K>* p_parent) override;
    IHashMapOfObjects<K>* getNodes() override;
    void clearNodes() override;
    TreeNodeHashMapOfObjectsReserved<K>* getReserved() override;

    // The class steps. The copy step copies the Object part and adds the
    // source's children through the top-level pushBack; the node is cleared
    // already.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const ITreeNodeHashMapOfObjects<K>* p_src, bool_t p_deep);

protected:
    // The implementation behind an interface pointer or a wrapper of one;
    // null for null or for anything else, such as a node of another key type.
    static TreeNodeHashMapOfObjects* getImplementationOf(const IObject* p_object);

    // This node as its children name it: its top-level interface.
    ITreeNodeHashMapOfObjects<K>* getTopLevelNode() const;
    void releaseIndex();
    // Stores the child under the key first or last, making the children map
    // on the first push; 0 when the key is present.
    bool_t store(const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node, bool_t p_front);
    // Files a stored child first or last in the index, which is there.
    void file(ITreeNodeHashMapOfObjects<K>* p_node, bool_t p_front);

    IHashMapOfObjects<K>* m_nodes;
    IHashMapOfObjects<GUID_t>* m_guidNodes;
    TreeNodeHashMapOfObjectsReserved<K>* m_treeNodeHashMapOfObjectsReserved;
};

// Compiled once, in the library (vek_tree_node_hash_map_of_objects.cpp).
#define VEK_DECLARE_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class TreeNodeHashMapOfObjectsCoreReserved<p_key>;                                         \
    extern template class TreeNodeHashMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DECLARE_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
