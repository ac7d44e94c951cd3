// TreeNodeParentLink<Node>: the guarded link from a keyed tree node to its
// parent, shared by the tree nodes whose children live in keyed maps. Node is
// the kind's tree-node interface.
#ifndef VEK_CORE_COLLECTIONS_VEK_TREE_NODE_PARENT_LINK_H
#define VEK_CORE_COLLECTIONS_VEK_TREE_NODE_PARENT_LINK_H

#include "vek_common/base/vek_types.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_core/object/vek_object.h"

#include <cstdint>

namespace vek {

// The link is the parent's top-level interface, held without a reference,
// and the only state its lock guards. A node's class derives from Object
// first and from its link next, so that the link's fields follow the Object
// part.
template <class Node>
class TreeNodeParentLink {
public:
    TreeNodeParentLink() : m_parent(nullptr), m_parentLock() {}
    TreeNodeParentLink(const TreeNodeParentLink&) = delete;
    TreeNodeParentLink& operator=(const TreeNodeParentLink&) = delete;

protected:
    ~TreeNodeParentLink() {}

    // The ancestor p_level steps up with a reference added; null for level 0
    // and past the root. The parent's own getParent climbs on while this
    // link's read lock is held: locks are taken upward only.
    Node* getParentAt(uint32_t p_level)
    {
        if (p_level == 0) {
            return nullptr;
        }
        Node* result = nullptr;
        m_parentLock.readLock();
        if (m_parent != nullptr) {
            if (p_level == 1) {
                m_parent->addRef();
                result = m_parent;
            } else {
                result = m_parent->getParent(p_level - 1);
            }
        }
        m_parentLock.unlock();
        return result;
    }

    void setParentLink(Node* p_parent)
    {
        m_parentLock.writeLock();
        m_parent = p_parent;
        m_parentLock.unlock();
    }

    // Whether p_child's link names p_node, through any interface of it (a
    // link to p_node's wrapper counts, also while the wrapper is being
    // destroyed). A child of another implementation counts as linked.
    static bool_t isLinkedTo(Node* p_child, const Object* p_node)
    {
        TreeNodeParentLink* link =
            dynamic_cast<TreeNodeParentLink*>(const_cast<Object*>(Object::getObjectOf(p_child)));
        if (link == nullptr) {
            return 1;
        }
        link->m_parentLock.readLock();
        const bool_t linked = link->m_parent != nullptr && Object::getObjectOf(link->m_parent) == p_node;
        link->m_parentLock.unlock();
        return linked;
    }

    Node* m_parent;
    RWLock m_parentLock;
};

}  // namespace vek

#endif
