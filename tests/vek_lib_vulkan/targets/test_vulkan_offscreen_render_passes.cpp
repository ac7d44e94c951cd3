// The colour pass of linear targets and the depth-only pass of shadow
// atlases: their create infos, the sample-count and format choices, and
// their creation on first need.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/targets/vek_test_vulkan_targets_setup.h"

namespace test_vulkan_offscreen_render_passes {

using namespace vek;
using namespace vek_test;

// Drives the device's two render-pass creators and checks what they hand to Vulkan. The hooks
// record the create info of a pass, and the tests compare that record and the device's fields with
// the expected values. Choices are steered from two sides: device fields set before a call, and
// the format features and image-format answers that the hooks return. The hooks' list of passes
// grows during a test, so a test either clears it or compares its size with one taken before the
// call. The table tests reuse one device for their rows, so a row sets again the inputs that an
// earlier row may have changed.
class VulkanOffscreenRenderPassesTest : public VulkanTargetsTest {};

// Checks one attachment. The stencil operations and the initial layout are fixed here because both
// kinds of pass share them. An undefined initial layout discards the old contents, which is
// allowed because no attachment is expected to use the load operation; a pass that had to keep
// earlier contents could not use this helper.
void expectAttachment(const VkAttachmentDescription& p_attachment, VkFormat p_format, uint32_t p_samples,
                      VkAttachmentLoadOp p_load, VkAttachmentStoreOp p_store, VkImageLayout p_final)
{
    EXPECT_EQ(p_format, p_attachment.format);
    // The plain count can be cast because a Vulkan sample-count bit has the value of its count: 1
    // gives VK_SAMPLE_COUNT_1_BIT and 4 gives VK_SAMPLE_COUNT_4_BIT.
    EXPECT_EQ(VkSampleCountFlagBits(p_samples), p_attachment.samples);
    EXPECT_EQ(p_load, p_attachment.loadOp);
    EXPECT_EQ(p_store, p_attachment.storeOp);
    EXPECT_EQ(VK_ATTACHMENT_LOAD_OP_DONT_CARE, p_attachment.stencilLoadOp);
    EXPECT_EQ(VK_ATTACHMENT_STORE_OP_DONT_CARE, p_attachment.stencilStoreOp);
    EXPECT_EQ(VK_IMAGE_LAYOUT_UNDEFINED, p_attachment.initialLayout);
    EXPECT_EQ(p_final, p_attachment.finalLayout);
}

// Vulkan's C structs have no comparison of their own. The callers write EXPECT_TRUE(a == b)
// because EXPECT_EQ compares inside gtest's templates, where an operator declared in this
// namespace is not found for a global type.
bool operator==(const VkAttachmentReference& p_a, const VkAttachmentReference& p_b)
{
    return p_a.attachment == p_b.attachment && p_a.layout == p_b.layout;
}

// With 1 and 4 samples: the attachments, the subpass references and the
// dependency towards the shaders that sample the target.
TEST_F(VulkanOffscreenRenderPassesTest, OffscreenPassCreateInfo)
{
    const VkFormat depth = VkFormat(m_device->m_depthFormat);
    for (const uint32_t samples : {1u, 4u}) {
        SCOPED_TRACE(testing::Message() << samples << " samples");
        // Emptied in each round, so that a size of 1 and index 0 below mean the pass made in this
        // round.
        m_hooks->m_renderPasses.clear();
        m_device->m_maxSampleCount = samples;
        // Starting from 1 in both rounds makes sure that the 4 of the second round comes from the
        // choice and is not left over.
        m_device->m_offscreenSampleCount = 1;
        ASSERT_TRUE(m_device->createOffscreenRenderPass()) << logText();
        ASSERT_EQ(1u, m_hooks->m_renderPasses.size());
        const CapturedRenderPass& pass = m_hooks->m_renderPasses[0];
        EXPECT_EQ(pass.m_made, m_device->m_vkOffscreenRenderPass);
        // Read after the creation, because that call may choose the colour format and write it to
        // this field.
        const VkFormat color = VkFormat(m_device->m_offscreenColorFormat);
        const bool multisampled = samples != 1;
        ASSERT_EQ(multisampled ? 3u : 2u, pass.m_attachments.size());
        // With 4 samples the colour image is resolved into attachment 2, so its own samples need
        // not be stored and it stays in the attachment layout. With 1 sample it is itself the
        // image that shaders read, so it must be stored and end in the read-only layout.
        expectAttachment(pass.m_attachments[0], color, samples, VK_ATTACHMENT_LOAD_OP_CLEAR,
                         multisampled ? VK_ATTACHMENT_STORE_OP_DONT_CARE : VK_ATTACHMENT_STORE_OP_STORE,
                         multisampled ? VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL
                                      : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        // Depth serves the drawing inside the pass and is not stored. It has the colour
        // attachment's sample count, which the pair must share within the subpass.
        expectAttachment(pass.m_attachments[1], depth, samples, VK_ATTACHMENT_LOAD_OP_CLEAR,
                         VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
        if (multisampled) {
            // The resolve target has one sample, and its old contents do not matter because the
            // resolve overwrites them. It takes over the store and the shader-readable final
            // layout from attachment 0.
            expectAttachment(pass.m_attachments[2], color, 1, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                             VK_ATTACHMENT_STORE_OP_STORE, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        }
        ASSERT_EQ(1u, pass.m_subpasses.size());
        const CapturedRenderPass::Subpass& subpass = pass.m_subpasses[0];
        EXPECT_EQ(VK_PIPELINE_BIND_POINT_GRAPHICS, subpass.m_bindPoint);
        ASSERT_EQ(1u, subpass.m_colors.size());
        // The references are indices into the attachment array: 0 is colour, 1 is depth and 2 is
        // the resolve target. A change in the order of the attachments has to be made here as
        // well.
        EXPECT_TRUE(subpass.m_colors[0] == VkAttachmentReference({0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL}));
        ASSERT_TRUE(subpass.m_hasDepth);
        EXPECT_TRUE(subpass.m_depth == VkAttachmentReference({1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL}));
        if (multisampled) {
            // Vulkan pairs resolve references with colour references by position, so one colour
            // attachment needs exactly one resolve entry.
            ASSERT_EQ(1u, subpass.m_resolves.size());
            EXPECT_TRUE(subpass.m_resolves[0] ==
                        VkAttachmentReference({2, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL}));
        } else {
            EXPECT_TRUE(subpass.m_resolves.empty());
        }
        // Makes the finished colour visible to fragment shaders that read it after the pass. A
        // resolve also counts as a colour-attachment write in the colour output stage, so the same
        // masks serve 1 and 4 samples.
        ASSERT_EQ(1u, pass.m_dependencies.size());
        const VkSubpassDependency& dependency = pass.m_dependencies[0];
        EXPECT_EQ(0u, dependency.srcSubpass);
        EXPECT_EQ(VK_SUBPASS_EXTERNAL, dependency.dstSubpass);
        EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT), dependency.srcStageMask);
        EXPECT_EQ(VkAccessFlags(VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT), dependency.srcAccessMask);
        EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT), dependency.dstStageMask);
        EXPECT_EQ(VkAccessFlags(VK_ACCESS_SHADER_READ_BIT), dependency.dstAccessMask);
        EXPECT_EQ(0u, dependency.dependencyFlags);
    }
    // Each creation replaced the pass before it.
    EXPECT_EQ(1u, m_hooks->liveRenderPasses());
}

