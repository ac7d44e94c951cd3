// The shared pixel tests of 3D shadows on the Vulkan device, the shadow
// pipelines' depth-only fragment stage beside the material's whole one, and
// the main-pass pipelines that fix the layer's scene lights beside the ones
// that read them from the environment block, and passes that leave out what
// their command buffer holds beside ones that record it for every draw,
// and shaders whose tests of single pushed bits are folded beside ones
// compiled as generated.
// The shorter run draws the frames the first way only (the one the device
// takes), with every check of its own, but for the bit tests' first frame,
// which it draws both ways; the whole sets compare every frame.
#include <iterator>

#include "vek_graphics/context/vek_test_pixels_3d_shadows.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_test_whole_sets.h"

namespace vek_test_pixels_3d_shadows {

// The shared shadow scenes drawn both ways (an entry of their own).
class VulkanShadowPassWaysTest : public DevicePixels3DShadowsTest {};

// The same frames with the 3D pipelines made both ways (fresh materials for
// each): with the bits each pass pushes fixed and depth-only shadow
// fragments, and without. Every pixel is the same. The frames move, hide
// and bring back the caster, a cutout caster under its threshold casts
// nothing, and a layer has an environment probe.
TEST_P(VulkanShadowPassWaysTest, PipelinesWithFixedPassBitsGiveTheSamePixels)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    Matrix4x4<float> moved;
    moved.setTranslation(Vector3<float>(0.0f, 0.0f, 1.0f));
    struct Frame {
        const char* m_name;
        const Matrix4x4<float>* m_transform;
        // 0 no caster, 1 the opaque lit one, 2 a cutout one under its
        // threshold, 3 a cutout one over it.
        int m_caster;
        // Whether the plane point (-1, 0) is shadowed.
        bool m_shadowed;
        // The probe lights the shadow too: the point is not looked at.
        bool m_probe;
    };
    const Frame frames[] = {
        {"opaque caster", nullptr, 1, true, false},
        {"caster moved", &moved, 1, false, false},
        {"caster hidden", nullptr, 0, false, false},
        {"caster back", nullptr, 1, true, false},
        {"with an environment probe", nullptr, 1, true, true},
        {"cutout caster under its threshold", nullptr, 2, false, false},
        {"cutout caster over its threshold", nullptr, 3, true, false},
    };
    // 4 x 8 texels of changing colours, kept as RGBA.
    std::vector<uint8_t> probeTexels(4 * 8 * 4, 255);
    for (size_t i = 0; i < probeTexels.size(); i += 4) {
        probeTexels[i] = uint8_t(i * 7);
        probeTexels[i + 1] = uint8_t(255 - i * 3);
        probeTexels[i + 2] = uint8_t(i * 13);
    }
    IDeviceImageTexture2D* probe = keep(m_context->createDeviceImageTexture2DFromImage(
        4, 8, VEK_PIXEL_FORMAT_RGBA_32, texture(4, 8, probeTexels)->getImage()));
    ASSERT_NE(nullptr, probe) << pixelsLogText();
    std::vector<PixelPicture> shown[2];
    const int ways = int(vek_test::wholeSetCount(2, 1));
    for (int whole = 0; whole < ways; ++whole) {
        SCOPED_TRACE(whole ? "pass bits unfixed" : "pass bits fixed");
        device->m_testUnfixedPassBits = bool_t(whole);
        IDrawingAttribute* plane = material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
        IDrawingAttribute* casters[4] = {
            nullptr, material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true),
            material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 0.3f), VEK_ALPHA_MODE_CUTOUT, true),
            material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 0.8f), VEK_ALPHA_MODE_CUTOUT, true)};
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.m_name);
            Draw3DEnvironment environment = shadowEnvironment();
            if (f.m_probe) {
                environment.m_environmentProbe = probe;
                environment.m_environmentProbeIntensity = 0.7f;
            }
            IDraw3DRenderingLayer* layer = record3D(environment, [&](IGraphicsContext&) {
                draw(m_plane, plane, nullptr, &m_planeBounds);
                if (f.m_caster != 0) {
                    draw(m_caster, casters[f.m_caster], f.m_transform, &m_casterBounds);
                }
            });
            ASSERT_NE(nullptr, layer);
            IDeviceCommandBuffer3D* commandBuffer = layer->getCommandBuffer(0);
            const VulkanCommandBuffer3D* recorded =
                commandBuffer != nullptr ? vek_classObjectOf<VulkanCommandBuffer3D>(commandBuffer) : nullptr;
            EXPECT_TRUE(recorded != nullptr && (recorded->m_environmentProbeTexture != nullptr) == f.m_probe);
            EXPECT_TRUE(renderFrame3D(m_clear, {layer}));
            layer->release();
            shown[whole].push_back(shownPicture());
            if (!f.m_probe) {
                EXPECT_TRUE(planeShows(shown[whole].back(), -1.0f, 0.0f, f.m_shadowed));
            }
        }
    }
    device->m_testUnfixedPassBits = 0;
    ASSERT_EQ(std::size(frames), shown[0].size());
    ASSERT_EQ(ways == 2 ? shown[0].size() : 0u, shown[1].size());
    // The probe shows: its frame is not the one before it without a probe.
    EXPECT_FALSE(shown[0][4].bytes() == shown[0][3].bytes());
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        ASSERT_FALSE(shown[0][i].empty());
        if (ways == 2) {
            EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
        }
    }
}

