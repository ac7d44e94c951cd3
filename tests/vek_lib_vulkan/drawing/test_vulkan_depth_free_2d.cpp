// 2D layers all of whose draws lie at depth 0 are recorded without depth
// tests; a frame that tests depth after such a layer executes the same draws
// with the tests, so that what comes later meets the depth they wrote.
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_graphics/context/vek_test_device_pixels_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace vek_test_vulkan_depth_free_2d {

using namespace vek;
using vek_test::PixelPicture;

class VulkanDepthFree2DTest : public vek_test::DevicePixels3DTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    static const VulkanCommandBuffer2D* recordingOf(IDraw2DRenderingLayer* p_layer)
    {
        IDeviceCommandBuffer2D* commandBuffer = p_layer != nullptr ? p_layer->getCommandBuffer(0) : nullptr;
        return commandBuffer != nullptr ? vek_classObjectOf<VulkanCommandBuffer2D>(commandBuffer) : nullptr;
    }

    VulkanGraphicsDevice* vulkanDevice() const { return dynamic_cast<VulkanGraphicsDevice*>(m_device); }

    // A transform buffer of the caller's that moves what it draws to depth
    // p_depth (the 2D projection turns z into -z).
    IDeviceUniformBuffer* transformToDepth(float p_depth)
    {
        Matrix4x4<float> model;
        model.setTranslation(Vector3<float>(0.0f, 0.0f, -p_depth));
        IUniformBuffer* values = vek_createObject<IUniformBuffer>();
        values->insertUniform(0, vek_createVariableValueMatrix4x4Float(String("modelMatrix"), model));
        values->insertUniform(1, vek_createVariableValueMatrix4x4Float(String("normalMatrix"), Matrix4x4<float>()));
        IDeviceUniformBuffer* made = keep(
            vulkanDevice()->createDeviceUniformBuffer(values, vulkanDevice()->m_transformUniformBufferDescriptor));
        values->release();
        EXPECT_NE(nullptr, made) << pixelsLogText();
        return made;
    }

    // A 2D layer of one rectangle of p_color over columns [p_left, p_right).
    IDraw2DRenderingLayer* rectLayer(uint32_t p_left, uint32_t p_right, const ColorRGBA<float>& p_color,
                                     IDeviceUniformBuffer* p_transform = nullptr)
    {
        IDrawingAttribute* fill = colorAttribute(p_color);
        return recordLayer([&](IGraphicsContext& p_context) {
            const Rect<float> rect(float(p_left), 0.0f, float(p_right - p_left), float(kHeight));
            p_context.cmdDraw2DRect(rect, rect, nullptr, p_transform, fill, nullptr);
        });
    }

    // A square in front of the camera that covers the whole frame.
    IDraw3DRenderingLayer* coveringLayer(const ColorRGBA<float>& p_color)
    {
        Draw3DEnvironment environment;
        environment.m_projectionMatrix = vek_test::perspectiveProjection(60.0f, 1.0f, 20.0f);
        const vek_test::TestMesh square = facingSquare(-3.0f, 3.0f, -4.0f);
        IDrawingAttribute* attribute = material3D(p_color, VEK_ALPHA_MODE_OPAQUE);
        return record3D(environment, [&](IGraphicsContext&) { draw(square, attribute); });
    }

    // One frame drawing the layers in order (one of each pair is null).
    ::testing::AssertionResult renderMixed(
        const std::vector<std::pair<IDraw2DRenderingLayer*, IDraw3DRenderingLayer*>>& p_layers)
    {
        if (!m_context->beginFrameRendering(m_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "beginFrameRendering refused\n" << pixelsLogText();
        }
        for (const std::pair<IDraw2DRenderingLayer*, IDraw3DRenderingLayer*>& layer : p_layers) {
            if (layer.first != nullptr) {
                m_context->draw2DRenderingLayer(layer.first);
            } else {
                m_context->draw3DRenderingLayer(layer.second);
            }
        }
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    // Columns [0, p_split) of p_left, the others of p_right.
    static PixelPicture halves(uint32_t p_split, const ColorRGBA<float>& p_left, const ColorRGBA<float>& p_right)
    {
        PixelPicture expected(kWidth, kHeight, p_right);
        expected.fillRect(0, 0, p_split, kHeight, p_left);
        return expected;
    }

    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f);
    const ColorRGBA<float> m_green = ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f);
    const ColorRGBA<float> m_red = ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f);
    const ColorRGBA<float> m_blue = ColorRGBA<float>(0.0f, 0.0f, 1.0f, 1.0f);
};

