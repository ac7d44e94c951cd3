// Page types with their own rules (password masks, code with syntax colours
// and line numbers) and what ending a 2D layer does with its composed
// commands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"
#include "vek_graphics/context/vek_test_text_layout_setup.h"

namespace vek_test {
namespace {

// Checks the page types that split or colour text by their own rules, and how ending a 2D layer
// turns its recorded commands into device calls. A test records into an open layer, ends it and
// reads the device's call list; layOut covers that path for a single request, while tests about
// the layer itself begin and end it by hand. Clearing the call list just before the end leaves
// only the calls made by ending the layer. One command may draw through several text records, and
// the order of those records is part of what is checked.
bool textLayoutHasGlyph(const RecordedCall& p_call, unsigned int p_codePoint)
{
    return std::find(p_call.m_glyphs.begin(), p_call.m_glyphs.end(), p_codePoint) != p_call.m_glyphs.end();
}

// The mask hides where words and lines end: the page does not split at the space or the line feed,
// and the device gets the whole text as one run together with the mask to draw in its place.
TEST(TextLayoutPages, PasswordMaskShowsEveryCharacter)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab cd\nx", vek::VEK_TEXT_PAGE_TYPE_PASSWORD);
    layout.layOut(request);

    // One run: spaces and line feeds are masked characters like the others.
    ASSERT_EQ((std::vector<TextLayoutRun>{{"ab cd\nx", 10, 34}}), layout.runs());
    // Needs no null check: the assertion on the runs has already shown that something was drawn.
    const RecordedCall* run = layout.device().find("cmdDraw2DTextBitmapRendering");
    EXPECT_TRUE(run->m_hasMask);
    EXPECT_EQ("*", run->m_mask);
    // Widths must be measured with the mask as well, or positions would follow the hidden
    // characters instead of the drawn ones.
    for (const RecordedCall* call : layout.device().callsNamed("calculateTextExtentsBitmapRendering")) {
        EXPECT_NE(" ", call->m_text) << "no space is measured under a mask";
        EXPECT_TRUE(call->m_hasMask);
    }
    const RecordedCall* prepare = layout.device().find("cmdDraw2DTextPrepareResources");
    ASSERT_NE(nullptr, prepare);
    // The mask character does not occur in the text, so it has to be added to the glyphs requested
    // from the face.
    EXPECT_TRUE(textLayoutHasGlyph(*prepare, '*'));
}

TEST(TextLayoutPages, PasswordWithoutMaskCharacterIsPlainText)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab cd", vek::VEK_TEXT_PAGE_TYPE_PASSWORD);
    request.m_page.passwordDisplayCharacter = vek::String("");
    layout.layOut(request);

    // Without a mask the text splits at the space again, which gives two runs where a masked page
    // gives one.
    EXPECT_EQ((std::vector<TextLayoutRun>{{"ab", 10, 34}, {"cd", 34, 34}}), layout.runs());
    EXPECT_FALSE(layout.device().find("cmdDraw2DTextBitmapRendering")->m_hasMask);
}

// The mask is three bytes of UTF-8 but one character. The face is asked for the decoded code
// point, 0x2022, while the draw call still receives the bytes.
TEST(TextLayoutPages, PasswordMaskOutsideAsciiRequestsItsCodePoint)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab", vek::VEK_TEXT_PAGE_TYPE_PASSWORD);
    request.m_page.passwordDisplayCharacter = vek::String("\xE2\x80\xA2");
    layout.layOut(request);

    const RecordedCall* prepare = layout.device().find("cmdDraw2DTextPrepareResources");
    ASSERT_NE(nullptr, prepare);
    EXPECT_TRUE(textLayoutHasGlyph(*prepare, 0x2022u));
    EXPECT_EQ("\xE2\x80\xA2", layout.device().find("cmdDraw2DTextBitmapRendering")->m_mask);
}