// The same frames with the layers' scene lights fixed in the main-pass
// pipelines and left to the environment block (fresh materials for each).
// Every pixel is the same. The frames change the filter radius, the light
// count and kinds (one kind, several, an unknown one, none), the number of
// shadow views (none, one, two cascades) and the shadow distance, and move,
// hide and bring back the caster.
TEST_P(VulkanShadowPassWaysTest, PipelinesWithFixedSceneLightsGiveTheSamePixels)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    Matrix4x4<float> moved;
    moved.setTranslation(Vector3<float>(0.0f, 0.0f, 1.0f));
    // The lights a frame adds after the shadowed directional one (or alone).
    enum Lights : int { kDirectional = 1, kPoint = 2, kSpot = 4, kAmbient = 8, kUnknownKind = 16 };
    struct Frame {
        const char* m_name;
        int m_lights;
        uint32_t m_radius;
        // 0 no caster, 1 in place, 2 moved.
        int m_caster;
        // The directional light's two cascades, where it has views.
        bool m_cascades;
        float m_shadowDistance;
        // Whether the plane point (-1, 0) is shadowed, when looked at.
        bool m_checked;
        bool m_shadowed;
    };
    const Frame frames[] = {
        {"one shadowed directional light", kDirectional, 0, 1, false, 0.0f, true, true},
        {"filter radius 1", kDirectional, 1, 1, false, 0.0f, true, true},
        {"filter radius 2, caster moved", kDirectional, 2, 2, false, 0.0f, true, false},
        {"caster hidden", kDirectional, 1, 0, false, 0.0f, true, false},
        {"directional, point and spot lights", kDirectional | kPoint | kSpot, 1, 1, false, 0.0f, false, false},
        {"a point light alone", kPoint, 1, 1, false, 0.0f, false, false},
        {"two cascades", kDirectional, 1, 1, true, 0.0f, false, false},
        {"shadows fading out by distance", kDirectional, 1, 1, false, 4.8f, true, false},
        {"an ambient light and an unknown kind", kDirectional | kAmbient | kUnknownKind, 1, 1, false, 0.0f, false,
         false},
        {"no lights", 0, 1, 1, false, 0.0f, false, false},
        {"one shadowed directional light again", kDirectional, 1, 1, false, 0.0f, true, true},
    };
    std::vector<PixelPicture> shown[2];
    const int ways = int(vek_test::wholeSetCount(2, 1));
    for (int unfixed = 0; unfixed < ways; ++unfixed) {
        SCOPED_TRACE(unfixed ? "scene lights unfixed" : "scene lights fixed");
        device->m_testUnfixedSceneLights = bool_t(unfixed);
        IDrawingAttribute* plane = material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
        IDrawingAttribute* caster = material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.m_name);
            Draw3DEnvironment environment = shadowEnvironment();
            const Draw3DLight directional = environment.m_lights.getData()[0];
            environment.m_lights.clear();
            if ((f.m_lights & kDirectional) != 0) {
                environment.m_lights.pushBack(directional);
            } else {
                environment.m_shadows.clear();
            }
            if (f.m_cascades) {
                Draw3DShadow near = environment.m_shadows.getData()[0];
                near.m_cascadeEnd = 4.5f;
                near.m_cascadeBlendStart = 3.5f;
                // The far one covers twice the area.
                Draw3DShadow far = near;
                const float half[4][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
                far.m_viewProjection = vek_test::matrixOfRows(half) * near.m_viewProjection;
                far.m_cascadeEnd = 100.0f;
                far.m_cascadeBlendStart = 50.0f;
                environment.m_shadows.clear();
                environment.m_shadows.pushBack(near);
                environment.m_shadows.pushBack(far);
            }
            Draw3DLight point;
            point.m_type = 2;
            point.m_color = ColorRGB<float>(0.3f, 0.6f, 1.0f);
            point.m_intensity = 2.0f;
            point.m_position = Vector3<float>(0.5f, 1.5f, 1.0f);
            point.m_range = 5.0f;
            if ((f.m_lights & kPoint) != 0) {
                environment.m_lights.pushBack(point);
            }
            if ((f.m_lights & kSpot) != 0) {
                Draw3DLight spot = point;
                spot.m_type = 3;
                spot.m_position = Vector3<float>(-1.0f, 2.0f, -1.0f);
                spot.m_direction = Vector3<float>(0.0f, -1.0f, 0.0f);
                spot.m_innerAngle = 20.0f;
                spot.m_outerAngle = 35.0f;
                environment.m_lights.pushBack(spot);
            }
            for (const int kind : {kAmbient, kUnknownKind}) {
                if ((f.m_lights & kind) != 0) {
                    Draw3DLight other = point;
                    other.m_type = kind == kAmbient ? 0 : 7;
                    other.m_position = Vector3<float>(kind == kAmbient ? -1.5f : 1.5f, 1.0f, 0.0f);
                    environment.m_lights.pushBack(other);
                }
            }
            environment.m_shadowFilterRadius = f.m_radius;
            environment.m_shadowDistance = f.m_shadowDistance;
            IDraw3DRenderingLayer* layer = record3D(environment, [&](IGraphicsContext&) {
                draw(m_plane, plane, nullptr, &m_planeBounds);
                if (f.m_caster != 0) {
                    draw(m_caster, caster, f.m_caster == 2 ? &moved : nullptr, &m_casterBounds);
                }
            });
            ASSERT_NE(nullptr, layer);
            IDeviceCommandBuffer3D* commandBuffer = layer->getCommandBuffer(0);
            const VulkanCommandBuffer3D* recorded =
                commandBuffer != nullptr ? vek_classObjectOf<VulkanCommandBuffer3D>(commandBuffer) : nullptr;
            ASSERT_NE(nullptr, recorded);
            // The fixed frames do fix the light count.
            EXPECT_EQ(unfixed ? 0u : uint32_t(environment.m_lights.getSize()) + 1,
                      recorded->m_sceneLightConstants.m_lightCount);
            EXPECT_TRUE(renderFrame3D(m_clear, {layer}));
            layer->release();
            shown[unfixed].push_back(shownPicture());
            if (f.m_checked) {
                EXPECT_TRUE(planeShows(shown[unfixed].back(), -1.0f, 0.0f, f.m_shadowed));
            }
        }
    }
    device->m_testUnfixedSceneLights = 0;
    ASSERT_EQ(std::size(frames), shown[0].size());
    ASSERT_EQ(ways == 2 ? shown[0].size() : 0u, shown[1].size());
    // The added lights show.
    for (size_t i : {4, 8}) {
        EXPECT_FALSE(shown[0][i].bytes() == shown[0][1].bytes()) << frames[i].m_name;
    }
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        ASSERT_FALSE(shown[0][i].empty());
        if (ways == 2) {
            EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
        }
    }
}

