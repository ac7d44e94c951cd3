// Pixels of text, the same tests on every graphics device, with the device's
// own font faces and glyph textures, laid out by the device (one line from
// a pen) or by the graphics context: every glyph quad shows FreeType's own
// rendering of its glyph (called here directly) composited over the
// background on the CPU, an emoji between two letters is drawn in text
// order with its own colours, the selection lies under the glyphs and the
// cursor over them.
#ifndef VEK_TEST_PIXELS_TEXT_H
#define VEK_TEST_PIXELS_TEXT_H

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test_pixels_text {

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

// The grid of a device's glyph pixels.
TexelGrid textGlyphGrid(const vek_test::PixelsGlyphImage& p_image)
{
    TexelGrid grid;
    grid.m_width = p_image.m_width;
    grid.m_height = p_image.m_height;
    grid.m_rgba.resize(p_image.m_rgba.size());
    for (size_t i = 0; i < p_image.m_rgba.size(); ++i) {
        grid.m_rgba[i] = float(p_image.m_rgba[i]) / 255.0f;
    }
    return grid;
}

// The UTF-8 text of code values (a value with the emoji presentation flag
// followed by U+FE0F).
std::string textOfCodes(const std::vector<uint32_t>& p_codes)
{
    std::string text;
    for (uint32_t code : p_codes) {
        for (uint32_t point : {code & 0x1FFFFFu, (code & 0x400000u) != 0 ? 0xFE0Fu : 0u}) {
            if (point == 0) {
                continue;
            }
            char bytes[4];
            text.append(bytes, vek_encodeUTF8Character(point, bytes));
        }
    }
    return text;
}

class DevicePixelsTextTest : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    // The text record a layer's command buffer holds.
    static DeviceDraw2DTextCommand* textRecord(IDraw2DRenderingLayer* p_layer)
    {
        IDeviceCommandBuffer2D* commandBuffer = p_layer->getCommandBuffer(0);
        if (commandBuffer == nullptr) {
            return nullptr;
        }
        const DeviceDraw2DCommandList& records = commandBuffer->getDrawCommands();
        for (auto it = records.begin(); it != records.end(); ++it) {
            if ((*it)->getID() == VEK_DEVICE_DRAW_2D_TEXT) {
                return static_cast<DeviceDraw2DTextCommand*>(*it);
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

    FontDescription font(float p_points) const
    {
        return FontDescription(String("Liberation Sans"), 0, 0, 0, 0, p_points);
    }

    // A 2D command buffer of the device holding one text record of p_codes
    // in "Liberation Sans" at p_points, prepared with the device's own font
    // face and laid out by the device on one line from p_pen (each glyph's
    // padded bitmap at the pen plus its bearing, the pen moved by its
    // advance); p_place adds the caret and selection. The caller releases
    // the command buffer.
    IDeviceCommandBuffer2D* recordText(
        const std::vector<uint32_t>& p_codes, float p_points, IDrawingAttribute* p_fill, const Vector2<float>& p_pen,
        DeviceDraw2DTextCommand*& p_record, IDrawingAttribute* p_cursor = nullptr,
        IDrawingAttribute* p_selection = nullptr,
        const std::function<void(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*)>& p_place = nullptr)
    {
        p_record = nullptr;
        // The samplers the device draws with may come with the rendering surface.
        EXPECT_TRUE(m_context->prepareForRendering()) << pixelsLogText();
        IDeviceCommandBuffer2D* commandBuffer = m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment());
        EXPECT_NE(nullptr, commandBuffer) << pixelsLogText();
        m_font = font(p_points);
        m_face = keep(m_device->createDeviceFontFace(m_font));
        EXPECT_NE(nullptr, m_face) << pixelsLogText();
        if (commandBuffer == nullptr || m_face == nullptr) {
            return commandBuffer;
        }
        HashMap<unsigned int, unsigned int> used;
        for (uint32_t code : {uint32_t(' '), uint32_t('.')}) {
            used.insert(code, code);
        }
        for (uint32_t code : p_codes) {
            used.insert(code, code);
        }
        EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(m_face, used)) << pixelsLogText();
        m_text = textOfCodes(p_codes);
        p_record = m_device->cmdDraw2DText(commandBuffer, m_text.c_str(), m_text.size(), VEK_TEXT_INDENTATION_LEFT,
                                           &m_font, &m_page, &m_rect, nullptr, nullptr, p_fill, nullptr, p_cursor,
                                           p_selection);
        EXPECT_NE(nullptr, p_record) << pixelsLogText();
        if (p_record == nullptr) {
            return commandBuffer;
        }
        m_device->cmdDraw2DTextPrepareResources(commandBuffer, p_record, m_face, used);
        m_device->cmdDraw2DTextBitmapRendering(commandBuffer, p_record, p_pen, m_rect, m_text.c_str(), m_text.size(),
                                               nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, 0.0f, 0.0f);
        if (p_place) {
            p_place(commandBuffer, p_record);
        }
        m_device->endCommandBuffer2D(commandBuffer);
        return commandBuffer;
    }

    // One frame cleared with p_clear that executes p_commandBuffer, presented.
    ::testing::AssertionResult renderCommandBuffer(const ColorRGBA<float>& p_clear,
                                                   IDeviceCommandBuffer2D* p_commandBuffer)
    {
        if (!m_context->prepareForRendering() || !m_context->beginFrameRendering(p_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "the frame was refused\n" << pixelsLogText();
        }
        m_device->execCommandBuffer2D(p_commandBuffer);
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    std::vector<Rect<float>> glyphRects(DeviceDraw2DTextCommand* p_record) const
    {
        return kit().m_textGlyphRects(p_record);
    }

    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect = Rect<float>(0, 0, 100, 100);
    std::string m_text;
    IDeviceFontFace* m_face = nullptr;
};

TEST_P(DevicePixelsTextTest, EachGlyphQuadShowsFreeTypesRendering)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.1f, 0.2f, 0.5f, 1.0f);
    const ColorRGBA<float> ink(1.0f, 0.9f, 0.2f, 1.0f);
    const std::vector<uint32_t> codes = {'H', 'x', 'g', '%', '@'};
    DeviceDraw2DTextCommand* record = nullptr;
    IDeviceCommandBuffer2D* commandBuffer =
        recordText(codes, points, colorAttribute(ink), Vector2<float>(6, 40), record);
    ASSERT_NE(nullptr, record);
    const std::vector<Rect<float>> quads = glyphRects(record);
    ASSERT_EQ(codes.size(), quads.size());
    ASSERT_TRUE(renderCommandBuffer(clear, commandBuffer));

    PixelPicture expected(kWidth, kHeight, clear);
    for (size_t i = 0; i < codes.size(); ++i) {
        composite(expected, quads[i], freeTypeGlyph(codes[i], points), ink, false);
    }
    EXPECT_TRUE(framesShow(expected, false));
    commandBuffer->release();
}

// The same through the graphics context, which lays the text out itself.
TEST_P(DevicePixelsTextTest, TextOfTheGraphicsContextShowsFreeTypesGlyphs)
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
    DeviceDraw2DTextCommand* record = textRecord(layer);
    ASSERT_NE(nullptr, record) << pixelsLogText();
    // The space has no pixels and so no quad.
    const std::string drawn = "Tag42";
    const std::vector<Rect<float>> quads = glyphRects(record);
    const std::vector<uint32_t> recordedCodes = kit().m_textGlyphCodes(record);
    ASSERT_EQ(drawn.size(), quads.size()) << pixelsLogText();
    ASSERT_EQ(drawn.size(), recordedCodes.size());
    ASSERT_TRUE(renderFrame(clear, layer));

    PixelPicture expected(kWidth, kHeight, clear);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(uint32_t(drawn[i]), recordedCodes[i]);
        composite(expected, quads[i], freeTypeGlyph(uint32_t(drawn[i]), points), ink, false);
    }
    EXPECT_TRUE(framesShow(expected, false));
    layer->release();
}

