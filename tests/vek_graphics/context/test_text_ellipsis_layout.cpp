// One-line texts cut with "..." to fit their box, on the recording device's
// fixed font (8 pixels a character, ascender 10, descender -4).
#include <gtest/gtest.h>

#include <string>

#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"
#include "vek_graphics/context/vek_text_ellipsis_layout.h"

namespace test_text_ellipsis_layout {

using namespace vek;
using namespace vek_test;

namespace {

// The objects made here are shared by the layouts of one test. The recorded call is the result
// under test, so assertions read the text, position and rectangle the device received, not a
// return value.
class TextEllipsisLayoutTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so m_setup has to come first: the
    // face and the command buffer are made by its device. The body then drops the calls made by
    // this preparation from the record.
    TextEllipsisLayoutTest()
        : m_face(m_setup.device().createDeviceFontFace(FontDescription())),
          m_buffer(m_setup.device().beginCommandBuffer2D(nullptr, Draw2DEnvironment())),
          m_textCommand(new DeviceDraw2DTextCommand())
    {
        m_setup.device().clearCalls();
    }
    ~TextEllipsisLayoutTest() override
    {
        // This body runs before the members are destroyed, so the three objects are released while
        // the device in m_setup still exists.
        m_textCommand->release();
        vek_releaseObject(m_buffer);
        vek_releaseObject(m_face);
    }

    // Lays p_text out and answers the one run drawn.
    const RecordedCall* layOut(const std::string& p_text, TextIndentationEnum p_indentation, int32_t p_placement,
                               const Rect<float>& p_content, bool_t p_pathRendering = 0)
    {
        // Clearing here keeps counts and runs limited to the latest layout. It also means a
        // pointer answered by an earlier call should be used before laying out again.
        m_setup.device().clearCalls();
        vek_layOutEllipsisText(&m_setup.device(), m_buffer, m_textCommand, m_face, p_pathRendering,
                               p_text.data(), p_text.size(), p_indentation, p_placement, p_content);
        // The name looked up follows the flag, so a run drawn with the wrong kind of rendering is
        // not found and the answer is null.
        std::vector<const RecordedCall*> runs = m_setup.device().callsNamed(
            p_pathRendering ? "cmdDraw2DTextPathRendering" : "cmdDraw2DTextBitmapRendering");
        // More than one run is a failure, but none is allowed, because a box too narrow for a
        // single dot draws nothing. The check is an EXPECT since an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_LE(runs.size(), 1u);
        return runs.empty() ? nullptr : runs.front();
    }

    GraphicsContextSetup m_setup;
    IDeviceFontFace* m_face;
    IDeviceCommandBuffer2D* m_buffer;
    DeviceDraw2DTextCommand* m_textCommand;
};

// One row of the table: the layout's inputs, then the text and position the device must receive.
struct EllipsisCase {
    const char* name;
    std::string text;
    TextIndentationEnum indentation;
    int32_t placement;
    // Passed to the layout and also expected unchanged in the recorded call, even when the text is
    // cut.
    Rect<float> content;
    std::string drawn;
    // The x is the left edge of the drawn text, dots included. The y is the baseline, except for
    // an unknown placement, which leaves it on the top of the content.
    Vector2<float> position;
};

// Sixteen one-byte characters of 8 pixels make 128 pixels, so the text is cut in the 100-pixel
// box.
const std::string kSixteen = "abcdefghijklmnop";
// U+263A followed by the emoji variation selector U+FE0F.
const std::string kSmileWithSelector = "\xE2\x98\xBA\xEF\xB8\x8F";

}  // namespace

