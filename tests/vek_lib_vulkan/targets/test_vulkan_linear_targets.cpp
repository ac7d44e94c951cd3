// Linear targets: kept while their size holds, replaced whole for another
// size, two or three attachments by the sample count, the depth aspect by
// the depth format, and a failed replacement that keeps the old target.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/targets/vek_test_vulkan_targets_setup.h"

namespace test_vulkan_linear_targets {

using namespace vek;
using namespace vek_test;

class VulkanLinearTargetsTest : public VulkanTargetsTest {
protected:
    void TearDown() override
    {
        // The target's objects belong to the device, so they are released before the base class
        // tears it down. The check covers a test that ended up without a device.
        if (m_device != nullptr) {
            m_device->releaseLinearTarget(m_target);
        }
        VulkanTargetsTest::TearDown();
    }

    // The offscreen pass made anew for a maximum sample count (lavapipe has
    // 1 and 4 samples for both attachments).
    void makeRenderPass(uint32_t p_maxSamples)
    {
        // The sample count is set back to one so that nothing of an earlier pass carries over;
        // creating the pass then picks the count within the new maximum. A failed ASSERT here
        // leaves only this helper, and the calling test goes on.
        m_device->m_maxSampleCount = p_maxSamples;
        m_device->m_offscreenSampleCount = VK_SAMPLE_COUNT_1_BIT;
        ASSERT_TRUE(m_device->createOffscreenRenderPass()) << logText();
    }

    // Starts empty, is filled by prepareLinearTarget() and released in TearDown(). Releasing an
    // empty target has to work, since some tests release before they prepare.
    VulkanGraphicsDevice::LinearTarget m_target;
};

TEST_F(VulkanLinearTargetsTest, SameSizeKeepsTheTargetAnotherSizeReplacesAllFour)
{
    makeRenderPass(4);
    ASSERT_TRUE(m_device->prepareLinearTarget(m_target, 40, 30)) << logText();
    // This copies pointers and handles, not the textures. Once the target is replaced, the copy
    // serves for comparison only and must not be dereferenced.
    const VulkanGraphicsDevice::LinearTarget first = m_target;
    ASSERT_NE(nullptr, first.m_colorTexture);
    // The colour texture is ready to be sampled straight after it is made, before anything has
    // been drawn into it.
    EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL), first.m_colorTexture->m_vkImageLayout);
    const size_t images = m_hooks->m_images.size();

    ASSERT_TRUE(m_device->prepareLinearTarget(m_target, 40, 30));
    // An unchanged count shows that no image was created at all, which comparing the pointers
    // alone would not prove.
    EXPECT_EQ(images, m_hooks->m_images.size());
    EXPECT_EQ(1u, m_hooks->m_framebuffers.size());
    EXPECT_EQ(first.m_framebuffer, m_target.m_framebuffer);
    EXPECT_EQ(first.m_colorTexture, m_target.m_colorTexture);

    // Only the height differs, and by one: a change in either dimension is enough for a
    // replacement.
    ASSERT_TRUE(m_device->prepareLinearTarget(m_target, 40, 31)) << logText();
    // The old and new pointers are sure to differ only if the new textures are made before the old
    // ones are freed, as a freed address can be handed out again.
    EXPECT_NE(first.m_colorTexture, m_target.m_colorTexture);
    EXPECT_NE(first.m_multisampleColorTexture, m_target.m_multisampleColorTexture);
    EXPECT_NE(first.m_depthTexture, m_target.m_depthTexture);
    EXPECT_NE(first.m_framebuffer, m_target.m_framebuffer);
    EXPECT_EQ(31u, m_target.m_colorTexture->getHeight());
    EXPECT_EQ(1u, m_hooks->m_destroyedFramebuffers.count(first.m_framebuffer));
    // Only the new target's three images and views remain.
    EXPECT_EQ(3u, m_hooks->liveImages());
    EXPECT_EQ(3u, m_hooks->liveViews());
    EXPECT_EQ(1u, m_hooks->liveFramebuffers());
}

