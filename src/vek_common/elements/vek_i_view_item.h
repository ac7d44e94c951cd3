// One node of an item view's tree of items: the container view makes a 2D
// instance element for each item from the item's aspect template, hands it
// the item's aspect selection and variables, and keeps the item bound to it.
// The children are further view items; the cells of other columns are view
// items too.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_VIEW_ITEM_H
#define VEK_COMMON_ELEMENTS_VEK_I_VIEW_ITEM_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_view_cell_data.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/project/vek_item_boundary.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// The IObject and tree-node operations IViewItem<T> declares again; remove
// and the other tree-node operations stay those of the base.
#define VEK_I_VIEW_ITEM_REDECLARED_OPERATIONS(X)                         \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)                           \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                                \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)                            \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                                 \
    VEK_I_OBJECT_GET_VARIABLE_OPERATIONS(X)                              \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)                      \
    VEK_I_OBJECT_SET_VARIABLE_OPERATIONS(X)                              \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)                      \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)                             \
    X(bool_t, pushFront, (ITreeNodeListOfObjects* p_child), (p_child), ) \
    X(bool_t, pushBack, (ITreeNodeListOfObjects* p_child), (p_child), )  \
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CLEAR_NODES_OPERATIONS(X)

// The selected aspect feature, state and action the item hands to its
// instance element; the setters answer true.
#define VEK_I_VIEW_ITEM_SELECTION_OPERATIONS(X)                                   \
    X(const String&, getSelectedAspectFeature, (), (), const)                     \
    X(bool_t, setSelectedAspectFeature, (const String& p_feature), (p_feature), ) \
    X(const String&, getSelectedAspectState, (), (), const)                       \
    X(bool_t, setSelectedAspectState, (const String& p_state), (p_state), )       \
    X(const String&, getSelectedAspectAction, (), (), const)                      \
    X(bool_t, setSelectedAspectAction, (const String& p_action), (p_action), )