TEST_F(TextEllipsisLayoutTest, FitsOrCutsAndPlacesTheLine)
{
    // With this box a top baseline is 20 + 14 = 34, a bottom one 20 + 30 - 4 = 46 and a centred
    // one 20 + 15 + 5 = 40. "Hello" is 40 pixels wide, so it starts at 10 + 50 - 20 = 40 when
    // centred and at 10 + 100 - 40 = 70 when right-aligned. Cut text of 96 pixels gives 12 and 14
    // in the same way.
    const Rect<float> box(10.0f, 20.0f, 100.0f, 30.0f);
    const EllipsisCase cases[] = {
        {"fits, left, top", "Hello", VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP, box, "Hello", {10, 34}},
        {"fits, centre", "Hello", VEK_TEXT_INDENTATION_CENTER, VEK_VERTICAL_PLACEMENT_TOP, box, "Hello", {40, 34}},
        {"fits, right", "Hello", VEK_TEXT_INDENTATION_RIGHT, VEK_VERTICAL_PLACEMENT_TOP, box, "Hello", {70, 34}},
        {"justified is left", "Hello", VEK_TEXT_INDENTATION_JUSTIFIED, VEK_VERTICAL_PLACEMENT_TOP, box, "Hello",
         {10, 34}},
        {"exactly the width", "abcdefghijkl", VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP, box,
         "abcdefghijkl", {10, 34}},
        {"empty", "", VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP, box, "", {10, 34}},
        // 9 characters and "..." take 96 of the 100 pixels; a tenth would need 104.
        {"cut, left", kSixteen, VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP, box, "abcdefghi...", {10, 34}},
        {"cut, centre", kSixteen, VEK_TEXT_INDENTATION_CENTER, VEK_VERTICAL_PLACEMENT_TOP, box, "abcdefghi...",
         {12, 34}},
        {"cut, right", kSixteen, VEK_TEXT_INDENTATION_RIGHT, VEK_VERTICAL_PLACEMENT_TOP, box, "abcdefghi...",
         {14, 34}},
        {"one character more than fits", "abcdefghijklm", VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP,
         box, "abcdefghi...", {10, 34}},
        {"bottom", "Hello", VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_BOTTOM, box, "Hello", {10, 46}},
        {"centre vertically", "Hello", VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_CENTER, box, "Hello",
         {10, 40}},
        {"other placement: on the content top", "Hello", VEK_TEXT_INDENTATION_LEFT, 7, box, "Hello", {10, 20}},
        // 10.7 + 50.5 - 8 = 53.2 and 20 + 15.5 + 5 = 40.5, both truncated.
        {"fractions truncated", "Hi", VEK_TEXT_INDENTATION_CENTER, VEK_VERTICAL_PLACEMENT_CENTER,
         Rect<float>(10.7f, 20.0f, 101.0f, 31.0f), "Hi", {53, 40}},
        // Two-byte characters are never split.
        {"whole characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP, Rect<float>(0.0f, 0.0f, 60.0f, 20.0f),
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9...", {0, 14}},
        // The smile and its selector (16 pixels together) end at 32 + 24 = 56.
        {"selector kept with its character", "ab" + kSmileWithSelector + "cdefgh", VEK_TEXT_INDENTATION_LEFT,
         VEK_VERTICAL_PLACEMENT_TOP, Rect<float>(0.0f, 0.0f, 56.0f, 20.0f), "ab" + kSmileWithSelector + "...",
         {0, 14}},
        {"selector dropped with its character", "ab" + kSmileWithSelector + "cdefgh", VEK_TEXT_INDENTATION_LEFT,
         VEK_VERTICAL_PLACEMENT_TOP, Rect<float>(0.0f, 0.0f, 55.0f, 20.0f), "ab...", {0, 14}},
        // Narrower than the dots: as many dots as fit.
        {"box narrower than the dots", kSixteen, VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP,
         Rect<float>(0.0f, 0.0f, 16.0f, 20.0f), "..", {0, 14}},
        {"box of one dot", kSixteen, VEK_TEXT_INDENTATION_RIGHT, VEK_VERTICAL_PLACEMENT_TOP,
         Rect<float>(0.0f, 0.0f, 15.0f, 20.0f), ".", {7, 14}},
    };
    for (const EllipsisCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedCall* run = layOut(c.text, c.indentation, c.placement, c.content);
        // Empty text must still produce a run, with an empty string. A missing run ends the whole
        // test here, because the lines below read through the pointer.
        ASSERT_NE(nullptr, run);
        EXPECT_EQ(c.drawn, run->m_text);
        // Exact comparison works because the expected positions are whole numbers, which a float
        // holds without rounding.
        EXPECT_EQ(c.position.x, run->m_position.x);
        EXPECT_EQ(c.position.y, run->m_position.y);
        EXPECT_EQ(c.content, run->m_rect);
        EXPECT_EQ(m_textCommand, run->m_textCommand);
        // A plain label must reach the device without mask, cursor or selection, although it uses
        // the same draw command as editable text.
        EXPECT_FALSE(run->m_hasMask);
        EXPECT_EQ(nullptr, run->m_cursorPointer);
        EXPECT_FALSE(run->m_cursorEnabled);
        EXPECT_FALSE(run->m_selectionEnabled);
        // Bitmap text has to be measured as bitmap text; measuring it with paths could give widths
        // that differ from what is drawn.
        EXPECT_EQ(0u, m_setup.device().count("calculateTextExtentsPathRendering"));
    }
}

TEST_F(TextEllipsisLayoutTest, CutTextNeverOutgrowsItsBox)
{
    // The widths cross the four outcomes: nothing below 8, dots alone from 8 to 23, cut text from
    // 24 to 127, and the whole text from 128.
    for (int width = 0; width <= 140; ++width) {
        SCOPED_TRACE(width);
        const RecordedCall* run = layOut(kSixteen, VEK_TEXT_INDENTATION_RIGHT, VEK_VERTICAL_PLACEMENT_TOP,
                                         Rect<float>(0.0f, 0.0f, static_cast<float>(width), 20.0f));
        if (width < 8) {
            // Not even one dot fits: nothing is drawn.
            EXPECT_EQ(nullptr, run);
            continue;
        }
        ASSERT_NE(nullptr, run);
        // Counting bytes is enough here because the letters and dots are one byte and 8 pixels
        // each.
        const float drawnWidth = 8.0f * static_cast<float>(run->m_text.size());
        EXPECT_LE(drawnWidth, static_cast<float>(width));
        // Right alignment makes this check useful: text wider than the box would start left of 0.
        EXPECT_GE(run->m_position.x, 0.0f);
        const bool fits = width >= 128;
        // Integer division drops the part of a character that does not fit. Width 100 gives (100 -
        // 24) / 8 = 9 letters and the dots, width 24 gives "..." alone, and width 20 gives 20 / 8
        // = 2 dots.
        const std::string cut =
            width >= 24 ? kSixteen.substr(0, (width - 24) / 8) + "..." : std::string(width / 8, '.');
        EXPECT_EQ(fits ? kSixteen : cut, run->m_text);
    }
}

TEST_F(TextEllipsisLayoutTest, PathRenderingMeasuresAndDrawsWithPaths)
{
    // The last argument selects path rendering. The text and the width are those of the bitmap
    // cases, so the cut must fall in the same place.
    const RecordedCall* run = layOut(kSixteen, VEK_TEXT_INDENTATION_LEFT, VEK_VERTICAL_PLACEMENT_TOP,
                                     Rect<float>(0.0f, 0.0f, 100.0f, 20.0f), 1);
    ASSERT_NE(nullptr, run);
    EXPECT_EQ("abcdefghi...", run->m_text);
    EXPECT_EQ(0u, m_setup.device().count("calculateTextExtentsBitmapRendering"));
    EXPECT_EQ(0u, m_setup.device().count("cmdDraw2DTextBitmapRendering"));
    // The number of measurements is left open, since it depends on how the cut is searched for; at
    // least one is required.
    EXPECT_LT(0u, m_setup.device().count("calculateTextExtentsPathRendering"));
}

TEST(TextBaselineOffset, FollowsTheVerticalPlacement)
{
    FontSizeMetrics metrics;
    metrics.m_ascender = 10.0f;
    metrics.m_descender = -4.0f;
    // Top placement moves down by the full font height, 10 - (-4) = 14. Bottom placement leaves
    // room for the descender, 50 - 4 = 46, and centre gives 50 / 2 + 5 = 30.
    EXPECT_EQ(14.0f, vek_getTextBaselineOffset(metrics, VEK_VERTICAL_PLACEMENT_TOP, 50.0f));
    EXPECT_EQ(46.0f, vek_getTextBaselineOffset(metrics, VEK_VERTICAL_PLACEMENT_BOTTOM, 50.0f));
    EXPECT_EQ(30.0f, vek_getTextBaselineOffset(metrics, VEK_VERTICAL_PLACEMENT_CENTER, 50.0f));
    // Values outside the three placements give no offset, which is why placement 7 in the table
    // above draws at y = 20.
    EXPECT_EQ(0.0f, vek_getTextBaselineOffset(metrics, 3, 50.0f));
    EXPECT_EQ(0.0f, vek_getTextBaselineOffset(metrics, -1, 50.0f));
}

}  // namespace test_text_ellipsis_layout
