// The filter resources on lavapipe: made once the frame render pass exists
// and again where a piece is missing, the built-in pipelines and their
// failures, the descriptor set of a texture, and their release with the
// device (validation errors, leaked objects included, fail every test).
#include <gtest/gtest.h>

#include <string>

#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/filters/vek_test_vulkan_filters_setup.h"
#include "vek_lib_vulkan/filters/vek_vulkan_filter_shaders.h"

namespace test_vulkan_filter_resources {

using namespace vek;

// Follows the device's filter objects from creation to release. prepareForRendering() or a frame
// has to come first, because initFilterResources() needs the render pass, and it then fills in
// whatever is null. Call hooks record the sampler and the descriptor writes. Two functions of this
// file replace entries in the device's table m_vk to force a pipeline failure or to notice the
// device's end. They share their state with the tests through globals, since a Vulkan function
// pointer carries no context.
class VulkanFilterResourcesTest : public vek_test::VulkanFiltersTest {};

const uint8_t g_filterResourcesGrey[4] = {128, 128, 128, 255};

// What the replaced pipeline creation returns. Anything but VK_SUCCESS makes it fail, so a test
// that sets an error has to set this back.
VkResult g_filterResourcesPipelineResult = VK_SUCCESS;
// The entry that was in the table before. It must be saved before the replacement is installed, as
// the replacement calls it.
PFN_vkCreateGraphicsPipelines g_filterResourcesRealCreatePipelines = nullptr;

// Stands in for vkCreateGraphicsPipelines and either fails on demand or passes the call on
// unchanged.
VKAPI_ATTR VkResult VKAPI_CALL filterResourcesCreatePipelines(VkDevice p_device, VkPipelineCache p_cache,
                                                              uint32_t p_count,
                                                              const VkGraphicsPipelineCreateInfo* p_infos,
                                                              const VkAllocationCallbacks* p_allocator,
                                                              VkPipeline* p_pipelines)
{
    // On this path p_pipelines is not written, so the caller's handles keep what they held before
    // the call.
    if (g_filterResourcesPipelineResult != VK_SUCCESS) {
        return g_filterResourcesPipelineResult;
    }
    return g_filterResourcesRealCreatePipelines(p_device, p_cache, p_count, p_infos, p_allocator, p_pipelines);
}

// Set by the replacement below. It outlives a single test, so it is cleared before use.
bool g_filterResourcesDeviceDestroyed = false;
PFN_vkDestroyDevice g_filterResourcesRealDestroyDevice = nullptr;

// Notes that the device is being destroyed and still passes the call on, so that the real device
// does go away.
VKAPI_ATTR void VKAPI_CALL filterResourcesDestroyDevice(VkDevice p_device, const VkAllocationCallbacks* p_allocator)
{
    g_filterResourcesDeviceDestroyed = true;
    g_filterResourcesRealDestroyDevice(p_device, p_allocator);
}

// Calls initFilterResources() too early, then in time, then once more after the pipelines were
// dropped, and compares the handles.
TEST_F(VulkanFilterResourcesTest, ResourcesNeedTheRenderPassAndAreMadeOnce)
{
    // Before the first surface there is no render pass: false, nothing logged.
    const std::string logBefore = logText();
    EXPECT_EQ(0, m_device->initFilterResources());
    EXPECT_EQ(logBefore, logText());
    // The layout is still null, so the early call gave up before making it.
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkFilterDescriptorSetLayout);

    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_EQ(1, m_device->initFilterResources()) << logText();
    // These four do not depend on the render pass. Their handles are kept to show that the second
    // initialization leaves them as they are.
    const VkDescriptorSetLayout setLayout = m_device->m_vkFilterDescriptorSetLayout;
    const VkPipelineLayout pipelineLayout = m_device->m_vkFilterPipelineLayout;
    const VkDescriptorPool pool = m_device->m_vkFilterDescriptorPool;
    const VkSampler sampler = m_device->m_vkFilterSampler;
    for (VkPipeline pipeline :
         {m_device->m_vkColorMaskPipeline, m_device->m_vkImageMaskPipeline, m_device->m_vkGaussianBlurPipeline}) {
        EXPECT_NE(VK_NULL_HANDLE, pipeline);
    }
    // A new render pass drops the pipelines only; they come back.
    m_device->destroyFilterPipelines();
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkImageMaskPipeline);
    // Only the missing pipelines are made here. The unchanged handles below show that the rest was
    // not created anew.
    ASSERT_EQ(1, m_device->initFilterResources()) << logText();
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkImageMaskPipeline);
    EXPECT_EQ(setLayout, m_device->m_vkFilterDescriptorSetLayout);
    EXPECT_EQ(pipelineLayout, m_device->m_vkFilterPipelineLayout);
    EXPECT_EQ(pool, m_device->m_vkFilterDescriptorPool);
    EXPECT_EQ(sampler, m_device->m_vkFilterSampler);
}

