#include "vek_common/gui_items/vek_gui_item_enums.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// Each list in value order, from 0.
const char* const kItemKindNames[] = {
    "ROW",    "MENU",  "MENU_BAR", "SEPARATOR", "BUTTON",   "TOGGLE",    "SURFACE",      "FIELD",
    "WINDOW", "GROUP", "PROGRESS", "TAB",       "COMBO",    "ICON_TILE", "CHECKERBOARD", "COLUMN_HEADER",
    "EXPRESSION_GRAPH",
};
const char* const kGlyphNames[] = {
    "NONE",     "CHECK",   "RADIO", "LEFT", "RIGHT",   "UP",     "DOWN",   "MINIMIZE",
    "MAXIMIZE", "RESTORE", "CLOSE", "HELP", "VISIBLE", "HIDDEN", "LOCKED", "UNLOCKED",
};
const char* const kDisclosureNames[] = {"NONE", "RESERVED", "COLLAPSED", "EXPANDED"};
const char* const kCaptionPlacementNames[] = {"DEFAULT", "LEFT", "RIGHT", "TOP", "BOTTOM"};

static_assert(sizeof(kItemKindNames) / sizeof(kItemKindNames[0]) == vek::VEK_GUI_ITEM_EXPRESSION_GRAPH + 1);
static_assert(sizeof(kGlyphNames) / sizeof(kGlyphNames[0]) == vek::VEK_GUI_GLYPH_UNLOCKED + 1);
static_assert(sizeof(kDisclosureNames) / sizeof(kDisclosureNames[0]) == vek::VEK_GUI_DISCLOSURE_EXPANDED + 1);
static_assert(sizeof(kCaptionPlacementNames) / sizeof(kCaptionPlacementNames[0]) ==
              vek::VEK_GUI_CAPTION_PLACEMENT_BOTTOM + 1);

// The maps of a list whose values are the names' positions.
template <uint32_t N>
vek::NameValueMaps<uint32_t>* newGuiItemNameMaps(const char* const (&p_names)[N])
{
    vek::NameValueEntry entries[N];
    for (uint32_t index = 0; index < N; ++index) {
        entries[index] = {index, p_names[index]};
    }
    return new vek::NameValueMaps<uint32_t>(entries, N);
}

}  // namespace

// Each converter's maps and locks are built once, on the first call (other
// first callers wait for it), and kept for the whole process.
bool_t vek_convertGuiItemKind(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newGuiItemNameMaps(kItemKindNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertGuiGlyph(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newGuiItemNameMaps(kGlyphNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertGuiDisclosure(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newGuiItemNameMaps(kDisclosureNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertGuiCaptionPlacement(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newGuiItemNameMaps(kCaptionPlacementNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}
