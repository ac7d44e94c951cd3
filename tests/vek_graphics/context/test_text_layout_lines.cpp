// Lines of a text command as the recording device draws them: the fixed font
// gives ink height 14, line height ceil(18 x 1.15) = 21, line top offset 16.1
// and a space of 8 pixels; the rectangle is (10, 20, 200, 100), so the first
// baseline of a top-placed text is 34.
#include <gtest/gtest.h>

#include "vek_graphics/context/vek_test_text_layout_setup.h"

namespace vek_test {
namespace {

// Checks where the lines of a 2D text command land: one request is laid out on a recording device
// and the drawn runs are compared with positions worked out by hand. A test builds a request from
// a text, changes single fields and lays it out, either through a setup it keeps or through
// textLayoutRuns when only the runs matter. The layout's report is read through static accessors
// of TextLayoutSetup, so it can still be read after textLayoutRuns has returned. The expected
// numbers rest on every character being 8 pixels wide.
struct TextLayoutIndentationCase {
    const char* m_name;
    const char* m_text;
    vek::TextPageTypeEnum m_type;
    vek::TextIndentationEnum m_indentation;
    bool m_wrap;
    // Replaces the width of the request's rectangle: 200 has room for 25 characters, 50 for six.
    float m_width;
    // Expected runs in drawing order, each with its text, the x of its left edge and its baseline.
    std::vector<TextLayoutRun> m_runs;
};

TEST(TextLayoutLines, IndentationPlacesEachLine)
{
    // Centring alone would start this 208-pixel line at 10 + (200 - 208) / 2 = 6; the shift of 4
    // brings it back to 10 and takes "ab" from 102 to 106. With right indentation the shift is the
    // whole overflow of 8, so "ab" goes from 194 to 202.
    const std::string wide = "abcdefghijklmnopqrstuvwxyz";
    // "ab cd" is 40 pixels wide and leaves 160 of 200 free: centring adds 80 to the x of 10, right
    // indentation adds 160. Justified text gives the free width to the gap, so "cd" ends at the
    // right edge: 10 + 200 - 16 = 194. At width 50 only two words fit a line, and the second
    // starts at 10 + 50 - 16 = 44.
    const TextLayoutIndentationCase cases[] = {
        {"left", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, vek::VEK_TEXT_INDENTATION_LEFT, false, 200.0f,
         {{"ab", 10, 34}, {"cd", 34, 34}}},
        {"centre", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, vek::VEK_TEXT_INDENTATION_CENTER, false, 200.0f,
         {{"ab", 90, 34}, {"cd", 114, 34}}},
        {"right", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, vek::VEK_TEXT_INDENTATION_RIGHT, false, 200.0f,
         {{"ab", 170, 34}, {"cd", 194, 34}}},
        {"justified without wrapping keeps spaces", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE,
         vek::VEK_TEXT_INDENTATION_JUSTIFIED, false, 200.0f, {{"ab", 10, 34}, {"cd", 34, 34}}},
        {"justified spreads the last line too", "ab cd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE,
         vek::VEK_TEXT_INDENTATION_JUSTIFIED, true, 200.0f, {{"ab", 10, 34}, {"cd", 194, 34}}},
        {"justified wrapped lines", "aa bb cc dd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE,
         vek::VEK_TEXT_INDENTATION_JUSTIFIED, true, 50.0f,
         {{"aa", 10, 34}, {"bb", 44, 34}, {"cc", 10, 55}, {"dd", 44, 55}}},
        // The widest line (208) overflows by 8: every line moves right by half of it.
        {"centre with an overflowing line", "abcdefghijklmnopqrstuvwxyz\nab", vek::VEK_TEXT_PAGE_TYPE_MULTILINE,
         vek::VEK_TEXT_INDENTATION_CENTER, false, 200.0f, {{wide, 10, 34}, {"ab", 106, 55}}},
        {"right with an overflowing line", "abcdefghijklmnopqrstuvwxyz\nab", vek::VEK_TEXT_PAGE_TYPE_MULTILINE,
         vek::VEK_TEXT_INDENTATION_RIGHT, false, 200.0f, {{wide, 10, 34}, {"ab", 202, 55}}},
        {"code tab is four spaces", "a\tb", vek::VEK_TEXT_PAGE_TYPE_CODE, vek::VEK_TEXT_INDENTATION_LEFT, false,
         200.0f, {{"a", 10, 34}, {"b", 50, 34}}},
        {"a tab elsewhere belongs to the word", "a\tb", vek::VEK_TEXT_PAGE_TYPE_MULTILINE,
         vek::VEK_TEXT_INDENTATION_LEFT, false, 200.0f, {{"a\tb", 10, 34}}},
    };
    for (const TextLayoutIndentationCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        // A setup of its own for each case keeps the calls recorded for earlier cases out of
        // runs().
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(test.m_text, test.m_type);
        request.m_page.marginNewline = test.m_wrap;
        request.m_indentation = test.m_indentation;
        request.m_rect.width = test.m_width;
        layout.layOut(request);
        EXPECT_EQ(test.m_runs, layout.runs()) << layout.setup().logText();
    }
}

// The centred baseline, 75, lies halfway between the top one, 34, and the bottom one, 116. The
// value 7 matches none of the three placements; its text gets no offset at all, so the baseline is
// the rectangle's own y of 20.
TEST(TextLayoutLines, VerticalPlacementSetsTheFirstBaseline)
{
    const struct {
        // An int rather than the enumeration, so that the table can also hold a value outside the
        // three placements.
        int m_placement;
        float m_baseline;
    } cases[] = {{vek::VEK_VERTICAL_PLACEMENT_TOP, 34}, {vek::VEK_VERTICAL_PLACEMENT_BOTTOM, 116},
                 {vek::VEK_VERTICAL_PLACEMENT_CENTER, 75}, {7, 20}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_placement);
        TextLayoutRequest request = textLayoutRequest("ab");
        request.m_page.vPlacement = static_cast<vek::VerticalPlacementEnum>(test.m_placement);
        EXPECT_EQ((std::vector<TextLayoutRun>{{"ab", 10, test.m_baseline}}), textLayoutRuns(request));
    }
}

// The margins come off the rectangle before the text is placed: x is 10 + 5 = 15, y is 20 + 3 =
// 23, the width is 200 - 5 - 7 = 188 and the height 100 - 3 - 2 = 95. Right indentation then
// starts the 40-pixel text at 15 + 188 - 40 = 163, on the baseline 23 + 14 = 37.
TEST(TextLayoutLines, MarginsShrinkTheContentRectangle)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab cd");
    request.m_indentation = vek::VEK_TEXT_INDENTATION_RIGHT;
    request.m_page.marginLeft = 5.0;
    request.m_page.marginRight = 7.0;
    request.m_page.marginTop = 3.0;
    request.m_page.marginBottom = 2.0;
    layout.layOut(request);

