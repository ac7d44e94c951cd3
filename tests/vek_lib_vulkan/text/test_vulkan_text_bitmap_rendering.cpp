// Laying one run of text on a prepared text record: one quad per glyph with
// pixels and a set, at the pen plus the glyph's bearing; carriage returns,
// glyph-less characters, clipping, replacement characters, zero bytes and
// runs cut inside a UTF-8 sequence; where the cursor and the selection fall;
// and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vek_lib_vulkan/text/vek_test_vulkan_text_layout_setup.h"

namespace test_vulkan_text_bitmap_rendering {

using namespace vek;

// The arguments of one call, with the defaults of a plain run.
struct BitmapRun {
    const char* text = "";
    // Taken as given rather than measured from the text, so a run may hold a zero byte, stop
    // inside a UTF-8 sequence, or be empty while text still points at characters.
    size_t length = 0;
    Vector2<float> pen = Vector2<float>(10.0f, 20.0f);
    Rect<float> clip = Rect<float>(0.0f, 0.0f, 200.0f, 50.0f);
    const char* replacement = nullptr;
    // Matched against the run by address, not by content, so a test must point it into the same
    // buffer it hands over as text.
    const char* cursor = nullptr;
    // On by default but without effect until findCursor is set, so a cursor test has to switch on
    // the search alone. With this at 0 the position is still reported and no cursor quad is
    // placed.
    bool_t createCursor = 1;
    bool_t findCursor = 0;
    bool_t findSelection = 0;
    const char* selectionFirst = nullptr;
    const char* selectionLast = nullptr;
    // These two go unchanged into the y and height of the cursor quad; its x comes from the
    // character found and its width is 1.
    float cursorY = 3.0f;
    float cursorHeight = 16.0f;
};

// What one call reports through its out-parameters.
struct BitmapRunResult {
    bool_t cursorFound = 0;
    // A value no test expects as a real position, so finding it afterwards proves the call did not
    // write the cursor's x.
    float cursorX = -99.0f;
    // The span starts inside out, minimum above maximum, so the first character edge found
    // replaces both bounds. If both values survive, the call found no selection.
    float selectionMinX = 1000.0f;
    float selectionMaxX = -1000.0f;
    bool_t selectionFound = 0;
};

// Adds to the shared layout fixture a short way to make one call. The tests read the outcome from
// two places: the returned out-parameters and the quads left in the text record.
class VulkanTextBitmapRenderingTest : public vek_test::VulkanTextLayoutTest {
protected:
    // A null p_command or p_commandBuffer stands for the fixture's own object, so null can't reach
    // the device through here. Tests that need null arguments or a preset selection span call the
    // device directly.
    BitmapRunResult run(const BitmapRun& p_run, DeviceDraw2DTextCommand* p_command = nullptr,
                        IDeviceCommandBuffer2D* p_commandBuffer = nullptr)
    {
        // Starts from the sentinels on every call, so nothing found by an earlier run carries over
        // into this result.
        BitmapRunResult result;
        m_device->cmdDraw2DTextBitmapRendering(
            p_commandBuffer != nullptr ? p_commandBuffer : m_commandBuffer,
            p_command != nullptr ? p_command : m_command, p_run.pen, p_run.clip, p_run.text, p_run.length,
            p_run.replacement, p_run.cursor, p_run.createCursor, p_run.findCursor, &result.cursorFound,
            &result.cursorX, p_run.findSelection, p_run.selectionFirst, p_run.selectionLast, &result.selectionMinX,
            &result.selectionMaxX, &result.selectionFound, p_run.cursorY, p_run.cursorHeight);
        return result;
    }

