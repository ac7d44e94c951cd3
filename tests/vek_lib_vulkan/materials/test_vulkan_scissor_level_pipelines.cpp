// The two clip pipelines: made by the surface rebuild against its render
// pass, stencil-only (no colour written), incrementing or decrementing where
// the stencil equals the reference.
#include <gtest/gtest.h>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_pipeline_capture.h"

namespace test_vulkan_scissor_level_pipelines {

using namespace vek;
using namespace vek_test;

// Adds nothing to the frames fixture; it gives these tests a suite name of their own, which TEST_F
// takes from the class.
class VulkanScissorLevelPipelinesTest : public VulkanFramesTest {};

TEST_F(VulkanScissorLevelPipelinesTest, SurfaceRebuildMakesBothFromOneState)
{
    // Has to exist before prepareForRendering, which is what makes the pipelines; a later capture
    // would miss their creation.
    PipelineCapture capture(m_device);
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[0]);
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[1]);
    ASSERT_EQ(2u, capture.m_pipelines.size());
    // Vulkan lets a shader module go as soon as the pipeline is created, so none needs to outlive
    // the rebuild.
    EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);

    // Index 0 raises the level and index 1 lowers it, in the device's array and in creation order
    // alike. The clamping forms stop at 255 and 0 of an 8-bit stencil, where the wrapping ones
    // would jump to the other end.
    const VkStencilOp passOps[2] = {VK_STENCIL_OP_INCREMENT_AND_CLAMP, VK_STENCIL_OP_DECREMENT_AND_CLAMP};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "increment" : "decrement");
        const CapturedPipeline& p = capture.m_pipelines[size_t(i)];
        EXPECT_EQ(m_device->m_vkScissorLevelPipelines[i], p.m_pipeline);
        EXPECT_EQ(m_device->m_vkWindowRenderPass, p.m_renderPass);
        EXPECT_EQ(m_device->m_vkPipelineLayout, p.m_layout);
        EXPECT_EQ(m_device->m_vkPipelineCache, p.m_cache);
        EXPECT_EQ(2u, p.m_stageCount);
        EXPECT_EQ(28u, p.m_stride);
        ASSERT_EQ(3u, p.m_attributes.size());
        // A vertex is three floats at location 0, then two floats each at locations 6 and 7:
        // offsets 0, 12 and 20, and 20 + 8 = 28 is the stride checked above.
        const uint32_t locations[3] = {0, 6, 7};
        const VkFormat formats[3] = {VK_FORMAT_R32G32B32_SFLOAT, VK_FORMAT_R32G32_SFLOAT, VK_FORMAT_R32G32_SFLOAT};
        const uint32_t offsets[3] = {0, 12, 20};
        for (size_t a = 0; a < 3; ++a) {
            EXPECT_EQ(locations[a], p.m_attributes[a].location);
            EXPECT_EQ(formats[a], p.m_attributes[a].format);
            EXPECT_EQ(offsets[a], p.m_attributes[a].offset);
        }
        EXPECT_EQ(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, p.m_topology);
        EXPECT_EQ(VK_POLYGON_MODE_FILL, p.m_polygonMode);
        EXPECT_EQ(VkCullModeFlags(VK_CULL_MODE_NONE), p.m_cullMode);
        EXPECT_EQ(VK_FRONT_FACE_COUNTER_CLOCKWISE, p.m_frontFace);
        // Vulkan requires the pipeline's sample count to match that of the attachments it draws
        // to.
        EXPECT_EQ(VkSampleCountFlagBits(m_device->m_maxSampleCount), p.m_samples);
        EXPECT_FALSE(p.m_sampleShading);
        EXPECT_TRUE(p.m_depthTest);
        EXPECT_TRUE(p.m_depthWrite);
        EXPECT_EQ(VK_COMPARE_OP_LESS_OR_EQUAL, p.m_depthCompare);
        EXPECT_TRUE(p.m_stencilTest);
        // With culling off both faces are drawn, and a back face uses the back state, so the two
        // must agree. Only pixels at the reference level change: with reference 2 the increment
        // turns 2 into 3 and leaves 0, 1 and 3 alone.
        for (const VkStencilOpState& face : {p.m_stencilFront, p.m_stencilBack}) {
            EXPECT_EQ(VK_STENCIL_OP_KEEP, face.failOp);
            EXPECT_EQ(passOps[i], face.passOp);
            EXPECT_EQ(VK_STENCIL_OP_KEEP, face.depthFailOp);
            EXPECT_EQ(VK_COMPARE_OP_EQUAL, face.compareOp);
            EXPECT_EQ(0xFFu, face.compareMask);
            EXPECT_EQ(0xFFu, face.writeMask);
            // The fixed value does not matter, as the reference is among the dynamic states below
            // and is set while recording.
            EXPECT_EQ(0u, face.reference);
        }
        EXPECT_EQ(1u, p.m_colorAttachments);
        EXPECT_FALSE(p.m_blend.blendEnable);
        // The colour attachment is still declared, as the count has to match the render pass; an
        // empty write mask is what keeps colour out.
        EXPECT_EQ(0u, p.m_blend.colorWriteMask);
        const std::vector<VkDynamicState> dynamics = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR,
                                                      VK_DYNAMIC_STATE_STENCIL_REFERENCE};
        EXPECT_EQ(dynamics, p.m_dynamicStates);
    }

    // A rebuild for a resize keeps them; one for a new render pass replaces both.
    const VkPipeline first[2] = {m_device->m_vkScissorLevelPipelines[0], m_device->m_vkScissorLevelPipelines[1]};
    // Asks for a rebuild with the format unchanged. Viewport and scissor are dynamic, so no size
    // is baked into the pipelines and they can stay.
    m_device->m_surfaceRebuildWanted = 1;
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    EXPECT_EQ(first[0], m_device->m_vkScissorLevelPipelines[0]);
    EXPECT_EQ(first[1], m_device->m_vkScissorLevelPipelines[1]);
    capture.clear();
    // A stored format that no longer matches the surface's makes the next rebuild replace the
    // render pass, and the pipelines made against it have to follow.
    m_device->m_swapchainFormat = 0;
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    EXPECT_EQ(2u, capture.m_pipelines.size());
    const std::vector<VkPipeline> destroyed = {first[0], first[1]};
    EXPECT_EQ(destroyed, capture.m_destroyedPipelines);
    // Checked for null and not against the old handles, since a driver may reuse the value of a
    // destroyed handle.
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[0]);
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[1]);
}

