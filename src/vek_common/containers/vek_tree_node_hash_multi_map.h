// Tree node whose children are kept by key, several under one key.
#ifndef VEK_COMMON_CONTAINERS_VEK_TREE_NODE_HASH_MULTI_MAP_H
#define VEK_COMMON_CONTAINERS_VEK_TREE_NODE_HASH_MULTI_MAP_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_multi_map.h"

namespace vek {

// The children multimap, made on the first push, holds one reference per
// stored child. Keys keep the order in which they first came (a new key
// pushed to the front goes first), and the children of one key the order in
// which they were pushed.
template <typename K>
class TreeNodeHashMultiMap : public RefCountedData {
public:
    typedef HashMultiMap<K, TreeNodeHashMultiMap<K>*> NodeMap;
    typedef Array<TreeNodeHashMultiMap<K>*> NodeArray;

    TreeNodeHashMultiMap() : m_parent(nullptr), m_nodes(nullptr) {}

    // Sharing one children multimap between two nodes would release it twice.
    TreeNodeHashMultiMap(const TreeNodeHashMultiMap&) = delete;
    TreeNodeHashMultiMap& operator=(const TreeNodeHashMultiMap&) = delete;

    ~TreeNodeHashMultiMap() override { release_This(); }

    // Replaces the children with plain-node copies of the source's subtree,
    // in the source's order; the parent becomes null. Copying a node from
    // itself keeps it as it is.
    virtual void copy(const TreeNodeHashMultiMap& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clear();
        copy_This(p_source);
    }

    virtual void clear()
    {
        release_This();
        m_parent = nullptr;
        m_nodes = nullptr;
    }

    // Adds the child under the key (a new key goes first) and returns the
    // key's children. The caller keeps its own reference.
    virtual NodeArray* pushFront(const K& p_key, TreeNodeHashMultiMap* p_node)
    {
        VEK_ASSERT(p_node != NULL);
        adopt(p_node);
        return getOrCreateNodes()->insertFront(p_key, p_node, nullptr);
    }

    // Adds the child under the key (a new key goes last) and returns the
    // key's children. The caller keeps its own reference.
    virtual NodeArray* pushBack(const K& p_key, TreeNodeHashMultiMap* p_node)
    {
        VEK_ASSERT(p_node != NULL);
        adopt(p_node);
        return getOrCreateNodes()->insert(p_key, p_node, nullptr);
    }

    // The key's children, or null; no reference is added.
    virtual NodeArray* findNodes(const K& p_key) const
    {
        if (m_nodes == nullptr) {
            return nullptr;
        }
        typename NodeMap::iterator it = m_nodes->find(p_key);
        return it != m_nodes->end() ? &it->m_values : nullptr;
    }

    // The key's child at the index, or null; no reference is added.
    virtual TreeNodeHashMultiMap* findNode(const K& p_key, size_t p_index) const
    {
        NodeArray* nodes = findNodes(p_key);
        if (nodes == nullptr || p_index >= nodes->getSize()) {
            return nullptr;
        }
        return nodes->getData()[p_index];
    }

    virtual TreeNodeHashMultiMap* getParent() const { return m_parent; }

    virtual void setParent(TreeNodeHashMultiMap* p_parent) { m_parent = p_parent; }

    // Null while the node has no children.
    virtual NodeMap* getNodes() const { return m_nodes; }

    // Releases every child and the children multimap; parent links stay as they are.
    virtual void clearNodes()
    {
        release_This();
        m_nodes = nullptr;
    }

protected:
    void release_This()
    {
        if (m_nodes == nullptr) {
            return;
        }
        for (typename NodeMap::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            NodeArray& nodes = it->m_values;
            for (size_t i = 0; i < nodes.getSize(); ++i) {
                TreeNodeHashMultiMap* curNode = nodes.getData()[i];
                VEK_ASSERT(curNode != NULL);
                curNode->release();
            }
        }
        m_nodes->release();
    }

    // Appends a deep copy of every child of the source; the copies are plain
    // nodes, owned by this node's children multimap alone.
    void copy_This(const TreeNodeHashMultiMap& p_source)
    {
        if (p_source.m_nodes == nullptr) {
            return;
        }
        NodeMap* sourceNodes = p_source.m_nodes;
        for (typename NodeMap::iterator it = sourceNodes->begin(); it != sourceNodes->end(); ++it) {
            NodeArray& nodes = it->m_values;
            for (size_t i = 0; i < nodes.getSize(); ++i) {
                TreeNodeHashMultiMap* srcNode = nodes.getData()[i];
                VEK_ASSERT(srcNode != NULL);
                TreeNodeHashMultiMap* node = new TreeNodeHashMultiMap();
                node->copy(*srcNode);
                pushBack(it->m_key, node);
                node->release();
            }
        }
    }

    // As pushBack, the caller's reference passing to this node instead of a
    // new one being added.
    NodeArray* pushBackHeld(const K& p_key, TreeNodeHashMultiMap* p_node)
    {
        VEK_ASSERT(p_node != NULL);
        p_node->m_parent = this;
        return getOrCreateNodes()->insert(p_key, p_node, nullptr);
    }

    TreeNodeHashMultiMap* m_parent;
    NodeMap* m_nodes;

private:
    NodeMap* getOrCreateNodes()
    {
        if (m_nodes == nullptr) {
            m_nodes = new NodeMap();
        }
        return m_nodes;
    }

    void adopt(TreeNodeHashMultiMap* p_node)
    {
        p_node->m_parent = this;
        p_node->addRef();
    }
};

}  // namespace vek

#endif