    // Stores the pointer without copying the characters; the buffer must stay alive until run()
    // has returned.
    static BitmapRun plain(const char* p_text, size_t p_length)
    {
        BitmapRun run;
        run.text = p_text;
        run.length = p_length;
        return run;
    }
};

using Quads = std::vector<std::vector<float>>;
using Codes = std::vector<unsigned int>;

TEST_F(VulkanTextBitmapRenderingTest, PlacesOneQuadPerGlyphWithPixelsAndSet)
{
    // Pen at (10, 20) unless said otherwise; A: bearing (1, 9), 8 x 10,
    // advance 7; B: (0, 9), 6 x 10, advance 6; C advances 8 without a set;
    // a space advances 4 without pixels; Q has no glyph at all.
    struct Case {
        const char* name;
        // A std::string rather than a pointer, because one case holds a zero byte that would end a
        // C string early.
        std::string text;
        Vector2<float> pen;
        Rect<float> clip;
        const char* replacement;
        // Each quad is x, y, width, height. The bearing's y is taken away from the pen's y: A at
        // pen (10, 20) with bearing (1, 9) gives x = 10 + 1 = 11 and y = 20 - 9 = 11.
        Quads quads;
        Codes codes;
    };
    const Rect<float> wide(0, 0, 200, 50);
    // The pen moves by the advance, not by the quad's width. In "A B" it goes 10, 17, 21, so B
    // lands at 21; in "CA" the set-less C moves it to 18 and A lands at 18 + 1 = 19. In the two
    // cases with a clip of height 20 the quads reach down to 21 and are kept: it is the left edge
    // against the clip's right side that decides, so 101.5 is dropped at 100 and exactly 100 is
    // kept.
    const std::vector<Case> cases = {
        {"carriage return neither draws nor advances", "A\rB", {10, 20}, wide, nullptr,
         {{11, 11, 8, 10}, {17, 11, 6, 10}}, {'A', 'B'}},
        {"space advances without a quad", "A B", {10, 20}, wide, nullptr, {{11, 11, 8, 10}, {21, 11, 6, 10}},
         {'A', 'B'}},
        {"glyph without a set advances without a quad", "CA", {10, 20}, wide, nullptr, {{19, 11, 8, 10}}, {'A'}},
        {"character without a glyph does not advance", "AQB", {10, 20}, wide, nullptr,
         {{11, 11, 8, 10}, {17, 11, 6, 10}}, {'A', 'B'}},
        {"zero byte is a character without a glyph", std::string("A\0B", 3), {10, 20}, wide, nullptr,
         {{11, 11, 8, 10}, {17, 11, 6, 10}}, {'A', 'B'}},
        {"glyph starting right of the clip is dropped", "AAB", {93.5f, 20}, Rect<float>(0, 0, 100, 20), nullptr,
         {{94.5f, 11, 8, 10}}, {'A'}},
        {"glyph starting on the clip's right edge is kept", "AB", {93, 20}, Rect<float>(0, 0, 100, 20), nullptr,
         {{94, 11, 8, 10}, {100, 11, 6, 10}}, {'A', 'B'}},
        {"replacement over a two-byte character", "h\xC3\xA9llo", {10, 20}, wide, "*",
         {{11, 12, 5, 5}, {17, 12, 5, 5}, {23, 12, 5, 5}, {29, 12, 5, 5}, {35, 12, 5, 5}},
         {'*', '*', '*', '*', '*'}},
        {"replacement decodes its first character only", "AB", {10, 20}, wide, "\xE2\x82\xAC*",
         {{10, 11, 9, 10}, {19, 11, 9, 10}}, {0x20AC, 0x20AC}},
        {"own code points", "\xC3\xA9\xE2\x82\xAC", {0, 30}, wide, nullptr, {{1, 20, 6, 11}, {5, 21, 9, 10}},
         {0xE9, 0x20AC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quads pile up in a record from run to run, so each case needs a fresh one to compare
        // against its own list alone.
        VulkanDraw2DTextCommand* command = makePreparedCommand();
        BitmapRun r = plain(c.text.data(), c.text.size());
        r.pen = c.pen;
        r.clip = c.clip;
        r.replacement = c.replacement;
        run(r, command);
        EXPECT_EQ(c.quads, glyphQuads(command));
        EXPECT_EQ(c.codes, glyphCodes(command));
        // Each quad is filed under its code's set, in order.
        for (unsigned int code : {'A', 'B', '*'}) {
            // Positions in c.codes double as quad indices, since both lists hold drawn glyphs
            // only. "A B" expects {0} for A and {1} for B, the space taking no index. A code
            // absent from the case must give an empty list.
            Codes expected;
            for (unsigned int i = 0; i < c.codes.size(); ++i) {
                if (c.codes[i] == code) {
                    expected.push_back(i);
                }
            }
            EXPECT_EQ(expected, quadIndicesOf(command, code)) << "code " << code;
        }
    }
}

// Dropping a glyph must not stop the walk through the run, because cursor and selection positions
// further right still depend on the advances.
TEST_F(VulkanTextBitmapRenderingTest, GlyphsRightOfTheClipStillAdvance)
{
    // A at 93.5 is drawn; the second A (pen 100.5) and B (pen 107.5) are not,
    // yet the cursor before B stands where B's pen is.
    const char* text = "AAB";
    BitmapRun r = plain(text, 3);
    r.pen = Vector2<float>(93.5f, 20.0f);
    r.clip = Rect<float>(0, 0, 100, 20);
    r.findCursor = 1;
    r.cursor = text + 2;
    const BitmapRunResult result = run(r);
    EXPECT_EQ((Quads{{94.5f, 11, 8, 10}}), glyphQuads(m_command));
    EXPECT_EQ(1, result.cursorFound);
    // The cursor is reported one unit left of the glyph's left edge: 93.5 + 7 + 7 = 107.5 for B
    // with bearing 0, less 1 is 106.5.
    EXPECT_FLOAT_EQ(106.5f, result.cursorX);
}

// Quad indices keep counting across runs. The second run's B and A become quads 2 and 3, so A's
// set holds {0, 3} and B's {1, 2}. Restarting at 0 for each run would make a set point at the
// wrong quads.
TEST_F(VulkanTextBitmapRenderingTest, RunsAddUpInOneRecord)
{
    run(plain("AB", 2));
    BitmapRun second = plain("BA", 2);
    second.pen = Vector2<float>(0, 40);
    run(second);
    EXPECT_EQ((Quads{{11, 11, 8, 10}, {17, 11, 6, 10}, {0, 31, 6, 10}, {7, 31, 8, 10}}), glyphQuads(m_command));
    EXPECT_EQ((Codes{0, 3}), quadIndicesOf(m_command, 'A'));
    EXPECT_EQ((Codes{1, 2}), quadIndicesOf(m_command, 'B'));
}

TEST_F(VulkanTextBitmapRenderingTest, RunCutInsideASequenceReadsNothingPastIt)
{
    // The bytes after the cut belong to the caller's next run; the run is
    // copied into a block of its exact size so that a read past it shows.
    struct Case {
        const char* name;
        const char* bytes;
        size_t cut;
        Codes codes;
    };
    // A cut sequence yields a single 0xFFFD however many of its bytes are present: two bytes of a
    // three-byte character still count as one character, not two.
    const std::vector<Case> cases = {
        {"two-byte sequence cut after its lead", "A\xC3\xA9", 2, {'A', 0xFFFD}},
        {"three-byte sequence cut after its lead", "A\xE2\x82\xAC", 2, {'A', 0xFFFD}},
        {"three-byte sequence cut after two bytes", "A\xE2\x82\xAC", 3, {'A', 0xFFFD}},
        {"uncut sequences decode", "A\xE2\x82\xAC\xC3\xA9", 6, {'A', 0x20AC, 0xE9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VulkanDraw2DTextCommand* command = makePreparedCommand();
        // Must outlive the call and the cursor pointer taken from it below, so it is declared in
        // the loop body ahead of both.
        vek_test::ExactTextRun text(c.bytes, c.cut);
        BitmapRun r = plain(text.data(), text.size());
        r.findCursor = 1;
        // Points into the copy, not into c.bytes, since the search compares addresses. Offset 1 is
        // the lead byte after A, which is where the cut character begins.
        r.cursor = text.data() + 1;
        const BitmapRunResult result = run(r, command);
        EXPECT_EQ(c.codes, glyphCodes(command));
        // The cut character is still a character: the cursor finds it
        // (bearing 0 after A's advance of 7).
        EXPECT_EQ(1, result.cursorFound);
        // 10 + 7 + 0 = 17 is the left edge, and the cursor stands one unit before it.
        EXPECT_FLOAT_EQ(16.0f, result.cursorX);
    }
}

TEST_F(VulkanTextBitmapRenderingTest, CursorBeforeACharacterOfTheRun)
{
    // A's bearing is 1: its left edge is the pen's x. The clip starts at 0.
    struct Case {
        const char* name;
        float penX;
        bool_t create;
        bool_t found;
        // The position reported to the caller, which stays unclamped even where the quad is moved:
        // at -2 the call reports -2 while the quad is drawn at 0.
        float cursorX;
        // Pulling onto the clip's left edge reaches three units and no further, so -3 becomes 0
        // while -4 stays at -4.
        float quadX;  // NaN: no quad
    };
    const float none = std::nanf("");
    const std::vector<Case> cases = {
        {"2 left of the clip is pulled onto it", -2.0f, 1, 1, -2.0f, 0.0f},
        {"3 left of the clip is pulled onto it", -3.0f, 1, 1, -3.0f, 0.0f},
        {"4 left of the clip stays", -4.0f, 1, 1, -4.0f, -4.0f},
        {"on the clip's edge", 0.0f, 1, 1, 0.0f, 0.0f},
        {"inside the clip", 5.5f, 1, 1, 5.5f, 5.5f},
        {"found without a quad when none is asked for", -2.0f, 0, 1, -2.0f, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VulkanDraw2DTextCommand* command = makePreparedCommand();
        const char* text = "BA";
        BitmapRun r = plain(text, 2);
        // B takes up the 6 units subtracted here, so A's pen lands on penX. With penX 5.5 the run
        // starts at -0.5, A's left edge is 5.5 + 1 = 6.5, and the cursor one unit before it is
        // 5.5.
        r.pen = Vector2<float>(c.penX - 6.0f, 20.0f);  // B advances 6
        r.findCursor = 1;
        r.cursor = text + 1;
        r.createCursor = c.create;
        const BitmapRunResult result = run(r, command);
        EXPECT_EQ(c.found, result.cursorFound);
        EXPECT_FLOAT_EQ(c.cursorX, result.cursorX);
        if (std::isnan(c.quadX)) {
            EXPECT_EQ(nullptr, command->m_cursorRect);
            // m_second holds this value while the record has no cursor quad and becomes 0 once one
            // is placed, so the two fields have to change together.
            EXPECT_EQ(0xFFFFFFFEu, command->m_descriptorSetsCursorRect.m_second);
        } else {
            // ASSERT rather than EXPECT, because the next statement reads through the pointer.
            ASSERT_NE(nullptr, command->m_cursorRect);
            EXPECT_EQ((std::vector<float>{c.quadX, 3.0f, 1.0f, 16.0f}),
                      (std::vector<float>{command->m_cursorRect->x, command->m_cursorRect->y,
                                          command->m_cursorRect->width, command->m_cursorRect->height}));
            EXPECT_EQ(0u, command->m_descriptorSetsCursorRect.m_second);
        }
        // The cursor is not a glyph quad.
        EXPECT_EQ(2u, command->m_glyphRects.getSize());
    }
}

TEST_F(VulkanTextBitmapRenderingTest, CursorThatIsNotFound)
{
    const char* text = "A\rB";
    struct Case {
        const char* name;
        const char* cursor;
        bool_t find;
        bool cursorAttribute;
    };
    // A cursor is matched to a character that has a glyph. The carriage return has none, and text
    // + 3 is one past the last character, so neither yields a position. The glyphs are laid out
    // all the same in every case.
    const std::vector<Case> cases = {
        {"not looked for", text, 0, true},
        {"on a carriage return", text + 1, 1, true},
        {"at the end of the run", text + 3, 1, true},
        {"in another run", "A", 1, true},
        {"record without a cursor attribute", text, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VulkanDraw2DTextCommand* command = makePreparedCommand();
        if (!c.cursorAttribute) {
            command->setCursorAttribute(nullptr);
        }
        BitmapRun r = plain(text, 3);
        r.findCursor = c.find;
        r.cursor = c.cursor;
        const BitmapRunResult result = run(r, command);
        EXPECT_EQ(0, result.cursorFound);
        EXPECT_EQ(-99.0f, result.cursorX);
        EXPECT_EQ(nullptr, command->m_cursorRect);
        EXPECT_EQ(2u, command->m_glyphRects.getSize());
    }
}

// Finding the cursor and drawing it are separate steps: a missing set suppresses the quad, yet the
// caller still learns the position, here 10 + 7 - 1 = 16.
TEST_F(VulkanTextBitmapRenderingTest, CursorFoundWithoutACursorSetPlacesNoQuad)
{
    m_command->m_descriptorSetsCursorRect.m_first = nullptr;
    const char* text = "AB";
    BitmapRun r = plain(text, 2);
    r.findCursor = 1;
    r.cursor = text + 1;
    const BitmapRunResult result = run(r);
    EXPECT_EQ(1, result.cursorFound);
    EXPECT_FLOAT_EQ(16.0f, result.cursorX);
    EXPECT_EQ(nullptr, m_command->m_cursorRect);
    EXPECT_EQ(0xFFFFFFFEu, m_command->m_descriptorSetsCursorRect.m_second);
}

TEST_F(VulkanTextBitmapRenderingTest, SelectionSpansTheLeftEdgesOfItsCharacters)
{
    // Left edges of "AB\rBA" from pen 10: A 10, B 16, (return), B 22, A 29.
    const char* text = "AB\rBA";
    const char* other = "xyz";
    struct Case {
        const char* name;
        bool_t find;
        const char* first;
        const char* last;
        bool selectionAttribute;
        bool_t found;
        float minX;
        float maxX;
    };
    // The span runs from the first character's edge to the last one's edge, without the last one's
    // width. A carriage return has no edge, so a range starting on it begins at the following B
    // and gives 22 to 22, still reported as found. Equal first and last pointers mean an empty
    // range and report nothing.
    const std::vector<Case> cases = {
        {"inner characters", 1, text + 1, text + 3, true, 1, 16.0f, 22.0f},
        {"whole run", 1, text, text + 4, true, 1, 10.0f, 29.0f},
        {"starting on the carriage return", 1, text + 2, text + 3, true, 1, 22.0f, 22.0f},
        {"first and last the same character", 1, text + 1, text + 1, true, 0, 1000.0f, -1000.0f},
        {"not looked for", 0, text, text + 4, true, 0, 1000.0f, -1000.0f},
        {"record without a selection attribute", 1, text, text + 4, false, 0, 1000.0f, -1000.0f},
        {"in another run", 1, other, other + 2, true, 0, 1000.0f, -1000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VulkanDraw2DTextCommand* command = makePreparedCommand();
        if (!c.selectionAttribute) {
            command->setSelectionAttribute(nullptr);
        }
        BitmapRun r = plain(text, 5);
        r.findSelection = c.find;
        r.selectionFirst = c.first;
        r.selectionLast = c.last;
        const BitmapRunResult result = run(r, command);
        EXPECT_EQ(c.found, result.selectionFound);
        EXPECT_FLOAT_EQ(c.minX, result.selectionMinX);
        EXPECT_FLOAT_EQ(c.maxX, result.selectionMaxX);
        // The run reports the span through its out-parameters and adds no selection quad to the
        // record.
        EXPECT_EQ(0u, command->m_selectionRects.getSize());
    }
}

TEST_F(VulkanTextBitmapRenderingTest, SelectionWidensWhatEarlierRunsFound)
{
    const char* text = "AB";
    BitmapRunResult result;
    // This span lies inside the 10 to 16 that "AB" covers, so both bounds must move outward. It is
    // set by hand because run() starts from its own sentinels.
    result.selectionMinX = 12.0f;
    result.selectionMaxX = 13.0f;
    m_device->cmdDraw2DTextBitmapRendering(m_commandBuffer, m_command, Vector2<float>(10, 20),
                                           Rect<float>(0, 0, 200, 50), text, 2, nullptr, nullptr, 0, 0, nullptr,
                                           nullptr, 1, text, text + 1, &result.selectionMinX, &result.selectionMaxX,
                                           nullptr, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(10.0f, result.selectionMinX);
    EXPECT_FLOAT_EQ(16.0f, result.selectionMaxX);
    // Null out-parameters are allowed everywhere.
    m_device->cmdDraw2DTextBitmapRendering(m_commandBuffer, m_command, Vector2<float>(10, 20),
                                           Rect<float>(0, 0, 200, 50), text, 2, nullptr, text, 1, 1, nullptr,
                                           nullptr, 1, text, text + 1, nullptr, nullptr, nullptr, 0.0f, 0.0f);
    // Without anywhere to report to, the search still takes place and the cursor quad is created.
    // The four glyph quads are two from each call, both made on the same record.
    EXPECT_NE(nullptr, m_command->m_cursorRect);
    EXPECT_EQ(4u, m_command->m_glyphRects.getSize());
}

TEST_F(VulkanTextBitmapRenderingTest, RefusalsLeaveTheRecordUntouched)
{
    // Has a cursor attribute but was not prepared, so the missing font face is what stops the
    // call.
    VulkanDraw2DTextCommand* unprepared = makeCommand();
    unprepared->setCursorAttribute(m_cursorAttribute);
    // The text record of the graphics core, not the Vulkan one.
    DeviceDraw2DTextCommand* coreRecord = new DeviceDraw2DTextCommand();
    IDeviceCommandBuffer2D* foreign = vek_createObject<IDeviceCommandBuffer2D>();
    ASSERT_NE(nullptr, foreign);
    struct Case {
        const char* name;
        bool_t initialized;
        bool_t rendering;
        IDeviceCommandBuffer2D* commandBuffer;
        DeviceDraw2DTextCommand* command;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"device not started", 0, 0, m_commandBuffer, m_command, "This graphics device has not been initialized yet"},
        {"during a frame", 1, 1, m_commandBuffer, m_command, "This operation cannot be performed during the rendering"},
        {"no command buffer", 1, 0, nullptr, m_command, "The argument commandBuffer is NULL"},
        {"another class of command buffer", 1, 0, foreign, m_command, "is not a Vulkan command buffer 2D"},
        {"no record", 1, 0, m_commandBuffer, nullptr, "The argument command is NULL"},
        {"another class of record", 1, 0, m_commandBuffer, coreRecord,
         "is not a Vulkan draw 2d text command"},
        {"record not prepared", 1, 0, m_commandBuffer, unprepared, "Vulkan text command has NULL font face"},
    };
    const char* text = "AB";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_device->m_initialized = c.initialized;
        m_device->m_frameRenderingStarted = c.rendering;
        // Counted before the call because the check is on the increase: exactly one more entry
        // with the case's message and one more naming the method.
        const size_t before = countIn(c.message);
        const size_t calls = countIn("VulkanGraphicsDevice::cmdDraw2DTextBitmapRendering(");
        // Asks for glyphs, a cursor and a selection at once, so a call that got past its check
        // would leave quads behind. It bypasses run(), which would replace the null command buffer
        // and the null record with valid ones.
        m_device->cmdDraw2DTextBitmapRendering(c.commandBuffer, c.command, Vector2<float>(10, 20),
                                               Rect<float>(0, 0, 200, 50), text, 2, nullptr, text, 1, 1, nullptr,
                                               nullptr, 1, text, text + 1, nullptr, nullptr, nullptr, 0.0f, 0.0f);
        // Put back before the expectations and the next case, so that a later refusal comes from
        // its own cause and not from a leftover state.
        m_device->m_initialized = 1;
        m_device->m_frameRenderingStarted = 0;
        EXPECT_EQ(before + 1, countIn(c.message)) << logText();
        EXPECT_EQ(calls + 1, countIn("VulkanGraphicsDevice::cmdDraw2DTextBitmapRendering("));
    }
    // Looked at after all cases, so one quad left by any of the refused calls on these two records
    // would show.
    for (VulkanDraw2DTextCommand* command : {m_command, unprepared}) {
        EXPECT_EQ(0u, command->m_glyphRects.getSize());
        EXPECT_EQ(nullptr, command->m_cursorRect);
    }
    // The core record and the foreign command buffer were created by this test directly, so it
    // releases them itself once the last case has used them.
    coreRecord->release();
    foreign->release();
}

// The pointer leads to real characters and the cursor sits on the first, but with length 0 there
// is no character to match or draw.
TEST_F(VulkanTextBitmapRenderingTest, EmptyRunChangesNothing)
{
    const char* text = "AB";
    BitmapRun r = plain(text, 0);
    r.findCursor = 1;
    r.cursor = text;
    const BitmapRunResult result = run(r);
    EXPECT_EQ(0u, m_command->m_glyphRects.getSize());
    EXPECT_EQ(0, result.cursorFound);
    EXPECT_EQ(nullptr, m_command->m_cursorRect);
}

}  // namespace test_vulkan_text_bitmap_rendering