// A pipeline that could not be made stays null (warned) and is made at the
// next rebuild; both modules go either way.
TEST_F(VulkanScissorLevelPipelinesTest, FailedCreationIsRetriedAtTheNextRebuild)
{
    PipelineCapture capture(m_device);
    // The second creation call is the decrementing pipeline, so the first succeeds and the two
    // results can be told apart.
    capture.m_failPipelineCall = 2;
    LogCapture log;
    // The rebuild still reports success: a missing clip pipeline does not stop rendering.
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[0]);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[1]);
    // 0xFFFFFFFE is -2 as an unsigned number, VK_ERROR_OUT_OF_DEVICE_MEMORY.
    EXPECT_TRUE(log.contains("vkCreateGraphicsPipelines returned error: 0xFFFFFFFE"));
    EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
    const VkPipeline kept = m_device->m_vkScissorLevelPipelines[0];

    // This rebuild fills the empty entry and leaves the other handle as it is.
    m_device->m_surfaceRebuildWanted = 1;
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    EXPECT_EQ(kept, m_device->m_vkScissorLevelPipelines[0]);
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[1]);
    EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
}

// Shader failures: null, no module left; and no render pass yet: null.
TEST_F(VulkanScissorLevelPipelinesTest, RefusalsLeaveNoModule)
{
    LogCapture log;
    // Called before the first prepareForRendering, which is what creates the render pass.
    EXPECT_EQ(nullptr, m_device->createScissorLevelPipeline(0));
    EXPECT_TRUE(log.contains("no render pass yet"));
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    for (int failing = 1; failing <= 2; ++failing) {
        SCOPED_TRACE(failing == 1 ? "vertex module" : "fragment module");
        // A new capture for each round, so that its call and module counts start again from zero.
        PipelineCapture capture(m_device);
        capture.m_failModuleCall = failing;
        // The round that fails the first module asks for pipeline 0 and the other for pipeline 1,
        // so both are covered.
        EXPECT_EQ(nullptr, m_device->createScissorLevelPipeline(failing == 2));
        EXPECT_EQ(0u, capture.m_pipelines.size());
        // When the fragment module fails, the vertex module already exists and must still be
        // destroyed.
        EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
    }
}

}  // namespace test_vulkan_scissor_level_pipelines
