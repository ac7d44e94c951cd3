/*
 * Turns one text command into device draw calls and a feedback record, line by line. The
 * constructor takes the break rules, the clamped cursor and the ordered selection from the
 * command's text page. run() then breaks the text from its first byte and hands the lines that are
 * in view or hold the cursor to layOutLine(), which moves a pen from separator to separator while
 * it draws runs, places the cursor, grows the selection and tests the pointer. Cursor and pointer
 * results latch in the feedback: the first find ends that search, so the order of lines and runs
 * matters.
 */
#include "vek_graphics/context/vek_text_layout_lines.h"

#include "vek_common/math/vek_vector3.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_graphics/context/vek_code_syntax.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"
#include "vek_graphics/context/vek_text_line_breaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vek {

namespace {

// Drops the fraction towards zero: 12.7 gives 12, -3.5 gives -3. Pens stay fractional and pass
// through here when something is placed, so rounding errors do not add up along a line.
float truncateTextPosition(float p_value)
{
    return std::trunc(p_value);
}

// Where the layout stands on one line.
struct TextLayoutLineState {
    const TextLine* line;
    uint32_t index;
    float baseline;
    // Truncated baseline minus the line top offset.
    float top;
    // Pen position before the first run, with alignment and horizontal scroll applied but not yet
    // truncated.
    float startX;
    // Pen width of a space on this line (justified lines spread them).
    float separatorWidth;
    // Lines in the view get numbers, selection and the pointer test.
    bool_t inView;
    // Selected extent so far, handed to the device's text calls and widened by growSelection(). It
    // counts as a selection once hasSelection is set.
    float selectionMinX;
    float selectionMaxX;
    bool_t hasSelection;
};

// Serves a single layout: it keeps references to the input and the feedback, so both must outlive
// it, and run() is meant to be called once because its finds stay latched in the feedback.
class TextLineLayoutRun {
public:
    TextLineLayoutRun(const TextLineLayoutInput& p_input, Draw2DTextFeedback& p_feedback)
        : m_in(p_input),
          m_command(*p_input.command),
          m_page(p_input.command->m_textPage),
          m_feedback(p_feedback),
          m_device(p_input.measurer.device),
          m_text(p_input.command->m_text->getData()),
          m_length(p_input.command->m_text->getLength()),
          m_content(p_input.contentRect),
          m_lineHeight(p_input.metrics.lineHeight),
          m_inkHeight(p_input.metrics.inkHeight)
    {
        const bool_t code = m_page.pageType == VEK_TEXT_PAGE_TYPE_CODE;
        const bool_t password = m_page.pageType == VEK_TEXT_PAGE_TYPE_PASSWORD;
        m_rules.text = m_text;
        m_rules.length = m_length;
        m_rules.breakAtLineBreaks =
            m_page.pageType == VEK_TEXT_PAGE_TYPE_MULTILINE || m_page.pageType == VEK_TEXT_PAGE_TYPE_CODE;
        m_rules.spacesSeparate = !(password && p_input.measurer.mask != nullptr);
        m_rules.tabsSeparate = code;
        m_rules.wrap = m_page.marginNewline;
        m_rules.maxWrappedLines = std::max<uint32_t>(m_page.marginMaxNewlines, 1);
        m_rules.contentWidth = m_content.width;
        m_rules.spaceAdvance = p_input.metrics.spaceAdvance;

        // Byte positions from the page may lie beyond the text, so they are clamped: 9 in a text
        // of 5 bytes becomes 5, its end.
        m_cursor = m_text + std::min<size_t>(m_page.cursorPositionInBytes, m_length);
        size_t selectionStart = std::min<size_t>(m_page.textSelectionStartPositionInBytes, m_length);
        size_t selectionEnd = std::min<size_t>(m_page.textSelectionEndPositionInBytes, m_length);
        // After the swap start <= end holds, which the range tests below rely on: 7 and 3 become
        // [3, 7).
        if (selectionStart > selectionEnd) {
            std::swap(selectionStart, selectionEnd);
        }
        m_selectionStart = selectionStart;
        m_selectionEnd = selectionEnd;
        m_insertCursor = m_page.enableCursor && m_command.m_cursorDeviceMaterial != nullptr;
        // An empty selection or a missing material turns off the selection rectangles and the
        // boundary growth.
        m_selecting = m_page.enableSelection && m_command.m_selectionDeviceMaterial != nullptr &&
                      selectionStart < selectionEnd;
        // Height of the rows the content touches, a partial one included: a height of 100 with
        // lines of 28 gives 4 rows, 112. The test on the line height avoids a division by zero.
        const float rows = m_lineHeight > 0.0f ? std::ceil(m_content.height / m_lineHeight) : 0.0f;
        m_visibleHeight = rows * m_lineHeight;
    }

