// The enumerations of the gui interfaces, each with a function naming a value
// and one listing all names. The values are consecutive from 0 (none is a
// set of bit flags); a name function gives "Unknown" for any other value.
#ifndef VEK_COMMON_GUI_VEK_GUI_ENUMS_H
#define VEK_COMMON_GUI_VEK_GUI_ENUMS_H

#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// Every value of each enumeration with its name, in value order.
#define VEK_GUI_MODIFIER_KEY_LIST(X, P) X(P, NONE, 0) X(P, CONTROL, 1) X(P, SHIFT, 2)
#define VEK_GUI_THICKNESS_LIST(X, P) X(P, NONE, 0) X(P, NORMAL, 1) X(P, THIN, 2)
#define VEK_GUI_SIDE_LIST(X, P) X(P, DEFAULT, 0) X(P, LEFT, 1) X(P, RIGHT, 2) X(P, TOP, 3) X(P, BOTTOM, 4)
#define VEK_GUI_COMMAND_KIND_LIST(X, P) X(P, NORMAL, 0) X(P, OPTION, 1) X(P, CHECK, 2) X(P, SELECTION, 3) X(P, EXIT, 4)
#define VEK_GUI_COMMAND_CHECK_LIST(X, P) X(P, NORMAL, 0) X(P, CHECK, 1)
#define VEK_GUI_WINDOW_STATE_LIST(X, P) X(P, NORMAL, 0) X(P, MINIMIZED, 1) X(P, MAXIMIZED, 2)
#define VEK_GUI_ITEM_KIND_LIST(X, P) \
    X(P, NORMAL, 0) X(P, OPTION, 1) X(P, CHECK, 2) X(P, SELECTION, 3) X(P, SEPARATOR, 4)
#define VEK_GUI_ITEM_CHECK_LIST(X, P) X(P, NORMAL, 0) X(P, CHECK, 1)
#define VEK_GUI_VIEW_MODE_LIST(X, P) X(P, ICONS, 0) X(P, ROWS, 1) X(P, ROWS_COLUMNS, 2)
#define VEK_GUI_BEHAVIOR_LIST(X, P) X(P, BEHAVIOR_H, 0) X(P, BEHAVIOR_V, 1)
#define VEK_GUI_TEXT_BOX_KIND_LIST(X, P) \
    X(P, SINGLELINE, 0)                  \
    X(P, MULTILINE, 1)                   \
    X(P, NUMERIC, 2)                     \
    X(P, PASSWORD, 3)                    \
    X(P, PIN, 4)                         \
    X(P, FILENAME, 5)                    \
    X(P, ELLIPSIS, 6)                    \
    X(P, COLOR_RGB_REG, 7)               \
    X(P, COLOR_RGB_HEX, 8)               \
    X(P, COLOR_RGB_REG_HEX, 9)           \
    X(P, COLOR_RGBA_REG, 10)             \
    X(P, COLOR_RGBA_HEX, 11)             \
    X(P, COLOR_RGBA_REG_HEX, 12)         \
    X(P, CODE, 13)
#define VEK_GUI_TREE_VIEW_STYLE_LIST(X, P) X(P, INDENTATION, 0) X(P, EXPLORER, 1) X(P, HIERARCHY, 2)

// The enumeration p_type with the values p_prefix##name of p_list.
#define VEK_GUI_ENUMERATOR(p_prefix, p_name, p_value) p_prefix##p_name = p_value,
#define VEK_GUI_DEFINE_ENUM(p_type, p_list, p_prefix) \
    enum p_type : int32_t { p_list(VEK_GUI_ENUMERATOR, p_prefix) };