// The device's maximum against the sample counts both attachments allow;
// a failed query keeps the count chosen before.
TEST_F(VulkanOffscreenRenderPassesTest, SampleCountTable)
{
    const VkSampleCountFlags s1 = VK_SAMPLE_COUNT_1_BIT, s2 = VK_SAMPLE_COUNT_2_BIT, s4 = VK_SAMPLE_COUNT_4_BIT,
                             s8 = VK_SAMPLE_COUNT_8_BIT;
    // The two masks are the sample counts that the hooks report for colour and depth. The query
    // result applies to depth alone, the count before is put into the device's field, and the last
    // value is what that field must hold afterwards.
    struct Row {
        uint32_t m_max;
        VkSampleCountFlags m_color;
        VkSampleCountFlags m_depth;
        VkResult m_query;
        uint32_t m_before;
        uint32_t m_chosen;
    };
    // The highest count that both masks and the maximum allow wins, but 4 is chosen even where all
    // of them allow 8. A maximum of 3 gives 2, since 3 is no sample count. Masks of 1, 2, 4 and 1,
    // 2 give 2. Where 1 is the sole count in common, the count before stays: 2 stays 2 and 1 stays
    // 1.
    const Row rows[] = {
        {8, s1 | s2 | s4, s1 | s2 | s4, VK_SUCCESS, 1, 4},
        {8, s1 | s2 | s4 | s8, s1 | s2 | s4 | s8, VK_SUCCESS, 1, 4},
        {4, s1 | s2 | s4, s1 | s2, VK_SUCCESS, 1, 2},
        {8, s1 | s4, s1 | s2, VK_SUCCESS, 2, 2},
        {8, s1 | s4, s1 | s2, VK_SUCCESS, 1, 1},
        {3, s1 | s2 | s4, s1 | s2 | s4, VK_SUCCESS, 1, 2},
        {2, s1 | s2 | s4, s1 | s2 | s4, VK_SUCCESS, 1, 2},
        {2, s1 | s4, s1 | s4, VK_SUCCESS, 1, 1},
        {1, s1 | s2 | s4, s1 | s2 | s4, VK_SUCCESS, 1, 1},
        {8, s1 | s2 | s4, s1 | s2 | s4, VK_ERROR_FORMAT_NOT_SUPPORTED, 1, 1},
    };
    const VkFormat depth = VkFormat(m_device->m_depthFormat);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "max " << row.m_max << " colour " << row.m_color << " depth "
                                        << row.m_depth << " before " << row.m_before);
        // Emptied for each row, because the comparison at the end covers the whole list of
        // queries.
        m_hooks->m_imageFormatQueries.clear();
        m_hooks->m_imageFormatAnswers[VK_FORMAT_R16G16B16A16_SFLOAT] = {VK_SUCCESS, row.m_color};
        m_hooks->m_imageFormatAnswers[depth] = {row.m_query, row.m_depth};
        m_device->m_maxSampleCount = row.m_max;
        m_device->m_offscreenSampleCount = row.m_before;
        // The list of passes is not cleared between rows, so the new pass is recognised by growth
        // of one and read from the back.
        const size_t passes = m_hooks->m_renderPasses.size();
        // The creation must succeed in the last row too: a refused depth query affects the sample
        // count, not the making of the pass.
        ASSERT_TRUE(m_device->createOffscreenRenderPass()) << logText();
        EXPECT_EQ(row.m_chosen, m_device->m_offscreenSampleCount);
        ASSERT_EQ(passes + 1, m_hooks->m_renderPasses.size());
        // One sample needs colour and depth; a higher count adds the resolve target.
        EXPECT_EQ(row.m_chosen == 1 ? 2u : 3u, m_hooks->m_renderPasses.back().m_attachments.size());
        // Colour with colour-attachment usage, depth with depth-stencil usage.
        const std::vector<std::pair<VkFormat, VkImageUsageFlags>> queries = {
            {VK_FORMAT_R16G16B16A16_SFLOAT, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT},
            {depth, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT}};
        // Comparing the vectors fixes number and order: one colour query, then one depth query,
        // even when the maximum is 1 or the depth query fails.
        EXPECT_EQ(queries, m_hooks->m_imageFormatQueries);
    }
}

