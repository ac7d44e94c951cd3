/*
 * Builds the table that ties each property name of a style set to a value kind, a path type, a
 * path group and a way to reach the member. Macros expand to the rows, and each row's accessor is
 * a small lambda whose member type is checked against the kind at compile time. A caller walks the
 * rows by index up to kGuiItemStyleKeyCount and hands a style set to a row's accessor, which
 * computes an address and changes nothing. The same row index finds the name as a String, from a
 * second array that is built when a name is first asked for.
 */
#include "vek_common/gui_items/vek_gui_item_style_keys.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"

namespace {

using namespace vek;

// The member type of each kind; a row whose member has another type does
// not compile.
template <GuiItemStyleValueKind K>
struct GuiItemStyleKindMember;
// The primary template has no body, so a kind without a specialisation here cannot be used in a
// row. A new kind needs one of these, and a case in vek_getGuiItemStylePathType, where it would
// otherwise end up as VEK_VARIABLE_NONE.
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_FLAG> {
    typedef bool_t Type;
};
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_NUMBER> {
    typedef uint32_t Type;
};
// Shares uint32_t with the NUMBER kind, so the compiler cannot tell the two apart. An enumeration
// entered as a NUMBER row would compile but carry no converter, and so lose its names in text.
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION> {
    typedef uint32_t Type;
};
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_FLOAT> {
    typedef float Type;
};
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_TEXT> {
    typedef String Type;
};
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_COLOR> {
    typedef GuiColor Type;
};
// The accessor yields the whole ResourceID although the path type of this kind is a GUID, so code
// that makes a reference has to step to m_guid first. The sub-image id is reached through a NUMBER
// row of its own.
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_RESOURCE> {
    typedef ResourceID Type;
};
// The whole font is one value here, as Item_Font uses it. The fonts inside the base style and the
// entries are instead spread over seven rows each, from the family to the raster flag.
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_FONT> {
    typedef FontDescription Type;
};
// Used by the Temp_ContentRect row alone, which lies after the stored keys.
template <>
struct GuiItemStyleKindMember<VEK_GUI_ITEM_STYLE_VALUE_RECT> {
    typedef Rect<float> Type;
};

// K has to be written out at the call, because a parameter type looked up through another template
// cannot be deduced. The parameter is a non-const reference, so it binds only to a member of the
// expected type: a float member in a NUMBER row would need a converted temporary, which such a
// reference refuses, and the build stops. With a plain void* the wrong type would go unnoticed
// until a value was read or written.
template <GuiItemStyleValueKind K>
void* guiItemStyleMemberAddress(typename GuiItemStyleKindMember<K>::Type& p_member)
{
    return &p_member;
}

// Float p_index of a packed RectSize<float> (0 the width, 1 the height),
// addressed without forming a float reference.
void* guiItemStylePackedSizeFloat(RectSize<float>& p_size, uint32_t p_index)
{
    // The step is counted in bytes: with a four-byte float, index 0 gives the start of the size
    // and index 1 the address four bytes on. This relies on the height following the width without
    // a gap. The result may not be aligned for a float.
    return reinterpret_cast<unsigned char*>(&p_size) + p_index * sizeof(float);
}

#define VEK_KEY(p_name, p_kind, p_group, p_member)                                                         \
    {p_name, VEK_GUI_ITEM_STYLE_VALUE_##p_kind, nullptr,                                                   \
     vek_getGuiItemStylePathType(VEK_GUI_ITEM_STYLE_VALUE_##p_kind), VEK_GUI_ITEM_STYLE_PATH_##p_group,    \
     [](GuiItemStyleSet& p_set) -> void* {                                                                 \
         return guiItemStyleMemberAddress<VEK_GUI_ITEM_STYLE_VALUE_##p_kind>(p_set.p_member);             \
     }}
// For enumerations, which need a converter between the number and its text name. The path type is
// written out as VEK_VARIABLE_UINT32, the same code vek_getGuiItemStylePathType gives for this
// kind; the two must stay equal.
#define VEK_ENUM_KEY(p_name, p_converter, p_group, p_member)                                               \
    {p_name, VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION, &p_converter, VEK_VARIABLE_UINT32,                      \
     VEK_GUI_ITEM_STYLE_PATH_##p_group, [](GuiItemStyleSet& p_set) -> void* {                              \
         return guiItemStyleMemberAddress<VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION>(p_set.p_member);          \
     }}
// For one half of a minimum size, stored as an ordinary FLOAT. It goes round
// guiItemStyleMemberAddress, which would have to bind a float reference into the packed size.
// Index 0 is the width and 1 the height.
#define VEK_SIZE_KEY(p_name, p_size, p_index)                                                              \
    {p_name, VEK_GUI_ITEM_STYLE_VALUE_FLOAT, nullptr, VEK_VARIABLE_FLOAT, VEK_GUI_ITEM_STYLE_PATH_STYLE,   \
     [](GuiItemStyleSet& p_set) -> void* { return guiItemStylePackedSizeFloat(p_set.p_size, p_index); }}

// A state's text and background colours and its background-hidden flag.
#define VEK_STATE_COLOR_KEYS(p_prefix, p_style, p_slot)                  \
    VEK_KEY(p_prefix "Text_Color", COLOR, STYLE, p_style.foreground),     \
        VEK_KEY(p_prefix "Background_Color", COLOR, STYLE, p_style.background), \
        VEK_KEY(p_prefix "Background_Color_Hidden", FLAG, STYLE, backgroundHidden[p_slot])

// A state image and its sub-image id.
#define VEK_ICON_KEYS(p_word, p_slot)                               \
    VEK_KEY("Icon_" p_word "Image", RESOURCE, STYLE, icons[p_slot]), \
        VEK_KEY("Icon_" p_word "Image_SubImageID", NUMBER, STYLE, icons[p_slot].m_subDataID)

// The background and foreground of the entries that have keys of their own for them.
#define VEK_ENTRY_COLOR_KEYS(p_state, p_entry)                                      \
    VEK_KEY("Style_" p_state "_Background", COLOR, STYLE, p_entry.style.background), \
        VEK_KEY("Style_" p_state "_Foreground", COLOR, STYLE, p_entry.style.foreground)

// The other members of an entry's style.
#define VEK_ENTRY_STYLE_KEYS(p_state, p_entry)                                                \
    VEK_KEY("Style_" p_state "_BorderColor", COLOR, STYLE, p_entry.style.borderColor),        \
        VEK_KEY("Style_" p_state "_FocusColor", COLOR, STYLE, p_entry.style.focusColor),      \
        VEK_KEY("Style_" p_state "_FocusWidth", FLOAT, STYLE, p_entry.style.focusWidth),      \
        VEK_KEY("Style_" p_state "_FocusSpacing", FLOAT, STYLE, p_entry.style.focusSpacing),  \
        VEK_KEY("Style_" p_state "_FocusVisible", FLAG, STYLE, p_entry.style.focusVisible),   \
        VEK_KEY("Style_" p_state "_Font_Family", TEXT, STYLE, p_entry.style.font.family),     \
        VEK_KEY("Style_" p_state "_Font_Size", FLOAT, STYLE, p_entry.style.font.size),        \
        VEK_KEY("Style_" p_state "_Font_Bold", FLAG, STYLE, p_entry.style.font.bold),         \
        VEK_KEY("Style_" p_state "_Font_Italic", FLAG, STYLE, p_entry.style.font.italic),     \
        VEK_KEY("Style_" p_state "_Font_Underline", FLAG, STYLE, p_entry.style.font.underline), \
        VEK_KEY("Style_" p_state "_Font_StrikeOut", FLAG, STYLE, p_entry.style.font.strikeOut), \
        VEK_KEY("Style_" p_state "_Font_Raster", FLAG, STYLE, p_entry.style.font.raster),     \
        VEK_KEY("Style_" p_state "_padding_left", FLOAT, STYLE, p_entry.style.padding.left),  \
        VEK_KEY("Style_" p_state "_padding_top", FLOAT, STYLE, p_entry.style.padding.top),    \
        VEK_KEY("Style_" p_state "_padding_right", FLOAT, STYLE, p_entry.style.padding.right), \
        VEK_KEY("Style_" p_state "_padding_bottom", FLOAT, STYLE, p_entry.style.padding.bottom), \
        VEK_KEY("Style_" p_state "_borderWidth_left", FLOAT, STYLE, p_entry.style.borderWidth.left), \
        VEK_KEY("Style_" p_state "_borderWidth_top", FLOAT, STYLE, p_entry.style.borderWidth.top), \
        VEK_KEY("Style_" p_state "_borderWidth_right", FLOAT, STYLE, p_entry.style.borderWidth.right), \
        VEK_KEY("Style_" p_state "_borderWidth_bottom", FLOAT, STYLE, p_entry.style.borderWidth.bottom), \
        VEK_KEY("Style_" p_state "_corners_topLeft", FLOAT, STYLE, p_entry.style.corners.topLeft), \
        VEK_KEY("Style_" p_state "_corners_topRight", FLOAT, STYLE, p_entry.style.corners.topRight), \
        VEK_KEY("Style_" p_state "_corners_bottomRight", FLOAT, STYLE, p_entry.style.corners.bottomRight), \
        VEK_KEY("Style_" p_state "_corners_bottomLeft", FLOAT, STYLE, p_entry.style.corners.bottomLeft), \
        VEK_SIZE_KEY("Style_" p_state "_minSize_width", p_entry.style.minSize, 0),            \
        VEK_SIZE_KEY("Style_" p_state "_minSize_height", p_entry.style.minSize, 1)

// The order is the storing order, so moving or inserting a row changes the sequence in which
// values are read and written. Adjacent literals join into one name: VEK_ICON_KEYS("Click_", ...)
// gives Icon_Click_Image and Icon_Click_Image_SubImageID. Names hold no dot, since a member path
// is cut at its first dot before most lookups. The base style and five entries have their text and
// background colours in the state colour rows, so MouseOn_Text_Color is the hover entry's
// foreground; Pressed and Disabled get theirs from VEK_ENTRY_COLOR_KEYS.
const GuiItemStyleKey kGuiItemStyleKeyRows[] = {
    // Item properties.
    VEK_ENUM_KEY("Kind", vek_convertGuiItemKind, ITEM_DATA, kind),
    VEK_ENUM_KEY("Glyph", vek_convertGuiGlyph, ITEM_DATA, glyph),
    VEK_KEY("Progress", FLOAT, ITEM_DATA, progress),
    VEK_KEY("Progress_Offset", FLOAT, WHOLE, progressOffset),
    VEK_KEY("Checker_Size", FLOAT, WHOLE, checkerSize),
    VEK_KEY("Caption_Hidden", FLAG, ITEM_DATA, captionHidden),
    VEK_KEY("Header_Height", FLOAT, ITEM_DATA, headerHeight),
    VEK_KEY("Trailing_Width", FLOAT, ITEM_DATA, trailingWidth),
    VEK_KEY("Vertical", FLAG, ITEM_DATA, vertical),
    VEK_KEY("Center_Caption", FLAG, ITEM_DATA, centerCaption),
    VEK_ENUM_KEY("Caption_Placement", vek_convertGuiCaptionPlacement, ITEM_DATA, captionPlacement),
    VEK_ENUM_KEY("Item_Caption_Placement", vek_convertGuiCaptionPlacement, ITEM_DATA, itemCaptionPlacement),
    VEK_KEY("Icon_Hidden", FLAG, STYLE, iconHidden),
    VEK_KEY("Swatch_Hidden", FLAG, STYLE, swatchHidden),
    VEK_KEY("Client_left", FLOAT, STYLE, clientInsets.left),
    VEK_KEY("Client_top", FLOAT, STYLE, clientInsets.top),
    VEK_KEY("Client_right", FLOAT, STYLE, clientInsets.right),
    VEK_KEY("Client_bottom", FLOAT, STYLE, clientInsets.bottom),
    VEK_KEY("Shortcut_Text_String", TEXT, ITEM_DATA, shortcutText),
    VEK_KEY("Shortcut_Offset_X", FLOAT, ITEM_DATA, shortcutOffsetX),
    VEK_KEY("Submenu", FLAG, MENU, submenu),
    VEK_KEY("Separator_Vertical", FLAG, MENU, separatorVertical),
    VEK_ENUM_KEY("Disclosure", vek_convertGuiDisclosure, MENU, disclosure),
    VEK_KEY("Disclosure_Size", FLOAT, MENU, disclosureSize),
    VEK_KEY("Disclosure_PlusMinus", FLAG, MENU, disclosurePlusMinus),
    VEK_KEY("Text_String", TEXT, ITEM_DATA, text),
    VEK_KEY("Text_X", FLOAT, MENU, textX),

    // The base font.
    VEK_KEY("Text_Font_Family", TEXT, STYLE, styles.base.font.family),
    VEK_KEY("Text_Font_Size", FLOAT, STYLE, styles.base.font.size),
    VEK_KEY("Text_Font_Bold", FLAG, STYLE, styles.base.font.bold),
    VEK_KEY("Text_Font_Italic", FLAG, STYLE, styles.base.font.italic),
    VEK_KEY("Text_Font_Underline", FLAG, STYLE, styles.base.font.underline),
    VEK_KEY("Text_Font_StrikeOut", FLAG, STYLE, styles.base.font.strikeOut),
    VEK_KEY("Text_Font_Raster", FLAG, STYLE, styles.base.font.raster),

    // State colours.
    VEK_STATE_COLOR_KEYS("", styles.base, kGuiItemBackgroundNormal),
    VEK_STATE_COLOR_KEYS("OutOfFocus_", styles.inactive.style, kGuiItemBackgroundOutOfFocus),
    VEK_STATE_COLOR_KEYS("MouseOn_", styles.hover.style, kGuiItemBackgroundMouseOn),
    VEK_STATE_COLOR_KEYS("Selected_", styles.selected.style, kGuiItemBackgroundSelected),
    VEK_STATE_COLOR_KEYS("Selected_OutOfFocus_", selectedInactive.style, kGuiItemBackgroundSelectedOutOfFocus),
    VEK_STATE_COLOR_KEYS("Selected_MouseOn_", selectedHover.style, kGuiItemBackgroundSelectedMouseOn),

    // State images.
    VEK_ICON_KEYS("", kGuiItemIconNormal),
    VEK_ICON_KEYS("OutOfFocus_", kGuiItemIconOutOfFocus),
    VEK_ICON_KEYS("MouseOn_", kGuiItemIconMouseOn),
    VEK_ICON_KEYS("Click_", kGuiItemIconClick),
    VEK_ICON_KEYS("Gray_", kGuiItemIconGray),
    VEK_ICON_KEYS("Selected_", kGuiItemIconSelected),
    VEK_ICON_KEYS("Selected_OutOfFocus_", kGuiItemIconSelectedOutOfFocus),
    VEK_ICON_KEYS("Selected_MouseOn_", kGuiItemIconSelectedMouseOn),
    VEK_ICON_KEYS("Selected_Click_", kGuiItemIconSelectedClick),
    VEK_ICON_KEYS("Selected_Gray_", kGuiItemIconSelectedGray),

    // Icon look and spacing.
    VEK_KEY("Icon_Width", FLOAT, STYLE, iconSize.x),
    VEK_KEY("Icon_Height", FLOAT, STYLE, iconSize.y),
    VEK_KEY("Icon_Color", COLOR, STYLE, iconColor),
    VEK_KEY("Indent", FLOAT, MENU, indent),
    VEK_KEY("Gap", FLOAT, MENU, gap),
    VEK_KEY("Reserve_Icon", FLAG, MENU, reserveIcon),

    // The base style and the item's own look.
    VEK_KEY("Border_Color", COLOR, STYLE, styles.base.borderColor),
    VEK_KEY("Focus_Color", COLOR, STYLE, styles.base.focusColor),
    VEK_KEY("Focus_Width", FLOAT, STYLE, styles.base.focusWidth),
    VEK_KEY("Padding_left", FLOAT, STYLE, styles.base.padding.left),
    VEK_KEY("Padding_top", FLOAT, STYLE, styles.base.padding.top),
    VEK_KEY("Padding_right", FLOAT, STYLE, styles.base.padding.right),
    VEK_KEY("Padding_bottom", FLOAT, STYLE, styles.base.padding.bottom),
    VEK_KEY("Border_left", FLOAT, STYLE, styles.base.borderWidth.left),
    VEK_KEY("Border_top", FLOAT, STYLE, styles.base.borderWidth.top),
    VEK_KEY("Border_right", FLOAT, STYLE, styles.base.borderWidth.right),
    VEK_KEY("Border_bottom", FLOAT, STYLE, styles.base.borderWidth.bottom),
    VEK_KEY("Corner_topLeft", FLOAT, STYLE, styles.base.corners.topLeft),
    VEK_KEY("Corner_topRight", FLOAT, STYLE, styles.base.corners.topRight),
    VEK_KEY("Corner_bottomRight", FLOAT, STYLE, styles.base.corners.bottomRight),
    VEK_KEY("Corner_bottomLeft", FLOAT, STYLE, styles.base.corners.bottomLeft),
    VEK_KEY("Custom_Font", FLAG, STYLE, customFont),
    VEK_KEY("Custom_Text_Color", FLAG, STYLE, customTextColor),
    VEK_KEY("Item_Font", FONT, STYLE, itemFont),
    VEK_KEY("Item_Text_Color", COLOR, STYLE, itemTextColor),
    VEK_KEY("State", NUMBER, STYLE, state),
    VEK_KEY("Focus_Spacing", FLOAT, STYLE, styles.base.focusSpacing),
    VEK_KEY("Style_Base_FocusVisible", FLAG, STYLE, styles.base.focusVisible),
    VEK_SIZE_KEY("Style_Base_minSize_width", styles.base.minSize, 0),
    VEK_SIZE_KEY("Style_Base_minSize_height", styles.base.minSize, 1),

    // The styles of the seven entries.
    VEK_ENTRY_STYLE_KEYS("Selected", styles.selected),
    VEK_ENTRY_STYLE_KEYS("Inactive", styles.inactive),
    VEK_ENTRY_STYLE_KEYS("Hover", styles.hover),
    VEK_ENTRY_COLOR_KEYS("Pressed", styles.pressed),
    VEK_ENTRY_STYLE_KEYS("Pressed", styles.pressed),
    VEK_ENTRY_COLOR_KEYS("Disabled", styles.disabled),
    VEK_ENTRY_STYLE_KEYS("Disabled", styles.disabled),
    VEK_ENTRY_STYLE_KEYS("SelectedInactive", selectedInactive),
    VEK_ENTRY_STYLE_KEYS("SelectedHover", selectedHover),

    // The entries' field masks.
    VEK_KEY("Style_Selected_Fields", NUMBER, STYLE, styles.selected.mask),
    VEK_KEY("Style_Inactive_Fields", NUMBER, STYLE, styles.inactive.mask),
    VEK_KEY("Style_Hover_Fields", NUMBER, STYLE, styles.hover.mask),
    VEK_KEY("Style_Pressed_Fields", NUMBER, STYLE, styles.pressed.mask),
    VEK_KEY("Style_Disabled_Fields", NUMBER, STYLE, styles.disabled.mask),
    VEK_KEY("Style_SelectedInactive_Fields", NUMBER, STYLE, selectedInactive.mask),
    VEK_KEY("Style_SelectedHover_Fields", NUMBER, STYLE, selectedHover.mask),

    // Run-time members written by the compositor: member paths only.
    VEK_KEY("Temp_ShortcutWidth", FLOAT, ITEM_DATA, shortcutWidth),
    VEK_KEY("Temp_ContentRect", RECT, ITEM_DATA, contentRect),
};

#undef VEK_ENTRY_STYLE_KEYS
#undef VEK_ENTRY_COLOR_KEYS
#undef VEK_ICON_KEYS
#undef VEK_STATE_COLOR_KEYS
#undef VEK_SIZE_KEY
#undef VEK_ENUM_KEY
#undef VEK_KEY

// The sections hold 27 item, 7 font, 18 state colour, 20 image, 6 icon look, 24 base, 186 entry
// and 7 mask rows, 295 in all, and the two path-only rows make 297. Only the total is checked
// here, so a new stored row means raising kGuiItemStyleStoredKeyCount by hand as well, and placing
// the row before the two Temp_ rows.
static_assert(sizeof(kGuiItemStyleKeyRows) / sizeof(kGuiItemStyleKeyRows[0]) == kGuiItemStyleKeyCount,
              "the stored keys and the two path names");

// Keeps the names as String objects beside the table, so that a comparison with a String or a
// lookup by name does not have to build one from the literal each time.
class GuiItemStyleKeyNames {
public:
    GuiItemStyleKeyNames()
    {
        // Takes the rows in table order, so a name has the same index here as its row has there.
        for (uint32_t index = 0; index < kGuiItemStyleKeyCount; ++index) {
            m_names[index] = String(kGuiItemStyleKeyRows[index].m_name);
        }
    }

    // Filled by the constructor and only read afterwards, which keeps the references handed out by
    // vek_getGuiItemStyleKeyName valid and unchanged.
    String m_names[kGuiItemStyleKeyCount];
};

}  // namespace

// The table has no end marker, so a caller must stop at kGuiItemStyleKeyCount, or at
// kGuiItemStyleStoredKeyCount when it deals with stored values and must leave out the run-time
// members.
const vek::GuiItemStyleKey* vek_getGuiItemStyleKeys() { return kGuiItemStyleKeyRows; }

const vek::String& vek_getGuiItemStyleKeyName(uint32_t p_index)
{
    // Being local to the function, the names are built by the first call, and the language makes
    // other threads that arrive meanwhile wait until they are complete.
    static const GuiItemStyleKeyNames s_names;
    // Valid indices run from 0 to 296; 297 would already read past the array.
    VEK_ASSERT(p_index < vek::kGuiItemStyleKeyCount);
    return s_names.m_names[p_index];
}
