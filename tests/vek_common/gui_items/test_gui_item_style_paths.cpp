// Member paths into a GUI item style set: every property name reaches its
// own member with its type code; sub-paths into colours, the content
// rectangle and the item font; names known only whole; unknown paths.
#include "vek_common/gui_items/vek_gui_item_style_keys.h"
#include "vek_common/gui_items/vek_gui_item_style_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace test_gui_item_style_paths {

namespace {

using namespace vek;

// Type code and address expected behind one name. The address is untyped because the members have
// different types; the tests only compare it, and it means something only while the set it was
// taken from is alive and in place.
struct Member {
    VariableTypeEnum m_type;
    const void* m_address;
};

// Counts in floats from the start of the size, so 0 gives the address of the width and 1 that of
// the height. The argument has to bind to the member itself: a converted copy would give an
// address outside the set, which no reference could match.
const void* floatOf(const RectSize<float>& p_size, uint32_t p_index)
{
    return reinterpret_cast<const unsigned char*>(&p_size) + p_index * sizeof(float);
}

// The same count over the four floats of a rectangle. Index 2 is the width, which the sub-path
// test expects behind Temp_ContentRect.width.
const void* floatOf(const Rect<float>& p_rect, uint32_t p_index)
{
    return reinterpret_cast<const unsigned char*>(&p_rect) + p_index * sizeof(float);
}

// The member every name should reach, written out from the record's fields.
std::map<std::string, Member> expectedMembers(const GuiItemStyleSet& p_set)
{
    std::map<std::string, Member> members;
    auto add = [&members](const std::string& p_name, VariableTypeEnum p_type, const void* p_address) {
        // emplace keeps an existing entry and reports false, so a name listed twice fails here
        // with its own text instead of silently keeping the first address.
        EXPECT_TRUE(members.emplace(p_name, Member{p_type, p_address}).second) << p_name;
    };
    // Yes-or-no members are expected with the UINT8 code, not with a boolean code of their own;
    // the writing test still sets one of them through changeValueBool.
    const VariableTypeEnum flag = VEK_VARIABLE_UINT8;
    const VariableTypeEnum number = VEK_VARIABLE_UINT32;
    const VariableTypeEnum real = VEK_VARIABLE_FLOAT;
    const VariableTypeEnum text = VEK_VARIABLE_STRING;
    const VariableTypeEnum color = VEK_VARIABLE_GUI_COLOR;

    // Members held by the set directly. Names and fields do not always match word for word:
    // Icon_Width reaches iconSize.x and Client_left reaches clientInsets.left, so each pair is
    // spelled out rather than derived.
    add("Text_String", text, &p_set.text);
    add("Caption_Hidden", flag, &p_set.captionHidden);
    add("Kind", number, &p_set.kind);
    add("Glyph", number, &p_set.glyph);
    add("Progress", real, &p_set.progress);
    add("Progress_Offset", real, &p_set.progressOffset);
    add("Header_Height", real, &p_set.headerHeight);
    add("Trailing_Width", real, &p_set.trailingWidth);
    add("Checker_Size", real, &p_set.checkerSize);
    add("Vertical", flag, &p_set.vertical);
    add("Center_Caption", flag, &p_set.centerCaption);
    add("Caption_Placement", number, &p_set.captionPlacement);
    add("Item_Caption_Placement", number, &p_set.itemCaptionPlacement);
    add("Client_left", real, &p_set.clientInsets.left);
    add("Client_top", real, &p_set.clientInsets.top);
    add("Client_right", real, &p_set.clientInsets.right);
    add("Client_bottom", real, &p_set.clientInsets.bottom);
    add("Shortcut_Text_String", text, &p_set.shortcutText);
    add("Shortcut_Offset_X", real, &p_set.shortcutOffsetX);
    add("Temp_ShortcutWidth", real, &p_set.shortcutWidth);
    add("Submenu", flag, &p_set.submenu);
    add("Separator_Vertical", flag, &p_set.separatorVertical);
    add("Icon_Width", real, &p_set.iconSize.x);
    add("Icon_Height", real, &p_set.iconSize.y);
    add("Icon_Color", color, &p_set.iconColor);
    add("Icon_Hidden", flag, &p_set.iconHidden);
    add("Swatch_Hidden", flag, &p_set.swatchHidden);
    add("Reserve_Icon", flag, &p_set.reserveIcon);
    add("Indent", real, &p_set.indent);
    add("Gap", real, &p_set.gap);
    add("Text_X", real, &p_set.textX);
    add("Disclosure", number, &p_set.disclosure);
    add("Disclosure_Size", real, &p_set.disclosureSize);
    add("Disclosure_PlusMinus", flag, &p_set.disclosurePlusMinus);
    add("Custom_Font", flag, &p_set.customFont);
    add("Custom_Text_Color", flag, &p_set.customTextColor);
    // A whole font has an address but no type code, so NONE on a reference does not mean that the
    // lookup failed. Only a null reference means that.
    add("Item_Font", VEK_VARIABLE_NONE, &p_set.itemFont);
    add("Item_Text_Color", color, &p_set.itemTextColor);
    add("State", number, &p_set.state);
    add("Temp_ContentRect", VEK_VARIABLE_RECT_FLOAT, &p_set.contentRect);

    const GuiItemStyle& base = p_set.styles.base;
    // The base look mostly answers to plain names, with Background_Color for background and
    // Text_Color for foreground. Its minimum size and focus visibility are the exceptions and
    // carry the Style_Base_ prefix.
    add("Background_Color", color, &base.background);
    add("Text_Color", color, &base.foreground);
    add("Border_Color", color, &base.borderColor);
    add("Focus_Color", color, &base.focusColor);
    add("Text_Font_Family", text, &base.font.family);
    add("Text_Font_Size", real, &base.font.size);
    add("Text_Font_Bold", flag, &base.font.bold);
    add("Text_Font_Italic", flag, &base.font.italic);
    add("Text_Font_Underline", flag, &base.font.underline);
    add("Text_Font_StrikeOut", flag, &base.font.strikeOut);
    add("Text_Font_Raster", flag, &base.font.raster);
    add("Padding_left", real, &base.padding.left);
    add("Padding_top", real, &base.padding.top);
    add("Padding_right", real, &base.padding.right);
    add("Padding_bottom", real, &base.padding.bottom);
    add("Border_left", real, &base.borderWidth.left);
    add("Border_top", real, &base.borderWidth.top);
    add("Border_right", real, &base.borderWidth.right);
    add("Border_bottom", real, &base.borderWidth.bottom);
    add("Corner_topLeft", real, &base.corners.topLeft);
    add("Corner_topRight", real, &base.corners.topRight);
    add("Corner_bottomRight", real, &base.corners.bottomRight);
    add("Corner_bottomLeft", real, &base.corners.bottomLeft);
    add("Style_Base_minSize_width", real, floatOf(base.minSize, 0));
    add("Style_Base_minSize_height", real, floatOf(base.minSize, 1));
    add("Focus_Width", real, &base.focusWidth);
    add("Focus_Spacing", real, &base.focusSpacing);
    add("Style_Base_FocusVisible", flag, &base.focusVisible);

    // The last two entries are members of the set itself while the other five sit in styles. All
    // are the same entry type, a mask beside a style, so one loop can list the names of the seven
    // states.
    const std::pair<const char*, const GuiItemStyleEntry*> entries[] = {
        {"Selected", &p_set.styles.selected}, {"Inactive", &p_set.styles.inactive},
        {"Hover", &p_set.styles.hover},       {"Pressed", &p_set.styles.pressed},
        {"Disabled", &p_set.styles.disabled}, {"SelectedInactive", &p_set.selectedInactive},
        {"SelectedHover", &p_set.selectedHover},
    };
    for (const auto& entry : entries) {
        const std::string prefix = std::string("Style_") + entry.first + "_";
        const GuiItemStyle& style = entry.second->style;
        // The mask belongs to the entry and not to its style. The base look is a bare style
        // without a mask, which is why Style_Base_Fields is expected to resolve to nothing.
        add(prefix + "Fields", number, &entry.second->mask);
        add(prefix + "BorderColor", color, &style.borderColor);
        add(prefix + "FocusColor", color, &style.focusColor);
        add(prefix + "FocusWidth", real, &style.focusWidth);
        add(prefix + "FocusSpacing", real, &style.focusSpacing);
        add(prefix + "FocusVisible", flag, &style.focusVisible);
        add(prefix + "Font_Family", text, &style.font.family);
        add(prefix + "Font_Size", real, &style.font.size);
        add(prefix + "Font_Bold", flag, &style.font.bold);
        add(prefix + "Font_Italic", flag, &style.font.italic);
        add(prefix + "Font_Underline", flag, &style.font.underline);
        add(prefix + "Font_StrikeOut", flag, &style.font.strikeOut);
        add(prefix + "Font_Raster", flag, &style.font.raster);
        add(prefix + "padding_left", real, &style.padding.left);
        add(prefix + "padding_top", real, &style.padding.top);
        add(prefix + "padding_right", real, &style.padding.right);
        add(prefix + "padding_bottom", real, &style.padding.bottom);
        add(prefix + "borderWidth_left", real, &style.borderWidth.left);
        add(prefix + "borderWidth_top", real, &style.borderWidth.top);
        add(prefix + "borderWidth_right", real, &style.borderWidth.right);
        add(prefix + "borderWidth_bottom", real, &style.borderWidth.bottom);
        add(prefix + "corners_topLeft", real, &style.corners.topLeft);
        add(prefix + "corners_topRight", real, &style.corners.topRight);
        add(prefix + "corners_bottomRight", real, &style.corners.bottomRight);
        add(prefix + "corners_bottomLeft", real, &style.corners.bottomLeft);
        add(prefix + "minSize_width", real, floatOf(style.minSize, 0));
        add(prefix + "minSize_height", real, floatOf(style.minSize, 1));
        // Only Pressed and Disabled name their two main colours in this scheme. The other five
        // states reach them through the prefixes of the next table: the hover foreground is
        // MouseOn_Text_Color, and Style_Hover_Foreground is unknown.
        if (entry.second == &p_set.styles.pressed || entry.second == &p_set.styles.disabled) {
            add(prefix + "Background", color, &style.background);
            add(prefix + "Foreground", color, &style.foreground);
        }
    }

    // The order is significant, because the position in this table is also the index into
    // backgroundHidden. Position 5, for example, pairs Selected_MouseOn_ with backgroundHidden[5];
    // moving a row would expect the wrong flag.
    const std::pair<const char*, const GuiItemStyle*> colored[] = {
        {"", &base},
        {"OutOfFocus_", &p_set.styles.inactive.style},
        {"MouseOn_", &p_set.styles.hover.style},
        {"Selected_", &p_set.styles.selected.style},
        {"Selected_OutOfFocus_", &p_set.selectedInactive.style},
        {"Selected_MouseOn_", &p_set.selectedHover.style},
    };
    for (uint32_t slot = 0; slot < 6; ++slot) {
        const std::string prefix = colored[slot].first;
        // Slot 0 has an empty prefix, and its Text_Color and Background_Color were already added
        // with the base look. Adding them again would trip the duplicate check, so only its hidden
        // flag is new.
        if (slot != 0) {
            add(prefix + "Text_Color", color, &colored[slot].second->foreground);
            add(prefix + "Background_Color", color, &colored[slot].second->background);
        }
        add(prefix + "Background_Color_Hidden", flag, &p_set.backgroundHidden[slot]);
    }

    // Listed in the order of the icons array, since the position is used as its index. The empty
    // first word gives Icon_Image for slot 0, and Gray_ at position 4 gives Icon_Gray_Image for
    // slot 4.
    const char* const iconWords[] = {"",          "OutOfFocus_",          "MouseOn_",          "Click_",
                                     "Gray_",     "Selected_",            "Selected_OutOfFocus_", "Selected_MouseOn_",
                                     "Selected_Click_", "Selected_Gray_"};
    for (uint32_t slot = 0; slot < 10; ++slot) {
        const std::string name = std::string("Icon_") + iconWords[slot] + "Image";
        // Each icon has two independent names, one for the identifier and one for the sub-image
        // number, so either can be changed without the other.
        add(name, VEK_VARIABLE_GUID, &p_set.icons[slot].m_guid);
        add(name + "_SubImageID", number, &p_set.icons[slot].m_subDataID);
    }
    // The map ends with 297 names: 40 from the set, 28 from the base look, 7 times 27 plus 4 from
    // the states, 16 from the coloured prefixes and 20 from the icons.
    return members;
}

// Takes ownership of the returned reference, so a test can use it within one expression and have
// it deleted at the end. A value written through it stays in the set. The result is null for an
// unknown path.
std::unique_ptr<VariableReference> resolve(GuiItemStyleSet& p_set, const char* p_path)
{
    return std::unique_ptr<VariableReference>(vek_getGuiItemStyleSetVariableReference(p_set, String(p_path)));
}

}  // namespace

