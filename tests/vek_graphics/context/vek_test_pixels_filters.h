// Pixels of the three filters through a graphics context, the same tests on
// every graphics device: the colour mask and the image mask blended over a
// known frame within the device's viewport and scissor, and the blur of
// white spots against the Gaussian weights computed here (over the disc of
// the radius, or axis by axis where the device blurs so); the read-backs of
// each frame compared.
#ifndef VEK_TEST_PIXELS_FILTERS_H
#define VEK_TEST_PIXELS_FILTERS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test_pixels_filters {

using namespace vek;
using vek_test::PixelPicture;

class DevicePixelsFiltersTest : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    // One frame cleared with p_clear: p_layer (when given), then p_filter,
    // then p_after (when given).
    ::testing::AssertionResult renderFiltered(const ColorRGBA<float>& p_clear, IDraw2DRenderingLayer* p_layer,
                                              const std::function<void()>& p_filter,
                                              IDraw2DRenderingLayer* p_after = nullptr)
    {
        if (!m_context->prepareForRendering() || !m_context->beginFrameRendering(p_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "no frame\n" << pixelsLogText();
        }
        if (p_layer != nullptr) {
            m_context->draw2DRenderingLayer(p_layer);
        }
        p_filter();
        if (p_after != nullptr) {
            m_context->draw2DRenderingLayer(p_after);
        }
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    // A layer of white rectangles, the caller's.
    IDraw2DRenderingLayer* whiteRects(const std::vector<Rect<float>>& p_rects, const ColorRGBA<float>& p_color)
    {
        return recordLayer([&](IGraphicsContext& p_context) {
            ColorRGBA<float> color = p_color;
            for (const Rect<float>& rect : p_rects) {
                p_context.cmdDraw2DRectColor(rect, nullptr, nullptr, &color, nullptr, 1.0f, 0);
            }
        });
    }
};

// The byte a channel of p_destination (a byte already) becomes under
// p_source with p_alpha, blended as the filters blend.
float filterPixelsBlend(float p_source, float p_alpha, uint8_t p_destination)
{
    return p_source * p_alpha + float(p_destination) / 255.0f * (1.0f - p_alpha);
}

TEST_P(DevicePixelsFiltersTest, ColourMaskBlendsOverTheFrameWithinViewportAndScissor)
{
    const ColorRGBA<float> clear(0.2f, 0.4f, 0.6f, 1.0f);
    const Rect<int> whole(0, 0, int(kWidth), int(kHeight));
    struct Case {
        const char* m_name;
        ColorRGBA<float> m_mask;
        Rect<int> m_viewport;
        Rect<int> m_scissor;
        Rect<int> m_covered;
    };
    const Case cases[] = {
        {"half red", ColorRGBA<float>(1, 0, 0, 0.5f), whole, whole, whole},
        // Alpha above 1 counts as 1: plain green.
        {"alpha 1.5", ColorRGBA<float>(0, 1, 0, 1.5f), whole, whole, whole},
        {"scissor", ColorRGBA<float>(1, 1, 1, 0.25f), whole, Rect<int>(10, 20, 30, 40), Rect<int>(10, 20, 30, 40)},
        {"viewport", ColorRGBA<float>(0, 0, 0, 0.75f), Rect<int>(50, 5, 40, 20), whole, Rect<int>(50, 5, 40, 20)},
        {"alpha 0", ColorRGBA<float>(1, 0, 0, 0), whole, whole, Rect<int>(0, 0, 0, 0)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        m_context->setViewport(entry.m_viewport);
        m_context->setScissor(entry.m_scissor);
        ASSERT_TRUE(renderFiltered(clear, nullptr, [&] { m_context->drawFilterColorMask(entry.m_mask); }));
        PixelPicture expected(kWidth, kHeight, clear);
        const uint8_t background[4] = {expected.at(0, 0)[0], expected.at(0, 0)[1], expected.at(0, 0)[2], 255};
        const float alpha = std::min(entry.m_mask.a, 1.0f);
        const ColorRGBA<float> blended(filterPixelsBlend(entry.m_mask.r, alpha, background[0]),
                                       filterPixelsBlend(entry.m_mask.g, alpha, background[1]),
                                       filterPixelsBlend(entry.m_mask.b, alpha, background[2]), 1.0f);
        expected.fillRect(float(entry.m_covered.x), float(entry.m_covered.y), float(entry.m_covered.width),
                          float(entry.m_covered.height), blended);
        // A driver may cut multisampled pixels at a scissor's top and left
        // edges half a pixel early (lavapipe does): the pixels along a
        // narrower scissor's edges are left out.
        const Rect<int>& cut = entry.m_scissor;
        if (cut.width < int(kWidth)) {
            for (int y = cut.y - 1; y <= cut.y + cut.height; ++y) {
                for (int x = cut.x - 1; x <= cut.x + cut.width; ++x) {
                    if (x == cut.x - 1 || y == cut.y - 1 || x == cut.x + cut.width || y == cut.y + cut.height) {
                        expected.ignore(uint32_t(x), uint32_t(y));
                    }
                }
            }
        }
        EXPECT_TRUE(framesShow(expected, false));
    }
}

TEST_P(DevicePixelsFiltersTest, ImageMaskLaysTheTextureOverTheFrameWithItsOpacity)
{
    // Left half opaque red, right half blue at alpha 0.5; one texel a pixel.
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            uint8_t* texel = &rgba[(size_t(y) * kWidth + x) * 4];
            const bool left = x < kWidth / 2;
            texel[0] = left ? 255 : 0;
            texel[1] = 0;
            texel[2] = left ? 0 : 255;
            texel[3] = left ? 255 : 128;
        }
    }
    IImageTexture2D* image = texture(kWidth, kHeight, rgba);
    IDeviceImageTexture2D* mask = keep(m_context->createDeviceImageTexture2D(image));
    ASSERT_NE(nullptr, mask) << pixelsLogText();
    const ColorRGBA<float> clear(0.0f, 0.8f, 0.2f, 1.0f);
    const float opacities[] = {0.5f, 2.0f};
    for (float opacity : opacities) {
        SCOPED_TRACE(opacity);
        ASSERT_TRUE(renderFiltered(clear, nullptr, [&] { m_context->drawFilterImageMask(mask, opacity); }));
        PixelPicture expected(kWidth, kHeight, clear);
        const uint8_t background[4] = {expected.at(0, 0)[0], expected.at(0, 0)[1], expected.at(0, 0)[2], 255};
        const float applied = std::min(opacity, 1.0f);
        for (int half = 0; half < 2; ++half) {
            const float red = half == 0 ? 1.0f : 0.0f;
            const float blue = half == 0 ? 0.0f : 1.0f;
            const float alpha = (half == 0 ? 1.0f : 128.0f / 255.0f) * applied;
            expected.fillRect(half == 0 ? 0.0f : float(kWidth / 2), 0.0f, float(kWidth / 2), float(kHeight),
                              ColorRGBA<float>(filterPixelsBlend(red, alpha, background[0]),
                                               filterPixelsBlend(0.0f, alpha, background[1]),
                                               filterPixelsBlend(blue, alpha, background[2]), 1.0f));
        }
        EXPECT_TRUE(framesShow(expected, false));
    }
}