// Half-float RGBA first, RGBA8 when the half-float format lacks one of the
// four features, else the format chosen before; none at all: no pass.
TEST_F(VulkanOffscreenRenderPassesTest, ColorFormatChoice)
{
    // Taken away from both formats in the last row, so that neither of them can qualify.
    const VkFormatFeatureFlags all = 0x1181;
    // The masks are features that the hooks hide from the two formats. A chosen value of 0 marks
    // the row in which the creation must fail.
    struct Row {
        VkFormatFeatureFlags m_halfFloatRemoved;
        VkFormatFeatureFlags m_rgba8Removed;
        uint32_t m_before;
        uint32_t m_chosen;
    };
    // Losing a single feature is enough to rule a format out: half-float without linear filtering
    // gives RGBA8. In the fourth row both candidates lack something, so the BGRA8 set before is
    // kept.
    const Row rows[] = {
        {0, 0, 0, VK_FORMAT_R16G16B16A16_SFLOAT},
        {VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT, 0, 0, VK_FORMAT_R8G8B8A8_UNORM},
        {VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BLEND_BIT, 0, 0, VK_FORMAT_R8G8B8A8_UNORM},
        {VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT, VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT, VK_FORMAT_B8G8R8A8_UNORM,
         VK_FORMAT_B8G8R8A8_UNORM},
        {all, all, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "removed " << row.m_halfFloatRemoved << " / " << row.m_rgba8Removed);
        // Written for every row, also with 0, so that features hidden by an earlier row come back.
        m_hooks->m_removedOptimalFeatures[VK_FORMAT_R16G16B16A16_SFLOAT] = row.m_halfFloatRemoved;
        m_hooks->m_removedOptimalFeatures[VK_FORMAT_R8G8B8A8_UNORM] = row.m_rgba8Removed;
        // The last row depends on this: the row before leaves BGRA8 in the field, and without the
        // reset to 0 that would serve as the fallback.
        m_device->m_offscreenColorFormat = row.m_before;
        const VkRenderPass before = m_device->m_vkOffscreenRenderPass;
        const size_t passes = m_hooks->m_renderPasses.size();
        if (row.m_chosen == 0) {
            LogCapture log;
            EXPECT_FALSE(m_device->createOffscreenRenderPass());
            // A failed format choice comes before any Vulkan creation and leaves the pass of the
            // earlier rows in place, so the device still holds a usable handle.
            EXPECT_EQ(passes, m_hooks->m_renderPasses.size());
            EXPECT_EQ(before, m_device->m_vkOffscreenRenderPass);
            EXPECT_EQ(1u, countLogged("Unable to create offscreen render pass"));
            continue;
        }
        ASSERT_TRUE(m_device->createOffscreenRenderPass()) << logText();
        EXPECT_EQ(row.m_chosen, m_device->m_offscreenColorFormat);
        ASSERT_EQ(passes + 1, m_hooks->m_renderPasses.size());
        EXPECT_EQ(VkFormat(row.m_chosen), m_hooks->m_renderPasses.back().m_attachments[0].format);
    }
}

