// A text record in endCommandBuffer2D: the geometry it makes of its glyph,
// cursor and selection quads, and the draws of the selection, the glyphs
// (one bound set and one draw per code, or text order around a colour
// glyph) and the cursor. The records are queued with cmdDraw2DText and filled here as the
// text layout fills them; their sets are stand-in handles (the draws are
// written down, never run).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_2d_setup.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"

namespace test_vulkan_record_2d_text {

using namespace vek;
using Strings = std::vector<std::string>;

class VulkanRecord2DText : public vek_test::VulkanRecord2DTest {
protected:
    void SetUp() override
    {
        vek_test::VulkanRecord2DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_glyph = attribute("glyph");
        m_cursor = attribute("cursor");
        m_selection = attribute("selection");
    }

    VulkanDraw2DTextCommand* text(IDrawingAttribute* p_glyph, IDrawingAttribute* p_cursor = nullptr,
                                  IDrawingAttribute* p_selection = nullptr,
                                  const Matrix3x3<float>* p_transform = nullptr)
    {
        DeviceDraw2DTextCommand* made =
            m_device->cmdDraw2DText(m_commandBuffer, m_text, sizeof(m_text) - 1, VEK_TEXT_INDENTATION_LEFT, &m_font,
                                    &m_page, &m_rect, p_transform, nullptr, p_glyph, nullptr, p_cursor, p_selection);
        EXPECT_NE(nullptr, made) << logText();
        return static_cast<VulkanDraw2DTextCommand*>(made);
    }

    // A stand-in set named p_name.
    VkDescriptorSet_T* standInSet(const std::string& p_name)
    {
        VkDescriptorSet_T* set = reinterpret_cast<VkDescriptorSet_T*>(uintptr_t(0x5E7000 + 0x10 * m_setNames.size()));
        m_setNames[vek_test::handleValue(set)] = p_name;
        return set;
    }

    // The code's set, as the preparation makes it.
    void code(VulkanDraw2DTextCommand* p_record, unsigned int p_code)
    {
        p_record->m_descriptorSetsGlyphs.insert(
            p_code, Pair<VkDescriptorSet_T*, Array<unsigned int>*>(standInSet(std::string(1, char(p_code))),
                                                                   new Array<unsigned int>()));
    }

    // The glyph quads of a text, 10 units apart, as the layout places them
    // (a code without set has no quad).
    void glyphs(VulkanDraw2DTextCommand* p_record, const std::string& p_codes)
    {
        for (char c : p_codes) {
            auto entry = p_record->m_descriptorSetsGlyphs.find((unsigned int)c);
            if (entry == p_record->m_descriptorSetsGlyphs.end()) {
                continue;
            }
            entry->m_second.m_second->pushBack(uint32_t(p_record->m_glyphRects.getSize()));
            p_record->m_glyphRects.pushBack(new Rect<float>(10.0f * float(p_record->m_glyphRects.getSize()), 5, 8, 12));
            p_record->m_glyphCodes.pushBack((unsigned int)c);
        }
    }

    // A font face (of no device) with a glyph for each of p_codes, those of
    // p_color colour glyphs, held by the record.
    void face(VulkanDraw2DTextCommand* p_record, const std::string& p_codes, const std::string& p_color)
    {
        VulkanFontFace* made = new VulkanFontFace();
        for (char c : p_codes) {
            VulkanGlyph* glyph = new VulkanGlyph();
            glyph->m_isColor = p_color.find(c) != std::string::npos;
            made->m_glyphTable[(unsigned char)c] = glyph;
        }
        vek_replaceCountedReference(p_record->m_fontFace, made);
        made->release();
    }

    // A glyph quad whose code has no set (the layout never makes one; the
    // recording passes over it).
    void glyphWithoutSet(VulkanDraw2DTextCommand* p_record, unsigned int p_code)
    {
        p_record->m_glyphRects.pushBack(new Rect<float>(10.0f * float(p_record->m_glyphRects.getSize()), 5, 8, 12));
        p_record->m_glyphCodes.pushBack(p_code);
    }

    void cursor(VulkanDraw2DTextCommand* p_record, const Rect<float>& p_rect)
    {
        p_record->m_descriptorSetsCursorRect.m_first = standInSet("cursor");
        ASSERT_TRUE(p_record->placeCursorRect(p_rect));
    }

    void selection(VulkanDraw2DTextCommand* p_record, const std::vector<Rect<float>>& p_rects)
    {
        p_record->m_descriptorSetsSelectionRects =
            Pair<VkDescriptorSet_T*, Array<unsigned int>*>(standInSet("selection"), new Array<unsigned int>());
        for (const Rect<float>& rect : p_rects) {
            p_record->m_descriptorSetsSelectionRects.m_second->pushBack(uint32_t(p_record->m_selectionRects.getSize()));
            p_record->m_selectionRects.pushBack(new Rect<float>(rect));
        }
    }

