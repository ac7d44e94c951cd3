/*
 * Owns the Vulkan objects the filters share: set layout, pipeline layout, descriptor pool,
 * sampler, the three pipelines and a scratch texture of surface size. initFilterResources creates
 * whatever is still null, so it can be called repeatedly and resumes after a failure. Descriptor
 * sets then come from the pool, and each one holds a reference to its texture until
 * releaseFilterTextures drops them. The scratch texture follows the surface size and swapchain
 * format, and releaseFilterResources takes everything down and leaves the handles null for a new
 * start.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstring>

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/filters/vek_vulkan_filter_shaders.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

// Sizes the pool in both sets and descriptors, which match because a set has one binding, and also
// bounds the counter in allocateFilterDescriptorSet.
const uint32_t g_filterDescriptorSetsPerFrame = 128;
// Must stay equal to the limit recordFilterDraw checks against, or a push it accepts could overrun
// the layout's range. The filter shaders use at most 16 of these bytes.
const uint32_t g_filterPushConstantsSize = 32;

}  // namespace

namespace vek {

// Succeeds only when all three pipelines exist as well. Objects made before a failure are kept,
// and the next call skips them. The order matters, since the pipeline layout needs the set layout
// and the pipelines need the pipeline layout.
bool_t VulkanGraphicsDevice::initFilterResources()
{
    if (m_vkWindowRenderPass == VK_NULL_HANDLE) {
        return 0;
    }
    VkResult result = VK_SUCCESS;
    if (m_vkFilterDescriptorSetLayout == VK_NULL_HANDLE) {
        VkDescriptorSetLayoutBinding binding = {};
        // Matches binding 0 of imageTexture in the image mask and blur shaders. The colour mask
        // shares the layout without using it.
        binding.binding = 0;
        binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        binding.descriptorCount = 1;
        binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        VkDescriptorSetLayoutCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        info.bindingCount = 1;
        info.pBindings = &binding;
        // Created into a local so that the member changes only on success; a null member therefore
        // reliably means not created yet. The objects below follow the same pattern.
        VkDescriptorSetLayout layout = VK_NULL_HANDLE;
        result = m_vk.vkCreateDescriptorSetLayout(m_vkDevice, &info, nullptr, &layout);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreateDescriptorSetLayout returned error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
        m_vkFilterDescriptorSetLayout = layout;
    }
    if (m_vkFilterPipelineLayout == VK_NULL_HANDLE) {
        VkPushConstantRange range = {};
        range.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        range.offset = 0;
        range.size = g_filterPushConstantsSize;
        VkPipelineLayoutCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        info.setLayoutCount = 1;
        info.pSetLayouts = &m_vkFilterDescriptorSetLayout;
        info.pushConstantRangeCount = 1;
        info.pPushConstantRanges = &range;
        VkPipelineLayout layout = VK_NULL_HANDLE;
        result = m_vk.vkCreatePipelineLayout(m_vkDevice, &info, nullptr, &layout);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreatePipelineLayout returned error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
        m_vkFilterPipelineLayout = layout;
    }
    if (m_vkFilterDescriptorPool == VK_NULL_HANDLE) {
        VkDescriptorPoolSize size = {};
        size.type = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        size.descriptorCount = g_filterDescriptorSetsPerFrame;
        VkDescriptorPoolCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // Without the free-descriptor-set flag, single sets cannot be given back; they return only
        // when the pool is reset or destroyed.
        info.flags = 0;
        info.maxSets = g_filterDescriptorSetsPerFrame;
        info.poolSizeCount = 1;
        info.pPoolSizes = &size;
        VkDescriptorPool pool = VK_NULL_HANDLE;
        result = m_vk.vkCreateDescriptorPool(m_vkDevice, &info, nullptr, &pool);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreateDescriptorPool returned error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
        m_vkFilterDescriptorPool = pool;
        // The counter describes this pool, so a new pool has to start it at zero.
        m_filterDescriptorSetsUsed = 0;
    }
    if (m_vkFilterSampler == VK_NULL_HANDLE) {
        VkSamplerCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
        info.magFilter = VK_FILTER_LINEAR;
        info.minFilter = VK_FILTER_LINEAR;
        info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
        // The blur reads up to 8 texels past the edge. Clamping repeats the edge texel there,
        // where a repeating mode would bleed in the opposite side.
        info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        info.mipLodBias = 0.0f;
        info.anisotropyEnable = VK_FALSE;
        info.maxAnisotropy = 1.0f;
        info.compareEnable = VK_FALSE;
        info.compareOp = VK_COMPARE_OP_ALWAYS;
        // Both limits at 0 keep sampling on the base mip level.
        info.minLod = 0.0f;
        info.maxLod = 0.0f;
        info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
        info.unnormalizedCoordinates = VK_FALSE;
        VkSampler sampler = VK_NULL_HANDLE;
        result = m_vk.vkCreateSampler(m_vkDevice, &info, nullptr, &sampler);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreateSampler for FilterSampler returned error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
        m_vkFilterSampler = sampler;
    }
    // A pipeline that cannot be made now is tried again at the next call.
    if (m_vkColorMaskPipeline == VK_NULL_HANDLE) {
        m_vkColorMaskPipeline = createFilterPipeline(String(g_vulkanFilterColorMaskShader), 1);
    }
    if (m_vkImageMaskPipeline == VK_NULL_HANDLE) {
        m_vkImageMaskPipeline = createFilterPipeline(String(g_vulkanFilterImageMaskShader), 1);
    }
    // Built without blending: the blurred colour replaces the pixel, while the two masks are laid
    // over it.
    if (m_vkGaussianBlurPipeline == VK_NULL_HANDLE) {
        m_vkGaussianBlurPipeline = createFilterPipeline(String(g_vulkanFilterGaussianBlurShader), 0);
    }
    return m_vkColorMaskPipeline != VK_NULL_HANDLE && m_vkImageMaskPipeline != VK_NULL_HANDLE &&
                   m_vkGaussianBlurPipeline != VK_NULL_HANDLE
               ? 1
               : 0;
}

// Gives a set that points at the texture, or null when the texture, its view, the pool or the
// layout is missing, or when no set is left. The set belongs to the pool, so the caller does not
// free it.
VkDescriptorSet VulkanGraphicsDevice::allocateFilterDescriptorSet(VulkanImageTexture2D* p_texture)
{
    if (p_texture == nullptr || p_texture->m_vkImageView == VK_NULL_HANDLE ||
        m_vkFilterDescriptorPool == VK_NULL_HANDLE || m_vkFilterDescriptorSetLayout == VK_NULL_HANDLE) {
        return VK_NULL_HANDLE;
    }
    VkDescriptorSetAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocateInfo.descriptorPool = m_vkFilterDescriptorPool;
    allocateInfo.descriptorSetCount = 1;
    allocateInfo.pSetLayouts = &m_vkFilterDescriptorSetLayout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    // The count is tested first, so with 128 sets used Vulkan is not asked at all; the 128th set
    // is still granted, at a count of 127.
    if (m_filterDescriptorSetsUsed >= g_filterDescriptorSetsPerFrame ||
        m_vk.vkAllocateDescriptorSets(m_vkDevice, &allocateInfo, &set) != VK_SUCCESS) {
        VEK_LOG_WARN("Vulkan transition filter descriptor pool is exhausted for this frame");
        return VK_NULL_HANDLE;
    }
    ++m_filterDescriptorSetsUsed;
    VkDescriptorImageInfo imageInfo = {};
    imageInfo.sampler = m_vkFilterSampler;
    imageInfo.imageView = p_texture->m_vkImageView;
    // Takes the layout the texture records at this moment. Vulkan requires the image to be in that
    // layout when the draw runs, so any transition has to be recorded in the texture before the
    // set is requested.
    imageInfo.imageLayout = static_cast<VkImageLayout>(p_texture->m_vkImageLayout);
    VkWriteDescriptorSet write = {};
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = set;
    write.dstBinding = 0;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &imageInfo;
    m_vk.vkUpdateDescriptorSets(m_vkDevice, 1, &write, 0, nullptr);
    // The set stores only the raw image view, so this reference keeps the texture alive while the
    // GPU may still read it. releaseFilterTextures gives it back.
    p_texture->addRef();
    m_filterTextures.pushBack(p_texture);
    return set;
}

// Makes sure the scratch texture fits the surface and returns 0 when it cannot. After a resize
// from 1280x720 to 1920x1080 the size test fails and the texture is made anew; an unchanged
// surface reuses it.
bool_t VulkanGraphicsDevice::prepareFilterTexture()
{
    // A surface with a zero side cannot have an image; an existing scratch texture is left alone
    // in that case.
    if (m_surfaceWidth == 0 || m_surfaceHeight == 0 || m_swapchainFormat == 0) {
        return 0;
    }
    if (m_blurScratchTexture != nullptr && m_blurScratchTexture->getWidth() == m_surfaceWidth &&
        m_blurScratchTexture->getHeight() == m_surfaceHeight && m_blurScratchFormat == m_swapchainFormat) {
        return 1;
    }
    releaseBlurScratchTexture();
    // The target texture does not keep the device alive (the device owns it).
    VulkanImageTexture2D* texture =
        createTargetTexture(m_surfaceWidth, m_surfaceHeight, static_cast<VkFormat>(m_swapchainFormat),
                            VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                            VK_SAMPLE_COUNT_1_BIT);
    // The old texture is already gone here and the member is null, so the next call tries the
    // creation again.
    if (texture == nullptr) {
        return 0;
    }
    uint32_t pixelFormat = 0;
    // The pixel format is taken from the first four bytes of m_reserved0; copying them avoids any
    // alignment or aliasing trouble.
    std::memcpy(&pixelFormat, m_settings.m_reserved0, sizeof(pixelFormat));
    texture->setPixelFormat(static_cast<PixelFormatEnum>(pixelFormat));
    m_blurScratchTexture = texture;
    m_blurScratchFormat = m_swapchainFormat;
    return 1;
}

// The member is cleared before the reference is dropped, so it does not point at a released
// texture. Calling it with no texture only resets the format.
void VulkanGraphicsDevice::releaseBlurScratchTexture()
{
    VulkanImageTexture2D* texture = m_blurScratchTexture;
    m_blurScratchTexture = nullptr;
    m_blurScratchFormat = 0;
    if (texture != nullptr) {
        texture->release();
    }
}

// Drops one reference for each set handed out; a texture used by three sets is listed, and
// released, three times. The GPU must be done with those sets by then.
void VulkanGraphicsDevice::releaseFilterTextures()
{
    for (List<VulkanImageTexture2D*>::iterator it = m_filterTextures.begin(); it != m_filterTextures.end(); ++it) {
        if (*it != nullptr) {
            (*it)->release();
        }
    }
    m_filterTextures.clear();
}

// The first three calls run even without a device; the raw handles below are destroyed only while
// there is one. Each is nulled afterwards, so a second call skips them and initFilterResources can
// build them again.
void VulkanGraphicsDevice::releaseFilterResources()
{
    releaseDeferredObjects();
    destroyFilterPipelines();
    releaseBlurScratchTexture();
    if (m_vkDevice == VK_NULL_HANDLE) {
        return;
    }
    if (m_vkFilterSampler != VK_NULL_HANDLE) {
        m_vk.vkDestroySampler(m_vkDevice, m_vkFilterSampler, nullptr);
        m_vkFilterSampler = VK_NULL_HANDLE;
    }
    if (m_vkFilterDescriptorPool != VK_NULL_HANDLE) {
        // Destroying the pool frees all sets allocated from it, hence the counter reset. The GPU
        // must no longer be using them.
        m_vk.vkDestroyDescriptorPool(m_vkDevice, m_vkFilterDescriptorPool, nullptr);
        m_vkFilterDescriptorPool = VK_NULL_HANDLE;
        m_filterDescriptorSetsUsed = 0;
    }
    // Goes before the set layout it was built from, the reverse of the creation order.
    if (m_vkFilterPipelineLayout != VK_NULL_HANDLE) {
        m_vk.vkDestroyPipelineLayout(m_vkDevice, m_vkFilterPipelineLayout, nullptr);
        m_vkFilterPipelineLayout = VK_NULL_HANDLE;
    }
    if (m_vkFilterDescriptorSetLayout != VK_NULL_HANDLE) {
        m_vk.vkDestroyDescriptorSetLayout(m_vkDevice, m_vkFilterDescriptorSetLayout, nullptr);
        m_vkFilterDescriptorSetLayout = VK_NULL_HANDLE;
    }
}

}  // namespace vek