// With no prepared answers, D32 is taken at the first attempt. The pass has a single depth
// attachment and two dependencies, because an atlas is read by shaders both before it is drawn
// again and after.
TEST_F(VulkanOffscreenRenderPassesTest, DepthOnlyPassCreateInfo)
{
    ASSERT_TRUE(m_device->createDepthOnlyRenderPass()) << logText();
    EXPECT_EQ(uint32_t(VK_FORMAT_D32_SFLOAT), m_device->m_depthOnlyFormat);
    ASSERT_EQ(1u, m_hooks->m_renderPasses.size());
    const CapturedRenderPass& pass = m_hooks->m_renderPasses[0];
    EXPECT_EQ(pass.m_made, m_device->m_vkDepthOnlyRenderPass);
    ASSERT_EQ(1u, pass.m_attachments.size());
    // Unlike the depth of the linear targets, this depth is the result of the pass: it is stored
    // and left in a layout that shaders can read.
    expectAttachment(pass.m_attachments[0], VK_FORMAT_D32_SFLOAT, 1, VK_ATTACHMENT_LOAD_OP_CLEAR,
                     VK_ATTACHMENT_STORE_OP_STORE, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
    ASSERT_EQ(1u, pass.m_subpasses.size());
    EXPECT_EQ(VK_PIPELINE_BIND_POINT_GRAPHICS, pass.m_subpasses[0].m_bindPoint);
    EXPECT_TRUE(pass.m_subpasses[0].m_colors.empty());
    ASSERT_TRUE(pass.m_subpasses[0].m_hasDepth);
    // Inside the subpass the layout is the writable one; the change to the read-only final layout
    // happens at the end of the pass.
    EXPECT_TRUE(pass.m_subpasses[0].m_depth ==
                VkAttachmentReference({0, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL}));
    // Depth can be written in the early or the late fragment tests. The clear belongs to the early
    // stage and the store to the late one, so both must be named.
    const VkPipelineStageFlags tests =
        VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    ASSERT_EQ(2u, pass.m_dependencies.size());
    // Shader reads of the atlas from earlier work must finish before the pass clears it and
    // changes its layout. Without this dependency a reused atlas could be overwritten while it is
    // still being sampled.
    const VkSubpassDependency& in = pass.m_dependencies[0];
    EXPECT_EQ(VK_SUBPASS_EXTERNAL, in.srcSubpass);
    EXPECT_EQ(0u, in.dstSubpass);
    EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT), in.srcStageMask);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_SHADER_READ_BIT), in.srcAccessMask);
    EXPECT_EQ(tests, in.dstStageMask);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT), in.dstAccessMask);
    EXPECT_EQ(0u, in.dependencyFlags);
    // The opposite direction: the depth written here must be complete and visible before a later
    // fragment shader samples it.
    const VkSubpassDependency& out = pass.m_dependencies[1];
    EXPECT_EQ(0u, out.srcSubpass);
    EXPECT_EQ(VK_SUBPASS_EXTERNAL, out.dstSubpass);
    EXPECT_EQ(tests, out.srcStageMask);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT), out.srcAccessMask);
    EXPECT_EQ(VkPipelineStageFlags(VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT), out.dstStageMask);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_SHADER_READ_BIT), out.dstAccessMask);
    EXPECT_EQ(0u, out.dependencyFlags);
    // A single entry shows that D16 is not asked about once D32 is accepted. The usage includes
    // sampling, which the depth query for linear targets does not.
    const std::vector<std::pair<VkFormat, VkImageUsageFlags>> queries = {
        {VK_FORMAT_D32_SFLOAT, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT}};
    EXPECT_EQ(queries, m_hooks->m_imageFormatQueries);
}

