// Resolved GUI item styles without a graphics context: the change bits of
// updates, theme colours made literal, and the preferred size of an
// unmeasured text. Measuring is tested with a graphics context
// (vek_graphics/context/test_gui_item_text_measure.cpp).
#include "vek_common/gui_visuals/vek_gui_item_resolved_style.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace test_gui_item_resolved_style {

namespace {

using namespace vek;

}  // namespace

// A new object has no change bits yet; they come from the first update or from a call that touches
// the text.
TEST(GuiItemResolvedStyle, StartsInvalidAndUnmeasured)
{
    GuiItemResolvedStyle resolved;
    EXPECT_EQ(0u, resolved.getChangeFlags());
    EXPECT_FALSE(resolved.isTextMeasured());
    EXPECT_TRUE(resolved.getText().isEmpty());
    EXPECT_EQ(4.0f, resolved.getStyle().focusSpacing);
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 0.0f, 0.0f), resolved.getTextBounds());
    EXPECT_EQ(Vector2<float>(0.0f, 0.0f), resolved.getTextAdvance());
    // Measuring without a context fails, but still sets the text bits, 1, 2 and 8. The bits are
    // therefore no sign that a measurement succeeded; isTextMeasured tells that.
    EXPECT_FALSE(resolved.measureText(nullptr, 1.0f));
    EXPECT_EQ(0xBu, resolved.getChangeFlags());
}

