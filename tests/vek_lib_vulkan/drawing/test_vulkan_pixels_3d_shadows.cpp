// The shared pixel tests of 3D shadows on the Vulkan device, and the shadow
// pipelines' depth-only fragment stage beside the material's whole one.
#include "vek_graphics/context/vek_test_pixels_3d_shadows.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_pixels_3d_shadows {

// The same frames with the 3D pipelines made both ways (fresh materials for
// each): with the bits each pass pushes fixed and depth-only shadow
// fragments, and without. Every pixel is the same. The frames move, hide
// and bring back the caster, a cutout caster under its threshold casts
// nothing, and a layer has an environment probe.
TEST_P(DevicePixels3DShadowsTest, PipelinesWithFixedPassBitsGiveTheSamePixels)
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
    for (int whole = 0; whole < 2; ++whole) {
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
    ASSERT_EQ(shown[0].size(), shown[1].size());
    // The probe shows: its frame is not the one before it without a probe.
    EXPECT_FALSE(shown[0][4].bytes() == shown[0][3].bytes());
    for (size_t i = 0; i < shown[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        ASSERT_FALSE(shown[0][i].empty());
        EXPECT_TRUE(shown[0][i].bytes() == shown[1][i].bytes());
    }
}

INSTANTIATE_TEST_SUITE_P(Vulkan, DevicePixels3DShadowsTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_pixels_3d_shadows
