// Text drawn from the font face's glyph atlas: every frame shows the very
// bytes the same layer gives when each code is drawn with its own glyph
// texture (the layer recorded again with the records' atlas sets taken
// away), recorded and replayed; records the atlas cannot serve exactly
// (colour glyphs, scaling or turning transforms) keep their own sets; a
// recording keeps drawing its atlas after its font face was deleted.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek_test_text_glyph_atlas {

using namespace vek;
using vek_test::PixelPicture;

// Renders text layers and compares the captured frames byte for byte. atlasLayer records a drawing
// either as it comes or with its atlas sets removed, atlasTextRecords reaches the text records
// inside the layer, and atlasFrame turns the layer into a picture for atlasSameBytes. The first
// test takes the layer without atlas sets as its reference, the second an earlier frame of the
// same layer. This clear colour lies behind every frame and also serves as the blank picture that
// a drawn frame must differ from.
const ColorRGBA<float> g_atlasClear(0.1f, 0.2f, 0.3f, 1.0f);

// The Vulkan text records of a layer.
std::vector<VulkanDraw2DTextCommand*> atlasTextRecords(IDraw2DRenderingLayer* p_layer)
{
    std::vector<VulkanDraw2DTextCommand*> records;
    IDeviceCommandBuffer2D* commandBuffer = p_layer->getCommandBuffer(0);
    if (commandBuffer == nullptr) {
        return records;
    }
    const DeviceDraw2DCommandList& list = commandBuffer->getDrawCommands();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // The list mixes text with other commands such as rectangles, so the class is checked
        // before the static_cast. The pointers collected are borrowed and are used only until the
        // layer is released.
        if ((*it)->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID)) {
            records.push_back(static_cast<VulkanDraw2DTextCommand*>(*it));
        }
    }
    return records;
}

bool atlasSameBytes(const PixelPicture& p_a, const PixelPicture& p_b)
{
    // An empty picture equals nothing, not even another empty one, so a failed capture cannot pass
    // as a match. The sizes are compared before memcmp reads width * height * 4 bytes, for example
    // 40000 for 100 x 100 pixels.
    return !p_a.empty() && p_a.width() == p_b.width() && p_a.height() == p_b.height() &&
           std::memcmp(p_a.at(0, 0), p_b.at(0, 0), size_t(p_a.width()) * p_a.height() * 4) == 0;
}

class VulkanTextGlyphAtlasTest : public vek_test::DevicePixelsTest {
protected:
    using Draw = std::function<void(IGraphicsContext&)>;

    // One 2D layer of p_draw; with p_ownSets every text record's atlas set
    // is taken away and the layer's command buffer ended again (which
    // records it anew: the glyphs then use their own sets).
    IDraw2DRenderingLayer* atlasLayer(const Draw& p_draw, bool p_ownSets)
    {
        EXPECT_TRUE(m_context->prepareForRendering()) << pixelsLogText();
        IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment());
        if (layer == nullptr) {
            ADD_FAILURE() << "no 2D layer\n" << pixelsLogText();
            return nullptr;
        }
        p_draw(*m_context);
        m_context->endDraw2DRenderingLayer();
        if (p_ownSets) {
            for (VulkanDraw2DTextCommand* record : atlasTextRecords(layer)) {
                // The set is what the recording chooses by, and m_glyphAtlasDraw is the outcome
                // the tests read. Clearing the set therefore has no effect until the command
                // buffer is ended again below.
                record->m_glyphAtlasSet = nullptr;
            }
            m_device->endCommandBuffer2D(layer->getCommandBuffer(0));
        }
        // The caller owns the layer and has to release it.
        return layer;
    }

    PixelPicture atlasFrame(IDraw2DRenderingLayer* p_layer)
    {
        EXPECT_TRUE(renderFrame(g_atlasClear, p_layer));
        return capturedPicture();
    }

    void text(IGraphicsContext& p_context, const char* p_text, float p_points, const Rect<float>& p_rect,
              const Matrix3x3<float>* p_transform = nullptr, const TextPage& p_page = TextPage(),
              IDrawingAttribute* p_cursor = nullptr, IDrawingAttribute* p_selection = nullptr)
    {
        p_context.cmdDraw2DText(String(p_text), VEK_TEXT_INDENTATION_LEFT,
                                FontDescription(String("Liberation Sans"), 0, 0, 0, 0, p_points), p_page, p_rect,
                                1.0f, p_transform, nullptr, m_ink, nullptr, p_cursor, p_selection, nullptr, nullptr,
                                String(), nullptr);
    }

    void SetUp() override
    {
        vek_test::DevicePixelsTest::SetUp();
        // After a skip or a fatal failure in the base SetUp there may be no device to make an
        // attribute with, so m_ink stays null.
        if (!IsSkipped() && !HasFatalFailure()) {
            m_ink = colorAttribute(ColorRGBA<float>(1.0f, 0.9f, 0.2f, 1.0f));
        }
    }

    IDrawingAttribute* m_ink = nullptr;
};