    EXPECT_EQ((std::vector<TextLayoutRun>{{"ab", 163, 37}, {"cd", 187, 37}}), layout.runs());
    const vek::Rect<float> content(15.0f, 23.0f, 188.0f, 95.0f);
    EXPECT_EQ(content, TextLayoutSetup::feedback().rect);
    // Whole lines that fit the reduced height: 95 / 21 rounds down to 4, whatever number of lines
    // the text has.
    EXPECT_EQ(4u, TextLayoutSetup::feedback().visibleLineCount);
    for (const RecordedCall* call : layout.device().callsNamed("cmdDraw2DTextBitmapRendering")) {
        EXPECT_EQ(content, call->m_rect);
    }
}

struct TextLayoutBreakCase {
    const char* m_name;
    const char* m_text;
    vek::TextPageTypeEnum m_type;
    bool m_wrap;
    // Limits the lines made by wrapping, counted afresh after each line feed: with a limit of 1,
    // "aaa\nbbb ccc" keeps "aaa" and "bbb" and loses only "ccc".
    uint32_t m_maxNewlines;
    std::vector<TextLayoutRun> m_runs;
    // Counts lines, not runs: three words on one line give 1, and the empty line after a final
    // line feed counts although it draws nothing.
    uint32_t m_lineCount;
};