// Equal counts, distinct names and a match for every row together make the key table and the
// expected map agree one to one; dropping one of the three checks would let a missing name hide.
TEST(GuiItemStylePaths, EveryNameReachesItsMember)
{
    GuiItemStyleSet set;
    // The map holds addresses inside this very set, so the same object has to be passed to resolve
    // below; another set would give other addresses.
    const std::map<std::string, Member> expected = expectedMembers(set);
    ASSERT_EQ(expected.size(), kGuiItemStyleKeyCount);
    std::set<std::string> names;
    for (uint32_t row = 0; row < kGuiItemStyleKeyCount; ++row) {
        const std::string name = vek_getGuiItemStyleKeyName(row).getData();
        SCOPED_TRACE(name);
        // A repeated row would still be found in the map and keep the count right, while some
        // other name went missing. The insert result exposes it.
        EXPECT_TRUE(names.insert(name).second);
        auto it = expected.find(name);
        // Has to stop the test, as the iterator is dereferenced further down.
        ASSERT_NE(it, expected.end());
        std::unique_ptr<VariableReference> reference = resolve(set, name.c_str());
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->getType(), it->second.m_type);
        // Comparing addresses catches a mix-up of two members with the same type, which the type
        // code alone would let through.
        EXPECT_EQ(reference->getValuePointer(), it->second.m_address);
    }
}

