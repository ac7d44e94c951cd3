// Pixels of textured 2D draws, the same tests on every graphics device:
// nearest-sampled texels drawn 1:1 and scaled, the UV mapping's transform,
// the sampler's extend modes, where the texture space starts (the bounds
// and the mapping's origin), and the nine pieces of framed rectangles.
#ifndef VEK_TEST_PIXELS_2D_TEXTURES_H
#define VEK_TEST_PIXELS_2D_TEXTURES_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/graphics_values/vek_uv_mapping2d.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test_pixels_2d_textures {

using namespace vek;
using vek_test::PixelPicture;

// The colour of texel (u, v) of the test textures (all texels differ);
// p_invert gives a second texture of other colours.
ColorRGBA<float> texturesTexel(uint32_t p_u, uint32_t p_v, bool p_invert = false)
{
    const float r = float(20 + 40 * p_u) / 255.0f;
    const float g = float(30 + 45 * p_v) / 255.0f;
    const float b = float(250 - 30 * p_u - 20 * p_v) / 255.0f;
    return p_invert ? ColorRGBA<float>(1 - r, 1 - g, 1 - b, 1) : ColorRGBA<float>(r, g, b, 1);
}

std::vector<uint8_t> texturesBytes(uint32_t p_width, uint32_t p_height, bool p_invert = false)
{
    std::vector<uint8_t> bytes;
    for (uint32_t v = 0; v < p_height; ++v) {
        for (uint32_t u = 0; u < p_width; ++u) {
            const ColorRGBA<float> c = texturesTexel(u, v, p_invert);
            bytes.push_back(vek_test::pixelByte(c.r));
            bytes.push_back(vek_test::pixelByte(c.g));
            bytes.push_back(vek_test::pixelByte(c.b));
            bytes.push_back(255);
        }
    }
    return bytes;
}

Matrix3x3<float> texturesPlacement(float p_x, float p_y, float p_sx = 1, float p_sy = 1)
{
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    m.scale(Vector2<float>(p_sx, p_sy));
    return m;
}

// The texel index an extend mode gives for texel p_t of a texture p_size
// texels long (NONE clamps to the edge, REPEAT wraps, MIRROR reflects).
int texturesExtended(int p_t, int p_size, int16_t p_extend)
{
    if (p_extend == 1) {
        return ((p_t % p_size) + p_size) % p_size;
    }
    if (p_extend == 2) {
        const int period = ((p_t % (2 * p_size)) + 2 * p_size) % (2 * p_size);
        return period < p_size ? period : 2 * p_size - 1 - period;
    }
    return std::clamp(p_t, 0, p_size - 1);
}

class DevicePixelsTexturesTest : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    static constexpr uint32_t kTextureWidth = 4;
    static constexpr uint32_t kTextureHeight = 3;

    // Paints, into p_expected, the screen rectangle p_screen whose pixel
    // (x, y) shows texel p_texel(x, y) (already extended) of the test texture.
    static void paintTexels(PixelPicture& p_expected, const Rect<int>& p_screen,
                            const std::function<std::pair<int, int>(int, int)>& p_texel, bool p_invert = false)
    {
        for (int y = p_screen.y; y < p_screen.y + p_screen.height; ++y) {
            for (int x = p_screen.x; x < p_screen.x + p_screen.width; ++x) {
                const std::pair<int, int> texel = p_texel(x - p_screen.x, y - p_screen.y);
                p_expected.set(uint32_t(x), uint32_t(y), texturesTexel(uint32_t(texel.first), uint32_t(texel.second),
                                                                       p_invert));
            }
        }
    }
};