    // Breaks the lines above and below the view too: where a line starts is known from the line
    // before it, and the line count, the widest width and the cursor concern the whole text.
    void run()
    {
        const uint32_t scrollLine = m_page.skipPosition.y;
        float baseline = m_content.y + m_in.firstBaselineOffset;
        uint32_t firstDrawn = 0;
        if (scrollLine > 0) {
            // One line above the view, so that a partly scrolled line shows.
            baseline -= m_lineHeight;
            firstDrawn = scrollLine - 1;
        }
        bool_t visible = m_content.y < baseline + m_lineHeight;

        // How far the widest line exceeds the content, so that it starts at the left edge and
        // scrolling can reach all of it. With a content width of 100 and a widest line of 140 this
        // is 40: that line starts at 0 for both alignments, while a line of 60 starts at 40
        // centred and at 80 on the right.
        if ((m_command.m_indentation == VEK_TEXT_INDENTATION_CENTER ||
             m_command.m_indentation == VEK_TEXT_INDENTATION_RIGHT) &&
            !m_page.marginNewline) {
            m_overflow = std::max(measureWidestTextLine(m_rules, m_in.measurer) - m_content.width, 0.0f);
        }

        uint32_t widest = 0;
        size_t start = 0;
        uint32_t index = 0;
        for (;;) {
            const TextLine line = breakTextLine(m_rules, m_in.measurer, start, index);
            const float width = std::trunc(line.width + m_in.metrics.maxAdvance);
            if (width > static_cast<float>(widest)) {
                widest = static_cast<uint32_t>(std::min(width, 4294967295.0f));
            }
            const size_t cursor = static_cast<size_t>(m_cursor - m_text);
            const bool_t holdsCursor =
                m_page.enableCursor && cursor >= line.start && (cursor < line.next || line.last);
            if (index >= firstDrawn) {
                layOutLine(line, index, baseline, visible, holdsCursor);
                baseline += m_lineHeight;
                // Once this turns 0 it stays 0. With a content height of 100 from y 0, lines of 20
                // and a first baseline of 16, the baseline 136 still passes (136 - 40 = 96) and
                // 156 does not.
                visible = visible && baseline - 2.0f * m_lineHeight <= m_content.y + m_content.height;
            } else if (holdsCursor) {
                // Drawn at its own place above the view so that the cursor is reported.
                layOutLine(line, index, baseline - static_cast<float>(firstDrawn - index) * m_lineHeight, 0, 1);
            }
            ++index;
            // The second test ends the loop if a line makes no progress, which would otherwise
            // repeat the same start endlessly.
            if (line.last || line.next <= start) {
                break;
            }
            start = line.next;
        }
        m_feedback.lineCount = index;
        m_feedback.textWidth = widest;
        // Set even when nothing was hit, which tells a miss from a layout without a query.
        if (m_in.hasPointerQuery) {
            m_feedback.pointerTested = 1;
        }
        // Waits for the end of the loop because the cursor may turn up on any line, including one
        // outside the view.
        if (m_feedback.cursorFound) {
            finishCursor();
        }
    }

private:
    float getLineStartX(float p_width) const
    {
        const float scrollX = static_cast<float>(m_page.skipPosition.x);
        switch (m_command.m_indentation) {
        case VEK_TEXT_INDENTATION_CENTER:
            return m_content.x + (m_content.width - p_width + m_overflow) * 0.5f - scrollX;
        case VEK_TEXT_INDENTATION_RIGHT:
            return m_content.x + m_content.width - p_width + m_overflow - scrollX;
        default:
            return m_content.x - scrollX;
        }
    }

