// 3D layers rendered into a linear target and presented onto the frame, the
// same tests on every graphics device: exposure, the PBR Neutral tone mapper
// (or a clamp) and the sRGB transfer function, against the same formulas
// computed here, for a drawn colour and for the target's background; a
// smaller viewport presents only there.
#ifndef VEK_TEST_PIXELS_3D_LINEAR_H
#define VEK_TEST_PIXELS_3D_LINEAR_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "vek_graphics/context/vek_test_device_pixels_3d.h"

namespace vek_test_pixels_3d_linear {

using namespace vek;
using vek_test::PixelPicture;

struct LinearColor {
    float r, g, b;
};

// The presentation of one linear colour, as the frame's bytes show it.
ColorRGBA<float> linearPresented(LinearColor p_color, float p_exposureStops, int32_t p_toneMapping)
{
    const float scale = std::exp2(std::clamp(p_exposureStops, -16.0f, 16.0f));
    float c[3] = {std::clamp(p_color.r, 0.0f, 65504.0f) * scale, std::clamp(p_color.g, 0.0f, 65504.0f) * scale,
                  std::clamp(p_color.b, 0.0f, 65504.0f) * scale};
    if (p_toneMapping == 1) {
        const float lowest = std::min({c[0], c[1], c[2]});
        const float offset = lowest < 0.08f ? lowest * (1.0f - lowest / 0.16f) : 0.04f;
        for (float& channel : c) {
            channel -= offset;
        }
        const float peak = std::max({c[0], c[1], c[2]});
        if (peak > 0.76f) {
            const float headroom = 0.24f;
            const float newPeak = 1.0f - headroom * headroom / (peak - 0.76f + headroom);
            const float w = 0.15f * (peak - newPeak);
            for (float& channel : c) {
                channel = (channel / peak + w) * (newPeak / (1.0f + w));
            }
        }
    } else {
        for (float& channel : c) {
            channel = std::min(channel, 1.0f);
        }
    }
    for (float& channel : c) {
        channel = channel <= 0.0031308f ? 12.92f * channel : 1.055f * std::pow(channel, 1.0f / 2.4f) - 0.055f;
    }
    return ColorRGBA<float>(c[0], c[1], c[2], 1.0f);
}

class DevicePixels3DLinearTest : public vek_test::DevicePixels3DTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    // A camera looking down -z over x and y in [-1, 1], into a linear target.
    static Draw3DEnvironment linearEnvironment(LinearColor p_background, float p_exposureStops, int32_t p_toneMapping)
    {
        Draw3DEnvironment environment;
        environment.m_projectionMatrix = vek_test::orthographicProjection(1.0f, 1.0f, 1.0f, 10.0f);
        environment.m_linearTargetRendering = 1;
        environment.m_backgroundColor = ColorRGB<float>(p_background.r, p_background.g, p_background.b);
        environment.m_exposureStops = p_exposureStops;
        environment.m_toneMapping = p_toneMapping;
        return environment;
    }

    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.3f, 0.6f, 0.9f, 1.0f);
};

TEST_P(DevicePixels3DLinearTest, ExposureToneMappingAndEncodingOfKnownColours)
{
    struct Case {
        const char* m_name;
        LinearColor m_color;
        float m_exposureStops;
        int32_t m_toneMapping;
    };
    const Case cases[] = {
        {"above one is clamped", {2.0f, 0.5f, 0.25f}, 0.0f, 0},
        {"one stop doubles", {0.3f, 0.2f, 0.1f}, 1.0f, 0},
        {"stops below -16 count as -16", {1000.0f, 4000.0f, 16384.0f}, -20.0f, 0},
        // 2^-17, 2^-16 and 2^-18: exact in the target's half floats.
        {"stops above 16 count as 16", {7.62939453125e-6f, 1.52587890625e-5f, 3.814697265625e-6f}, 20.0f, 0},
        {"tone mapping under the shoulder only offsets", {0.5f, 0.3f, 0.05f}, 0.0f, 1},
        {"tone mapping compresses a high peak", {3.0f, 1.0f, 0.2f}, 0.0f, 1},
        {"exposure comes before tone mapping", {2.0f, 1.0f, 0.5f}, -1.0f, 1},
        {"another tone mapping value clamps", {1.5f, 0.7f, 0.02f}, 0.0f, 5},
        // Beyond the half floats: 65504 first (an infinity would give NaN).
        {"a value above 65504 is clamped first", {1.0e6f, 8.0f, 0.5f}, -16.0f, 1},
    };
    const LinearColor background = {0.1f, 0.2f, 0.4f};
    const vek_test::TestMesh leftHalf = facingRect(-1.0f, 0.0f, -1.0f, 1.0f, -5.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IDrawingAttribute* attribute = opaqueColor3D(ColorRGBA<float>(c.m_color.r, c.m_color.g, c.m_color.b, 1.0f));
        ASSERT_TRUE(renderLayer3D(m_clear, linearEnvironment(background, c.m_exposureStops, c.m_toneMapping),
                                  [&](IGraphicsContext&) { draw(leftHalf, attribute); }));
        PixelPicture expected(kWidth, kHeight, linearPresented(background, c.m_exposureStops, c.m_toneMapping));
        expected.fillRect(0, 0, 50, 100, linearPresented(c.m_color, c.m_exposureStops, c.m_toneMapping));
        // The square's edge is antialiased.
        for (uint32_t y = 0; y < kHeight; ++y) {
            expected.ignore(49, y);
            expected.ignore(50, y);
        }
        EXPECT_TRUE(framesShow(expected, false));
    }
    // The frames do not encode sRGB: the presentation did.
    EXPECT_TRUE(kit().m_framesStoreBytesAsWritten(m_device));
}

TEST_P(DevicePixels3DLinearTest, TargetIsPresentedOverTheLayersViewportOnly)
{
    const LinearColor background = {0.5f, 0.25f, 0.125f};
    m_context->setViewport(Rect<int>(20, 30, 60, 40));
    IDrawingAttribute* attribute = material3D(ColorRGBA<float>(4.0f, 2.0f, 0.0f, 1.0f), VEK_ALPHA_MODE_OPAQUE);
    const vek_test::TestMesh rightHalf = facingRect(0.0f, 1.0f, -1.0f, 1.0f, -5.0f);
    ASSERT_TRUE(renderLayer3D(m_clear, linearEnvironment(background, 1.0f, 1),
                              [&](IGraphicsContext&) { draw(rightHalf, attribute); }));
    PixelPicture expected(kWidth, kHeight, m_clear);
    expected.fillRect(20, 30, 30, 40, linearPresented(background, 1.0f, 1));
    expected.fillRect(50, 30, 30, 40, linearPresented({4.0f, 2.0f, 0.0f}, 1.0f, 1));
    for (uint32_t y = 30; y < 70; ++y) {
        expected.ignore(49, y);
        expected.ignore(50, y);
    }
    EXPECT_TRUE(framesShow(expected, false));
}

}  // namespace vek_test_pixels_3d_linear

#endif