// The operations of IViewItem<T> after those of ITreeNodeListOfObjects, in
// order (vek_operation_lists.h); the typed setters come from the one list of
// vek_aspect_value_types.h, so an expander X needs its companion
// X##_ASPECT_SETTER. The index 0xFFFFFFFE means any index, or no bound.
#define VEK_I_VIEW_ITEM_OPERATIONS(X)                                                                           \
    /* The first child with the name and index, the children's subtrees                                         \
       too when p_recursive; null when none. */                                                                 \
    X(IViewItem<T>*, findByNameAndIndex, (const String& p_name, uint32_t p_index, bool_t p_recursive),          \
      (p_name, p_index, p_recursive), const)                                                                    \
    /* Appends to p_list (a new list when null) every child whose name                                          \
       matches the "*" pattern and whose index lies in the closed range; an                                     \
       item without children answers p_list as it came. */                                                      \
    X(IListOfObjects*, findViewItemsByNameAndIndexRange,                                                        \
      (const String& p_pattern, uint32_t p_first, uint32_t p_last, bool_t p_recursive, IListOfObjects* p_list), \
      (p_pattern, p_first, p_last, p_recursive, p_list), const)                                                 \
    X(const String&, getName, (), (), const)                                                                    \
    X(void, setName, (const String& p_name), (p_name), )                                                        \
    X(uint32_t, getIndex, (), (), const)                                                                        \
    X(void, setIndex, (uint32_t p_index), (p_index), )                                                          \
    /* The column whose cell this item is. */                                                                   \
    X(const String&, getColumn, (), (), const)                                                                  \
    X(void, setColumn, (const String& p_column), (p_column), )                                                  \
    X(const ItemBoundary<T>&, getItemBoundary, (), (), const)                                                   \
    /* Flags the item boundary as handed out for writing. */                                                    \
    X(ItemBoundary<T>&, getMutableItemBoundary, (), (), )                                                       \
    X(void, setItemBoundary, (const ItemBoundary<T>& p_boundary), (p_boundary), )                               \
    X(bool_t, isEnabled, (), (), const)                                                                         \
    X(void, setEnabled, (bool_t p_enabled), (p_enabled), )                                                      \
    X(bool_t, isVisible, (), (), const)                                                                         \
    X(void, setVisible, (bool_t p_visible), (p_visible), )                                                      \
    X(bool_t, isHidden, (), (), const)                                                                          \
    X(void, setHidden, (bool_t p_hidden), (p_hidden), )                                                         \
    /* Of an item with children in a tree view. */                                                              \
    X(bool_t, isOpened, (), (), const)                                                                          \
    X(void, setOpened, (bool_t p_opened), (p_opened), )                                                         \
    X(bool_t, isAlwaysOpened, (), (), const)                                                                    \
    X(void, setAlwaysOpened, (bool_t p_alwaysOpened), (p_alwaysOpened), )                                       \
    /* The cells of the other columns, view items under their column names:                                     \
       null until the mutable getter creates the map (p_addRef adds a                                           \
       reference for the caller); releaseCells gives the map up. */                                             \
    X(const IHashMapOfObjects<String>*, getCells, (), (), const)                                                \
    X(IHashMapOfObjects<String>*, getMutableCells, (bool_t p_addRef), (p_addRef), )                             \
    X(void, releaseCells, (), (), )                                                                             \
    X(const ViewCellData&, getCellData, (), (), const)                                                          \
    X(void, setCellData, (const ViewCellData& p_cellData), (p_cellData), )                                      \
    /* Null until the first variable is stored (no reference added then);                                       \
       p_addRef adds a reference to an existing map for the caller. */                                          \
    X(AspectVariableMap*, getAspectVariables, (bool_t p_addRef), (p_addRef), const)                             \
    /* Each wraps its value in a new VariableValue (the const object one                                        \
       clears its sharing flag) and calls the VariableValue* overload. */                                       \
    VEK_ASPECT_SETTER_OPERATIONS(X)                                                                             \
    /* Takes over the caller's reference to p_value in every case; false                                        \
       without a resolved aspect template declaring a variable of that name                                     \
       and type. */                                                                                             \
    X(bool_t, setAspectVariableValue, (const String& p_name, VariableValue* p_value), (p_name, p_value), )      \
    VEK_I_VIEW_ITEM_SELECTION_OPERATIONS(X)                                                                     \
    X(const ObjectGUIDReference&, getAspectTemplate, (), (), const)                                             \
    X(ObjectGUIDReference&, getAspectTemplate, (), (), )                                                        \
    X(void, setAspectTemplate, (const ObjectGUIDReference& p_reference), (p_reference), )                       \
    /* The depth below the view's root items (0), set by the container view                                     \
       as it unfolds the tree. */                                                                               \
    X(uint32_t, getLevel, (), (), const)                                                                        \
    X(void, setLevel, (uint32_t p_level), (p_level), )                                                          \
    /* A new instance element for the item, owned by the caller. */                                             \
    X(IElement2D<T>*, createInstanceElementToMatchItem, (), (), )                                               \
    /* Brings p_element in line with the item before it is measured and                                         \
       drawn; false makes the container view skip it. */                                                        \
    X(bool_t, prepareInstanceElement, (IElement2D<T>* p_element), (p_element), )                                \
    X(bool_t, copyAspectVariablesToInstanceElement, (IElement2D<T>* p_element), (p_element), const)             \
    /* The text font of item kinds that draw text themselves: a plain item                                      \
       answers a default description from both getters and false, and                                           \
       ignores both setters. */                                                                                 \
    X(const FontDescription&, getFont, (), (), const)                                                           \
    X(const FontDescription&, getDefaultFont, (), (), const)                                                    \
    X(void, setFont, (const FontDescription& p_font), (p_font), )                                               \
    X(bool_t, hasOwnFont, (), (), const)                                                                        \
    X(void, setFontOverridden, (bool_t p_overridden), (p_overridden), )                                         \
    X(ViewItemReserved<T>*, getViewItemReserved, (), (), )