    // A line outside the view that holds the cursor takes the same path as a visible one, since
    // drawing its runs is what finds the cursor; inView then holds back its number, selection
    // rectangle and pointer tests.
    void layOutLine(const TextLine& p_line, uint32_t p_index, float p_baseline, bool_t p_visible,
                    bool_t p_holdsCursor)
    {
        if (!p_visible && !p_holdsCursor) {
            return;
        }
        TextLayoutLineState state;
        state.line = &p_line;
        state.index = p_index;
        state.baseline = p_baseline;
        state.top = truncateTextPosition(p_baseline) - m_in.metrics.lineTopOffset;
        state.startX = getLineStartX(p_line.width);
        state.separatorWidth = m_rules.spaceAdvance;
        if (m_command.m_indentation == VEK_TEXT_INDENTATION_JUSTIFIED && m_page.marginNewline &&
            p_line.separatorCount > 0) {
            const float count = static_cast<float>(p_line.separatorCount);
            // Shares the free width among the separators. With a content width of 200, a line of
            // 180 and 4 spaces of 5, each becomes (200 - 180 + 20) / 4 = 10, and the words' 160
            // plus 40 fill the line.
            state.separatorWidth = (m_content.width - p_line.width + count * m_rules.spaceAdvance) / count;
        }
        state.inView = p_visible;
        // The extent starts inverted, right edge as minimum and left edge as maximum, so that the
        // first position inside the content sets both ends.
        state.selectionMinX = m_content.x + m_content.width;
        state.selectionMaxX = m_content.x;
        state.hasSelection = 0;

        if (p_visible && m_in.numberColumn.width > 0.0f) {
            drawLineNumber(state);
        }

        float pen = state.startX;
        size_t runStart = p_line.start;
        for (;;) {
            // A run is empty at a leading or trailing separator and between two adjacent ones. Its
            // boundaries are still visited below, so the cursor and the selection work there too.
            size_t runEnd = runStart;
            while (runEnd < p_line.end && !m_rules.isSeparator(m_text[runEnd])) {
                ++runEnd;
            }
            const float runX = pen;
            bool_t cursorDrawn = 0;
            if (runEnd > runStart) {
                pen += drawRun(state, runStart, runEnd, runX, cursorDrawn);
            }
            // The boundaries are tried after the run, and just when its draw call did not report
            // the cursor, so that it is not drawn twice.
            if (!cursorDrawn) {
                insertCursorAtBoundary(state, runStart, runX);
                insertCursorAtBoundary(state, runEnd, pen);
            }
            extendSelectionAtBoundary(state, runStart, runX);
            extendSelectionAtBoundary(state, runEnd, pen);
            if (state.inView && runEnd > runStart) {
                testPointerInRun(state, runStart, runEnd, runX, pen);
            }
            if (runEnd >= p_line.end) {
                break;
            }
            // Must keep the factor of four that the line breaker uses for a tab, or the drawn line
            // would differ from its measured width.
            const float width =
                m_text[runEnd] == '\t' ? 4.0f * state.separatorWidth : state.separatorWidth;
            if (state.inView) {
                testPointerAtSeparator(state, runEnd, pen, width);
            }
            pen += width;
            runStart = runEnd + 1;
        }

        if (m_selecting && p_line.endsAtLineBreak && m_selectionStart <= p_line.end && p_line.end < m_selectionEnd) {
            growSelection(state, truncateTextPosition(pen + state.separatorWidth));
        }
        if (state.inView && m_selecting && state.hasSelection) {
            Rect<float> rect(state.selectionMinX, state.top, state.selectionMaxX - state.selectionMinX, m_lineHeight);
            // An underline replaces the full band: one pixel high, one pixel below the truncated
            // baseline.
            if (m_page.underlineSelection) {
                rect.y = truncateTextPosition(p_baseline) + 1.0f;
                rect.height = 1.0f;
            }
            m_device->cmdDraw2DTextInsertSelectionRect(m_in.commandBuffer, m_command.m_deviceTextCommand, rect);
        }
        // Nothing was hit although the point is right of the last line's start and not above its
        // ink, so it counts as the end of the text.
        if (state.inView && p_line.last && m_in.hasPointerQuery && !hasPointerHit() &&
            m_in.pointerPoint.x >= state.startX && m_in.pointerPoint.y >= p_baseline - m_inkHeight) {
            m_feedback.pointerIndex = static_cast<uint32_t>(m_length);
        }
    }

