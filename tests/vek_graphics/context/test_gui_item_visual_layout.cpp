// GUI item visuals laid out with the recording device's fixed font: the
// rectangles of each kind and arrangement, the natural size, the focus
// rectangle of an unchanged size, revisions and the parts under a point.
// Every expected rectangle is worked out by hand in the comments.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_graphics/context/vek_test_gui_item_visual.h"

namespace test_gui_item_visual_layout {

using namespace vek;
using namespace vek_test;

namespace {

struct ExpectedRect {
    uint32_t index;
    Rect<float> rect;
};

struct LayoutCase {
    const char* name;
    std::function<void(GuiItemCaptionData&, GuiItemStateStyleSet&)> setup;
    RectSize<float> box;
    uint32_t state;
    // Rectangles not listed: box (0, 0, W, H), frame = box, content
    // (5, 3, W - 10, H - 6), the others zero.
    std::vector<ExpectedRect> rects;
    RectSize<float> natural;
};

const uint32_t kBox = kGuiItemRectBox;
const uint32_t kContent = kGuiItemRectContent;
const uint32_t kFrame = kGuiItemRectFrame;
const uint32_t kBand = kGuiItemRectBand;
const uint32_t kIcon = kGuiItemRectIcon;
const uint32_t kGlyph = kGuiItemRectGlyph;
const uint32_t kCaption = kGuiItemRectCaption;
const uint32_t kShortcut = kGuiItemRectShortcut;
const uint32_t kCheck = kGuiItemRectCheck;
const uint32_t kArrow = kGuiItemRectArrow;
const uint32_t kLine = kGuiItemRectLine;

const char* const kRectNames[kGuiItemRectCount] = {"box",     "content",  "frame", "band",  "icon", "glyph",
                                                   "caption", "shortcut", "check", "arrow", "line", "focus"};

void expectRects(const GuiItemVisual2D& p_visual, const LayoutCase& p_case)
{
    const float w = p_case.box.width;
    const float h = p_case.box.height;
    Rect<float> expected[kGuiItemRectCount];
    expected[kBox] = Rect<float>(0.0f, 0.0f, w, h);
    expected[kFrame] = expected[kBox];
    expected[kContent] = Rect<float>(5.0f, 3.0f, w - 10.0f, h - 6.0f);
    for (const ExpectedRect& e : p_case.rects) {
        expected[e.index] = e.rect;
    }
    const Rect<float>* rects = p_visual.getLayoutRects();
    for (uint32_t i = 0; i < kGuiItemRectCount; ++i) {
        EXPECT_EQ(expected[i], rects[i]) << kRectNames[i];
    }
    EXPECT_EQ(p_case.natural, p_visual.getNaturalSize());
}

class GuiItemVisualLayoutTest : public GuiItemVisualTest {
protected:
    void run(const std::vector<LayoutCase>& p_cases)
    {
        const GuiItemStateStyleSet styles = m_styles;
        for (const LayoutCase& c : p_cases) {
            SCOPED_TRACE(c.name);
            m_styles = styles;
            GuiItemCaptionData data;
            data.text = "Hello";  // 40 wide, extents height 20
            c.setup(data, m_styles);
            GuiItemVisual2D visual;
            if (layOut(visual, data, c.box, c.state)) {
                expectRects(visual, c);
            }
        }
        m_styles = styles;
    }
};

typedef GuiItemCaptionData Data;
typedef GuiItemStateStyleSet Styles;

}  // namespace

TEST_F(GuiItemVisualLayoutTest, RowsAndMenus)
{
    const RectSize<float> box(200.0f, 24.0f);
    // A full row, left to right in the content (5, 3, 190 x 18): check column
    // (5, w 12) + gap 8; glyph slot 12 (the sign itself at the indent, 0) +
    // 8; icon slot 16 at x 45, centred in the height at y 4, + 8; caption
    // from x 69. Arrow column at the right end 195 - 12 = 183, gap 8 before
    // it; shortcut "Ctrl+S" (48) ends at 175, from 127; the caption ends a
    // gap before it, at 119.
    const auto fullRow = [](uint32_t p_check) {
        return [p_check](Data& d, Styles&) {
            d.checkState = p_check;
            d.glyph = VEK_GUI_GLYPH_RIGHT;
            d.reserveIcon = 1;
            d.shortcutText = "Ctrl+S";
            d.submenuArrow = 1;
        };
    };
    const std::vector<ExpectedRect> fullRects = {
        {kCheck, {5, 6, 12, 12}},     {kGlyph, {5, 6, 12, 12}},   {kIcon, {45, 4, 16, 16}},
        {kArrow, {183, 6, 12, 12}},   {kShortcut, {127, 3, 48, 18}}, {kCaption, {69, 3, 50, 18}},
    };
    // Natural: 40 + 16 + 12 + 12 + 12 + 48 = 140 plus 5 gaps = 180, height
    // 20 (the caption's); plus padding and borders 10 and 6.
    const std::vector<LayoutCase> cases = {
        {"check state 2", fullRow(2), box, 0, fullRects, {190, 26}},
        {"check state 1 keeps the column", fullRow(1), box, 0, fullRects, {190, 26}},
        // The reserved slot and its gap stay: caption at 5 + 12 + 8.
        {"disclosure reserved",
         [](Data& d, Styles&) { d.disclosure = VEK_GUI_DISCLOSURE_RESERVED; },
         box,
         0,
         {{kGlyph, {5, 6, 12, 12}}, {kCaption, {25, 3, 170, 18}}},
         {70, 26}},
        // Indent 20: the sign at 25, the caption after it and a gap at 45.
        {"indented sign",
         [](Data& d, Styles&) {
             d.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
             d.indent = 20.0f;
         },
         box,
         0,
         {{kGlyph, {25, 6, 12, 12}}, {kCaption, {45, 3, 150, 18}}},
         {90, 26}},
        {"menu arrow column without arrow",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_MENU;
             d.arrowColumn = 1;
         },
         box,
         0,
         {{kArrow, {183, 6, 12, 12}}, {kCaption, {5, 3, 170, 18}}},
         {70, 26}},
        // Icon 16 + gap, caption 40: 190 - 64 = 126 free, half of it 63.
        {"centre caption",
         [](Data& d, Styles&) {
             d.reserveIcon = 1;
             d.centerCaption = 1;
         },
         box,
         0,
         {{kGlyph, {63, 0, 0, 0}}, {kIcon, {68, 4, 16, 16}}, {kCaption, {92, 3, 40, 18}}},
         {74, 26}},
        {"caption at end",
         [](Data& d, Styles&) {
             d.reserveIcon = 1;
             d.centerCaption = 1;
             d.captionAtEnd = 1;
         },
         box,
         0,
         {{kGlyph, {126, 0, 0, 0}}, {kIcon, {131, 4, 16, 16}}, {kCaption, {155, 3, 40, 18}}},
         {74, 26}},
        {"no centring with an arrow column",
         [](Data& d, Styles&) {
             d.reserveIcon = 1;
             d.centerCaption = 1;
             d.arrowColumn = 1;
         },
         box,
         0,
         {{kIcon, {5, 4, 16, 16}}, {kArrow, {183, 6, 12, 12}}, {kCaption, {29, 3, 146, 18}}},
         {94, 26}},
        // "F2" is 16 wide: from 179; the caption ends at 171.
        {"no centring with a shortcut",
         [](Data& d, Styles&) {
             d.centerCaption = 1;
             d.shortcutText = "F2";
         },
         box,
         0,
         {{kShortcut, {179, 3, 16, 18}}, {kCaption, {5, 3, 166, 18}}},
         {74, 26}},
        // The shortcut would start at 195 - 48 = 147 anyway.
        {"shortcut position right of its start",
         [](Data& d, Styles&) {
             d.shortcutText = "Ctrl+S";
             d.shortcutPosition = 160.0f;
         },
         box,
         0,
         {{kShortcut, {147, 3, 48, 18}}, {kCaption, {5, 3, 134, 18}}},
         {106, 26}},
        {"shortcut position 100",
         [](Data& d, Styles&) {
             d.shortcutText = "Ctrl+S";
             d.shortcutPosition = 100.0f;
         },
         box,
         0,
         {{kShortcut, {100, 3, 48, 18}}, {kCaption, {5, 3, 87, 18}}},
         {106, 26}},
        // Position 10 is left of the cursor at 25 (after the check column).
        {"shortcut position left of the cursor",
         [](Data& d, Styles&) {
             d.checkState = 1;
             d.shortcutText = "Ctrl+S";
             d.shortcutPosition = 10.0f;
         },
         box,
         0,
         {{kCheck, {5, 6, 12, 12}}, {kShortcut, {25, 3, 48, 18}}, {kCaption, {25, 3, 0, 18}}},
         {126, 26}},
        {"horizontal separator",
         [](Data& d, Styles&) {
             d.text.clear();
             d.separator = 1;
         },
         box,
         0,
         {{kLine, {5, 11.5f, 190, 1}}, {kCaption, {5, 3, 190, 18}}},
         {10, 6}},
        {"vertical separator",
         [](Data& d, Styles&) {
             d.text.clear();
             d.separator = 1;
             d.separatorVertical = 1;
         },
         box,
         0,
         {{kLine, {99.5f, 3, 1, 18}}, {kCaption, {5, 3, 190, 18}}},
         {10, 6}},
        // "Hi" is 26 x 26 with padding and borders: the minimum size wins.
        {"minimum size",
         [](Data& d, Styles& s) {
             d.text = "Hi";
             s.base.minSize = RectSize<float>(100.0f, 30.0f);
         },
         box,
         0,
         {{kCaption, {5, 3, 190, 18}}},
         {100, 30}},
    };
    run(cases);
}