TEST_P(DevicePixelsTexturesTest, NearestTexelsLandWhereTheDrawPutsThem)
{
    struct Case {
        const char* m_name;
        Rect<float> m_rect;          // bounds and rectangle, in drawing space
        Matrix3x3<float> m_placement;  // the draw's transform
        Matrix3x3<float> m_mapping;  // the UV mapping's transform
        int16_t m_extend;
        Rect<int> m_screen;
        // Texel (before extension) shown at pixel (x, y) of m_screen.
        std::function<std::pair<int, int>(int, int)> m_texel;
    };
    Matrix3x3<float> doubled;
    doubled.scale(Vector2<float>(2, 2));
    const std::vector<Case> cases = {
        {"one to one", Rect<float>(0, 0, 4, 3), texturesPlacement(10, 20), Matrix3x3<float>(), 0,
         Rect<int>(10, 20, 4, 3), [](int x, int y) { return std::make_pair(x, y); }},
        {"scaled by the draw's transform", Rect<float>(0, 0, 4, 3), texturesPlacement(30, 10, 5, 4),
         Matrix3x3<float>(), 0, Rect<int>(30, 10, 20, 12), [](int x, int y) { return std::make_pair(x / 5, y / 4); }},
        {"scaled by the UV mapping", Rect<float>(0, 0, 8, 6), texturesPlacement(60, 10), doubled, 0,
         Rect<int>(60, 10, 8, 6), [](int x, int y) { return std::make_pair(x / 2, y / 2); }},
        {"clamped to the edge", Rect<float>(0, 0, 7, 5), texturesPlacement(10, 40), Matrix3x3<float>(), 0,
         Rect<int>(10, 40, 7, 5), [](int x, int y) { return std::make_pair(x, y); }},
        {"repeated", Rect<float>(0, 0, 9, 7), texturesPlacement(30, 40), Matrix3x3<float>(), 1,
         Rect<int>(30, 40, 9, 7), [](int x, int y) { return std::make_pair(x, y); }},
        {"mirrored", Rect<float>(0, 0, 9, 7), texturesPlacement(50, 40), Matrix3x3<float>(), 2,
         Rect<int>(50, 40, 9, 7), [](int x, int y) { return std::make_pair(x, y); }},
    };
    IImageTexture2D* image = texture(kTextureWidth, kTextureHeight, texturesBytes(kTextureWidth, kTextureHeight));
    std::vector<IDrawingAttribute*> attributes;
    for (const Case& c : cases) {
        UVMapping2D mapping;
        mapping.transform = c.m_mapping;
        attributes.push_back(textureAttribute(image, mapping, c.m_extend, c.m_extend));
    }
    const ColorRGBA<float> clear(0, 0, 0, 1);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        for (size_t i = 0; i < cases.size(); ++i) {
            p_context.cmdDraw2DRect(cases[i].m_rect, cases[i].m_rect, &cases[i].m_placement, nullptr, attributes[i],
                                    nullptr);
        }
    }));
    PixelPicture expected(kWidth, kHeight, clear);
    for (const Case& c : cases) {
        const int16_t extend = c.m_extend;
        paintTexels(expected, c.m_screen, [&](int x, int y) {
            const std::pair<int, int> texel = c.m_texel(x, y);
            return std::make_pair(texturesExtended(texel.first, int(kTextureWidth), extend),
                                  texturesExtended(texel.second, int(kTextureHeight), extend));
        });
    }
    EXPECT_TRUE(framesShow(expected));
}

TEST_P(DevicePixelsTexturesTest, TextureSpaceStartsAtTheBoundsAndTheMappingOrigin)
{
    // Texel (0, 0) lies at the bounds' corner moved by the origin (resolved
    // against the texture's size); outside the texture the edge texels
    // repeat. Each rectangle is 6 x 5 pixels on the screen.
    struct Case {
        const char* m_name;
        Rect<float> m_rect;  // bounds and rectangle, in drawing space
        Matrix3x3<float> m_placement;
        ExtVector2<float> m_origin;
        int m_screenX;  // where the rectangle lands
        int m_screenY;
        int m_texelX;  // where texel (0, 0) lands on the screen
        int m_texelY;
    };
    const std::vector<Case> cases = {
        {"bounds at the drawing origin", Rect<float>(0, 0, 6, 5), texturesPlacement(4, 4), ExtVector2<float>(), 4, 4,
         4, 4},
        {"bounds elsewhere", Rect<float>(40, 10, 6, 5), Matrix3x3<float>(), ExtVector2<float>(), 40, 10, 40, 10},
        {"origin of one texel", Rect<float>(60, 30, 6, 5), Matrix3x3<float>(), vek_makeExtVector2(1, 1),
         60, 30, 61, 31},
        {"origin of one texel at the drawing origin", Rect<float>(0, 0, 6, 5), texturesPlacement(4, 60),
         vek_makeExtVector2(1, 1), 4, 60, 5, 61},
    };
    IImageTexture2D* image = texture(kTextureWidth, kTextureHeight, texturesBytes(kTextureWidth, kTextureHeight));
    std::vector<IDrawingAttribute*> attributes;
    for (const Case& c : cases) {
        UVMapping2D mapping;
        mapping.origin = c.m_origin;
        attributes.push_back(textureAttribute(image, mapping));
    }
    const ColorRGBA<float> clear(0, 0, 0, 1);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        for (size_t i = 0; i < cases.size(); ++i) {
            p_context.cmdDraw2DRect(cases[i].m_rect, cases[i].m_rect, &cases[i].m_placement, nullptr, attributes[i],
                                    nullptr);
        }
    }));
    PixelPicture expected(kWidth, kHeight, clear);
    for (const Case& c : cases) {
        paintTexels(expected, Rect<int>(c.m_screenX, c.m_screenY, 6, 5), [&](int x, int y) {
            return std::make_pair(texturesExtended(c.m_screenX + x - c.m_texelX, int(kTextureWidth), 0),
                                  texturesExtended(c.m_screenY + y - c.m_texelY, int(kTextureHeight), 0));
        });
    }
    EXPECT_TRUE(framesShow(expected));
}

