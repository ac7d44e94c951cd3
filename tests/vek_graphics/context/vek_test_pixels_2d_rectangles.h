// Pixels of the simplest 2D draws, the same tests on every graphics device
// (the device a parameter, vek_test_device_pixels_2d.h): the clear colour,
// filled rectangles with exact edges, transforms and blending, nested clip
// rectangles, the viewport and scissor, and lines (as each device draws a
// skewed connector and a wide line).
#ifndef VEK_TEST_PIXELS_2D_RECTANGLES_H
#define VEK_TEST_PIXELS_2D_RECTANGLES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test_pixels_2d_rectangles {

using namespace vek;
using vek_test::PixelPicture;

// The tests share one window, device and context.
class DevicePixelsRectanglesTest : public vek_test::DevicePixelsTest {
protected:
    bool keepsDevice() const override { return true; }
};

Matrix3x3<float> rectanglesTranslation(float p_x, float p_y)
{
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    return m;
}

TEST_P(DevicePixelsRectanglesTest, ClearColourFillsTheFrameOpaque)
{
    // The colour's alpha never shows: the frame is opaque.
    const ColorRGBA<float> colors[] = {
        ColorRGBA<float>(0.25f, 0.5f, 0.75f, 0.5f),
        ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f),
        ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f),
        ColorRGBA<float>(0.1f, 0.9f, 0.3f, 0.25f),
    };
    for (const ColorRGBA<float>& color : colors) {
        SCOPED_TRACE(testing::Message() << color.r << " " << color.g << " " << color.b << " " << color.a);
        ASSERT_TRUE(renderLayer(color, [](IGraphicsContext&) {}));
        EXPECT_TRUE(framesShow(PixelPicture(kWidth, kHeight, color)));
    }
}

TEST_P(DevicePixelsRectanglesTest, FilledRectanglesHaveExactEdgesInDrawingOrder)
{
    struct Fill {
        Rect<float> m_rect;
        ColorRGBA<float> m_color;
        bool m_translated;  // drawn at the origin with a translation to m_rect's corner
    };
    const std::vector<Fill> fills = {
        {Rect<float>(4, 4, 20, 12), ColorRGBA<float>(1, 0, 0, 1), false},
        {Rect<float>(30, 2, 30, 20), ColorRGBA<float>(0, 1, 0, 1), false},
        // Over the red one: the later draw wins.
        {Rect<float>(10, 10, 30, 30), ColorRGBA<float>(0, 0, 1, 1), false},
        // One pixel wide and one pixel high.
        {Rect<float>(0, kHeight - 1, kWidth, 1), ColorRGBA<float>(1, 1, 0, 1), false},
        {Rect<float>(kWidth - 1, 0, 1, kHeight), ColorRGBA<float>(0, 1, 1, 1), false},
        {Rect<float>(50, 30, 8, 6), ColorRGBA<float>(1, 0, 1, 1), true},
    };
    const ColorRGBA<float> clear(0.2f, 0.2f, 0.2f, 1.0f);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        for (const Fill& fill : fills) {
            ColorRGBA<float> color = fill.m_color;
            if (fill.m_translated) {
                const Matrix3x3<float> move = rectanglesTranslation(fill.m_rect.x, fill.m_rect.y);
                p_context.cmdDraw2DRectColor(Rect<float>(0, 0, fill.m_rect.width, fill.m_rect.height), &move,
                                             nullptr, &color, nullptr, 1.0f, 0);
            } else {
                p_context.cmdDraw2DRectColor(fill.m_rect, nullptr, nullptr, &color, nullptr, 1.0f, 0);
            }
        }
    }));
    PixelPicture expected(kWidth, kHeight, clear);
    for (const Fill& fill : fills) {
        expected.fillRect(fill.m_rect.x, fill.m_rect.y, fill.m_rect.width, fill.m_rect.height, fill.m_color);
    }
    EXPECT_TRUE(framesShow(expected));
}