TEST_F(GuiItemVisualLayoutTest, FramesBandsAndTabs)
{
    const RectSize<float> tall(200.0f, 60.0f);
    const RectSize<float> box(200.0f, 24.0f);
    const auto progress = [](float p_value, float p_offset, bool p_vertical) {
        return [=](Data& d, Styles&) {
            d.kind = VEK_GUI_ITEM_PROGRESS;
            d.text.clear();
            d.progress = p_value;
            d.progressOffset = p_offset;
            d.vertical = p_vertical;
        };
    };
    const std::vector<LayoutCase> cases = {
        // Header 10 with font 12: the band reaches max(10, 12 + 8) = 20, inside
        // the border (1, 1); the content ends there (20 - 3 = 17 high).
        {"window",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_WINDOW;
             d.headerHeight = 10.0f;
         },
         tall,
         0,
         {{kBand, {1, 1, 198, 19}}, {kContent, {5, 3, 190, 17}}, {kCaption, {5, 3, 190, 17}}},
         {50, 26}},
        {"window with a trailing width",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_WINDOW;
             d.headerHeight = 10.0f;
             d.trailingWidth = 30.0f;
         },
         tall,
         0,
         {{kBand, {1, 1, 198, 19}}, {kContent, {5, 3, 160, 17}}, {kCaption, {5, 3, 160, 17}}},
         {50, 26}},
        // Strip 12 + 6 = 18: the frame below it, the caption in it.
        {"group",
         [](Data& d, Styles&) { d.kind = VEK_GUI_ITEM_GROUP; },
         tall,
         0,
         {{kFrame, {0, 18, 200, 42}}, {kContent, {5, 0, 190, 18}}, {kCaption, {5, 0, 190, 18}}},
         {50, 26}},
        // A quarter of 190 is 47.5; offset 1 moves it by the other 142.5.
        {"progress 0.25 at offset 0",
         progress(0.25f, 0.0f, false),
         box,
         0,
         {{kBand, {5, 3, 47.5f, 18}}, {kCaption, {5, 3, 190, 18}}},
         {10, 6}},
        {"progress 0.25 at offset 1",
         progress(0.25f, 1.0f, false),
         box,
         0,
         {{kBand, {147.5f, 3, 47.5f, 18}}, {kCaption, {5, 3, 190, 18}}},
         {10, 6}},
        // Vertical, offset 0: the bottom quarter of 18, from 3 + 13.5.
        {"vertical progress 0.25",
         progress(0.25f, 0.0f, true),
         box,
         0,
         {{kBand, {5, 16.5f, 190, 4.5f}}, {kCaption, {5, 3, 190, 18}}},
         {10, 6}},
        {"progress 1.5 fills all",
         progress(1.5f, 0.5f, false),
         box,
         0,
         {{kBand, {5, 3, 190, 18}}, {kCaption, {5, 3, 190, 18}}},
         {10, 6}},
        // A tab has no border insets: content (4, 2, 72 x 20). Unselected: the
        // divider at x 79, from 8 down to 24 - 8.
        {"unselected tab",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_TAB;
             d.text = "Tab";
         },
         {80, 24},
         0,
         {{kContent, {4, 2, 72, 20}}, {kCaption, {4, 2, 72, 20}}, {kLine, {79, 8, 1, 8}}},
         {32, 24}},
        {"selected tab",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_TAB;
             d.text = "Tab";
         },
         {80, 24},
         kGuiItemStateSelected,
         {{kContent, {4, 2, 72, 20}}, {kCaption, {4, 2, 72, 20}}},
         {32, 24}},
        // Content (5, 3, 54 x 58): caption 12 + 6 = 18 high at the bottom, the
        // 32-unit icon centred in the 32 left above it less the gap.
        {"icon tile",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_ICON_TILE;
             d.text = "Hi";
             d.reserveIcon = 1;
             d.iconSize = RectSize<float>(32.0f, 32.0f);
         },
         {64, 64},
         0,
         {{kIcon, {16, 3, 32, 32}}, {kCaption, {5, 43, 54, 18}}},
         {42, 66}},
        // Without caption the icon is centred in all 58.
        {"icon tile without caption",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_ICON_TILE;
             d.text.clear();
             d.reserveIcon = 1;
             d.iconSize = RectSize<float>(32.0f, 32.0f);
         },
         {64, 64},
         0,
         {{kIcon, {16, 16, 32, 32}}, {kCaption, {5, 61, 54, 0}}},
         {42, 38}},
    };
    run(cases);
}

