// The combat visuals on the Vulkan device (lavapipe, validation layer on) in
// a window on a private X server, read back with the device's frame
// capture: a frame of rockets, sprite bolts, an explosion and sparks in one
// layer; two translucent quads blended far to near in either order of
// adding; the rocket's body where its placement puts it; a release and a
// new preparation from another data directory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/combat/quorvantis_combat_effects.h"
#include "game/combat/vek_test_combat_setup.h"
#include "game/vek_test_game_setup.h"
#include "game/vek_test_game_window_pixels.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/serialization/vek_data_callbacks.h"

namespace test_combat_pixels {

using quorvantis::CombatEffects;
using V3 = vek::Vector3<float>;

// Width and height serve the window, the capture check, the aspect ratio and pixelOf() alike, so a
// change here moves the expected pixels along with the drawn ones.
constexpr uint32_t kCombatWidth = 200;
constexpr uint32_t kCombatHeight = 150;
// Times are whole nanoseconds: 80000000 taken from a time is 80 ms.
constexpr int64_t kSecond = 1000000000;
// 0.1 of 255 is 25.5, which may be stored as 25 or 26. Checks for an untouched background
// therefore allow a difference of 1.
const vek::ColorRGBA<float> kClear(0.1f, 0.1f, 0.1f, 1.0f);

// A captured RGBA_32 frame.
class CombatCapture {
public:
    // Takes over the caller's reference to the image and accepts null, which render() returns when
    // a frame fails. The destructor gives the reference back.
    explicit CombatCapture(vek::IImage* p_image) : m_image(p_image) {}
    ~CombatCapture()
    {
        if (m_image != nullptr) {
            m_image->release();
        }
    }
    // A copy would release the same reference a second time.
    CombatCapture(const CombatCapture&) = delete;
    CombatCapture& operator=(const CombatCapture&) = delete;

    // Has to hold before at(), distance() or describe() is used: they read through m_image without
    // a null or bounds check.
    bool valid() const
    {
        return m_image != nullptr && m_image->getData() != nullptr && m_image->getWidth() == kCombatWidth &&
               m_image->getHeight() == kCombatHeight;
    }
    const uint8_t* at(int p_x, int p_y) const
    {
        // Rows are stepped by the image's pitch in bytes, not by width times 4, since a row may be
        // padded. Pixel (100, 75) starts 75 pitches plus 400 bytes into the data.
        return static_cast<const uint8_t*>(m_image->getData()) + size_t(p_y) * m_image->getPitch() + size_t(p_x) * 4;
    }
    // How far the pixel is from the colour (largest channel difference).
    int distance(int p_x, int p_y, const vek::ColorRGBA<float>& p_colour) const
    {
        const uint8_t* pixel = at(p_x, p_y);
        const float channels[3] = {p_colour.r, p_colour.g, p_colour.b};
        int largest = 0;
        for (int c = 0; c < 3; ++c) {
            // The colour is scaled straight to bytes, with no gamma conversion, and alpha is left
            // out. The maximum is kept instead of a sum, so a limit of 1 means that no channel is
            // off by more than 1.
            largest = std::max(largest, std::abs(int(pixel[c]) - int(std::lround(channels[c] * 255.0f))));
        }
        return largest;
    }
    std::string describe(int p_x, int p_y) const
    {
        const uint8_t* pixel = at(p_x, p_y);
        return "(" + std::to_string(p_x) + ", " + std::to_string(p_y) + ") is " + std::to_string(pixel[0]) + " " +
               std::to_string(pixel[1]) + " " + std::to_string(pixel[2]);
    }
    void save(const std::string& p_name) const
    {
        // Goes to the test framework's temporary directory. A failed export is only printed and
        // does not change the test's result.
        const std::string path = ::testing::TempDir() + p_name + ".png";
        const bool_t saved = vek_exportToFile(vek::IImage::getClassGUIDStatic(), m_image, vek::String(path.c_str()),
                                              vek::String(), nullptr);
        std::printf("frame %s: %s\n", saved ? "saved" : "not saved", path.c_str());
    }

private:
    vek::IImage* m_image;
};

vek::Matrix4x4<double> matrixOfRows(const double (&p_rows)[4][4])
{
    vek::Matrix4x4<double> matrix;
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column) {
            // The matrix stores its columns one after the other, while the tables in SetUp() are
            // written row by row. The -1 in row 3, column 2 of the projection thus lands in v[11].
            matrix.v[column * 4 + row] = p_rows[row][column];
        }
    }
    return matrix;
}

class CombatPixelsTest : public vek_test::GameWindowPixelsTest {
protected:
    vek_test::GameWindowSize windowSize() const override { return {kCombatWidth, kCombatHeight}; }

