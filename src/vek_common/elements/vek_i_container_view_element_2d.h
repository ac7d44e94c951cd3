// A 2D element that shows a tree of view items as rows, a table with
// columns, a tree or a grid of icons: it owns the root items and the
// columns, carries the look of the items in each of six states, and on each
// frame unfolds its opened items into instance elements on screen.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_CONTAINER_VIEW_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_I_CONTAINER_VIEW_ELEMENT_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

template <typename T>
class ICanvasReserved;
template <typename T>
class IViewItem;

// The compositor's hooks that unfoldElementsOnScreen calls for each
// instance element it places: the first resolves the element's template,
// the second lays the element out in p_area.
template <typename T>
using ContainerViewUpdateReferenceCallback = void (*)(IObject* p_compositor, IElement2D<T>* p_element,
                                                      IElement2D<T>* p_parent);
template <typename T>
using ContainerViewUpdateTransformCallback = void (*)(IObject* p_compositor, ICanvasReserved<T>* p_canvas,
                                                      IElement2D<T>* p_element, IElement2D<T>* p_parent,
                                                      const Rect<T>& p_area, bool_t p_noRecords,
                                                      bool_t p_keepUpdatedFlag);

}  // namespace vek

// The IObject operations IContainerViewElement2D<T> declares again: those
// whose answer depends on the class.
#define VEK_I_CONTAINER_VIEW_ELEMENT_2D_REDECLARED_OPERATIONS(X) VEK_I_OBJECT_DERIVED_CLASS_OPERATIONS(X)