// The 2D layer writes depth 0 over the left half: a 3D layer drawn after it
// in the frame stays behind it there, one drawn before it is covered.
TEST_P(VulkanDepthFree2DTest, A3DLayerAfterTheLayerMeetsTheDepthItsDrawsWrote)
{
    IDraw2DRenderingLayer* flat = rectLayer(0, kWidth / 2, m_green);
    IDraw3DRenderingLayer* covering = coveringLayer(m_red);
    ASSERT_NE(nullptr, flat);
    ASSERT_NE(nullptr, covering);
    const VulkanCommandBuffer2D* recording = recordingOf(flat);
    ASSERT_NE(nullptr, recording);
    EXPECT_TRUE(recording->m_depthFree);
    struct Case {
        const char* m_name;
        bool m_3DFirst;
        bool m_3DAfter;
        bool m_testedRecording;
    };
    const Case cases[] = {
        {"the 2D layer alone", false, false, false},
        {"3D, then 2D", true, false, false},
        {"2D, then 3D", false, true, true},
        {"2D, then 3D again: the same recording", false, true, true},
    };
    VkCommandBuffer tested = VK_NULL_HANDLE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        std::vector<std::pair<IDraw2DRenderingLayer*, IDraw3DRenderingLayer*>> layers;
        if (c.m_3DFirst) {
            layers.emplace_back(nullptr, covering);
        }
        layers.emplace_back(flat, nullptr);
        if (c.m_3DAfter) {
            layers.emplace_back(nullptr, covering);
        }
        ASSERT_TRUE(renderMixed(layers));
        const bool any3D = c.m_3DFirst || c.m_3DAfter;
        EXPECT_TRUE(framesShow(halves(kWidth / 2, m_green, any3D ? m_red : m_clear), false));
        EXPECT_EQ(c.m_testedRecording, recording->m_vkDepthTestedCommandBuffer != VK_NULL_HANDLE);
        if (tested != VK_NULL_HANDLE) {
            EXPECT_EQ(tested, recording->m_vkDepthTestedCommandBuffer);
        }
        tested = recording->m_vkDepthTestedCommandBuffer;
    }
    flat->release();
    covering->release();
}

// A record with a transform buffer of the caller's may lie off depth 0: its
// layer is recorded with the tests, and a layer all at depth 0 drawn before
// it in the frame goes in with them too (the later one stays behind it).
TEST_P(VulkanDepthFree2DTest, TransformBuffersOfTheCallersKeepTheDepthTests)
{
    struct Case {
        const char* m_name;
        IDeviceUniformBuffer* m_transform;
        bool m_depthFree;
    };
    const Case cases[] = {
        {"no transform buffer", nullptr, true},
        {"the device's default one", vulkanDevice()->m_defaultTransformUniformBuffer, true},
        {"one of the caller's", transformToDepth(0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IDraw2DRenderingLayer* layer = rectLayer(0, kWidth, m_blue, c.m_transform);
        ASSERT_NE(nullptr, layer);
        ASSERT_NE(nullptr, recordingOf(layer));
        EXPECT_EQ(c.m_depthFree, recordingOf(layer)->m_depthFree != 0);
        layer->release();
    }

    IDraw2DRenderingLayer* flat = rectLayer(0, kWidth / 2, m_green);
    IDraw2DRenderingLayer* deeper = rectLayer(0, kWidth, m_blue, cases[2].m_transform);
    ASSERT_NE(nullptr, flat);
    ASSERT_NE(nullptr, deeper);
    ASSERT_TRUE(renderMixed({{flat, nullptr}, {deeper, nullptr}}));
    EXPECT_TRUE(framesShow(halves(kWidth / 2, m_green, m_blue), false));
    EXPECT_NE(VK_NULL_HANDLE, recordingOf(flat)->m_vkDepthTestedCommandBuffer);
    flat->release();
    deeper->release();
}

// The frame keeps the layers it executes until it ends: 2D and 3D layers
// let go between their draw and the end of the frame are still drawn.
TEST_P(VulkanDepthFree2DTest, LayersLetGoBeforeTheFrameEndsAreStillDrawn)
{
    IDraw3DRenderingLayer* covering = coveringLayer(m_red);
    IDraw2DRenderingLayer* flat = rectLayer(0, kWidth / 2, m_green);
    ASSERT_NE(nullptr, covering);
    ASSERT_NE(nullptr, flat);
    ASSERT_TRUE(m_context->beginFrameRendering(m_clear, 1.0f)) << pixelsLogText();
    m_context->draw3DRenderingLayer(covering);
    covering->release();
    m_context->draw2DRenderingLayer(flat);
    flat->release();
    m_context->endFrameRendering(1);
    EXPECT_TRUE(framesShow(halves(kWidth / 2, m_green, m_red), false));
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanDepthFree2DTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace vek_test_vulkan_depth_free_2d