    // Draws [p_start, p_end) at p_x; answers the pen advance.
    float drawRun(TextLayoutLineState& p_state, size_t p_start, size_t p_end, float p_x, bool_t& p_cursorDrawn)
    {
        // Without categories the whole run is one piece in the command's own record.
        if (m_in.categories == nullptr) {
            TextExtents extents;
            m_in.measurer.measure(m_text + p_start, p_end - p_start, 0.0f, extents);
            drawPiece(p_state, m_command.m_deviceTextCommand, p_start, p_end, p_x, p_cursorDrawn);
            return extents.m_advanceX;
        }
        float pen = p_x;
        size_t piece = p_start;
        while (piece < p_end) {
            const uint8_t category = m_in.categories[piece];
            size_t pieceEnd = piece + 1;
            while (pieceEnd < p_end && m_in.categories[pieceEnd] == category) {
                ++pieceEnd;
            }
            // A category out of range or without a record of its own falls back to the command's
            // record, so its text is still drawn.
            DeviceDraw2DTextCommand* record = category < ComposedDraw2DTextCommand::kSyntaxCategoryCount
                                                  ? m_command.m_syntaxTextCommands[category]
                                                  : nullptr;
            if (record == nullptr) {
                record = m_command.m_deviceTextCommand;
            }
            TextExtents extents;
            m_in.measurer.measure(m_text + piece, pieceEnd - piece, 0.0f, extents);
            bool_t drawn = 0;
            drawPiece(p_state, record, piece, pieceEnd, pen, drawn);
            // Merged rather than overwritten, because a later piece without the cursor must not
            // hide that an earlier one drew it.
            p_cursorDrawn = p_cursorDrawn || drawn;
            pen += extents.m_advanceX;
            piece = pieceEnd;
        }
        return pen - p_x;
    }

    void drawPiece(TextLayoutLineState& p_state, DeviceDraw2DTextCommand* p_record, size_t p_start, size_t p_end,
                   float p_x, bool_t& p_cursorDrawn)
    {
        const Vector2<float> origin(truncateTextPosition(p_x), truncateTextPosition(p_state.baseline));
        float cursorX = 0.0f;
        bool_t lineHasSelection = 0;
        // Off as soon as the cursor is found, so that the following pieces and lines neither draw
        // nor report it again.
        const bool_t enableCursor = m_page.enableCursor && !m_feedback.cursorFound;
        auto draw = m_in.measurer.pathRendering ? &IGraphicsDevice::cmdDraw2DTextPathRendering
                                                : &IGraphicsDevice::cmdDraw2DTextBitmapRendering;
        (m_device->*draw)(m_in.commandBuffer, p_record, origin, m_content, m_text + p_start, p_end - p_start,
                          m_in.measurer.mask, m_cursor, m_page.drawCursor, enableCursor, &p_cursorDrawn, &cursorX,
                          m_page.enableSelection, m_text + m_selectionStart, m_text + m_selectionEnd,
                          &p_state.selectionMinX, &p_state.selectionMaxX, &lineHasSelection, p_state.top,
                          m_lineHeight);
        // The call gets a fresh flag, so a piece without selection cannot clear what an earlier
        // piece of the line set.
        if (lineHasSelection) {
            p_state.hasSelection = 1;
        }
        if (p_cursorDrawn && enableCursor) {
            setCursor(p_state, cursorX);
        } else {
            p_cursorDrawn = 0;
        }
    }

