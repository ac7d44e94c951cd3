// Tree node keeping its children in a linked list.
#ifndef VEK_COMMON_CONTAINERS_VEK_TREE_NODE_LIST_H
#define VEK_COMMON_CONTAINERS_VEK_TREE_NODE_LIST_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/containers/vek_list.h"

namespace vek {

// A node holds one reference on each child through its children list,
// which it creates on the first append and owns alone. The parent link
// holds no reference and is valid only while the parent lives.
class TreeNodeList : public RefCountedData {
public:
    TreeNodeList();
    TreeNodeList(const TreeNodeList& p_source);
    TreeNodeList& operator=(const TreeNodeList& p_source);
    ~TreeNodeList() override;

    // Replaces the children by a deep copy of the source's subtree and drops
    // the parent link. Copying a node from itself keeps it as it is.
    virtual void copy(const TreeNodeList* p_source);
    // Releases the children and drops the parent link.
    virtual void clear();
    // Prepends a child, taking a reference on it and becoming its parent.
    virtual void pushFront(TreeNodeList* p_node);
    // Appends a child, taking a reference on it and becoming its parent.
    virtual void pushBack(TreeNodeList* p_node);
    virtual TreeNodeList* getParent();
    virtual void setParent(TreeNodeList* p_parent);
    // Null until the first append.
    virtual List<TreeNodeList*>* getChildren();
    // Releases the children; the parent link stays.
    virtual void clearNodes();

    void init_This();
    void release_This();
    void copy_This(const TreeNodeList* p_source);

protected:
    TreeNodeList* m_parent;
    List<TreeNodeList*>* m_children;
};

}  // namespace vek

#endif