// A list of objects the element holds: the columns or the root items.
#define VEK_I_CONTAINER_VIEW_OBJECT_LIST_OPERATIONS(X, p_name)                            \
    /* No reference added; null until a list is made or set. */                           \
    X(IListOfObjects*, get##p_name, (), (), const)                                        \
    /* Made empty on first use; p_addRef adds a reference for the caller. */              \
    X(IListOfObjects*, getMutable##p_name, (bool_t p_addRef), (p_addRef), )               \
    /* Gives up the current list, then keeps p_list itself with a reference               \
       added when p_shared (a shared list is written as absent), a clone of it            \
       otherwise; null leaves none. */                                                    \
    X(void, set##p_name, (IListOfObjects* p_list, bool_t p_shared), (p_list, p_shared), ) \
    X(void, release##p_name, (), (), )

// A value the element holds: one name for the read-only and the writable
// reference to it, and a setter that copies the value in.
#define VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, p_type, p_name) \
    X(const p_type&, get##p_name, (), (), const)                 \
    X(p_type&, get##p_name, (), (), )                            \
    X(void, set##p_name, (const p_type& p_value), (p_value), )

// The background of the items in the state p_state (empty for the normal
// state).
#define VEK_I_CONTAINER_VIEW_ITEM_BACKGROUND_OPERATIONS(X, p_state)                            \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, GuiColor, Item##p_state##BackgroundColor)         \
    /* All zero: no image. */                                                                  \
    X(const GUID_t&, getItem##p_state##BackgroundImageGUID, (), (), const)                     \
    X(void, setItem##p_state##BackgroundImageGUID, (const GUID_t& p_guid), (p_guid), )         \
    X(uint32_t, getItem##p_state##BackgroundSubImageID, (), (), const)                         \
    X(void, setItem##p_state##BackgroundSubImageID, (uint32_t p_subImageID), (p_subImageID), ) \
    X(ItemBackgroundTypeEnum, getItem##p_state##BackgroundType, (), (), const)                 \
    X(void, setItem##p_state##BackgroundType, (ItemBackgroundTypeEnum p_type), (p_type), )

// The look of the items in a state other than the normal one.
#define VEK_I_CONTAINER_VIEW_ITEM_STATE_OPERATIONS(X, p_state)                   \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, GuiColor, Item##p_state##TextColor) \
    VEK_I_CONTAINER_VIEW_ITEM_BACKGROUND_OPERATIONS(X, p_state)

// The operations of IContainerViewElement2D<T> after those of IElement2D<T>,
// in order (vek_operation_lists.h). No setter checks its value, and none
// but setIrregularItems and setViewMode asks for a new layout.
#define VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(X)                                                          \
    /* IViewColumn<T> objects, laid out in a table view. */                                                    \
    VEK_I_CONTAINER_VIEW_OBJECT_LIST_OPERATIONS(X, Columns)                                                    \
    /* The top-level IViewItem<T> objects. */                                                                  \
    VEK_I_CONTAINER_VIEW_OBJECT_LIST_OPERATIONS(X, ViewItems)                                                  \
    /* Depth first in list order, an item before its descendants: the first                                    \
       item whose name equals p_name, at p_index or at any index for                                           \
       4294967294. Null without root items. */                                                                 \
    X(IViewItem<T>*, findViewItemByNameAndIndex, (const String& p_name, uint32_t p_index, bool_t p_recursive), \
      (p_name, p_index, p_recursive), const)                                                                   \
    /* Appends to p_list (a new one, the caller's, when null) the items whose                                  \
       name matches the wildcard p_pattern and whose index lies in the range                                   \
       (4294967294: no limit); without root items p_list as it came. */                                        \
    X(IListOfObjects*, findViewItemsByNameAndIndexRange,                                                       \
      (const String& p_pattern, uint32_t p_firstIndex, uint32_t p_lastIndex, bool_t p_recursive,               \
       IListOfObjects* p_list),                                                                                \
      (p_pattern, p_firstIndex, p_lastIndex, p_recursive, p_list), const)                                      \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, T, MarginLeft)                                                    \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, T, MarginRight)                                                   \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, T, MarginTop)                                                     \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, T, MarginBottom)                                                  \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, Vector2<T>, OffsetPosition)                                       \
    X(bool_t, isMarginNewline, (), (), const)                                                                  \
    X(void, setMarginNewline, (bool_t p_marginNewline), (p_marginNewline), )                                   \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, T, MaxHorizontalSpace)                                            \
    /* The item look: the normal state with the text font, then the states                                     \
       out of focus, mouse on, selected, selected out of focus, selected                                       \
       mouse on. */                                                                                            \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, GuiColor, ItemTextColor)                                          \
    VEK_I_CONTAINER_VIEW_VALUE_OPERATIONS(X, FontDescription, ItemTextFont)                                    \
    VEK_I_CONTAINER_VIEW_ITEM_BACKGROUND_OPERATIONS(X, )                                                       \
    VEK_I_CONTAINER_VIEW_ITEM_STATE_OPERATIONS(X, OutOfFocus)                                                  \
    VEK_I_CONTAINER_VIEW_ITEM_STATE_OPERATIONS(X, MouseOn)                                                     \
    VEK_I_CONTAINER_VIEW_ITEM_STATE_OPERATIONS(X, Selected)                                                    \
    VEK_I_CONTAINER_VIEW_ITEM_STATE_OPERATIONS(X, SelectedOutOfFocus)                                          \
    VEK_I_CONTAINER_VIEW_ITEM_STATE_OPERATIONS(X, SelectedMouseOn)                                             \
    /* 0: no limit. */                                                                                         \
    X(uint32_t, getMaxHeightInRows, (), (), const)                                                             \
    X(void, setMaxHeightInRows, (uint32_t p_maxHeightInRows), (p_maxHeightInRows), )                           \
    /* A setter given another value than the stored one flags the layout for                                   \
       rebuilding. */                                                                                          \
    X(bool_t, isIrregularItems, (), (), const)                                                                 \
    X(void, setIrregularItems, (bool_t p_irregularItems), (p_irregularItems), )                                \
    X(ViewModeEnum, getViewMode, (), (), const)                                                                \
    X(void, setViewMode, (ViewModeEnum p_viewMode), (p_viewMode), )                                            \
    X(TreeViewModeEnum, getTreeViewMode, (), (), const)                                                        \
    X(void, setTreeViewMode, (TreeViewModeEnum p_treeViewMode), (p_treeViewMode), )                            \
    /* The items of the last unfolding in display order, null before the                                       \
       first; p_addRef adds a reference to an existing array. */                                               \
    X(IArrayOfObjects*, getUnfoldedViewItems, (bool_t p_addRef), (p_addRef), )                                 \
    /* With a null p_item: sets p_depth to 0 and rebuilds the unfolded items                                   \
       from the root items. With an item: gives it the level p_depth, appends                                  \
       it and, when it is opened, visits its children one level deeper. */                                     \
    X(void, unfoldViewItems, (IViewItem<T>* p_item, uint32_t& p_depth), (p_item, p_depth), )                   \
    /* The instance elements of the last unfoldElementsOnScreen by GUID, null                                  \
       before the first; p_addRef as above. */                                                                 \
    X(IHashMapOfObjects<GUID_t>*, getUnfoldedElements, (bool_t p_addRef), (p_addRef), )                        \
    /* Creates, reuses and places the instance elements of the unfolded items                                  \
       that fall into p_area and hands each to the two callbacks. A null                                       \
       canvas, container, compositor or callback, tested in that order, warns                                  \
       and does nothing. */                                                                                    \
    X(void, unfoldElementsOnScreen,                                                                            \
      (ICanvasReserved<T>* p_canvas, const Rect<T>& p_area, IElement2D<T>* p_container, IObject* p_compositor, \
       ContainerViewUpdateReferenceCallback<T> p_updateReference,                                              \
       ContainerViewUpdateTransformCallback<T> p_updateTransform),                                             \
      (p_canvas, p_area, p_container, p_compositor, p_updateReference, p_updateTransform), )                   \
    X(ContainerViewElement2DReserved<T>*, getContainerViewElement2DReserved, (), (), )

// The operations of ContainerViewElement2DReserved<T> beyond its steps, in
// order. Other names: getLinkedObject, setLinkedObject = getBoundObject,
// setBoundObject; isLayoutDirty, setLayoutDirty = isLayoutChanged,
// setLayoutChanged; getUnfoldedViewItemIndex = getUnfoldedItemIndex;
// getRowRect = getLayoutRowRect.
#define VEK_CONTAINER_VIEW_ELEMENT_2D_RESERVED_OPERATIONS(X)                                \
    /* An object the element keeps for its users, with one reference; p_addRef             \
       adds one for the caller when there is an object. */                                  \
    X(IObject*, getLinkedObject, (bool_t p_addRef), (p_addRef), )                           \
    /* Takes a reference on p_object first, then gives up the one held. */                  \
    X(void, setLinkedObject, (IObject* p_object), (p_object), )                             \
    /* The items ticked in the view; no reference added, null until made. */                \
    X(IListOfObjects*, getCheckedItems, (), (), )                                           \
    X(IListOfObjects*, getMutableCheckedItems, (bool_t p_addRef), (p_addRef), )             \
    X(void, releaseCheckedItems, (), (), )                                                  \
    /* The row layout must be rebuilt. */                                                   \
    X(bool_t, isLayoutDirty, (), (), const)                                                 \
    X(void, setLayoutDirty, (bool_t p_layoutDirty), (p_layoutDirty), )                      \
    /* The position of p_item in the unfolded items; all bits set when absent. */           \
    X(uint64_t, getUnfoldedViewItemIndex, (IViewItem<T>* p_item), (p_item), const)         \
    /* The place of the unfolded item at position p_row in ROWS mode, from the              \
       built and usable layout rows; false for an item without a row. */                    \
    X(bool_t, getRowRect, (uint64_t p_row, Rect<T>& p_rect), (p_row, p_rect), const)

namespace vek {

// The container view's private part: the five steps and the operations
// below.
VEK_DECLARE_TEMPLATE_PRIVATE_PART(ContainerViewElement2DReserved, ContainerViewElement2D, SerializablePartSteps,
                                  VEK_CONTAINER_VIEW_ELEMENT_2D_RESERVED_OPERATIONS)

// T is float or double. Stored after the 2D element's fields as "columns"
// and "viewItems" (a shared list as absent), the four margins,
// "offsetPosition", the item look of the six states, "marginNewline",
// "maxHorizontalSpace", "maxHeightInRows", "irregularItems", "viewMode" and
// "treeViewMode"; the unfolded items and elements are not stored.
//
// Other names met for the same operations:
//   the writable getter of each value (getMarginLeft, getOffsetPosition,
//   getItemTextFont, getItemSelectedTextColor ...)
//                                  getMutableMarginLeft, getMutableOffsetPosition,
//                                  getMutableItemTextFont, getMutableItemSelectedTextColor ...
//   getContainerViewElement2DReserved  getReserved
template <typename T>
class IContainerViewElement2D : public virtual IElement2D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID; }

    virtual ~IContainerViewElement2D() = 0;

    VEK_I_CONTAINER_VIEW_ELEMENT_2D_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IContainerViewElement2D<T>::~IContainerViewElement2D()
{
}

}  // namespace vek

template <>
inline vek::IContainerViewElement2D<float>* vek_createObject<vek::IContainerViewElement2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IContainerViewElement2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_FLOAT, "ContainerViewElement2D_float_");
}

template <>
inline vek::IContainerViewElement2D<double>* vek_createObject<vek::IContainerViewElement2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IContainerViewElement2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_DOUBLE, "ContainerViewElement2D_double_");
}

#endif
