// One line of text on the OpenGL device with hand-made glyphs of known
// sizes: the quads laid out from the pen, the caret and its snap to the
// clip's left edge, the selection extremes and rectangles, the extents with
// a maximum width, the hit test of each half of a cell, and the path
// rendering refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_text_layout {

using namespace vek;
using vek_test::LogCapture;

// Metrics of one hand-made glyph. The bearing leads from the pen on the baseline to the quad's top
// left corner, with y counted upwards: a pen at (10, 50) and a bearing of (1, 9) put the corner at
// (11, 41).
struct LayoutGlyph {
    uint32_t m_code;
    float m_width;
    float m_height;
    float m_bearingX;
    float m_bearingY;
    float m_advance;
    bool m_textured;
};

// The carriage return has a full glyph on purpose: if it leaves no quad, the layout has skipped
// the character and not merely failed to find a glyph. 'Z' has no entry, which serves the case of
// a missing glyph.
const LayoutGlyph kLayoutGlyphs[] = {
    {'A', 8, 10, 1, 9, 7, true},  {'B', 6, 10, 0, 9, 6, true},    {' ', 0, 0, 0, 0, 4, false},
    {'*', 5, 5, 1, 8, 6, true},   {0xE9, 6, 11, 1, 10, 5, true}, {'\r', 4, 12, 0, 9, 5, true},
};

