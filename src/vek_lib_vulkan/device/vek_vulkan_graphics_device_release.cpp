/*
 * Tears down the graphics device and the per-image records of its swapchain. release_This drives
 * the sequence: it waits for the GPU, drops the framework objects, lets releaseDeviceObjects
 * destroy what was made from the logical device, then destroys the device and the instance.
 * Handles are cleared as they go, and most calls are guarded by null checks, so a device whose
 * setup stopped halfway can pass through the same path. The order matters throughout, because
 * Vulkan wants children destroyed before their parent.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"
#include "vek_lib_vulkan/loader/vek_vulkan_functions.h"

namespace {

// Takes the pointer by reference so that the caller's own field becomes null, not a copy of it.
template <typename T>
void vulkanDeviceReleaseObject(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

}  // namespace

// Destroys p_handle through the device's table when both are set; the
// handle is null afterwards.
#define VEK_VULKAN_DEVICE_DESTROY(p_function, p_handle)                   \
    do {                                                                  \
        if ((p_handle) != VK_NULL_HANDLE && m_vk.p_function != nullptr) { \
            m_vk.p_function(m_vkDevice, (p_handle), nullptr);             \
        }                                                                 \
        (p_handle) = VK_NULL_HANDLE;                                      \
    } while (0)

namespace vek {

// Needs a live logical device and a filled function table, as the calls below do not check their
// entry points. The framebuffer goes before the view it refers to, and the view before the image.
// Only m_ownImage and m_ownMemory are destroyed here; images obtained from a swapchain belong to
// that swapchain and must not be passed to vkDestroyImage.
VulkanSwapchainImage::~VulkanSwapchainImage()
{
    if (m_device == nullptr) {
        return;
    }
    const VulkanDeviceEntryPoints& vk = m_device->m_vk;
    const VkDevice device = m_device->m_vkDevice;
    if (m_presentCommandPool != VK_NULL_HANDLE && m_presentCommandBuffer != VK_NULL_HANDLE) {
        vk.vkFreeCommandBuffers(device, m_presentCommandPool, 1, &m_presentCommandBuffer);
    }
    if (m_framebuffer != VK_NULL_HANDLE) {
        vk.vkDestroyFramebuffer(device, m_framebuffer, nullptr);
    }
    if (m_view != VK_NULL_HANDLE) {
        vk.vkDestroyImageView(device, m_view, nullptr);
    }
    if (m_ownMemory != VK_NULL_HANDLE) {
        vk.vkFreeMemory(device, m_ownMemory, nullptr);
    }
    if (m_ownImage != VK_NULL_HANDLE) {
        vk.vkDestroyImage(device, m_ownImage, nullptr);
    }
}

// Everything the device made goes, once the device is idle: the framework
// objects first (they may still call the device), then every Vulkan object,
// the logical device and the instance. Handles and pointers are null
// afterwards, so a second call does nothing.
void VulkanGraphicsDevice::release_This()
{
    for (HashMap<String, void*>::iterator it = m_systemFontFaces.begin(); it != m_systemFontFaces.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        vek_system_deleteFontFace(it->m_second);
    }
    m_systemFontFaces.clear();
    m_glyphsConversionFont = FontDescription();
    m_glyphsConversionStarted = 0;
    // Only cleared, not deleted: the loop above deletes just the faces held in m_systemFontFaces.
    m_glyphsConversionFace = nullptr;

    // Vulkan forbids destroying objects that submitted commands still use, so this wait has to
    // come before any release below.
    if (m_vkDevice != VK_NULL_HANDLE && m_vk.vkDeviceWaitIdle != nullptr) {
        m_vk.vkDeviceWaitIdle(m_vkDevice);
    }

    // The default resources give back the references initialize handed
    // back for them: take those again, and one more, so that the count
    // cannot reach the deleting value a second time.
    for (uint32_t i = 0; i <= m_defaultResourceDeviceReferences; ++i) {
        // The bound is inclusive: with 3 references handed back, this runs 4 times, and one is
        // left after the default resources have dropped their 3.
        addRef();
    }
    // Reset so that a repeated call does not take the same references again.
    m_defaultResourceDeviceReferences = 0;
    vulkanDeviceReleaseObject(m_environmentUniformBufferDescriptor);
    delete m_environmentUniformLayout;
    m_environmentUniformLayout = nullptr;
    vulkanDeviceReleaseObject(m_transformUniformBufferDescriptor);
    vulkanDeviceReleaseObject(m_defaultTransformUniformBuffer);
    vulkanDeviceReleaseObject(m_emptyImageTexture2D);
    vulkanDeviceReleaseObject(m_emptyPathContoursStorageBuffer);
    vulkanDeviceReleaseObject(m_emptyPathSegmentsStorageBuffer);
    vulkanDeviceReleaseObject(m_preRenderingObjectsQueue);

    releaseDeviceMaterials();

    // These three steps call device functions and therefore need m_vkDevice to be still alive.
    if (m_vkDevice != VK_NULL_HANDLE) {
        releaseFilterResources();
        releaseLinearRenderingResources();
        releaseDeviceObjects();
        // initialize may have stopped before it resolved the destroy call.
        if (m_vk.vkDestroyDevice == nullptr && m_vk.vkGetDeviceProcAddr != nullptr) {
            m_vk.vkDestroyDevice =
                reinterpret_cast<PFN_vkDestroyDevice>(m_vk.vkGetDeviceProcAddr(m_vkDevice, "vkDestroyDevice"));
        }
        if (m_vk.vkDestroyDevice != nullptr) {
            m_vk.vkDestroyDevice(m_vkDevice, nullptr);
        }
        // From here on allocateDeviceMemory returns null and freeDeviceMemory returns early, so
        // late callers cannot reach the destroyed device.
        m_vkDevice = VK_NULL_HANDLE;
    }
    // Queues belong to the logical device and have no destroy call; their handles are merely
    // cleared.
    m_vkGraphicsQueue = VK_NULL_HANDLE;
    m_vkPresentQueue = VK_NULL_HANDLE;
    if (m_queueFamilyProperties != nullptr) {
        vek_freeMemory(m_queueFamilyProperties);
        m_queueFamilyProperties = nullptr;
    }
    m_queueFamilyCount = 0;
    if (m_vkInstance != VK_NULL_HANDLE) {
        // As with the device, the destroy call is looked up late if the table lacks it, here
        // through the loader's global function. The instance must outlive the logical device made
        // from it.
        if (m_vk.vkDestroyInstance == nullptr && vek::vkGetInstanceProcAddr != nullptr) {
            m_vk.vkDestroyInstance =
                reinterpret_cast<PFN_vkDestroyInstance>(vek::vkGetInstanceProcAddr(m_vkInstance, "vkDestroyInstance"));
        }
        if (m_vk.vkDestroyInstance != nullptr) {
            m_vk.vkDestroyInstance(m_vkInstance, nullptr);
        }
        m_vkInstance = VK_NULL_HANDLE;
    }
    // A physical device is owned by the instance, so there is nothing to destroy.
    m_vkPhysicalDevice = VK_NULL_HANDLE;
    m_initialized = 0;

    vulkanDeviceReleaseObject(m_glslGenerator);
    vulkanDeviceReleaseObject(m_shaderProgramCompiler);
}

// Every object made from m_vkDevice, children before what they were made
// from; the command pools take their command buffers with them.
void VulkanGraphicsDevice::releaseDeviceObjects()
{
    if (m_uniformStaging.m_mapped != nullptr) {
        m_vk.vkUnmapMemory(m_vkDevice, m_uniformStaging.m_memory);
    }
    if (m_uniformStaging.m_buffer != VK_NULL_HANDLE || m_uniformStaging.m_memory != VK_NULL_HANDLE) {
        // Joins the staging pair to the pending releases, so the loop below destroys both kinds.
        // It must happen before the arena is reset, which drops the handles. Either half of a pair
        // may be null, which is why the loop tests them separately.
        m_pendingBufferReleases.pushBack(
            Pair<VkBuffer_T*, VkDeviceMemory_T*>(m_uniformStaging.m_buffer, m_uniformStaging.m_memory));
    }
    m_uniformStaging = VulkanStagingArena();
    m_pendingSlotCopies = VulkanPendingSlotCopies();
    for (List<Pair<VkBuffer_T*, VkDeviceMemory_T*>>::iterator it = m_pendingBufferReleases.begin();
         it != m_pendingBufferReleases.end(); ++it) {
        if (it->m_first != VK_NULL_HANDLE) {
            m_vk.vkDestroyBuffer(m_vkDevice, it->m_first, nullptr);
        }
        if (it->m_second != VK_NULL_HANDLE) {
            m_vk.vkFreeMemory(m_vkDevice, it->m_second, nullptr);
        }
    }
    m_pendingBufferReleases.clear();
    m_recycledTextPools.release(m_vk, m_vkDevice);
    m_uniformPages.release(*this);

    // Runs after m_uniformPages has been released with this device, so blocks that came back
    // through freeDeviceMemory up to now are in the free lists and are freed here.
    releaseDeviceMemoryPool();

    if (m_vkGraphicsCommandPool != VK_NULL_HANDLE) {
        for (List<VkCommandBuffer_T*>::iterator it = m_filterCommandBuffers.begin();
             it != m_filterCommandBuffers.end(); ++it) {
            // A local copy gives vkFreeCommandBuffers the address of an array of one handle.
            VkCommandBuffer commandBuffer = *it;
            m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &commandBuffer);
        }
    }
    m_filterCommandBuffers.clear();
    for (List<Pair<VulkanImageTexture2D*, VkFramebuffer_T*>>::iterator it = m_textureFramebuffers.begin();
         it != m_textureFramebuffers.end(); ++it) {
        // Only the framebuffer half of the pair is used. The texture pointer is not followed, so
        // the texture may already be gone.
        VEK_VULKAN_DEVICE_DESTROY(vkDestroyFramebuffer, it->m_second);
    }

    // Each record's destructor frees its present command buffer and destroys its view, so this
    // must come before the command pools and the swapchain are destroyed.
    if (m_swapchainImages != nullptr) {
        // Allocated with new[], which keeps the count before the first record.
        delete[] m_swapchainImages;
        m_swapchainImages = nullptr;
    }
    m_swapchainImageCount = 0;
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyImage, m_vkFrameCopyImage);
    VEK_VULKAN_DEVICE_DESTROY(vkFreeMemory, m_vkFrameCopyMemory);
    m_frameCopyValid = 0;
    // The swapchain takes its own images with it, after the views and framebuffers on them are
    // gone.
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySwapchainKHR, m_vkSwapchain);
    m_swapchainDrawable = nullptr;

    // Pipelines go before the render passes and layouts they were created with; m_vkPipelineLayout
    // follows further down.
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipeline, m_vkScissorLevelPipelines[0]);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipeline, m_vkScissorLevelPipelines[1]);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipeline, m_vkColorMaskPipeline);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipeline, m_vkImageMaskPipeline);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipeline, m_vkGaussianBlurPipeline);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipeline, m_vkPresentLinearPipeline);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyRenderPass, m_vkWindowRenderPass);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyRenderPass, m_vkOffscreenRenderPass);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyRenderPass, m_vkDepthOnlyRenderPass);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySampler, m_vkLinearSampler);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySampler, m_vkFontSampler);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySampler, m_vkFilterSampler);
    // Destroying the pool also frees the descriptor sets allocated from it, so they need no calls
    // of their own.
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyDescriptorPool, m_vkFilterDescriptorPool);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipelineLayout, m_vkFilterPipelineLayout);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyDescriptorSetLayout, m_vkFilterDescriptorSetLayout);

    // Both attachments follow the same order: the view, the image it shows, then the memory bound
    // to that image.
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyImageView, m_vkDepthImageView);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyImage, m_vkDepthImage);
    VEK_VULKAN_DEVICE_DESTROY(vkFreeMemory, m_vkDepthMemory);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyImageView, m_vkMultisampleImageView);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyImage, m_vkMultisampleImage);
    VEK_VULKAN_DEVICE_DESTROY(vkFreeMemory, m_vkMultisampleMemory);

    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipelineCache, m_vkPipelineCache);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyPipelineLayout, m_vkPipelineLayout);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyDescriptorSetLayout, m_vkDescriptorSetLayout);
    // A fence or semaphore must not be destroyed while submitted work refers to it, which is
    // another reason for the wait in release_This.
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyFence, m_vkFrameFence);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySemaphore, m_vkImageAcquiredSemaphore);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySemaphore, m_vkRenderingFinishedSemaphore);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroySemaphore, m_vkPresentReadySemaphore);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyCommandPool, m_vkPresentCommandPool);
    VEK_VULKAN_DEVICE_DESTROY(vkDestroyCommandPool, m_vkGraphicsCommandPool);
    // These handles are invalid once their pools are gone, so they are cleared without a free
    // call.
    m_vkFrameCommandBuffer = VK_NULL_HANDLE;
    m_vkUploadCommandBuffer = VK_NULL_HANDLE;
    m_vkOffscreenCommandBuffer = VK_NULL_HANDLE;
}

}  // namespace vek

#undef VEK_VULKAN_DEVICE_DESTROY
