// 3D mesh draws that read their push blocks and material values from the
// pass's record arrays draw the same pixels as draws with their blocks
// bound per draw, and mesh programs with their bit tests folded the same as
// without: a lit plane under a grid of shadow casters of several materials
// (lit, unlit, blended, skinned), and the same scene changed between frames
// (casters moved, hidden, removed, reordered, a colour and a material
// changed); each frame's shadow atlas drawn by both ways. Frames of two 3D
// layers draw the same with each pass flushed as without.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_3d.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

namespace {

using namespace vek;
using vek_test::PixelPicture;

// The flushes the device asked of GL while counted, each passed on.
int g_flushes = 0;
PFNGLFLUSHPROC g_realFlush = nullptr;

void countFlush()
{
    ++g_flushes;
    g_realFlush();
}

class OpenGLPixelsIndexed3DTest : public vek_test::DevicePixels3DTest {
protected:
    OpenGLDevice* device() const { return dynamic_cast<OpenGLDevice*>(m_device); }

    static Draw3DEnvironment environment() { return vek_test::topDownShadowEnvironment(); }

    // The frame p_draw records, drawn with its draws indexed or not; its
    // shadow atlas drawn by it (an empty frame before makes the casters new).
    PixelPicture drawn(bool p_indexed, const std::function<void(IGraphicsContext&)>& p_draw)
    {
        return drawnWith(&OpenGLDevice::m_indexed3DDraws, p_indexed, p_draw);
    }

    // The same with p_switch at p_value for the frame (set back to 1 after).
    PixelPicture drawnWith(bool_t OpenGLDevice::*p_switch, bool p_value,
                           const std::function<void(IGraphicsContext&)>& p_draw)
    {
        EXPECT_TRUE(renderLayer3D(m_clear, environment(), [](IGraphicsContext&) {}));
        IDraw3DRenderingLayer* layer = record3D(environment(), p_draw);
        if (layer == nullptr) {
            return PixelPicture();
        }
        device()->*p_switch = p_value ? 1 : 0;
        const int atlases =
            kit().m_drawsShadowAtlas(m_device, layer, [&] { EXPECT_TRUE(renderFrame3D(m_clear, {layer})); });
        device()->*p_switch = 1;
        EXPECT_EQ(1, atlases);
        layer->release();
        return shownPicture();
    }

    // The frame of two layers, p_under then p_over, drawn with each pass
    // flushed or not; both layers' shadow atlases drawn by it.
    PixelPicture drawnLayers(bool p_flushed, const std::function<void(IGraphicsContext&)>& p_under,
                             const std::function<void(IGraphicsContext&)>& p_over)
    {
        EXPECT_TRUE(renderLayer3D(m_clear, environment(), [](IGraphicsContext&) {}));
        IDraw3DRenderingLayer* under = record3D(environment(), p_under);
        IDraw3DRenderingLayer* over = record3D(environment(), p_over);
        if (under == nullptr || over == nullptr) {
            for (IDraw3DRenderingLayer* layer : {under, over}) {
                if (layer != nullptr) {
                    layer->release();
                }
            }
            return PixelPicture();
        }
        device()->m_flushed3DPasses = p_flushed ? 1 : 0;
        g_flushes = 0;
        int atlases = 0;
        {
            // Each pass flushed once, or none.
            vek_test::GLEntrySwap<PFNGLFLUSHPROC> swap(vek::glFlush, &countFlush);
            g_realFlush = swap.real();
            atlases = kit().m_drawsShadowAtlas(m_device, over,
                                               [&] { EXPECT_TRUE(renderFrame3D(m_clear, {under, over})); });
        }
        device()->m_flushed3DPasses = 1;
        EXPECT_EQ(1, atlases);
        EXPECT_EQ(p_flushed ? 2 : 0, g_flushes);
        under->release();
        over->release();
        return shownPicture();
    }

    // p_second has every pixel of p_first, whose plane covers most of the
    // window.
    static void expectSamePixelsOverThePlane(const PixelPicture& p_first, const PixelPicture& p_second)
    {
        ASSERT_FALSE(p_first.empty());
        ASSERT_EQ(p_first.width(), p_second.width());
        ASSERT_EQ(p_first.height(), p_second.height());
        size_t differing = 0;
        size_t cleared = 0;
        int firstX = -1;
        int firstY = -1;
        for (uint32_t y = 0; y < p_first.height(); ++y) {
            for (uint32_t x = 0; x < p_first.width(); ++x) {
                const uint8_t* a = p_first.at(x, y);
                const uint8_t* b = p_second.at(x, y);
                const bool same = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
                if (!same && firstX < 0) {
                    firstX = int(x);
                    firstY = int(y);
                }
                differing += same ? 0 : 1;
                cleared += a[0] <= 2 && a[1] <= 2 && std::abs(int(a[2]) - 77) <= 2 ? 1 : 0;
            }
        }
        EXPECT_EQ(0u, differing) << "first at pixel " << firstX << ", " << firstY;
        EXPECT_LT(cleared, size_t(p_first.width()) * p_first.height() / 2);
    }

    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.0f, 0.0f, 0.3f, 1.0f);
};

