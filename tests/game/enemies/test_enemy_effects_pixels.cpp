// The encounter's bolts drawn by drawEffects on the Vulkan device (lavapipe,
// validation layer on) in a window on a private X server, read back with
// the device's frame capture; no layer without bolts and effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/vek_test_game_setup.h"
#include "game/vek_test_game_window_pixels.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

namespace test_enemy_effects_pixels {

using V3 = vek::Vector3<float>;

// Draws an encounter's bolts into a small window and judges them by colour sums read back from the
// captured frame. SetUp builds a known camera and prepares the combat effects, the test spawns
// bolts and has drawEffects turn them into a layer, and pixelOf uses the same matrices to find
// where a world point should appear. The calls depend on their order: prepare and upload first,
// then the layer, one frame with it, and the capture after the frame has ended.
constexpr uint32_t kWidth = 160;
constexpr uint32_t kHeight = 120;
constexpr int64_t kSecond = 1000000000;

class EnemyEffectsPixelsTest : public vek_test::GameWindowPixelsTest {
protected:
    vek_test::GameWindowSize windowSize() const override { return {kWidth, kHeight}; }

    // The base SetUp may skip the test or fail; returning early then keeps the context and device
    // from being used. GoogleTest still runs TearDown in that case, so release() there is also
    // reached without prepare().
    void SetUp() override
    {
        GameWindowPixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // At the origin looking down -z, world up on screen up; 60 degrees.
        m_view.v[5] = -1.0;
        // Half of the 60 degree angle gives f = 1 / tan(30°), about 1.732; divided by the aspect
        // 160 / 120 the x scale is about 1.299.
        const double f = 1.0 / std::tan(30.0 * M_PI / 180.0);
        const double n = 0.05;
        const double fa = 50.0;
        m_projection.v[0] = f / (double(kWidth) / kHeight);
        m_projection.v[5] = f;
        // Together with elements 11 and 14 this sets w to -z and maps the near plane to depth -1
        // and the far plane to 1.
        m_projection.v[10] = (fa + n) / (n - fa);
        m_projection.v[11] = -1.0;
        m_projection.v[14] = 2 * fa * n / (n - fa);
        m_projection.v[15] = 0.0;
        ASSERT_TRUE(m_encounter->m_combatEffects.prepare(*m_context)) << logText();
        ASSERT_EQ(1, m_device->flushPendingUploads()) << logText();
    }

    void TearDown() override
    {
        // The effects were prepared with the base fixture's context, so they go before the base
        // TearDown.
        m_encounter->m_combatEffects.release();
        GameWindowPixelsTest::TearDown();
    }

    // Gives column and row of a world point, with row 0 at clip y = -1. For (-0.4, 0, -3): x is
    // -0.52 / 3 = -0.173, so column floor(0.4134 * 160) = 66, and row 60. Nothing is clamped, so a
    // point outside the view yields an index outside the image.
    std::pair<int, int> pixelOf(const V3& p_point) const
    {
        const vek::Vector4<double> clip =
            m_projection * (m_view * vek::Vector4<double>(p_point.x, p_point.y, p_point.z, 1));
        return {int(std::floor((clip.x / clip.w * 0.5 + 0.5) * kWidth)),
                int(std::floor((clip.y / clip.w * 0.5 + 0.5) * kHeight))};
    }

    vek::Matrix4x4<double> m_view;
    vek::Matrix4x4<double> m_projection;
    std::unique_ptr<EnemyEncounter> m_encounter = std::make_unique<EnemyEncounter>();
    std::unique_ptr<quorvantis::LevelVisibility> m_visibility = std::make_unique<quorvantis::LevelVisibility>();
};

TEST_F(EnemyEffectsPixelsTest, BoltsOfTheEncounterAreDrawn)
{
    const int64_t now = 3 * kSecond;
    EXPECT_EQ(nullptr, m_encounter->drawEffects(*m_context, *m_visibility, m_view, m_projection, now))
        << "nothing to draw";
    m_encounter->spawnBolt(V3(-0.4f, 0.0f, -3.0f), V3(0.0f, 0.0f, -1.0f), false, 1, now - 200000000, 0.0f);
    m_encounter->spawnBolt(V3(0.5f, 0.3f, -3.0f), V3(1.0f, 0.0f, 0.0f), true, 3, now - 100000000, 0.0f);
    // The flame bolt a third of the way through its range.
    m_encounter->m_bolts[1].m_travelled = 1.0f;
    m_encounter->m_bolts[1].m_rangeLeft = 2.0f;
    // Drops effects queued so far, leaving the bolts as what drawEffects has to draw.
    m_encounter->m_combatEffects.clear();
    ASSERT_TRUE(m_context->prepareForRendering()) << logText();
    vek::IDraw3DRenderingLayer* layer = m_encounter->drawEffects(*m_context, *m_visibility, m_view, m_projection, now);
    ASSERT_NE(nullptr, layer) << logText();
    EXPECT_GT(m_encounter->m_combatEffects.m_batch.m_quads.size(), 1u);
    const vek::ColorRGBA<float> clear(0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(m_context->beginFrameRendering(clear, 1.0f)) << logText();
    m_context->draw3DRenderingLayer(layer);
    m_context->endFrameRendering(1);
    layer->release();
    vek::IImage* image = m_context->captureFramebufferToImage(nullptr);
    ASSERT_NE(nullptr, image) << logText();
    ASSERT_EQ(kWidth, image->getWidth());
    // Sums the first three of four bytes per pixel, 0 to 765; the fourth is left out because the
    // clear colour already has alpha 1. Rows are stepped by the pitch, which may exceed width * 4.
    const auto lit = [&](const V3& p_point) {
        const auto at = pixelOf(p_point);
        const uint8_t* pixel = static_cast<const uint8_t*>(image->getData()) + size_t(at.second) * image->getPitch() +
                               size_t(at.first) * 4;
        return int(pixel[0]) + int(pixel[1]) + int(pixel[2]);
    };
    EXPECT_GT(lit(V3(-0.4f, 0.0f, -3.0f)), 60);
    // The flame puff is drawn beside and below its bolt: somewhere right of the middle.
    int rightLit = 0;
    // Starts at column 84, beyond the first bolt's centre at column 66; the flame bolt itself
    // projects to column 97.
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = kWidth / 2 + 4; x < kWidth; ++x) {
            const uint8_t* pixel =
                static_cast<const uint8_t*>(image->getData()) + size_t(y) * image->getPitch() + x * 4;
            rightLit += pixel[0] + pixel[1] + pixel[2] > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(rightLit, 20);
    // This point lands on pixel (24, 98), at the lower left. An exact 0 shows that the layer
    // leaves the black clear colour untouched there.
    EXPECT_EQ(0, lit(V3(-1.6f, -1.1f, -3.0f))) << "a corner stays clear";
    image->release();
}

}  // namespace test_enemy_effects_pixels