// Values written through the references land in the named members.
TEST(GuiItemStylePaths, WritesLandInTheNamedMembers)
{
    GuiItemStyleSet set;
    ASSERT_EQ(resolve(set, "Style_SelectedHover_minSize_height")->changeValueFloat(33.5f), 1);
    EXPECT_EQ(RectSize<float>(set.selectedHover.style.minSize).height, 33.5f);
    // The sibling state keeps its zero height, which shows that the write went to the
    // SelectedHover entry and not to the one for plain Selected.
    EXPECT_EQ(RectSize<float>(set.styles.selected.style.minSize).height, 0.0f);

    const GuiColor role(45);
    ASSERT_EQ(resolve(set, "Style_Pressed_Foreground")->changeValueGuiColor(role), 1);
    EXPECT_TRUE(set.styles.pressed.style.foreground == role);
    // The sub-path addresses the type inside the colour as a plain number, so it is written with
    // the UInt32 setter and not as a whole colour.
    ASSERT_EQ(resolve(set, "MouseOn_Text_Color.type")->changeValueUInt32(3), 1);
    EXPECT_EQ(set.styles.hover.style.foreground.type, 3);

    ASSERT_EQ(resolve(set, "Style_Hover_Font_Family")->changeValueString(String("Mono")), 1);
    EXPECT_TRUE(set.styles.hover.style.font.family == "Mono");
    ASSERT_EQ(resolve(set, "Style_Selected_Fields")->changeValueUInt32(0x123), 1);
    EXPECT_EQ(set.styles.selected.mask, 0x123u);
    ASSERT_EQ(resolve(set, "Selected_MouseOn_Background_Color_Hidden")->changeValueBool(1), 1);
    // Ties the name to the enumerator for its slot, where the expected map relies on the bare
    // position in its table.
    EXPECT_EQ(set.backgroundHidden[kGuiItemBackgroundSelectedMouseOn], 1);

    GUID_t guid{};
    guid.m_bytes[3] = 9;
    ASSERT_EQ(resolve(set, "Icon_Gray_Image")->changeValueGUID(guid), 1);
    EXPECT_TRUE(set.icons[kGuiItemIconGray].m_guid == guid);
    ASSERT_EQ(resolve(set, "Icon_Gray_Image_SubImageID")->changeValueUInt32(4), 1);
    EXPECT_EQ(set.icons[kGuiItemIconGray].m_subDataID, 4u);

    ASSERT_EQ(resolve(set, "Temp_ContentRect")->changeValueRectFloat(Rect<float>(1, 2, 3, 4)), 1);
    EXPECT_TRUE(set.contentRect == Rect<float>(1, 2, 3, 4));
    ASSERT_EQ(resolve(set, "Item_Font.size")->changeValueFloat(19.0f), 1);
    EXPECT_EQ(set.itemFont.size, 19.0f);
    // The item font and the base font are separate members that both have a size, so the base one
    // must still be at 12 after 19 was written to the other.
    EXPECT_EQ(set.styles.base.font.size, 12.0f);
}

