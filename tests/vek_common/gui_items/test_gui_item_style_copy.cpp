// The copy of a GUI item style set's per-state looks: every field of the
// base style and of the five keyed entries with their masks, nothing after
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_style_copy.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_test_gui_item_styles.h"

namespace test_gui_item_style_copy {

namespace {

using namespace vek;

// Every field of p_style set from p_seed: a seed above 50 and one below
// give styles that differ in each field.
void markStyle(GuiItemStyle& p_style, float p_seed)
{
    p_style.background = GuiColor(p_seed / 100.0f, 0.1f, 0.2f, 1.0f);
    p_style.foreground = GuiColor(int32_t(p_seed) + 1);
    p_style.borderColor = GuiColor(0.3f, p_seed / 100.0f, 0.4f, 0.5f);
    p_style.focusColor = GuiColor(int32_t(p_seed) + 2);
    p_style.font = FontDescription(String(p_seed > 50 ? "Mono" : "Serif"), 0, 0, 0, 0, p_seed);
    p_style.padding = vek_setFloat4(p_seed, 1, 2, 3);
    p_style.borderWidth = vek_setFloat4(4, p_seed, 5, 6);
    p_style.corners = vek_setFloat4B(7, 8, p_seed, 9);
    p_style.minSize = RectSize<float>(p_seed, p_seed + 1);
    p_style.focusWidth = p_seed + 2;
    p_style.focusSpacing = p_seed + 3;
    p_style.focusVisible = p_seed > 50 ? 1 : 0;
}

std::vector<GuiItemStyleEntry*> entriesOf(GuiItemStyleSet& p_set)
{
    return {&p_set.styles.selected, &p_set.styles.inactive, &p_set.styles.hover, &p_set.styles.pressed,
            &p_set.styles.disabled};
}

// A set whose six styles and masks carry seeds from p_first on, with the
// fields after the five entries set from p_first as well.
void markSet(GuiItemStyleSet& p_set, float p_first)
{
    markStyle(p_set.styles.base, p_first);
    std::vector<GuiItemStyleEntry*> entries = entriesOf(p_set);
    for (size_t index = 0; index < entries.size(); ++index) {
        entries[index]->mask = uint32_t(p_first) + uint32_t(index);
        markStyle(entries[index]->style, p_first + 1 + float(index));
    }
    markStyle(p_set.selectedInactive.style, p_first + 10);
    p_set.selectedHover.mask = uint32_t(p_first) + 11;
    p_set.text = String(p_first > 50 ? "source" : "destination");
    p_set.disclosureSize = p_first;
    p_set.treeDepth = int32_t(p_first);
    p_set.cells.pushBack(GuiItemCellData());
}

}  // namespace

TEST(GuiItemStyleCopy, CopiesTheSixStatesAndNothingAfterThem)
{
    GuiItemStyleSet source;
    GuiItemStyleSet destination;
    markSet(source, 60);
    markSet(destination, 20);
    destination.cells.pushBack(GuiItemCellData());
    const GuiItemStyleSet before = destination;
    // Every field differs before the copy.
    EXPECT_EQ(0xFFFu, vek_test::differingStyleFields(source.styles.base, destination.styles.base));
    for (size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(0xFFFu, vek_test::differingStyleFields(entriesOf(source)[index]->style,
                                                         entriesOf(destination)[index]->style));
    }

    EXPECT_EQ(&destination, &vek_copyGuiItemStyles(destination, source));
    EXPECT_TRUE(vek_test::sameStateStyles(source.styles, destination.styles));
    // The source is read only.
    EXPECT_EQ(String("source"), source.text);

    EXPECT_TRUE(vek_test::sameEntry(before.selectedInactive, destination.selectedInactive));
    EXPECT_TRUE(vek_test::sameEntry(before.selectedHover, destination.selectedHover));
    EXPECT_EQ(String("destination"), destination.text);
    EXPECT_EQ(20.0f, destination.disclosureSize);
    EXPECT_EQ(20, destination.treeDepth);
    EXPECT_EQ(2u, destination.cells.getSize());

    // Onto itself: unchanged.
    EXPECT_EQ(&destination, &vek_copyGuiItemStyles(destination, destination));
    EXPECT_TRUE(vek_test::sameStateStyles(source.styles, destination.styles));
}

}  // namespace test_gui_item_style_copy