TEST_P(DevicePixelsRectanglesTest, TranslucentRectanglesBlendOverWhatIsBelow)
{
    const ColorRGBA<float> clear(0.0f, 0.0f, 0.4f, 1.0f);
    const ColorRGBA<float> below(1.0f, 1.0f, 0.0f, 1.0f);
    const ColorRGBA<float> over(1.0f, 0.0f, 0.0f, 0.25f);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        ColorRGBA<float> first = below;
        ColorRGBA<float> second = over;
        p_context.cmdDraw2DRectColor(Rect<float>(8, 8, 24, 24), nullptr, nullptr, &first, nullptr, 1.0f, 0);
        p_context.cmdDraw2DRectColor(Rect<float>(20, 20, 36, 20), nullptr, nullptr, &second, nullptr, 1.0f, 0);
    }));
    auto blend = [&](const ColorRGBA<float>& p_under) {
        return ColorRGBA<float>(over.r * over.a + p_under.r * (1 - over.a), over.g * over.a + p_under.g * (1 - over.a),
                                over.b * over.a + p_under.b * (1 - over.a), 1.0f);
    };
    PixelPicture expected(kWidth, kHeight, clear);
    expected.fillRect(20, 20, 36, 20, blend(clear));
    expected.fillRect(8, 8, 24, 24, below);
    expected.fillRect(20, 20, 12, 12, blend(below));
    // The alpha of blended pixels follows the material's own alpha blend.
    EXPECT_TRUE(framesShow(expected, false));
}

TEST_P(DevicePixelsRectanglesTest, NestedClipsDrawOnlyInsideEveryActiveClip)
{
    const Matrix3x3<float> identity;
    const Rect<float> outer(8, 8, 40, 24);
    const Rect<float> inner(24, 16, 32, 24);
    const Rect<float> everything(0, 0, kWidth, kHeight);
    const ColorRGBA<float> clear(0, 0, 0, 1);
    const ColorRGBA<float> red(1, 0, 0, 1);
    const ColorRGBA<float> green(0, 1, 0, 1);
    const ColorRGBA<float> blue(0, 0, 1, 1);
    const ColorRGBA<float> white(1, 1, 1, 1);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        ColorRGBA<float> color = red;
        p_context.cmdDraw2DSetClipRect(outer, identity);
        p_context.cmdDraw2DSetClipRect(inner, identity);
        p_context.cmdDraw2DRectColor(everything, nullptr, nullptr, &color, nullptr, 1.0f, 0);
        p_context.cmdDraw2DRestoreClipRect(inner, identity);
        // Inside the outer clip only.
        color = green;
        p_context.cmdDraw2DRectColor(Rect<float>(0, 0, 64, 12), nullptr, nullptr, &color, nullptr, 1.0f, 0);
        p_context.cmdDraw2DRestoreClipRect(outer, identity);
        // No clip left.
        color = blue;
        p_context.cmdDraw2DRectColor(Rect<float>(0, 40, 64, 8), nullptr, nullptr, &color, nullptr, 1.0f, 0);
        color = white;
        p_context.cmdDraw2DRectColor(Rect<float>(56, 0, 8, 48), nullptr, nullptr, &color, nullptr, 1.0f, 0);
    }));
    PixelPicture expected(kWidth, kHeight, clear);
    expected.fillRect(24, 16, 24, 16, red);
    expected.fillRect(8, 8, 40, 4, green);
    expected.fillRect(0, 40, 64, 8, blue);
    expected.fillRect(56, 0, 8, 48, white);
    EXPECT_TRUE(framesShow(expected));

    // The same layer content in a second frame: the stencil starts from
    // zero again, so the clips clip the same way.
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        ColorRGBA<float> color = red;
        p_context.cmdDraw2DSetClipRect(outer, identity);
        p_context.cmdDraw2DSetClipRect(inner, identity);
        p_context.cmdDraw2DRectColor(everything, nullptr, nullptr, &color, nullptr, 1.0f, 0);
        p_context.cmdDraw2DRestoreClipRect(inner, identity);
        p_context.cmdDraw2DRestoreClipRect(outer, identity);
    }));
    PixelPicture second(kWidth, kHeight, clear);
    second.fillRect(24, 16, 24, 16, red);
    EXPECT_TRUE(framesShow(second));
}