TEST_F(GuiItemVisualLayoutTest, ButtonGroups)
{
    // Content (5, 3, 110 x 54); caption 40 wide and max(20, 12 + 6) = 20
    // high; the 16-unit icon slot; gap 8.
    const RectSize<float> box(120.0f, 60.0f);
    const auto button = [](uint32_t p_placement, bool p_centre) {
        return [=](Data& d, Styles&) {
            d.kind = VEK_GUI_ITEM_BUTTON;
            d.reserveIcon = 1;
            d.captionPlacement = p_placement;
            d.centerCaption = p_centre;
        };
    };
    const std::vector<LayoutCase> cases = {
        // Beside: the caption then, a gap on, the icon, centred in the height.
        {"left",
         button(VEK_GUI_CAPTION_PLACEMENT_LEFT, false),
         box,
         0,
         {{kCaption, {5, 3, 40, 54}}, {kIcon, {53, 22, 16, 16}}},
         {74, 26}},
        {"right",
         button(VEK_GUI_CAPTION_PLACEMENT_RIGHT, false),
         box,
         0,
         {{kIcon, {5, 22, 16, 16}}, {kCaption, {29, 3, 40, 54}}},
         {74, 26}},
        {"default is right",
         button(VEK_GUI_CAPTION_PLACEMENT_DEFAULT, false),
         box,
         0,
         {{kIcon, {5, 22, 16, 16}}, {kCaption, {29, 3, 40, 54}}},
         {74, 26}},
        // 110 - 16 - 8 - 40 = 46 left over, half of it before the group.
        {"right, centred",
         button(VEK_GUI_CAPTION_PLACEMENT_RIGHT, true),
         box,
         0,
         {{kIcon, {28, 22, 16, 16}}, {kCaption, {52, 3, 40, 54}}},
         {74, 26}},
        // Stacked: the group centred in the width at 5 + 47; natural height
        // 20 + 16 + 8 = 44.
        {"top",
         button(VEK_GUI_CAPTION_PLACEMENT_TOP, false),
         box,
         0,
         {{kCaption, {5, 3, 110, 20}}, {kIcon, {52, 31, 16, 16}}},
         {50, 50}},
        {"bottom",
         button(VEK_GUI_CAPTION_PLACEMENT_BOTTOM, false),
         box,
         0,
         {{kIcon, {52, 3, 16, 16}}, {kCaption, {5, 27, 110, 20}}},
         {50, 50}},
        // 54 - 20 - 8 - 16 = 10 left over, 5 above.
        {"top, centred",
         button(VEK_GUI_CAPTION_PLACEMENT_TOP, true),
         box,
         0,
         {{kCaption, {5, 8, 110, 20}}, {kIcon, {52, 36, 16, 16}}},
         {50, 50}},
        // No caption, no gap: the group at the top; natural size the group's.
        {"top without caption",
         [button](Data& d, Styles& s) {
             button(VEK_GUI_CAPTION_PLACEMENT_TOP, false)(d, s);
             d.text.clear();
         },
         box,
         0,
         {{kCaption, {5, 3, 110, 0}}, {kIcon, {52, 3, 16, 16}}},
         {26, 22}},
        // Glyph 12 + gap + icon 16 = 36 wide; the glyph centred at y 24.
        {"toggle with glyph and icon",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_TOGGLE;
             d.glyph = VEK_GUI_GLYPH_CHECK;
             d.reserveIcon = 1;
         },
         box,
         0,
         {{kGlyph, {5, 24, 12, 12}}, {kIcon, {25, 22, 16, 16}}, {kCaption, {49, 3, 40, 54}}},
         {94, 26}},
        // A shortcut keeps the row: icon, caption, then "F2" at 115 - 16.
        {"a shortcut keeps the row",
         [](Data& d, Styles&) {
             d.kind = VEK_GUI_ITEM_BUTTON;
             d.reserveIcon = 1;
             d.captionPlacement = VEK_GUI_CAPTION_PLACEMENT_TOP;
             d.shortcutText = "F2";
         },
         box,
         0,
         {{kIcon, {5, 22, 16, 16}}, {kCaption, {29, 3, 62, 54}}, {kShortcut, {99, 3, 16, 54}}},
         {98, 26}},
    };
    run(cases);
}