// Bit 1 goes with changes that alter the measured text, 2 with those that move or resize content,
// 4 with those that alter the box shapes, and 8 with every change in the table, since each needs
// new drawing.
TEST(GuiItemResolvedStyle, UpdateReportsWhatChanged)
{
    struct Case {
        const char* name;
        // Edits the style set and the text in place between two updates of the same object.
        std::function<void(GuiItemStateStyleSet&, String&)> change;
        uint32_t bits;
    };
    // Border widths affect both layout and shape, so they give 2 + 4 + 8 = 0xE. Underline and
    // strike-out leave the text's measure alone and give just 8, unlike the other font fields.
    // Each change must differ from the default: focus spacing, for instance, starts at 4 and is
    // set to 1.
    const Case cases[] = {
        {"identical", [](GuiItemStateStyleSet&, String&) {}, 0x0},
        {"text", [](GuiItemStateStyleSet&, String& t) { t = "other"; }, 0xB},
        {"font family", [](GuiItemStateStyleSet& s, String&) { s.base.font.family = "Mono"; }, 0xB},
        {"font size", [](GuiItemStateStyleSet& s, String&) { s.base.font.size = 13.0f; }, 0xB},
        {"bold", [](GuiItemStateStyleSet& s, String&) { s.base.font.bold = 1; }, 0xB},
        {"italic", [](GuiItemStateStyleSet& s, String&) { s.base.font.italic = 1; }, 0xB},
        {"raster", [](GuiItemStateStyleSet& s, String&) { s.base.font.raster = 1; }, 0xB},
        {"underline", [](GuiItemStateStyleSet& s, String&) { s.base.font.underline = 1; }, 0x8},
        {"strike-out", [](GuiItemStateStyleSet& s, String&) { s.base.font.strikeOut = 1; }, 0x8},
        {"padding", [](GuiItemStateStyleSet& s, String&) { s.base.padding.bottom = 1.0f; }, 0xA},
        {"border width", [](GuiItemStateStyleSet& s, String&) { s.base.borderWidth.left = 1.0f; }, 0xE},
        {"min size", [](GuiItemStateStyleSet& s, String&) { s.base.minSize.height = 1.0f; }, 0xA},
        {"corners", [](GuiItemStateStyleSet& s, String&) { s.base.corners.bottomLeft = 1.0f; }, 0xC},
        {"focus width", [](GuiItemStateStyleSet& s, String&) { s.base.focusWidth = 1.0f; }, 0xC},
        {"focus spacing", [](GuiItemStateStyleSet& s, String&) { s.base.focusSpacing = 1.0f; }, 0xC},
        {"background", [](GuiItemStateStyleSet& s, String&) { s.base.background.color.a = 1.0f; }, 0x8},
        {"foreground", [](GuiItemStateStyleSet& s, String&) { s.base.foreground.color.g = 1.0f; }, 0x8},
        {"border colour", [](GuiItemStateStyleSet& s, String&) { s.base.borderColor.color.b = 1.0f; }, 0x8},
        {"focus colour", [](GuiItemStateStyleSet& s, String&) { s.base.focusColor.color.r = 1.0f; }, 0x8},
        {"text and padding", [](GuiItemStateStyleSet& s, String& t) {
             // Bits of several changes are joined: 0xB for the text with 0xA for the padding is
             // still 0xB.
             t = "other";
             s.base.padding.left = 1.0f;
         }, 0xB},
        {"corners and padding", [](GuiItemStateStyleSet& s, String&) {
             // 0xC for the corners with 0xA for the padding gives 0xE; the text bit stays clear.
             s.base.corners.topLeft = 1.0f;
             s.base.padding.left = 1.0f;
         }, 0xE},
        {"NaN padding", [](GuiItemStateStyleSet& s, String&) {
             // The NaN goes into the top side because the loop compares the left padding
             // afterwards, and a NaN there would not equal itself.
             s.base.padding.top = std::numeric_limits<float>::quiet_NaN();
         }, 0xA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStateStyleSet set;
        String text("caption");
        GuiItemResolvedStyle resolved;
        // The first update reports all four bits whatever the values are, as there is nothing
        // earlier to compare with.
        EXPECT_EQ(0xFu, resolved.update(set, 0, text, nullptr));
        EXPECT_FALSE(resolved.isTextMeasured());
        // 0xF without 0x5 leaves 0xA.
        resolved.clearChangeFlags(0x5);
        EXPECT_EQ(0xAu, resolved.getChangeFlags()) << "only the given bits are cleared";
        // Empties the collected bits, so that getChangeFlags below shows the second update alone.
        resolved.clearChangeFlags(0xFFFFFFFFu);

        c.change(set, text);
        EXPECT_EQ(c.bits, resolved.update(set, 0, text, nullptr));
        EXPECT_EQ(c.bits, resolved.getChangeFlags());
        EXPECT_EQ(text, resolved.getText());
        EXPECT_EQ(set.base.padding.left, resolved.getStyle().padding.left);
        EXPECT_EQ(set.base.font, resolved.getStyle().font);
    }
}

// A state takes part through the style it resolves to, so entering a state costs no more than the
// difference between the two resolved styles.
TEST(GuiItemResolvedStyle, StateChangesCountLikeStyleChanges)
{
    GuiItemStateStyleSet set;
    // The mask says which fields of the pressed style replace the base. Without this bit the width
    // of 2 below would have no effect.
    set.pressed.mask = kGuiItemStyleFieldBorderWidth;
    set.pressed.style.borderWidth = vek_setFloat4(2.0f, 2.0f, 2.0f, 2.0f);
    GuiItemResolvedStyle resolved;
    const String text("caption");
    EXPECT_EQ(0xFu, resolved.update(set, 0, text, nullptr));
    EXPECT_EQ(0x8u, resolved.update(set, kGuiItemStateFocused, text, nullptr)) << "focus frame shown";
    // Focus stays as it was, so the bits come from the border width alone.
    EXPECT_EQ(0xEu, resolved.update(set, kGuiItemStateFocused | kGuiItemStatePressed, text, nullptr));
    EXPECT_EQ(0x0u, resolved.update(set, kGuiItemStateFocused | kGuiItemStatePressed, text, nullptr));
    // The update before this returned 0, but the collected bits remain until they are cleared.
    EXPECT_EQ(0xFu, resolved.getChangeFlags());
    EXPECT_EQ(1, resolved.getStyle().focusVisible);
}

// A colour given as a theme role is replaced by the theme's literal colour during the update, so
// the resolved style needs no theme afterwards. Without a theme the result equals that of theme 0.
TEST(GuiItemResolvedStyle, ThemeColoursBecomeLiteral)
{
    GuiItemStateStyleSet set;
    // One integer names a role in the theme; four floats, as for the border colour, are a literal
    // colour that no theme changes.
    set.base.background = GuiColor(8);
    set.base.foreground = GuiColor(10);
    set.base.borderColor = GuiColor(0.25f, 0.5f, 0.75f, 1.0f);
    // The focus colour comes from the hover style alone, so it disappears again when the hover
    // state ends.
    set.hover.mask = kGuiItemStyleFieldFocusColor;
    set.hover.style.focusColor = GuiColor(18);
    const String text("caption");
    const GuiTheme dark(0);
    const GuiTheme light(3);
    // If both themes gave role 10 the same colour, the checks with the light theme would prove
    // nothing.
    ASSERT_FALSE(dark.getColor(10) == light.getColor(10));

    GuiItemResolvedStyle withoutTheme;
    GuiItemResolvedStyle withDark;
    GuiItemResolvedStyle withLight;
    EXPECT_EQ(0xFu, withoutTheme.update(set, kGuiItemStateHover, text, nullptr));
    EXPECT_EQ(0xFu, withDark.update(set, kGuiItemStateHover, text, &dark));
    EXPECT_EQ(0xFu, withLight.update(set, kGuiItemStateHover, text, &light));
    const GuiItemStyle& a = withoutTheme.getStyle();
    const GuiItemStyle& b = withDark.getStyle();
    EXPECT_EQ(GuiColor(dark.getColor(8)), a.background);
    EXPECT_EQ(GuiColor(dark.getColor(10)), a.foreground);
    EXPECT_EQ(GuiColor(0.25f, 0.5f, 0.75f, 1.0f), a.borderColor);
    EXPECT_EQ(GuiColor(dark.getColor(18)), a.focusColor);
    EXPECT_EQ(b.background, a.background);
    EXPECT_EQ(b.foreground, a.foreground);
    EXPECT_EQ(b.borderColor, a.borderColor);
    EXPECT_EQ(b.focusColor, a.focusColor);
    EXPECT_EQ(GuiColor(light.getColor(10)), withLight.getStyle().foreground);

    // The stored literal colours compare equal with the next resolution.
    EXPECT_EQ(0x0u, withoutTheme.update(set, kGuiItemStateHover, text, nullptr));
    // The comparison is between resolved colours, not theme pointers: going from no theme to theme
    // 0 is no change.
    EXPECT_EQ(0x0u, withoutTheme.update(set, kGuiItemStateHover, text, &dark));
    // Another theme alters colours only, so neither text nor layout has to be done again.
    EXPECT_EQ(0x8u, withoutTheme.update(set, kGuiItemStateHover, text, &light));
    EXPECT_EQ(0x8u, withoutTheme.update(set, 0, text, &light)) << "the focus colour's role goes";
    EXPECT_EQ(GuiColor(0.0f, 0.0f, 0.0f, 0.0f), withoutTheme.getStyle().focusColor);
}

// The preferred size is padding plus border plus text, raised to the minimum size on each axis.
// The text is set but not measured, so it adds nothing here.
TEST(GuiItemResolvedStyle, PreferredSizeWithoutText)
{
    struct Case {
        const char* name;
        GuiEdges padding;
        GuiEdges borderWidth;
        RectSize<float> minSize;
        RectSize<float> size;
    };
    // Padding and border give 1 + 3 + 5 + 7 = 16 by 2 + 4 + 6 + 8 = 20, and a minimum of 17 by 21
    // replaces both. In the last case the exact sum, 2^24 + 2, can be held by a float, so adding
    // in double or grouping the small terms first would give a different size.
    const Case cases[] = {
        {"default", vek_setFloat4(0, 0, 0, 0), vek_setFloat4(0, 0, 0, 0), RectSize<float>(0, 0), RectSize<float>(0, 0)},
        {"padding and min size", vek_setFloat4(10, 2, 10, 2), vek_setFloat4(0, 0, 0, 0), RectSize<float>(0, 30),
         RectSize<float>(20, 30)},
        {"padding and border", vek_setFloat4(1, 2, 3, 4), vek_setFloat4(5, 6, 7, 8), RectSize<float>(0, 0),
         RectSize<float>(16, 20)},
        {"min size wins", vek_setFloat4(1, 2, 3, 4), vek_setFloat4(5, 6, 7, 8), RectSize<float>(17, 21),
         RectSize<float>(17, 21)},
        // 2^24 + 1 rounds back to 2^24 at every addition in single precision.
        {"single precision", vek_setFloat4(16777216.0f, 16777216.0f, 1.0f, 1.0f), vek_setFloat4(1, 1, 0, 0),
         RectSize<float>(0, 0), RectSize<float>(16777216.0f, 16777216.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStateStyleSet set;
        set.base.padding = c.padding;
        set.base.borderWidth = c.borderWidth;
        set.base.minSize = c.minSize;
        GuiItemResolvedStyle resolved;
        resolved.update(set, 0, String("caption"), nullptr);
        const RectSize<float> size = resolved.getPreferredSize();
        EXPECT_EQ(c.size.width, size.width);
        EXPECT_EQ(c.size.height, size.height);
    }
    // An object that was never updated gives an empty size too.
    EXPECT_EQ(RectSize<float>(0, 0), GuiItemResolvedStyle().getPreferredSize());
}

// Used when the text must be measured again although neither style nor string changed. It sets the
// same bits as a changed text.
TEST(GuiItemResolvedStyle, InvalidateTextSetsTheTextBits)
{
    GuiItemResolvedStyle resolved;
    resolved.update(GuiItemStateStyleSet(), 0, String("caption"), nullptr);
    // The first update has set all bits, so without this the check below could not show which ones
    // invalidateText adds.
    resolved.clearChangeFlags(0xF);
    resolved.invalidateText();
    EXPECT_EQ(0xBu, resolved.getChangeFlags());
    EXPECT_FALSE(resolved.isTextMeasured());
}

}  // namespace test_gui_item_resolved_style
