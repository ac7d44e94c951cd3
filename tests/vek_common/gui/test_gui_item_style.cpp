// GUI item styles: the defaults, override entries per mask bit, resolution
// of a state's style, and NaN-unequal edges and corners.
#include "vek_common/gui/vek_gui_item_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_gui_item_style {

namespace {

using namespace vek;

const uint32_t kAllFields = 0x7FF;

// Mask bits of the fields in which the two styles differ (focusVisible, which
// has no bit, as 0x800).
uint32_t differingFields(const GuiItemStyle& p_a, const GuiItemStyle& p_b)
{
    uint32_t fields = 0;
    fields |= p_a.background != p_b.background ? kGuiItemStyleFieldBackground : 0;
    fields |= p_a.foreground != p_b.foreground ? kGuiItemStyleFieldForeground : 0;
    fields |= p_a.borderColor != p_b.borderColor ? kGuiItemStyleFieldBorderColor : 0;
    fields |= p_a.focusColor != p_b.focusColor ? kGuiItemStyleFieldFocusColor : 0;
    fields |= !(p_a.font == p_b.font) ? kGuiItemStyleFieldFont : 0;
    fields |= p_a.padding != p_b.padding ? kGuiItemStyleFieldPadding : 0;
    fields |= p_a.borderWidth != p_b.borderWidth ? kGuiItemStyleFieldBorderWidth : 0;
    fields |= p_a.corners != p_b.corners ? kGuiItemStyleFieldCorners : 0;
    fields |= !(p_a.minSize == p_b.minSize) ? kGuiItemStyleFieldMinSize : 0;
    fields |= p_a.focusWidth != p_b.focusWidth ? kGuiItemStyleFieldFocusWidth : 0;
    fields |= p_a.focusSpacing != p_b.focusSpacing ? kGuiItemStyleFieldFocusSpacing : 0;
    fields |= p_a.focusVisible != p_b.focusVisible ? 0x800u : 0;
    return fields;
}

// A style differing from the default in every field; the colours are theme
// roles with non-default colour parts.
GuiItemStyle unusualStyle(float p_base)
{
    GuiItemStyle style;
    style.background = GuiColor(15);
    style.background.color = ColorRGBA<float>(p_base, 0.0f, 0.0f, 1.0f);
    style.foreground = GuiColor(10);
    style.foreground.color.g = p_base;
    style.borderColor = GuiColor(p_base, 0.25f, 0.5f, 0.75f);
    style.focusColor = GuiColor(18);
    style.focusColor.color.b = p_base;
    style.font = FontDescription(String("Mono"), 1, 1, 1, 1, p_base + 20.0f);
    style.font.raster = 1;
    style.padding = vek_setFloat4(p_base + 1.0f, p_base + 2.0f, p_base + 3.0f, p_base + 4.0f);
    style.borderWidth = vek_setFloat4(p_base + 5.0f, p_base + 6.0f, p_base + 7.0f, p_base + 8.0f);
    style.corners = vek_setFloat4B(p_base + 9.0f, p_base + 10.0f, p_base + 11.0f, p_base + 12.0f);
    style.minSize = RectSize<float>(p_base + 13.0f, p_base + 14.0f);
    style.focusWidth = p_base + 15.0f;
    style.focusSpacing = p_base + 16.0f;
    style.focusVisible = 1;
    return style;
}

}  // namespace

TEST(GuiItemStyle, Defaults)
{
    GuiItemStyle style = unusualStyle(1.0f);
    vek_resetGuiItemStyle(style);
    EXPECT_EQ(0u, differingFields(style, GuiItemStyle())) << "the constructor resets too";
    EXPECT_EQ(GuiColor(0.0f, 0.0f, 0.0f, 0.0f), style.background);
    EXPECT_EQ(GuiColor(0.0f, 0.0f, 0.0f, 1.0f), style.foreground);
    EXPECT_EQ(GuiColor(0.0f, 0.0f, 0.0f, 0.0f), style.borderColor);
    EXPECT_EQ(GuiColor(0.0f, 0.0f, 0.0f, 0.0f), style.focusColor);
    EXPECT_EQ(FontDescription(String("Liberation Sans"), 0, 0, 0, 0, 12.0f), style.font);
    EXPECT_EQ(0, style.font.raster);
    EXPECT_EQ(vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f), style.padding);
    EXPECT_EQ(vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f), style.borderWidth);
    EXPECT_EQ(vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f), style.corners);
    EXPECT_EQ(RectSize<float>(0.0f, 0.0f), style.minSize);
    EXPECT_EQ(0.0f, style.focusWidth);
    EXPECT_EQ(4.0f, style.focusSpacing);
    EXPECT_EQ(0, style.focusVisible);

    GuiItemStyleEntry entry;
    entry.mask = kAllFields;
    entry.style = unusualStyle(1.0f);
    vek_resetGuiItemStyleEntry(entry);
    EXPECT_EQ(0u, entry.mask);
    EXPECT_EQ(0u, differingFields(entry.style, GuiItemStyle()));
}

