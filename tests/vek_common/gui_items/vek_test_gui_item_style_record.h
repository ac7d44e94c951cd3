// A GUI item style set as the tests and the fuzz target store it: its
// properties as the members of one structure of their own, the way an item
// element holds them after its base members. Also a set with every stored
// member changed, the comparison of the stored members, and run-time
// members to check that reading leaves them alone.
#ifndef VEK_TEST_GUI_ITEM_STYLE_RECORD_H
#define VEK_TEST_GUI_ITEM_STYLE_RECORD_H

#include "vek_common/gui_items/vek_gui_item_style_properties.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"

#include <cstdint>
#include <string>

namespace vek_test {

// Written as the element writes its step: one pass for binary encodings,
// the first and the second pass for text encodings.
class GuiItemStyleRecord {
public:
    // Public, so that tests can fill it before writing and compare it after reading without
    // accessors.
    vek::GuiItemStyleSet m_set;

    // The string is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const vek::String& getClassNameStatic()
    {
        static const vek::String s_name("GuiItemStyleRecord");
        return s_name;
    }
    // Hands over m_set as it stands, without resetting it first. That lets a test put values into
    // the run-time members beforehand and check afterwards with hasChangedRunTimeMembers that
    // reading left them alone.
    bool_t readSerialized(vek::IDeserializer* p_deserializer)
    {
        return vek_readGuiItemStyleProperties(m_set, p_deserializer);
    }
    // Passes the set on in one or two calls, depending on the encoding. p_flag goes by reference
    // through every call, so the second pass of a text encoding sees what the first one left in
    // it.
    bool_t writeSerialized(vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        // A header request takes the single call whatever the encoding is, which is why it is
        // tested along with the binary format.
        if (p_header || p_serializer->isBinaryFormat()) {
            return vek_applyGuiItemStyleProperties(m_set, p_serializer, 0, p_header, p_flag);
        }
        // The call with 1 has to come first. If it fails, the && skips the second one and the
        // failure is returned.
        return vek_applyGuiItemStyleProperties(m_set, p_serializer, 1, 0, p_flag) &&
               vek_applyGuiItemStyleProperties(m_set, p_serializer, 0, 0, p_flag);
    }
};

// Gives a theme colour components of its own as well: a shade of 0.25 yields (0.25, 0.5, 0.75, 1).
// A new theme colour is opaque black, so an encoding that kept only the type would be noticed.
inline vek::GuiColor themeColor(int32_t p_type, float p_shade)
{
    vek::GuiColor color(p_type);
    color.color = vek::ColorRGBA<float>(p_shade, 0.5f, 1.0f - p_shade, 1.0f);
    return color;
}

// Every member of p_style changed, told apart by p_seed (1 to 9).
inline void changeStyle(vek::GuiItemStyle& p_style, int p_seed)
{
    // The seed as a float. It shifts the numbers below, so the same member differs between two
    // styles that have different seeds.
    const float k = static_cast<float>(p_seed);
    // With seeds up to 9 the red part stays between 0.1 and 0.9, inside the usual range of a
    // colour component.
    p_style.background = vek::GuiColor(0.1f * k, 0.2f, 0.3f, 0.5f);
    // Seeds 1 to 9 give the types 21 to 29 here and 41 to 49 for the border, so the two ranges
    // never meet and swapped colours are told apart.
    p_style.foreground = themeColor(20 + p_seed, 0.25f);
    p_style.borderColor = themeColor(40 + p_seed, 0.75f);
    p_style.focusColor = vek::GuiColor(0.5f, 0.05f * k, 0.25f, 0.75f);
    // The seed is part of the family name and also varies two flags: seed 2 gives 0 and 0, seed 3
    // gives 1 and 1. The size always ends in a half, 11.5 for seed 1, so it cannot equal the
    // default of 12.
    p_style.font = vek::FontDescription(vek::String("Fönt \xe5\xad\x97 ") + vek::String(std::to_string(p_seed).c_str()),
                                        1, p_seed % 2, 1, p_seed % 3 == 0, 10.5f + k);
    // Not among the constructor's arguments, so it is set on its own.
    p_style.font.raster = 1;
    // Padding, border width and corners use different fractions, .5, .25 and .75. For seed 2 they
    // start at 2.5, 2.25 and 2.75, so a value that ends up in the wrong member or the wrong place
    // within it is visible.
    p_style.padding = vek::vek_setFloat4(k + 0.5f, k + 1.5f, k + 2.5f, k + 3.5f);
    p_style.borderWidth = vek::vek_setFloat4(k + 0.25f, k + 1.25f, k + 2.25f, k + 3.25f);
    p_style.corners = vek::vek_setFloat4B(k + 0.75f, k + 1.75f, k + 2.75f, k + 3.75f);
    p_style.minSize = vek::RectSize<float>(40.0f + k, 20.0f + k);
    p_style.focusWidth = 2.0f + k;
    p_style.focusSpacing = -1.0f - k;
    p_style.focusVisible = 1;
}

// The seed goes into the low digit of the mask: seed 2 gives 0x7F2 and seed 8 gives 0x7F8. Entries
// that changed places therefore differ in the mask already.
inline void changeEntry(vek::GuiItemStyleEntry& p_entry, int p_seed)
{
    p_entry.mask = 0x7F0u + static_cast<uint32_t>(p_seed);
    changeStyle(p_entry.style, p_seed);
}

// Every stored member of p_set differs from a new set's and, where the
// types allow, from the others: non-ASCII texts, theme and literal colours,
// icons with GUIDs and sub-image ids (one without a GUID).
inline void changeEveryStoredMember(vek::GuiItemStyleSet& p_set)
{
    // Each of the eight styles of the set, the two selected combinations further down included,
    // gets a seed of its own from 1 to 8. A style read into the wrong place then differs from what
    // was written.
    changeStyle(p_set.styles.base, 1);
    changeEntry(p_set.styles.selected, 2);
    changeEntry(p_set.styles.inactive, 3);
    changeEntry(p_set.styles.hover, 4);
    changeEntry(p_set.styles.pressed, 5);
    changeEntry(p_set.styles.disabled, 6);
    p_set.clientInsets = vek::vek_setFloat4(1.0f, 2.0f, 3.0f, 4.0f);
    changeEntry(p_set.selectedInactive, 7);
    changeEntry(p_set.selectedHover, 8);

    // The literal is split before the "e" because a hex escape takes every hex digit that follows
    // it; unsplit, the "e" would become part of \x9f.
    p_set.text = vek::String("Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac");
    p_set.captionHidden = 1;
    p_set.itemCaptionPlacement = vek::VEK_GUI_CAPTION_PLACEMENT_TOP;
    p_set.kind = vek::VEK_GUI_ITEM_TOGGLE;
    p_set.glyph = vek::VEK_GUI_GLYPH_LOCKED;
    // Fractions such as 0.375 and 0.125 are sums of powers of two and so exact as floats, which
    // lets them be compared with ==.
    p_set.progress = 0.375f;
    p_set.progressOffset = 0.125f;
    p_set.headerHeight = 31.0f;
    p_set.trailingWidth = 7.5f;
    p_set.checkerSize = 9.0f;
    p_set.vertical = 1;
    p_set.centerCaption = 1;
    p_set.captionPlacement = vek::VEK_GUI_CAPTION_PLACEMENT_BOTTOM;
    p_set.shortcutText = vek::String("Strg+\xc3\x84");
    p_set.shortcutOffsetX = 12.5f;
    p_set.submenu = 1;
    p_set.separatorVertical = 1;
    p_set.iconSize = vek::Vector2<float>(20.0f, 24.0f);
    p_set.iconColor = themeColor(33, 0.5f);
    p_set.iconHidden = 1;
    // Hidden is the default here, so 0 is the changed value. The same holds for reserveIcon below.
    p_set.swatchHidden = 0;
    // Every icon gets 16 different bytes that start at a multiple of 0x11: icon 0 runs from 0x11
    // to 0x20, icon 1 from 0x22 to 0x31. Mixed-up icons and a changed byte order both show.
    for (uint32_t index = 0; index < vek::kGuiItemIconCount; ++index) {
        GUID_t guid{};
        // This icon keeps the zero GUID but still gets a sub-image id, so an id must be stored
        // even when there is no GUID beside it.
        if (index != vek::kGuiItemIconClick) {
            for (uint32_t byte = 0; byte < 16; ++byte) {
                guid.m_bytes[byte] = static_cast<uint8_t>(0x11 * (index + 1) + byte);
            }
        }
        // The ids 100, 101 and so on differ from one another and from the 0xFFFFFFFE of a new set.
        p_set.icons[index] = vek::ResourceID(guid, 100 + index);
    }
    for (uint32_t index = 0; index < vek::kGuiItemBackgroundCount; ++index) {
        p_set.backgroundHidden[index] = 1;
    }
    p_set.indent = 3.25f;
    p_set.gap = 8.0f;
    p_set.textX = 2.5f;
    p_set.reserveIcon = 0;
    p_set.disclosure = vek::VEK_GUI_DISCLOSURE_EXPANDED;
    p_set.disclosureSize = 11.0f;
    p_set.disclosurePlusMinus = 1;
    p_set.customFont = 1;
    p_set.customTextColor = 1;
    // Split before "de" for the same reason as the caption above: d and e are hex digits and would
    // be drawn into the escape.
    p_set.itemFont = vek::FontDescription(vek::String("N\xc3\xb6to \xc3\x9cnic\xc3\xb6" "de"), 0, 1, 1, 1, 15.5f);
    p_set.itemFont.raster = 1;
    p_set.itemTextColor = vek::GuiColor(0.2f, 0.3f, 0.4f, 0.5f);
    // Bits 0, 2 and 4, so set and clear bits alternate.
    p_set.state = 0x15;
}

// Run-time members that no stored property names, set to values a new set
// does not have.
inline void changeRunTimeMembers(vek::GuiItemStyleSet& p_set)
{
    // These values are repeated in hasChangedRunTimeMembers; change both together.
    p_set.shortcutWidth = 44.0f;
    p_set.focused = 1;
    p_set.contentRect = vek::Rect<float>(1.0f, 2.0f, 30.0f, 40.0f);
    p_set.cellsVisible = 1;
    p_set.cellSeparators = 1;
    // One default cell is enough, as only the number of cells is checked later.
    p_set.cells.pushBack(vek::GuiItemCellData());
    p_set.treeDepth = 3;
    p_set.treeConnector = 1;
    p_set.treeContinuesBelow = 1;
    p_set.treeChildLine = 1;
    p_set.treeLineLevels.pushBack(2u);
}

// True only while everything changeRunTimeMembers set is still in place. Of the cells it looks at
// the count alone. The size of treeLineLevels is tested before its first element, so an array that
// was emptied gives false instead of a read through a null pointer.
inline bool hasChangedRunTimeMembers(const vek::GuiItemStyleSet& p_set)
{
    return p_set.shortcutWidth == 44.0f && p_set.focused == 1 &&
           p_set.contentRect == vek::Rect<float>(1.0f, 2.0f, 30.0f, 40.0f) &&
           p_set.cellsVisible == 1 && p_set.cellSeparators == 1 && p_set.cells.m_size == 1 && p_set.treeDepth == 3 &&
           p_set.treeConnector == 1 && p_set.treeContinuesBelow == 1 && p_set.treeChildLine == 1 &&
           p_set.treeLineLevels.m_size == 1 && p_set.treeLineLevels.m_data[0] == 2u;
}

// Texts the comparison passes over (the fuzz target's encodings do not keep
// every string); null compares them all.
typedef bool (*GuiItemStyleTextFilter)(const vek::String& p_text);
// The value an encoding keeps of a float of the second set; null keeps it.
typedef float (*GuiItemStyleNumberFilter)(float p_value);

// Compares the stored members of two style sets. "" when they agree, else
// the name of the first member that differs. Floats agree when equal or
// both NaN. The filters look at p_b's members (the set that was written):
// a text is compared only where p_compared keeps p_b's, a number against
// what p_kept makes of p_b's.
class GuiItemStyleComparison {
public:
    // Without arguments both filters are null, so every text is compared and every number must
    // match exactly.
    explicit GuiItemStyleComparison(GuiItemStyleTextFilter p_compared = nullptr,
                                    GuiItemStyleNumberFilter p_kept = nullptr)
        : m_compared(p_compared), m_kept(p_kept)
    {
    }