// Each piece of one category is a run of its own, drawn through the record that carries its
// colour. Cutting must not move the text: "int" takes 24 pixels from 10, a space takes 8, so "x"
// starts at 42, and ";" follows "1" at 82 without a gap.
TEST(TextLayoutPages, CodeRunsAreCutIntoPiecesOfOneCategory)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("int x = 1;", vek::VEK_TEXT_PAGE_TYPE_CODE);
    layout.layOut(request);

    // The command's own record, then the five category colours.
    const std::vector<vek::DeviceDraw2DTextCommand*>& records = layout.textRecords();
    ASSERT_EQ(6u, records.size()) << layout.setup().logText();
    EXPECT_EQ((std::vector<TextLayoutRun>{{"int", 10, 34}, {"x", 42, 34}, {"=", 58, 34}, {"1", 74, 34}, {";", 82, 34}}),
              layout.runs());
    // With a record as argument, runs() returns only what was drawn through it. The word "int" and
    // the number have category records of their own; the name, the operator and the semicolon stay
    // with the command's own record.
    EXPECT_EQ((std::vector<TextLayoutRun>{{"int", 10, 34}}), layout.runs(records[2]));
    EXPECT_EQ((std::vector<TextLayoutRun>{{"1", 74, 34}}), layout.runs(records[4]));
    EXPECT_EQ((std::vector<TextLayoutRun>{{"x", 42, 34}, {"=", 58, 34}, {";", 82, 34}}), layout.runs(records[0]));
    // Every record is prepared with the face before anything is drawn.
    EXPECT_EQ(6u, layout.device().count("cmdDraw2DTextPrepareResources"));
}

// Joins the lines without a final line feed, which would open one more empty line and make the
// line count too high by one. The result has at least one line, even for a count of 0.
std::string textLayoutCodeLines(uint32_t p_count)
{
    std::string text = "x";
    for (uint32_t i = 1; i < p_count; ++i) {
        text += "\nx";
    }
    return text;
}

struct TextLayoutNumberCase {
    uint32_t m_lines;
    float m_width;
    // The column's width and the x of the first number.
    float m_column;
    // The numbers are right-aligned with one character of space before the text: for 99 lines the
    // "1" starts at 10 + 32 - 8 - 8 = 26.
    float m_numberX;
};

// The column is two characters wider than the largest line number: 99 lines need (2 + 2) x 8 = 32
// pixels, 100 need 40 and 1000 need 48. In a box of 60 the limit of half the width cuts 48 down to
// 30.
TEST(TextLayoutPages, LineNumberColumnGrowsWithTheLineCount)
{
    const TextLayoutNumberCase cases[] = {
        {99, 200, 32, 26},
        {100, 200, 40, 34},
        {1000, 200, 48, 42},
        // Never more than half the content.
        {1000, 60, 30, 24},
    };
    for (const TextLayoutNumberCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.m_lines) + " lines in " + std::to_string(test.m_width));
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(textLayoutCodeLines(test.m_lines), vek::VEK_TEXT_PAGE_TYPE_CODE);
        request.m_page.lineCounter = 1;
        request.m_rect.width = test.m_width;
        layout.layOut(request);

        const std::vector<vek::DeviceDraw2DTextCommand*>& records = layout.textRecords();
        // The command's own record and the five category colours are followed by one more for the
        // line numbers, which is therefore the last, at index 6.
        ASSERT_EQ(7u, records.size()) << layout.setup().logText();
        const std::vector<TextLayoutRun> numbers = layout.runs(records[6]);
        // Lines 0 to 6 are drawn in the 100-pixel box.
        ASSERT_EQ(7u, numbers.size());
        EXPECT_EQ((TextLayoutRun{"1", test.m_numberX, 34}), numbers[0]);
        EXPECT_EQ((TextLayoutRun{"7", test.m_numberX, 160}), numbers[6]);
        EXPECT_EQ((TextLayoutRun{"x", 10 + test.m_column, 34}), layout.runs(records[0])[0]);
        // Picks the first draw call made through the number record; the same call name also serves
        // the text.
        const RecordedCall* number = nullptr;
        for (const RecordedCall* call : layout.device().callsNamed("cmdDraw2DTextBitmapRendering")) {
            if (call->m_textCommand == records[6] && number == nullptr) {
                number = call;
            }
        }
        ASSERT_NE(nullptr, number);
        // Numbers are drawn with the column as their rectangle, not with that of the text.
        EXPECT_EQ(vek::Rect<float>(10.0f, 20.0f, test.m_column, 100.0f), number->m_rect);
        // The number record must not take over the text's mask, cursor or selection, since these
        // belong to positions in the text.
        EXPECT_FALSE(number->m_hasMask);
        EXPECT_EQ(nullptr, number->m_cursorPointer);
        EXPECT_FALSE(number->m_selectionEnabled);

        const vek::Draw2DTextFeedback& feedback = TextLayoutSetup::feedback();
        // The reported rectangle is what remains for the text: the column is added to x and taken
        // off the width.
        EXPECT_EQ(vek::Rect<float>(10.0f + test.m_column, 20.0f, test.m_width - test.m_column, 100.0f), feedback.rect);
        EXPECT_EQ(test.m_lines, feedback.lineCount);
        // The digits are requested from the face with the text.
        const RecordedCall* prepare = layout.device().find("cmdDraw2DTextPrepareResources");
        // The text holds only "x" and line feeds, so the digits are requested for the column
        // alone.
        for (unsigned int digit = '0'; digit <= '9'; ++digit) {
            EXPECT_TRUE(textLayoutHasGlyph(*prepare, digit)) << digit;
        }
    }
}