TEST_P(VulkanTextGlyphAtlasTest, FramesShowTheBytesOfTheGlyphTextures)
{
    IDrawingAttribute* caret = colorAttribute(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f));
    IDrawingAttribute* marked = colorAttribute(ColorRGBA<float>(0.0f, 0.4f, 1.0f, 1.0f));
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        // Gives neighbouring bytes different values, so a shifted or wrong texture shows. For i =
        // 8 it is 296 ^ 1 = 297, stored as 41.
        rgba[i] = uint8_t((i * 37) ^ (i >> 3));
    }
    IDrawingAttribute* textured = textureAttribute(texture(16, 16, rgba), UVMapping2D());
    Matrix3x3<float> moved;
    // A pure move, though by fractions of a pixel, leaves the glyphs' size and direction alone, so
    // this text is still expected from the atlas.
    moved.translate(Vector2<float>(3.25f, 1.5f));
    Matrix3x3<float> turned;
    turned.scale(Vector2<float>(1.7f, 1.3f));
    turned.rotate(0.31f);
    Matrix3x3<float> shrunk;
    shrunk.scale(0.55f);
    const TextPage plainPage;
    TextPage editPage;
    editPage.enableCursor = 1;
    editPage.enableSelection = 1;
    const struct {
        const char* name;
        Draw draw;
        // Records drawn from the atlas, of all text records.
        size_t fromAtlas;
        size_t records;
    } cases[] = {
        {"whole and fractional pens",
         [&](IGraphicsContext& p_context) {
             text(p_context, "Hxg%@ The quick brown fox", 14, Rect<float>(2, 2, 96, 40));
             text(p_context, "abc defg hij klmno pqrs tuv 0123", 11, Rect<float>(1.3f, 43.7f, 97, 30));
             // These pens lie just off whole pixels: 4 + 3/512 is about 4.006 and 70 + 5/512 about
             // 70.010.
             text(p_context, "AVWgq Midpoint", 9.5f, Rect<float>(4.0f + 3.0f / 512.0f, 70.0f + 5.0f / 512.0f,
                                                                         90, 30));
         },
         3, 3},
        {"over textured rectangles",
         [&](IGraphicsContext& p_context) {
             for (int i = 0; i < 30; ++i) {
                 // The remainders keep the corners within 0 to 89: i = 13 gives (39, 1), as 91 %
                 // 90 is 1. Odd rectangles are textured and even ones plain, so the text is
                 // blended over changing colours.
                 const Rect<float> rect(float(i * 3 % 90), float(i * 7 % 90), 12, 9);
                 p_context.cmdDraw2DRect(rect, rect, nullptr, nullptr, i % 2 != 0 ? textured : marked, nullptr);
             }
             for (int line = 0; line < 6; ++line) {
                 text(p_context, "Lines of TEXT 12345 over quads", 9,
                             Rect<float>(0.5f, 2.0f + 15.5f * float(line), 99, 20));
             }
         },
         6, 6},
        {"moved by a transform",
         [&](IGraphicsContext& p_context) {
             text(p_context, "Moved along", 12, Rect<float>(1, 10, 96, 40), &moved);
         },
         1, 1},
        {"cursor and selection",
         [&](IGraphicsContext& p_context) {
             text(p_context, "Select me now", 14, Rect<float>(3.5f, 20.2f, 96, 50), nullptr, editPage, caret,
                         marked);
         },
         1, 1},
        {"a colour glyph keeps the text order",
         [&](IGraphicsContext& p_context) {
             // The four escaped bytes are the UTF-8 form of one code, U+1F600. The literal is
             // split after them because the B would otherwise be read as another hex digit of the
             // last escape. The colour glyph keeps this whole record off the atlas, and only the
             // second text counts as drawn from it.
             text(p_context, "A\xF0\x9F\x98\x80" "B ok", 14, Rect<float>(2.5f, 20.5f, 96, 50));
             text(p_context, "plain after", 12, Rect<float>(2, 60, 96, 30), nullptr, plainPage);
         },
         1, 2},
        {"scaled and turned text keeps its own sets",
         [&](IGraphicsContext& p_context) {
             text(p_context, "Turned Wg", 10, Rect<float>(10.3f, 2.2f, 80, 40), &turned);
             text(p_context, "Shrunk text runs along", 14, Rect<float>(3.3f, 90.7f, 160, 40), &shrunk);
         },
         0, 2},
        // Large glyphs fill the first atlas: it is replaced by larger ones
        // (the first record's set names the first one: it draws with its
        // own sets).
        {"a growing atlas",
         [&](IGraphicsContext& p_context) {
             // The two texts together need 62 different glyphs, 26 here and 36 in the next one.
             text(p_context, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 40, Rect<float>(-300, 0, 900, 60));
             text(p_context, "abcdefghijklmnopqrstuvwxyz0123456789", 40, Rect<float>(-500, 40, 1400, 60));
         },
         1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IDraw2DRenderingLayer* atlas = atlasLayer(c.draw, false);
        IDraw2DRenderingLayer* own = atlasLayer(c.draw, true);
        ASSERT_NE(nullptr, atlas);
        ASSERT_NE(nullptr, own);
        const std::vector<VulkanDraw2DTextCommand*> records = atlasTextRecords(atlas);
        EXPECT_EQ(c.records, records.size());
        size_t fromAtlas = 0;
        for (VulkanDraw2DTextCommand* record : records) {
            fromAtlas += record->m_glyphAtlasDraw ? 1 : 0;
        }
        EXPECT_EQ(c.fromAtlas, fromAtlas);
        for (VulkanDraw2DTextCommand* record : atlasTextRecords(own)) {
            // Makes sure the reference really was drawn without the atlas; otherwise the atlas
            // would be compared with itself.
            EXPECT_FALSE(record->m_glyphAtlasDraw);
        }
        const PixelPicture drawn = atlasFrame(atlas);
        // The same layer is rendered a second time without being recorded again.
        const PixelPicture replayed = atlasFrame(atlas);
        const PixelPicture reference = atlasFrame(own);
        ASSERT_FALSE(reference.empty()) << pixelsLogText();
        EXPECT_TRUE(atlasSameBytes(reference, drawn));
        EXPECT_TRUE(atlasSameBytes(reference, replayed));
        // Two blank frames would also be equal, so the reference must differ from a picture of the
        // clear colour alone.
        EXPECT_FALSE(atlasSameBytes(reference, PixelPicture(reference.width(), reference.height(), g_atlasClear)))
            << "nothing drawn";
        // The name has to stay equal to the one in the table, or this check no longer runs.
        if (std::string(c.name) == "a growing atlas" && !records.empty() && records[0]->m_fontFace != nullptr) {
            const VulkanGlyphAtlas& grown = records[0]->m_fontFace->m_glyphAtlas;
            // The product is taken in 64 bits and must exceed 65536 texels. The last record has to
            // hold the face's current texture, as the first one still names the atlas that was
            // replaced.
            EXPECT_GT(uint64_t(grown.m_width) * grown.m_height, 256u * 256u);
            EXPECT_EQ(grown.m_texture, records.back()->m_glyphAtlas);
        }
        atlas->release();
        own->release();
    }
}