TEST_P(OpenGLPixelsIndexed3DTest, CastersOverAPlaneShowTheSamePixelsBothWays)
{
    ASSERT_NE(nullptr, device());
    const vek_test::TestMesh plane = horizontalSquare(-2.0f, 2.0f, 0.0f, true);
    const vek_test::TestMesh caster = horizontalSquare(-0.3f, 0.3f, 1.0f, true);
    IDrawingAttribute* ground = material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
    IDrawingAttribute* red = material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
    IDrawingAttribute* green = material3D(ColorRGBA<float>(0.2f, 0.8f, 0.3f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
    IDrawingAttribute* flat = material3D(ColorRGBA<float>(0.3f, 0.4f, 0.9f, 1.0f), VEK_ALPHA_MODE_OPAQUE);
    IDrawingAttribute* glass = material3D(ColorRGBA<float>(0.9f, 0.9f, 0.2f, 0.5f), VEK_ALPHA_MODE_BLEND, true);
    std::vector<float> bones(64, 0.0f);
    IDeviceStorageBuffer* boneBuffer =
        keep(m_context->createDeviceStorageBuffer(bones.size() * sizeof(float), bones.data()));
    ASSERT_NE(nullptr, boneBuffer) << pixelsLogText();
    IDrawingAttribute* const materials[4] = {red, green, flat, glass};
    const Box<float> bounds(-0.3f, 1.0f, -0.3f, 0.6f, 0.0f, 0.6f);
    const Box<float> planeBounds(-2.0f, 0.0f, -2.0f, 4.0f, 0.0f, 4.0f);

    // Frame 1 moves caster 2, hides caster 4, removes caster 7, draws the
    // rest in reverse order, gives caster 0 the unlit material and green a
    // new colour.
    const auto scene = [&](int p_frame) {
        return [&, p_frame](IGraphicsContext&) {
            draw(plane, ground, nullptr, &planeBounds);
            for (int n = 0; n < 9; ++n) {
                const int i = p_frame == 0 ? n : 8 - n;
                if (p_frame == 1 && (i == 4 || i == 7)) {
                    continue;
                }
                Matrix4x4<float> place;
                const float lift = p_frame == 1 && i == 2 ? 0.4f : 0.0f;
                place.setTranslation(Vector3<float>(float(i % 3) * 1.2f - 1.2f, lift, float(i / 3) * 1.2f - 1.2f));
                IDrawingAttribute* material = p_frame == 1 && i == 0 ? flat : materials[i % 4];
                draw(caster, material, &place, i == 5 ? nullptr : &bounds, i == 5 ? boneBuffer : nullptr);
            }
        };
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 1) {
            VariableValue* color = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
            color->setName("color");
            color->setValueColorRGBAFloat(ColorRGBA<float>(0.5f, 0.3f, 0.9f, 1.0f));
            green->insertMaterialUniform(0, color);
        }
        const PixelPicture bound = drawn(false, scene(frame));
        const PixelPicture indexed = drawn(true, scene(frame));
        expectSamePixelsOverThePlane(bound, indexed);
    }
    // The indexed way drew with programs of its own.
    for (IDrawingAttribute* attribute : {ground, flat}) {
        const OpenGLMaterial* material = vek_classObjectOf<OpenGLMaterial>(attribute->getMutableDeviceMaterial(0));
        ASSERT_NE(nullptr, material);
        bool made = false;
        for (size_t slot = 0; slot < VEK_GLSL_3D_ENVIRONMENT_VARIANTS + 1; ++slot) {
            made = made || material->m_indexedMeshPrograms[slot] != 0;
            EXPECT_TRUE(material->m_indexedMeshPrograms[slot] == 0 ||
                        material->m_indexedMeshPrograms[slot] != material->m_meshPrograms[slot]);
        }
        EXPECT_TRUE(made);
    }
}

TEST_P(OpenGLPixelsIndexed3DTest, FoldedBitTestsShowTheSamePixelsIndexedAndBound)
{
    ASSERT_NE(nullptr, device());
    const vek_test::TestMesh plane = horizontalSquare(-2.0f, 2.0f, 0.0f, true);
    const vek_test::TestMesh caster = horizontalSquare(-0.3f, 0.3f, 1.0f, true);
    std::vector<float> bones(64, 0.0f);
    IDeviceStorageBuffer* boneBuffer =
        keep(m_context->createDeviceStorageBuffer(bones.size() * sizeof(float), bones.data()));
    ASSERT_NE(nullptr, boneBuffer) << pixelsLogText();
    const Box<float> bounds(-0.3f, 1.0f, -0.3f, 0.6f, 0.0f, 0.6f);
    const Box<float> planeBounds(-2.0f, 0.0f, -2.0f, 4.0f, 0.0f, 4.0f);
    // Each way its own materials, so that each makes its programs folded or
    // not: the ground, lit, unlit and blended ones.
    struct Materials {
        IDrawingAttribute* m_ground;
        IDrawingAttribute* m_casters[3];
    };
    const auto makeMaterials = [&] {
        return Materials{material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true),
                         {material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true),
                          material3D(ColorRGBA<float>(0.3f, 0.4f, 0.9f, 1.0f), VEK_ALPHA_MODE_OPAQUE),
                          material3D(ColorRGBA<float>(0.9f, 0.9f, 0.2f, 0.5f), VEK_ALPHA_MODE_BLEND, true)}};
    };
    // Frame 1 moves caster 2, hides caster 4, removes caster 7 and draws the
    // rest in reverse order.
    const auto scene = [&](const Materials& p_materials, int p_frame) {
        return [&, p_frame](IGraphicsContext&) {
            draw(plane, p_materials.m_ground, nullptr, &planeBounds);
            for (int n = 0; n < 9; ++n) {
                const int i = p_frame == 0 ? n : 8 - n;
                if (p_frame == 1 && (i == 4 || i == 7)) {
                    continue;
                }
                Matrix4x4<float> place;
                const float lift = p_frame == 1 && i == 2 ? 0.4f : 0.0f;
                place.setTranslation(Vector3<float>(float(i % 3) * 1.2f - 1.2f, lift, float(i / 3) * 1.2f - 1.2f));
                draw(caster, p_materials.m_casters[i % 3], &place, i == 5 ? nullptr : &bounds,
                     i == 5 ? boneBuffer : nullptr);
            }
        };
    };
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "bound");
        const Materials plain = makeMaterials();
        const Materials folded = makeMaterials();
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            device()->m_indexed3DDraws = indexed ? 1 : 0;
            const PixelPicture first = drawnWith(&OpenGLDevice::m_folded3DDrawBits, false, scene(plain, frame));
            device()->m_indexed3DDraws = indexed ? 1 : 0;
            const PixelPicture second = drawnWith(&OpenGLDevice::m_folded3DDrawBits, true, scene(folded, frame));
            device()->m_indexed3DDraws = 1;
            expectSamePixelsOverThePlane(first, second);
        }
    }
}

