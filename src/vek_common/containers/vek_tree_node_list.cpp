#include "vek_common/containers/vek_tree_node_list.h"

#include "vek_common/base/vek_log.h"

namespace vek {

TreeNodeList::TreeNodeList()
{
    init_This();
}

TreeNodeList::TreeNodeList(const TreeNodeList& p_source) : RefCountedData()
{
    init_This();
    copy(&p_source);
}

TreeNodeList& TreeNodeList::operator=(const TreeNodeList& p_source)
{
    copy(&p_source);
    return *this;
}

TreeNodeList::~TreeNodeList()
{
    release_This();
}

void TreeNodeList::init_This()
{
    m_parent = nullptr;
    m_children = nullptr;
}

// Gives up the list's reference on every child, then the node's reference
// on the list. A null child ends the process. m_children is left as is.
void TreeNodeList::release_This()
{
    if (m_children == nullptr) {
        return;
    }
    for (List<TreeNodeList*>::iterator it = m_children->begin(); it != m_children->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)->release();
    }
    m_children->release();
}

void TreeNodeList::copy_This(const TreeNodeList* p_source)
{
    if (p_source == nullptr || p_source->m_children == nullptr) {
        return;
    }
    const List<TreeNodeList*>* sourceChildren = p_source->m_children;
    for (List<TreeNodeList*>::const_iterator it = sourceChildren->begin(); it != sourceChildren->end(); ++it) {
        if (*it == nullptr) {
            continue;
        }
        TreeNodeList* child = new TreeNodeList();
        child->copy(*it);
        pushBack(child);
        child->release();
    }
}

void TreeNodeList::copy(const TreeNodeList* p_source)
{
    if (p_source == this) {
        return;
    }
    // The source may sit below this node: hold it while the old children go.
    TreeNodeList* source = const_cast<TreeNodeList*>(p_source);
    if (source != nullptr) {
        source->addRef();
    }
    clear();
    copy_This(p_source);
    if (source != nullptr) {
        source->release();
    }
}

void TreeNodeList::clear()
{
    release_This();
    init_This();
}

void TreeNodeList::pushFront(TreeNodeList* p_node)
{
    if (m_children == nullptr) {
        m_children = new List<TreeNodeList*>();
    }
    VEK_ASSERT(p_node != NULL);
    p_node->m_parent = this;
    p_node->addRef();
    m_children->pushFront(p_node);
}

void TreeNodeList::pushBack(TreeNodeList* p_node)
{
    if (m_children == nullptr) {
        m_children = new List<TreeNodeList*>();
    }
    VEK_ASSERT(p_node != NULL);
    p_node->m_parent = this;
    p_node->addRef();
    m_children->pushBack(p_node);
}

TreeNodeList* TreeNodeList::getParent()
{
    return m_parent;
}

void TreeNodeList::setParent(TreeNodeList* p_parent)
{
    m_parent = p_parent;
}

List<TreeNodeList*>* TreeNodeList::getChildren()
{
    return m_children;
}

void TreeNodeList::clearNodes()
{
    if (m_children == nullptr) {
        return;
    }
    for (List<TreeNodeList*>::iterator it = m_children->begin(); it != m_children->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)->release();
    }
    m_children->release();
    m_children = nullptr;
}

}  // namespace vek
