// Depth clears of 3D layers on the Vulkan device drawn (or left out in a
// linear target before its first draw) beside the same clears recorded as
// attachment clears: every pixel is the same. The shorter run draws them
// the device's way only (drawn), with every check of each frame but the
// comparison.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_test_whole_sets.h"

namespace vek_test_vulkan_depth_clears {

using namespace vek;
using vek_test::PixelPicture;

// Replays short scripts of depth clears and square draws and checks which square wins at three
// probe points. The test runs the scripts once per clear method, switched by a flag on the device,
// and keeps the pictures in script order so that entry i of both runs belongs to case i. Ordinary
// targets are checked against fixed colours while drawing; linear ones are judged afterwards from
// the picture's own pixels.
class VulkanDepthClearWaysTest : public vek_test::DevicePixels3DTest {
protected:
    // A camera at the origin looking down -z.
    static Draw3DEnvironment environment(bool p_linear)
    {
        Draw3DEnvironment made;
        // With planes at 1 and 20, a point at distance d gets depth 20/19 * (1 - 1/d): 0.53 at 2
        // and 0.84 at 5. The clear values 0 and 0.75 in the cases rely on these numbers.
        made.m_projectionMatrix = vek_test::perspectiveProjection(60.0f, 1.0f, 20.0f);
        made.m_linearTargetRendering = p_linear ? 1 : 0;
        return made;
    }

    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f);
    const ColorRGBA<float> m_nearColor = ColorRGBA<float>(0.9f, 0.1f, 0.1f, 1.0f);
    const ColorRGBA<float> m_farColor = ColorRGBA<float>(0.1f, 0.8f, 0.2f, 1.0f);
};

// What a layer records, in order.
enum Step { NEAR_SQUARE, FAR_SQUARE, CLEAR, CLEAR_LEFT_HALF, CLEAR_TO_0, CLEAR_TO_075 };
// What a probe point shows.
enum Shows { BACKGROUND, NEAR, FAR };

