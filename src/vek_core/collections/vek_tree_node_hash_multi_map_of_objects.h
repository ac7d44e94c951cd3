// TreeNodeHashMultiMapOfObjects<K>: a tree node whose children live under
// keys, several per key, in a HashMultiMapOfObjects<K> and are found by GUID
// through a HashMapOfObjects<GUID_t>; stored as its Object part alone
// ("guid").
#ifndef VEK_CORE_COLLECTIONS_VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_keyed_object_identity.h"
#include "vek_core/collections/vek_tree_node_parent_link.h"
#include "vek_core/object/vek_object.h"

#include <cstdint>

namespace vek {

template <typename K>
class TreeNodeHashMultiMapOfObjects;

// The private part: its steps run the owner's.
template <typename K>
class TreeNodeHashMultiMapOfObjectsCoreReserved final : public TreeNodeHashMultiMapOfObjectsReserved<K> {
public:
    explicit TreeNodeHashMultiMapOfObjectsCoreReserved(TreeNodeHashMultiMapOfObjects<K>* p_object)
        : TreeNodeHashMultiMapOfObjectsReserved<K>(p_object)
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
class TreeNodeHashMultiMapOfObjects : public Object,
                                      public TreeNodeParentLink<ITreeNodeHashMultiMapOfObjects<K>>,
                                      public virtual ITreeNodeHashMultiMapOfObjects<K> {
public:
    TreeNodeHashMultiMapOfObjects();
    ~TreeNodeHashMultiMapOfObjects() override;

    using Object::copy;
    using Object::getReserved;

    // IObject: identity and the key type
    // ("TreeNodeHashMultiMapOfObjects{int32}", "int32").
    VEK_KEYED_OBJECT_IDENTITY(TreeNodeHashMultiMapOfObjects)

    // IObject: a deep copy, a new node filled by one, and clear: the
    // children go, the Object part is cleared (its GUID kept) and the node
    // loses its own parent link (its parent still holds it).
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;

    // The Object part first, then, with p_recursive, every non-null child,
    // key by key and in each key's order; keys are never visited. Clearing
    // and replacing GUIDs recursively refile the children under their new
    // GUIDs.
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;
    void clearGUID(bool_t p_recursive) override;

    // ITreeNodeHashMultiMapOfObjects<K>.
    void copy(const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t p_deep) override;
    Array<IObject*>* pushFront(const K& p_key, ITreeNodeHashMultiMapOfObjects<K>* p_node) override;
    Array<IObject*>* pushBack(const K& p_key, ITreeNodeHashMultiMapOfObjects<K>* p_node) override;
    Array<IObject*>* getNodes(const K& p_key) override;
    ITreeNodeHashMultiMapOfObjects<K>* getNode(const K& p_key, uint64_t p_index) override;
    ITreeNodeHashMultiMapOfObjects<K>* getParent(uint32_t p_level) override;
    void setParent(ITreeNodeHashMultiMapOfObjects<K>* p_parent) override;
    ITreeNodeHashMultiMapOfObjects<K>* findNode(const GUID_t& p_guid, bool_t p_recursive) override;
    IHashMultiMapOfObjects<K>* getNodes() override;
    void clearNodes() override;
    TreeNodeHashMultiMapOfObjectsReserved<K>* getReserved() override;

    // The class steps. The copy step copies the Object part and adds the
    // source's children through the top-level pushBack; the node is cleared
    // already.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t p_deep);

protected:
    // The implementation behind an interface pointer or a wrapper of one;
    // null for null or for anything else, such as a node of another key type.
    static TreeNodeHashMultiMapOfObjects* getImplementationOf(const IObject* p_object);

    // This node as its children name it: its top-level interface.
    ITreeNodeHashMultiMapOfObjects<K>* getTopLevelNode() const;
    void releaseIndex();
    // Files every non-null child in the new, empty index.
    void fileChildren();
    // The push once the index is there: the GUID first (a filed one refuses
    // the child: null), then the link, then the children map.
    Array<IObject*>* store(const K& p_key, ITreeNodeHashMultiMapOfObjects<K>* p_node, bool_t p_front);

    IHashMultiMapOfObjects<K>* m_nodes;
    IHashMapOfObjects<GUID_t>* m_guidNodes;
    TreeNodeHashMultiMapOfObjectsReserved<K>* m_treeNodeHashMultiMapOfObjectsReserved;
};

// Compiled once, in the library (vek_tree_node_hash_multi_map_of_objects.cpp).
#define VEK_DECLARE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class TreeNodeHashMultiMapOfObjectsCoreReserved<p_key>;                                          \
    extern template class TreeNodeHashMultiMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DECLARE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
