// GUI item visuals without a graphics context: the change bits of updates,
// the parameter check, the square disclosure slot, children, hit parts
// before a layout and the disclosure rectangle of a style set. Measuring,
// layout and fitted text are tested on the recording device
// (vek_graphics/context/test_gui_item_visual_layout.cpp and
// test_gui_item_visual_texts.cpp).
#include "vek_common/gui_visuals/vek_gui_item_visual.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"

namespace test_gui_item_visual_changes {

namespace {

using namespace vek;

// Used both as invalid input for the parameter check and as a value that differs from itself in
// the change test.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// Makes caption data with the given text; the other fields keep their defaults, so a test case
// names just what it changes.
GuiItemCaptionData captionOf(const char* p_text)
{
    GuiItemCaptionData data;
    data.text = p_text;
    return data;
}

}  // namespace

// Fixes the defaults the other tests start from. A positive checker size and a null icon image,
// for example, are what make plain caption data pass the parameter check.
TEST(GuiItemVisual, StartsWithTheDefaults)
{
    GuiItemCaptionData data;
    EXPECT_EQ(uint32_t(VEK_GUI_ITEM_ROW), data.kind);
    EXPECT_EQ(28.0f, data.headerHeight);
    EXPECT_EQ(16.0f, data.checkerSize);
    EXPECT_EQ(uint32_t(VEK_GUI_CAPTION_PLACEMENT_RIGHT), data.captionPlacement);
    EXPECT_EQ(ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f), data.swatchColor);
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 16.0f, 16.0f), data.iconSourceRect);
    EXPECT_EQ(RectSize<float>(16.0f, 16.0f), data.iconSize);
    EXPECT_EQ(12.0f, data.disclosureSize);
    EXPECT_EQ(8.0f, data.textGap);
    EXPECT_EQ(nullptr, data.iconImage);

    GuiItemVisual2D visual;
    EXPECT_FALSE(visual.hasCaptionData());
    EXPECT_EQ(0u, visual.getChangeFlags());
    // Holds before any update, when no shape has been built.
    EXPECT_TRUE(visual.isBuiltWithRegions());
    EXPECT_EQ(0.0f, visual.getGeometryKey().v[0]);
    EXPECT_EQ(0.0f, visual.getGeometryKey().v[8]);
    EXPECT_EQ(0.0f, visual.getShortcutWidth());
    // The revisions are unsigned, so one sum of 0 stands for three counters at 0.
    EXPECT_EQ(0u, visual.getRevisions().text + visual.getRevisions().layout + visual.getRevisions().geometry);
    // Nothing to measure or lay out before the first update.
    EXPECT_FALSE(visual.layout(RectSize<float>(10.0f, 10.0f)));
    EXPECT_EQ(kGuiItemPartNone, visual.hitTestPart(Vector2<float>(0.0f, 0.0f)));
}

