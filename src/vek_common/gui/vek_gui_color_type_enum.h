// The roles of the GUI theme: 0 means a literal colour, 1 to 67 name the
// theme entry of the same number.
#ifndef VEK_COMMON_GUI_VEK_GUI_COLOR_TYPE_ENUM_H
#define VEK_COMMON_GUI_VEK_GUI_COLOR_TYPE_ENUM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// Every role with its value, in value order.
#define VEK_GUI_COLOR_TYPE_LIST(X)        \
    X(NONE, 0)                            \
    X(CANVAS, 1)                          \
    X(WINDOW_BACKGROUND, 2)               \
    X(WINDOW_HEADER, 3)                   \
    X(WINDOW_INACTIVE_HEADER, 4)          \
    X(WINDOW_TITLE, 5)                    \
    X(WINDOW_INACTIVE_TITLE, 6)           \
    X(WINDOW_BORDER, 7)                   \
    X(SURFACE_BACKGROUND, 8)              \
    X(FIELD_BACKGROUND, 9)                \
    X(TEXT, 10)                           \
    X(MUTED_TEXT, 11)                     \
    X(BORDER, 12)                         \
    X(HOVER_BACKGROUND, 13)               \
    X(HOVER_BORDER, 14)                   \
    X(SELECTED_BACKGROUND, 15)            \
    X(SELECTED_TEXT, 16)                  \
    X(INACTIVE_SELECTION, 17)             \
    X(ACCENT, 18)                         \
    X(SCROLLBAR_THUMB, 19)                \
    X(SCROLLBAR_TRACK, 20)                \
    X(TEXTBOX_BACKGROUND, 21)             \
    X(TEXTBOX_TEXT, 22)                   \
    X(TEXTBOX_CURSOR, 23)                 \
    X(TEXTBOX_SELECTION, 24)              \
    X(TEXTBOX_INACTIVE_SELECTION, 25)     \
    X(TEXTBOX_BORDER, 26)                 \
    X(BUTTON_BACKGROUND, 27)              \
    X(BUTTON_TEXT, 28)                    \
    X(BUTTON_BORDER, 29)                  \
    X(BUTTON_HOVER_BACKGROUND, 30)        \
    X(BUTTON_HOVER_BORDER, 31)            \
    X(BUTTON_PRESSED_BACKGROUND, 32)      \
    X(BUTTON_DISABLED_BACKGROUND, 33)     \
    X(BUTTON_DISABLED_TEXT, 34)           \
    X(MENU_BACKGROUND, 35)                \
    X(MENU_TEXT, 36)                      \
    X(MENU_HOVER_BACKGROUND, 37)          \
    X(MENU_HOVER_BORDER, 38)              \
    X(TOOLBAR_BACKGROUND, 39)             \
    X(LIST_BACKGROUND, 40)                \
    X(LIST_TEXT, 41)                      \
    X(LIST_HOVER_BACKGROUND, 42)          \
    X(LIST_SELECTED_BACKGROUND, 43)       \
    X(LIST_SELECTED_TEXT, 44)             \
    X(LIST_INACTIVE_SELECTION, 45)        \
    X(TREE_BACKGROUND, 46)                \
    X(TREE_TEXT, 47)                      \
    X(PROPERTY_BACKGROUND, 48)            \
    X(PROPERTY_TEXT, 49)                  \
    X(COMBO_BACKGROUND, 50)               \
    X(COMBO_TEXT, 51)                     \
    X(TAB_BACKGROUND, 52)                 \
    X(TAB_SELECTED_BACKGROUND, 53)        \
    X(TAB_BORDER, 54)                     \
    X(TAB_TEXT, 55)                       \
    X(GROUP_BACKGROUND, 56)               \
    X(GROUP_TEXT, 57)                     \
    X(PROGRESS_BACKGROUND, 58)            \
    X(PROGRESS_FILL, 59)                  \
    X(CHECKERBOARD_LIGHT, 60)             \
    X(CHECKERBOARD_DARK, 61)              \
    X(TOOLTIP_BACKGROUND, 62)             \
    X(TOOLTIP_TEXT, 63)                   \
    X(TOOLTIP_BORDER, 64)                 \
    X(PROGRESS_PAUSED_FILL, 65)           \
    X(PROGRESS_ERROR_FILL, 66)            \
    X(PROGRESS_TEXT, 67)

namespace vek {

enum GuiColorTypeEnum : int32_t {
#define VEK_GUI_COLOR_TYPE_ENUMERATOR(p_name, p_value) VEK_GUI_COLOR_TYPE_##p_name = p_value,
    VEK_GUI_COLOR_TYPE_LIST(VEK_GUI_COLOR_TYPE_ENUMERATOR)
#undef VEK_GUI_COLOR_TYPE_ENUMERATOR
};

// The number of values (0 to 67).
constexpr uint32_t kGuiColorTypeCount = 68;

}  // namespace vek

// The name of a value ("TEXT"); "NONE" for values above 67.
const char* vek_getGuiColorTypeName(uint32_t p_value);

// Name converter of the serialized "type" fields: with p_toValue a name
// (compared byte for byte) to its value, false for an unknown name with
// p_value left alone; otherwise the value's name, false above 67. Safe from
// any thread, built on first use.
bool_t vek_convertGuiColorTypeEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);

#endif