// The same frames recorded leaving out the pipeline, buffers, pushed values
// and stencil reference a pass's command buffer already holds, and with
// every draw recording all of them. Every pixel is the same. The frames draw
// one material several times, alternate materials and meshes, and move, hide
// and bring back casters.
TEST_P(VulkanShadowPassWaysTest, PassesLeavingOutWhatIsHeldGiveTheSamePixels)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    const vek_test::TestMesh small = horizontalSquare(-0.25f, 0.25f, 0.5f, true);
    Matrix4x4<float> shifts[3];
    shifts[1].setTranslation(Vector3<float>(0.0f, 0.0f, 1.2f));
    shifts[2].setTranslation(Vector3<float>(0.8f, 0.2f, -1.2f));
    struct Draw {
        // 0 the caster, 1 the small square.
        int m_mesh;
        // 0 red opaque, 1 blue cutout.
        int m_material;
        int m_shift;
    };
    struct Frame {
        const char* m_name;
        std::vector<Draw> m_draws;
    };
    const Frame frames[] = {
        {"one material drawn twice", {{0, 0, 0}, {0, 0, 1}}},
        {"a caster moved", {{0, 0, 0}, {0, 0, 2}}},
        {"a caster hidden", {{0, 0, 2}}},
        {"materials alternating", {{0, 0, 0}, {0, 1, 1}, {0, 0, 2}}},
        {"another mesh between two of one", {{0, 0, 0}, {1, 0, 1}, {0, 0, 2}}},
        {"one material drawn twice again", {{0, 0, 0}, {0, 0, 1}}},
    };
    std::vector<PixelPicture> shown[2];
    const int ways = int(vek_test::wholeSetCount(2, 1));
    for (int every = 0; every < ways; ++every) {
        SCOPED_TRACE(every ? "every draw records all" : "what is held left out");
        device->m_testBindEveryDraw = bool_t(every);
        IDrawingAttribute* materials[2] = {
            material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true),
            material3D(ColorRGBA<float>(0.2f, 0.3f, 0.9f, 0.8f), VEK_ALPHA_MODE_CUTOUT, true)};
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.m_name);
            IDraw3DRenderingLayer* layer = record3D(shadowEnvironment(), [&](IGraphicsContext&) {
                draw(m_plane, m_planeMaterial, nullptr, &m_planeBounds);
                for (const Draw& d : f.m_draws) {
                    draw(d.m_mesh == 0 ? m_caster : small, materials[d.m_material], &shifts[d.m_shift]);
                }
            });
            ASSERT_NE(nullptr, layer);
            EXPECT_TRUE(renderFrame3D(m_clear, {layer}));
            layer->release();
            shown[every].push_back(shownPicture());
        }
    }
    device->m_testBindEveryDraw = 0;
    ASSERT_EQ(std::size(frames), shown[0].size());
    ASSERT_EQ(ways == 2 ? shown[0].size() : 0u, shown[1].size());
    // The frames differ from one another.
    for (size_t i = 1; i < shown[0].size() - 1; ++i) {
        EXPECT_FALSE(shown[0][i].bytes() == shown[0][i - 1].bytes()) << frames[i].m_name;
    }
    EXPECT_TRUE(shown[0].back().bytes() == shown[0].front().bytes());
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        ASSERT_FALSE(shown[0][i].empty());
        if (ways == 2) {
            EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
        }
    }
}

