// One node of an item view's tree of items: the container view makes a 2D
// instance element for each item and keeps the item bound to it. Declared
// here with the operations the instances call: the aspect selection.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_VIEW_ITEM_H
#define VEK_COMMON_ELEMENTS_VEK_I_VIEW_ITEM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/text/vek_string.h"

// The selected aspect feature, state and action the item hands to its
// instance element; the setters answer true.
#define VEK_I_VIEW_ITEM_SELECTION_OPERATIONS(X)                                   \
    X(const String&, getSelectedAspectFeature, (), (), const)                     \
    X(bool_t, setSelectedAspectFeature, (const String& p_feature), (p_feature), ) \
    X(const String&, getSelectedAspectState, (), (), const)                       \
    X(bool_t, setSelectedAspectState, (const String& p_state), (p_state), )       \
    X(const String&, getSelectedAspectAction, (), (), const)                      \
    X(bool_t, setSelectedAspectAction, (const String& p_action), (p_action), )

namespace vek {

// T is float or double; the children are further view items.
template <typename T>
class IViewItem : public virtual ITreeNodeListOfObjects {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_VIEW_ITEM_CLASS_GUID; }

    virtual ~IViewItem() = 0;

    VEK_I_VIEW_ITEM_SELECTION_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IViewItem<T>::~IViewItem()
{
}

}  // namespace vek

#endif