    // Walks through all stored members in a fixed order and returns the first mismatch as a path,
    // for instance "selected.style.font.size". The walk goes on after a mismatch, but same()
    // ignores later ones. Run-time members such as shortcutWidth, focused and the cells are left
    // out on purpose: reading does not restore them. A new stored member has to be added here, or
    // its loss goes unseen.
    std::string difference(const vek::GuiItemStyleSet& p_a, const vek::GuiItemStyleSet& p_b)
    {
        // same() records a name only while this is empty, so without clearing it a second call on
        // the same object would return the result of the first.
        m_difference.clear();
        style("base", p_a.styles.base, p_b.styles.base);
        entry("selected", p_a.styles.selected, p_b.styles.selected);
        entry("inactive", p_a.styles.inactive, p_b.styles.inactive);
        entry("hover", p_a.styles.hover, p_b.styles.hover);
        entry("pressed", p_a.styles.pressed, p_b.styles.pressed);
        entry("disabled", p_a.styles.disabled, p_b.styles.disabled);
        edges("clientInsets", p_a.clientInsets, p_b.clientInsets);
        entry("selectedInactive", p_a.selectedInactive, p_b.selectedInactive);
        entry("selectedHover", p_a.selectedHover, p_b.selectedHover);
        text("text", p_a.text, p_b.text);
        same("captionHidden", p_a.captionHidden == p_b.captionHidden);
        same("itemCaptionPlacement", p_a.itemCaptionPlacement == p_b.itemCaptionPlacement);
        same("kind", p_a.kind == p_b.kind);
        same("glyph", p_a.glyph == p_b.glyph);
        number("progress", p_a.progress, p_b.progress);
        number("progressOffset", p_a.progressOffset, p_b.progressOffset);
        number("headerHeight", p_a.headerHeight, p_b.headerHeight);
        number("trailingWidth", p_a.trailingWidth, p_b.trailingWidth);
        number("checkerSize", p_a.checkerSize, p_b.checkerSize);
        same("vertical", p_a.vertical == p_b.vertical);
        same("centerCaption", p_a.centerCaption == p_b.centerCaption);
        same("captionPlacement", p_a.captionPlacement == p_b.captionPlacement);
        text("shortcutText", p_a.shortcutText, p_b.shortcutText);
        number("shortcutOffsetX", p_a.shortcutOffsetX, p_b.shortcutOffsetX);
        same("submenu", p_a.submenu == p_b.submenu);
        same("separatorVertical", p_a.separatorVertical == p_b.separatorVertical);
        // Split into two numbers, so that each side passes through the number filter and a failure
        // names the side.
        number("iconSize.x", p_a.iconSize.x, p_b.iconSize.x);
        number("iconSize.y", p_a.iconSize.y, p_b.iconSize.y);
        color("iconColor", p_a.iconColor, p_b.iconColor);
        same("iconHidden", p_a.iconHidden == p_b.iconHidden);
        same("swatchHidden", p_a.swatchHidden == p_b.swatchHidden);
        // The index goes into the name, so a failure reads "icons[2].m_guid". GUID and sub-image
        // id are reported apart.
        for (uint32_t index = 0; index < vek::kGuiItemIconCount; ++index) {
            const std::string name = "icons[" + std::to_string(index) + "]";
            same(name + ".m_guid", p_a.icons[index].m_guid == p_b.icons[index].m_guid);
            same(name + ".m_subDataID", p_a.icons[index].m_subDataID == p_b.icons[index].m_subDataID);
        }
        for (uint32_t index = 0; index < vek::kGuiItemBackgroundCount; ++index) {
            same("backgroundHidden[" + std::to_string(index) + "]",
                 p_a.backgroundHidden[index] == p_b.backgroundHidden[index]);
        }
        number("indent", p_a.indent, p_b.indent);
        number("gap", p_a.gap, p_b.gap);
        number("textX", p_a.textX, p_b.textX);
        same("reserveIcon", p_a.reserveIcon == p_b.reserveIcon);
        same("disclosure", p_a.disclosure == p_b.disclosure);
        number("disclosureSize", p_a.disclosureSize, p_b.disclosureSize);
        same("disclosurePlusMinus", p_a.disclosurePlusMinus == p_b.disclosurePlusMinus);
        same("customFont", p_a.customFont == p_b.customFont);
        same("customTextColor", p_a.customTextColor == p_b.customTextColor);
        font("itemFont", p_a.itemFont, p_b.itemFont);
        color("itemTextColor", p_a.itemTextColor, p_b.itemTextColor);
        same("state", p_a.state == p_b.state);
        return m_difference;
    }

private:
    GuiItemStyleTextFilter m_compared;
    GuiItemStyleNumberFilter m_kept;
    std::string m_difference;