// One sample: colour and depth; four: multisampled colour, depth and the
// single-sample colour as resolve target.
TEST_F(VulkanLinearTargetsTest, AttachmentsFollowTheSampleCount)
{
    // The maximum asked for, the sample count the pass should end up with, and the number of views
    // in the framebuffer.
    struct Row {
        uint32_t m_maxSamples;
        uint32_t m_samples;
        size_t m_attachments;
    };
    for (const Row& row : {Row{1, 1, 2}, Row{4, 4, 3}}) {
        SCOPED_TRACE(testing::Message() << row.m_samples << " samples");
        // Both rows use 24 by 16, and a target is kept while its size holds. Without this release
        // the second row would still see the target made for the one-sample pass.
        m_device->releaseLinearTarget(m_target);
        makeRenderPass(row.m_maxSamples);
        ASSERT_EQ(row.m_samples, m_device->m_offscreenSampleCount);
        ASSERT_TRUE(m_device->prepareLinearTarget(m_target, 24, 16)) << logText();
        const CapturedFramebuffer* framebuffer = m_hooks->framebuffer(m_target.m_framebuffer);
        ASSERT_NE(nullptr, framebuffer);
        EXPECT_EQ(m_device->m_vkOffscreenRenderPass, framebuffer->m_renderPass);
        EXPECT_EQ(24u, framebuffer->m_width);
        EXPECT_EQ(16u, framebuffer->m_height);
        EXPECT_EQ(1u, framebuffer->m_layers);
        ASSERT_EQ(row.m_attachments, framebuffer->m_attachments.size());
        std::vector<VkImageView> expected;
        if (row.m_samples == 1) {
            EXPECT_EQ(nullptr, m_target.m_multisampleColorTexture);
            // Framebuffer views match the attachments of the render pass by index, so their order
            // is checked as well as their number: colour is 0 and depth is 1.
            expected = {m_target.m_colorTexture->m_vkImageView, m_target.m_depthTexture->m_vkImageView};
        } else {
            ASSERT_NE(nullptr, m_target.m_multisampleColorTexture);
            // The multisampled colour takes index 0 here, depth stays at 1, and the texture that
            // is sampled later moves to 2 as the resolve target.
            expected = {m_target.m_multisampleColorTexture->m_vkImageView, m_target.m_depthTexture->m_vkImageView,
                        m_target.m_colorTexture->m_vkImageView};
            const VkImageCreateInfo* multisample = m_hooks->imageInfo(m_target.m_multisampleColorTexture->m_vkImage);
            ASSERT_NE(nullptr, multisample);
            EXPECT_EQ(VK_SAMPLE_COUNT_4_BIT, multisample->samples);
            // This image is only drawn into and resolved, so it lacks the sampled usage that the
            // single-sample colour texture has.
            EXPECT_EQ(VkImageUsageFlags(VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT), multisample->usage);
            EXPECT_EQ(VkFormat(m_device->m_offscreenColorFormat), multisample->format);
        }
        EXPECT_EQ(expected, framebuffer->m_attachments);
        const VkImageCreateInfo* color = m_hooks->imageInfo(m_target.m_colorTexture->m_vkImage);
        ASSERT_NE(nullptr, color);
        EXPECT_EQ(VK_SAMPLE_COUNT_1_BIT, color->samples);
        EXPECT_EQ(VkImageUsageFlags(VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT), color->usage);
        const VkImageCreateInfo* depth = m_hooks->imageInfo(m_target.m_depthTexture->m_vkImage);
        ASSERT_NE(nullptr, depth);
        // The Vulkan sample flags have the value of their count, 4 for four samples, so the cast
        // is exact. Depth must have as many samples as the colour image drawn with it.
        EXPECT_EQ(VkSampleCountFlagBits(row.m_samples), depth->samples);
        EXPECT_EQ(VkFormat(m_device->m_depthFormat), depth->format);
        EXPECT_EQ(VkImageUsageFlags(VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT), depth->usage);
    }
}

