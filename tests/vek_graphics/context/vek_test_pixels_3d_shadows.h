// Shadows of one directional light, the same tests on every graphics device:
// a square caster over a lit plane, seen from straight above; a point of the
// plane under the caster's shadow is black and points beside it are lit, for
// a caster with bounds, a skinned caster (its own storage buffer) and one
// without bounds, with one shadow view (the view 0 that draws without a mask
// of their own also reach). Frames with the same views and casters reuse the
// atlas (no shadow passes); moving the caster or rewriting its vertices
// renders a new one, and the shadow follows.
#ifndef VEK_TEST_PIXELS_3D_SHADOWS_H
#define VEK_TEST_PIXELS_3D_SHADOWS_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_3d.h"

namespace vek_test_pixels_3d_shadows {

using namespace vek;
using vek_test::PixelPicture;

class DevicePixels3DShadowsTest : public vek_test::DevicePixels3DTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    void SetUp() override
    {
        DevicePixels3DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_plane = horizontalSquare(-2.0f, 2.0f, 0.0f, true);
        m_caster = horizontalSquare(-0.5f, 0.5f, 1.0f, true);
        m_planeMaterial = material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
        m_casterMaterial = material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
    }

    static Draw3DEnvironment shadowEnvironment() { return vek_test::topDownShadowEnvironment(); }

    // Whether the plane point (x, 0, z) shows black (shadowed) or lit (red
    // channel well above black) in the capture.
    ::testing::AssertionResult planeShows(const PixelPicture& p_picture, float p_x, float p_z, bool p_shadowed)
    {
        const std::pair<int, int> at = windowPosition(shadowEnvironment(), Vector3<float>(p_x, 0.0f, p_z));
        if (p_picture.empty()) {
            return ::testing::AssertionFailure() << "nothing read back";
        }
        const uint8_t* pixel = p_picture.at(uint32_t(at.first), uint32_t(at.second));
        const bool dark = pixel[0] <= 3 && pixel[1] <= 3 && pixel[2] <= 3;
        const bool lit = pixel[0] >= 60 && pixel[1] >= 60 && pixel[2] >= 60;
        if ((p_shadowed && dark) || (!p_shadowed && lit)) {
            return ::testing::AssertionSuccess();
        }
        char text[120];
        std::snprintf(text, sizeof(text), "plane point (%g, %g) at pixel (%d, %d) is %02X%02X%02X, not %s", p_x, p_z,
                      at.first, at.second, pixel[0], pixel[1], pixel[2], p_shadowed ? "shadowed" : "lit");
        return ::testing::AssertionFailure() << text;
    }

    const Box<float> m_planeBounds = Box<float>(-2.0f, 0.0f, -2.0f, 4.0f, 0.0f, 4.0f);
    const Box<float> m_casterBounds = Box<float>(-0.5f, 1.0f, -0.5f, 1.0f, 0.0f, 1.0f);
    vek_test::TestMesh m_plane;
    vek_test::TestMesh m_caster;
    IDrawingAttribute* m_planeMaterial = nullptr;
    IDrawingAttribute* m_casterMaterial = nullptr;
    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.0f, 0.0f, 0.3f, 1.0f);
};