// The same kind of frames with draws taking the set writes, material,
// pipeline and buffers of the draw before them (same attribute and
// buffers), and with each draw looking all of it up on its own. Every pixel
// is the same. The frames draw one material several times, hide, move and
// bring back casters, give a caster the other material and put another mesh
// between two draws of one material.
TEST_P(VulkanShadowPassWaysTest, DrawsTakingTheLookUpsOfTheDrawBeforeGiveTheSamePixels)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    const vek_test::TestMesh small = horizontalSquare(-0.25f, 0.25f, 0.5f, true);
    Matrix4x4<float> shifts[3];
    shifts[1].setTranslation(Vector3<float>(0.0f, 0.0f, 1.2f));
    shifts[2].setTranslation(Vector3<float>(0.8f, 0.2f, -1.2f));
    struct Draw {
        // 0 the caster, 1 the small square.
        int m_mesh;
        // 0 red opaque, 1 blue cutout.
        int m_material;
        int m_shift;
    };
    struct Frame {
        const char* m_name;
        std::vector<Draw> m_draws;
    };
    const Frame frames[] = {
        {"one material drawn three times", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}},
        {"a caster hidden", {{0, 0, 0}, {0, 0, 2}}},
        {"a caster moved", {{0, 0, 0}, {0, 0, 1}}},
        {"a caster given the other material", {{0, 0, 0}, {0, 1, 1}}},
        {"another mesh between two of one", {{0, 0, 0}, {1, 0, 1}, {0, 0, 2}}},
        {"one material drawn three times again", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}},
    };
    std::vector<PixelPicture> shown[2];
    const int ways = int(vek_test::wholeSetCount(2, 1));
    for (int every = 0; every < ways; ++every) {
        SCOPED_TRACE(every ? "each draw looks up all" : "taken from the draw before");
        device->m_testLookUpEveryDraw = bool_t(every);
        IDrawingAttribute* materials[2] = {
            material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true),
            material3D(ColorRGBA<float>(0.2f, 0.3f, 0.9f, 0.8f), VEK_ALPHA_MODE_CUTOUT, true)};
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.m_name);
            IDraw3DRenderingLayer* layer = record3D(shadowEnvironment(), [&](IGraphicsContext&) {
                draw(m_plane, m_planeMaterial, nullptr, &m_planeBounds);
                for (const Draw& d : f.m_draws) {
                    draw(d.m_mesh == 0 ? m_caster : small, materials[d.m_material], &shifts[d.m_shift]);
                }
            });
            ASSERT_NE(nullptr, layer);
            EXPECT_TRUE(renderFrame3D(m_clear, {layer}));
            layer->release();
            shown[every].push_back(shownPicture());
        }
    }
    device->m_testLookUpEveryDraw = 0;
    ASSERT_EQ(std::size(frames), shown[0].size());
    ASSERT_EQ(ways == 2 ? shown[0].size() : 0u, shown[1].size());
    // The frames differ from one another.
    for (size_t i = 1; i < shown[0].size() - 1; ++i) {
        EXPECT_FALSE(shown[0][i].bytes() == shown[0][i - 1].bytes()) << frames[i].m_name;
    }
    EXPECT_TRUE(shown[0].back().bytes() == shown[0].front().bytes());
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        ASSERT_FALSE(shown[0][i].empty());
        if (ways == 2) {
            EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
        }
    }
}

