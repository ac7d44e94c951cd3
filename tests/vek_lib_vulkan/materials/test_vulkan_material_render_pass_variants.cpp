// The linear-target and shadow pipelines of a material over the device's own
// offscreen and depth-only render passes: the linear-target pipeline takes
// the offscreen pass's sample count (not the frame's), the shadow pipeline
// one sample and no colour attachment.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/materials/vek_test_vulkan_materials_setup.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_pipeline_capture.h"

namespace test_vulkan_material_render_pass_variants {

using namespace vek;
using namespace vek_test;

class VulkanMaterialRenderPassVariantsTest : public VulkanMaterialsTest {};

TEST_F(VulkanMaterialRenderPassVariantsTest, VariantsUseTheOffscreenPasses)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    struct Row {
        uint32_t m_maxSamples;
        uint32_t m_offscreenSamples;
    };
    // lavapipe renders offscreen with 1 or 4 samples; the frame keeps its own
    // count in between.
    const uint32_t frameSamples = m_device->m_maxSampleCount;
    for (const Row& row : {Row{1, 1}, Row{8, 4}}) {
        SCOPED_TRACE(testing::Message() << "max " << row.m_maxSamples);
        m_device->m_maxSampleCount = row.m_maxSamples;
        m_device->m_offscreenSampleCount = 1;
        ASSERT_TRUE(m_device->createOffscreenRenderPass()) << logText();
        m_device->m_maxSampleCount = frameSamples;
        ASSERT_EQ(row.m_offscreenSamples, m_device->m_offscreenSampleCount);
        ASSERT_TRUE(m_device->prepareShadowRenderPass()) << logText();

        VulkanMaterial* material = createMaterial(newMaterial(VEK_ALPHA_MODE_OPAQUE));
        ASSERT_NE(nullptr, material) << logText();
        PipelineCapture capture(m_device);
        ASSERT_TRUE(m_device->refreshMaterial(material, 1, 0)) << logText();
        ASSERT_TRUE(m_device->refreshMaterial(material, 0, 1)) << logText();
        ASSERT_EQ(2u, capture.m_pipelines.size());
        const CapturedPipeline& linear = capture.m_pipelines[0];
        EXPECT_EQ(m_device->m_vkOffscreenRenderPass, linear.m_renderPass);
        EXPECT_EQ(VkSampleCountFlagBits(row.m_offscreenSamples), linear.m_samples);
        EXPECT_EQ(1u, linear.m_colorAttachments);
        EXPECT_FALSE(linear.m_stencilTest);
        const CapturedPipeline& shadow = capture.m_pipelines[1];
        EXPECT_EQ(m_device->m_vkDepthOnlyRenderPass, shadow.m_renderPass);
        EXPECT_EQ(VK_SAMPLE_COUNT_1_BIT, shadow.m_samples);
        EXPECT_EQ(0u, shadow.m_colorAttachments);
        EXPECT_EQ(VkCullModeFlags(VK_CULL_MODE_NONE), shadow.m_cullMode);
        EXPECT_TRUE(shadow.m_depthWrite);
        EXPECT_NE(VK_NULL_HANDLE, material->m_linearTargetPipeline);
        EXPECT_NE(VK_NULL_HANDLE, material->m_shadowPipeline);
    }
}

}  // namespace test_vulkan_material_render_pass_variants
