// The enumerations of a GUI item's style set (kind, disclosure, caption
// placement; the glyph is GuiGlyph) and their name converters. Serialized
// as numbers by the binary encodings and as these upper-case names by the
// text encodings.
//
// Other names met: GuiItemKindEnum, GuiItemGlyphEnum, GuiItemDisclosureEnum
// and GuiItemPlacementEnum for the four enumerations (the gui area's own
// GuiItemKindEnum is another one), vek_convertGuiItemGlyph,
// vek_convertGuiItemDisclosure and vek_convertGuiItemPlacement for the
// converters.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_ENUMS_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_ENUMS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// What a GUI item is.
enum GuiItemKind : uint32_t {
    VEK_GUI_ITEM_ROW = 0,
    VEK_GUI_ITEM_MENU = 1,
    VEK_GUI_ITEM_MENU_BAR = 2,
    VEK_GUI_ITEM_SEPARATOR = 3,
    VEK_GUI_ITEM_BUTTON = 4,
    VEK_GUI_ITEM_TOGGLE = 5,
    VEK_GUI_ITEM_SURFACE = 6,
    VEK_GUI_ITEM_FIELD = 7,
    VEK_GUI_ITEM_WINDOW = 8,
    VEK_GUI_ITEM_GROUP = 9,
    VEK_GUI_ITEM_PROGRESS = 10,
    VEK_GUI_ITEM_TAB = 11,
    VEK_GUI_ITEM_COMBO = 12,
    VEK_GUI_ITEM_ICON_TILE = 13,
    VEK_GUI_ITEM_CHECKERBOARD = 14,
    VEK_GUI_ITEM_COLUMN_HEADER = 15,
    VEK_GUI_ITEM_EXPRESSION_GRAPH = 16,
};

// The tree expander of a row; only EXPANDED is drawn open.
enum GuiDisclosure : uint32_t {
    VEK_GUI_DISCLOSURE_NONE = 0,
    VEK_GUI_DISCLOSURE_RESERVED = 1,
    VEK_GUI_DISCLOSURE_COLLAPSED = 2,
    VEK_GUI_DISCLOSURE_EXPANDED = 3,
};

// Where a caption sits relative to the icon.
enum GuiCaptionPlacement : uint32_t {
    VEK_GUI_CAPTION_PLACEMENT_DEFAULT = 0,
    VEK_GUI_CAPTION_PLACEMENT_LEFT = 1,
    VEK_GUI_CAPTION_PLACEMENT_RIGHT = 2,
    VEK_GUI_CAPTION_PLACEMENT_TOP = 3,
    VEK_GUI_CAPTION_PLACEMENT_BOTTOM = 4,
};

}  // namespace vek

// Name converters of the serializers' form: with p_toValue the exact name
// (byte for byte, upper case) to its value, otherwise the value to its name;
// false, with the output untouched, for a name or value not listed. Nothing
// is logged. Safe from any thread; the maps are built on the first call.
bool_t vek_convertGuiItemKind(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_convertGuiGlyph(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_convertGuiDisclosure(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);
bool_t vek_convertGuiCaptionPlacement(vek::String& p_name, uint32_t& p_value, bool_t p_toValue);

#endif