TEST_F(GuiItemVisualLayoutTest, UnchangedSizeOnlyRefreshesTheFocusRectangle)
{
    m_styles.base.focusWidth = 2.0f;
    m_styles.base.focusSpacing = 1.0f;
    GuiItemCaptionData data;
    data.text = "Hello";
    GuiItemVisual2D visual;
    const RectSize<float> box(200.0f, 24.0f);
    ASSERT_TRUE(layOut(visual, data, box, kGuiItemStateFocused));
    EXPECT_EQ(Rect<float>(-3, -3, 206, 30), visual.getLayoutRect(kGuiItemRectFocus));
    EXPECT_EQ(1u, visual.getRevisions().layout);
    EXPECT_EQ(1u, visual.getRevisions().text);
    EXPECT_EQ(0u, visual.getChangeFlags() & (kGuiItemChangeText | kGuiItemChangeLayout));

    // Focus width 4 changes the frame only: no new layout, a new ring.
    m_styles.base.focusWidth = 4.0f;
    EXPECT_EQ(kGuiItemChangeFrame | kGuiItemChangeAppearance,
              visual.update(m_styles, kGuiItemStateFocused, data, nullptr));
    EXPECT_TRUE(visual.isLayoutValid());
    ASSERT_TRUE(visual.measureTexts(m_context, 1.0f));
    ASSERT_TRUE(visual.layout(box));
    EXPECT_EQ(Rect<float>(-5, -5, 210, 34), visual.getLayoutRect(kGuiItemRectFocus));
    EXPECT_EQ(Rect<float>(5, 3, 190, 18), visual.getLayoutRect(kGuiItemRectCaption));
    EXPECT_EQ(1u, visual.getRevisions().layout);
    EXPECT_EQ(1u, visual.getRevisions().text);

    // Out of focus: no ring. A spacing of -20 is limited to half the height.
    EXPECT_EQ(kGuiItemChangeAppearance, visual.update(m_styles, 0, data, nullptr));
    ASSERT_TRUE(visual.layout(box));
    EXPECT_EQ(Rect<float>(0, 0, 0, 0), visual.getLayoutRect(kGuiItemRectFocus));
    m_styles.base.focusSpacing = -20.0f;
    visual.update(m_styles, kGuiItemStateFocused, data, nullptr);
    ASSERT_TRUE(visual.layout(box));
    EXPECT_EQ(Rect<float>(12, 12, 176, 0), visual.getLayoutRect(kGuiItemRectFocus));
    EXPECT_EQ(1u, visual.getRevisions().layout);

    // Another size lays out again.
    ASSERT_TRUE(visual.layout(RectSize<float>(100.0f, 24.0f)));
    EXPECT_EQ(2u, visual.getRevisions().layout);
    EXPECT_EQ(Rect<float>(5, 3, 90, 18), visual.getLayoutRect(kGuiItemRectCaption));
}

TEST_F(GuiItemVisualLayoutTest, RevisionsFollowTheStagesRedone)
{
    GuiItemCaptionData data;
    data.text = "Hello";
    GuiItemVisual2D visual;
    const RectSize<float> box(200.0f, 24.0f);
    ASSERT_TRUE(layOut(visual, data, box));
    EXPECT_EQ(1u, visual.getRevisions().text);
    EXPECT_EQ(1u, visual.getRevisions().layout);
    EXPECT_EQ(1u, measureCount());

    struct Step {
        const char* name;
        std::function<void(GuiItemCaptionData&, GuiItemStateStyleSet&)> change;
        uint64_t text;
        uint64_t layout;
        size_t measurements;
    };
    const Step steps[] = {
        {"nothing", [](Data&, Styles&) {}, 1, 1, 0},
        {"a colour", [](Data&, Styles& s) { s.base.foreground = GuiColor(1, 0, 0, 1); }, 1, 1, 0},
        {"a padding", [](Data&, Styles& s) { s.base.padding.left = 6.0f; }, 1, 2, 0},
        {"the caption", [](Data& d, Styles&) { d.text = "World"; }, 2, 3, 1},
        // Only the shortcut is measured; the caption's measurement stays.
        {"a shortcut", [](Data& d, Styles&) { d.shortcutText = "F2"; }, 3, 4, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(data, m_styles);
        device().clearCalls();
        ASSERT_TRUE(layOut(visual, data, box));
        EXPECT_EQ(step.text, visual.getRevisions().text);
        EXPECT_EQ(step.layout, visual.getRevisions().layout);
        EXPECT_EQ(step.measurements, measureCount());
    }
}

TEST_F(GuiItemVisualLayoutTest, FailedLayoutKeepsTheRectangles)
{
    GuiItemCaptionData data;
    data.text = "Hello";
    GuiItemVisual2D visual;
    ASSERT_TRUE(layOut(visual, data, RectSize<float>(200.0f, 24.0f)));
    EXPECT_FALSE(visual.layout(RectSize<float>(std::numeric_limits<float>::quiet_NaN(), 24.0f)));
    EXPECT_FALSE(visual.layout(RectSize<float>(200.0f, -std::numeric_limits<float>::infinity())));
    EXPECT_EQ(Rect<float>(5, 3, 190, 18), visual.getLayoutRect(kGuiItemRectCaption));

    // A natural size past the largest float.
    data.indent = 3.0e38f;
    data.textGap = 3.0e38f;
    data.reserveIcon = 1;
    visual.update(m_styles, 0, data, nullptr);
    ASSERT_TRUE(visual.measureTexts(m_context, 1.0f));
    EXPECT_FALSE(visual.layout(RectSize<float>(200.0f, 24.0f)));
    EXPECT_FALSE(visual.isLayoutValid());
    EXPECT_EQ(1u, visual.getRevisions().layout);

    // Not measured: no layout.
    GuiItemVisual2D unmeasured;
    unmeasured.update(m_styles, 0, data, nullptr);
    EXPECT_FALSE(unmeasured.layout(RectSize<float>(200.0f, 24.0f)));
}

TEST_F(GuiItemVisualLayoutTest, PartUnderAPoint)
{
    struct Probe {
        float x;
        float y;
        int32_t part;
    };
    struct Case {
        const char* name;
        std::function<void(GuiItemCaptionData&)> setup;
        std::vector<Probe> probes;
    };
    // 200 x 24; caption (5, 3, 190 x 18) without a sign, (25, 3, 170 x 18)
    // after a collapsed sign at (5, 6, 12 x 12).
    const Case cases[] = {
        {"no caption",
         [](Data& d) { d.text.clear(); },
         {{0, 0, kGuiItemPartBox}, {100, 12, kGuiItemPartBox}, {199.5f, 23.5f, kGuiItemPartBox},
          {200, 12, kGuiItemPartNone}, {100, 24, kGuiItemPartNone}, {-0.5f, 12, kGuiItemPartNone}}},
        {"caption",
         [](Data&) {},
         {{10, 10, kGuiItemPartCaption}, {5, 3, kGuiItemPartCaption}, {195, 10, kGuiItemPartBox},
          {2, 2, kGuiItemPartBox}}},
        {"collapsed sign",
         [](Data& d) { d.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED; },
         {{5, 6, kGuiItemPartGlyph}, {16.5f, 17.5f, kGuiItemPartGlyph}, {17, 10, kGuiItemPartBox},
          {30, 10, kGuiItemPartCaption}}},
        // A reserved slot is no sign.
        {"reserved slot",
         [](Data& d) { d.disclosure = VEK_GUI_DISCLOSURE_RESERVED; },
         {{10, 10, kGuiItemPartBox}, {30, 10, kGuiItemPartCaption}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemCaptionData data;
        data.text = "Hello";
        c.setup(data);
        GuiItemVisual2D visual;
        visual.update(m_styles, 0, data, nullptr);
        EXPECT_EQ(kGuiItemPartNone, visual.hitTestPart(Vector2<float>(10, 10)));
        ASSERT_TRUE(visual.measureTexts(m_context, 1.0f));
        ASSERT_TRUE(visual.layout(RectSize<float>(200.0f, 24.0f)));
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(probe.part, visual.hitTestPart(Vector2<float>(probe.x, probe.y))) << probe.x << ", " << probe.y;
        }
    }
}

}  // namespace test_gui_item_visual_layout