TEST(GuiItemStylePaths, SubPathsWholeNamesAndUnknownPaths)
{
    GuiItemStyleSet set;
    // The address decides what a row expects. Type NONE is not enough, because Item_Font resolves
    // with NONE and a real address.
    struct Case {
        const char* m_path;
        VariableTypeEnum m_type;  // NONE with a null address: no reference
        const void* m_address;
    };
    // Known paths stand beside near misses: a step below a plain number, a member the structure
    // lacks, a state name outside the scheme, and kind in lower case, which shows that case
    // counts. Item_Text_Color.color.g goes two levels down.
    const Case cases[] = {
        {"Background_Color", VEK_VARIABLE_GUI_COLOR, &set.styles.base.background},
        {"Background_Color.type", VEK_VARIABLE_UINT32, &set.styles.base.background.type},
        {"Background_Color.color", VEK_VARIABLE_COLOR_RGBA_FLOAT, &set.styles.base.background.color},
        {"Background_Color.type.x", VEK_VARIABLE_NONE, nullptr},
        {"Background_Color.shade", VEK_VARIABLE_NONE, nullptr},
        {"Text_Font_Size", VEK_VARIABLE_FLOAT, &set.styles.base.font.size},
        {"Text_Font_Size.x", VEK_VARIABLE_NONE, nullptr},
        {"Temp_ContentRect.width", VEK_VARIABLE_FLOAT, floatOf(set.contentRect, 2)},
        {"Temp_ContentRect.depth", VEK_VARIABLE_NONE, nullptr},
        {"Progress_Offset", VEK_VARIABLE_FLOAT, &set.progressOffset},
        {"Progress_Offset.x", VEK_VARIABLE_NONE, nullptr},
        {"Checker_Size.x", VEK_VARIABLE_NONE, nullptr},
        {"Style_Hover_Foreground", VEK_VARIABLE_NONE, nullptr},
        {"Style_Selected_Background", VEK_VARIABLE_NONE, nullptr},
        {"Style_Pressed_Foreground", VEK_VARIABLE_GUI_COLOR, &set.styles.pressed.style.foreground},
        {"Style_SelectedHover_minSize_height", VEK_VARIABLE_FLOAT, floatOf(set.selectedHover.style.minSize, 1)},
        {"Item_Font", VEK_VARIABLE_NONE, &set.itemFont},
        {"Item_Font.size", VEK_VARIABLE_FLOAT, &set.itemFont.size},
        {"Item_Font.weight", VEK_VARIABLE_NONE, nullptr},
        {"Icon_Image.guidRef", VEK_VARIABLE_NONE, nullptr},
        {"Item_Text_Color.color.g", VEK_VARIABLE_FLOAT, &set.itemTextColor.color.g},
        {"", VEK_VARIABLE_NONE, nullptr},
        {"kind", VEK_VARIABLE_NONE, nullptr},
        {"Style_Base_Fields", VEK_VARIABLE_NONE, nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_path);
        std::unique_ptr<VariableReference> reference = resolve(set, item.m_path);
        // Handled first and left with continue, since the checks below dereference the reference.
        if (item.m_address == nullptr) {
            EXPECT_EQ(reference, nullptr);
            continue;
        }
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->getType(), item.m_type);
        EXPECT_EQ(reference->getValuePointer(), item.m_address);
    }
}

}  // namespace test_gui_item_style_paths
