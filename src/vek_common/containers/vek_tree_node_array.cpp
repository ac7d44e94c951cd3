#include "vek_common/containers/vek_tree_node_array.h"

#include "vek_common/base/vek_log.h"

namespace vek {

TreeNodeArray::TreeNodeArray()
{
    init_This();
}

TreeNodeArray::TreeNodeArray(const TreeNodeArray& p_source) : RefCountedData()
{
    init_This();
    copy(&p_source);
}

TreeNodeArray& TreeNodeArray::operator=(const TreeNodeArray& p_source)
{
    copy(&p_source);
    return *this;
}

TreeNodeArray::~TreeNodeArray()
{
    release_This();
}

void TreeNodeArray::init_This()
{
    m_parent = nullptr;
    m_children = nullptr;
}

// Gives up the array's reference on every child (null entries are passed
// over), then the node's reference on the array. m_children is left as is.
void TreeNodeArray::release_This()
{
    if (m_children == nullptr) {
        return;
    }
    TreeNodeArray** children = m_children->getData();
    size_t count = m_children->getSize();
    for (size_t i = 0; i < count; ++i) {
        if (children[i] != nullptr) {
            children[i]->release();
        }
    }
    m_children->release();
}

void TreeNodeArray::copy_This(const TreeNodeArray* p_source)
{
    if (p_source == nullptr || p_source->m_children == nullptr) {
        return;
    }
    Array<TreeNodeArray*>* sourceChildren = p_source->m_children;
    for (size_t i = 0; i < sourceChildren->getSize(); ++i) {
        TreeNodeArray* sourceChild = sourceChildren->getData()[i];
        if (sourceChild == nullptr) {
            continue;
        }
        TreeNodeArray* child = new TreeNodeArray();
        child->copy(sourceChild);
        pushBack(child);
        child->release();
    }
}

void TreeNodeArray::copy(const TreeNodeArray* p_source)
{
    if (p_source == this) {
        return;
    }
    // The source may sit below this node: hold it while the old children go.
    TreeNodeArray* source = const_cast<TreeNodeArray*>(p_source);
    if (source != nullptr) {
        source->addRef();
    }
    clear();
    copy_This(p_source);
    if (source != nullptr) {
        source->release();
    }
}

void TreeNodeArray::clear()
{
    release_This();
    init_This();
}

void TreeNodeArray::pushBack(TreeNodeArray* p_node)
{
    if (m_children == nullptr) {
        m_children = new Array<TreeNodeArray*>();
    }
    VEK_ASSERT(p_node != NULL);
    p_node->m_parent = this;
    p_node->addRef();
    m_children->pushBack(p_node);
}

TreeNodeArray* TreeNodeArray::getParent()
{
    return m_parent;
}

void TreeNodeArray::setParent(TreeNodeArray* p_parent)
{
    m_parent = p_parent;
}

Array<TreeNodeArray*>* TreeNodeArray::getChildren()
{
    return m_children;
}

void TreeNodeArray::clearNodes()
{
    release_This();
    m_children = nullptr;
}

}  // namespace vek