TEST_P(OpenGLPixelsIndexed3DTest, FlushedPassesShowTheSamePixelsAsUnflushed)
{
    ASSERT_NE(nullptr, device());
    const vek_test::TestMesh plane = horizontalSquare(-2.0f, 2.0f, 0.0f, true);
    const vek_test::TestMesh caster = horizontalSquare(-0.3f, 0.3f, 1.0f, true);
    IDrawingAttribute* ground = material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
    IDrawingAttribute* red = material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
    IDrawingAttribute* flat = material3D(ColorRGBA<float>(0.3f, 0.4f, 0.9f, 1.0f), VEK_ALPHA_MODE_OPAQUE);
    IDrawingAttribute* glass = material3D(ColorRGBA<float>(0.9f, 0.9f, 0.2f, 0.5f), VEK_ALPHA_MODE_BLEND, true);
    IDrawingAttribute* const materials[3] = {red, flat, glass};
    const Box<float> bounds(-0.3f, 1.0f, -0.3f, 0.6f, 0.0f, 0.6f);
    const Box<float> planeBounds(-2.0f, 0.0f, -2.0f, 4.0f, 0.0f, 4.0f);
    const auto place = [](int p_i, float p_lift) {
        Matrix4x4<float> at;
        at.setTranslation(Vector3<float>(float(p_i % 3) * 1.2f - 1.2f, p_lift, float(p_i / 3) * 1.2f - 1.2f));
        return at;
    };
    // The lower layer: the plane, and in frame 1 caster 3 taken over from
    // the upper layer. The upper layer: the casters; frame 1 moves caster
    // 2, hides caster 4, removes caster 7 and draws the rest in reverse.
    const auto under = [&](int p_frame) {
        return [&, p_frame](IGraphicsContext&) {
            draw(plane, ground, nullptr, &planeBounds);
            if (p_frame == 1) {
                const Matrix4x4<float> at = place(3, 0.0f);
                draw(caster, materials[0], &at, &bounds);
            }
        };
    };
    const auto over = [&](int p_frame) {
        return [&, p_frame](IGraphicsContext&) {
            for (int n = 0; n < 9; ++n) {
                const int i = p_frame == 0 ? n : 8 - n;
                if (p_frame == 1 && (i == 3 || i == 4 || i == 7)) {
                    continue;
                }
                const Matrix4x4<float> at = place(i, p_frame == 1 && i == 2 ? 0.4f : 0.0f);
                draw(caster, materials[i % 3], &at, &bounds);
            }
        };
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const PixelPicture unflushed = drawnLayers(false, under(frame), over(frame));
        const PixelPicture flushed = drawnLayers(true, under(frame), over(frame));
        expectSamePixelsOverThePlane(unflushed, flushed);
    }
}

INSTANTIATE_TEST_SUITE_P(OpenGL, OpenGLPixelsIndexed3DTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace
