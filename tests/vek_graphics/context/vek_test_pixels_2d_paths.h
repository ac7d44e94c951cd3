// Pixels of path buffers, the same tests on every graphics device: a filled
// circle and a stroked one cover their analytic areas, are solid well inside
// and leave everything well outside untouched.
#ifndef VEK_TEST_PIXELS_2D_PATHS_H
#define VEK_TEST_PIXELS_2D_PATHS_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test_pixels_2d_paths {

using namespace vek;
using vek_test::PixelPicture;

class DevicePixelsPathsTest : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    // A path buffer of a circle of radius p_radius whose centre is at
    // (p_radius, p_radius) in path space; kept until teardown.
    IDevicePathBuffer* circlePath(float p_radius)
    {
        Circle<float> circle;
        circle.radius = p_radius;
        IDevicePathBuffer* path = keep(
            m_context->createDevicePathBufferFromShape2D(&circle, Rect<float>(0, 0, 2 * p_radius, 2 * p_radius)));
        EXPECT_NE(nullptr, path) << pixelsLogText();
        return path;
    }
};

Matrix3x3<float> pathsTranslation(float p_x, float p_y)
{
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    return m;
}

float pathsDistance(uint32_t p_x, uint32_t p_y, float p_cx, float p_cy)
{
    return std::hypot(float(p_x) + 0.5f - p_cx, float(p_y) + 0.5f - p_cy);
}

TEST_P(DevicePixelsPathsTest, CircleFillAndStrokeCoverTheirAreas)
{
    struct Case {
        const char* m_name;
        float m_cx;
        float m_cy;
        float m_radius;
        float m_thickness;  // 0: filled
        float m_area;
    };
    const float pi = 3.14159265f;
    const std::vector<Case> cases = {
        {"filled", 25, 25, 20, 0, pi * 20 * 20},
        {"stroked 4 wide", 72, 72, 20, 4, pi * (22 * 22 - 18 * 18)},
        {"stroked 1 wide", 25, 75, 14, 1, pi * (14.5f * 14.5f - 13.5f * 13.5f)},
    };
    const ColorRGBA<float> clear(0, 0, 0, 1);
    const ColorRGBA<float> white(1, 1, 1, 1);
    std::vector<IDevicePathBuffer*> paths;
    std::vector<IDrawingAttribute*> attributes;
    for (const Case& c : cases) {
        paths.push_back(circlePath(c.m_radius));
        attributes.push_back(colorAttribute(white, c.m_thickness));
    }
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Matrix3x3<float> place =
                pathsTranslation(cases[i].m_cx - cases[i].m_radius, cases[i].m_cy - cases[i].m_radius);
            const bool filled = cases[i].m_thickness == 0;
            p_context.cmdDraw2DPathBuffer(paths[i], &place, nullptr, filled ? attributes[i] : nullptr,
                                          filled ? nullptr : attributes[i]);
        }
    }));

    // Solid where every point of the pixel is inside, untouched where none
    // is; the pixels in between are counted by their coverage.
    PixelPicture expected(kWidth, kHeight, clear);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            for (const Case& c : cases) {
                const float d = pathsDistance(x, y, c.m_cx, c.m_cy);
                const float inner = c.m_thickness == 0 ? -1.0f : c.m_radius - c.m_thickness / 2;
                const float outer = c.m_thickness == 0 ? c.m_radius : c.m_radius + c.m_thickness / 2;
                if (d > inner + 0.75f && d < outer - 0.75f) {
                    expected.set(x, y, white);
                } else if (d > inner - 0.75f && d < outer + 0.75f) {
                    expected.ignore(x, y);
                }
            }
        }
    }
    EXPECT_TRUE(framesShow(expected));

    const PixelPicture captured = shownPicture();
    ASSERT_EQ(kWidth, captured.width());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        double covered = 0;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                if (pathsDistance(x, y, c.m_cx, c.m_cy) < c.m_radius + c.m_thickness / 2 + 2) {
                    const uint8_t* pixel = captured.at(x, y);
                    covered += (double(pixel[0]) + pixel[1] + pixel[2]) / (3 * 255.0);
                }
            }
        }
        // Within 3 % of the area, or one pixel for thin rings.
        EXPECT_NEAR(c.m_area, covered, std::max(0.03 * c.m_area, 1.0 + 0.02 * c.m_area)) << c.m_name;
    }
}

TEST_P(DevicePixelsPathsTest, FillAndStrokeOfOnePathDrawTheirOwnColours)
{
    const ColorRGBA<float> clear(0, 0, 0, 1);
    const ColorRGBA<float> red(1, 0, 0, 1);
    const ColorRGBA<float> green(0, 1, 0, 1);
    IDevicePathBuffer* path = circlePath(30);
    IDrawingAttribute* fill = colorAttribute(red);
    IDrawingAttribute* stroke = colorAttribute(green, 6);
    const Matrix3x3<float> place = pathsTranslation(20, 20);
    ASSERT_TRUE(renderLayer(clear, [&](IGraphicsContext& p_context) {
        p_context.cmdDraw2DPathBuffer(path, &place, nullptr, fill, stroke);
    }));
    // Centre (50, 50): the fill inside radius 27, the stroke from 27 to 33
    // over it, nothing beyond.
    PixelPicture expected(kWidth, kHeight, clear);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const float d = pathsDistance(x, y, 50, 50);
            if (d < 26.25f) {
                expected.set(x, y, red);
            } else if (d > 27.75f && d < 32.25f) {
                expected.set(x, y, green);
            } else if (d < 33.75f) {
                expected.ignore(x, y);
            }
        }
    }
    EXPECT_TRUE(framesShow(expected));
}

}  // namespace vek_test_pixels_2d_paths

#endif