TEST(GuiItemStyle, ValuesInTheirOrder)
{
    const GuiEdges edges = vek_setFloat4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(1.0f, edges.left);
    EXPECT_EQ(2.0f, edges.top);
    EXPECT_EQ(3.0f, edges.right);
    EXPECT_EQ(4.0f, edges.bottom);
    const GuiCorners corners = vek_setFloat4B(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(1.0f, corners.topLeft);
    EXPECT_EQ(2.0f, corners.topRight);
    EXPECT_EQ(3.0f, corners.bottomRight);
    EXPECT_EQ(4.0f, corners.bottomLeft);
}

TEST(GuiItemStyle, EdgesAndCornersWithANaNAreUnequal)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int component = 0; component < 4; ++component) {
        SCOPED_TRACE(component);
        float values[4] = {1.0f, 2.0f, 3.0f, 4.0f};
        values[component] = nan;
        const GuiEdges edges = vek_setFloat4(values[0], values[1], values[2], values[3]);
        const GuiCorners corners = vek_setFloat4B(values[0], values[1], values[2], values[3]);
        EXPECT_FALSE(edges == edges);
        EXPECT_TRUE(edges != edges);
        EXPECT_FALSE(corners == corners);
        EXPECT_TRUE(corners != corners);

        // Each component counts on its own.
        float other[4] = {1.0f, 2.0f, 3.0f, 4.0f};
        other[component] = 5.0f;
        EXPECT_NE(vek_setFloat4(1.0f, 2.0f, 3.0f, 4.0f), vek_setFloat4(other[0], other[1], other[2], other[3]));
        EXPECT_NE(vek_setFloat4B(1.0f, 2.0f, 3.0f, 4.0f), vek_setFloat4B(other[0], other[1], other[2], other[3]));
    }
    EXPECT_EQ(vek_setFloat4(0.0f, 1.0f, 2.0f, 3.0f), vek_setFloat4(-0.0f, 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(vek_setFloat4B(0.0f, 1.0f, 2.0f, 3.0f), vek_setFloat4B(-0.0f, 1.0f, 2.0f, 3.0f));
}

TEST(GuiItemStyleEntry, CopiesTheFieldsOfItsMask)
{
    const uint32_t bits[] = {
        kGuiItemStyleFieldBackground, kGuiItemStyleFieldForeground, kGuiItemStyleFieldBorderColor,
        kGuiItemStyleFieldFocusColor, kGuiItemStyleFieldFont,        kGuiItemStyleFieldPadding,
        kGuiItemStyleFieldBorderWidth, kGuiItemStyleFieldCorners,    kGuiItemStyleFieldMinSize,
        kGuiItemStyleFieldFocusWidth, kGuiItemStyleFieldFocusSpacing,
    };
    GuiItemStyleEntry entry;
    entry.style = unusualStyle(1.0f);
    ASSERT_EQ(0xFFFu, differingFields(entry.style, GuiItemStyle()));
    const GuiItemStyle target = unusualStyle(100.0f);
    ASSERT_EQ(kAllFields, differingFields(entry.style, target));
    for (uint32_t bit : bits) {
        SCOPED_TRACE(bit);
        GuiItemStyle applied = target;
        entry.mask = bit;
        entry.applyTo(applied);
        EXPECT_EQ(bit, differingFields(applied, target));
        EXPECT_EQ(kAllFields & ~bit, differingFields(applied, entry.style));
    }

    GuiItemStyle all;
    entry.mask = 0xFFFFFFFFu;
    entry.applyTo(all);
    EXPECT_EQ(0x800u, differingFields(all, entry.style)) << "focusVisible has no bit";
    EXPECT_EQ(15, all.background.type) << "colours keep their type";
    EXPECT_EQ(1.0f, all.background.color.r);

    GuiItemStyle none = target;
    entry.mask = 0;
    entry.applyTo(none);
    EXPECT_EQ(0u, differingFields(none, target));
}

TEST(GuiItemStyle, ResolvesTheEntriesOfAState)
{
    // Each entry sets the background (the last applied one wins) and a field
    // of its own.
    const uint32_t kSelected = 1, kInactive = 2, kHover = 4, kPressed = 8, kDisabled = 16;
    GuiItemStateStyleSet set;
    set.base.background = GuiColor(0.5f, 0.5f, 0.5f, 1.0f);
    set.base.focusVisible = 1;
    struct Own {
        GuiItemStyleEntry* entry;
        float background;
        uint32_t field;
    };
    const Own own[] = {
        {&set.selected, 1.0f, kGuiItemStyleFieldPadding},
        {&set.inactive, 2.0f, kGuiItemStyleFieldBorderWidth},
        {&set.hover, 3.0f, kGuiItemStyleFieldCorners},
        {&set.pressed, 4.0f, kGuiItemStyleFieldMinSize},
        {&set.disabled, 5.0f, kGuiItemStyleFieldFocusWidth},
    };
    for (const Own& o : own) {
        o.entry->style = unusualStyle(o.background);
        o.entry->style.focusVisible = 1;
        o.entry->mask = kGuiItemStyleFieldBackground | o.field;
    }

    struct Case {
        uint32_t state;
        uint32_t applied;  // entries, in the kSelected ... kDisabled bits
        float background;  // 0: the base's
        bool focusVisible;
    };
    const Case cases[] = {
        {0x00, 0, 0.0f, false},
        {0x01, kSelected, 1.0f, false},
        {0x02, kInactive, 2.0f, false},
        {0x04, kHover, 3.0f, false},
        {0x08, kPressed, 4.0f, false},
        {0x06, kInactive, 2.0f, false},
        {0x0C, kHover | kPressed, 4.0f, false},
        {0x11, kSelected | kDisabled, 5.0f, false},
        {0x1C, kDisabled, 5.0f, false},
        {0x0F, kSelected | kInactive, 2.0f, false},
        {0x1F, kSelected | kInactive | kDisabled, 5.0f, false},
        {0x0D, kSelected | kHover | kPressed, 4.0f, false},
        {0x20, 0, 0.0f, true},
        {0x22, kInactive, 2.0f, false},
        {0x30, kDisabled, 5.0f, false},
        {0x2D, kSelected | kHover | kPressed, 4.0f, true},
        {0xFFFFFFC0u, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GuiItemStyle out = unusualStyle(50.0f);
        GuiItemStyle& result = vek_resolveGuiItemStyle(out, set, c.state);
        EXPECT_EQ(&out, &result);
        uint32_t expectedFields = 0;
        for (size_t i = 0; i < 5; ++i) {
            if ((c.applied & (1u << i)) != 0) {
                expectedFields |= own[i].field;
                EXPECT_EQ(0u, differingFields(out, own[i].entry->style) & own[i].field);
            }
        }
        if (c.applied != 0) {
            expectedFields |= kGuiItemStyleFieldBackground;
        }
        // focusVisible differs from the base (1) unless it is shown.
        expectedFields |= c.focusVisible ? 0 : 0x800u;
        EXPECT_EQ(expectedFields, differingFields(out, set.base));
        EXPECT_EQ(c.background == 0.0f ? 0.5f : c.background, out.background.color.r);
        EXPECT_EQ(c.focusVisible, out.focusVisible != 0);
    }
}

TEST(GuiItemStyle, ResolvesIntoAStyleOfItsOwnSet)
{
    GuiItemStateStyleSet set;
    set.selected.mask = kGuiItemStyleFieldPadding;
    set.selected.style.padding = vek_setFloat4(1.0f, 2.0f, 3.0f, 4.0f);
    set.hover.mask = kGuiItemStyleFieldCorners;
    set.hover.style.corners = vek_setFloat4B(5.0f, 6.0f, 7.0f, 8.0f);
    set.hover.style.padding = vek_setFloat4(9.0f, 9.0f, 9.0f, 9.0f);
    vek_resolveGuiItemStyle(set.hover.style, set, 0x05);
    EXPECT_EQ(vek_setFloat4(1.0f, 2.0f, 3.0f, 4.0f), set.hover.style.padding);
    EXPECT_EQ(vek_setFloat4B(5.0f, 6.0f, 7.0f, 8.0f), set.hover.style.corners);
}

}  // namespace test_gui_item_style