// Provides a face filled by hand, a command buffer, and attributes for caret and selection.
// Expected positions can then be worked out from the glyph table alone, without any installed
// font.
class OpenGLTextLayout : public vek_test::OpenGLResourcesTest {
protected:
    void SetUp() override
    {
        vek_test::OpenGLResourcesTest::SetUp();
        // The base SetUp may have skipped or failed without stopping this one, and m_device must
        // not be used in that case.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Count 0: the test's; TearDown's release deletes it.
        m_face = new OpenGLFontFace();
        m_face->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()));
        for (const LayoutGlyph& made : kLayoutGlyphs) {
            // The test owns the glyphs and the face gets plain pointers to them, which is why
            // TearDown has to take them out of the face again.
            m_glyphs.emplace_back(new OpenGLGlyph());
            OpenGLGlyph* glyph = m_glyphs.back().get();
            glyph->m_width = made.m_width;
            glyph->m_height = made.m_height;
            glyph->m_bearing = Vector2<float>(made.m_bearingX, made.m_bearingY);
            glyph->m_advance = Vector2<float>(made.m_advance, 0.0f);
            // Never read through: only whether a glyph has pixels matters.
            glyph->m_texture = made.m_textured ? reinterpret_cast<OpenGLImageTexture2D*>(&m_textureStandIn) : nullptr;
            // The face looks codes below 256 up in an array and larger ones in a map. 0xE9 is 233,
            // so the glyph of the two-byte character lands in the array as well.
            if (made.m_code < 256) {
                m_face->m_asciiGlyphs[made.m_code] = glyph;
            } else {
                m_face->m_glyphs.insert(made.m_code, glyph);
            }
        }
        m_cursor = vek_createObject<IDrawingAttribute>();
        m_selection = vek_createObject<IDrawingAttribute>();
        m_buffer = m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment());
        // The last step, so if it fails the members set before it are complete and TearDown can
        // release them; its null checks cover the rest.
        ASSERT_NE(nullptr, m_buffer);
    }

    void TearDown() override
    {
        // The buffer goes first, since its records were given the attributes and the face. The
        // pointers may be null when SetUp returned early.
        for (IObject* object : std::vector<IObject*>{m_buffer, m_cursor, m_selection}) {
            if (object != nullptr) {
                object->release();
            }
        }
        if (m_face != nullptr) {
            // The glyphs are the test's: the face must not delete them.
            for (OpenGLGlyph*& glyph : m_face->m_asciiGlyphs) {
                glyph = nullptr;
            }
            m_face->m_glyphs.clear();
            // Releases the face once it no longer refers to any glyph. The glyphs themselves are
            // freed later, when the fixture and its unique_ptrs are destroyed.
            m_face->release();
        }
        vek_test::OpenGLResourcesTest::TearDown();
    }

    // A prepared record with the caret and selection attributes.
    OpenGLDraw2DTextCommand* record(const std::string& p_text)
    {
        // The command is given a pointer into m_text, so the bytes must outlive the call that made
        // it. The next call of record replaces them: pointers into the text are good only until
        // then.
        m_text = p_text;
        DeviceDraw2DTextCommand* made =
            m_device->cmdDraw2DText(m_buffer, m_text.data(), m_text.size(), VEK_TEXT_INDENTATION_LEFT, &m_font, &m_page,
                                    &m_rect, nullptr, nullptr, nullptr, nullptr, m_cursor, m_selection);
        EXPECT_NE(nullptr, made);
        // Gives the record its face. The map of used glyphs is empty because the glyphs are
        // already in the face, so nothing has to be converted.
        m_device->cmdDraw2DTextPrepareResources(m_buffer, made, m_face, HashMap<unsigned int, unsigned int>());
        return static_cast<OpenGLDraw2DTextCommand*>(made);
    }

    // Lays p_length bytes of p_text from p_pen into p_record.
    void lay(OpenGLDraw2DTextCommand* p_record, const char* p_text, size_t p_length, const Vector2<float>& p_pen,
             const Rect<float>& p_clip, const char* p_replacement = nullptr, const char* p_cursorAt = nullptr,
             bool_t* p_found = nullptr, float* p_cursorX = nullptr)
    {
        // A null p_cursorAt turns the caret search off and the selection search is always off
        // here. The last two numbers are the caret's top and height, which reappear as 5 and 12 in
        // the expected caret rectangles.
        m_device->cmdDraw2DTextBitmapRendering(m_buffer, p_record, p_pen, p_clip, p_text, p_length, p_replacement,
                                               p_cursorAt, 1, p_cursorAt != nullptr, p_found, p_cursorX, 0, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, 5.0f, 12.0f);
    }

    static std::vector<std::vector<float>> quads(const OpenGLDraw2DTextCommand* p_record)
    {
        std::vector<std::vector<float>> list;
        for (size_t i = 0; i < p_record->m_glyphRects.getSize(); ++i) {
            const Rect<float>* r = p_record->m_glyphRects.m_data[i];
            list.push_back({r->x, r->y, r->width, r->height});
        }
        return list;
    }

    static std::vector<unsigned int> codes(const OpenGLDraw2DTextCommand* p_record)
    {
        return std::vector<unsigned int>(p_record->m_glyphCodes.m_data,
                                         p_record->m_glyphCodes.m_data + p_record->m_glyphCodes.getSize());
    }

    // A null rectangle becomes an empty vector, so a caret that was not made fails the comparison
    // instead of crashing the test.
    static std::vector<float> values(const Rect<float>* p_rect)
    {
        return p_rect == nullptr ? std::vector<float>{} : std::vector<float>{p_rect->x, p_rect->y, p_rect->width,
                                                                             p_rect->height};
    }

    // The order is x, y, width, height, then the advance in x and y, as in the expected lists of
    // the extents test.
    static std::vector<float> values(const TextExtents& p_extents)
    {
        return {p_extents.m_x,     p_extents.m_y,        p_extents.m_width,
                p_extents.m_height, p_extents.m_advanceX, p_extents.m_advanceY};
    }

    OpenGLFontFace* m_face = nullptr;
    std::vector<std::unique_ptr<OpenGLGlyph>> m_glyphs;
    int m_textureStandIn = 0;
    IDrawingAttribute* m_cursor = nullptr;
    IDrawingAttribute* m_selection = nullptr;
    IDeviceCommandBuffer2D* m_buffer = nullptr;
    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect = Rect<float>(0, 0, 100, 100);
    std::string m_text;
};