// Checks the one sampler that the filters share, by the description handed to Vulkan.
TEST_F(VulkanFilterResourcesTest, SamplerDescription)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // Samplers made while preparing the device are forgotten, so the single entry expected below
    // is the filters' own.
    hooks.m_samplerInfos.clear();
    ASSERT_EQ(1, m_device->initFilterResources()) << logText();
    ASSERT_EQ(1u, hooks.m_samplerInfos.size());
    const VkSamplerCreateInfo& info = hooks.m_samplerInfos[0];
    EXPECT_EQ(VK_FILTER_LINEAR, info.magFilter);
    EXPECT_EQ(VK_FILTER_LINEAR, info.minFilter);
    EXPECT_EQ(VK_SAMPLER_MIPMAP_MODE_LINEAR, info.mipmapMode);
    // Clamping keeps samples beyond the border on the edge texel, so a blur near one side does not
    // pick up colours from the opposite one.
    EXPECT_EQ(VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, info.addressModeU);
    EXPECT_EQ(VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, info.addressModeV);
    EXPECT_EQ(VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, info.addressModeW);
    EXPECT_EQ(VK_FALSE, info.anisotropyEnable);
    EXPECT_EQ(VK_FALSE, info.compareEnable);
    EXPECT_EQ(0.0f, info.minLod);
    // With both limits at 0 only the base level is ever sampled, whatever the mipmap mode says.
    EXPECT_EQ(0.0f, info.maxLod);
    EXPECT_EQ(VK_FALSE, info.unnormalizedCoordinates);
}

