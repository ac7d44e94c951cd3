// The insert cursor, selection rectangles and the pointer hit test of a text
// layout on the recording device (8 pixels per character, first baseline 34,
// line height 21, line top 34 - 16.1).
#include <gtest/gtest.h>

#include "vek_graphics/context/vek_test_text_layout_setup.h"

namespace vek_test {
namespace {

// The first baseline less the font height of 14 times 1.15, so 34 - 16.1 = 17.9. It lies above the
// content top of 20.
constexpr float kTextLayoutFirstTop = 34.0f - 14.0f * 1.15f;

struct TextLayoutCursorCase {
    const char* m_name;
    const char* m_text;
    vek::TextPageTypeEnum m_type;
    // A byte offset into the text, not a character or run number.
    uint32_t m_cursor;
    // Whether the request carries the cursor attribute; the cursor is enabled on the page in
    // either case.
    bool m_cursorAttribute;
    // Expected: found, line, x, y and whether the context inserted it between runs.
    bool m_found;
    uint32_t m_line;
    // Position before the transform. The x is 10 + 8 for each character before the cursor on its
    // line, and the y is 10.5, half a line, below the line's start in the box: 20 + 10.5 = 30.5,
    // then 51.5.
    float m_x;
    float m_y;
    bool m_inserted;
};

TEST(TextLayoutEditing, CursorIsReportedOnceWhereverItStands)
{
    // A run draws the cursor when it stands inside the run or at either end. Between two spaces or
    // on an empty line no run touches it, so the context inserts it by itself, and only if the
    // attribute is present. An offset past the end counts as the end: 9 in a text of 5 bytes gives
    // 10 + 5 x 8 = 50.
    const TextLayoutCursorCase cases[] = {
        {"start of the text", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 0, true, true, 0, 10, 30.5f, false},
        {"end of a word", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 2, true, true, 0, 26, 30.5f, false},
        {"start of a word", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 3, true, true, 0, 34, 30.5f, false},
        {"end of the text", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 5, true, true, 0, 50, 30.5f, false},
        {"past the end is the end", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 9, true, true, 0, 50, 30.5f, false},
        {"between two spaces", "ab  cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 3, true, true, 0, 34, 30.5f, true},
        {"on an empty last line", "ab\n", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, 3, true, true, 1, 10, 51.5f, true},
        {"second line", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, 4, true, true, 1, 18, 51.5f, false},
        {"no cursor attribute, nothing between runs", "ab  cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 3, false,
         false, 0, 0, 0, false},
    };
    for (const TextLayoutCursorCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(test.m_text, test.m_type);
        request.m_page.enableCursor = 1;
        request.m_page.drawCursor = 1;
        request.m_page.cursorPositionInBytes = test.m_cursor;
        request.m_cursor = test.m_cursorAttribute;
        // The request stores a pointer to this matrix, so it must live until the layout is done.
        const vek::Matrix3x3<float> transform = textLayoutTranslation(100.0f, 200.0f);
        request.m_transform = &transform;
        layout.layOut(request);

        const vek::Draw2DTextFeedback& feedback = TextLayoutSetup::feedback();
        EXPECT_EQ(test.m_found, feedback.cursorFound != 0);
        const std::vector<const RecordedCall*> inserted = layout.device().callsNamed("cmdDraw2DTextInsertCursor");
        EXPECT_EQ(test.m_inserted ? 1u : 0u, inserted.size());
        size_t drawnByRuns = 0;
        for (const RecordedCall* call : layout.device().callsNamed("cmdDraw2DTextBitmapRendering")) {
            drawnByRuns += call->m_cursorDrawn ? 1 : 0;
        }
        // The cursor must come from exactly one source, a run or the context; two would draw it
        // twice.
        EXPECT_EQ(test.m_found && !test.m_inserted ? 1u : 0u, drawnByRuns);
        // Without a cursor, the remaining expected values in the row are placeholders and are not
        // compared.
        if (!test.m_found) {
            continue;
        }
        EXPECT_EQ(test.m_line, feedback.cursorLine);
        // The position includes the transform, while the offset is relative to the content origin
        // and ignores it. At the start of the text they are (110, 230.5) and (0, 10.5).
        EXPECT_EQ(vek::Vector2<float>(test.m_x + 100.0f, test.m_y + 200.0f), feedback.cursorPosition);
        EXPECT_EQ(vek::Vector2<float>(test.m_x - 10.0f, test.m_y - 20.0f), feedback.cursorOffset);
        if (test.m_inserted) {
            // An inserted cursor is handed over at the baseline, 34 or 55, and not at the middle
            // of the line that the feedback reports.
            const float baseline = 34.0f + 21.0f * static_cast<float>(test.m_line);
            EXPECT_EQ(vek::Vector2<float>(test.m_x, baseline), inserted[0]->m_position);
            EXPECT_EQ(vek::Rect<float>(10.0f, 20.0f, 200.0f, 100.0f), inserted[0]->m_rect);
            EXPECT_TRUE(inserted[0]->m_flag);
            // The line top contains 16.1, which a float cannot hold exactly, so this comparison
            // allows for rounding.
            EXPECT_FLOAT_EQ(baseline - 14.0f * 1.15f, inserted[0]->m_lineTop);
            EXPECT_EQ(21.0f, inserted[0]->m_lineHeight);
        }
    }
}

TEST(TextLayoutEditing, CursorOnAWrappedBoundaryIsDrawnOnce)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("abcdefghij", vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
    request.m_page.marginNewline = 1;
    request.m_page.enableCursor = 1;
    // Six characters take 48 of the 50 pixels, so the text wraps into "abcdef" and "ghij". Offset
    // 6 is both the end of the first run and the start of the second.
    request.m_page.cursorPositionInBytes = 6;
    request.m_rect.width = 50.0f;
    request.m_cursor = true;
    layout.layOut(request);

    const std::vector<const RecordedCall*> runs = layout.device().callsNamed("cmdDraw2DTextBitmapRendering");
    ASSERT_EQ(2u, runs.size());
    EXPECT_TRUE(runs[0]->m_cursorDrawn);
    EXPECT_TRUE(runs[0]->m_cursorEnabled);
    EXPECT_FALSE(runs[1]->m_cursorEnabled);
    EXPECT_EQ(0u, TextLayoutSetup::feedback().cursorLine);
    EXPECT_EQ(48.0f, TextLayoutSetup::feedback().cursorOffset.x);
}

TEST(TextLayoutEditing, CursorOnAScrolledAwayLineIsReportedAtItsOwnPlace)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("l0\nl1\nl2\nl3\nl4", vek::VEK_TEXT_PAGE_TYPE_MULTILINE);
    request.m_page.skipPosition.y = 3;
    request.m_page.enableCursor = 1;
    request.m_page.cursorPositionInBytes = 1;
    layout.layOut(request);

    // Line 0 is two lines above the first drawn line (line 2 at 13).
    EXPECT_EQ((std::vector<TextLayoutRun>{{"l0", 10, -29}, {"l2", 10, 13}, {"l3", 10, 34}, {"l4", 10, 55}}),
              layout.runs());
    const vek::Draw2DTextFeedback& feedback = TextLayoutSetup::feedback();
    EXPECT_TRUE(feedback.cursorFound);
    EXPECT_EQ(0u, feedback.cursorLine);
    // The offset counts the scrolled lines back in: as if nothing were scrolled.
    EXPECT_EQ(vek::Vector2<float>(8.0f, 10.5f), feedback.cursorOffset);
}

struct TextLayoutSelectionCase {
    const char* m_name;
    const char* m_text;
    vek::TextPageTypeEnum m_type;
    // Byte offsets that may come in either order; the selection covers the bytes from the smaller
    // one up to the larger one.
    uint32_t m_start;
    uint32_t m_end;
    bool m_underline;
    bool m_attribute;
    // One rectangle for each line touched, from top to bottom; empty when nothing is to be drawn.
    std::vector<vek::Rect<float>> m_rects;
};

TEST(TextLayoutEditing, SelectionRectanglesSpanTheSelectedCharacters)
{
    const float top = kTextLayoutFirstTop;
    // Bytes 1 to 4 of "ab cd" are "b", the space and "c": one rectangle at 10 + 8 = 18, 24 pixels
    // wide, although the text is drawn as two runs. A selected line break counts as 8 more pixels,
    // so "b" with its break is 16 wide. Underlining gives a strip 1 pixel high, 1 below the
    // baseline: 35, then 56.
    const TextLayoutSelectionCase cases[] = {
        {"inside one line", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 1, 4, false, true, {{18, top, 24, 21}}},
        {"given backwards", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 4, 1, false, true, {{18, top, 24, 21}}},
        {"whole text", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 0, 5, false, true, {{10, top, 40, 21}}},
        {"only the space", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 2, 3, false, true, {{26, top, 8, 21}}},
        {"underlined", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 1, 4, true, true, {{18, 35, 24, 1}}},
        {"over a line break", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, 1, 4, false, true,
         {{18, top, 16, 21}, {10, top + 21, 8, 21}}},
        {"underlined lines", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, 1, 4, true, true,
         {{18, 35, 16, 1}, {10, 56, 8, 1}}},
        {"empty selection", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 2, 2, false, true, {}},
        {"no selection attribute", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, 1, 4, false, false, {}},
    };
    for (const TextLayoutSelectionCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(test.m_text, test.m_type);
        request.m_page.enableSelection = 1;
        request.m_page.underlineSelection = test.m_underline;
        request.m_page.textSelectionStartPositionInBytes = test.m_start;
        request.m_page.textSelectionEndPositionInBytes = test.m_end;
        request.m_selection = test.m_attribute;
        layout.layOut(request);

        std::vector<vek::Rect<float>> rects;
        for (const RecordedCall* call : layout.device().callsNamed("cmdDraw2DTextInsertSelectionRect")) {
            rects.push_back(call->m_rect);
            // The rectangles must go to the text command of the first text record.
            EXPECT_EQ(layout.textRecords()[0], call->m_textCommand);
        }
        // The sizes have to match before the loop reads both lists by the same index.
        ASSERT_EQ(test.m_rects.size(), rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FLOAT_EQ(test.m_rects[i].x, rects[i].x) << i;
            EXPECT_FLOAT_EQ(test.m_rects[i].y, rects[i].y) << i;
            EXPECT_FLOAT_EQ(test.m_rects[i].width, rects[i].width) << i;
            EXPECT_FLOAT_EQ(test.m_rects[i].height, rects[i].height) << i;
        }
    }
}

struct TextLayoutPointerCase {
    const char* m_name;
    const char* m_text;
    vek::TextPageTypeEnum m_type;
    vek::Vector2<float> m_point;
    // Whole lines added to the point before the hit test.
    int32_t m_lineOffset;
    bool m_inLayer;
    // Expected byte offset into the whole text, line breaks included, or the value for no hit.
    uint32_t m_index;
};

TEST(TextLayoutEditing, PointerHitsGiveByteOffsets)
{
    const uint32_t none = vek::Draw2DTextFeedback::kNoPointerIndex;
    // Points are relative to the content origin (10, 20) unless given in layer
    // coordinates, where the command's transform moves by (100, 200).
    const TextLayoutPointerCase cases[] = {
        {"in a run", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {12, 5}, 0, false, 1},
        {"in the second run", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {33, 5}, 0, false, 4},
        {"left half of a separator", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {17, 5}, 0, false, 2},
        {"right half of a separator", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {21, 5}, 0, false, 3},
        {"past the end", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {60, 5}, 0, false, 5},
        {"below the last line", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, {60, 60}, 0, false, 5},
        {"right of a line that is not the last", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, {60, 5}, 0, false,
         none},
        {"above the text", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {5, -30}, 0, false, none},
        {"line offset moves down a line", "ab\ncd", vek::VEK_TEXT_PAGE_TYPE_MULTILINE, {2, 5}, 1, false, 3},
        {"layer coordinates", "ab cd", vek::VEK_TEXT_PAGE_TYPE_SINGLELINE, {122, 225}, 0, true, 1},
    };
    for (const TextLayoutPointerCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(test.m_text, test.m_type);
        const vek::Matrix3x3<float> transform = textLayoutTranslation(100.0f, 200.0f);
        // The transform is set for each row, so the points relative to the content also show that
        // it is not applied to them.
        request.m_transform = &transform;
        vek::PointerFeedbackQuery query;
        query.point = test.m_point;
        query.lineOffset = test.m_lineOffset;
        query.inLayerCoordinates = test.m_inLayer;
        request.m_query = &query;
        layout.layOut(request);

        // A test that hits nothing still counts as done, so a caller can tell a miss from a query
        // that was never handled.
        EXPECT_TRUE(TextLayoutSetup::feedback().pointerTested);
        EXPECT_EQ(test.m_index, TextLayoutSetup::feedback().pointerIndex);
    }
}

TEST(TextLayoutEditing, PointerInARunAsksTheDeviceWithTheRunOrigin)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab cd");
    vek::PointerFeedbackQuery query;
    query.point = vek::Vector2<float>(33.0f, 5.0f);
    request.m_query = &query;
    layout.layOut(request);

    // The first recorded query must already be for "cd"; the run "ab", which the point misses, is
    // not asked before it.
    const RecordedCall* call = layout.device().find("pointInTextToRender");
    ASSERT_NE(nullptr, call);
    EXPECT_EQ("cd", call->m_text);
    // The run starts after three characters, at 10 + 24 = 34, and its y is the top of the content,
    // not the baseline. The point is moved by the same origin: (33 + 10, 5 + 20) = (43, 25).
    EXPECT_EQ(vek::Vector2<float>(34.0f, 20.0f), call->m_position);
    EXPECT_EQ(vek::Vector2<float>(43.0f, 25.0f), call->m_position2);
    // Five rows of 21 cover the 100-pixel box.
    EXPECT_EQ(105.0, call->m_value);
}

}  // namespace
}  // namespace vek_test