// D32 first, D16 when D32 is refused, else the format chosen before; none
// at all: no pass.
TEST_F(VulkanOffscreenRenderPassesTest, DepthOnlyFormatChoice)
{
    struct Row {
        VkResult m_d32;
        VkResult m_d16;
        uint32_t m_before;
        uint32_t m_chosen;
    };
    const VkResult refused = VK_ERROR_FORMAT_NOT_SUPPORTED;
    // The third row refuses both formats, yet succeeds with the D16 set before. The fourth has
    // nothing to fall back on, and its 0 marks the expected failure.
    const Row rows[] = {
        {VK_SUCCESS, VK_SUCCESS, 0, VK_FORMAT_D32_SFLOAT},
        {refused, VK_SUCCESS, 0, VK_FORMAT_D16_UNORM},
        {refused, refused, VK_FORMAT_D16_UNORM, VK_FORMAT_D16_UNORM},
        {refused, refused, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "answers " << row.m_d32 << " / " << row.m_d16);
        m_hooks->m_imageFormatAnswers[VK_FORMAT_D32_SFLOAT] = {row.m_d32, VK_SAMPLE_COUNT_1_BIT};
        m_hooks->m_imageFormatAnswers[VK_FORMAT_D16_UNORM] = {row.m_d16, VK_SAMPLE_COUNT_1_BIT};
        // Without this the D16 left by the third row would rescue the fourth.
        m_device->m_depthOnlyFormat = row.m_before;
        const size_t passes = m_hooks->m_renderPasses.size();
        if (row.m_chosen == 0) {
            LogCapture log;
            EXPECT_FALSE(m_device->createDepthOnlyRenderPass());
            EXPECT_EQ(passes, m_hooks->m_renderPasses.size());
            EXPECT_EQ(1u, countLogged("Unable to create depth-only render pass"));
            continue;
        }
        ASSERT_TRUE(m_device->createDepthOnlyRenderPass()) << logText();
        EXPECT_EQ(row.m_chosen, m_device->m_depthOnlyFormat);
        EXPECT_EQ(VkFormat(row.m_chosen), m_hooks->m_renderPasses.back().m_attachments[0].format);
    }
}

// Made on first need only; the linear pass needs the frame's depth format;
// a failed creation leaves the field null.
TEST_F(VulkanOffscreenRenderPassesTest, PreparedOnFirstNeed)
{
    // Kept so that it can be put back: with a depth format of 0 the linear pass must be refused
    // before any render pass is created.
    const uint32_t depthFormat = m_device->m_depthFormat;
    m_device->m_depthFormat = 0;
    EXPECT_FALSE(m_device->prepareLinearTargetRenderPass());
    EXPECT_TRUE(m_hooks->m_renderPasses.empty());
    m_device->m_depthFormat = depthFormat;

    // This failure stays in force for both calls below, until the list of failures is cleared.
    m_hooks->failCall("vkCreateRenderPass", 0, VK_ERROR_OUT_OF_HOST_MEMORY);
    {
        LogCapture log;
        EXPECT_FALSE(m_device->prepareLinearTargetRenderPass());
        EXPECT_FALSE(m_device->prepareShadowRenderPass());
        EXPECT_EQ(2u, countLogged("vkCreateRenderPass returned error: 0x"));
    }
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkDepthOnlyRenderPass);
    m_hooks->m_failures.clear();

    // Taken after the failures, so the comparison below holds whatever the hooks recorded for the
    // failed calls.
    const size_t attempts = m_hooks->m_renderPasses.size();
    // The first round makes both passes and the second must find them there, so the list grows by
    // 2 and not by 4.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(m_device->prepareLinearTargetRenderPass()) << logText();
        EXPECT_TRUE(m_device->prepareShadowRenderPass()) << logText();
    }
    EXPECT_EQ(attempts + 2, m_hooks->m_renderPasses.size());
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkDepthOnlyRenderPass);
}

}  // namespace test_vulkan_offscreen_render_passes