// The bits have the same values as those of the resolved style, here in decimal: 1 text, 2 layout,
// 4 box shape, 8 drawing. So 10 is layout and drawing, 11 adds the text, 12 is shape and drawing,
// and 15 is everything.
TEST(GuiItemVisual, UpdateReportsWhatChanged)
{
    typedef std::function<void(GuiItemStateStyleSet&, GuiItemCaptionData&, uint32_t&)> Change;
    struct Case {
        const char* name;
        // Applied before the first update, then the change before the second.
        std::function<void(GuiItemCaptionData&)> initial;
        // Edits the inputs between the two updates. The state flags are passed by reference, so a
        // case can change the state alone.
        Change change;
        uint32_t bits;
    };
    // For cases that start from the plain caption data.
    const auto none = [](GuiItemCaptionData&) {};
    // A change that takes or frees room gives 10, one that only draws something else in the same
    // room gives 8. So a check state going from 0 to 1 adds the column, while 1 to 2 just shows
    // the mark; a reserved glyph slot moves the text, while collapsed to expanded swaps the sign.
    // Selecting an item depends on what it shows: nothing for a plain row, the layout bit for a
    // tab's divider, the drawing bit for a check glyph.
    const Case cases[] = {
        {"identical", none, [](GuiItemStateStyleSet&, GuiItemCaptionData&, uint32_t&) {}, 0},
        {"colour", none,
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&, uint32_t&) { s.base.background = GuiColor(1, 0, 0, 1); }, 8},
        {"padding", none, [](GuiItemStateStyleSet& s, GuiItemCaptionData&, uint32_t&) { s.base.padding.left = 3; }, 10},
        {"corner", none, [](GuiItemStateStyleSet& s, GuiItemCaptionData&, uint32_t&) { s.base.corners.topLeft = 3; },
         12},
        {"caption text", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.text = "Other"; }, 11},
        {"shortcut text", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.shortcutText = "F2"; },
         11},
        {"shortcut position", none,
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.shortcutPosition = 5; }, 10},
        {"check column appears", none,
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.checkState = 1; }, 10},
        {"check mark appears", [](GuiItemCaptionData& d) { d.checkState = 1; },
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.checkState = 2; }, 8},
        {"submenu arrow", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.submenuArrow = 1; }, 8},
        {"arrow column", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.arrowColumn = 1; }, 10},
        {"separator", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.separator = 1; }, 10},
        {"swatch colour", none,
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.swatchColor.g = 0.5f; }, 8},
        {"icon size", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.iconSize.width = 20; },
         10},
        {"icon source", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.iconSourceRect.x = 1; },
         8},
        {"glyph slot appears", none,
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.disclosure = VEK_GUI_DISCLOSURE_RESERVED; },
         10},
        {"sign opens", [](GuiItemCaptionData& d) { d.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED; },
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.disclosure = VEK_GUI_DISCLOSURE_EXPANDED; },
         8},
        {"plus/minus", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.plusMinus = 1; }, 8},
        {"indent", none, [](GuiItemStateStyleSet&, GuiItemCaptionData& d, uint32_t&) { d.indent = 4; }, 10},
        {"NaN progress never equals itself", [](GuiItemCaptionData& d) { d.progress = kNaN; },
         [](GuiItemStateStyleSet&, GuiItemCaptionData&, uint32_t&) {}, 10},
        {"selection of a row", none, [](GuiItemStateStyleSet&, GuiItemCaptionData&, uint32_t& f) { f = 1; }, 0},
        {"selection of a tab: its divider", [](GuiItemCaptionData& d) { d.kind = VEK_GUI_ITEM_TAB; },
         [](GuiItemStateStyleSet&, GuiItemCaptionData&, uint32_t& f) { f = 1; }, 2},
        {"selection of a check glyph", [](GuiItemCaptionData& d) { d.glyph = VEK_GUI_GLYPH_CHECK; },
         [](GuiItemStateStyleSet&, GuiItemCaptionData&, uint32_t& f) { f = 1; }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStateStyleSet styles;
        GuiItemCaptionData data = captionOf("Hello");
        // Has to run before the first update; otherwise its effect would be counted among the bits
        // of the second.
        c.initial(data);
        uint32_t state = 0;

        GuiItemVisual2D visual;
        // The first update returns all bits, as there is no earlier caption to compare with.
        EXPECT_EQ(15u, visual.update(styles, state, data, nullptr));
        EXPECT_TRUE(visual.hasCaptionData());
        EXPECT_EQ(15u, visual.getChangeFlags());

        c.change(styles, data, state);
        // Returns the bits of this call alone, so it can be 0 while the collected bits stay set.
        EXPECT_EQ(c.bits, visual.update(styles, state, data, nullptr));
        EXPECT_EQ(state, visual.getStateFlags());
        // Nothing has cleared the bits of the first update, and the second can only add to them,
        // so they are still 15 in every case.
        EXPECT_EQ(15u, visual.getChangeFlags());
        EXPECT_TRUE(visual.getCaptionData().text == data.text);
    }
}