// The same frames with the materials' shaders compiled both ways (fresh
// materials for each): with their tests of single pushed bits written for
// the constants to fold, and as generated. Every pixel is the same, drawn
// by lit, unlit, cutout, blended and skinned casters over a lit plane, with
// their shadows, with and without an environment probe, and into a linear
// target. The shorter run draws the shaders as generated in the first
// frame only (every caster kind and its shadow).
TEST_P(VulkanShadowPassWaysTest, PipelinesWithFoldedBitTestsGiveTheSamePixels)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(m_device);
    ASSERT_NE(nullptr, device);
    std::vector<float> bones(64, 0.0f);
    IDeviceStorageBuffer* boneBuffer =
        keep(m_context->createDeviceStorageBuffer(bones.size() * sizeof(float), bones.data()));
    ASSERT_NE(nullptr, boneBuffer) << pixelsLogText();
    std::vector<uint8_t> probeTexels(4 * 8 * 4, 255);
    for (size_t i = 0; i < probeTexels.size(); i += 4) {
        probeTexels[i] = uint8_t(i * 5);
        probeTexels[i + 1] = uint8_t(255 - i * 3);
    }
    IDeviceImageTexture2D* probe = keep(m_context->createDeviceImageTexture2DFromImage(
        4, 8, VEK_PIXEL_FORMAT_RGBA_32, texture(4, 8, probeTexels)->getImage()));
    ASSERT_NE(nullptr, probe) << pixelsLogText();
    struct Frame {
        const char* m_name;
        bool m_probe;
        bool m_linear;
    };
    const Frame frames[] = {
        {"lit layer", false, false},
        {"with an environment probe", true, false},
        {"into a linear target", false, true},
    };
    std::vector<PixelPicture> shown[2];
    for (int unfolded = 0; unfolded < 2; ++unfolded) {
        SCOPED_TRACE(unfolded ? "bit tests as generated" : "bit tests folded");
        device->m_testUnfoldedBitTests = bool_t(unfolded);
        IDrawingAttribute* plane = material3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true);
        // The last one skinned.
        IDrawingAttribute* const casters[] = {
            material3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), VEK_ALPHA_MODE_OPAQUE, true),
            material3D(ColorRGBA<float>(0.3f, 0.4f, 0.9f, 1.0f), VEK_ALPHA_MODE_OPAQUE),
            material3D(ColorRGBA<float>(0.2f, 0.8f, 0.3f, 0.8f), VEK_ALPHA_MODE_CUTOUT, true),
            material3D(ColorRGBA<float>(0.9f, 0.9f, 0.2f, 0.5f), VEK_ALPHA_MODE_BLEND, true),
            material3D(ColorRGBA<float>(0.6f, 0.3f, 0.8f, 1.0f), VEK_ALPHA_MODE_DEFAULT, true),
        };
        const size_t count = std::size(casters);
        const size_t frameCount = unfolded ? vek_test::wholeSetCount(std::size(frames), 1) : std::size(frames);
        for (size_t frame = 0; frame < frameCount; ++frame) {
            const Frame& f = frames[frame];
            SCOPED_TRACE(f.m_name);
            Draw3DEnvironment environment = shadowEnvironment();
            environment.m_linearTargetRendering = f.m_linear ? 1 : 0;
            if (f.m_probe) {
                environment.m_environmentProbe = probe;
                environment.m_environmentProbeIntensity = 0.7f;
            }
            ASSERT_TRUE(renderLayer3D(m_clear, environment, [&](IGraphicsContext&) {
                draw(m_plane, plane, nullptr, &m_planeBounds);
                for (size_t i = 0; i < count; ++i) {
                    Matrix4x4<float> place;
                    place.setTranslation(Vector3<float>(float(i % 3) * 1.2f - 1.2f, float(i) * 0.1f,
                                                        float(i / 3) * 1.4f - 0.7f));
                    const bool skinned = i + 1 == count;
                    draw(m_caster, casters[i], &place, skinned ? nullptr : &m_casterBounds,
                         skinned ? boneBuffer : nullptr);
                }
            }));
            shown[unfolded].push_back(shownPicture());
        }
    }
    device->m_testUnfoldedBitTests = 0;
    ASSERT_EQ(std::size(frames), shown[0].size());
    ASSERT_EQ(vek_test::wholeSetCount(shown[0].size(), 1), shown[1].size());
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        ASSERT_FALSE(shown[0][i].empty());
        if (i < shown[1].size()) {
            EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
        }
        if (i != 0) {
            EXPECT_FALSE(shown[0][i].bytes() == shown[0][0].bytes());
        }
    }
    // The plane is lit beside the shadows.
    EXPECT_TRUE(planeShows(shown[0][0], 1.8f, 1.8f, false));
}

INSTANTIATE_TEST_SUITE_P(Vulkan, DevicePixels3DShadowsTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);
INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanShadowPassWaysTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_3d_shadows