    void SetUp() override
    {
        GameWindowPixelsTest::SetUp();
        // A fatal failure or a skip in the base class only returns from its own SetUp(), so it has
        // to be tested here before the context and the device are used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The camera at the origin looking down -z, world up on screen up
        // (the view's y axis points down); 60 degrees vertical field.
        const double view[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        m_view = matrixOfRows(view);
        // f is 1.732, the scale for a half angle of 30 degrees; dividing it by the aspect of 4 / 3
        // gives 1.299 for x, so that a unit is equally long on screen both ways.
        const double f = 1.0 / std::tan(30.0 * M_PI / 180.0), aspect = double(kCombatWidth) / kCombatHeight;
        // With these planes z = -0.05 maps to depth -1 and z = -50 to depth 1, after the division
        // by w = -z.
        const double n = 0.05, fa = 50.0;
        const double projection[4][4] = {
            {f / aspect, 0, 0, 0}, {0, f, 0, 0}, {0, 0, (fa + n) / (n - fa), 2 * fa * n / (n - fa)}, {0, 0, -1, 0}};
        m_projection = matrixOfRows(projection);
        ASSERT_TRUE(m_effects.prepare(*m_context)) << logText();
        ASSERT_EQ(1, m_device->flushPendingUploads()) << logText();
    }

    void TearDown() override
    {
        // The effects were prepared on the fixture's context, so they are released before the base
        // class takes its turn. This also runs when SetUp() stopped early, before prepare() was
        // reached.
        m_effects.release();
        GameWindowPixelsTest::TearDown();
    }

    // The window pixel of a world point (x right, y down).
    std::pair<int, int> pixelOf(const V3& p_point) const
    {
        // The division by w takes the point to -1 .. 1, which is then stretched over the window.
        // (0, 0.5, -2) has y = -0.866 / 2 = -0.433 and falls in row 42, above the middle row 75.
        // The point must lie in front of the camera, as w is 0 at z = 0. Rounding is downwards, so
        // a point just outside the left edge gives -1 and not 0.
        vek::Vector4<double> clip = m_projection * (m_view * vek::Vector4<double>(p_point.x, p_point.y, p_point.z, 1));
        return {int(std::floor((clip.x / clip.w * 0.5 + 0.5) * kCombatWidth)),
                int(std::floor((clip.y / clip.w * 0.5 + 0.5) * kCombatHeight))};
    }

    // One frame: beginFrame, p_draw, endFrame, presented and captured.
    vek::IImage* render(int64_t p_now, const std::function<void(CombatEffects&)>& p_draw)
    {
        // Each early return has already recorded a failure and hands back null, which the caller's
        // check of valid() turns into the end of the test.
        if (!m_context->prepareForRendering()) {
            ADD_FAILURE() << "prepareForRendering refused\n" << logText();
            return nullptr;
        }
        if (!m_effects.beginFrame(*m_context, nullptr, &m_view, &m_projection, p_now)) {
            ADD_FAILURE() << "beginFrame refused\n" << logText();
            return nullptr;
        }
        // Bolts and quads belong to a single frame and have to be added between beginFrame() and
        // endFrame(); endFrame() then hands over the layer that holds them.
        p_draw(m_effects);
        vek::IDraw3DRenderingLayer* layer = m_effects.endFrame(*m_context);
        if (layer == nullptr) {
            ADD_FAILURE() << "no layer\n" << logText();
            return nullptr;
        }
        if (m_context->beginFrameRendering(kClear, 1.0f)) {
            m_context->draw3DRenderingLayer(layer);
            m_context->endFrameRendering(1);
        } else {
            ADD_FAILURE() << "beginFrameRendering refused\n" << logText();
        }
        // The reference from endFrame() is given up here on both paths, also when the frame could
        // not be begun.
        layer->release();
        // The caller owns the returned image; the tests put it straight into a CombatCapture.
        return m_context->captureFramebufferToImage(nullptr);
    }

    // beginFrame() gets these two matrices and pixelOf() uses the same ones, so a sampled pixel
    // follows the camera that drew it.
    vek::Matrix4x4<double> m_view;
    vek::Matrix4x4<double> m_projection;
    CombatEffects m_effects;
};

TEST_F(CombatPixelsTest, RocketsBoltsExplosionAndSparksInOneLayer)
{
    // Late enough for the spawn times below to stay positive. The impact is 80 ms old in the
    // frame, the blast 100 ms and the muzzle flash 10 ms.
    const int64_t now = 4 * kSecond;
    m_effects.spawnImpact(2, V3(-0.8f, 0.2f, -4), V3(0, 0, 1), now - 80000000);
    m_effects.spawnBlast(V3(0.9f, -0.5f, -5), now - 100000000, 1.2f);
    m_effects.spawnMuzzleFlash(4, V3(0, -0.6f, -3), V3(0, 0, -1), false, now - 10000000);
    // The spawned effects are kept by m_effects from before the frame, whereas the bolts are
    // handed in anew during it.
    CombatCapture capture(render(now, [](CombatEffects& p_effects) {
        p_effects.drawBolt(0, V3(-0.3f, 0.5f, -2.5f), V3(1, 0, 0), false, 2.0f, 0.3f);
        p_effects.drawBolt(1, V3(0.5f, 0.6f, -3), V3(0, 0, -1), false, 2.0f, 0.3f);
        p_effects.drawBolt(4, V3(0, 0, -3), V3(0, 0, -1), true, 2.0f, 0.3f);
        p_effects.drawFlameBolt(V3(-1, -0.4f, -3), V3(0, 0, -1), 1.0f, 0.4f, 0.3f);
    }));
    ASSERT_TRUE(capture.valid()) << logText();
    EXPECT_GT(m_effects.m_batch.m_quads.size(), 20u);
    // The explosion's and the blast's centres are lit above the clear colour.
    for (const V3& centre : {V3(-0.8f, 0.2f + 0.09f * 0.08f, -4), V3(0.9f, -0.5f + 0.014f, -5)}) {
        // The impact's centre is looked up 0.09 * 0.08 = 0.0072 above its spawn point, 0.08 being
        // its age in seconds. It falls on pixel (74, 68).
        const auto at = pixelOf(centre);
        EXPECT_GT(capture.distance(at.first, at.second, kClear), 24) << capture.describe(at.first, at.second);
    }
    // Pixel (4, 5), close to the top left corner and away from the effects: it shows that the
    // layer leaves the background alone.
    const auto corner = pixelOf(V3(-2.2f, 1.6f, -3));
    EXPECT_LE(capture.distance(corner.first, corner.second, kClear), 1)
        << capture.describe(corner.first, corner.second);
    if (HasFailure()) {
        capture.save(frameName());
    }
}

TEST_F(CombatPixelsTest, TranslucentQuadsBlendFarToNearInEitherOrder)
{
    // Two quads over the glow tile's nearly opaque centre texel: red at
    // alpha 0.5 near, blue at alpha 0.5 far.
    const vek::Rect<float> centre(15.5f / 512.0f, (64.0f + 15.5f) / 384.0f, 0.2f / 512.0f, 0.2f / 384.0f);
    // The texture rectangle spans only 0.2 of a texel, so the tint practically decides the colour
    // of each quad.
    const vek::ColorRGBA<float> red(1, 0, 0, 0.5f), blue(0, 0, 1, 0.5f);
    const V3 nearPoint(0, 0, -2), farPoint(0.1f, 0, -3);
    auto nearFirst = [&](CombatEffects& p_effects) {
        p_effects.m_batch.addQuad(nearPoint, vek::Vector2<float>(0.5f, 0.5f), centre, red, 0);
        p_effects.m_batch.addQuad(farPoint, vek::Vector2<float>(0.75f, 0.75f), centre, blue, 0);
    };
    auto farFirst = [&](CombatEffects& p_effects) {
        p_effects.m_batch.addQuad(farPoint, vek::Vector2<float>(0.75f, 0.75f), centre, blue, 0);
        p_effects.m_batch.addQuad(nearPoint, vek::Vector2<float>(0.5f, 0.5f), centre, red, 0);
    };
    // Both frames use the same time and camera, so the order of adding is the only difference. The
    // comparison also relies on the first frame's quads not staying in the batch.
    CombatCapture reference(render(kSecond, farFirst));
    CombatCapture swapped(render(kSecond, nearFirst));
    ASSERT_TRUE(reference.valid()) << logText();
    ASSERT_TRUE(swapped.valid()) << logText();
    const auto both = pixelOf(V3(0, 0, -2));
    // With the quad sizes as full widths, 0.4 / 3 = 0.133 lies past the near quad's edge at 0.25 /
    // 2 = 0.125 and within the far quad's at 0.475 / 3 = 0.158. Only blue covers this pixel.
    const auto farOnly = pixelOf(V3(0.1f + 0.3f, 0, -3));
    // Far to near: blue over the clear colour, then red over that.
    const float a = 0.5f * 0.99f;
    // With a = 0.495 this is about (133, 7, 70) in bytes. Blending in the wrong order would swap
    // red and blue, far beyond the tolerance of 6.
    const vek::ColorRGBA<float> blended(a + (1 - a) * (1 - a) * kClear.r, (1 - a) * (1 - a) * kClear.g,
                                        (1 - a) * (a + (1 - a) * kClear.b), 1);
    EXPECT_LE(reference.distance(both.first, both.second, blended), 6) << reference.describe(both.first, both.second);
    for (const auto& at : {both, farOnly}) {
        const uint8_t* one = reference.at(at.first, at.second);
        const uint8_t* two = swapped.at(at.first, at.second);
        // Compared exactly: once sorted, both frames go through the same blending steps.
        EXPECT_TRUE(one[0] == two[0] && one[1] == two[1] && one[2] == two[2])
            << reference.describe(at.first, at.second) << " and " << swapped.describe(at.first, at.second);
    }
    // Two empty frames would be equal as well. Blue over the clear colour is about 139 here,
    // against 26 for the background.
    EXPECT_GT(reference.at(farOnly.first, farOnly.second)[2], 100) << reference.describe(farOnly.first, farOnly.second);
    if (HasFailure()) {
        reference.save(frameName() + "_reference");
        swapped.save(frameName() + "_swapped");
    }
}

TEST_F(CombatPixelsTest, RocketBodyCoversItsPlacement)
{
    // A rocket flying along +x, 0.5 in front of the camera, seen from the side.
    const V3 head(0.05f, 0, -0.5f);
    CombatCapture capture(render(
        kSecond, [&](CombatEffects& p_effects) { p_effects.drawBolt(0, head, V3(1, 0, 0), false, 0.1f, 0.0f); }));
    ASSERT_TRUE(capture.valid()) << logText();
    // Fatal, because the first element is read next.
    ASSERT_EQ(m_effects.m_rocketTransforms.size(), 1u);
    const vek::Matrix4x4<float>& placement = m_effects.m_rocketTransforms[0];
    // Points on the body's metal section (model z -0.03 .. 0.03, on the axis)
    // show the body; points 0.05 off the axis show the clear colour.
    for (const float z : {-0.03f, 0.0f, 0.03f}) {
        // Taking the points through the recorded placement avoids assuming where the body sits
        // relative to the head. Model z runs along the flight, here screen x: 0.03 at distance 0.5
        // is about 8 pixels.
        const V3 onAxis = placement * V3(0, 0, z);
        const auto at = pixelOf(onAxis);
        const uint8_t* pixel = capture.at(at.first, at.second);
        EXPECT_GT(capture.distance(at.first, at.second, kClear), 40) << capture.describe(at.first, at.second);
        EXPECT_LT(std::abs(int(pixel[0]) - int(pixel[2])), 60)
            << "metal is grey: " << capture.describe(at.first, at.second);
        // 0.05 is more than the mesh's largest radius of 0.0445, whatever the roll, and about 13
        // pixels at this distance.
        const auto above = pixelOf(onAxis + V3(0, 0.05f, 0));
        EXPECT_LE(capture.distance(above.first, above.second, kClear), 1)
            << capture.describe(above.first, above.second);
    }
    if (HasFailure()) {
        capture.save(frameName());
    }
}

TEST_F(CombatPixelsTest, ReleaseAndPrepareAgainFromAnotherDirectory)
{
    // SetUp() prepared without the sheets written below; the flag tells the two preparations
    // apart.
    EXPECT_EQ(m_effects.m_fullAtlas, 0);
    vek_test::TemporaryDirectory directory;
    vek_test::writeFlatCombatSheets(directory, false);
    // The test makes no release() call of its own: it relies on this call to make the next
    // prepare() load again instead of keeping its first result.
    m_effects.setDataDirectory(vek::String(directory.directory().c_str()));
    ASSERT_TRUE(m_effects.prepare(*m_context)) << logText();
    EXPECT_EQ(m_effects.m_fullAtlas, 1);
    m_effects.spawnImpact(5, V3(0, 0, -3), V3(0, 0, 1), kSecond);
    // Nothing is drawn by the callback, so what lights the pixel is the impact, now 20 ms old. Its
    // centre is looked up 0.09 * 0.02 = 0.0018 above the spawn point.
    CombatCapture capture(render(kSecond + 20000000, [](CombatEffects&) {}));
    ASSERT_TRUE(capture.valid()) << logText();
    const auto at = pixelOf(V3(0, 0.0018f, -3));
    EXPECT_GT(capture.distance(at.first, at.second, kClear), 24) << capture.describe(at.first, at.second);
    if (HasFailure()) {
        capture.save(frameName());
    }
}

}  // namespace test_combat_pixels