// The depth texture's view takes the stencil aspect too for the formats
// with stencil.
TEST_F(VulkanLinearTargetsTest, DepthAspectFollowsTheDepthFormat)
{
    struct Row {
        VkFormat m_format;
        VkImageAspectFlags m_aspect;
    };
    const Row rows[] = {{VK_FORMAT_D24_UNORM_S8_UINT, VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT},
                        {VK_FORMAT_D32_SFLOAT_S8_UINT, VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT},
                        {VK_FORMAT_D32_SFLOAT, VK_IMAGE_ASPECT_DEPTH_BIT},
                        {VK_FORMAT_D16_UNORM, VK_IMAGE_ASPECT_DEPTH_BIT}};
    // Kept so that the device gets its own depth format back after the loop has overwritten it.
    const uint32_t frameDepthFormat = m_device->m_depthFormat;
    int tried = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "depth format " << row.m_format);
        // A device need not offer each of these formats as a depth attachment, so those it lacks
        // are skipped and not counted.
        if (!supports(row.m_format, VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT)) {
            continue;
        }
        ++tried;
        m_device->releaseLinearTarget(m_target);
        // The format is set before the pass is made, because the render pass and the depth texture
        // must agree on it. The old target is released first, as its size is the same in each row
        // and it would be kept.
        m_device->m_depthFormat = row.m_format;
        makeRenderPass(1);
        ASSERT_TRUE(m_device->prepareLinearTarget(m_target, 12, 12)) << logText();
        const VkImageViewCreateInfo* view = m_hooks->viewInfo(m_target.m_depthTexture->m_vkImageView);
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(row.m_format, view->format);
        EXPECT_EQ(row.m_aspect, view->subresourceRange.aspectMask);
    }
    // Vulkan requires D16 and at least one of the two formats with stencil, so two rows can run on
    // any device. This keeps the test from passing with nothing tried.
    EXPECT_GE(tried, 2);
    m_device->m_depthFormat = frameDepthFormat;
}

// A failure while the new target is made keeps the old one and leaves
// nothing of the new one.
TEST_F(VulkanLinearTargetsTest, FailedReplacementKeepsTheOldTarget)
{
    // Four samples give the target all three textures, so each of the creation steps in the rows
    // below takes place.
    makeRenderPass(4);
    ASSERT_TRUE(m_device->prepareLinearTarget(m_target, 20, 20)) << logText();
    const VulkanGraphicsDevice::LinearTarget first = m_target;
    struct Row {
        // The Vulkan call that fails, and how many calls of it succeed before that. With
        // vkCreateImage and 1, the first image is made and the second fails.
        const char* m_call;
        int m_passing;
    };
    // The colour texture, the multisample texture, the depth texture, the
    // framebuffer.
    const Row rows[] = {{"vkCreateImage", 0}, {"vkCreateImage", 1}, {"vkCreateImageView", 2},
                        {"vkCreateFramebuffer", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_call << " after " << row.m_passing);
        // Failures and call counts of the row before are dropped, so m_passing counts from the
        // start of this attempt.
        m_hooks->m_failures.clear();
        m_hooks->m_calls.clear();
        m_hooks->failCall(row.m_call, row.m_passing, VK_ERROR_OUT_OF_DEVICE_MEMORY);
        // The width of 33 differs from the kept 20, so a replacement is tried. As each attempt
        // fails, the target stays at 20 by 20 and the same size works for the next row.
        EXPECT_FALSE(m_device->prepareLinearTarget(m_target, 33, 20));
        EXPECT_EQ(first.m_colorTexture, m_target.m_colorTexture);
        EXPECT_EQ(first.m_multisampleColorTexture, m_target.m_multisampleColorTexture);
        EXPECT_EQ(first.m_depthTexture, m_target.m_depthTexture);
        EXPECT_EQ(first.m_framebuffer, m_target.m_framebuffer);
        // The three live images and views are those of the old target. In the last row three new
        // textures exist when the framebuffer fails, and all of them must be gone again.
        EXPECT_EQ(3u, m_hooks->liveImages());
        EXPECT_EQ(3u, m_hooks->liveViews());
        EXPECT_EQ(1u, m_hooks->liveFramebuffers());
    }
    m_hooks->m_failures.clear();
}

// Without the render pass (or a device) no target can be made.
TEST_F(VulkanLinearTargetsTest, NoRenderPassNoTarget)
{
    // The fixture's setup makes no offscreen pass, which is why the other tests call
    // makeRenderPass() first.
    ASSERT_EQ(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);
    EXPECT_FALSE(m_device->prepareLinearTarget(m_target, 20, 20));
    EXPECT_EQ(nullptr, m_target.m_colorTexture);
    // The refusal comes before any image is created, so there is nothing to undo.
    EXPECT_EQ(0u, m_hooks->m_images.size());
}

}  // namespace test_vulkan_linear_targets