    void drawLineNumber(const TextLayoutLineState& p_state)
    {
        DeviceDraw2DTextCommand* record = m_command.m_syntaxTextCommands[VEK_CODE_SYNTAX_LINE_NUMBER];
        if (record == nullptr) {
            return;
        }
        char number[16];
        const int length = std::snprintf(number, sizeof(number), "%u", p_state.index + 1);
        TextExtents extents;
        m_in.measurer.measureUnmasked(number, static_cast<size_t>(length), extents);
        const Rect<float>& column = m_in.numberColumn;
        // Right-aligned with one space left free: in a column of width 32 at x 0, a number 16 wide
        // with a space of 8 starts at 32 - 8 - 16 = 8.
        const float x = column.x + column.width - m_rules.spaceAdvance - extents.m_advanceX;
        const Vector2<float> origin(truncateTextPosition(x), truncateTextPosition(p_state.baseline));
        bool_t cursorDrawn = 0;
        float cursorX = 0.0f;
        float selectionMinX = 0.0f;
        float selectionMaxX = 0.0f;
        bool_t hasSelection = 0;
        auto draw = m_in.measurer.pathRendering ? &IGraphicsDevice::cmdDraw2DTextPathRendering
                                                : &IGraphicsDevice::cmdDraw2DTextBitmapRendering;
        (m_device->*draw)(m_in.commandBuffer, record, origin, column, number, static_cast<size_t>(length), nullptr,
                          nullptr, 0, 0, &cursorDrawn, &cursorX, 0, nullptr, nullptr, &selectionMinX, &selectionMaxX,
                          &hasSelection, p_state.top, m_lineHeight);
    }

    // Latches the cursor and keeps its point halfway down the line's height, counted from the top
    // of the ink: baseline 36, ink height 20 and line height 28 give y = 36 - 20 + 14 = 30.
    void setCursor(const TextLayoutLineState& p_state, float p_x)
    {
        m_feedback.cursorFound = 1;
        m_feedback.cursorLine = p_state.index;
        m_cursorPoint = Vector2<float>(
            p_x, truncateTextPosition(p_state.baseline) - m_inkHeight + m_lineHeight * 0.5f);
    }

    void insertCursorAtBoundary(const TextLayoutLineState& p_state, size_t p_offset, float p_x)
    {
        // Applies when the cursor sits exactly on this offset and no earlier run or boundary has
        // claimed it.
        if (!m_insertCursor || m_feedback.cursorFound || m_text + p_offset != m_cursor) {
            return;
        }
        const Vector2<float> point(truncateTextPosition(p_x), truncateTextPosition(p_state.baseline));
        m_device->cmdDraw2DTextInsertCursor(m_in.commandBuffer, m_command.m_deviceTextCommand, point, m_content,
                                            m_page.drawCursor, p_state.top, m_lineHeight);
        setCursor(p_state, point.x);
    }

    void growSelection(TextLayoutLineState& p_state, float p_x)
    {
        p_state.selectionMinX = std::min(p_state.selectionMinX, p_x);
        p_state.selectionMaxX = std::max(p_state.selectionMaxX, p_x);
        p_state.hasSelection = 1;
    }

    void extendSelectionAtBoundary(TextLayoutLineState& p_state, size_t p_offset, float p_x)
    {
        // Both ends are inclusive because an offset marks an edge, not a byte. In "ab cd" with [1,
        // 4) selected, the offsets 2 and 3 on either side of the space extend the extent, so the
        // space is covered.
        if (m_selecting && m_selectionStart <= p_offset && p_offset <= m_selectionEnd) {
            growSelection(p_state, truncateTextPosition(p_x));
        }
    }

    bool_t hasPointerHit() const { return m_feedback.pointerIndex != Draw2DTextFeedback::kNoPointerIndex; }

    // The query point lies in the line's band (any height on the last line)
    // and within the visible rows.
    bool_t isPointerOnLine(const TextLayoutLineState& p_state) const
    {
        if (!m_in.hasPointerQuery || hasPointerHit()) {
            return 0;
        }
        const float y = m_in.pointerPoint.y;
        const float bandTop = p_state.baseline - m_inkHeight;
        const bool_t inBand = (y >= bandTop && y < bandTop + m_lineHeight) || p_state.line->last;
        return inBand && y >= m_content.y - m_lineHeight && y <= m_content.y + m_visibleHeight;
    }

