// The extra device text records of CODE texts: one per syntax colour, from
// the palette that suits the text box background.
#include <gtest/gtest.h>

#include <vector>

#include "vek_graphics/context/vek_code_syntax.h"
#include "vek_graphics/context/vek_test_text_recording.h"

namespace test_text_syntax_colour_records {

using namespace vek;
using namespace vek_test;

namespace {

// Checks which device text calls a recorded code text produces and where the resulting commands
// are kept. The fixture swaps the text box background in the theme palette and builds call
// arguments; the tests record a text, then hold the calls the device logged against the composed
// command. In the table tests the device log is cleared for each case, while composed commands
// accumulate and are reached through a running index. Switches on the device that refuse a text or
// a uniform buffer drive the failure cases.
class SyntaxColourRecordsTest : public TextRecordingTest {
protected:
    void setTextBoxBackground(const ColorRGBA<float>& p_color)
    {
        // The whole palette is copied because setThemePalette takes a full array; the other
        // entries keep their current colours.
        std::vector<ColorRGBA<float>> palette(m_context->getThemePalette(),
                                              m_context->getThemePalette() + kGuiColorTypeCount);
        palette[VEK_GUI_COLOR_TYPE_TEXTBOX_BACKGROUND] = p_color;
        m_context->setThemePalette(palette.data());
    }
    TextCallArguments codeArguments(bool p_lineCounter)
    {
        TextCallArguments arguments;
        arguments.page.pageType = VEK_TEXT_PAGE_TYPE_CODE;
        arguments.page.lineCounter = p_lineCounter ? 1 : 0;
        arguments.fill = makeAttribute();
        arguments.cursor = makeAttribute();
        arguments.selection = makeAttribute();
        return arguments;
    }
};

}  // namespace

TEST_F(SyntaxColourRecordsTest, OneRecordPerColourOfThePaletteForTheBackground)
{
    struct Case {
        const char* name;
        // By the weights below, (1, 0, 1) gives 0.21 + 0.07 = 0.28 and counts as dark, while (0,
        // 0.7, 0) gives 0.504 and counts as light. A plain average (0.67 and 0.23) would swap the
        // two.
        ColorRGBA<float> background;
        bool lineCounter;
        bool lightColors;
    };
    // Luminance 0.21 r + 0.72 g + 0.07 b: green weighs most.
    const Case cases[] = {
        {"dark background", ColorRGBA<float>(0.1f, 0.1f, 0.1f, 1.0f), false, true},
        {"light background", ColorRGBA<float>(0.9f, 0.9f, 0.9f, 1.0f), false, false},
        {"red is dark", ColorRGBA<float>(1.0f, 0.0f, 1.0f, 1.0f), false, true},
        {"green is light", ColorRGBA<float>(0.0f, 0.7f, 0.0f, 1.0f), false, false},
        {"with line numbers", ColorRGBA<float>(0.1f, 0.1f, 0.1f, 1.0f), true, true},
        {"with line numbers, light", ColorRGBA<float>(0.9f, 0.9f, 0.9f, 1.0f), true, false},
    };
    // Runs on across the cases, since clearCalls empties the device's log but not the recorded
    // commands.
    uint64_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTextBoxBackground(c.background);
        device().clearCalls();
        const TextCallArguments arguments = codeArguments(c.lineCounter);
        record("int x;", arguments);
        ComposedDraw2DTextCommand* command = this->command(index++);
        ASSERT_NE(nullptr, command);

        const ColorRGBA<float>* palette = getCodeSyntaxPalette(c.lightColors);
        // Five syntax colours, plus a sixth for the line numbers when the counter is on.
        const uint32_t colours = c.lineCounter ? 6 : 5;
        std::vector<const RecordedCall*> calls = device().callsNamed("cmdDraw2DText");
        // Must stop the test on a mismatch, as the loop below indexes calls up to this size.
        ASSERT_EQ(1 + colours, calls.size());
        EXPECT_EQ(arguments.fill, calls[0]->m_fill);
        EXPECT_EQ(command->m_deviceTextCommand, calls[0]->m_result);
        // The plain text record has its own field, so slot 0 stays null and palette entry n lands
        // in slot n + 1.
        EXPECT_EQ(nullptr, command->m_syntaxTextCommands[0]);
        for (uint32_t entry = 0; entry < colours; ++entry) {
            SCOPED_TRACE(entry);
            const RecordedCall& call = *calls[1 + entry];
            // Line numbers are not part of the editable text, so their record carries neither
            // cursor nor selection.
            const bool lineNumbers = entry == 5;
            EXPECT_EQ(palette[entry], call.m_color);
            EXPECT_NE(arguments.fill, call.m_fill);
            EXPECT_EQ(nullptr, call.m_stroke);
            EXPECT_EQ(lineNumbers ? nullptr : arguments.cursor, call.m_cursor);
            EXPECT_EQ(lineNumbers ? nullptr : arguments.selection, call.m_selection);
            EXPECT_EQ("int x;", call.m_text);
            EXPECT_EQ(calls[0]->m_buffer2D, call.m_buffer2D);
            // Compares addresses: the records point at the command's own members, not at the
            // caller's arguments.
            EXPECT_EQ(&command->m_fontDescription, call.m_fontDescription);
            EXPECT_EQ(&command->m_textPage, call.m_textPage);
            EXPECT_EQ(&command->m_transform, call.m_transformPointer);
            EXPECT_EQ(call.m_result, command->m_syntaxTextCommands[entry + 1]);
            ASSERT_NE(nullptr, command->m_syntaxTextCommands[entry + 1]);
            // Two holders read as 1, so the count excludes the first reference.
            EXPECT_EQ(1u, command->m_syntaxTextCommands[entry + 1]->getReferenceCount())
                << "held by the buffer and the command";
        }
        if (!c.lineCounter) {
            EXPECT_EQ(nullptr, command->m_syntaxTextCommands[6]);
        }
    }
}

