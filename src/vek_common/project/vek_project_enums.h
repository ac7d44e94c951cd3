// The small enumerations of item views and item layout, their name
// converters (the serializers' uint8_t and uint32_t converters), value-to-name
// functions and name lists.
#ifndef VEK_COMMON_PROJECT_VEK_PROJECT_ENUMS_H
#define VEK_COMMON_PROJECT_VEK_PROJECT_ENUMS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// HorizontalPlacementEnum (LEFT 0, RIGHT 1, CENTER 2) and VerticalPlacementEnum
// (TOP 0, BOTTOM 1, CENTER 2) are the geometry ones.

enum ItemBackgroundTypeEnum : int32_t {
    VEK_ITEM_BACKGROUND_TYPE_NONE = 0,
    VEK_ITEM_BACKGROUND_TYPE_COLOR = 1,
    VEK_ITEM_BACKGROUND_TYPE_IMAGE = 2,
    VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE = 3,
};

enum ReplicaModeEnum : int32_t {
    VEK_REPLICA_MODE_ITERATE = 0,
    VEK_REPLICA_MODE_REPLICA = 1,
    VEK_REPLICA_MODE_SET = 2,
    VEK_REPLICA_MODE_RESTORE = 3,
};

enum ViewModeEnum : int32_t {
    VEK_VIEW_MODE_ICONS = 0,
    VEK_VIEW_MODE_ROWS = 1,
    VEK_VIEW_MODE_ROWS_COLUMNS = 2,
};

enum TreeViewModeEnum : int32_t {
    VEK_TREE_VIEW_MODE_NONE = 0,
    VEK_TREE_VIEW_MODE_INDENTATION = 1,
    VEK_TREE_VIEW_MODE_EXPLORER = 2,
    VEK_TREE_VIEW_MODE_HIERARCHY = 3,
};

enum ViewCellKindEnum : uint32_t {
    VEK_VIEW_CELL_KIND_TEXT = 0,
    VEK_VIEW_CELL_KIND_PROGRESS = 1,
    VEK_VIEW_CELL_KIND_CHECKBOX = 2,
    VEK_VIEW_CELL_KIND_ICON_BUTTON = 3,
    VEK_VIEW_CELL_KIND_ICON_STRIP = 4,
    VEK_VIEW_CELL_KIND_WIDGET = 5,
};

enum ViewColumnSortTypeEnum : uint32_t {
    VEK_VIEW_COLUMN_SORT_TYPE_CONTENT = 0,
    VEK_VIEW_COLUMN_SORT_TYPE_TEXT = 1,
    VEK_VIEW_COLUMN_SORT_TYPE_NUMBER = 2,
};

// RIGHT is 1 and CENTER 2.
enum ViewColumnAlignmentEnum : uint32_t {
    VEK_VIEW_COLUMN_ALIGNMENT_LEFT = 0,
    VEK_VIEW_COLUMN_ALIGNMENT_RIGHT = 1,
    VEK_VIEW_COLUMN_ALIGNMENT_CENTER = 2,
};

enum ViewColumnEditKindEnum : uint32_t {
    VEK_VIEW_COLUMN_EDIT_KIND_NONE = 0,
    VEK_VIEW_COLUMN_EDIT_KIND_TEXT = 1,
    VEK_VIEW_COLUMN_EDIT_KIND_NUMBER = 2,
    VEK_VIEW_COLUMN_EDIT_KIND_CHOICE = 3,
};

}  // namespace vek

// Name converters: p_toValue 1 looks the exact (case-sensitive) name up and
// sets p_value, 0 looks the value up and sets p_name; false, with the output
// untouched, when there is no such entry. Safe from any thread; the tables
// are built on the first call.
bool_t vek_getHorizontalPlacementFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_getVerticalPlacementFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_getItemBackgroundTypeFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_getTreeViewModeFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_getViewModeFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_getViewCellKindFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_getViewColumnSortTypeFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_getViewColumnAlignmentFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_getViewColumnEditKindFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);

// The upper-case name of the value ("COLOR_IMAGE"), "Unknown" for any other.
const char* vek_getItemBackgroundTypeName(vek::ItemBackgroundTypeEnum p_value);
const char* vek_getReplicaModeName(vek::ReplicaModeEnum p_value);
const char* vek_getViewModeName(vek::ViewModeEnum p_value);
const char* vek_getTreeViewModeName(vek::TreeViewModeEnum p_value);

// Append every name in value order; the list is not cleared first.
void vek_getItemBackgroundTypeNames(vek::List<vek::String>& p_names);
void vek_getReplicaModeNames(vek::List<vek::String>& p_names);
void vek_getViewModeNames(vek::List<vek::String>& p_names);
void vek_getTreeViewModeNames(vek::List<vek::String>& p_names);

#endif