    void testPointerInRun(const TextLayoutLineState& p_state, size_t p_start, size_t p_end, float p_startX,
                          float p_endX)
    {
        if (!isPointerOnLine(p_state)) {
            return;
        }
        const float x = m_in.pointerPoint.x;
        // The range is widened to whole pixels, matching the truncated origin that the text is
        // drawn at.
        if (x < truncateTextPosition(p_startX) || x > std::ceil(p_endX)) {
            return;
        }
        const Vector2<float> origin(truncateTextPosition(p_startX),
                                    truncateTextPosition(p_state.baseline - m_inkHeight));
        uint32_t index = 0;
        // The device answers an index relative to the run, where the run's length stands for the
        // position after its last byte; adding p_start makes it an offset into the text.
        if (m_device->pointInTextToRender(m_in.measurer.fontFace, origin, m_text + p_start, p_end - p_start,
                                          m_in.measurer.mask, m_in.pointerPoint, m_visibleHeight, index) &&
            index <= p_end - p_start) {
            m_feedback.pointerIndex = static_cast<uint32_t>(p_start + index);
        }
    }

    void testPointerAtSeparator(const TextLayoutLineState& p_state, size_t p_offset, float p_x, float p_width)
    {
        if (!isPointerOnLine(p_state)) {
            return;
        }
        const float x = m_in.pointerPoint.x;
        if (x < p_x || x >= p_x + p_width) {
            return;
        }
        // The left half selects the position before the separator, the right half the one after
        // it. For offset 2 at x 40 and width 8, x 43 gives 2 and x 44 gives 3.
        m_feedback.pointerIndex = static_cast<uint32_t>(x < p_x + p_width * 0.5f ? p_offset : p_offset + 1);
    }

    void finishCursor()
    {
        // The transform is applied in homogeneous coordinates, so the result is divided by z
        // unless that is 0.
        const Vector3<float> mapped =
            m_command.m_transform * Vector3<float>(m_cursorPoint.x, m_cursorPoint.y, 1.0f);
        m_feedback.cursorPosition = mapped.z != 0.0f ? Vector2<float>(mapped.x / mapped.z, mapped.y / mapped.z)
                                                     : Vector2<float>(mapped.x, mapped.y);
        // Adding the scrolled lines back makes the vertical offset independent of the scroll
        // position, relative to the top of the whole text.
        m_feedback.cursorOffset =
            Vector2<float>(m_cursorPoint.x - m_content.x,
                           m_cursorPoint.y - m_content.y + static_cast<float>(m_page.skipPosition.y) * m_lineHeight);
    }

    const TextLineLayoutInput& m_in;
    const ComposedDraw2DTextCommand& m_command;
    const TextPage& m_page;
    Draw2DTextFeedback& m_feedback;
    IGraphicsDevice* m_device;
    const char* m_text;
    size_t m_length;
    Rect<float> m_content;
    float m_lineHeight;
    float m_inkHeight;
    float m_visibleHeight = 0.0f;
    // Stays 0 for wrapped text and for alignments other than centre and right.
    float m_overflow = 0.0f;
    TextLineBreakRules m_rules = {};
    const char* m_cursor = nullptr;
    size_t m_selectionStart = 0;
    size_t m_selectionEnd = 0;
    bool_t m_insertCursor = 0;
    bool_t m_selecting = 0;
    // In layout coordinates, before the transform; valid once cursorFound is set.
    Vector2<float> m_cursorPoint;
};

}  // namespace

// The command and its text must exist, as both are dereferenced unchecked. On entry cursorFound
// must be 0 and pointerIndex kNoPointerIndex, or the searches count as finished before they begin.
void layoutTextLines(const TextLineLayoutInput& p_input, Draw2DTextFeedback& p_feedback)
{
    TextLineLayoutRun(p_input, p_feedback).run();
}

}  // namespace vek
