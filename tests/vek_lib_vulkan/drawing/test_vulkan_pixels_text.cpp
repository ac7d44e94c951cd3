// Pixels of text on the Vulkan device, with the device's own font faces and
// glyph textures, laid out by the graphics context or here: every glyph
// quad shows FreeType's own rendering of its glyph (called here directly)
// composited over the background on the CPU, an emoji between two letters
// is drawn in text order with its own colours, the selection lies under the
// glyphs and the cursor over them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace test_vulkan_pixels_text {

using namespace vek;
using vek_test::PixelPicture;

const char* const g_pixelsTextFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// An RGBA picture in floats (premultiplied by nothing), sampled as the
// device samples a glyph texture: linear filtering, clamped to the edge.
struct TexelGrid {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<float> m_rgba;

    const float* at(int p_x, int p_y) const
    {
        const int x = std::clamp(p_x, 0, int(m_width) - 1);
        const int y = std::clamp(p_y, 0, int(m_height) - 1);
        return &m_rgba[(size_t(y) * m_width + size_t(x)) * 4];
    }

    // The filtered value at texture coordinates (p_u, p_v) in 0..1.
    void sample(float p_u, float p_v, float* p_out) const
    {
        const float x = p_u * float(m_width) - 0.5f;
        const float y = p_v * float(m_height) - 0.5f;
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const float fx = x - float(x0);
        const float fy = y - float(y0);
        for (int c = 0; c < 4; ++c) {
            const float top = at(x0, y0)[c] * (1 - fx) + at(x0 + 1, y0)[c] * fx;
            const float bottom = at(x0, y0 + 1)[c] * (1 - fx) + at(x0 + 1, y0 + 1)[c] * fx;
            p_out[c] = top * (1 - fy) + bottom * fy;
        }
    }
};

