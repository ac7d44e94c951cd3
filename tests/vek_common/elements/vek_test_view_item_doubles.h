// The recording double of the view item interface and of its private part,
// for the tests of the view item wrapper and of the wrappers built on it.
#ifndef VEK_TEST_VIEW_ITEM_DOUBLES_H
#define VEK_TEST_VIEW_ITEM_DOUBLES_H

#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/elements/vek_i_view_item.h"

namespace vek_test_elements {

// The item's part: the element parts' steps (a copy without the deep flag,
// a write with the without-children flag) and its own operations.
template <typename T>
class RecordingViewItemPart : public RecordingAggregatedNodePart<ViewItemReserved<T>> {
public:
    VEK_VIEW_ITEM_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace vek_test_elements

template <typename T>
struct vek_test::RecordingPartOf<vek::ViewItemReserved<T>> {
    typedef vek_test_elements::RecordingViewItemPart<T> Type;
};

namespace vek_test_elements {

#define VEK_TEST_VIEW_ITEM_OPERATIONS(X)     \
    VEK_I_VIEW_ITEM_REDECLARED_OPERATIONS(X) \
    VEK_I_VIEW_ITEM_OPERATIONS(X)

template <typename T>
struct RecordingViewItemCases : IViewItem<T> {
    typedef IViewItem<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        VEK_TEST_VIEW_ITEM_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

// Logs every operation of the item and of the tree node under it.
template <typename T>
class RecordingViewItem : public RecordingTreeNode, public virtual IViewItem<T> {
public:
    using RecordingTreeNode::copy;
    using RecordingTreeNode::getGUID;
    using RecordingTreeNode::getReserved;
    VEK_TEST_VIEW_ITEM_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        RecordingTreeNode::collectCases(p_cases);
        RecordingViewItemCases<T>::collect(p_cases);
    }
};

}  // namespace vek_test_elements

#endif