TEST_P(VulkanDepthClearWaysTest, DrawnAndAttachmentClearsGiveTheSamePixels)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    // The near square (z = -2) covers the centre, the far one (z = -5) the
    // centre and the rim point; the right point is in both, right of the
    // middle. Depths: near 0.53, far 0.84.
    const vek_test::TestMesh nearSquare = facingSquare(-0.5f, 0.5f, -2.0f);
    const vek_test::TestMesh farSquare = facingSquare(-2.0f, 2.0f, -5.0f);
    IDrawingAttribute* nearMaterial = material3D(m_nearColor, VEK_ALPHA_MODE_OPAQUE);
    IDrawingAttribute* farMaterial = material3D(m_farColor, VEK_ALPHA_MODE_OPAQUE);
    // The linear environment differs only in its flag, so these window positions hold for those
    // cases too.
    const Draw3DEnvironment window = environment(false);
    // Divided by their distance, the near square reaches 0.5/2 = 0.25 and the far one 2/5 = 0.4.
    // The rim point at 1.8/5 = 0.36 falls between them. The centre is taken at x = -0.1, not 0, so
    // that a clear of the left half surely covers it.
    const std::pair<int, int> points[3] = {
        windowPosition(window, Vector3<float>(-0.1f, 0.0f, -5.0f)),
        windowPosition(window, Vector3<float>(1.8f, 1.8f, -5.0f)),
        windowPosition(window, Vector3<float>(0.4f, 0.0f, -5.0f)),
    };
    struct Case {
        const char* m_name;
        bool m_linear;
        // Each inner list is recorded as a layer of its own, and all of them go into one frame.
        std::vector<std::vector<Step>> m_layers;
        // At the centre, the rim and the right point.
        Shows m_shows[3];
    };
    // The far square shows over an earlier near one only if a clear took away the nearer depth,
    // 0.53 against 0.84. After a clear to 0.75 the near square still passes and the far one fails,
    // which leaves the rim at the background.
    const Case cases[] = {
        {"a clear after a layer that wrote depth", false, {{NEAR_SQUARE}, {CLEAR, FAR_SQUARE}}, {FAR, FAR, FAR}},
        {"a clear between draws of one layer", false, {{NEAR_SQUARE, CLEAR, FAR_SQUARE}}, {FAR, FAR, FAR}},
        {"a clear of the left half", false, {{NEAR_SQUARE, CLEAR_LEFT_HALF, FAR_SQUARE}}, {FAR, FAR, NEAR}},
        {"a clear to 0 first", false, {{CLEAR_TO_0, FAR_SQUARE, NEAR_SQUARE}}, {BACKGROUND, BACKGROUND, BACKGROUND}},
        {"a clear to 0.75 first", false, {{CLEAR_TO_075, FAR_SQUARE, NEAR_SQUARE}}, {NEAR, BACKGROUND, NEAR}},
        {"cleared twice", false, {{CLEAR, NEAR_SQUARE}, {CLEAR, CLEAR, FAR_SQUARE}}, {FAR, FAR, FAR}},
        {"linear target, a clear first", true, {{CLEAR, FAR_SQUARE, NEAR_SQUARE}}, {NEAR, FAR, NEAR}},
        {"linear target, a clear after a draw", true, {{NEAR_SQUARE, CLEAR, FAR_SQUARE}}, {FAR, FAR, FAR}},
    };
    std::vector<PixelPicture> shown[2];
    const int ways = int(vek_test::wholeSetCount(2, 1));
    for (int attachments = 0; attachments < ways; ++attachments) {
        SCOPED_TRACE(attachments ? "attachment clears" : "clears drawn");
        // Set before the layers are recorded, so that recording and rendering both run under the
        // same method.
        device->m_testClearDepthAttachments = bool_t(attachments);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.m_name);
            std::vector<IDraw3DRenderingLayer*> layers;
            for (const std::vector<Step>& steps : c.m_layers) {
                IDraw3DRenderingLayer* layer = record3D(environment(c.m_linear), [&](IGraphicsContext& p_context) {
                    for (Step step : steps) {
                        switch (step) {
                        case NEAR_SQUARE:
                            draw(nearSquare, nearMaterial);
                            break;
                        case FAR_SQUARE:
                            draw(farSquare, farMaterial);
                            break;
                        case CLEAR:
                            p_context.cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), 1.0f);
                            break;
                        case CLEAR_LEFT_HALF:
                            // The rectangle is x, y, width, height over a range of -1 to 1, so a
                            // width of 1 ends at the middle and the right point keeps its near
                            // depth.
                            p_context.cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 1.0f, 2.0f), 1.0f);
                            break;
                        case CLEAR_TO_0:
                            p_context.cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), 0.0f);
                            break;
                        case CLEAR_TO_075:
                            p_context.cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), 0.75f);
                            break;
                        }
                    }
                });
                ASSERT_NE(nullptr, layer);
                layers.push_back(layer);
            }
            // The result is kept, not asserted at once, because a failing assertion returns and
            // would skip the releases below.
            const ::testing::AssertionResult rendered = renderFrame3D(m_clear, layers);
            for (IDraw3DRenderingLayer* layer : layers) {
                layer->release();
            }
            ASSERT_TRUE(rendered);
            shown[attachments].push_back(shownPicture());
            const PixelPicture& picture = shown[attachments].back();
            ASSERT_FALSE(picture.empty());
            // Pixels of a linear target are not compared with the material colours; the last loop
            // compares them with each other.
            if (c.m_linear) {
                continue;
            }
            // Indexed by Shows, so the order must follow that enum.
            const ColorRGBA<float> colors[3] = {m_clear, m_nearColor, m_farColor};
            for (int p = 0; p < 3; ++p) {
                EXPECT_TRUE(pixelIs(picture, points[p].first, points[p].second, colors[c.m_shows[p]])) << p;
            }
        }
    }
    device->m_testClearDepthAttachments = 0;
    ASSERT_EQ(std::size(cases), shown[0].size());
    // In the shorter run the second list stays empty, and the comparison below is skipped.
    ASSERT_EQ(ways == 2 ? shown[0].size() : 0u, shown[1].size());
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(cases[i].m_name);
        if (ways == 2) {
            EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
        }
        if (!cases[i].m_linear) {
            continue;
        }
        // The probes of a linear target as the same frame's own pixels show them.
        const PixelPicture& picture = shown[0][i];
        const uint8_t* rim = picture.at(uint32_t(points[1].first), uint32_t(points[1].second));
        const uint8_t* centre = picture.at(uint32_t(points[0].first), uint32_t(points[0].second));
        const bool sameAsRim = rim[0] == centre[0] && rim[1] == centre[1] && rim[2] == centre[2];
        // Both linear cases expect the far square at the rim, so the centre must match it exactly
        // when it shows the far square too: different for the clear first, equal for the clear
        // after a draw.
        EXPECT_EQ(cases[i].m_shows[0] == FAR, sameAsRim);
    }
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanDepthClearWaysTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_vulkan_depth_clears