// FreeType's rendering of a code at a size in points (96 dpi), with the one
// pixel of empty border the device's glyph textures have: coverage c as the
// grey (c, c, c, 1).
TexelGrid freeTypeGlyph(uint32_t p_code, float p_points)
{
    TexelGrid grid;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(0, FT_Init_FreeType(&library));
    EXPECT_EQ(0, FT_New_Face(library, g_pixelsTextFont, 0, &face));
    if (face == nullptr) {
        FT_Done_FreeType(library);
        return grid;
    }
    const FT_F26Dot6 size = FT_F26Dot6(p_points * 64.0f);
    EXPECT_EQ(0, FT_Set_Char_Size(face, size, size, 96, 96));
    EXPECT_EQ(0, FT_Load_Char(face, p_code, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT));
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    grid.m_width = bitmap.width + 2;
    grid.m_height = bitmap.rows + 2;
    grid.m_rgba.assign(size_t(grid.m_width) * grid.m_height * 4, 0.0f);
    for (uint32_t y = 0; y < grid.m_height; ++y) {
        for (uint32_t x = 0; x < grid.m_width; ++x) {
            float coverage = 0.0f;
            if (x >= 1 && y >= 1 && x <= bitmap.width && y <= bitmap.rows) {
                coverage = float(bitmap.buffer[ptrdiff_t(y - 1) * bitmap.pitch + (x - 1)]) / 255.0f;
            }
            float* texel = &grid.m_rgba[(size_t(y) * grid.m_width + x) * 4];
            texel[0] = texel[1] = texel[2] = coverage;
            texel[3] = 1.0f;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return grid;
}

class VulkanPixelsTextTest : public vek_test::VulkanPixelsTest {
protected:
    // The text record a layer's command buffer holds.
    static VulkanDraw2DTextCommand* textRecord(IDraw2DRenderingLayer* p_layer)
    {
        IDeviceCommandBuffer2D* commandBuffer = p_layer->getCommandBuffer(0);
        if (commandBuffer == nullptr) {
            return nullptr;
        }
        const DeviceDraw2DCommandList& records = commandBuffer->getDrawCommands();
        for (auto it = records.begin(); it != records.end(); ++it) {
            if ((*it)->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID)) {
                return static_cast<VulkanDraw2DTextCommand*>(*it);
            }
        }
        return nullptr;
    }

    // Composites p_texels drawn over p_quad onto p_picture the way the
    // glyph shader and the blending do: a coverage glyph takes the colour
    // with the red channel as alpha, a colour glyph (premultiplied texels)
    // its own colour; the colour's alpha scales both.
    static void composite(PixelPicture& p_picture, const Rect<float>& p_quad, const TexelGrid& p_texels,
                          const ColorRGBA<float>& p_color, bool p_colorGlyph)
    {
        for (uint32_t y = 0; y < p_picture.height(); ++y) {
            for (uint32_t x = 0; x < p_picture.width(); ++x) {
                const float cx = float(x) + 0.5f;
                const float cy = float(y) + 0.5f;
                if (cx <= p_quad.x || cx >= p_quad.x + p_quad.width || cy <= p_quad.y ||
                    cy >= p_quad.y + p_quad.height) {
                    continue;
                }
                float texel[4];
                p_texels.sample((cx - p_quad.x) / p_quad.width, (cy - p_quad.y) / p_quad.height, texel);
                float rgb[3] = {p_color.r, p_color.g, p_color.b};
                float alpha = p_color.a;
                if (p_colorGlyph) {
                    for (int c = 0; c < 3; ++c) {
                        rgb[c] = texel[3] > 0.0f ? texel[c] / texel[3] : 0.0f;
                    }
                    alpha *= texel[3];
                } else {
                    alpha *= texel[0];
                }
                uint8_t* pixel = p_picture.at(x, y);
                for (int c = 0; c < 3; ++c) {
                    const float below = float(pixel[c]) / 255.0f;
                    pixel[c] = vek_test::pixelByte(rgb[c] * alpha + below * (1.0f - alpha));
                }
            }
        }
    }

    // The device texture's pixels as a grid (its uploads have run).
    TexelGrid textureGrid(VulkanImageTexture2D* p_texture)
    {
        TexelGrid grid;
        grid.m_width = p_texture->getWidth();
        grid.m_height = p_texture->getHeight();
        const std::vector<uint8_t> bytes = vek_test::readBackTexture(m_device, p_texture, 4);
        grid.m_rgba.resize(bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) {
            grid.m_rgba[i] = float(bytes[i]) / 255.0f;
        }
        return grid;
    }

    FontDescription font(float p_points) const
    {
        return FontDescription(String("Liberation Sans"), 0, 0, 0, 0, p_points);
    }

    // A 2D command buffer of the device holding one text record of p_codes
    // in "Liberation Sans" at p_points, prepared with the device's own font
    // face and laid out here on one line from p_pen (each glyph's padded
    // bitmap at the pen plus its bearing, the pen moved by its advance),
    // then recorded. The caller releases the command buffer.
    IDeviceCommandBuffer2D* recordText(const std::vector<uint32_t>& p_codes, float p_points,
                                       IDrawingAttribute* p_fill, const Vector2<float>& p_pen,
                                       VulkanDraw2DTextCommand*& p_record, IDrawingAttribute* p_cursor = nullptr,
                                       IDrawingAttribute* p_selection = nullptr,
                                       const std::function<void(VulkanDraw2DTextCommand&)>& p_place = nullptr)
    {
        p_record = nullptr;
        // The samplers the sets use come with the rendering surface.
        EXPECT_TRUE(m_context->prepareForRendering()) << logText();
        IDeviceCommandBuffer2D* commandBuffer = m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment());
        EXPECT_NE(nullptr, commandBuffer) << logText();
        m_font = font(p_points);
        IDeviceFontFace* face = keep(m_device->createDeviceFontFace(m_font));
        EXPECT_NE(nullptr, face) << logText();
        if (commandBuffer == nullptr || face == nullptr) {
            return commandBuffer;
        }
        HashMap<unsigned int, unsigned int> used;
        for (uint32_t code : {uint32_t(' '), uint32_t('.')}) {
            used.insert(code, code);
        }
        for (uint32_t code : p_codes) {
            used.insert(code, code);
        }
        EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(face, used)) << logText();
        DeviceDraw2DTextCommand* queued =
            m_device->cmdDraw2DText(commandBuffer, "", 0, VEK_TEXT_INDENTATION_LEFT, &m_font, &m_page, &m_rect,
                                    nullptr, nullptr, p_fill, nullptr, p_cursor, p_selection);
        EXPECT_NE(nullptr, queued) << logText();
        if (queued == nullptr) {
            return commandBuffer;
        }
        m_device->cmdDraw2DTextPrepareResources(commandBuffer, queued, face, used);
        p_record = static_cast<VulkanDraw2DTextCommand*>(queued);
        EXPECT_NE(nullptr, p_record->m_fontFace) << logText();
        Vector2<float> pen = p_pen;
        for (uint32_t code : p_codes) {
            const VulkanGlyph* glyph = p_record->m_fontFace != nullptr ? p_record->m_fontFace->getGlyph(code) : nullptr;
            auto entry = p_record->m_descriptorSetsGlyphs.find(code);
            if (glyph == nullptr || entry == p_record->m_descriptorSetsGlyphs.end()) {
                ADD_FAILURE() << "no glyph or set for " << code;
                continue;
            }
            entry->m_second.m_second->pushBack(uint32_t(p_record->m_glyphRects.getSize()));
            p_record->m_glyphRects.pushBack(new Rect<float>(pen.x + glyph->m_bearing.x, pen.y - glyph->m_bearing.y,
                                                            glyph->m_width, glyph->m_height));
            p_record->m_glyphCodes.pushBack(code);
            pen.x += glyph->m_advance.x;
        }
        if (p_place) {
            p_place(*p_record);
        }
        m_device->endCommandBuffer2D(commandBuffer);
        return commandBuffer;
    }

    // One frame cleared with p_clear that executes p_commandBuffer, presented.
    ::testing::AssertionResult renderCommandBuffer(const ColorRGBA<float>& p_clear,
                                                   IDeviceCommandBuffer2D* p_commandBuffer)
    {
        if (!m_context->prepareForRendering() || !m_context->beginFrameRendering(p_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "the frame was refused\n" << logText();
        }
        m_device->execCommandBuffer2D(p_commandBuffer);
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect = Rect<float>(0, 0, 100, 100);
};

TEST_F(VulkanPixelsTextTest, EachGlyphQuadShowsFreeTypesRendering)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.1f, 0.2f, 0.5f, 1.0f);
    const ColorRGBA<float> ink(1.0f, 0.9f, 0.2f, 1.0f);
    const std::vector<uint32_t> codes = {'H', 'x', 'g', '%', '@'};
    VulkanDraw2DTextCommand* record = nullptr;
    IDeviceCommandBuffer2D* commandBuffer = recordText(codes, points, colorAttribute(ink), Vector2<float>(6, 40), record);
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(codes.size(), record->m_glyphRects.getSize());
    ASSERT_TRUE(renderCommandBuffer(clear, commandBuffer));

    PixelPicture expected(kWidth, kHeight, clear);
    for (size_t i = 0; i < codes.size(); ++i) {
        composite(expected, *record->m_glyphRects.getData()[i], freeTypeGlyph(codes[i], points), ink, false);
    }
    EXPECT_TRUE(framesShow(expected, false));
    commandBuffer->release();
}

