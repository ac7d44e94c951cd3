// One entry of a container view (a row, a tree node, an icon): a tree node
// whose children are view items, with a name and index, state flags,
// placement rules, its own cell and the cells of other columns, and the
// aspect template and variables its instance element is made from.
#ifndef VEK_PROJECT_VIEWS_VEK_VIEW_ITEM_H
#define VEK_PROJECT_VIEWS_VEK_VIEW_ITEM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/elements/vek_view_cell_data.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/project/vek_item_boundary.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

template <typename T>
class ViewItemPrivatePart;

// T is float or double, the type of the boundaries, the content rectangle
// and the shortcut width; both share the class GUID, answer the class names
// "ViewItem{float}" and "ViewItem{double}" and the type names "float" and
// "double".
//
// A setter compares first; a change bumps the signal lists of its kind and
// marks the top-level interface changed (which, for a new aspect template,
// bumps the size and tree lists once). Children are view items of the same
// T; null entries and other objects in the child list are passed over by
// the searches, paths and walks. An item refuses itself and its ancestors
// as children.
//
// Stored after the tree node's "guid" and "nodes": "name", "index",
// "column", the seven cell keys, "itemBoundary", the five flags, "cells",
// "aspectVariables", the three selected-aspect strings and "aspectTemplate"
// (13 attributes of the text encodings, written in their first pass).
//
// Other names met for the same members: the size, tree and layout lists
// are also called the layout, unfold and query lists; the level the unfold
// level; the mutable-access flags the layout watch mask.
template <typename T>
class ViewItem : public WTreeNodeListOfObjects, public virtual IViewItem<T> {
public:
    ViewItem();
    ~ViewItem() override;
    ViewItem(const ViewItem&) = delete;
    ViewItem& operator=(const ViewItem&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_VIEW_ITEM_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_VIEW_ITEM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD
    // Bumps the layout and tree lists only when the child was removed.
    bool_t remove(ITreeNodeListOfObjects* p_child) override;
    // Reports a new aspect template to the size and tree lists once.
    void setChanged(bool_t p_changed) override;

    // Steps of the class level (vek_view_item_serialization.cpp).
    VEK_CLASS_STATE_STEPS
    // Not marked changed; a copy from the item itself changes nothing.
    void copy_Backwards(const ViewItem* p_src);
    // Expects a cleared item; repairs the cell kind and progress.
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers, bool_t p_withoutNodes);

    // The top-level interface's changed flag.
    void markChanged();
    // A child entry as a view item of this T; null for null entries and
    // other objects.
    static IViewItem<T>* getViewItemOfNode(IObject* p_node);
    // Whether p_node is this item or one of its ancestors.
    bool_t isSelfOrAncestor(ITreeNodeListOfObjects* p_node);
    // Gives up every aspect variable and the map.
    void releaseAspectVariables();

protected:
    template <typename U>
    friend class ViewItemPrivatePart;

    // Signal lists (the private part registers and bumps them).
    ObjectChangeSignalRegistry m_sizeChangeSignals;
    ObjectChangeSignalRegistry m_treeChangeSignals;
    ObjectChangeSignalRegistry m_layoutChangeSignals;
    GUID_t m_reportedTemplateGUID;
    uint32_t m_mutableAccessFlags;
    uint32_t m_layoutChangeLocks;

    String m_name;
    uint32_t m_index;
    String m_column;
    bool_t m_enabled;
    bool_t m_visible;
    bool_t m_hidden;
    bool_t m_opened;
    bool_t m_alwaysOpened;
    ItemBoundary<T> m_itemBoundary;
    // Column name -> cell item; one reference held, null until needed.
    IHashMapOfObjects<String>* m_cells;
    ViewCellData m_cellData;
    // One reference held on the map and on each variable.
    AspectVariableMap* m_aspectVariables;
    String m_selectedAspectFeature;
    String m_selectedAspectState;
    String m_selectedAspectAction;
    GUIDReference<ITemplate> m_aspectTemplate;
    uint32_t m_level;

    // Reached through the private part only.
    bool_t m_reservedFlag1;
    bool_t m_reservedFlag2;
    bool_t m_reservedFlag3;
    GUIDReference<ITemplate> m_secondaryTemplate;
    Rect<T> m_contentRect;
    T m_shortcutWidth;
    ItemBoundary<T> m_secondaryItemBoundary;

private:
    ViewItemReserved<T>* m_reservedViewItem;
};

extern template class ViewItem<float>;
extern template class ViewItem<double>;

}  // namespace vek

#endif
