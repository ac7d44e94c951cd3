// Tree node keeping its children in an array.
#ifndef VEK_COMMON_CONTAINERS_VEK_TREE_NODE_ARRAY_H
#define VEK_COMMON_CONTAINERS_VEK_TREE_NODE_ARRAY_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

// A node holds one reference on each child through its children array,
// which it creates on the first append and owns alone. The parent link
// holds no reference and is valid only while the parent lives.
class TreeNodeArray : public RefCountedData {
public:
    TreeNodeArray();
    TreeNodeArray(const TreeNodeArray& p_source);
    TreeNodeArray& operator=(const TreeNodeArray& p_source);
    ~TreeNodeArray() override;

    // Replaces the children by a deep copy of the source's subtree and drops
    // the parent link. Copying a node from itself keeps it as it is.
    virtual void copy(const TreeNodeArray* p_source);
    // Releases the children and drops the parent link.
    virtual void clear();
    // Appends a child, taking a reference on it and becoming its parent.
    virtual void pushBack(TreeNodeArray* p_node);
    virtual TreeNodeArray* getParent();
    virtual void setParent(TreeNodeArray* p_parent);
    // Null until the first append.
    virtual Array<TreeNodeArray*>* getChildren();
    // Releases the children; the parent link stays.
    virtual void clearNodes();

    void init_This();
    void release_This();
    void copy_This(const TreeNodeArray* p_source);

protected:
    TreeNodeArray* m_parent;
    Array<TreeNodeArray*>* m_children;
};

}  // namespace vek

#endif