// The same through the graphics context, which lays the text out itself.
TEST_F(VulkanPixelsTextTest, TextOfTheGraphicsContextShowsFreeTypesGlyphs)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.2f, 0.1f, 0.1f, 1.0f);
    const ColorRGBA<float> ink(0.8f, 1.0f, 0.6f, 1.0f);
    IDrawingAttribute* fill = colorAttribute(ink);
    const std::string text = "Tag 42";
    IDraw2DRenderingLayer* layer = recordLayer([&](IGraphicsContext& p_context) {
        p_context.cmdDraw2DText(String(text.c_str()), VEK_TEXT_INDENTATION_LEFT, font(points), TextPage(),
                                Rect<float>(6, 10, 90, 40), 1.0f, nullptr, nullptr, fill, nullptr, nullptr, nullptr,
                                nullptr, nullptr, String(), nullptr);
    });
    ASSERT_NE(nullptr, layer);
    VulkanDraw2DTextCommand* record = textRecord(layer);
    ASSERT_NE(nullptr, record) << logText();
    // The space has no pixels and so no quad.
    const std::string drawn = "Tag42";
    ASSERT_EQ(drawn.size(), record->m_glyphRects.getSize()) << logText();
    ASSERT_TRUE(renderFrame(clear, layer));

    PixelPicture expected(kWidth, kHeight, clear);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(uint32_t(drawn[i]), record->m_glyphCodes.getData()[i]);
        composite(expected, *record->m_glyphRects.getData()[i], freeTypeGlyph(uint32_t(drawn[i]), points), ink,
                  false);
    }
    EXPECT_TRUE(framesShow(expected, false));
    layer->release();
}