// The blur of a frame of white rectangles on black, as the filter's
// Gaussian defines it: offsets within the disc of radius r (clamped to
// 1..8), or within [-r, r] on each axis for a separable blur, sigma
// max(r / 2, 0.5), the texels at the frame's edge repeated.
PixelPicture filterPixelsBlurred(const std::vector<Rect<float>>& p_rects, float p_radius, uint32_t p_width,
                                 uint32_t p_height, bool p_separable)
{
    std::vector<double> source(size_t(p_width) * p_height, 0.0);
    for (const Rect<float>& rect : p_rects) {
        for (uint32_t y = uint32_t(rect.y); y < uint32_t(rect.y + rect.height); ++y) {
            for (uint32_t x = uint32_t(rect.x); x < uint32_t(rect.x + rect.width); ++x) {
                source[size_t(y) * p_width + x] = 1.0;
            }
        }
    }
    const double r = std::clamp(double(std::min(p_radius, 8.0f)), 1.0, 8.0);
    const double sigma = std::max(r * 0.5, 0.5);
    PixelPicture blurred(p_width, p_height, ColorRGBA<float>(0, 0, 0, 1));
    for (int y = 0; y < int(p_height); ++y) {
        for (int x = 0; x < int(p_width); ++x) {
            double sum = 0.0;
            double total = 0.0;
            for (int dy = -8; dy <= 8; ++dy) {
                for (int dx = -8; dx <= 8; ++dx) {
                    const bool outside =
                        p_separable ? std::abs(dx) > r || std::abs(dy) > r : dx * dx + dy * dy > r * r;
                    if (outside) {
                        continue;
                    }
                    const double weight = std::exp(-(dx * dx + dy * dy) / (2.0 * sigma * sigma));
                    const int sx = std::clamp(x + dx, 0, int(p_width) - 1);
                    const int sy = std::clamp(y + dy, 0, int(p_height) - 1);
                    sum += source[size_t(sy) * p_width + sx] * weight;
                    total += weight;
                }
            }
            const float value = float(sum / total);
            blurred.set(uint32_t(x), uint32_t(y), ColorRGBA<float>(value, value, value, 1.0f));
        }
    }
    return blurred;
}

