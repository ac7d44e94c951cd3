// Target textures on the real device: what they are made of, that a failure
// at any step leaves nothing behind, and that they do not keep the device
// alive.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/targets/vek_test_vulkan_targets_setup.h"

namespace test_vulkan_target_textures {

using namespace vek;
using namespace vek_test;

// Makes target textures through the device and checks them against the create infos that the hooks
// recorded for their image and view. The reference count of the device is compared before and
// after, since a texture refers to its device without being counted. Other tests make one creation
// step fail at a time, or ask for a texture that cannot be made, and expect a null result. The
// last test fills the places where the device itself holds targets and then releases it. The
// hooks' counts of live objects show whether anything was left behind.
class VulkanTargetTexturesTest : public VulkanTargetsTest {};

TEST_F(VulkanTargetTexturesTest, TextureHasTheAskedFormatUsageAspectAndSamples)
{
    // The first four fields are arguments of the creation. The last is the format feature that the
    // device must offer for the row to run at all.
    struct Row {
        VkFormat m_format;
        VkImageUsageFlags m_usage;
        VkImageAspectFlags m_aspect;
        VkSampleCountFlagBits m_samples;
        VkFormatFeatureFlags m_needed;
    };
    // The rows cover colour that is sampled, multisampled colour that is purely an attachment,
    // sampled depth, and multisampled depth with stencil, whose view must name both aspects.
    const Row rows[] = {
        {VK_FORMAT_R16G16B16A16_SFLOAT, VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
         VK_IMAGE_ASPECT_COLOR_BIT, VK_SAMPLE_COUNT_1_BIT, VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT},
        {VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
         VK_SAMPLE_COUNT_4_BIT, VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT},
        {VK_FORMAT_D32_SFLOAT, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
         VK_IMAGE_ASPECT_DEPTH_BIT, VK_SAMPLE_COUNT_1_BIT, VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT},
        {VK_FORMAT_D24_UNORM_S8_UINT, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
         VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, VK_SAMPLE_COUNT_4_BIT,
         VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT},
    };
    // Taken before any texture exists and compared twice below: while the textures live and after
    // their release.
    const uint32_t deviceReferences = m_device->getReferenceCount();
    int made = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "format " << row.m_format);
        // Support for some of these formats, such as D24 with stencil, is optional in Vulkan, so a
        // row is skipped where the device lacks it.
        if (!supports(row.m_format, row.m_needed)) {
            continue;
        }
        // Width and height differ, so that swapping them anywhere on the way would be noticed.
        VulkanImageTexture2D* texture =
            keep(m_device->createTargetTexture(37, 21, row.m_format, row.m_usage, row.m_aspect, row.m_samples));
        ASSERT_NE(nullptr, texture) << logText();
        ++made;
        EXPECT_EQ(37u, texture->getWidth());
        EXPECT_EQ(21u, texture->getHeight());
        // Nothing has been drawn yet. This agrees with the render passes, whose attachments start
        // from the undefined layout, so no transition is needed before the first use.
        EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_UNDEFINED), texture->m_vkImageLayout);
        EXPECT_EQ(m_device->getTopLevelInterface(), texture->getGraphicsDevice(0));
        EXPECT_NE(VK_NULL_HANDLE, texture->m_vkImageMemory);
        // Memory type indices differ between devices. The expected one is therefore looked up from
        // the memory types that this image accepts instead of being written as a number.
        uint32_t deviceLocal = 0;
        ASSERT_TRUE(m_device->findMemoryType(texture->m_vkMemoryRequirements.memoryTypeBits,
                                             VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, deviceLocal));
        EXPECT_EQ(deviceLocal, texture->m_memoryTypeIndex);

        const VkImageCreateInfo* image = m_hooks->imageInfo(texture->m_vkImage);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(VK_IMAGE_TYPE_2D, image->imageType);
        EXPECT_EQ(row.m_format, image->format);
        EXPECT_EQ(37u, image->extent.width);
        EXPECT_EQ(21u, image->extent.height);
        EXPECT_EQ(1u, image->extent.depth);
        EXPECT_EQ(1u, image->mipLevels);
        EXPECT_EQ(1u, image->arrayLayers);
        EXPECT_EQ(row.m_samples, image->samples);
        EXPECT_EQ(VK_IMAGE_TILING_OPTIMAL, image->tiling);
        EXPECT_EQ(row.m_usage, image->usage);
        EXPECT_EQ(VK_SHARING_MODE_EXCLUSIVE, image->sharingMode);
        EXPECT_EQ(VK_IMAGE_LAYOUT_UNDEFINED, image->initialLayout);

        const VkImageViewCreateInfo* view = m_hooks->viewInfo(texture->m_vkImageView);
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(texture->m_vkImage, view->image);
        EXPECT_EQ(VK_IMAGE_VIEW_TYPE_2D, view->viewType);
        EXPECT_EQ(row.m_format, view->format);
        // The aspect is taken from the request and not derived from the format: D32 is asked for
        // with depth alone, D24 with depth and stencil.
        EXPECT_EQ(row.m_aspect, view->subresourceRange.aspectMask);
        EXPECT_EQ(0u, view->subresourceRange.baseMipLevel);
        EXPECT_EQ(1u, view->subresourceRange.levelCount);
        EXPECT_EQ(0u, view->subresourceRange.baseArrayLayer);
        EXPECT_EQ(1u, view->subresourceRange.layerCount);
        // Vulkan requires identity swizzles for a view that is used as a framebuffer attachment.
        EXPECT_EQ(VK_COMPONENT_SWIZZLE_IDENTITY, view->components.r);
        EXPECT_EQ(VK_COMPONENT_SWIZZLE_IDENTITY, view->components.a);
    }
    // Keeps the test from passing with hardly anything checked: at most one of the four rows may
    // be skipped.
    EXPECT_GE(made, 3);
    // The textures hold the device without keeping it alive.
    EXPECT_EQ(deviceReferences, m_device->getReferenceCount());
    // Released here by hand so that the counts below can be checked; the list is then emptied
    // because its pointers are no longer valid.
    for (VulkanImageTexture2D* texture : m_textures) {
        texture->release();
    }
    m_textures.clear();
    // Releasing must not lower the count either, since the textures never raised it.
    EXPECT_EQ(deviceReferences, m_device->getReferenceCount());
    EXPECT_EQ(0u, m_hooks->liveImages());
    EXPECT_EQ(0u, m_hooks->liveViews());
}