    // Every comparison ends here. The first false one leaves its name and later ones cannot
    // overwrite it, so the order of the calls decides what is reported.
    void same(const std::string& p_name, bool p_same)
    {
        if (!p_same && m_difference.empty()) {
            m_difference = p_name;
        }
    }
    // Only p_b goes through the filter, as it is the value before writing, while p_a has already
    // been through the encoding. Swapping the two sets in a call would therefore change the
    // result.
    void number(const std::string& p_name, float p_a, float p_b)
    {
        const float b = m_kept != nullptr ? m_kept(p_b) : p_b;
        // A NaN is unequal to itself, so p_a != p_a && b != b holds only when both are NaN. A NaN
        // against a number is still a difference, while 0.0 and -0.0 agree.
        same(p_name, p_a == b || (p_a != p_a && b != b));
    }
    // The filter is asked about the written text alone. If it turns that down, nothing is
    // compared, whatever was read.
    void text(const std::string& p_name, const vek::String& p_a, const vek::String& p_b)
    {
        if (m_compared == nullptr || m_compared(p_b)) {
            same(p_name, p_a == p_b);
        }
    }
    // The type is compared exactly, but the components go through number() and so follow the
    // number filter.
    void color(const std::string& p_name, const vek::GuiColor& p_a, const vek::GuiColor& p_b)
    {
        same(p_name + ".type", p_a.type == p_b.type);
        number(p_name + ".r", p_a.color.r, p_b.color.r);
        number(p_name + ".g", p_a.color.g, p_b.color.g);
        number(p_name + ".b", p_a.color.b, p_b.color.b);
        number(p_name + ".a", p_a.color.a, p_b.color.a);
    }
    // The five flags share one name, so ".flags" in a result means that at least one of them
    // differs, not which.
    void font(const std::string& p_name, const vek::FontDescription& p_a, const vek::FontDescription& p_b)
    {
        text(p_name + ".family", p_a.family, p_b.family);
        number(p_name + ".size", p_a.size, p_b.size);
        same(p_name + ".flags", p_a.bold == p_b.bold && p_a.italic == p_b.italic && p_a.underline == p_b.underline &&
                                    p_a.strikeOut == p_b.strikeOut && p_a.raster == p_b.raster);
    }
    // One name per side, so a failure tells left from right where a comparison of the whole value
    // could not.
    void edges(const std::string& p_name, const vek::GuiEdges& p_a, const vek::GuiEdges& p_b)
    {
        number(p_name + ".left", p_a.left, p_b.left);
        number(p_name + ".top", p_a.top, p_b.top);
        number(p_name + ".right", p_a.right, p_b.right);
        number(p_name + ".bottom", p_a.bottom, p_b.bottom);
    }
    void style(const std::string& p_name, const vek::GuiItemStyle& p_a, const vek::GuiItemStyle& p_b)
    {
        color(p_name + ".background", p_a.background, p_b.background);
        color(p_name + ".foreground", p_a.foreground, p_b.foreground);
        color(p_name + ".borderColor", p_a.borderColor, p_b.borderColor);
        color(p_name + ".focusColor", p_a.focusColor, p_b.focusColor);
        font(p_name + ".font", p_a.font, p_b.font);
        edges(p_name + ".padding", p_a.padding, p_b.padding);
        edges(p_name + ".borderWidth", p_a.borderWidth, p_b.borderWidth);
        number(p_name + ".corners.topLeft", p_a.corners.topLeft, p_b.corners.topLeft);
        number(p_name + ".corners.topRight", p_a.corners.topRight, p_b.corners.topRight);
        number(p_name + ".corners.bottomRight", p_a.corners.bottomRight, p_b.corners.bottomRight);
        number(p_name + ".corners.bottomLeft", p_a.corners.bottomLeft, p_b.corners.bottomLeft);
        // Taken as RectSize<float> so that width and height can be compared and named one by one.
        const vek::RectSize<float> a = p_a.minSize;
        const vek::RectSize<float> b = p_b.minSize;
        number(p_name + ".minSize.width", a.width, b.width);
        number(p_name + ".minSize.height", a.height, b.height);
        number(p_name + ".focusWidth", p_a.focusWidth, p_b.focusWidth);
        number(p_name + ".focusSpacing", p_a.focusSpacing, p_b.focusSpacing);
        same(p_name + ".focusVisible", p_a.focusVisible == p_b.focusVisible);
    }
    // The mask comes first: if both mask and style differ, the result names the mask.
    void entry(const std::string& p_name, const vek::GuiItemStyleEntry& p_a, const vek::GuiItemStyleEntry& p_b)
    {
        same(p_name + ".mask", p_a.mask == p_b.mask);
        style(p_name + ".style", p_a.style, p_b.style);
    }
};

}  // namespace vek_test

#endif