TEST_P(DevicePixelsFiltersTest, BlurSpreadsWhiteByTheGaussianWeights)
{
    struct Case {
        float m_radius;
        std::vector<Rect<float>> m_white;
    };
    const std::vector<Case> cases = {
        // Raised to 1 by the shader: the pixel and its four neighbours (or
        // its eight, axis by axis).
        {0.5f, {Rect<float>(50, 50, 1, 1)}},
        {0.3f, {Rect<float>(30, 60, 1, 1)}},
        {3.0f, {Rect<float>(50, 50, 1, 1), Rect<float>(20, 70, 1, 1)}},
        // Pushed as 8: a square shows the disc's reach and weights.
        {20.0f, {Rect<float>(40, 40, 15, 15)}},
        // At the frame's edge the edge texels repeat.
        {4.0f, {Rect<float>(0, 0, 3, 100)}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_radius);
        IDraw2DRenderingLayer* layer = whiteRects(entry.m_white, ColorRGBA<float>(1, 1, 1, 1));
        ASSERT_NE(nullptr, layer);
        ASSERT_TRUE(renderFiltered(ColorRGBA<float>(0, 0, 0, 1), layer,
                                   [&] { m_context->drawFilterGaussianBlur(entry.m_radius); }));
        layer->release();
        EXPECT_TRUE(framesShow(filterPixelsBlurred(entry.m_white, entry.m_radius, kWidth, kHeight, kit().m_separableBlur), false));
    }
}

TEST_P(DevicePixelsFiltersTest, DrawingAfterTheBlurLandsOnTheBlurredFrame)
{
    const std::vector<Rect<float>> white = {Rect<float>(30, 30, 1, 1)};
    IDraw2DRenderingLayer* before = whiteRects(white, ColorRGBA<float>(1, 1, 1, 1));
    ASSERT_NE(nullptr, before);
    const Rect<float> square(60, 60, 10, 10);
    IDraw2DRenderingLayer* after = whiteRects({square}, ColorRGBA<float>(1, 0, 0, 1));
    ASSERT_NE(nullptr, after);
    ASSERT_TRUE(renderFiltered(ColorRGBA<float>(0, 0, 0, 1), before,
                               [&] { m_context->drawFilterGaussianBlur(2.0f); }, after));
    before->release();
    after->release();
    PixelPicture expected = filterPixelsBlurred(white, 2.0f, kWidth, kHeight, kit().m_separableBlur);
    expected.fillRect(square.x, square.y, square.width, square.height, ColorRGBA<float>(1, 0, 0, 1));
    EXPECT_TRUE(framesShow(expected, false));
}

}  // namespace vek_test_pixels_filters

#endif