// Makes pipelines fail in two ways, by a broken shader and by an error from Vulkan, and then shows
// that a later draw recovers without help.
TEST_F(VulkanFilterResourcesTest, FailedPipelinesAreNullAndTriedAgain)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // A first successful round provides the shared objects, so that the bad source is the only
    // thing that can fail in the next call.
    ASSERT_EQ(1, m_device->initFilterResources()) << logText();

    // A fragment source that does not compile: null, its vertex module
    // destroyed (the validation layer reports leaked modules).
    EXPECT_EQ(VK_NULL_HANDLE, m_device->createFilterPipeline(String("#version 450\nvoid main( {"), 1));
    // At least one line is asked for, as the exact number of messages is not the point here.
    EXPECT_LE(1u, m_x11->countInLog("Unable to compile"));

    // Saved first, because once the entry is replaced the real function can no longer be read from
    // the table.
    g_filterResourcesRealCreatePipelines = m_device->m_vk.vkCreateGraphicsPipelines;
    m_device->m_vk.vkCreateGraphicsPipelines = &filterResourcesCreatePipelines;
    g_filterResourcesPipelineResult = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    // Without this the pipelines would still be there, and initFilterResources() would have
    // nothing to create and nothing to fail at.
    m_device->destroyFilterPipelines();
    EXPECT_EQ(0, m_device->initFilterResources());
    // The result is logged as unsigned hexadecimal: VK_ERROR_OUT_OF_DEVICE_MEMORY is -2, which in
    // 32 bits reads 0xFFFFFFFE.
    EXPECT_LE(1u, m_x11->countInLog("Unable to create Vulkan filter pipeline: 0xFFFFFFFE"));
    for (VkPipeline pipeline :
         {m_device->m_vkColorMaskPipeline, m_device->m_vkImageMaskPipeline, m_device->m_vkGaussianBlurPipeline}) {
        EXPECT_EQ(VK_NULL_HANDLE, pipeline);
    }
    // A colour mask in a frame now warns and draws nothing.
    ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) << logText();
    m_device->drawFilterColorMask(ColorRGBA<float>(1, 0, 0, 1));
    EXPECT_EQ(1u, m_x11->countInLog("Unable to initialize Vulkan transition filter resources"));
    EXPECT_TRUE(m_device->m_filterCommandBuffers.isEmpty());

    g_filterResourcesPipelineResult = VK_SUCCESS;
    // There is no call to initFilterResources() in between. The draw itself tries again in the
    // same frame, gets its pipeline and records one command buffer.
    m_device->drawFilterColorMask(ColorRGBA<float>(1, 0, 0, 1));
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkColorMaskPipeline);
    EXPECT_EQ(1u, m_device->m_filterCommandBuffers.getSize());
    m_device->endFrameRendering(1);
    m_device->m_vk.vkCreateGraphicsPipelines = g_filterResourcesRealCreatePipelines;
}

// Allocates one set outside any frame and checks the descriptor written into it, then the
// reference that the device takes on the texture.
TEST_F(VulkanFilterResourcesTest, TheSetShowsTheTextureInItsRecordedLayout)
{
    vek_test::VulkanCallHooks& hooks = vek_test::installVulkanCallHooks(m_device);
    VulkanImageTexture2D* texture = colorTexture(2, 2, g_filterResourcesGrey);
    ASSERT_NE(nullptr, texture);
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_EQ(1, m_device->initFilterResources()) << logText();
    const uint32_t references = texture->getReferenceCount();
    // Drops earlier writes, so that the one entry expected below belongs to this set.
    hooks.m_descriptorWrites.clear();
    VkDescriptorSet set = m_device->allocateFilterDescriptorSet(texture);
    ASSERT_NE(VK_NULL_HANDLE, set);
    ASSERT_EQ(1u, hooks.m_descriptorWrites.size());
    const vek_test::VulkanCallHooks::DescriptorWrite& write = hooks.m_descriptorWrites[0];
    EXPECT_EQ(set, write.m_set);
    EXPECT_EQ(0u, write.m_binding);
    EXPECT_EQ(VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, write.m_type);
    EXPECT_EQ(m_device->m_vkFilterSampler, write.m_sampler);
    EXPECT_EQ(texture->m_vkImageView, write.m_view);
    // The layout has to be the one the texture records for itself, because Vulkan requires a
    // descriptor to name the layout the image is in when it is sampled.
    EXPECT_EQ(VkImageLayout(texture->m_vkImageLayout), write.m_layout);
    // The device keeps the texture for the frame.
    EXPECT_EQ(references + 1, texture->getReferenceCount());
    EXPECT_EQ(texture, m_device->m_filterTextures.back());
    // Called directly, as no frame was begun here that could let go of the texture.
    m_device->releaseDeferredObjects();
    EXPECT_EQ(references, texture->getReferenceCount());
    EXPECT_TRUE(m_device->m_filterTextures.isEmpty());
}