// The face's deletion releases its atlas; a recording that drew from it
// holds the texture and shows the same frame again (the validation layer
// would report a destroyed view).
TEST_P(VulkanTextGlyphAtlasTest, ARecordingKeepsItsAtlasAfterItsFaceIsDeleted)
{
    IDraw2DRenderingLayer* layer = atlasLayer(
        [&](IGraphicsContext& p_context) {
            text(p_context, "Kept atlas", 14, Rect<float>(2, 20, 96, 40));
        },
        false);
    ASSERT_NE(nullptr, layer);
    const std::vector<VulkanDraw2DTextCommand*> records = atlasTextRecords(layer);
    ASSERT_EQ(1u, records.size());
    VulkanDraw2DTextCommand* record = records[0];
    // These checks come before the deletion: unless the record drew from this face's own atlas,
    // the frames compared below would prove nothing.
    ASSERT_TRUE(record->m_glyphAtlasDraw);
    ASSERT_NE(nullptr, record->m_fontFace);
    ASSERT_EQ(record->m_fontFace->m_glyphAtlas.m_texture, record->m_glyphAtlas);
    const PixelPicture before = atlasFrame(layer);

    EXPECT_TRUE(m_device->deleteDeviceFontFace(record->m_fontFace));
    // The face object can still be read through the record after the deletion; only its atlas is
    // gone. The record's own pointer must still lead to a texture with a live view.
    EXPECT_EQ(nullptr, record->m_fontFace->m_glyphAtlas.m_texture);
    ASSERT_NE(nullptr, record->m_glyphAtlas);
    EXPECT_NE(VK_NULL_HANDLE, record->m_glyphAtlas->m_vkImageView);
    // The layer is not ended again in between, so this frame comes from the recording made before
    // the deletion.
    EXPECT_TRUE(atlasSameBytes(before, atlasFrame(layer)));
    layer->release();
}

// The TEST_P tests above run only through this instantiation, once with the Vulkan kit as their
// parameter.
INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanTextGlyphAtlasTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_text_glyph_atlas