// The check takes a resolved style with caption data and accepts finite numbers and enum values in
// range. Some rules depend on other fields, so several cases come in pairs that differ in one
// condition.
TEST(GuiItemVisual, ParameterCheck)
{
    struct Case {
        const char* name;
        std::function<void(GuiItemStateStyleSet&, GuiItemCaptionData&)> change;
        bool valid;
    };
    // The range cases probe the first value past the end: 15 is still a glyph, 16 is not. An
    // infinite value fails just as a NaN does, and a font size must also be above 0.
    const Case cases[] = {
        {"defaults", [](GuiItemStateStyleSet&, GuiItemCaptionData&) {}, true},
        {"font size 0", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) { s.base.font.size = 0.0f; }, false},
        {"NaN font size", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) { s.base.font.size = kNaN; }, false},
        {"infinite padding", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) { s.base.padding.bottom = kInfinity; },
         false},
        {"NaN minimum height", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) { s.base.minSize.height = kNaN; },
         false},
        {"NaN focus spacing", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) { s.base.focusSpacing = kNaN; }, false},
        {"negative sizes are fine", [](GuiItemStateStyleSet& s, GuiItemCaptionData& d) {
             // Negative paddings, indents and gaps are finite and pass. The check does not clamp
             // them; code that uses the numbers has to handle a value below 0 itself.
             s.base.padding.left = -4.0f;
             d.indent = -3.0f;
             d.textGap = -1.0f;
         },
         true},
        {"NaN background", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) { s.base.background.color.r = kNaN; },
         false},
        {"infinite focus colour", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) {
             // Colours are checked in every style colour, not just the background, and an infinite
             // alpha fails as well.
             s.base.focusColor.color.a = kInfinity;
         },
         false},
        {"NaN swatch", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.swatchColor.b = kNaN; }, false},
        {"NaN header height", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.headerHeight = kNaN; }, false},
        {"infinite icon source", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.iconSourceRect.y = -kInfinity; },
         false},
        {"glyph 15", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.glyph = 15; }, true},
        {"glyph 16", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.glyph = 16; }, false},
        {"kind 17", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.kind = 17; }, false},
        {"placement 5", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.captionPlacement = 5; }, false},
        {"check state 3", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.checkState = 3; }, false},
        {"disclosure 4", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.disclosure = 4; }, false},
        {"checkerboard with cell 0", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) {
             // The kind is needed here: the next case leaves it at its default with the same cell
             // size of 0 and passes.
             d.kind = VEK_GUI_ITEM_CHECKERBOARD;
             d.checkerSize = 0.0f;
         },
         false},
        {"cell 0 outside a checkerboard", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) { d.checkerSize = 0.0f; },
         true},
        {"empty icon source without an image", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) {
             // The icon image is null by default, so an empty source rectangle has nothing to cut
             // from and is accepted.
             d.iconSourceRect.width = 0.0f;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStateStyleSet styles;
        GuiItemCaptionData data;
        c.change(styles, data);
        // The check reads the resolved style, not the style set, so the edited set must go through
        // an update first. State 0 means that the base style is what gets checked.
        GuiItemResolvedStyle style;
        style.update(styles, 0, data.text, nullptr);
        EXPECT_EQ(c.valid, vek_checkGuiItemParameters(style, data) != 0);
    }
}

// Every number the check reads, one at a time: not finite (NaN, either
// infinity, a negative NaN) fails, the largest finite magnitudes pass.
TEST(GuiItemVisual, ParameterCheckReadsEveryNumber)
{
    using Field = std::function<float&(GuiItemStateStyleSet&, GuiItemCaptionData&)>;
    // Each function returns a reference into one of the two structures, so the loop can write any
    // number through it. The lambdas spell out the float& because a deduced return type would be a
    // plain float, a copy. A number added to the check needs an entry here, or its test is
    // missing.
    const std::pair<const char*, Field> fields[] = {
        {"font size", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.font.size; }},
        {"padding left", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.padding.left; }},
        {"padding top", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.padding.top; }},
        {"padding right", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.padding.right; }},
        {"padding bottom",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.padding.bottom; }},
        {"border left", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.borderWidth.left; }},
        {"border top", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.borderWidth.top; }},
        {"border right",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.borderWidth.right; }},
        {"border bottom",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.borderWidth.bottom; }},
        {"corner top left",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.corners.topLeft; }},
        {"corner top right",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.corners.topRight; }},
        {"corner bottom right",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.corners.bottomRight; }},
        {"corner bottom left",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.corners.bottomLeft; }},
        {"minimum width", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.minSize.width; }},
        {"minimum height",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.minSize.height; }},
        {"focus width", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.focusWidth; }},
        {"focus spacing", [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.focusSpacing; }},
        {"background red",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.background.color.r; }},
        {"foreground green",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.foreground.color.g; }},
        {"border colour blue",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.borderColor.color.b; }},
        {"focus colour alpha",
         [](GuiItemStateStyleSet& s, GuiItemCaptionData&) -> float& { return s.base.focusColor.color.a; }},
        {"swatch red", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.swatchColor.r; }},
        {"swatch alpha", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.swatchColor.a; }},
        {"icon width", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.iconSize.width; }},
        {"icon height", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.iconSize.height; }},
        {"shortcut position",
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.shortcutPosition; }},
        {"disclosure size", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.disclosureSize; }},
        {"indent", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.indent; }},
        {"text gap", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.textGap; }},
        {"icon source x", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.iconSourceRect.x; }},
        {"icon source y", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.iconSourceRect.y; }},
        {"icon source width",
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.iconSourceRect.width; }},
        {"icon source height",
         [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.iconSourceRect.height; }},
        {"checker size", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.checkerSize; }},
        {"progress", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.progress; }},
        {"progress offset", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.progressOffset; }},
        {"header height", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.headerHeight; }},
        {"trailing width", [](GuiItemStateStyleSet&, GuiItemCaptionData& d) -> float& { return d.trailingWidth; }},
    };
    // Finite at the very edge of the range. A check that added numbers up in single precision
    // could overflow to infinity on such a value and reject it wrongly.
    const float largest = std::numeric_limits<float>::max();
    // The negative NaN differs from the plain one in the sign bit, so a test on the bit pattern
    // must ignore the sign. The last two entries do the same for the limits of the finite range.
    const struct {
        const char* name;
        float value;
        bool valid;
    } values[] = {
        {"NaN", kNaN, false},
        {"negative NaN", -kNaN, false},
        {"infinity", kInfinity, false},
        {"minus infinity", -kInfinity, false},
        {"largest", largest, true},
        {"minus largest", -largest, true},
    };
    // Runs each field with each value on fresh structures, so exactly one number differs from the
    // defaults and a failure points at that field.
    for (const auto& field : fields) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(field.first) + " " + value.name);
            GuiItemStateStyleSet styles;
            GuiItemCaptionData data;
            // Written before the update, so a style value reaches the check by way of the
            // resolution, while a caption value goes to it directly.
            field.second(styles, data) = value.value;
            GuiItemResolvedStyle style;
            style.update(styles, 0, data.text, nullptr);
            // The font size must also be positive: its negative largest fails.
            const bool negativeFont = std::string(field.first) == "font size" && value.value < 0.0f;
            EXPECT_EQ(value.valid && !negativeFont, vek_checkGuiItemParameters(style, data) != 0);
        }
    }
}