// The operations of ViewItemReserved<T> beyond its steps, in order: what
// the container view reaches of an item besides its interface. Three
// run-time flags and a second template and boundary (neither stored nor
// bumping); the measured content rectangle and shortcut width (a change
// reports a size change; the mutable getters flag the member as handed out);
// the layout, size and tree signal lists; the size-change report; the
// handed-out member bits; the layout locks (nested; only notifyLayoutChange
// and notifySizeChange honour them).
//
// Other names met for the same operations:
//   notifySizeChange        reportLayoutChange
//   addMutableAccessFlags   watchProperties
//   addLayoutChangeSignal   addQueryChangeSignal
//   addChangeSignals        addUnfoldChangeSignals
#define VEK_VIEW_ITEM_RESERVED_OPERATIONS(X)                                                                    \
    X(bool_t, isReservedFlag1, (), (), const)                                                                   \
    X(void, setReservedFlag1, (bool_t p_flag), (p_flag), )                                                      \
    X(bool_t, isReservedFlag2, (), (), const)                                                                   \
    X(void, setReservedFlag2, (bool_t p_flag), (p_flag), )                                                      \
    X(bool_t, isReservedFlag3, (), (), const)                                                                   \
    X(void, setReservedFlag3, (bool_t p_flag), (p_flag), )                                                      \
    X(const ObjectGUIDReference&, getSecondaryTemplate, (), (), const)                                          \
    X(ObjectGUIDReference&, getSecondaryTemplate, (), (), )                                                     \
    X(void, setSecondaryTemplate, (const ObjectGUIDReference& p_reference), (p_reference), )                    \
    X(const Rect<T>&, getContentRect, (), (), const)                                                            \
    X(Rect<T>&, getMutableContentRect, (), (), )                                                                \
    X(void, setContentRect, (const Rect<T>& p_rect), (p_rect), )                                                \
    X(const T&, getShortcutWidth, (), (), const)                                                                \
    X(T&, getMutableShortcutWidth, (), (), )                                                                    \
    X(void, setShortcutWidth, (const T& p_width), (p_width), )                                                  \
    X(const ItemBoundary<T>&, getSecondaryItemBoundary, (), (), const)                                          \
    X(ItemBoundary<T>&, getSecondaryItemBoundary, (), (), )                                                     \
    X(void, setSecondaryItemBoundary, (const ItemBoundary<T>& p_boundary), (p_boundary), )                      \
    /* A null or already registered signal is ignored; removing one that is                                    \
       not registered changes nothing. */                                                                       \
    X(void, addLayoutChangeSignal, (ObjectChangeSignal * p_signal), (p_signal), )                               \
    X(void, removeLayoutChangeSignal, (ObjectChangeSignal * p_signal), (p_signal), )                            \
    X(void, notifyLayoutChange, (), (), )                                                                       \
    /* Also records the current aspect template as reported. */                                                 \
    X(void, addChangeSignals, (ObjectChangeSignal * p_sizeSignal, ObjectChangeSignal * p_treeSignal),          \
      (p_sizeSignal, p_treeSignal), )                                                                           \
    X(void, removeChangeSignals, (ObjectChangeSignal * p_sizeSignal, ObjectChangeSignal * p_treeSignal),       \
      (p_sizeSignal, p_treeSignal), )                                                                           \
    X(void, notifySizeChange, (bool_t p_contentSizeOnly, bool_t p_checkTemplate),                               \
      (p_contentSizeOnly, p_checkTemplate), )                                                                   \
    X(uint32_t, getMutableAccessFlags, (), (), const)                                                           \
    X(void, addMutableAccessFlags, (uint32_t p_flags), (p_flags), )                                             \
    X(void, lockLayoutChanges, (bool_t p_lock), (p_lock), )

namespace vek {

// The view item's private part: its steps and the operations above.
VEK_DECLARE_TEMPLATE_PRIVATE_PART(ViewItemReserved, ViewItem, AggregatedTreeNodePartSteps,
                                  VEK_VIEW_ITEM_RESERVED_OPERATIONS)

// T is float or double, the two instances alike but for T.
//
// Other names met for the same operations:
//   getCellData / setCellData      getItemCell / setItemCell
//   getAspectTemplate (mutable)    getMutableAspectTemplate
//   getLevel / setLevel            getTreeLevel / setTreeLevel
//   prepareInstanceElement         updateInstanceElementToMatchItem
//   getFont / getDefaultFont / setFont
//                                  getTextFont / getDefaultTextFont / setTextFont
//   hasOwnFont / setFontOverridden hasCustomTextFont / setCustomTextFont
//   getViewItemReserved            getReserved
template <typename T>
class IViewItem : public virtual ITreeNodeListOfObjects {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_VIEW_ITEM_CLASS_GUID; }

    virtual ~IViewItem() = 0;

    VEK_I_VIEW_ITEM_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_VIEW_ITEM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD
};

template <typename T>
inline IViewItem<T>::~IViewItem()
{
}

}  // namespace vek

template <>
inline vek::IViewItem<float>* vek_createObject<vek::IViewItem<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IViewItem<float>>(__PRETTY_FUNCTION__,
                                                                  vek::VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT,
                                                                  "ViewItem_float_");
}

template <>
inline vek::IViewItem<double>* vek_createObject<vek::IViewItem<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IViewItem<double>>(__PRETTY_FUNCTION__,
                                                                   vek::VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE,
                                                                   "ViewItem_double_");
}

#endif