namespace vek {

// E.g. VEK_GUI_MODIFIER_KEY_CONTROL, VEK_GUI_BEHAVIOR_BEHAVIOR_V, VEK_GUI_TEXT_BOX_KIND_CODE.
VEK_GUI_DEFINE_ENUM(GuiModifierKeyEnum, VEK_GUI_MODIFIER_KEY_LIST, VEK_GUI_MODIFIER_KEY_)
VEK_GUI_DEFINE_ENUM(GuiThicknessEnum, VEK_GUI_THICKNESS_LIST, VEK_GUI_THICKNESS_)
VEK_GUI_DEFINE_ENUM(GuiSideEnum, VEK_GUI_SIDE_LIST, VEK_GUI_SIDE_)
VEK_GUI_DEFINE_ENUM(GuiCommandKindEnum, VEK_GUI_COMMAND_KIND_LIST, VEK_GUI_COMMAND_KIND_)
VEK_GUI_DEFINE_ENUM(GuiCommandCheckEnum, VEK_GUI_COMMAND_CHECK_LIST, VEK_GUI_COMMAND_CHECK_)
VEK_GUI_DEFINE_ENUM(GuiWindowStateEnum, VEK_GUI_WINDOW_STATE_LIST, VEK_GUI_WINDOW_STATE_)
VEK_GUI_DEFINE_ENUM(GuiItemKindEnum, VEK_GUI_ITEM_KIND_LIST, VEK_GUI_ITEM_KIND_)
VEK_GUI_DEFINE_ENUM(GuiItemCheckEnum, VEK_GUI_ITEM_CHECK_LIST, VEK_GUI_ITEM_CHECK_)
VEK_GUI_DEFINE_ENUM(GuiViewModeEnum, VEK_GUI_VIEW_MODE_LIST, VEK_GUI_VIEW_MODE_)
VEK_GUI_DEFINE_ENUM(GuiBehaviorEnum, VEK_GUI_BEHAVIOR_LIST, VEK_GUI_BEHAVIOR_)
VEK_GUI_DEFINE_ENUM(GuiTextBoxKindEnum, VEK_GUI_TEXT_BOX_KIND_LIST, VEK_GUI_TEXT_BOX_KIND_)
VEK_GUI_DEFINE_ENUM(GuiTreeViewStyleEnum, VEK_GUI_TREE_VIEW_STYLE_LIST, VEK_GUI_TREE_VIEW_STYLE_)

}  // namespace vek

// Name functions: the value's name, a constant text (never null); "Unknown"
// for a value outside the enumeration.
const char* vek_getGuiModifierKeyName(uint32_t p_value);
const char* vek_getGuiThicknessName(uint32_t p_value);
const char* vek_getGuiSideName(uint32_t p_value);
const char* vek_getGuiCommandKindName(uint32_t p_value);
const char* vek_getGuiCommandCheckName(uint32_t p_value);
const char* vek_getGuiWindowStateName(uint32_t p_value);
const char* vek_getGuiItemKindName(uint32_t p_value);
const char* vek_getGuiItemCheckName(uint32_t p_value);
const char* vek_getGuiViewModeName(uint32_t p_value);
const char* vek_getGuiBehaviorName(uint32_t p_value);
const char* vek_getGuiTextBoxKindName(uint32_t p_value);
const char* vek_getGuiTreeViewStyleName(uint32_t p_value);

// Name-list functions: append every name to p_names, in value order, after
// what the list holds.
void vek_getGuiModifierKeyNames(vek::List<vek::String>& p_names);
void vek_getGuiThicknessNames(vek::List<vek::String>& p_names);
// Empties p_names first: the list holds the five names afterwards.
void vek_getGuiSideNames(vek::List<vek::String>& p_names);
void vek_getGuiCommandKindNames(vek::List<vek::String>& p_names);
void vek_getGuiCommandCheckNames(vek::List<vek::String>& p_names);
void vek_getGuiWindowStateNames(vek::List<vek::String>& p_names);
void vek_getGuiItemKindNames(vek::List<vek::String>& p_names);
void vek_getGuiItemCheckNames(vek::List<vek::String>& p_names);
void vek_getGuiViewModeNames(vek::List<vek::String>& p_names);
void vek_getGuiBehaviorNames(vek::List<vek::String>& p_names);
// Not in value order: "SINGLELINE", "MULTILINE", then "CODE" (13), then
// "NUMERIC" to "COLOR_RGBA_REG_HEX" (2 to 12).
void vek_getGuiTextBoxKindNames(vek::List<vek::String>& p_names);
void vek_getGuiTreeViewStyleNames(vek::List<vek::String>& p_names);

#endif