// The slot starts at the offset and is as wide as the sign's side, or as the width left over if
// that is less. The square is scaled by the smaller of 1, room / side and height / side, then
// centred in the slot and in the height. For the first case that is x = 5 + 20 = 25 and y = 3 +
// (18 - 12) / 2 = 6.
TEST(GuiItemVisual, DisclosureSlotIsASquareFitIntoTheRoom)
{
    struct Case {
        const char* name;
        Rect<float> rect;
        float offset;
        // The wanted side of the square. The result may be smaller but not larger.
        float side;
        Rect<float> expected;
    };
    const Case cases[] = {
        // Offset 20 in (5, 3, 190 x 18): the room is 12, centred in the height.
        {"room and height", {5, 3, 190, 18}, 20, 12, {25, 6, 12, 12}},
        {"negative offset counts as 0", {5, 3, 190, 18}, -7, 12, {5, 6, 12, 12}},
        // Room 6 at the right end: k = 0.5, the 6 x 6 square fills it.
        {"narrow room", {0, 0, 100, 20}, 94, 12, {94, 7, 6, 6}},
        // Offset past the width: no room, a zero square at the right edge.
        {"offset past the width", {0, 0, 100, 20}, 150, 12, {100, 10, 0, 0}},
        // Height 8: k = 8 / 12; centred in the room of 12.
        {"low rectangle", {0, 0, 100, 8}, 0, 12, {2, 0, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, vek_placeGuiDisclosureRect(c.rect, c.offset, c.side));
    }
}

// Children are addressed by index and made on demand. Asking for one beyond the end makes those
// before it as well, and the parent owns them all.
TEST(GuiItemVisual, ChildrenAreMadeAndDestroyedByIndex)
{
    GuiItemVisual2D visual;
    // Index 2 on an empty visual makes three children at once.
    GuiItemVisual2D* third = visual.getChild(2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(3u, visual.getChildCount());
    // The same index gives the same object again. Making children 0 to 2 together also means that
    // the later request for child 0 adds none.
    EXPECT_EQ(third, visual.getChild(2));
    GuiItemVisual2D* first = visual.getChild(0);
    EXPECT_NE(first, third);
    // A child made on demand starts like any new visual, without caption data, and needs its own
    // update.
    EXPECT_FALSE(third->hasCaptionData());

    // A count above the present one changes nothing: truncating does not add children.
    visual.truncateChildren(5);
    EXPECT_EQ(3u, visual.getChildCount());
    // Destroys the second and third child, so the pointer third must not be used from here on. The
    // child that stays keeps its address, which the check on first confirms.
    visual.truncateChildren(1);
    EXPECT_EQ(1u, visual.getChildCount());
    EXPECT_EQ(first, visual.getChild(0));
    // The destructor takes the rest (the sanitizers see any leak).
    visual.getChild(3)->getChild(1);
}

// Computes the sign's rectangle straight from a style set, a box size and a state, without a
// visual. Whenever there is no sign to place, or a number is not finite, the result is the zero
// rectangle, so a caller never receives NaN coordinates.
TEST(GuiItemVisual, DisclosureRectOfAStyleSet)
{
    struct Case {
        const char* name;
        // Applied after the common setup of the loop, so it can override any of it.
        std::function<void(GuiItemStyleSet&)> change;
        // The state chooses the style whose padding and border place the content, so the sign can
        // move when an entry is selected.
        uint32_t state;
        Rect<float> expected;
    };
    // Padding 4, 2 and borders 1 in a 200 x 24 box: the content is
    // (5, 3, 190 x 18); indent 20 puts the 12-unit sign at (25, 6).
    const Case cases[] = {
        {"collapsed row", [](GuiItemStyleSet&) {}, 0, {25, 6, 12, 12}},
        {"expanded row", [](GuiItemStyleSet& s) { s.disclosure = VEK_GUI_DISCLOSURE_EXPANDED; }, 0, {25, 6, 12, 12}},
        // The selected entry's padding of 8 moves the content to x 9.
        {"selected padding", [](GuiItemStyleSet&) {}, kGuiItemStateSelected, {29, 6, 12, 12}},
        {"reserved: no sign", [](GuiItemStyleSet& s) { s.disclosure = VEK_GUI_DISCLOSURE_RESERVED; }, 0, {0, 0, 0, 0}},
        {"not a row", [](GuiItemStyleSet& s) { s.kind = VEK_GUI_ITEM_MENU; }, 0, {0, 0, 0, 0}},
        {"size 0", [](GuiItemStyleSet& s) { s.disclosureSize = 0.0f; }, 0, {0, 0, 0, 0}},
        {"NaN indent", [](GuiItemStyleSet& s) { s.indent = kNaN; }, 0, {0, 0, 0, 0}},
        {"NaN padding", [](GuiItemStyleSet& s) { s.styles.base.borderWidth.top = kNaN; }, 0, {0, 0, 0, 0}},
        // Cells: the first cell with a sign, in a box of the cell's width
        // (content (5, 3, 90 x 18)), its indent 10, moved by its x of 50.
        {"cell row",
         [](GuiItemStyleSet& s) {
             // Turns the row into cells. From then on the sign is looked for in the cells, which
             // is why the row's own disclosure can be none here.
             s.cellsVisible = 1;
             s.disclosure = VEK_GUI_DISCLOSURE_NONE;
             GuiItemCellData cell;
             // This cell has no sign. Its indent of 30 differs from the next cell's, so using the
             // wrong cell would give a different x.
             cell.width = 50.0f;
             cell.indent = 30.0f;
             s.cells.pushBack(cell);
             // The same variable is filled again for the next cell, and fields not set again carry
             // over. The sign's x is the cell's 50, plus 5 for border and padding, plus the indent
             // of 10: 65.
             cell.x = 50.0f;
             cell.width = 100.0f;
             cell.indent = 10.0f;
             cell.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
             s.cells.pushBack(cell);
             // The third cell keeps the width of 100 and the expanded sign from the second. It
             // would put the sign at x = 155, so the expected 65 shows that the first cell with a
             // sign wins.
             cell.x = 150.0f;
             cell.indent = 0.0f;
             s.cells.pushBack(cell);
         },
         0,
         {65, 6, 12, 12}},
        {"cell row without a sign: the row's own does not count",
         [](GuiItemStyleSet& s) {
             // The row keeps the collapsed sign of the common setup, but with visible cells that
             // one is ignored, and the single cell has none.
             s.cellsVisible = 1;
             GuiItemCellData cell;
             cell.width = 100.0f;
             s.cells.pushBack(cell);
         },
         0,
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStyleSet item;
        // The common setup is a row whose sign is visible in each state, so a case that expects
        // the zero rectangle gets it from its own change.
        item.kind = VEK_GUI_ITEM_ROW;
        item.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
        item.disclosureSize = 12.0f;
        item.indent = 20.0f;
        item.styles.base.padding = vek_setFloat4(4.0f, 2.0f, 4.0f, 2.0f);
        item.styles.base.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
        // Adds the padding to the fields the selected style replaces and leaves the mask's other
        // bits alone. Without it the padding of 8 below would be ignored.
        item.styles.selected.mask |= kGuiItemStyleFieldPadding;
        item.styles.selected.style.padding = vek_setFloat4(8.0f, 2.0f, 8.0f, 2.0f);
        c.change(item);
        // Each case uses the same box, so the expected rectangles differ only through the style
        // set and the state.
        EXPECT_EQ(c.expected, vek_getGuiItemDisclosureRect(item, RectSize<float>(200.0f, 24.0f), c.state));
    }
}

}  // namespace test_gui_item_visual_changes