TEST(TextLayoutPages, CodeWithoutLineCounterHasNoColumn)
{
    EXPECT_EQ((std::vector<TextLayoutRun>{{"x", 10, 34}, {"x", 10, 55}, {"x", 10, 76}}),
              textLayoutRuns(textLayoutRequest(textLayoutCodeLines(3), vek::VEK_TEXT_PAGE_TYPE_CODE)));
}

// Stroked text on a path device takes another route: nothing is measured or drawn through the
// bitmap calls. Although the line counter is on, no number is drawn and the text starts at x 10
// instead of behind a column.
TEST(TextLayoutPages, StrokeOnAPathDeviceDrawsPathsWithoutColours)
{
    TextLayoutSetup layout(true);
    TextLayoutRequest request = textLayoutRequest("int x", vek::VEK_TEXT_PAGE_TYPE_CODE);
    request.m_page.lineCounter = 1;
    request.m_stroke = true;
    layout.layOut(request);
    EXPECT_EQ(0u, layout.device().count("cmdDraw2DTextBitmapRendering"));
    EXPECT_EQ(0u, layout.device().count("calculateTextExtentsBitmapRendering"));
    EXPECT_EQ((std::vector<TextLayoutRun>{{"int", 10, 34}, {"x", 42, 34}}), layout.runs());
}

// Text that fits is placed by its indentation: "ab" on the right starts at 10 + 50 - 16 = 44. Text
// that does not fit is cut until the dots fit with it: "abc..." takes 48 of 50 pixels, "abcd..."
// would take 56. These pages make no feedback call.
TEST(TextLayoutPages, EllipsisPagesDrawOneRunAndReportNothing)
{
    const struct {
        const char* m_text;
        vek::TextIndentationEnum m_indentation;
        TextLayoutRun m_run;
    } cases[] = {
        {"ab", vek::VEK_TEXT_INDENTATION_LEFT, {"ab", 10, 34}},
        {"ab", vek::VEK_TEXT_INDENTATION_RIGHT, {"ab", 44, 34}},
        {"abcdefghij", vek::VEK_TEXT_INDENTATION_LEFT, {"abc...", 10, 34}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_text);
        TextLayoutSetup layout;
        TextLayoutRequest request = textLayoutRequest(test.m_text);
        request.m_indentation = test.m_indentation;
        request.m_page.pageType = vek::VEK_TEXT_PAGE_TYPE_ELLIPSIS;
        request.m_rect.width = 50.0f;
        layout.layOut(request);

        EXPECT_EQ(std::vector<TextLayoutRun>{test.m_run}, layout.runs());
        EXPECT_EQ(0, TextLayoutSetup::s_feedbackCalls());
    }
}

// Covers a layer whose list was never asked for and one whose list exists but is empty. In both
// cases the command buffer must still be ended, and nothing else may reach the device.
TEST(TextLayoutPages, EndingALayerWithoutCommandsOnlyEndsItsBuffer)
{
    TextLayoutSetup layout;
    Owned<vek::IDraw2DRenderingLayer> layer(
        layout.context()->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment()));
    ASSERT_NE(nullptr, layer.get());
    layout.device().clearCalls();
    layout.context()->endDraw2DRenderingLayer();
    EXPECT_EQ(std::vector<std::string>{"endCommandBuffer2D"}, layout.device().names());

    // Asking for the mutable list without adding to it is the whole setup of the second case.
    layer->getMutableComposedDrawCommands(0);
    // Passing the existing layer begins it again and returns the same pointer, so the result is
    // not put into a second Owned.
    ASSERT_EQ(layer.get(), layout.context()->beginDraw2DRenderingLayer(layer.get(), vek::Draw2DEnvironment()));
    layout.device().clearCalls();
    layout.context()->endDraw2DRenderingLayer();
    EXPECT_EQ(std::vector<std::string>{"endCommandBuffer2D"}, layout.device().names());
}

// A command that paints nothing is dropped before any work is done for it: no glyphs are prepared,
// nothing is measured and the callback is not called.
TEST(TextLayoutPages, CommandsWithoutFillOrStrokeAreSkipped)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab");
    request.m_fill = false;
    layout.layOut(request);

    EXPECT_EQ(std::vector<std::string>{"endCommandBuffer2D"}, layout.device().names());
    EXPECT_EQ(0, TextLayoutSetup::s_feedbackCalls());
}