TEST_F(SyntaxColourRecordsTest, OnlyFilledCodeTextsGetColours)
{
    struct Case {
        const char* name;
        TextPageTypeEnum pageType;
        bool fill;
        bool refuseUniformBuffers;
        // The plain record plus the colours: 1 + 6 = 7 for filled code, as every case turns the
        // line counter on.
        size_t textRecords;
    };
    const Case cases[] = {
        {"multi-line text", VEK_TEXT_PAGE_TYPE_MULTILINE, true, false, 1},
        {"single-line text", VEK_TEXT_PAGE_TYPE_SINGLELINE, true, false, 1},
        {"code drawn by its stroke only", VEK_TEXT_PAGE_TYPE_CODE, false, false, 1},
        {"colours without device uniform buffers", VEK_TEXT_PAGE_TYPE_CODE, true, true, 1},
        {"filled code with line numbers", VEK_TEXT_PAGE_TYPE_CODE, true, false, 7},
    };
    uint64_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().clearCalls();
        // Assigned in every case, so the refusal of one case does not reach the next.
        device().m_refuseUniformBuffer = c.refuseUniformBuffers;
        TextCallArguments arguments;
        arguments.page.pageType = c.pageType;
        arguments.page.lineCounter = 1;
        arguments.fill = c.fill ? makeAttribute() : nullptr;
        // Gives the case without a fill something to draw, so its plain record is still made.
        arguments.stroke = makeAttribute();
        record("int x;", arguments);
        EXPECT_EQ(c.textRecords, device().count("cmdDraw2DText"));
        ComposedDraw2DTextCommand* command = this->command(index++);
        ASSERT_NE(nullptr, command);
        size_t set = 0;
        for (DeviceDraw2DTextCommand* record : command->m_syntaxTextCommands) {
            set += record != nullptr ? 1 : 0;
        }
        EXPECT_EQ(c.textRecords - 1, set);
    }
}

TEST_F(SyntaxColourRecordsTest, NoColoursForATextTheDeviceRefused)
{
    device().m_refuseText = true;
    record("int x;", codeArguments(true));
    // The one call is the refused attempt itself; no colour buffers follow it and no command is
    // kept.
    EXPECT_EQ(1u, device().count("cmdDraw2DText"));
    EXPECT_EQ(0u, device().count("createDeviceUniformBuffer"));
    EXPECT_EQ(0u, commandCount());
}

}  // namespace test_text_syntax_colour_records