// In 50 pixels "aaa bbb" (56) does not fit, so each word gets its own line, 21 below the last. A
// word too long for an empty line is cut after the six characters that fit (48). Line breaks split
// multiline text with or without wrapping, while a single-line page leaves them inside the word.
TEST(TextLayoutLines, LinesBreakAtLineBreaksAndWrapAtTheMargin)
{
    const uint32_t unlimited = 0xFFFFFFFFu;
    const TextLayoutBreakCase cases[] = {
        {"wrapped words", "aaa bbb ccc", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, true, unlimited,
         {{"aaa", 10, 34}, {"bbb", 10, 55}, {"ccc", 10, 76}}, 3},
        {"at most two lines", "aaa bbb ccc", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, true, 2,
         {{"aaa", 10, 34}, {"bbb", 10, 55}}, 2},
        {"zero lines count as one", "aaa bbb ccc", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, true, 0, {{"aaa", 10, 34}}, 1},
        {"a long first word is cut", "abcdefghij", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, true, unlimited,
         {{"abcdef", 10, 34}, {"ghij", 10, 55}}, 2},
        {"no wrapping without the flag", "aaa bbb ccc", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, false, unlimited,
         {{"aaa", 10, 34}, {"bbb", 42, 34}, {"ccc", 74, 34}}, 1},
        {"line feed", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, false, unlimited, {{"ab", 10, 34}, {"cd", 10, 55}},
         2},
        {"carriage return and line feed count once", "ab\r\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, false, unlimited,
         {{"ab", 10, 34}, {"cd", 10, 55}}, 2},
        {"carriage return alone", "ab\rcd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, false, unlimited,
         {{"ab", 10, 34}, {"cd", 10, 55}}, 2},
        {"a final line feed opens an empty line", "ab\n", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, false, unlimited,
         {{"ab", 10, 34}}, 2},
        {"single line keeps line feeds in the word", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, false, unlimited,
         {{"ab\ncd", 10, 34}}, 1},
        {"line feeds end lines of wrapped text", "aaa\nbbb ccc", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, true, 1,
         {{"aaa", 10, 34}, {"bbb", 10, 55}}, 2},
    };
    for (const TextLayoutBreakCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        TextLayoutRequest request = textLayoutRequest(test.m_text, test.m_type);
        request.m_page.marginNewline = test.m_wrap;
        request.m_page.marginMaxNewlines = test.m_maxNewlines;
        request.m_rect.width = 50.0f;
        EXPECT_EQ(test.m_runs, textLayoutRuns(request));
        EXPECT_EQ(test.m_lineCount, TextLayoutSetup::feedback().lineCount);
    }
}

