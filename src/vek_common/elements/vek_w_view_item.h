// The public wrapper of IViewItem<T>, also the base of the item kinds of
// other modules.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_VIEW_ITEM_H
#define VEK_COMMON_ELEMENTS_VEK_W_VIEW_ITEM_H

#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_view_item.h"

namespace vek {

// Forwards every operation IViewItem<T> declares, the 64 typed setters and
// the redeclared ones included; the other tree-node and object operations
// are WTreeNodeListOfObjects's.
template <typename T>
class WViewItem : public WTreeNodeListOfObjects, public virtual IViewItem<T> {
    VEK_INLINE_WRAPPER_CLASS(WViewItem, WTreeNodeListOfObjects, IViewItem<T>, ViewItem, interfaceViewItem)

public:
#define VEK_W_VIEW_ITEM_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IViewItem<T>, m_interfaceViewItem, p_ret, p_name, p_params, p_args, p_qual)
#define VEK_W_VIEW_ITEM_FORWARD_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_W_VIEW_ITEM_FORWARD, p_type)
    VEK_I_VIEW_ITEM_REDECLARED_OPERATIONS(VEK_W_VIEW_ITEM_FORWARD)
    VEK_I_VIEW_ITEM_OPERATIONS(VEK_W_VIEW_ITEM_FORWARD)
#undef VEK_W_VIEW_ITEM_FORWARD_ASPECT_SETTER
#undef VEK_W_VIEW_ITEM_FORWARD
    VEK_ASPECT_SETTER_TEXT_GUARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceViewItem->getViewItemReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WViewItem, m_interfaceViewItem->getViewItemReserved())
    VEK_INLINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(m_interfaceViewItem->getViewItemReserved())
};

// Compiled once, in the library (vek_w_view_item.cpp).
extern template class WViewItem<float>;
extern template class WViewItem<double>;

}  // namespace vek

#endif
