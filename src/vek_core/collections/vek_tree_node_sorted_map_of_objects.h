// TreeNodeSortedMapOfObjects<K>: a tree node whose children live under keys
// in a SortedMapOfObjects<K>, in ascending key order; stored as its Object
// part alone ("guid").
#ifndef VEK_CORE_COLLECTIONS_VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_keyed_object_identity.h"
#include "vek_core/collections/vek_tree_node_parent_link.h"
#include "vek_core/object/vek_object.h"

#include <cstdint>

namespace vek {

template <typename K>
class TreeNodeSortedMapOfObjects;

// The private part: its steps run the owner's.
template <typename K>
class TreeNodeSortedMapOfObjectsCoreReserved final : public TreeNodeSortedMapOfObjectsReserved<K> {
public:
    explicit TreeNodeSortedMapOfObjectsCoreReserved(TreeNodeSortedMapOfObjects<K>* p_object)
        : TreeNodeSortedMapOfObjectsReserved<K>(p_object)
    {
    }

    void init_This() override;
    // Clears the children.
    void release_This() override;
    void copy_This(const IObject* p_src, bool_t p_deep) override;
    bool_t insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node) override;
    void destroy() override { delete this; }
};

// The parent link alone is guarded (TreeNodeParentLink); the children are
// used by one thread at a time.
template <typename K>
class TreeNodeSortedMapOfObjects : public Object,
                                   public TreeNodeParentLink<ITreeNodeSortedMapOfObjects<K>>,
                                   public virtual ITreeNodeSortedMapOfObjects<K> {
public:
    TreeNodeSortedMapOfObjects();
    ~TreeNodeSortedMapOfObjects() override;

    using Object::copy;
    using Object::getReserved;

    // IObject: identity and the key type ("TreeNodeSortedMapOfObjects{int32}",
    // "int32").
    VEK_KEYED_OBJECT_IDENTITY(TreeNodeSortedMapOfObjects)

    // IObject: a deep copy, a new node filled by one, and clear: the
    // children go, the Object part is cleared (its GUID kept) and the node
    // loses its own parent link (its parent still holds it).
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;

    // The Object part first, then, with p_recursive, every non-null child in
    // key order; keys are never visited and the children stay under them.
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;
    void clearGUID(bool_t p_recursive) override;

    // ITreeNodeSortedMapOfObjects<K>.
    void copy(const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t p_deep) override;
    bool_t insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node) override;
    ITreeNodeSortedMapOfObjects<K>* getNode(const K& p_key) override;
    ITreeNodeSortedMapOfObjects<K>* getParent(uint32_t p_level) override;
    void setParent(ITreeNodeSortedMapOfObjects<K>* p_parent) override;
    ISortedMapOfObjects<K>* getNodes() override;
    void clearNodes() override;
    TreeNodeSortedMapOfObjectsReserved<K>* getReserved() override;

    // The class steps. The copy step copies the Object part and inserts the
    // source's children through the top-level insert; the node is not
    // emptied first.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t p_deep);
    bool_t insert_Backwards(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node);

protected:
    // The implementation behind an interface pointer or a wrapper of one;
    // null for null or for anything else, such as a node of another key type.
    static TreeNodeSortedMapOfObjects* getImplementationOf(const IObject* p_object);

    // This node as its children name it: its top-level interface.
    ITreeNodeSortedMapOfObjects<K>* getTopLevelNode() const;
    // Whether some key of this node holds the object.
    bool_t holds(const IObject* p_object) const;

    ISortedMapOfObjects<K>* m_nodes;
    TreeNodeSortedMapOfObjectsReserved<K>* m_treeNodeSortedMapOfObjectsReserved;
};

// Compiled once, in the library (vek_tree_node_sorted_map_of_objects.cpp).
#define VEK_DECLARE_TREE_NODE_SORTED_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    extern template class TreeNodeSortedMapOfObjectsCoreReserved<p_key>;                                         \
    extern template class TreeNodeSortedMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DECLARE_TREE_NODE_SORTED_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DECLARE_TREE_NODE_SORTED_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek

#endif