TEST_P(DevicePixelsRectanglesTest, ClipRectanglesFollowTheirTransform)
{
    // A clip given at the origin with a translation clips where it lands.
    const Matrix3x3<float> move = rectanglesTranslation(30, 20);
    const Rect<float> clip(0, 0, 16, 10);
    const ColorRGBA<float> clear(0, 0, 0, 1);
    const ColorRGBA<float> fill(0.5f, 1.0f, 0.25f, 1.0f);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        ColorRGBA<float> color = fill;
        p_context.cmdDraw2DSetClipRect(clip, move);
        p_context.cmdDraw2DRectColor(Rect<float>(0, 0, kWidth, kHeight), nullptr, nullptr, &color, nullptr, 1.0f, 0);
        p_context.cmdDraw2DRestoreClipRect(clip, move);
    }));
    PixelPicture expected(kWidth, kHeight, clear);
    expected.fillRect(30, 20, 16, 10, fill);
    EXPECT_TRUE(framesShow(expected));
}

TEST_P(DevicePixelsRectanglesTest, ARecordedLayerDrawsTheSameInLaterFrames)
{
    // Recorded once, replayed over other clear colours, once and twice in
    // one frame (the clip leaves the stencil as it found it, so the second
    // replay clips the same way and changes nothing opaque).
    const Matrix3x3<float> identity;
    vek::IDraw2DRenderingLayer* layer = recordLayer([&](IGraphicsContext& p_context) {
        ColorRGBA<float> red(1, 0, 0, 1);
        ColorRGBA<float> green(0, 1, 0, 1);
        p_context.cmdDraw2DSetClipRect(Rect<float>(10, 10, 50, 50), identity);
        p_context.cmdDraw2DRectColor(Rect<float>(0, 0, 40, 40), nullptr, nullptr, &red, nullptr, 1.0f, 0);
        p_context.cmdDraw2DRestoreClipRect(Rect<float>(10, 10, 50, 50), identity);
        p_context.cmdDraw2DLineColor(Vector2<float>(0, 80.5f), Vector2<float>(100, 80.5f), 1.0, 0, nullptr, nullptr,
                                     green, 1.0f, 0);
    });
    ASSERT_NE(nullptr, layer);
    keep(layer);
    const std::pair<ColorRGBA<float>, int> frames[] = {{ColorRGBA<float>(0, 0, 1, 1), 1},
                                                       {ColorRGBA<float>(1, 1, 1, 1), 2},
                                                       {ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1), 1}};
    for (const std::pair<ColorRGBA<float>, int>& frame : frames) {
        const ColorRGBA<float>& clear = frame.first;
        SCOPED_TRACE(testing::Message() << clear.r << " " << clear.g << " " << clear.b << " x" << frame.second);
        ASSERT_TRUE(m_context->prepareForRendering()) << pixelsLogText();
        ASSERT_TRUE(renderFrame(clear, layer, frame.second));
        PixelPicture expected(kWidth, kHeight, clear);
        expected.fillRect(10, 10, 30, 30, ColorRGBA<float>(1, 0, 0, 1));
        expected.fillRect(0, 80, kWidth, 1, ColorRGBA<float>(0, 1, 0, 1));
        expected.ignore(0, 80);
        expected.ignore(kWidth - 1, 80);
        EXPECT_TRUE(framesShow(expected));
    }
}