// Draws all three filters, releases the filter resources and checks that each member is null or
// empty and each reference given back.
TEST_F(VulkanFilterResourcesTest, ReleaseLeavesNothingAndFiltersComeBack)
{
    VulkanImageTexture2D* texture = colorTexture(2, 2, g_filterResourcesGrey);
    ASSERT_NE(nullptr, texture);
    const uint32_t references = texture->getReferenceCount();
    const uint32_t deviceReferences = m_device->getReferenceCount();
    // The second round starts from released resources, so it shows that the filters are built
    // again on demand.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(beginFrame());
        m_device->drawFilterColorMask(ColorRGBA<float>(0, 0, 1, 0.5f));
        m_device->drawFilterImageMask(texture, 0.5f);
        m_device->drawFilterGaussianBlur(2.0f);
        // One command buffer for each of the three draws, so none of them was refused.
        EXPECT_EQ(3u, m_device->m_filterCommandBuffers.getSize()) << logText();
        EXPECT_NE(nullptr, m_device->m_blurScratchTexture);
        endFrame();
        // The blur's copy target does not keep the device alive.
        EXPECT_EQ(deviceReferences, m_device->getReferenceCount());

        // Comes after endFrame(), when the frame's work no longer uses the objects that are
        // destroyed here.
        m_device->releaseFilterResources();
        EXPECT_TRUE(m_device->m_filterCommandBuffers.isEmpty());
        EXPECT_TRUE(m_device->m_filterTextures.isEmpty());
        EXPECT_EQ(nullptr, m_device->m_blurScratchTexture);
        EXPECT_EQ(0u, m_device->m_blurScratchFormat);
        EXPECT_EQ(references, texture->getReferenceCount());
        // A texture normally refers to its device. An unchanged count shows that releasing the
        // copy target does not give back a reference it never held.
        EXPECT_EQ(deviceReferences, m_device->getReferenceCount());
        for (VkPipeline pipeline :
             {m_device->m_vkColorMaskPipeline, m_device->m_vkImageMaskPipeline, m_device->m_vkGaussianBlurPipeline,
              m_device->m_vkPresentLinearPipeline}) {
            EXPECT_EQ(VK_NULL_HANDLE, pipeline);
        }
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkFilterSampler);
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkFilterDescriptorPool);
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkFilterPipelineLayout);
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkFilterDescriptorSetLayout);
    }
}

// A device that drew every filter and was let go right after its last
// frame is destroyed: nothing it holds for the filters holds it.
TEST_F(VulkanFilterResourcesTest, DeviceThatDrewFiltersIsDestroyed)
{
    // The colour does not matter, as only the lifetime of the objects is tested.
    uint8_t texel[4] = {10, 200, 30, 255};
    VulkanImageTexture2D* texture = colorTexture(2, 2, texel);
    ASSERT_NE(nullptr, texture);
    ASSERT_TRUE(beginFrame());
    m_device->drawFilterColorMask(ColorRGBA<float>(0, 0, 1, 0.5f));
    m_device->drawFilterImageMask(texture, 0.5f);
    m_device->drawFilterGaussianBlur(4.0f);
    // All three draws must have been recorded, or the device would not hold everything whose
    // release is tested here.
    ASSERT_EQ(3u, m_device->m_filterCommandBuffers.getSize()) << logText();
    endFrame();
    // The texture goes before the device, as a program lets go of it.
    m_objects.clear();
    texture->release();

    // Cleared here because the flag is global and may still be set from an earlier device.
    g_filterResourcesDeviceDestroyed = false;
    g_filterResourcesRealDestroyDevice = m_device->m_vk.vkDestroyDevice;
    m_device->m_vk.vkDestroyDevice = &filterResourcesDestroyDevice;
    // The drawable is let go before the device, and the pointer is nulled so that the fixture's
    // clean-up does not release it again.
    m_drawable->release();
    m_drawable = nullptr;
    releaseDevice();
    // The flag is set only if the last reference to the device went away. A filter object holding
    // the device while the device holds it would form a cycle, and vkDestroyDevice would not be
    // called.
    EXPECT_TRUE(g_filterResourcesDeviceDestroyed);
}

}  // namespace test_vulkan_filter_resources
