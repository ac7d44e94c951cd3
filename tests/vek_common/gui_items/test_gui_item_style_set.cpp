// The GUI item style set: its defaults and theme colours when new (also
// constructed in place), a later kind change that keeps them, and copies
// that share nothing with their source.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/text/vek_string.h"
#include "vek_test_gui_item_styles.h"

namespace test_gui_item_style_set {

namespace {

using namespace vek;

// Stands for "no theme colour" in the rows of expectFreshStyles. expectColor turns it into the
// stored form, type 0 with all four components zero, so it is never compared with a type directly.
const int32_t kTransparent = -1;
// The base is a plain style without a mask, so its row carries this value as both the actual and
// the expected mask and the mask check holds for it.
const uint32_t kNoMask = 0xFFFFFFFFu;

// Checks the type and the stored colour together, because a colour with the right type could still
// hold wrong components. p_what names the table row in the failure text, as one call serves many
// rows.
void expectColor(const GuiColor& p_color, int32_t p_type, const char* p_what)
{
    // The sentinel has to be caught first: the stored type of a transparent colour is 0, so
    // comparing it with -1 would fail.
    if (p_type == kTransparent) {
        EXPECT_EQ(0, p_color.type) << p_what;
        EXPECT_TRUE(p_color.color == ColorRGBA<float>(0, 0, 0, 0)) << p_what;
        return;
    }
    // A theme colour's own colour is opaque black.
    EXPECT_EQ(p_type, p_color.type) << p_what;
    EXPECT_TRUE(p_color.color == ColorRGBA<float>(0, 0, 0, 1)) << p_what;
}

// Pins the base style to literal values, then checks every state style against a table for its
// colours and against the base for all the rest. A new default for a non-colour field therefore
// needs a change only in the base checks.
void expectFreshStyles(const GuiItemStyleSet& p_set)
{
    const GuiItemStyle& base = p_set.styles.base;
    EXPECT_STREQ("Liberation Sans", base.font.family.getData());
    EXPECT_EQ(12.0f, base.font.size);
    // In the order left, top, right, bottom: 6 at the sides, 3 above and below.
    EXPECT_TRUE(base.padding == vek_setFloat4(6, 3, 6, 3));
    EXPECT_TRUE(base.borderWidth == vek_setFloat4(0, 0, 0, 0));
    EXPECT_TRUE(base.corners == vek_setFloat4B(5, 5, 5, 5));
    EXPECT_EQ(1.0f, base.focusWidth);
    EXPECT_EQ(-3.0f, base.focusSpacing);
    EXPECT_EQ(0, base.focusVisible);

    // One expected style. The last four columns are theme colour types or kTransparent.
    struct Row {
        const char* m_what;
        const GuiItemStyle* m_style;
        uint32_t m_mask;
        uint32_t m_expectedMask;
        int32_t m_background;
        int32_t m_foreground;
        int32_t m_border;
        int32_t m_focus;
    };
    const GuiItemStateStyleSet& s = p_set.styles;
    // Mask and colours are separate expectations. The inactive row has the single mask bit 0x2,
    // yet its background (8) and its foreground (11) both differ from the base's (transparent and
    // 10), so a style may hold a colour its mask does not name. The two selected combinations are
    // read from p_set itself because they lie outside p_set.styles.
    const Row rows[] = {
        {"base", &base, kNoMask, kNoMask, kTransparent, 10, 12, 18},
        {"selected", &s.selected.style, s.selected.mask, 0x7, 15, 16, 18, 18},
        {"inactive", &s.inactive.style, s.inactive.mask, 0x2, 8, 11, 12, 18},
        {"hover", &s.hover.style, s.hover.mask, 0x7, 13, 10, 14, 18},
        {"pressed", &s.pressed.style, s.pressed.mask, 0x7, 15, 16, 18, 18},
        {"disabled", &s.disabled.style, s.disabled.mask, 0x2, 2, 34, 12, 18},
        {"selected inactive", &p_set.selectedInactive.style, p_set.selectedInactive.mask, 0x7, 17, 16, 18, 18},
        {"selected hover", &p_set.selectedHover.style, p_set.selectedHover.mask, 0x7, 15, 16, 18, 18},
    };
    // Only the four colours are listed per row. The closing check clears the low four bits of the
    // difference, which keeps the bits of the other fields and also 0x800, the one for
    // focusVisible.
    for (const Row& row : rows) {
        EXPECT_EQ(row.m_expectedMask, row.m_mask) << row.m_what;
        expectColor(row.m_style->background, row.m_background, row.m_what);
        expectColor(row.m_style->foreground, row.m_foreground, row.m_what);
        expectColor(row.m_style->borderColor, row.m_border, row.m_what);
        expectColor(row.m_style->focusColor, row.m_focus, row.m_what);
        // Every other field (the -3 spacing among them) is the base style's.
        EXPECT_EQ(0u, vek_test::differingStyleFields(*row.m_style, base) & ~0xFu) << row.m_what;
    }
}

// Covers what expectFreshStyles leaves out. The members are grouped by type so that each group
// runs through one loop, and a new member belongs in the table of its type.
void expectFreshItemFields(const GuiItemStyleSet& p_set)
{
    EXPECT_TRUE(p_set.clientInsets == vek_setFloat4(0, 0, 0, 0));
    EXPECT_TRUE(p_set.text.isEmpty());
    EXPECT_TRUE(p_set.shortcutText.isEmpty());
    struct Value {
        const char* m_what;
        uint32_t m_value;
        uint32_t m_expected;
    };
    // Enums and integers are widened to uint32_t so they fit one table. The name in each row is
    // what a failure prints.
    const Value values[] = {
        {"item caption placement", p_set.itemCaptionPlacement, VEK_GUI_CAPTION_PLACEMENT_DEFAULT},
        {"kind", p_set.kind, VEK_GUI_ITEM_ROW},
        {"glyph", p_set.glyph, VEK_GUI_GLYPH_NONE},
        {"caption placement", p_set.captionPlacement, VEK_GUI_CAPTION_PLACEMENT_RIGHT},
        {"disclosure", p_set.disclosure, VEK_GUI_DISCLOSURE_NONE},
        {"state", p_set.state, 0},
        {"tree depth", static_cast<uint32_t>(p_set.treeDepth), 0},
    };
    for (const Value& value : values) {
        EXPECT_EQ(value.m_expected, value.m_value) << value.m_what;
    }
    // Pairs of actual and expected value. A failure prints only the index, counted from 0 along
    // the rows: "float 8" is iconSize.y.
    const std::pair<float, float> floats[] = {
        {p_set.progress, 0},        {p_set.progressOffset, 0}, {p_set.headerHeight, 28}, {p_set.trailingWidth, 0},
        {p_set.checkerSize, 16},    {p_set.shortcutOffsetX, 0}, {p_set.shortcutWidth, 0}, {p_set.iconSize.x, 16},
        {p_set.iconSize.y, 16},     {p_set.indent, 0},          {p_set.gap, 6},           {p_set.textX, 0},
        {p_set.disclosureSize, 10},
    };
    for (size_t index = 0; index < sizeof(floats) / sizeof(floats[0]); ++index) {
        EXPECT_EQ(floats[index].second, floats[index].first) << "float " << index;
    }
    // Read like the floats, by index: "flag 6" is swatchHidden. That one and reserveIcon are the
    // two that start at 1, so a set that was merely zeroed would fail here.
    const std::pair<bool_t, bool_t> flags[] = {
        {p_set.captionHidden, 0},       {p_set.vertical, 0},          {p_set.centerCaption, 0},
        {p_set.submenu, 0},             {p_set.separatorVertical, 0}, {p_set.iconHidden, 0},
        {p_set.swatchHidden, 1},        {p_set.reserveIcon, 1},       {p_set.disclosurePlusMinus, 0},
        {p_set.customFont, 0},          {p_set.customTextColor, 0},   {p_set.focused, 0},
        {p_set.cellsVisible, 0},        {p_set.cellSeparators, 0},    {p_set.treeConnector, 0},
        {p_set.treeContinuesBelow, 0},  {p_set.treeChildLine, 0},
    };
    for (size_t index = 0; index < sizeof(flags) / sizeof(flags[0]); ++index) {
        EXPECT_EQ(flags[index].second, flags[index].first) << "flag " << index;
    }
    for (uint32_t index = 0; index < kGuiItemBackgroundCount; ++index) {
        EXPECT_EQ(0, p_set.backgroundHidden[index]) << index;
    }
    EXPECT_TRUE(p_set.iconColor == GuiColor(1, 1, 1, 1));
    EXPECT_TRUE(p_set.itemTextColor == GuiColor(0, 0, 0, 1));
    EXPECT_TRUE(p_set.itemFont == FontDescription(String("Sans"), 0, 0, 0, 0, 12.0f));
    // The sub-image id of an unused icon is not zero, so GUID and id are checked one by one
    // instead of expecting a zeroed slot.
    for (uint32_t index = 0; index < kGuiItemIconCount; ++index) {
        EXPECT_TRUE(p_set.icons[index].m_guid == GUID_t{}) << index;
        EXPECT_EQ(0xFFFFFFFEu, p_set.icons[index].m_subDataID) << index;
    }
    EXPECT_TRUE(p_set.contentRect == Rect<float>(0, 0, 0, 0));
    // The null pointer matters as well as the size: a new set must not have taken storage for
    // either array.
    EXPECT_EQ(nullptr, p_set.cells.m_data);
    EXPECT_EQ(0u, p_set.cells.getSize());
    EXPECT_EQ(nullptr, p_set.treeLineLevels.m_data);
    EXPECT_EQ(0u, p_set.treeLineLevels.getSize());
}

// Counts the blocks it hands out.
int g_allocations = 0;

// Raises the shared counter, which CopySharesNothing reads before and after copying.
void* countingAllocate(size_t p_size)
{
    ++g_allocations;
    return std::malloc(p_size);
}

// Growing a block counts as well, so a copy that extended an array through this allocator would
// not go unnoticed.
void* countingReallocate(void* p_block, size_t p_size)
{
    ++g_allocations;
    return std::realloc(p_block, p_size);
}

// Static, because arrays keep its address and must be able to release their blocks through it when
// the test's sets are destroyed. Releasing is not counted, so the counter only rises.
Allocator g_countingAllocator = {countingAllocate, countingReallocate, std::free};

// Sets just the two strings and leaves the cell's other members as constructed.
GuiItemCellData namedCell(const char* p_name, const char* p_text)
{
    GuiItemCellData cell;
    cell.name = String(p_name);
    cell.text = String(p_text);
    return cell;
}

}  // namespace

// Runs the same checks on both ways of making a set, so the constructor and the reset cannot drift
// apart. The trace text tells which one failed.
TEST(GuiItemStyleSet, FreshDefaults)
{
    {
        SCOPED_TRACE("constructed");
        const GuiItemStyleSet set;
        expectFreshStyles(set);
        expectFreshItemFields(set);
    }
    {
        SCOPED_TRACE("reset in place");
        // Raw bytes, aligned for the type, because the reset builds the object in memory that
        // holds none yet.
        alignas(GuiItemStyleSet) unsigned char storage[sizeof(GuiItemStyleSet)];
        // The fill is neither zero nor a default, so a member the reset failed to set would show
        // up as rubbish instead of passing by luck.
        std::memset(storage, 0xA5, sizeof(storage));
        GuiItemStyleSet* set = vek_resetGuiItemStyleSet(storage);
        // Stops the test on a mismatch, since the lines below read through the pointer.
        ASSERT_EQ(static_cast<void*>(storage), static_cast<void*>(set));
        expectFreshStyles(*set);
        expectFreshItemFields(*set);
        // The storage is a byte array, so no destructor runs by itself; without this call the
        // strings in the set would not be released.
        set->~GuiItemStyleSet();
    }
}

// The colours are set once, for ROW: a BUTTON keeps them, stored and
// resolved for every state.
TEST(GuiItemStyleSet, KindChangeKeepsColors)
{
    // A new set already has the kind ROW, which expectFreshItemFields checks, so only the other
    // set is changed.
    const GuiItemStyleSet row;
    GuiItemStyleSet button;
    button.kind = VEK_GUI_ITEM_BUTTON;
    EXPECT_TRUE(vek_test::sameStateStyles(row.styles, button.styles));
    EXPECT_TRUE(vek_test::sameEntry(row.selectedInactive, button.selectedInactive));
    EXPECT_TRUE(vek_test::sameEntry(row.selectedHover, button.selectedHover));
    // 0x40 is 64, so the loop visits every combination of the six low state bits, 0 to 63.
    for (uint32_t state = 0; state < 0x40; ++state) {
        // Made anew for each state, so that no result of an earlier state can hide a member left
        // unwritten.
        GuiItemStateStyleSet fromRow;
        GuiItemStateStyleSet fromButton;
        vek_resolveGuiItemStateStyles(row, state, fromRow);
        vek_resolveGuiItemStateStyles(button, state, fromButton);
        EXPECT_TRUE(vek_test::sameStateStyles(fromRow, fromButton)) << state;
    }
}

// Strings and both arrays are the copy's own; the arrays use the default
// allocator whatever the source's, and get storage only when the source has.
TEST(GuiItemStyleSet, CopySharesNothing)
{
    GuiItemStyleSet source;
    source.text = String("Caption \xC3\xA4");
    // Set while the arrays are still empty, so that all their blocks come from the counting
    // allocator.
    source.cells.setAllocator(&g_countingAllocator);
    source.treeLineLevels.setAllocator(&g_countingAllocator);
    const GuiItemCellData cells[] = {namedCell("name", "a"), namedCell("size", "b"), namedCell("date", "c")};
    for (const GuiItemCellData& cell : cells) {
        source.cells.pushBack(cell);
    }
    const uint32_t levels[] = {1, 3};
    source.treeLineLevels.pushBack(levels, 2);
    source.icons[kGuiItemIconGray].m_guid.m_bytes[3] = 9;
    source.styles.hover.style.font.family = String("Mono");
    // Taken after the last change to the source. From here on a rise would mean that a copy used
    // the source's allocator.
    const int allocations = g_allocations;

    GuiItemStyleSet copy(source);
    GuiItemStyleSet assigned;
    // Gives the target content of its own, so the assignment has to replace it: the size must
    // become 3, not 4.
    assigned.cells.pushBack(namedCell("old", "x"));
    assigned = source;
    EXPECT_EQ(allocations, g_allocations);

    // Both copies are changed at the end of their turn. The second turn compares with the source
    // again, so it would also notice a change that leaked out of the first copy.
    for (GuiItemStyleSet* target : {&copy, &assigned}) {
        // Asserted, because element 1 of both arrays is read and written below.
        ASSERT_EQ(3u, target->cells.getSize());
        ASSERT_EQ(2u, target->treeLineLevels.getSize());
        EXPECT_NE(source.cells.m_data, target->cells.m_data);
        EXPECT_NE(source.treeLineLevels.m_data, target->treeLineLevels.m_data);
        EXPECT_EQ(vek_getDefaultAllocator(), target->cells.m_allocator);
        EXPECT_EQ(vek_getDefaultAllocator(), target->treeLineLevels.m_allocator);
        EXPECT_STREQ("size", target->cells.m_data[1].name.getData());
        EXPECT_EQ(3u, target->treeLineLevels.m_data[1]);
        EXPECT_TRUE(target->text == source.text);
        EXPECT_TRUE(target->icons[kGuiItemIconGray].m_guid == source.icons[kGuiItemIconGray].m_guid);
        EXPECT_TRUE(vek_test::sameStateStyles(source.styles, target->styles));

        // One change for each kind of owned data: a string inside a cell, a plain array element, a
        // string member and a font family deep in a state style.
        target->cells.m_data[1].text = String("changed");
        target->treeLineLevels.m_data[1] = 7;
        target->text+= "!";
        target->styles.hover.style.font.family+= "!";
    }
    // Read after both copies were changed; any shared storage would show "changed", 7 or an added
    // "!" here.
    EXPECT_STREQ("b", source.cells.m_data[1].text.getData());
    EXPECT_EQ(3u, source.treeLineLevels.m_data[1]);
    EXPECT_STREQ("Caption \xC3\xA4", source.text.getData());
    EXPECT_STREQ("Mono", source.styles.hover.style.font.family.getData());

    const GuiItemStyleSet empty;
    GuiItemStyleSet emptyCopy(empty);
    EXPECT_EQ(nullptr, emptyCopy.cells.m_data);
    EXPECT_EQ(nullptr, emptyCopy.treeLineLevels.m_data);
    // Filled first and then assigned from an empty set, so the null pointers below show that the
    // old storage is given up and not just marked as empty.
    emptyCopy = source;
    emptyCopy = empty;
    EXPECT_EQ(nullptr, emptyCopy.cells.m_data);
    EXPECT_EQ(nullptr, emptyCopy.treeLineLevels.m_data);
}

}  // namespace test_gui_item_style_set