// A colour glyph among the letters: the record draws in text order, the
// emoji with its own colours (the texture the device made of the system
// module's colour bitmap), the letters with the ink.
TEST_F(VulkanPixelsTextTest, EmojiBetweenLettersKeepsItsColours)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.9f, 0.9f, 0.9f, 1.0f);
    const ColorRGBA<float> ink(0.1f, 0.3f, 0.2f, 1.0f);
    const uint32_t emoji = 0x1F600 | 0x400000;
    const std::vector<uint32_t> codes = {'A', emoji, 'B'};
    VulkanDraw2DTextCommand* record = nullptr;
    IDeviceCommandBuffer2D* commandBuffer = recordText(codes, points, colorAttribute(ink), Vector2<float>(6, 40), record);
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(3u, record->m_glyphRects.getSize());
    VulkanGlyph* colored = record->m_fontFace->getGlyph(emoji);
    ASSERT_NE(nullptr, colored);
    ASSERT_TRUE(colored->m_isColor);
    ASSERT_NE(nullptr, colored->m_texture);
    ASSERT_TRUE(renderCommandBuffer(clear, commandBuffer));

    PixelPicture expected(kWidth, kHeight, clear);
    composite(expected, *record->m_glyphRects.getData()[0], freeTypeGlyph('A', points), ink, false);
    composite(expected, *record->m_glyphRects.getData()[1], textureGrid(colored->m_texture), ink, true);
    composite(expected, *record->m_glyphRects.getData()[2], freeTypeGlyph('B', points), ink, false);
    EXPECT_TRUE(framesShow(expected, false));
    commandBuffer->release();
}

// The selection lies under the glyphs and the cursor over them, each in
// its own material's colour.
TEST_F(VulkanPixelsTextTest, SelectionUnderGlyphsCursorOverThem)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.0f, 0.0f, 0.0f, 1.0f);
    const ColorRGBA<float> ink(1.0f, 1.0f, 1.0f, 1.0f);
    const ColorRGBA<float> marked(0.0f, 0.4f, 1.0f, 1.0f);
    const ColorRGBA<float> caret(1.0f, 0.0f, 0.0f, 1.0f);
    m_page.enableCursor = 1;
    m_page.enableSelection = 1;
    const Rect<float> selection(4, 20, 30, 30);
    const Rect<float> cursor(12, 18, 2, 34);
    const std::vector<uint32_t> codes = {'M', 'W'};
    VulkanDraw2DTextCommand* record = nullptr;
    IDeviceCommandBuffer2D* commandBuffer =
        recordText(codes, points, colorAttribute(ink), Vector2<float>(6, 40), record, colorAttribute(caret),
                   colorAttribute(marked), [&](VulkanDraw2DTextCommand& p_record) {
                       EXPECT_TRUE(p_record.placeCursorRect(cursor));
                       ASSERT_NE(nullptr, p_record.m_descriptorSetsSelectionRects.m_second);
                       p_record.m_descriptorSetsSelectionRects.m_second->pushBack(0u);
                       p_record.m_selectionRects.pushBack(new Rect<float>(selection));
                   });
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(2u, record->m_glyphRects.getSize());
    ASSERT_TRUE(renderCommandBuffer(clear, commandBuffer));

    PixelPicture expected(kWidth, kHeight, clear);
    expected.fillRect(selection.x, selection.y, selection.width, selection.height, marked);
    for (size_t i = 0; i < codes.size(); ++i) {
        composite(expected, *record->m_glyphRects.getData()[i], freeTypeGlyph(codes[i], points), ink, false);
    }
    expected.fillRect(cursor.x, cursor.y, cursor.width, cursor.height, caret);
    EXPECT_TRUE(framesShow(expected, false));
    commandBuffer->release();
}

}  // namespace test_vulkan_pixels_text
