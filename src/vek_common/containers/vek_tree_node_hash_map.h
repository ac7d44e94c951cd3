// Tree node whose children are kept by unique key.
#ifndef VEK_COMMON_CONTAINERS_VEK_TREE_NODE_HASH_MAP_H
#define VEK_COMMON_CONTAINERS_VEK_TREE_NODE_HASH_MAP_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"

namespace vek {

// The children map, made on the first push, holds one reference on every
// child; children keep the order in which they were added. The first child
// pushed under a key stays: a later node under the same key is not taken.
template <typename K>
class TreeNodeHashMap : public RefCountedData {
public:
    typedef HashMap<K, TreeNodeHashMap<K>*> NodeMap;

    TreeNodeHashMap() : m_parent(nullptr), m_nodes(nullptr) {}

    // Sharing one children map between two nodes would release it twice.
    TreeNodeHashMap(const TreeNodeHashMap&) = delete;
    TreeNodeHashMap& operator=(const TreeNodeHashMap&) = delete;

    ~TreeNodeHashMap() override { release_This(); }

    // Replaces the children with plain-node copies of the source's subtree,
    // in the source's order; the parent becomes null. Copying a node from
    // itself keeps it as it is.
    virtual void copy(const TreeNodeHashMap& p_source)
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

    virtual void pushFront(const K& p_key, TreeNodeHashMap* p_node)
    {
        VEK_ASSERT(p_node != NULL);
        if (getOrCreateNodes()->insertFront(p_key, p_node)) {
            adopt(p_node);
        }
    }

    virtual void pushBack(const K& p_key, TreeNodeHashMap* p_node)
    {
        VEK_ASSERT(p_node != NULL);
        if (getOrCreateNodes()->insert(p_key, p_node)) {
            adopt(p_node);
        }
    }

    // The child under the key, or null; no reference is added.
    virtual TreeNodeHashMap* findNode(const K& p_key) const
    {
        const NodeMap* nodes = m_nodes;
        if (nodes == nullptr) {
            return nullptr;
        }
        typename NodeMap::const_iterator it = nodes->find(p_key);
        return it != nodes->end() ? it->m_second : nullptr;
    }

    virtual TreeNodeHashMap* getParent() const { return m_parent; }

    virtual void setParent(TreeNodeHashMap* p_parent) { m_parent = p_parent; }

    // Null while the node has no children.
    virtual NodeMap* getNodes() const { return m_nodes; }

    // Releases every child and the children map; parent links stay as they are.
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
            VEK_ASSERT(it->m_second != NULL);
            it->m_second->release();
        }
        m_nodes->release();
    }

    // Appends a deep copy of every child of the source; the copies are plain
    // nodes, owned by this node's children map alone.
    void copy_This(const TreeNodeHashMap& p_source)
    {
        if (p_source.m_nodes == nullptr) {
            return;
        }
        const NodeMap* sourceNodes = p_source.m_nodes;
        for (typename NodeMap::const_iterator it = sourceNodes->begin(); it != sourceNodes->end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            TreeNodeHashMap* node = new TreeNodeHashMap();
            node->copy(*it->m_second);
            pushBack(it->m_first, node);
            node->release();
        }
    }

    // As pushBack, the caller's reference passing to this node instead of a
    // new one being added; a child the key refuses is released.
    void pushBackHeld(const K& p_key, TreeNodeHashMap* p_node)
    {
        VEK_ASSERT(p_node != NULL);
        if (getOrCreateNodes()->insert(p_key, p_node)) {
            p_node->m_parent = this;
        } else {
            p_node->release();
        }
    }

    TreeNodeHashMap* m_parent;
    NodeMap* m_nodes;

private:
    NodeMap* getOrCreateNodes()
    {
        if (m_nodes == nullptr) {
            m_nodes = new NodeMap();
        }
        return m_nodes;
    }

    void adopt(TreeNodeHashMap* p_node)
    {
        p_node->m_parent = this;
        p_node->addRef();
    }
};

}  // namespace vek

#endif