// Each step that can fail: no texture, no image or view left, the memory
// back in the device's pool, the device's count untouched.
TEST_F(VulkanTargetTexturesTest, FailureAtAnyStepLeavesNothing)
{
    // Two sets of hooks are in play: a failing vkAllocateMemory is set on the first, and the other
    // three steps on the second.
    VulkanCallHooks& memoryHooks = installVulkanCallHooks(m_device);
    TargetHooks& hooks = installTargetHooks(m_device);
    // In the order in which a texture is built, so every later row has more finished work to undo:
    // at vkCreateImageView the image exists and its memory is bound.
    const char* const steps[] = {"vkCreateImage", "vkAllocateMemory", "vkBindImageMemory", "vkCreateImageView"};
    const uint32_t deviceReferences = m_device->getReferenceCount();
    // Grows by 40 before each request, so the four sizes are 101, 141, 181 and 221.
    uint32_t size = 61;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        // Both lists are cleared first, so that exactly one step fails in a round.
        memoryHooks.m_failures.clear();
        hooks.m_failures.clear();
        if (std::string(step) == "vkAllocateMemory") {
            memoryHooks.m_failures[step] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
        } else {
            hooks.failCall(step, 0, VK_ERROR_OUT_OF_HOST_MEMORY);
        }
        // A size of its own, so that no pooled block answers the request.
        size += 40;
        // Compared after the call to tell whether this round got as far as a new memory block.
        const size_t allocations = memoryHooks.m_allocationSizes.size();
        EXPECT_EQ(nullptr, m_device->createTargetTexture(size, size, VK_FORMAT_R8G8B8A8_UNORM,
                                                         VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                                                         VK_IMAGE_ASPECT_COLOR_BIT, VK_SAMPLE_COUNT_1_BIT));
        EXPECT_EQ(0u, hooks.liveImages());
        EXPECT_EQ(0u, hooks.liveViews());
        EXPECT_EQ(deviceReferences, m_device->getReferenceCount());
        // A block that was allocated waits in the pool for reuse.
        if (memoryHooks.m_allocationSizes.size() > allocations) {
            // Adds up the blocks of all the pool's lists. The check is for at least one, because
            // blocks from earlier rounds may be waiting there too.
            size_t pooled = 0;
            for (auto it = m_device->m_freeDeviceMemory.begin(); it != m_device->m_freeDeviceMemory.end(); ++it) {
                pooled += size_t(it->m_second->getSize());
            }
            EXPECT_GE(pooled, 1u);
        }
    }
    // The view is reached in the last round alone, as the earlier ones stop before it. The image
    // is asked for in all four, the failing call included.
    EXPECT_EQ(1, hooks.m_calls["vkCreateImageView"]);
    EXPECT_EQ(4, hooks.m_calls["vkCreateImage"]);
    memoryHooks.m_failures.clear();
    hooks.m_failures.clear();
}