TEST(TextLayoutPages, CommandWithoutAFaceIsSkippedSilently)
{
    TextLayoutSetup layout;
    // Has to be set before layOut, which both records the command and ends the layer.
    layout.device().m_refuseFontFace = true;
    TextLayoutRequest request = textLayoutRequest("ab");
    layout.layOut(request);

    EXPECT_TRUE(layout.runs().empty());
    EXPECT_EQ(0, TextLayoutSetup::s_feedbackCalls());
    // Skipping the command must not skip the end of the buffer.
    EXPECT_EQ("endCommandBuffer2D", layout.device().names().back());
}

// The glyphs have to be prepared before the first draw that uses them, and the buffer may end only
// after the last draw.
TEST(TextLayoutPages, ExpansionPreparesTheFaceThenDrawsThenEndsTheBuffer)
{
    TextLayoutSetup layout;
    TextLayoutRequest request = textLayoutRequest("ab");
    layout.layOut(request);

    // Kept in a local vector because the iterators found below point into it and are compared with
    // each other.
    const std::vector<std::string> names = layout.device().names();
    const auto prepare = std::find(names.begin(), names.end(), "cmdDraw2DTextPrepareResources");
    const auto draw = std::find(names.begin(), names.end(), "cmdDraw2DTextBitmapRendering");
    ASSERT_NE(names.end(), prepare);
    EXPECT_LT(prepare, draw);
    EXPECT_EQ("endCommandBuffer2D", names.back());
    const RecordedCall* prepared = layout.device().find("cmdDraw2DTextPrepareResources");
    EXPECT_EQ(layout.textRecords()[0], prepared->m_textCommand);
    // The space and the full stop are requested although the text has neither, and the code points
    // arrive in ascending order.
    EXPECT_EQ((std::vector<unsigned int>{' ', '.', 'a', 'b'}), prepared->m_glyphs);
    EXPECT_EQ(1, TextLayoutSetup::s_feedbackCalls());
}

// A command recorded by reference keeps the string object, not its characters, and the layout
// reads it when the layer ends. "ab" is therefore never drawn, and the second pass draws "ef"
// without anything being recorded again: the command stays in the layer between passes.
TEST(TextLayoutPages, ALayerBegunAgainIsLaidOutAgainWithTheTextOfThatTime)
{
    TextLayoutSetup layout;
    vek::IGraphicsContext* context = layout.context();
    Owned<vek::IDraw2DRenderingLayer> layer(context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment()));
    ASSERT_NE(nullptr, layer.get());
    vek::String* text = new vek::String("ab");
    context->cmdDraw2DTextByRef(text, vek::VEK_TEXT_INDENTATION_LEFT, vek::FontDescription(), vek::TextPage(),
                                vek::Rect<float>(10.0f, 20.0f, 200.0f, 100.0f), 1.0f, nullptr, nullptr,
                                layout.newAttribute(), nullptr, nullptr, nullptr, nullptr, nullptr, vek::String(),
                                nullptr);
    *text = "cd";
    context->endDraw2DRenderingLayer();
    EXPECT_EQ((std::vector<TextLayoutRun>{{"cd", 10, 34}}), layout.runs());

    *text = "ef";
    // Drops the calls of the first pass, so that runs() shows the second alone.
    layout.device().clearCalls();
    ASSERT_EQ(layer.get(), context->beginDraw2DRenderingLayer(layer.get(), vek::Draw2DEnvironment()));
    context->endDraw2DRenderingLayer();
    EXPECT_EQ((std::vector<TextLayoutRun>{{"ef", 10, 34}}), layout.runs());
    // Gives up the test's own reference, after the last layout that reads the string.
    text->release();
}

// The base class stands for a kind of command the layer has no way to draw. It comes first in the
// list, so the text after it shows that the loop goes on after the warning.
TEST(TextLayoutPages, UnsupportedComposedCommandIsSkippedWithAWarning)
{
    TextLayoutSetup layout;
    Owned<vek::IDraw2DRenderingLayer> layer(
        layout.context()->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment()));
    ASSERT_NE(nullptr, layer.get());
    vek::ComposedDraw2DCommand* command = new vek::ComposedDraw2DCommand();
    layer->getMutableComposedDrawCommands(0)->pushBack(command);
    // The layer still reads the command when it ends, so by now the list must hold a reference of
    // its own.
    command->release();
    TextLayoutRequest request = textLayoutRequest("ab");
    // Only adds the command to the layer already open; unlike layOut, the test ends the layer
    // itself.
    layout.record(request);
    layout.device().clearCalls();
    layout.context()->endDraw2DRenderingLayer();

    char address[32];
    // The cast to IObject matters because an object with several base classes can have a different
    // address for each of them, and the text must match the one in the log.
    std::snprintf(address, sizeof(address), "0x%p", static_cast<void*>(static_cast<vek::IObject*>(command)));
    EXPECT_EQ(1u, layout.setup().countInLog(std::string("Composed draw 2D command:") + address +
                                            " with class name:ComposedDraw2DCommand is not supported"))
        << layout.setup().logText();
    EXPECT_EQ((std::vector<TextLayoutRun>{{"ab", 10, 34}}), layout.runs());
    EXPECT_EQ("endCommandBuffer2D", layout.device().names().back());
}