TEST_P(DevicePixelsTexturesTest, FramedRectanglesPutEachPieceOfTheImageInItsPlace)
{
    // A 6 x 6 image: the frame is two texels wide all round, the centre the
    // two texels in the middle. The content (the centre) must cover the
    // 10 x 8 rectangle, so the whole comes out 14 x 12, starting two pixels
    // before the rectangle: corners stay 2 x 2, the top and bottom edges
    // stretch to 10 wide, the left and right ones to 8 high.
    const uint32_t size = 6;
    IImageTexture2D* frameImage = texture(size, size, texturesBytes(size, size));
    IImageTexture2D* centreImage = texture(size, size, texturesBytes(size, size, true));
    IDrawingAttribute* frame = textureAttribute(frameImage, UVMapping2D());
    IDrawingAttribute* centre = textureAttribute(centreImage, UVMapping2D());
    const Rect<float> image(0, 0, 6, 6);
    const Rect<float> inner(2, 2, 2, 2);
    const Matrix3x3<float> placeFramed = texturesPlacement(20, 30);
    const Matrix3x3<float> placeStretched = texturesPlacement(50, 10);
    const Matrix3x3<float> placeFrameOnly = texturesPlacement(20, 60);
    const ColorRGBA<float> clear(0, 0, 0, 1);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        p_context.cmdDraw2DFramedRect(Rect<float>(0, 0, 10, 8), 0, image, image, inner, inner, inner, placeFramed,
                                      centre, frame);
        // Stretched: the whole centre image scaled to the rectangle.
        p_context.cmdDraw2DFramedRect(Rect<float>(0, 0, 12, 18), 1, image, image, inner, inner, image, placeStretched,
                                      centre, frame);
        // Without a centre attribute the middle stays empty.
        p_context.cmdDraw2DFramedRect(Rect<float>(0, 0, 10, 8), 0, image, image, inner, inner, inner, placeFrameOnly,
                                      nullptr, frame);
    }));

    auto source = [](int p_local, int p_stretchedLength) {
        // 2 frame texels, the stretched middle, 2 frame texels.
        if (p_local < 2) {
            return p_local;
        }
        if (p_local < 2 + p_stretchedLength) {
            return 2 + int(std::floor((float(p_local - 2) + 0.5f) * 2.0f / float(p_stretchedLength)));
        }
        return 4 + (p_local - 2 - p_stretchedLength);
    };
    PixelPicture expected(kWidth, kHeight, clear);
    for (const Matrix3x3<float>* place : {&placeFramed, &placeFrameOnly}) {
        const int left = int(place->v[6]) - 2;
        const int top = int(place->v[7]) - 2;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 14; ++x) {
                const int u = source(x, 10);
                const int v = source(y, 8);
                const bool middle = u >= 2 && u < 4 && v >= 2 && v < 4;
                if (middle && place == &placeFrameOnly) {
                    continue;
                }
                expected.set(uint32_t(left + x), uint32_t(top + y), texturesTexel(uint32_t(u), uint32_t(v), middle));
            }
        }
    }
    paintTexels(expected, Rect<int>(50, 10, 12, 18), [](int x, int y) { return std::make_pair(x / 2, y / 3); }, true);
    if (kit().m_stretchedFrameOutline) {
        // The outline's pixels: the ring each side of the rectangle's edge.
        for (uint32_t y = 9; y <= 28; ++y) {
            for (uint32_t x = 49; x <= 62; ++x) {
                if (x <= 50 || x >= 61 || y <= 10 || y >= 27) {
                    expected.ignore(x, y);
                }
            }
        }
    }
    EXPECT_TRUE(framesShow(expected));
}

}  // namespace vek_test_pixels_2d_textures

#endif