    // The calls of the recording after its shared start, with the text
    // record's sets and buffers named.
    Strings textDraws() const
    {
        Strings texts = draws();
        size_t next = 0;
        for (const vek_test::RecordedCall& call : m_hooks->callsInto(m_commandBuffer->m_vkCommandBuffer)) {
            // The pushes that describe() leaves out.
            if (call.m_name == "vkCmdPushConstants" && call.m_args[1] > 64 && call.m_args[1] < 100) {
                continue;
            }
            std::string& text = texts[next++];
            if (call.m_name == "vkCmdBindDescriptorSets" && text == "set=?") {
                auto it = m_setNames.find(call.m_args[1]);
                text = "set=" + (it != m_setNames.end() ? it->second : std::string("?"));
            } else if ((call.m_name == "vkCmdBindVertexBuffers" || call.m_name == "vkCmdBindIndexBuffer") &&
                       text.back() == '?') {
                text = text.substr(0, text.size() - 1) + "text";
            }
        }
        size_t first = 0;
        while (first < texts.size() &&
               (texts[first] == "zeros" || texts[first] == "viewport" || texts[first] == "scissor")) {
            ++first;
        }
        return Strings(texts.begin() + first, texts.end());
    }

    void rect(const Rect<float>& p_rect)
    {
        m_device->cmdDraw2DRect(m_commandBuffer, p_rect, p_rect, nullptr, nullptr, m_fill, nullptr);
    }

    static constexpr char m_text[] = "abcde";
    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect = Rect<float>(0, 0, 100, 40);
    IDrawingAttribute* m_glyph = nullptr;
    IDrawingAttribute* m_cursor = nullptr;
    IDrawingAttribute* m_selection = nullptr;
    std::map<uint64_t, std::string> m_setNames;
};

constexpr char VulkanRecord2DText::m_text[];

// The four corners of a quad, (x, y, 0, u, v, 0, 0) each.
std::vector<float> quadVertices(const Rect<float>& p_rect)
{
    std::vector<float> values;
    for (int corner = 0; corner < 4; ++corner) {
        const float u = float(corner & 1);
        const float v = float(corner >> 1);
        const std::vector<float> vertex = {p_rect.x + u * p_rect.width, p_rect.y + v * p_rect.height, 0, u, v, 0, 0};
        values.insert(values.end(), vertex.begin(), vertex.end());
    }
    return values;
}

TEST_F(VulkanRecord2DText, GlyphsOfOneCodeShareOneBoundSet)
{
    VulkanDraw2DTextCommand* record = text(m_glyph);
    code(record, 'a');
    code(record, 'b');
    glyphs(record, "aba");
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    // Each code's quads are drawn by one draw of their indices, laid out
    // after the text-order ones: a's quads 0 and 2 from index 18, b's quad 1
    // from index 30 (the triangles and their order of a draw per quad).
    EXPECT_EQ((Strings{"bits=0xa", "ref=0", "vb=text", "ib=text", "pipeline=glyph", "bits=0xe", "set=a",
                       "draw=12@18", "set=b", "draw=6@30"}),
              textDraws());
    // Three quads of the record's own geometry, none in the shared one.
    EXPECT_EQ(nullptr, m_commandBuffer->m_rectVertexBuffer);
    std::vector<float> vertices;
    for (int i = 0; i < 3; ++i) {
        const std::vector<float> quad = quadVertices(Rect<float>(10.0f * float(i), 5, 8, 12));
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
    EXPECT_EQ(vertices, contents<float>(record->m_vertexBuffer));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9,
                                     0, 1, 2, 3, 2, 1, 8, 9, 10, 11, 10, 9, 4, 5, 6, 7, 6, 5}),
              contents<uint32_t>(record->m_indexBuffer));
    EXPECT_EQ((std::vector<uint32_t>{18, 12, 30, 6}),
              std::vector<uint32_t>(record->m_glyphBatchDraws.getData(),
                                    record->m_glyphBatchDraws.getData() + record->m_glyphBatchDraws.getSize()));
    EXPECT_EQ(0u, record->m_cursorQuadIndex);
    EXPECT_EQ(0u, record->m_selectionQuadIndex);
}

TEST_F(VulkanRecord2DText, SelectionGlyphsThenCursorAfterFiveGlyphs)
{
    VulkanDraw2DTextCommand* record = text(m_glyph, m_cursor, m_selection);
    for (char c : std::string("abcde")) {
        code(record, (unsigned int)c);
    }
    glyphs(record, "abcde");
    cursor(record, Rect<float>(50, 5, 1, 12));
    selection(record, {Rect<float>(0, 5, 20, 12), Rect<float>(0, 20, 30, 12)});
    end();
    EXPECT_EQ(5u, record->m_cursorQuadIndex);
    EXPECT_EQ(6u, record->m_selectionQuadIndex);
    // On screen: selection, glyphs, cursor.
    EXPECT_EQ((Strings{"bits=0xa", "ref=0", "vb=text", "ib=text",
                       "pipeline=selection", "set=selection", "draw=6@36", "draw=6@42",
                       "pipeline=glyph", "bits=0xe", "set=a", "draw=6@48", "set=b", "draw=6@54", "set=c", "draw=6@60",
                       "set=d", "draw=6@66", "set=e", "draw=6@72",
                       "pipeline=cursor", "bits=0xa", "set=cursor", "draw=6@30"}),
              textDraws());
    const std::vector<float> vertices = contents<float>(record->m_vertexBuffer);
    ASSERT_EQ(size_t(8 * 28), vertices.size());
    EXPECT_EQ(quadVertices(Rect<float>(50, 5, 1, 12)), std::vector<float>(vertices.begin() + 5 * 28,
                                                                          vertices.begin() + 6 * 28));
    EXPECT_EQ(quadVertices(Rect<float>(0, 20, 30, 12)), std::vector<float>(vertices.begin() + 7 * 28,
                                                                           vertices.end()));
    // Eight quads in text order, then the five glyph quads batched per code.
    const std::vector<uint32_t> indices = contents<uint32_t>(record->m_indexBuffer);
    ASSERT_EQ(size_t(13 * 6), indices.size());
    EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.begin() + 30),
              std::vector<uint32_t>(indices.begin() + 48, indices.end()));
}

TEST_F(VulkanRecord2DText, TransformSetsTheTransformBitAndIsPushed)
{
    Matrix3x3<float> moved;
    moved.translate(Vector2<float>(10, 20));
    VulkanDraw2DTextCommand* record = text(m_glyph, m_cursor, nullptr, &moved);
    code(record, 'a');
    glyphs(record, "a");
    cursor(record, Rect<float>(10, 5, 1, 12));
    end();
    EXPECT_EQ((Strings{"bits=0xb", "transform", "ref=0", "vb=text", "ib=text", "pipeline=glyph", "bits=0xf",
                       "set=a", "draw=6@12", "pipeline=cursor", "bits=0xb", "set=cursor", "draw=6@6"}),
              textDraws());
    for (const vek_test::RecordedCall& call : m_hooks->callsInto(m_commandBuffer->m_vkCommandBuffer)) {
        if (call.m_name == "vkCmdPushConstants" && call.m_args[1] == 0) {
            EXPECT_EQ(64u, call.m_args[2]);
            EXPECT_EQ(10.0f, call.real(12));
            EXPECT_EQ(20.0f, call.real(13));
            EXPECT_EQ(1.0f, call.real(15));
        }
    }
}

// Without a material for the glyphs nothing of the record is drawn, not
// even its cursor or selection, and it makes no geometry.
TEST_F(VulkanRecord2DText, NoGlyphMaterialDrawsNothing)
{
    IDrawingAttribute* plain = attribute("");
    for (IDrawingAttribute* glyph : {plain, static_cast<IDrawingAttribute*>(nullptr)}) {
        SCOPED_TRACE(glyph != nullptr ? "attribute without material" : "no attribute");
        m_hooks->m_calls.clear();
        VulkanDraw2DTextCommand* record = text(glyph, m_cursor, m_selection);
        code(record, 'a');
        glyphs(record, "a");
        cursor(record, Rect<float>(10, 5, 1, 12));
        selection(record, {Rect<float>(0, 5, 20, 12)});
        end();
        ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
        EXPECT_EQ(Strings{}, textDraws());
        EXPECT_EQ(nullptr, record->m_vertexBuffer);
        EXPECT_EQ(nullptr, record->m_indexBuffer);
        m_commandBuffer->clearDrawCommands();
    }
}

// Parts without their material or quads are left out; the rest is drawn.
TEST_F(VulkanRecord2DText, PartsWithoutMaterialOrQuadsAreLeftOut)
{
    IDrawingAttribute* plain = attribute("");
    VulkanDraw2DTextCommand* record = text(m_glyph, plain, plain);
    code(record, 'a');
    cursor(record, Rect<float>(10, 5, 1, 12));
    selection(record, {Rect<float>(0, 5, 20, 12)});
    end();
    // Two quads made, neither drawn: no glyph quads (so no batches), no
    // cursor or selection material.
    EXPECT_EQ(size_t(2 * 6), contents<uint32_t>(record->m_indexBuffer).size());
    EXPECT_EQ((Strings{"bits=0xa", "ref=0", "vb=text", "ib=text"}), textDraws());
}

// Indices past the record's quads (a layout out of step with the record)
// are not drawn.
TEST_F(VulkanRecord2DText, IndicesPastTheQuadsAreNotDrawn)
{
    VulkanDraw2DTextCommand* record = text(m_glyph);
    code(record, 'a');
    glyphs(record, "a");
    record->m_descriptorSetsGlyphs.find('a')->m_second.m_second->pushBack(7u);
    end();
    // Quad 0 alone, in the batch behind the one text-order quad.
    EXPECT_EQ((Strings{"draw=6@6"}), only(textDraws(), "draw="));
}

TEST_F(VulkanRecord2DText, RecordsAfterATextRecordBindTheirStateAgain)
{
    rect(Rect<float>(0, 0, 4, 4));
    VulkanDraw2DTextCommand* record = text(m_glyph);
    code(record, 'a');
    glyphs(record, "a");
    rect(Rect<float>(4, 0, 4, 4));
    end();
    const Strings states = stateAtDraws();
    ASSERT_EQ(3u, states.size());
    EXPECT_EQ("draw=6@0 bits=0x1a set=0 pipeline=fill vb=rect ib=fill ref=0", states[0]);
    EXPECT_EQ("draw=6@6 bits=0x1a set=1 pipeline=fill vb=rect ib=fill ref=0", states[2]);
}

TEST_F(VulkanRecord2DText, EndingAgainMakesTheGeometryAgain)
{
    VulkanDraw2DTextCommand* record = text(m_glyph);
    code(record, 'a');
    glyphs(record, "aa");
    end();
    const VulkanBuffer* first = record->m_vertexBuffer;
    ASSERT_NE(nullptr, first);
    m_hooks->m_calls.clear();
    end();
    ASSERT_NE(nullptr, record->m_vertexBuffer);
    EXPECT_EQ(2 * 28u, contents<float>(record->m_vertexBuffer).size());
    EXPECT_EQ((Strings{"draw=12@12"}), only(textDraws(), "draw="));
    EXPECT_EQ(size_t(4 * 6), contents<uint32_t>(record->m_indexBuffer).size());
}

// With a colour glyph among the codes every glyph is drawn in text order,
// each with its own bits; runs of one code share one binding.
TEST_F(VulkanRecord2DText, ColourGlyphBetweenPlainOnesIsDrawnBetweenThem)
{
    VulkanDraw2DTextCommand* record = text(m_glyph);
    face(record, "aE", "E");
    code(record, 'a');
    code(record, 'E');
    glyphs(record, "aaEa");
    end();
    EXPECT_EQ((Strings{"bits=0xa", "ref=0", "vb=text", "ib=text", "pipeline=glyph", "bits=0xe",
                       "bits=0xe", "set=a", "draw=6@0", "draw=6@6",
                       "bits=0x20e", "set=E", "draw=6@12",
                       "bits=0xe", "set=a", "draw=6@18"}),
              textDraws());
    // Drawn in text order, the record lays out no batches.
    EXPECT_TRUE(record->m_glyphBatchDraws.isEmpty());
    EXPECT_EQ(size_t(4 * 6), contents<uint32_t>(record->m_indexBuffer).size());
}

TEST_F(VulkanRecord2DText, WithoutColourGlyphsTheFaceKeepsTheBatchedMode)
{
    VulkanDraw2DTextCommand* record = text(m_glyph);
    face(record, "ab", "");
    code(record, 'a');
    code(record, 'b');
    glyphs(record, "aba");
    end();
    const Strings all = textDraws();
    ASSERT_LE(6u, all.size());
    EXPECT_EQ((Strings{"set=a", "draw=12@18", "set=b", "draw=6@30"}), Strings(all.begin() + 6, all.end()));
}

// In text order a glyph without set, or without glyph in the face, is
// passed over; the glyphs after it keep their quads.
TEST_F(VulkanRecord2DText, GlyphsWithoutEntryAreSkippedInTextOrder)
{
    Matrix3x3<float> moved;
    moved.translate(Vector2<float>(1, 2));
    VulkanDraw2DTextCommand* record = text(m_glyph, nullptr, nullptr, &moved);
    face(record, "aE", "E");
    code(record, 'a');
    code(record, 'E');
    code(record, 'q');
    glyphs(record, "a");
    glyphWithoutSet(record, 'x');
    glyphs(record, "q");
    glyphs(record, "E");
    end();
    const Strings all = textDraws();
    ASSERT_LE(7u, all.size());
    EXPECT_EQ((Strings{"bits=0xf", "set=a", "draw=6@0", "bits=0x20f", "set=E", "draw=6@18"}),
              Strings(all.begin() + 7, all.end()));
}

}  // namespace test_vulkan_record_2d_text