TEST_P(DevicePixelsRectanglesTest, ViewportAndScissorPlaceAndCutTheLayer)
{
    // The layer's drawing space spans the viewport; the scissor cuts it.
    struct Case {
        const char* m_name;
        Rect<int> m_viewport;
        Rect<int> m_scissor;
        Rect<float> m_drawn;   // in drawing space
        Rect<float> m_shown;   // on the screen
    };
    const std::vector<Case> cases = {
        {"whole window", Rect<int>(0, 0, kWidth, kHeight), Rect<int>(0, 0, kWidth, kHeight),
         Rect<float>(10, 20, 30, 40), Rect<float>(10, 20, 30, 40)},
        {"scissor cuts", Rect<int>(0, 0, kWidth, kHeight), Rect<int>(20, 30, 15, 10), Rect<float>(0, 0, 100, 100),
         Rect<float>(20, 30, 15, 10)},
        {"scissor partly before the origin", Rect<int>(0, 0, kWidth, kHeight), Rect<int>(-10, -5, 30, 25),
         Rect<float>(0, 0, 100, 100), Rect<float>(0, 0, 20, 20)},
        {"viewport moved", Rect<int>(50, 40, 50, 60), Rect<int>(50, 40, 50, 60), Rect<float>(5, 10, 20, 30),
         Rect<float>(55, 50, 20, 30)},
        // Nothing set: nothing drawn, and nothing invalid recorded.
        {"no viewport, no scissor", Rect<int>(), Rect<int>(), Rect<float>(0, 0, 100, 100), Rect<float>()},
    };
    const ColorRGBA<float> clear(0.1f, 0.2f, 0.3f, 1.0f);
    const ColorRGBA<float> fill(1.0f, 0.5f, 0.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        m_context->setViewport(c.m_viewport);
        m_context->setScissor(c.m_scissor);
        ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
            ColorRGBA<float> color = fill;
            p_context.cmdDraw2DRectColor(c.m_drawn, nullptr, nullptr, &color, nullptr, 1.0f, 0);
        }));
        PixelPicture expected(kWidth, kHeight, clear);
        expected.fillRect(c.m_shown.x, c.m_shown.y, c.m_shown.width, c.m_shown.height, fill);
        // Lavapipe cuts multisampled pixels at the scissor's top and left
        // edges half a pixel early: the pixels along the scissor's edges
        // are left out.
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const int left = c.m_scissor.x;
                const int top = c.m_scissor.y;
                const int right = c.m_scissor.x + c.m_scissor.width;
                const int bottom = c.m_scissor.y + c.m_scissor.height;
                const bool inside = int(x) >= left - 1 && int(x) <= right && int(y) >= top - 1 && int(y) <= bottom;
                const bool edge = int(x) == left - 1 || int(x) == right || int(y) == top - 1 || int(y) == bottom;
                if (inside && edge && c.m_scissor.width > 0) {
                    expected.ignore(x, y);
                }
            }
        }
        EXPECT_TRUE(framesShow(expected));
    }
}

// The points a device draws a line through: one straight segment, or the
// connector its skew describes (horizontal, slanted, horizontal).
std::vector<Vector2<float>> rectanglesLinePoints(const Vector2<float>& p_from, const Vector2<float>& p_to,
                                                 double p_skew, bool p_connector)
{
    if (!p_connector) {
        return {p_from, p_to};
    }
    const float middle = (p_from.x + p_to.x) * 0.5f;
    const float half = 0.5f * float(p_skew / 100.0 * double(p_to.x - p_from.x));
    return {p_from, Vector2<float>(middle - half, p_from.y), Vector2<float>(middle + half, p_to.y), p_to};
}

// The distance from the centre of pixel (p_x, p_y) to a polyline.
float rectanglesDistanceToPolyline(uint32_t p_x, uint32_t p_y, const std::vector<Vector2<float>>& p_points)
{
    float nearest = 1e30f;
    for (size_t i = 0; i + 1 < p_points.size(); ++i) {
        nearest = std::min(nearest, vek_test::pixelDistanceToSegment(p_x, p_y, p_points[i], p_points[i + 1]));
    }
    return nearest;
}