TEST_F(OpenGLTextLayout, OneLineFromThePen)
{
    // The quad of 'A' with the pen at (10, 50): 10 + 1, 50 - 9, and the glyph's own size. All
    // cases but the replacement one begin with it.
    const std::vector<float> a = {11, 41, 8, 10};
    struct Case {
        const char* m_name;
        std::string m_text;
        const char* m_replacement;
        float m_clipWidth;
        std::vector<std::vector<float>> m_quads;
        std::vector<unsigned int> m_codes;
    };
    // 'A' advances the pen by 7 to 17, where 'B' with bearing 0 begins; a space between them adds
    // 4 and gives 21. The two-byte character starts at 17 + 1 and 50 - 10. The replacement star
    // advances by 6, so the second is at 16 + 1. The NUL case gives its length explicitly, since
    // the string would otherwise end at the NUL.
    const Case cases[] = {
        {"two letters", "AB", nullptr, 1000, {a, {17, 41, 6, 10}}, {'A', 'B'}},
        {"a carriage return is skipped", "A\rB", nullptr, 1000, {a, {17, 41, 6, 10}}, {'A', 'B'}},
        {"a NUL ends the walk", std::string("AB\0A", 4), nullptr, 1000, {a, {17, 41, 6, 10}}, {'A', 'B'}},
        {"a code without glyph does not move the pen", "AZB", nullptr, 1000, {a, {17, 41, 6, 10}}, {'A', 'B'}},
        {"a space moves the pen only", "A B", nullptr, 1000, {a, {21, 41, 6, 10}}, {'A', 'B'}},
        {"two-byte character", "A\xC3\xA9", nullptr, 1000, {a, {18, 40, 6, 11}}, {'A', 0xE9}},
        {"replacement text", "AB", "*", 1000, {{11, 42, 5, 5}, {17, 42, 5, 5}}, {'*', '*'}},
        // B starts at 17, beyond the right edge at 16.
        {"a glyph right of the clip is dropped", "AB", nullptr, 6, {a}, {'A'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        OpenGLDraw2DTextCommand* command = record(c.m_text);
        lay(command, m_text.data(), m_text.size(), Vector2<float>(10, 50), Rect<float>(10, 0, c.m_clipWidth, 100),
            c.m_replacement);
        EXPECT_EQ(c.m_quads, quads(command));
        EXPECT_EQ(c.m_codes, codes(command));
        // Quads added to the record must mark its vertices as out of date, so that they are built
        // again from the new rectangles.
        EXPECT_TRUE(command->m_verticesDirty);
    }
}

TEST_F(OpenGLTextLayout, TheCaretSnapsToTheClipFromUpToThreePixelsLeft)
{
    // The caret of a dropped glyph is still found: B's cell starts at 17.
    OpenGLDraw2DTextCommand* command = record("AB");
    bool_t found = 0;
    float caretX = -1.0f;
    // The text pointer plus one asks for the caret before 'B'. 'B' itself is dropped because it
    // starts beyond the right edge at 16, so the caret has to be determined before the clip test
    // can discard the glyph.
    lay(command, m_text.data(), m_text.size(), Vector2<float>(10, 50), Rect<float>(10, 0, 6, 100), nullptr,
        m_text.data() + 1, &found, &caretX);
    EXPECT_TRUE(found);
    EXPECT_EQ(16.0f, caretX);
    // The caret is one pixel wide and stands one pixel left of the quad, at 17 - 1 = 16; top and
    // height are the values given by lay.
    EXPECT_EQ((std::vector<float>{16, 5, 1, 12}), values(command->m_cursorRect));

    // B's caret lies one pixel left of the pen; the clip starts at 20.
    struct Case {
        float m_pen;
        float m_caretX;
    };
    // The carets before snapping are 21, 20, 18, 17 and 16. Those at 18 and 17 lie two and three
    // pixels left of the clip and move to 20. The one at 16 is four pixels away and stays where it
    // is.
    for (const Case& c : {Case{22, 21}, Case{21, 20}, Case{19, 20}, Case{18, 20}, Case{17, 16}}) {
        SCOPED_TRACE(c.m_pen);
        OpenGLDraw2DTextCommand* line = record("B");
        lay(line, m_text.data(), m_text.size(), Vector2<float>(c.m_pen, 50), Rect<float>(20, 0, 100, 100), nullptr,
            m_text.data());
        EXPECT_EQ((std::vector<float>{c.m_caretX, 5, 1, 12}), values(line->m_cursorRect));
        OpenGLDraw2DTextCommand* after = record("");
        // The caret after the last character is placed by its own call, straight from the pen and
        // without a glyph. It must follow the same snap rule, or the caret would jump at the end
        // of a line.
        m_device->cmdDraw2DTextInsertCursor(m_buffer, after, Vector2<float>(c.m_pen, 0), Rect<float>(20, 0, 100, 100),
                                            1, 5.0f, 12.0f);
        EXPECT_EQ((std::vector<float>{c.m_caretX, 5, 1, 12}), values(after->m_cursorRect));
    }
    // Hidden: no caret.
    OpenGLDraw2DTextCommand* hidden = record("");
    // The pen at 30 is well inside the clip, so the visibility flag of 0 is the only reason for
    // the missing rectangle.
    m_device->cmdDraw2DTextInsertCursor(m_buffer, hidden, Vector2<float>(30, 0), Rect<float>(0, 0, 100, 100), 0, 5.0f,
                                        12.0f);
    EXPECT_EQ(nullptr, hidden->m_cursorRect);
}

// A caret stands at the pen plus the glyph's bearing less one pixel. That gives 10 + 1 - 1 = 10
// for the first 'A', 17 - 1 = 16 for 'B', 23 - 1 = 22 for the space and 27 + 1 - 1 = 27 for the
// last 'A'.
TEST_F(OpenGLTextLayout, SelectionExtremesAndRectangles)
{
    OpenGLDraw2DTextCommand* command = record("AB A");
    struct Case {
        // Byte offsets into the text. The end is the character after the selection, and its caret
        // gives the right extreme: [1, 2) selects 'B' and spans 16 to 22.
        size_t m_start;
        size_t m_end;
        bool_t m_found;
        float m_min;
        float m_max;
    };
    // Carets: A 10, B 16, space 22, A 27.
    for (const Case& c : {Case{1, 2, 1, 16, 22}, Case{0, 3, 1, 10, 27}, Case{2, 2, 0, 1e9f, -1e9f}}) {
        SCOPED_TRACE(c.m_start);
        // The extremes start reversed, so the first caret found replaces both. For the empty
        // selection they must come back unchanged, together with a found flag of 0.
        float minX = 1e9f;
        float maxX = -1e9f;
        bool_t found = 0;
        // The caret search is off and the selection search on, the reverse of what lay does. One
        // record serves all three cases because only the extremes are compared.
        m_device->cmdDraw2DTextBitmapRendering(m_buffer, command, Vector2<float>(10, 50), Rect<float>(0, 0, 100, 100),
                                               m_text.data(), m_text.size(), nullptr, nullptr, 0, 0, nullptr, nullptr,
                                               1, m_text.data() + c.m_start, m_text.data() + c.m_end, &minX, &maxX,
                                               &found, 0.0f, 0.0f);
        EXPECT_EQ((std::vector<float>{float(c.m_found), c.m_min, c.m_max}), (std::vector<float>{float(found), minX, maxX}));
    }
    m_device->cmdDraw2DTextInsertSelectionRect(m_buffer, command, Rect<float>(1, 2, 30, 10));
    ASSERT_EQ(1u, command->m_selectionRects.getSize());
    // The stored rectangle is one unit taller than the one given, 11 instead of 10, while position
    // and width stay the same.
    EXPECT_EQ((std::vector<float>{1, 2, 30, 11}), values(command->m_selectionRects.getData()[0]));
}

// The box is measured from a pen at (0, 0) on the baseline, so y is minus the top bearing. The
// result is a pointer to where the measuring stopped: the end of the text, or the first character
// that went past the maximum.
TEST_F(OpenGLTextLayout, ExtentsStopAtTheFirstCharacterBeyondTheMaximum)
{
    struct Case {
        const char* m_name;
        std::string m_text;
        float m_maxWidth;
        size_t m_stop;
        std::vector<float> m_extents;
    };
    // The width is the largest sum of a glyph's start and its width, without the bearing: 7 + 6 =
    // 13 for "AB". A character that goes past the maximum is already in the box but not in the
    // advance, so the limit of 10 gives width 13 and advance 7. A maximum of 0 sets no limit.
    const Case cases[] = {
        {"whole text", "AB", 0, 2, {1, -9, 13, 10, 13, 0}},
        {"a carriage return measures nothing", "A\rB", 0, 3, {1, -9, 13, 10, 13, 0}},
        {"the second does not fit", "AB", 10, 1, {1, -9, 13, 10, 7, 0}},
        {"the first does not fit", "AB", 5, 0, {1, -9, 8, 10, 0, 0}},
        {"a space alone", " ", 0, 1, {0, 0, 0, 0, 4, 0}},
        {"two-byte character", "\xC3\xA9", 0, 2, {1, -10, 6, 11, 5, 0}},
        {"nothing", "", 0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        TextExtents extents;
        // A leftover value in the result must not survive; even the empty text has to bring it
        // back to 0.
        extents.m_x = 99.0f;
        // EXPECT_EQ compares the addresses of the two char pointers, not the characters, so this
        // checks the exact stopping place.
        EXPECT_EQ(c.m_text.data() + c.m_stop,
                  m_device->calculateTextExtentsBitmapRendering(m_face, c.m_text.data(), c.m_text.size(), nullptr,
                                                                c.m_maxWidth, extents));
        EXPECT_EQ(c.m_extents, values(extents));
    }
    // Measured as the replacement character, stopped in the real text.
    TextExtents masked;
    const std::string secret = "BB";
    // Both characters are measured as 'A', which gives the width 7 + 8 = 15 and the advance 7 + 7
    // = 14. The pointer still counts the bytes of the real text.
    EXPECT_EQ(secret.data() + 2, m_device->calculateTextExtentsBitmapRendering(m_face, secret.data(), secret.size(),
                                                                               "A", 0.0f, masked));
    EXPECT_EQ((std::vector<float>{1, -9, 15, 10, 14, 0}), values(masked));

    LogCapture capture;
    TextExtents untouched;
    untouched.m_width = 42.0f;
    // The refusal returns the start of the text, as if no character had fitted, and leaves the
    // extents alone, which the 42 set beforehand makes visible.
    EXPECT_EQ(secret.data(), m_device->calculateTextExtentsPathRendering(m_face, secret.data(), secret.size(), nullptr,
                                                                         0.0f, untouched));
    EXPECT_TRUE(capture.contains("Path rendering is not supported"));
    EXPECT_EQ(42.0f, untouched.m_width);
}

TEST_F(OpenGLTextLayout, EachHalfOfACellGivesTheCaretBeforeOrAfterItsCharacter)
{
    // A's cells [10, 14] and [14, 18]; B's [17, 20] and [20, 23]; rows 30 to 50.
    const std::string text = "AB";
    struct Case {
        float m_x;
        float m_y;
        bool_t m_hit;
        // The caret position as an index into the text, up to its length: a hit in the right half
        // of the last character gives 2 for "AB".
        uint32_t m_index;
    };
    // Cells start at the pen without the bearing and are as wide as the glyph, so 16 is in the
    // right half of 'A' and 18.5 in the left half of 'B'; both mean the caret between them. The
    // misses lie right of 23, below 30 + 20 = 50, and left of 10.
    const Case cases[] = {{11, 35, 1, 0}, {16, 35, 1, 1}, {18.5f, 35, 1, 1}, {22, 49, 1, 2},
                          {30, 35, 0, 777}, {11, 55, 0, 777}, {9, 35, 0, 777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_x);
        // 777 is no possible index here, so finding it again after a miss shows that the output
        // was not written.
        uint32_t index = 777;
        EXPECT_EQ(c.m_hit, m_device->pointInTextToRender(m_face, Vector2<float>(10, 30), text.data(), text.size(),
                                                         nullptr, Vector2<float>(c.m_x, c.m_y), 20.0f, index));
        EXPECT_EQ(c.m_index, index);
    }
    uint32_t index = 777;
    // The point would hit the first half of 'A', but with a length of 0 there is no cell to hit
    // and the answer is 0.
    EXPECT_EQ(0, m_device->pointInTextToRender(m_face, Vector2<float>(10, 30), text.data(), 0, nullptr,
                                               Vector2<float>(11, 35), 20.0f, index));
}

}  // namespace test_opengl_text_layout