// Not even one character fits, so cutting a word could never make progress. The layout has to stop
// instead of looping: it draws nothing, counts one line and does not go on to the text after the
// line feed. Zero and negative widths end the same way.
TEST(TextLayoutLines, WrappedTextInABoxNarrowerThanACharacterEnds)
{
    for (const float width : {5.0f, 0.0f, -20.0f}) {
        SCOPED_TRACE(width);
        TextLayoutRequest request = textLayoutRequest("ab cd\nef", vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
        request.m_page.marginNewline = 1;
        request.m_rect.width = width;

        EXPECT_TRUE(textLayoutRuns(request).empty());
        EXPECT_EQ(1u, TextLayoutSetup::feedback().lineCount);
    }
}

// Scrolling by three lines puts "l3" on the first baseline, 34, and drawing starts one line
// earlier with "l2" at 34 - 21 = 13. The horizontal skip of 5 moves each run from x 10 to 5. The
// line count still covers the lines that were scrolled past.
TEST(TextLayoutLines, ScrollingStartsOneLineAboveTheView)
{
    TextLayoutRequest request = textLayoutRequest("l0\nl1\nl2\nl3\nl4", vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
    request.m_page.skipPosition.y = 3;
    request.m_page.skipPosition.x = 5;

    EXPECT_EQ((std::vector<TextLayoutRun>{{"l2", 5, 13}, {"l3", 5, 34}, {"l4", 5, 55}}), textLayoutRuns(request));
    EXPECT_EQ(5u, TextLayoutSetup::feedback().lineCount);
}

// The box ends at 20 + 30 = 50. Line "2" passes with 76 - 42 = 34, line "3" fails with 97 - 42 =
// 55. Counting goes on past the last drawn line, so the report gives all ten.
TEST(TextLayoutLines, LinesFarBelowTheBoxAreCountedNotDrawn)
{
    TextLayoutRequest request = textLayoutRequest("0\n1\n2\n3\n4\n5\n6\n7\n8\n9", vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
    request.m_rect.height = 30.0f;

    // A line is drawn while its baseline minus two line heights stays within the box.
    EXPECT_EQ((std::vector<TextLayoutRun>{{"0", 10, 34}, {"1", 10, 55}, {"2", 10, 76}}), textLayoutRuns(request));
    EXPECT_EQ(10u, TextLayoutSetup::feedback().lineCount);
    EXPECT_EQ(1u, TextLayoutSetup::feedback().visibleLineCount);
}

// The lower limit must include the box's y. Measured against the height of 100 alone, even the
// first line (514 - 42 = 472) would be dropped.
TEST(TextLayoutLines, BoxPlacedLowerThanItsHeightShowsAllItsLines)
{
    TextLayoutRequest request = textLayoutRequest("a\nb\nc", vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
    request.m_rect.y = 500.0f;

    EXPECT_EQ((std::vector<TextLayoutRun>{{"a", 10, 514}, {"b", 10, 535}, {"c", 10, 556}}), textLayoutRuns(request));
}

struct TextLayoutWidthCase {
    const char* m_name;
    const char* m_text;
    vek::TextPageTypeEnum m_type;
    bool m_wrap;
    float m_x;
    // Expected textWidth, an unsigned number, so a negative result has to be cut off at zero: "a"
    // at x 100 would give 8 + 8 - 100.
    uint32_t m_textWidth;
};

TEST(TextLayoutLines, FeedbackReportsTheWidestLineAndTheCounts)
{
    // Widest line plus the maximum advance (8), less the content x (10) unless wrapped or code.
    const TextLayoutWidthCase cases[] = {
        {"one line", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, false, 10, 38},
        {"widest of several", "a\nabcdef", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, false, 10, 46},
        {"wrapped text reports the content width", "ab cd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, true, 10, 200},
        {"code keeps the content x", "ab cd", vek::VEK_TEXT_PAGE_TYPE_CODE, false, 10, 48},
        {"never below zero", "a", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, false, 100, 0},
    };
    for (const TextLayoutWidthCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(test.m_text, test.m_type);
        request.m_rect.x = test.m_x;
        request.m_page.marginNewline = test.m_wrap;
        const vek::Matrix3x3<float> transform = textLayoutTranslation(3.0f, 4.0f);
        // The request keeps only a pointer, so the matrix has to live until layOut returns.
        request.m_transform = &transform;
        layout.layOut(request);

        // Stops the test before it reads a report left by an earlier case. Expecting 1 on each
        // pass also means that the count starts again with each setup.
        ASSERT_EQ(1, TextLayoutSetup::s_feedbackCalls());
        const vek::Draw2DTextFeedback& feedback = TextLayoutSetup::feedback();
        EXPECT_EQ(test.m_textWidth, feedback.textWidth);
        // The rectangle is reported untransformed; the translation by (3, 4) travels beside it in
        // its own field.
        EXPECT_EQ(vek::Rect<float>(test.m_x, 20.0f, 200.0f, 100.0f), feedback.rect);
        EXPECT_EQ(transform, feedback.transform);
        EXPECT_EQ(4u, feedback.visibleLineCount);
        EXPECT_FALSE(feedback.cursorFound);
        EXPECT_FALSE(feedback.pointerTested);
        EXPECT_EQ(vek::Draw2DTextFeedback::kNoPointerIndex, feedback.pointerIndex);
    }
}

}  // namespace
}  // namespace vek_test