TEST_P(DevicePixelsRectanglesTest, LinesSetThePixelsOnTheLineAndNoOthers)
{
    struct Line {
        Vector2<float> m_from;
        Vector2<float> m_to;
        ColorRGBA<float> m_color;
        float m_thickness;
    };
    // Axis-aligned lines through pixel centres, one of them three wide, and
    // one diagonal: all skewed by 1 %, which changes only the diagonal.
    const std::vector<Line> lines = {
        {Vector2<float>(4, 10.5f), Vector2<float>(60, 10.5f), ColorRGBA<float>(1, 0, 0, 1), 1.0f},
        {Vector2<float>(20.5f, 14), Vector2<float>(20.5f, 44), ColorRGBA<float>(0, 1, 0, 1), 1.0f},
        {Vector2<float>(30, 16), Vector2<float>(60, 46), ColorRGBA<float>(0, 0.5f, 1, 1), 1.0f},
        {Vector2<float>(4, 60.5f), Vector2<float>(60, 60.5f), ColorRGBA<float>(1, 0, 1, 1), 3.0f},
    };
    const double skew = 1.0;
    const ColorRGBA<float> clear(0.1f, 0.1f, 0.1f, 1.0f);
    const ColorRGBA<float> outline(1, 1, 0, 1);
    // Outline of a rectangle through pixel centres: x 4.5 to 14.5, y 20.5 to 40.5.
    const Rect<float> outlined(4.5f, 20.5f, 10, 20);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        for (const Line& line : lines) {
            p_context.cmdDraw2DLineColor(line.m_from, line.m_to, skew, 0, nullptr, nullptr, line.m_color,
                                         line.m_thickness, 0);
        }
        ColorRGBA<float> stroke = outline;
        p_context.cmdDraw2DRectColor(outlined, nullptr, nullptr, nullptr, &stroke, 1.0f, 0);
    }));

    PixelPicture expected(kWidth, kHeight, clear);
    // Row 10 from x 4 to 59, column 20 from y 14 to 43; the end pixels are
    // left to the rasteriser.
    expected.fillRect(5, 10, 54, 1, lines[0].m_color);
    expected.ignore(4, 10);
    expected.ignore(59, 10);
    expected.fillRect(20, 15, 1, 28, lines[1].m_color);
    expected.ignore(20, 14);
    expected.ignore(20, 43);
    // The wide line: three rows where lines are as wide as they are thick,
    // else one.
    const uint32_t wideRows = kit().m_wideLines ? 3 : 1;
    expected.fillRect(5, 61 - float(wideRows + 1) / 2, 54, float(wideRows), lines[3].m_color);
    for (uint32_t row = 0; row < wideRows; ++row) {
        expected.ignore(4, 61 - (wideRows + 1) / 2 + row);
        expected.ignore(59, 61 - (wideRows + 1) / 2 + row);
    }
    // The outline's four sides, corners left out.
    expected.fillRect(5, 20, 9, 1, outline);
    expected.fillRect(5, 40, 9, 1, outline);
    expected.fillRect(4, 21, 1, 19, outline);
    expected.fillRect(14, 21, 1, 19, outline);
    for (uint32_t x : {4u, 14u}) {
        for (uint32_t y : {20u, 40u}) {
            expected.ignore(x, y);
        }
    }
    // Near the diagonal (a straight segment or the connector) the coverage
    // depends on the rasteriser.
    const std::vector<Vector2<float>> diagonal =
        rectanglesLinePoints(lines[2].m_from, lines[2].m_to, skew, kit().m_skewedLineConnector);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (rectanglesDistanceToPolyline(x, y, diagonal) < 1.5f) {
                expected.ignore(x, y);
            }
        }
    }
    EXPECT_TRUE(framesShow(expected));

    // Along the diagonal's path, away from its ends, a pixel next to every
    // point is drawn.
    const PixelPicture shown = shownPicture();
    ASSERT_EQ(kWidth, shown.width());
    int samples = 0;
    for (size_t i = 0; i + 1 < diagonal.size(); ++i) {
        const Vector2<float> a = diagonal[i];
        const Vector2<float> b = diagonal[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        for (float t = 0; t <= length; t += 0.5f) {
            const Vector2<float> p(a.x + (b.x - a.x) * t / length, a.y + (b.y - a.y) * t / length);
            if (std::hypot(p.x - lines[2].m_from.x, p.y - lines[2].m_from.y) < 2 ||
                std::hypot(p.x - lines[2].m_to.x, p.y - lines[2].m_to.y) < 2) {
                continue;
            }
            ++samples;
            bool drawn = false;
            for (int y = int(p.y) - 1; y <= int(p.y) + 1; ++y) {
                for (int x = int(p.x) - 1; x <= int(p.x) + 1; ++x) {
                    if (std::hypot(float(x) + 0.5f - p.x, float(y) + 0.5f - p.y) < 0.75f &&
                        shown.at(uint32_t(x), uint32_t(y))[2] > 100) {
                        drawn = true;
                    }
                }
            }
            EXPECT_TRUE(drawn) << p.x << "," << p.y;
        }
    }
    EXPECT_GT(samples, 40);
}

}  // namespace vek_test_pixels_2d_rectangles

#endif
