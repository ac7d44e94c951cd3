// The two render passes of offscreen 3D rendering, made on first need: the
// colour pass of linear targets and the depth-only pass of shadow atlases.
// Their formats and sample count stay in the device as the fall-back
// values of a later creation.
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace {

// Sampled image, colour attachment, colour blending and linear filtering.
const VkFormatFeatureFlags g_offscreenColorFeatures = VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT |
                                                      VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT |
                                                      VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BLEND_BIT |
                                                      VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT;

// Both passes build their attachments here. The undefined initial layout lets the driver discard
// the old contents, which suits these uses: an attachment is either cleared at the start or, as
// resolve target, written at the end. Stencil contents are neither loaded nor kept.
VkAttachmentDescription offscreenRenderPassAttachment(VkFormat p_format, uint32_t p_samples, VkAttachmentLoadOp p_load,
                                                      VkAttachmentStoreOp p_store, VkImageLayout p_finalLayout)
{
    VkAttachmentDescription attachment = {};
    attachment.format = p_format;
    attachment.samples = static_cast<VkSampleCountFlagBits>(p_samples);
    attachment.loadOp = p_load;
    attachment.storeOp = p_store;
    attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachment.finalLayout = p_finalLayout;
    return attachment;
}

}  // namespace

namespace vek {

// Chooses the colour format and then the sample count, and builds a pass of one subpass from them.
// Both choices are stored in the device because prepareLinearTarget has to create its textures
// with exactly the same values.
bool_t VulkanGraphicsDevice::createOffscreenRenderPass()
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return 0;
    }
    if (m_depthFormat == 0) {
        VEK_LOG_WARN("There is no depth format before the rendering surface. Unable to create offscreen render pass");
        return 0;
    }
    uint32_t colorFormat = m_offscreenColorFormat;
    // Half-float comes first because it keeps linear values above 1 and finer dark steps; 8 bits
    // per channel is the second choice. When neither qualifies, the format of an earlier creation
    // stays in use, and 0 means there is none.
    for (const VkFormat candidate : {VK_FORMAT_R16G16B16A16_SFLOAT, VK_FORMAT_R8G8B8A8_UNORM}) {
        VkFormatProperties properties = {};
        m_vk.vkGetPhysicalDeviceFormatProperties(m_vkPhysicalDevice, candidate, &properties);
        // Comparing with the full mask demands all four features; a test for non-zero would accept
        // a format that has just one of them.
        if ((properties.optimalTilingFeatures & g_offscreenColorFeatures) == g_offscreenColorFeatures) {
            colorFormat = candidate;
            break;
        }
    }
    if (colorFormat == 0) {
        VEK_LOG_WARN("No colour format can be rendered into and sampled. Unable to create offscreen render pass");
        return 0;
    }
    m_offscreenColorFormat = colorFormat;

    VkImageFormatProperties colorProperties = {};
    VkImageFormatProperties depthProperties = {};
    // Colour and depth are asked separately because the attachments of the subpass share one
    // sample count, which both formats have to support.
    const VkResult colorQuery = m_vk.vkGetPhysicalDeviceImageFormatProperties(
        m_vkPhysicalDevice, static_cast<VkFormat>(colorFormat), VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL,
        VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, 0, &colorProperties);
    const VkResult depthQuery = m_vk.vkGetPhysicalDeviceImageFormatProperties(
        m_vkPhysicalDevice, static_cast<VkFormat>(m_depthFormat), VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL,
        VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, 0, &depthProperties);
    if (colorQuery == VK_SUCCESS && depthQuery == VK_SUCCESS) {
        // The counts are bit masks in which the bit for n samples has the value n. Colour counts
        // of 1, 2, 4 and 8 (15) and depth counts of 1 and 2 (3) have 3 in common, so 4 is not
        // available and 2 is taken.
        const VkSampleCountFlags counts = colorProperties.sampleCounts & depthProperties.sampleCounts;
        // Four samples are the most that is chosen, even if m_maxSampleCount is 8. When no case
        // applies, or a query failed, m_offscreenSampleCount keeps the value it had.
        if (m_maxSampleCount >= 4) {
            if ((counts & VK_SAMPLE_COUNT_4_BIT) != 0) {
                m_offscreenSampleCount = VK_SAMPLE_COUNT_4_BIT;
            } else if ((counts & VK_SAMPLE_COUNT_2_BIT) != 0) {
                m_offscreenSampleCount = VK_SAMPLE_COUNT_2_BIT;
            }
        } else if (m_maxSampleCount >= 2 && (counts & VK_SAMPLE_COUNT_2_BIT) != 0) {
            m_offscreenSampleCount = VK_SAMPLE_COUNT_2_BIT;
        }
    }
    const uint32_t samples = m_offscreenSampleCount;
    const bool_t multisampled = samples != VK_SAMPLE_COUNT_1_BIT;

    VkAttachmentDescription attachments[3];
    // With multisampling the samples are needed only until the resolve, so they are not stored.
    // Without it this attachment is the final picture, so it is stored and left in the layout for
    // sampling.
    attachments[0] = offscreenRenderPassAttachment(
        static_cast<VkFormat>(colorFormat), samples, VK_ATTACHMENT_LOAD_OP_CLEAR,
        multisampled ? VK_ATTACHMENT_STORE_OP_DONT_CARE : VK_ATTACHMENT_STORE_OP_STORE,
        multisampled ? VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    // Depth serves only the tests within this pass, so it is cleared at the start and dropped at
    // the end.
    attachments[1] = offscreenRenderPassAttachment(static_cast<VkFormat>(m_depthFormat), samples,
                                                   VK_ATTACHMENT_LOAD_OP_CLEAR, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                                                   VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
    // The resolve writes this attachment, so loading its old contents would be wasted work. It is
    // filled in every time but counted only with multisampling, through attachmentCount below.
    attachments[2] = offscreenRenderPassAttachment(static_cast<VkFormat>(colorFormat), VK_SAMPLE_COUNT_1_BIT,
                                                   VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_STORE_OP_STORE,
                                                   VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    const VkAttachmentReference colorReference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference depthReference = {1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference resolveReference = {2, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass = {};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colorReference;
    // A null here switches the resolve off; otherwise the subpass averages the samples of
    // attachment 0 into attachment 2 when it ends.
    subpass.pResolveAttachments = multisampled ? &resolveReference : nullptr;
    subpass.pDepthStencilAttachment = &depthReference;
    // Makes the colour writes finish and become visible before later fragment shaders sample the
    // target. The resolve belongs to the colour output stage too, so the same dependency covers
    // it.
    VkSubpassDependency dependency = {};
    dependency.srcSubpass = 0;
    dependency.dstSubpass = VK_SUBPASS_EXTERNAL;
    dependency.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dependency.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    dependency.dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
    dependency.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    VkRenderPassCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = multisampled ? 3 : 2;
    info.pAttachments = attachments;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 1;
    info.pDependencies = &dependency;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkCreateRenderPass(m_vkDevice, &info, nullptr, &renderPass);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateRenderPass returned error: 0x%X", static_cast<unsigned>(result));
        return 0;
    }
    // A pass made before is replaced, not leaked.
    if (m_vkOffscreenRenderPass != VK_NULL_HANDLE) {
        m_vk.vkDestroyRenderPass(m_vkDevice, m_vkOffscreenRenderPass, nullptr);
    }
    m_vkOffscreenRenderPass = renderPass;
    return 1;
}

// Builds the pass that draws depth alone into a single-sampled image which shaders read
// afterwards. The chosen format stays in m_depthOnlyFormat.
bool_t VulkanGraphicsDevice::createDepthOnlyRenderPass()
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return 0;
    }
    // The query succeeds only if an image can be both a depth attachment and sampled. 32-bit float
    // is tried first for its precision, then 16 bits; if neither works, the format of an earlier
    // creation is used when there is one.
    for (const VkFormat candidate : {VK_FORMAT_D32_SFLOAT, VK_FORMAT_D16_UNORM}) {
        VkImageFormatProperties properties = {};
        if (m_vk.vkGetPhysicalDeviceImageFormatProperties(
                m_vkPhysicalDevice, candidate, VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL,
                VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, 0,
                &properties) == VK_SUCCESS) {
            m_depthOnlyFormat = candidate;
            break;
        }
    }
    if (m_depthOnlyFormat == 0) {
        VEK_LOG_WARN("No depth format can be rendered into and sampled. Unable to create depth-only render pass");
        return 0;
    }
    // Unlike the depth of the colour pass, this one is the result: it is stored and ends in a
    // read-only layout that shaders can sample.
    const VkAttachmentDescription attachment = offscreenRenderPassAttachment(
        static_cast<VkFormat>(m_depthOnlyFormat), VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_CLEAR,
        VK_ATTACHMENT_STORE_OP_STORE, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
    const VkAttachmentReference depthReference = {0, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    // The zeroed description leaves the colour attachment count at 0, so the pass writes nothing
    // but depth.
    VkSubpassDescription subpass = {};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.pDepthStencilAttachment = &depthReference;
    // Depth is cleared and tested in the early stage and can be written as late as the late one,
    // so both dependencies name the two stages together.
    const VkPipelineStageFlags depthTests =
        VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    VkSubpassDependency dependencies[2] = {};
    // Before the pass: fragment shaders that still sample the image from earlier work have to
    // finish before the clear overwrites it.
    dependencies[0].srcSubpass = VK_SUBPASS_EXTERNAL;
    dependencies[0].dstSubpass = 0;
    dependencies[0].srcStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
    dependencies[0].srcAccessMask = VK_ACCESS_SHADER_READ_BIT;
    dependencies[0].dstStageMask = depthTests;
    dependencies[0].dstAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    // After the pass: the depth writes have to be finished and visible before a later fragment
    // shader reads the shadows.
    dependencies[1].srcSubpass = 0;
    dependencies[1].dstSubpass = VK_SUBPASS_EXTERNAL;
    dependencies[1].srcStageMask = depthTests;
    dependencies[1].srcAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    dependencies[1].dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
    dependencies[1].dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    VkRenderPassCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = 1;
    info.pAttachments = &attachment;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = dependencies;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkCreateRenderPass(m_vkDevice, &info, nullptr, &renderPass);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateRenderPass returned error: 0x%X", static_cast<unsigned>(result));
        return 0;
    }
    // The old pass is destroyed only after the new one exists, so a failed creation keeps the
    // handle that was there.
    if (m_vkDepthOnlyRenderPass != VK_NULL_HANDLE) {
        m_vk.vkDestroyRenderPass(m_vkDevice, m_vkDepthOnlyRenderPass, nullptr);
    }
    m_vkDepthOnlyRenderPass = renderPass;
    return 1;
}

// Makes the pass on the first call and costs one comparison afterwards. While no depth format is
// known it returns 0 quietly, without the warning that createOffscreenRenderPass would log, so it
// can be called again once the format is set.
bool_t VulkanGraphicsDevice::prepareLinearTargetRenderPass()
{
    if (m_vkOffscreenRenderPass != VK_NULL_HANDLE) {
        return 1;
    }
    return m_depthFormat != 0 ? createOffscreenRenderPass() : 0;
}

// The depth-only pass chooses its own format, so it does not have to wait for m_depthFormat as the
// colour pass does. After a failure the handle stays null and the next call tries again.
bool_t VulkanGraphicsDevice::prepareShadowRenderPass()
{
    if (m_vkDepthOnlyRenderPass != VK_NULL_HANDLE) {
        return 1;
    }
    return createDepthOnlyRenderPass();
}

}  // namespace vek
