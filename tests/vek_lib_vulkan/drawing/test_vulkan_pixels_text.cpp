// Pixels of text drawn through the graphics context on the Vulkan device:
// every glyph quad shows FreeType's own rendering of its glyph (called here
// directly) composited over the background on the CPU, and an emoji
// between two letters is drawn in text order with its own colours.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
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
    // The text record the layer's command buffer holds.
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
};

TEST_F(VulkanPixelsTextTest, EachGlyphQuadShowsFreeTypesRendering)
{
    const float points = 14.0f;
    const ColorRGBA<float> clear(0.1f, 0.2f, 0.5f, 1.0f);
    const ColorRGBA<float> ink(1.0f, 0.9f, 0.2f, 1.0f);
    IDrawingAttribute* fill = colorAttribute(ink);
    const std::string text = "Hxg%";
    IDraw2DRenderingLayer* layer = recordLayer([&](IGraphicsContext& p_context) {
        p_context.cmdDraw2DText(String(text.c_str()), VEK_TEXT_INDENTATION_LEFT, font(points), TextPage(),
                                Rect<float>(6, 10, 90, 40), 1.0f, nullptr, nullptr, fill, nullptr, nullptr, nullptr,
                                nullptr, nullptr, String(), nullptr);
    });
    ASSERT_NE(nullptr, layer);
    VulkanDraw2DTextCommand* record = textRecord(layer);
    ASSERT_NE(nullptr, record) << logText();
    ASSERT_EQ(text.size(), record->m_glyphRects.getSize()) << logText();
    ASSERT_TRUE(renderFrame(clear, layer));

    PixelPicture expected(kWidth, kHeight, clear);
    for (size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(text[i]);
        EXPECT_EQ(uint32_t(text[i]), record->m_glyphCodes.getData()[i]);
        const Rect<float>& quad = *record->m_glyphRects.getData()[i];
        composite(expected, quad, freeTypeGlyph(uint32_t(text[i]), points), ink, false);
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
    IDrawingAttribute* fill = colorAttribute(ink);
    const uint32_t emoji = 0x1F600 | 0x400000;
    IDraw2DRenderingLayer* layer = recordLayer([&](IGraphicsContext& p_context) {
        p_context.cmdDraw2DText(String("A\xF0\x9F\x98\x80\xEF\xB8\x8F" "B"), VEK_TEXT_INDENTATION_LEFT,
                                font(points), TextPage(), Rect<float>(6, 10, 90, 40), 1.0f, nullptr, nullptr, fill,
                                nullptr, nullptr, nullptr, nullptr, nullptr, String(), nullptr);
    });
    ASSERT_NE(nullptr, layer);
    VulkanDraw2DTextCommand* record = textRecord(layer);
    ASSERT_NE(nullptr, record) << logText();
    ASSERT_EQ(3u, record->m_glyphRects.getSize()) << logText();
    const uint32_t codes[3] = {'A', emoji, 'B'};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(codes[i], record->m_glyphCodes.getData()[i]);
    }
    ASSERT_NE(nullptr, record->m_fontFace);
    VulkanGlyph* colored = record->m_fontFace->getGlyph(emoji);
    ASSERT_NE(nullptr, colored);
    ASSERT_TRUE(colored->m_isColor);
    ASSERT_NE(nullptr, colored->m_texture);
    ASSERT_TRUE(renderFrame(clear, layer));

    PixelPicture expected(kWidth, kHeight, clear);
    composite(expected, *record->m_glyphRects.getData()[0], freeTypeGlyph('A', points), ink, false);
    composite(expected, *record->m_glyphRects.getData()[1], textureGrid(colored->m_texture), ink, true);
    composite(expected, *record->m_glyphRects.getData()[2], freeTypeGlyph('B', points), ink, false);
    EXPECT_TRUE(framesShow(expected, false));
    layer->release();
}

}  // namespace test_vulkan_pixels_text