// A colour glyph among the letters: the record draws in text order, the
// emoji with its own colours (the pixels the device made of the system
// module's colour bitmap), the letters with the ink.
TEST_P(DevicePixelsTextTest, EmojiBetweenLettersKeepsItsColours)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.9f, 0.9f, 0.9f, 1.0f);
    const ColorRGBA<float> ink(0.1f, 0.3f, 0.2f, 1.0f);
    const uint32_t emoji = 0x1F600 | 0x400000;
    const std::vector<uint32_t> codes = {'A', emoji, 'B'};
    DeviceDraw2DTextCommand* record = nullptr;
    IDeviceCommandBuffer2D* commandBuffer =
        recordText(codes, points, colorAttribute(ink), Vector2<float>(6, 40), record);
    ASSERT_NE(nullptr, record);
    const std::vector<Rect<float>> quads = glyphRects(record);
    ASSERT_EQ(3u, quads.size());
    const vek_test::PixelsGlyphImage colored = kit().m_glyphImage(m_device, m_face, emoji);
    ASSERT_TRUE(colored.m_color);
    ASSERT_FALSE(colored.m_rgba.empty());
    ASSERT_TRUE(renderCommandBuffer(clear, commandBuffer));

    PixelPicture expected(kWidth, kHeight, clear);
    composite(expected, quads[0], freeTypeGlyph('A', points), ink, false);
    composite(expected, quads[1], textGlyphGrid(colored), ink, true);
    composite(expected, quads[2], freeTypeGlyph('B', points), ink, false);
    EXPECT_TRUE(framesShow(expected, false));
    commandBuffer->release();
}