// A width of 0 must be refused before Vulkan is asked for an image. The second device is used just
// as createDevice returns it, and must answer null as well.
TEST_F(VulkanTargetTexturesTest, ZeroSizeOrNoDeviceMakesNothing)
{
    EXPECT_EQ(nullptr, m_device->createTargetTexture(0, 8, VK_FORMAT_R8G8B8A8_UNORM,
                                                     VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                                                     VK_SAMPLE_COUNT_1_BIT));
    EXPECT_EQ(0, m_hooks->m_calls["vkCreateImage"]);
    VulkanGraphicsDevice* fresh = createDevice();
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(nullptr, fresh->createTargetTexture(8, 8, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                                                  VK_IMAGE_ASPECT_COLOR_BIT, VK_SAMPLE_COUNT_1_BIT));
    fresh->release();
}

// A device whose targets are still held by itself (linear targets, the
// atlas pool, the last atlas) is destroyed by its last release.
TEST_F(VulkanTargetTexturesTest, DeviceHoldingItsTargetsIsStillDestroyed)
{
    // Both passes come first: the linear target is prepared for the one, and the atlas below takes
    // its format and its framebuffer's pass from the other.
    ASSERT_TRUE(m_device->prepareLinearTargetRenderPass()) << logText();
    ASSERT_TRUE(m_device->prepareShadowRenderPass()) << logText();
    m_device->m_linearTargets.pushBack(VulkanGraphicsDevice::LinearTarget());
    ASSERT_TRUE(m_device->prepareLinearTarget(m_device->m_linearTargets.getData()[0], 30, 20)) << logText();
    VulkanImageTexture2D* atlas =
        m_device->createTargetTexture(64, 64, VkFormat(m_device->m_depthOnlyFormat),
                                      VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                                      VK_IMAGE_ASPECT_DEPTH_BIT, VK_SAMPLE_COUNT_1_BIT);
    ASSERT_NE(nullptr, atlas);
    // The create info stores a pointer to this handle, so the variable has to live until the
    // framebuffer is made.
    VkImageView view = atlas->m_vkImageView;
    VkFramebufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    // The framebuffer must fit this pass, with its one depth attachment, and may not be larger
    // than the 64 by 64 atlas.
    info.renderPass = m_device->m_vkDepthOnlyRenderPass;
    info.attachmentCount = 1;
    info.pAttachments = &view;
    info.width = 64;
    info.height = 64;
    info.layers = 1;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    ASSERT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateFramebuffer(m_device->m_vkDevice, &info, nullptr, &framebuffer));
    // The atlas ends up with two holders. The reference from its creation goes to the pool and
    // this one belongs to m_lastShadowAtlas; without it the two releases would drop one reference
    // too many.
    atlas->addRef();
    m_device->m_lastShadowAtlas = atlas;
    // The depth-only pass exists and the pool is empty, so the atlas is kept there and not
    // destroyed at once.
    m_device->recycleShadowTarget(atlas, framebuffer);

    m_drawable->release();
    m_drawable = nullptr;
    releaseDevice();
    // If the textures counted as references to the device, device and textures would keep each
    // other alive and this would stay 0.
    EXPECT_EQ(1, m_hooks->m_destroyedDevices);
    EXPECT_EQ(0u, m_hooks->liveImages());
    EXPECT_EQ(0u, m_hooks->liveViews());
    EXPECT_EQ(0u, m_hooks->liveFramebuffers());
    EXPECT_EQ(0u, m_hooks->liveRenderPasses());
}

}  // namespace test_vulkan_target_textures