// The callback is a plain function that is handed neither the context nor the layer, so the test
// leaves them here before it ends the layer.
vek::IGraphicsContext* g_textLayoutMeddlingContext = nullptr;
vek::IDraw2DRenderingLayer* g_textLayoutMeddlingLayer = nullptr;

// Empties the layer's list and tries to end the layer from inside its layout.
void textLayoutMeddle(const vek::IObject*, const vek::String&, const vek::Draw2DTextFeedback&)
{
    // Takes the place of the setup's own callback, so it has to raise the shared count itself.
    ++TextLayoutSetup::s_feedbackCalls();
    g_textLayoutMeddlingLayer->deleteComposedDrawCommands();
    g_textLayoutMeddlingContext->endDraw2DRenderingLayer();
}

// Two commands are recorded so that the first callback runs while the second command is still
// waiting. "cd" must be drawn although the list was emptied before its turn, so the running layout
// may not depend on the layer's list.
TEST(TextLayoutPages, FeedbackCallbacksCannotPullTheLayerAway)
{
    TextLayoutSetup layout;
    vek::IGraphicsContext* context = layout.context();
    Owned<vek::IDraw2DRenderingLayer> layer(context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment()));
    ASSERT_NE(nullptr, layer.get());
    g_textLayoutMeddlingContext = context;
    g_textLayoutMeddlingLayer = layer.get();
    for (const char* text : {"ab", "cd"}) {
        context->cmdDraw2DText(vek::String(text), vek::VEK_TEXT_INDENTATION_LEFT, vek::FontDescription(),
                               vek::TextPage(), vek::Rect<float>(10.0f, 20.0f, 200.0f, 100.0f), 1.0f, nullptr,
                               nullptr, layout.newAttribute(), nullptr, nullptr, nullptr, &textLayoutMeddle, nullptr,
                               vek::String(), nullptr);
    }
    layout.device().clearCalls();
    context->endDraw2DRenderingLayer();

    EXPECT_EQ((std::vector<TextLayoutRun>{{"ab", 10, 34}, {"cd", 10, 34}}), layout.runs());
    // Both callbacks ran and were refused; the log folds the repeated line.
    EXPECT_EQ(2, TextLayoutSetup::s_feedbackCalls());
    EXPECT_EQ(1u, layout.setup().countInLog("it cannot be ended from a text feedback callback"))
        << layout.setup().logText();
    // The calls made from inside the callbacks must not end the buffer a second time.
    EXPECT_EQ(1u, layout.device().count("endCommandBuffer2D"));
    // Emptying the list was not refused: it took effect on the layer, only the pass already under
    // way was unaffected.
    EXPECT_EQ(nullptr, layer->getComposedDrawCommands());
    // The layer was ended: a new one can begin.
    Owned<vek::IDraw2DRenderingLayer> next(context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment()));
    EXPECT_NE(nullptr, next.get());
    // Closes the second layer before the setup goes out of scope.
    context->endDraw2DRenderingLayer();
}

TEST(TextLayoutPagesDeathTest, AnEntryThatIsNoComposedCommandEndsTheProcess)
{
    // The threadsafe style runs the test again from the start in a new process instead of going on
    // in a forked copy of this one, which matters if other threads exist.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The list accepts any object, so the check comes only when the layer ends: the failed
    // condition is printed and the process exits with code 1. The expectation matches standard
    // error only, so dup2 first sends standard output there as well. The pattern is a regular
    // expression, hence the escaped brackets and star.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            TextLayoutSetup layout;
            vek::IDraw2DRenderingLayer* layer =
                layout.context()->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
            vek::IListOfObjects* stranger = vek_createObject<vek::IListOfObjects>();
            layer->getMutableComposedDrawCommands(0)->pushBack(stranger);
            layout.context()->endDraw2DRenderingLayer();
        },
        testing::ExitedWithCode(1), "\\(\\*it\\)->findClassGUID\\(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID\\)");
}

}  // namespace
}  // namespace vek_test