// The selection lies under the glyphs and the cursor over them, each in
// its own material's colour.
TEST_P(DevicePixelsTextTest, SelectionUnderGlyphsCursorOverThem)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.0f, 0.0f, 0.0f, 1.0f);
    const ColorRGBA<float> ink(1.0f, 1.0f, 1.0f, 1.0f);
    const ColorRGBA<float> marked(0.0f, 0.4f, 1.0f, 1.0f);
    const ColorRGBA<float> caret(1.0f, 0.0f, 0.0f, 1.0f);
    m_page.enableCursor = 1;
    m_page.enableSelection = 1;
    // Stored one unit higher; the caret one unit left of its pen position.
    const Rect<float> selection(4, 20, 30, 30);
    const Rect<float> cursor(12, 18, 1, 34);
    const std::vector<uint32_t> codes = {'M', 'W'};
    DeviceDraw2DTextCommand* record = nullptr;
    IDeviceCommandBuffer2D* commandBuffer =
        recordText(codes, points, colorAttribute(ink), Vector2<float>(6, 40), record, colorAttribute(caret),
                   colorAttribute(marked), [&](IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_text) {
                       m_device->cmdDraw2DTextInsertCursor(p_commandBuffer, p_text, Vector2<float>(13, 40), m_rect, 1,
                                                           cursor.y, cursor.height);
                       m_device->cmdDraw2DTextInsertSelectionRect(
                           p_commandBuffer, p_text,
                           Rect<float>(selection.x, selection.y, selection.width, selection.height - 1.0f));
                   });
    ASSERT_NE(nullptr, record);
    const std::vector<Rect<float>> quads = glyphRects(record);
    ASSERT_EQ(2u, quads.size());
    ASSERT_TRUE(renderCommandBuffer(clear, commandBuffer));

    PixelPicture expected(kWidth, kHeight, clear);
    expected.fillRect(selection.x, selection.y, selection.width, selection.height, marked);
    for (size_t i = 0; i < codes.size(); ++i) {
        composite(expected, quads[i], freeTypeGlyph(codes[i], points), ink, false);
    }
    expected.fillRect(cursor.x, cursor.y, cursor.width, cursor.height, caret);
    EXPECT_TRUE(framesShow(expected, false));
    commandBuffer->release();
}

}  // namespace vek_test_pixels_text

#endif