TEST_P(DevicePixels3DShadowsTest, CasterShadowsThePlaneBesideItWhateverItsMask)
{
    std::vector<float> bones(64, 0.0f);
    IDeviceStorageBuffer* boneBuffer =
        keep(m_context->createDeviceStorageBuffer(bones.size() * sizeof(float), bones.data()));
    ASSERT_NE(nullptr, boneBuffer) << pixelsLogText();
    struct Case {
        const char* m_name;
        bool m_bounds;
        bool m_skinned;
        // Rendered into a linear target, presented without exposure or tone
        // mapping: black stays black.
        bool m_linear;
    };
    // Skinned and unbounded casters have no mask of their own: they are drawn
    // into every view, the first (the only one here) too.
    const Case cases[] = {
        {"bounded caster", true, false, false},
        {"skinned caster", true, true, false},
        {"caster without bounds", false, false, false},
        {"bounded caster into a linear target", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment = shadowEnvironment();
        environment.m_linearTargetRendering = c.m_linear ? 1 : 0;
        ASSERT_TRUE(renderLayer3D(m_clear, environment, [&](IGraphicsContext&) {
            draw(m_plane, m_planeMaterial, nullptr, &m_planeBounds);
            draw(m_caster, m_casterMaterial, nullptr, c.m_bounds ? &m_casterBounds : nullptr,
                 c.m_skinned ? boneBuffer : nullptr);
        }));
        const PixelPicture captured = shownPicture();
        // The light comes from +x: the shadow falls one unit towards -x.
        EXPECT_TRUE(planeShows(captured, -1.0f, 0.0f, true));
        EXPECT_TRUE(planeShows(captured, -1.2f, 0.3f, true));
        EXPECT_TRUE(planeShows(captured, 1.0f, 0.0f, false));
        EXPECT_TRUE(planeShows(captured, -1.0f, 1.2f, false));
        EXPECT_TRUE(planeShows(captured, -1.0f, -1.2f, false));
    }
}

TEST_P(DevicePixels3DShadowsTest, SameCastersReuseTheAtlasAndChangedOnesRenderANewOne)
{
    Matrix4x4<float> moved;
    moved.setTranslation(Vector3<float>(0.0f, 0.0f, 1.0f));
    const Matrix4x4<float> still;
    std::vector<float> lowered;
    {
        std::vector<uint32_t> unused;
        const Vector3<float> corners[4] = {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
                                           {-0.5f, 0.5f, 0.5f}};
        const Vector3<float> up(0.0f, 1.0f, 0.0f);
        appendQuad(lowered, unused, corners, &up, true);
    }
    struct Frame {
        const char* m_name;
        const Matrix4x4<float>* m_transform;
        // The caster's vertices are rewritten before the frame is recorded.
        bool m_lower;
        bool m_newAtlas;
        // A shadowed and a lit plane point (x, z).
        float m_shadowed[2];
        float m_lit[2];
    };
    const Frame frames[] = {
        {"first frame", &still, false, true, {-1.0f, 0.0f}, {-1.0f, 1.2f}},
        {"same casters", &still, false, false, {-1.0f, 0.0f}, {-1.0f, 1.2f}},
        {"same casters again", &still, false, false, {-1.0f, 0.0f}, {-1.0f, 1.2f}},
        {"caster moved", &moved, false, true, {-1.0f, 1.2f}, {-1.0f, -0.3f}},
        {"moved caster stays", &moved, false, false, {-1.0f, 1.2f}, {-1.0f, -0.3f}},
        // Half a unit up: the shadow falls half a unit from the caster.
        {"caster's vertices rewritten", &moved, true, true, {-0.7f, 1.2f}, {-1.3f, 1.2f}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.m_name);
        if (f.m_lower) {
            ASSERT_TRUE(m_context->updateDeviceVertexBufferSubData(m_caster.m_vertexBuffer, 0,
                                                                   lowered.size() * sizeof(float), lowered.data()))
                << pixelsLogText();
        }
        IDraw3DRenderingLayer* layer = record3D(shadowEnvironment(), [&](IGraphicsContext&) {
            draw(m_plane, m_planeMaterial, nullptr, &m_planeBounds);
            draw(m_caster, m_casterMaterial, f.m_transform, &m_casterBounds);
        });
        ASSERT_NE(nullptr, layer);
        const int drawn =
            kit().m_drawsShadowAtlas(m_device, layer, [&] { EXPECT_TRUE(renderFrame3D(m_clear, {layer})); });
        EXPECT_EQ(f.m_newAtlas ? 1 : 0, drawn);
        layer->release();
        const PixelPicture shown = shownPicture();
        EXPECT_TRUE(planeShows(shown, f.m_shadowed[0], f.m_shadowed[1], true));
        EXPECT_TRUE(planeShows(shown, f.m_lit[0], f.m_lit[1], false));
    }
}

}  // namespace vek_test_pixels_3d_shadows

#endif
