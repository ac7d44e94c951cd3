/*
 * Builds, rebuilds and destroys what a Vulkan device needs to draw into a window: target images,
 * attachments, samplers, render pass, framebuffers, frame command buffer and fence. A rebuild
 * waits for the device to go idle, makes either a swapchain or one image of the device's own, and
 * then makes the other objects to the same extent. Each handle goes into a device field or an
 * image record as soon as it exists, so a rebuild that stops halfway leaves fields that the next
 * rebuild or the teardown can destroy. A flag on the device stays set until a rebuild has gone
 * through to its end. The file-local helpers report failures through their result, and the methods
 * log them and return 0.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_vulkan/device/vek_vulkan_window_connection.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"
#include "vek_lib_vulkan/frames/vek_vulkan_surface_choices.h"

#include <vector>

// Logs the failed call with its result and ends the rebuild.
#define VEK_VULKAN_SURFACE_FAIL(p_text, p_result)                              \
    do {                                                                       \
        VEK_LOG_WARN(p_text " returned error: 0x%X", static_cast<unsigned>(p_result)); \
        return 0;                                                              \
    } while (0)

// Destroys p_handle when set and clears it.
#define VEK_VULKAN_SURFACE_DESTROY(p_function, p_handle)          \
    do {                                                          \
        if ((p_handle) != VK_NULL_HANDLE) {                       \
            m_vk.p_function(m_vkDevice, (p_handle), nullptr);     \
        }                                                         \
        (p_handle) = VK_NULL_HANDLE;                              \
    } while (0)

namespace {

// A 2D view of one mip level and layer of p_image.
VkResult vulkanSurfaceCreateView(const vek::VulkanGraphicsDevice& p_device, VkImage p_image, VkFormat p_format,
                                 VkImageAspectFlags p_aspect, VkImageView& p_view)
{
    // Fields not set below stay zero, which Vulkan reads as no flags and no extension chain. The
    // format must be the one the image was created with, since the images here are not made with
    // mutable formats.
    VkImageViewCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    info.image = p_image;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = p_format;
    info.components.r = VK_COMPONENT_SWIZZLE_R;
    info.components.g = VK_COMPONENT_SWIZZLE_G;
    info.components.b = VK_COMPONENT_SWIZZLE_B;
    info.components.a = VK_COMPONENT_SWIZZLE_A;
    info.subresourceRange.aspectMask = p_aspect;
    info.subresourceRange.baseMipLevel = 0;
    info.subresourceRange.levelCount = 1;
    info.subresourceRange.baseArrayLayer = 0;
    info.subresourceRange.layerCount = 1;
    VkImageView view = VK_NULL_HANDLE;
    const VkResult result = p_device.m_vk.vkCreateImageView(p_device.m_vkDevice, &info, nullptr, &view);
    // The caller's field is written on failure too, so it holds either a live view or null and can
    // be passed to the destroy macro or tested afterwards.
    p_view = result == VK_SUCCESS ? view : VK_NULL_HANDLE;
    return result;
}

// A 2D image with device-local memory of exactly its size, bound at 0. The
// image and the memory are stored as soon as each exists, so that whoever
// owns the fields destroys them after a failure. p_failedCall names the
// failing call (null with "Unable to get memory type from properties").
VkResult vulkanSurfaceCreateImage(vek::VulkanGraphicsDevice& p_device, VkFormat p_format, VkExtent2D p_extent,
                                  VkSampleCountFlagBits p_samples, VkImageUsageFlags p_usage, VkImage& p_image,
                                  VkDeviceMemory& p_memory, VkMemoryAllocateInfo* p_allocateInfo,
                                  const char*& p_failedCall)
{
    // One mip level, one layer and optimal tiling: the contents cannot be laid out by the CPU and
    // have to be produced by the GPU. The undefined initial layout means that the first use must
    // not expect any earlier contents.
    VkImageCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = p_format;
    info.extent.width = p_extent.width;
    info.extent.height = p_extent.height;
    info.extent.depth = 1;
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = p_samples;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = p_usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkImage image = VK_NULL_HANDLE;
    VkResult result = p_device.m_vk.vkCreateImage(p_device.m_vkDevice, &info, nullptr, &image);
    if (result != VK_SUCCESS) {
        p_failedCall = "vkCreateImage";
        return result;
    }
    // Stored before the memory is looked for, because each of the later steps can return early and
    // the image would otherwise have no owner.
    p_image = image;
    VkMemoryRequirements requirements = {};
    p_device.m_vk.vkGetImageMemoryRequirements(p_device.m_vkDevice, image, &requirements);
    VkMemoryAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    // The driver states the size, which can exceed width times height times bytes per pixel
    // because of alignment and tiling. A 1200 x 900 image with 4 bytes per pixel holds 4320000
    // bytes of pixels but may require more.
    allocateInfo.allocationSize = requirements.size;
    // memoryTypeBits has one bit for each memory type the image may live in, so the search has to
    // satisfy both this mask and the device-local property.
    if (!p_device.findMemoryType(requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT,
                                 allocateInfo.memoryTypeIndex)) {
        // No Vulkan call failed here, so the name is null and the result code only stands in as
        // something other than VK_SUCCESS. vulkanSurfaceLogImageFailure picks its text by that
        // null.
        p_failedCall = nullptr;
        return VK_ERROR_FEATURE_NOT_PRESENT;
    }
    // Handed out before the allocation is tried, so the caller receives the size and memory type
    // even when vkAllocateMemory then fails.
    if (p_allocateInfo != nullptr) {
        *p_allocateInfo = allocateInfo;
    }
    VkDeviceMemory memory = VK_NULL_HANDLE;
    result = p_device.m_vk.vkAllocateMemory(p_device.m_vkDevice, &allocateInfo, nullptr, &memory);
    if (result != VK_SUCCESS) {
        p_failedCall = "vkAllocateMemory";
        return result;
    }
    p_memory = memory;
    result = p_device.m_vk.vkBindImageMemory(p_device.m_vkDevice, image, memory, 0);
    if (result != VK_SUCCESS) {
        // Image and memory are both in the caller's fields by now, so a failed bind needs no
        // cleanup here.
        p_failedCall = "vkBindImageMemory";
    }
    return result;
}

// Logs a failure of vulkanSurfaceCreateImage or of a view.
void vulkanSurfaceLogImageFailure(const char* p_failedCall, VkResult p_result)
{
    // Null marks the failed memory type search; the result code is left out of that message
    // because it did not come from the driver.
    if (p_failedCall == nullptr) {
        VEK_LOG_WARN("Unable to get memory type from properties");
    } else {
        VEK_LOG_WARN("%s returned error: 0x%X", p_failedCall, static_cast<unsigned>(p_result));
    }
}

}  // namespace

namespace vek {

// Tears down the window-sized objects and the samplers, and nulls each handle so that a second
// call finds nothing left to destroy. The render pass, its pipelines, the frame command buffer and
// the frame fence are not touched here.
void VulkanGraphicsDevice::destroySurfaceObjects()
{
    // Forgotten even without a device, so that a later rebuild does not take the current drawable
    // for the one the old swapchain belonged to.
    m_swapchainDrawable = nullptr;
    if (m_vkDevice == VK_NULL_HANDLE) {
        return;
    }
    // Vulkan forbids destroying objects that submitted work still uses. The result is not looked
    // at: the teardown goes on even when the device is lost.
    m_vk.vkDeviceWaitIdle(m_vkDevice);
    // The records hold views of the swapchain's images: they go first.
    delete[] m_swapchainImages;
    m_swapchainImages = nullptr;
    m_swapchainImageCount = 0;
    // From here on a view goes before its image and an image before the memory bound to it, so
    // that nothing still refers to an object already gone.
    VEK_VULKAN_SURFACE_DESTROY(vkDestroySwapchainKHR, m_vkSwapchain);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImage, m_vkFrameCopyImage);
    VEK_VULKAN_SURFACE_DESTROY(vkFreeMemory, m_vkFrameCopyMemory);
    m_frameCopyValid = 0;
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImageView, m_vkMultisampleImageView);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImage, m_vkMultisampleImage);
    VEK_VULKAN_SURFACE_DESTROY(vkFreeMemory, m_vkMultisampleMemory);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImageView, m_vkDepthImageView);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImage, m_vkDepthImage);
    VEK_VULKAN_SURFACE_DESTROY(vkFreeMemory, m_vkDepthMemory);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroySampler, m_vkFontSampler);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroySampler, m_vkLinearSampler);
}

// Rebuilds everything that depends on the window's size or surface format and returns 1 only when
// each step succeeded. The order matters: images and views come first, then the render pass that
// describes their formats, then the framebuffers that join both. On failure the objects made so
// far stay in their fields, and the old ones already destroyed are not brought back.
bool_t VulkanGraphicsDevice::resizeRenderingSurface()
{
    // The cast gives null both for a missing drawable and for one of another kind, so this one
    // test covers both cases.
    VulkanWindowDrawable* drawable = dynamic_cast<VulkanWindowDrawable*>(m_currDrawable);
    if (drawable == nullptr) {
        VEK_LOG_WARN("Drawable:0x%p is not a vulkan drawable, unable to update vulkan context",
                     static_cast<void*>(m_currDrawable));
        return 0;
    }
    VEK_ASSERT(drawable->m_window != NULL);
    IWindow* window = drawable->m_window;
    const Rect<double>& rect = window->getRect();
    // During a drag resize the frames go to an image of the device's own, which spares creating a
    // new swapchain for each intermediate size.
    const bool_t withoutSwapchain = window->isDragResizing() ? 1 : 0;
    // Both factors turn window units into pixels. A window of 800 x 600 with a display ratio of
    // 1.5 and a buffer scaling of 1 has 1200 x 900 pixels.
    const double scale = window->getDisplayScalingRatio() * window->getBufferScaling();
    const double pixelWidth = rect.width * scale;
    const double pixelHeight = rect.height * scale;
    // Vulkan images cannot have a zero width or height. A minimised window ends here, before the
    // rebuild flag is touched and before any object is destroyed, so the previous surface objects
    // stay as they were.
    if (pixelWidth < 1.0 || pixelHeight < 1.0) {
        VEK_LOG_DEBUG("The window has no pixels, the rendering surface is not rebuilt");
        return 0;
    }
    const VkFormat surfaceFormat = drawable->m_format;
    // Cleared only by a rebuild that went through.
    m_surfaceRebuildWanted = 1;

    // The steps below destroy images, samplers and pipelines and free a command buffer, none of
    // which may still be in use by the GPU. This single wait covers them all, so it has to stay
    // ahead of the first destroy.
    VkResult result = m_vk.vkDeviceWaitIdle(m_vkDevice);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkDeviceWaitIdle", result);
    }
    // The surface's queries reach the window system.
    if (!vek_vulkanIsWindowConnectionHeld(window, 0)) {
        // Nothing has been destroyed yet at this point, so the former objects stay whole, and the
        // flag set above keeps the rebuild wanted.
        return 0;
    }
    VkSurfaceCapabilitiesKHR caps = {};
    result = m_vk.vkGetPhysicalDeviceSurfaceCapabilitiesKHR(m_vkPhysicalDevice, drawable->m_surface, &caps);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkGetPhysicalDeviceSurfaceCapabilitiesKHR", result);
    }
    uint32_t modeCount = 0;
    result = m_vk.vkGetPhysicalDeviceSurfacePresentModesKHR(m_vkPhysicalDevice, drawable->m_surface, &modeCount,
                                                             nullptr);
    // The usual two calls of Vulkan: the first gives the count, the second fills the list. If the
    // first fails, the second is skipped and its error reaches the test below unchanged.
    std::vector<VkPresentModeKHR> modes(modeCount, static_cast<VkPresentModeKHR>(0));
    if (result == VK_SUCCESS && modeCount != 0) {
        result = m_vk.vkGetPhysicalDeviceSurfacePresentModesKHR(m_vkPhysicalDevice, drawable->m_surface, &modeCount,
                                                                 modes.data());
    }
    // VK_INCOMPLETE is accepted because it means that the list grew between the two calls; the
    // modes that did fit, modeCount of them, are valid to choose from.
    if (result != VK_SUCCESS && result != VK_INCOMPLETE) {
        VEK_VULKAN_SURFACE_FAIL("vkGetPhysicalDeviceSurfacePresentModesKHR", result);
    }

    VkExtent2D extent = {};
    const char* failedCall = nullptr;
    if (withoutSwapchain) {
        // Branch without a swapchain: the old records and the old swapchain go, and a single
        // record takes their place, so that the code further down can make framebuffers the same
        // way in both cases.
        delete[] m_swapchainImages;
        m_swapchainImages = nullptr;
        m_swapchainImageCount = 0;
        VEK_VULKAN_SURFACE_DESTROY(vkDestroySwapchainKHR, m_vkSwapchain);
        m_swapchainDrawable = m_currDrawable;
        m_renderToDeviceImages = 1;
        // The fraction is cut off, so 1200.7 pixels become 1200. The check at the top keeps both
        // values at 1 or more, so neither side can become zero.
        extent.width = static_cast<uint32_t>(pixelWidth);
        extent.height = static_cast<uint32_t>(pixelHeight);
        // The surface's own capabilities do not matter here, since the image below is created with
        // the transfer source usage itself.
        m_surfaceSupportsTransferSource = 1;
        m_swapchainImages = new VulkanSwapchainImage[1];
        m_swapchainImageCount = 1;
        VulkanSwapchainImage& record = m_swapchainImages[0];
        // Set before the first handle is stored in the record, so that the record already knows
        // its device if the creation stops halfway.
        record.m_device = this;
        result = vulkanSurfaceCreateImage(
            *this, surfaceFormat, extent, VK_SAMPLE_COUNT_1_BIT,
            VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
            record.m_ownImage, record.m_ownMemory, nullptr, failedCall);
        if (result == VK_SUCCESS) {
            // Named ahead of the call, because the view helper returns only a result and the log
            // below needs to know which step failed.
            failedCall = "vkCreateImageView";
            result = vulkanSurfaceCreateView(*this, record.m_ownImage, surfaceFormat, VK_IMAGE_ASPECT_COLOR_BIT,
                                             record.m_view);
        }
        if (result != VK_SUCCESS) {
            vulkanSurfaceLogImageFailure(failedCall, result);
            // The image or memory that did get made stays in the record, which remains in
            // m_swapchainImages and is deleted by the next rebuild or the teardown.
            return 0;
        }
    } else {
        m_renderToDeviceImages = 0;
        // The surface's limits take part in the choice, so the extent may differ from the window's
        // pixel size. The attachments and framebuffers below take this extent and not the
        // window's, because they must fit the swapchain images.
        extent = vulkanChooseExtent(caps, pixelWidth, pixelHeight);
        VkPresentModeKHR presentMode = VK_PRESENT_MODE_FIFO_KHR;
        bool_t fallback = 0;
        // modeCount is the number of modes the second query really wrote, which can be lower than
        // the size of the vector. A refusal returns while the old swapchain still exists.
        if (!vulkanChoosePresentMode(modes.data(), modeCount, m_settings.m_verticalSync != 0, presentMode,
                                     fallback)) {
            VEK_LOG_WARN("Present mode specified is not supported.");
            return 0;
        }
        if (fallback) {
            VEK_LOG_WARN("Present mode 0x%X is not supported. Fallback to VK_PRESENT_MODE_FIFO_KHR",
                         static_cast<unsigned>(VK_PRESENT_MODE_MAILBOX_KHR));
        }
        // Colour attachment is the one usage that the Vulkan standard guarantees for swapchain
        // images. Transfer source has to be asked of the surface, and without it no copy image for
        // captures is made below.
        VkImageUsageFlags usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
        m_surfaceSupportsTransferSource = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0 ? 1 : 0;
        if (m_surfaceSupportsTransferSource) {
            usage |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
        }
        VkSwapchainCreateInfoKHR info = {};
        info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
        info.surface = drawable->m_surface;
        info.minImageCount = vulkanChooseImageCount(caps);
        info.imageFormat = surfaceFormat;
        info.imageColorSpace = drawable->m_colorSpace;
        info.imageExtent = extent;
        info.imageArrayLayers = 1;
        info.imageUsage = usage;
        info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
        // With the identity transform the frame is shown as rendered. A surface that does not
        // offer it gets its current transform instead, since asking for an unsupported one is
        // invalid.
        info.preTransform = (caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR) != 0
                                ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
                                : caps.currentTransform;
        info.compositeAlpha = vulkanChooseCompositeAlpha(caps.supportedCompositeAlpha);
        info.presentMode = presentMode;
        info.clipped = VK_TRUE;
        // A swapchain of another drawable's surface cannot be retired into this one.
        info.oldSwapchain = m_swapchainDrawable == m_currDrawable ? m_vkSwapchain : VK_NULL_HANDLE;
        // The driver's own reads of the window system in this call fault on
        // a Wayland connection the compositor ended; a round trip first has
        // every error of the requests made so far come in.
        if (!vek_vulkanIsWindowConnectionHeld(window, 1)) {
            // Returns with the old swapchain and its records still in place, as they are deleted
            // only after the create call.
            return 0;
        }
        // Kept in a local, because m_vkSwapchain still holds the old swapchain, which is passed as
        // oldSwapchain and destroyed after the call.
        VkSwapchainKHR swapchain = VK_NULL_HANDLE;
        result = m_vk.vkCreateSwapchainKHR(m_vkDevice, &info, nullptr, &swapchain);
        // The old swapchain is retired either way; its records go before it.
        delete[] m_swapchainImages;
        m_swapchainImages = nullptr;
        m_swapchainImageCount = 0;
        VEK_VULKAN_SURFACE_DESTROY(vkDestroySwapchainKHR, m_vkSwapchain);
        m_swapchainDrawable = m_currDrawable;
        // Tested only after the old swapchain is gone. On failure m_vkSwapchain is therefore null
        // and there are no records, and the next rebuild passes no old swapchain.
        if (result != VK_SUCCESS) {
            VEK_VULKAN_SURFACE_FAIL("vkCreateSwapchainKHR", result);
        }
        m_vkSwapchain = swapchain;

        uint32_t imageCount = 0;
        result = m_vk.vkGetSwapchainImagesKHR(m_vkDevice, m_vkSwapchain, &imageCount, nullptr);
        std::vector<VkImage> images(imageCount, VK_NULL_HANDLE);
        if (result == VK_SUCCESS && imageCount != 0) {
            result = m_vk.vkGetSwapchainImagesKHR(m_vkDevice, m_vkSwapchain, &imageCount, images.data());
        }
        // A list of zero images counts as a failure too, and so does VK_INCOMPLETE: each image the
        // swapchain can hand out needs its record, since an acquired index picks one.
        if (result != VK_SUCCESS || imageCount == 0) {
            VEK_VULKAN_SURFACE_FAIL("vkGetSwapchainImagesKHR", result);
        }
        m_swapchainImages = new VulkanSwapchainImage[imageCount];
        m_swapchainImageCount = imageCount;
        for (uint32_t i = 0; i < imageCount; ++i) {
            // The record's place in the array equals the index of the image in the swapchain; this
            // order has to be kept because vkAcquireNextImageKHR returns that index.
            VulkanSwapchainImage& record = m_swapchainImages[i];
            record.m_device = this;
            record.m_swapchainImage = images[i];
            result = vulkanSurfaceCreateView(*this, images[i], surfaceFormat, VK_IMAGE_ASPECT_COLOR_BIT, record.m_view);
            if (result != VK_SUCCESS) {
                VEK_VULKAN_SURFACE_FAIL("vkCreateImageView", result);
            }
        }
        // When graphics and present queues differ, an exclusive image has to change its owning
        // queue family before it is presented. Each image gets a command buffer for the present
        // queue, recorded once here and reusable for as long as the swapchain lives.
        if (m_separatePresentQueue) {
            for (uint32_t i = 0; i < imageCount; ++i) {
                VulkanSwapchainImage& record = m_swapchainImages[i];
                // Kept beside the command buffer because freeing a command buffer needs the pool
                // it came from.
                record.m_presentCommandPool = m_vkPresentCommandPool;
                VkCommandBufferAllocateInfo allocateInfo = {};
                allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
                allocateInfo.commandPool = m_vkPresentCommandPool;
                allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
                allocateInfo.commandBufferCount = 1;
                VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
                result = m_vk.vkAllocateCommandBuffers(m_vkDevice, &allocateInfo, &commandBuffer);
                if (result != VK_SUCCESS) {
                    VEK_VULKAN_SURFACE_FAIL("vkAllocateCommandBuffers", result);
                }
                // Stored before recording starts, so that the record holds the buffer even if
                // beginning or ending it fails.
                record.m_presentCommandBuffer = commandBuffer;
                VkCommandBufferBeginInfo beginInfo = {};
                beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
                // Allows the same recording to be submitted again while an earlier submission of
                // it is still pending.
                beginInfo.flags = VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
                result = m_vk.vkBeginCommandBuffer(commandBuffer, &beginInfo);
                if (result != VK_SUCCESS) {
                    VEK_VULKAN_SURFACE_FAIL("vkBeginCommandBuffer", result);
                }
                VkImageMemoryBarrier barrier = {};
                barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
                // Both layouts are the same: the render pass already left the image ready to
                // present, so only the owner changes, from the graphics to the present family.
                // Vulkan wants a release barrier with the same layouts and families on the
                // graphics queue to go with this acquire.
                barrier.oldLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
                barrier.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
                barrier.srcQueueFamilyIndex = m_graphicsQueueFamilyIndex;
                barrier.dstQueueFamilyIndex = m_presentQueueFamilyIndex;
                barrier.image = record.m_swapchainImage;
                barrier.subresourceRange.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
                barrier.subresourceRange.levelCount = 1;
                barrier.subresourceRange.layerCount = 1;
                m_vk.vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT,
                                          VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0, nullptr, 0, nullptr, 1,
                                          &barrier);
                result = m_vk.vkEndCommandBuffer(commandBuffer);
                if (result != VK_SUCCESS) {
                    VEK_VULKAN_SURFACE_FAIL("vkEndCommandBuffer", result);
                }
            }
        }
    }

    // The copy of the presented frame, for captures.
    m_frameCopyValid = 0;
    // Destroyed in both branches, so after a rebuild without a swapchain no copy image exists. The
    // flag above is cleared first, since a new image holds no frame yet.
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImage, m_vkFrameCopyImage);
    VEK_VULKAN_SURFACE_DESTROY(vkFreeMemory, m_vkFrameCopyMemory);
    if (!withoutSwapchain && m_surfaceSupportsTransferSource) {
        result = vulkanSurfaceCreateImage(*this, surfaceFormat, extent, VK_SAMPLE_COUNT_1_BIT,
                                          VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
                                          m_vkFrameCopyImage, m_vkFrameCopyMemory, nullptr, failedCall);
        if (result != VK_SUCCESS) {
            vulkanSurfaceLogImageFailure(failedCall, result);
            return 0;
        }
    }

    // Multisampled colour attachment.
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImageView, m_vkMultisampleImageView);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImage, m_vkMultisampleImage);
    VEK_VULKAN_SURFACE_DESTROY(vkFreeMemory, m_vkMultisampleMemory);
    // The sample count bits have the same value as the count they mean, 4 samples being
    // VK_SAMPLE_COUNT_4_BIT with the value 4, so a plain cast is enough. The depth image and the
    // render pass use the same value, as attachments of one subpass must match.
    const VkSampleCountFlagBits samples = static_cast<VkSampleCountFlagBits>(m_maxSampleCount);
    // Transient usage fits because the samples are resolved within the render pass and not stored.
    // It also limits the image to attachment use: it could not be sampled or copied from.
    result = vulkanSurfaceCreateImage(*this, surfaceFormat, extent, samples,
                                      VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                                      m_vkMultisampleImage, m_vkMultisampleMemory, &m_multisampleMemoryAllocateInfo,
                                      failedCall);
    if (result == VK_SUCCESS) {
        failedCall = "vkCreateImageView";
        result = vulkanSurfaceCreateView(*this, m_vkMultisampleImage, surfaceFormat, VK_IMAGE_ASPECT_COLOR_BIT,
                                         m_vkMultisampleImageView);
    }
    if (result != VK_SUCCESS) {
        vulkanSurfaceLogImageFailure(failedCall, result);
        return 0;
    }

    // Samplers.
    VkSamplerCreateInfo samplerInfo = {};
    // One info structure serves both samplers; only the filters change between them. The fields
    // left at zero switch off anisotropy and comparison and set the highest level of detail to 0.
    samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    samplerInfo.maxAnisotropy = 1.0f;
    samplerInfo.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    // The old sampler is destroyed and its field nulled before the new one is made, so after a
    // failure the field is null and does not point to a dead sampler.
    VEK_VULKAN_SURFACE_DESTROY(vkDestroySampler, m_vkFontSampler);
    samplerInfo.magFilter = VK_FILTER_LINEAR;
    samplerInfo.minFilter = VK_FILTER_LINEAR;
    samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    VkSampler sampler = VK_NULL_HANDLE;
    result = m_vk.vkCreateSampler(m_vkDevice, &samplerInfo, nullptr, &sampler);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkCreateSampler for FontSampler", result);
    }
    m_vkFontSampler = sampler;
    VEK_VULKAN_SURFACE_DESTROY(vkDestroySampler, m_vkLinearSampler);
    // All three filter fields are set again here, as the structure still carries the linear values
    // of the first sampler.
    samplerInfo.magFilter = VK_FILTER_NEAREST;
    samplerInfo.minFilter = VK_FILTER_NEAREST;
    samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    sampler = VK_NULL_HANDLE;
    result = m_vk.vkCreateSampler(m_vkDevice, &samplerInfo, nullptr, &sampler);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkCreateSampler for LightVolumeSampler", result);
    }
    m_vkLinearSampler = sampler;

    // Depth-stencil attachment.
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImageView, m_vkDepthImageView);
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyImage, m_vkDepthImage);
    VEK_VULKAN_SURFACE_DESTROY(vkFreeMemory, m_vkDepthMemory);
    VulkanDepthCandidate candidates[5];
    for (uint32_t i = 0; i < 5; ++i) {
        // The shared table is copied, because support differs between physical devices and is
        // written into the local entries only.
        candidates[i] = g_vulkanDepthCandidates[i];
        VkFormatProperties properties = {};
        m_vk.vkGetPhysicalDeviceFormatProperties(m_vkPhysicalDevice, candidates[i].m_format, &properties);
        // Only the optimal tiling features count, since vulkanSurfaceCreateImage creates its
        // images with that tiling.
        candidates[i].m_supported =
            (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) != 0 ? 1 : 0;
    }
    const uint32_t depthBits = m_settings.m_depthBits;
    const uint32_t stencilBits = m_settings.m_stencilBits;
    const VkFormat depthFormat = vulkanChooseDepthFormat(candidates, 5, depthBits, stencilBits);
    // Written before the test, so after a failed choice the field holds VK_FORMAT_UNDEFINED and
    // not the format of an earlier rebuild.
    m_depthFormat = static_cast<uint32_t>(depthFormat);
    if (depthFormat == VK_FORMAT_UNDEFINED) {
        VEK_LOG_WARN("No depth-stencil format has %u depth bits and %u stencil bits", depthBits, stencilBits);
        return 0;
    }
    // This loop only logs and changes nothing. It finds the entry of the chosen format and
    // compares its bit counts with the requested ones: a request for 24 and 8 met by an entry with
    // 32 and 8 takes the second message.
    for (uint32_t i = 0; i < 5; ++i) {
        if (candidates[i].m_format != depthFormat) {
            continue;
        }
        if (candidates[i].m_depthBits == depthBits && candidates[i].m_stencilBits == stencilBits) {
            VEK_LOG_DEBUG("Select optimal pixel format:%s for depth-stencil buffer:{depth:%u, stencil:%u}",
                          vulkanFormatName(depthFormat), depthBits, stencilBits);
        } else {
            VEK_LOG_DEBUG("Unable to select optimal pixel format:%s for depth-stencil buffer:{depth:%u, "
                          "stencil:%u}. Fallback to pixel format:%s",
                          vulkanFormatName(depthFormat), depthBits, stencilBits, vulkanFormatName(depthFormat));
        }
    }
    VkMemoryAllocateInfo depthAllocateInfo = {};
    result = vulkanSurfaceCreateImage(
        *this, depthFormat, extent, samples,
        VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT, m_vkDepthImage,
        m_vkDepthMemory, &depthAllocateInfo, failedCall);
    if (result == VK_SUCCESS) {
        failedCall = "vkCreateImageView";
        // The stencil aspect may be named only for a format that has one. A depth-only format
        // therefore gets the depth aspect alone.
        result = vulkanSurfaceCreateView(
            *this, m_vkDepthImage, depthFormat,
            vulkanDepthFormatHasStencil(depthFormat) ? VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT
                                                     : VK_IMAGE_ASPECT_DEPTH_BIT,
            m_vkDepthImageView);
    }
    if (result != VK_SUCCESS) {
        vulkanSurfaceLogImageFailure(failedCall, result);
        return 0;
    }

    // Render pass: again when the surface format changed, or when an earlier
    // rebuild lost it.
    if (static_cast<uint32_t>(surfaceFormat) != m_swapchainFormat || m_vkWindowRenderPass == VK_NULL_HANDLE) {
        // The pipelines are dropped along with the render pass they are used with. A plain change
        // of size skips this whole block, so render pass, pipelines and materials survive it.
        destroyFilterPipelines();
        VEK_VULKAN_SURFACE_DESTROY(vkDestroyPipeline, m_vkScissorLevelPipelines[0]);
        VEK_VULKAN_SURFACE_DESTROY(vkDestroyPipeline, m_vkScissorLevelPipelines[1]);
        VEK_VULKAN_SURFACE_DESTROY(vkDestroyRenderPass, m_vkWindowRenderPass);
        // Zeroed until the new render pass exists, so that the field does not name a format
        // without a render pass behind it.
        m_swapchainFormat = 0;
        VkAttachmentDescription attachments[3] = {};
        // The index in this array is the attachment number used by the references and by the
        // framebuffer views: 0 is the multisampled colour, 1 the resolved image, 2 the
        // depth-stencil image.
        attachments[0].format = surfaceFormat;
        attachments[0].samples = samples;
        attachments[0].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        // The samples may be thrown away because the subpass resolves them into attachment 1, the
        // only one whose contents are stored.
        attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[0].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachments[0].finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachments[1].format = surfaceFormat;
        attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
        // Nothing is loaded, since the resolve overwrites the render area and the old contents of
        // the image are not needed.
        attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachments[1].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[1].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[1].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachments[1].finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        attachments[2].format = depthFormat;
        attachments[2].samples = samples;
        attachments[2].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        attachments[2].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        // Stencil is cleared along with depth. With three attachments, the begin of the render
        // pass has to supply clear values up to index 2, even though index 1 does not use its own.
        attachments[2].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        attachments[2].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[2].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachments[2].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        const VkAttachmentReference colorReference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference resolveReference = {1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference depthReference = {2, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &colorReference;
        subpass.pResolveAttachments = &resolveReference;
        subpass.pDepthStencilAttachment = &depthReference;
        // The first dependency places the colour work after what came before the pass, the second
        // places what follows after the colour writes. By region limits both to matching parts of
        // the framebuffer.
        VkSubpassDependency dependencies[2] = {};
        dependencies[0].srcSubpass = VK_SUBPASS_EXTERNAL;
        dependencies[0].dstSubpass = 0;
        dependencies[0].srcStageMask = VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT;
        dependencies[0].dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        dependencies[0].srcAccessMask = VK_ACCESS_MEMORY_READ_BIT;
        dependencies[0].dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
        dependencies[0].dependencyFlags = VK_DEPENDENCY_BY_REGION_BIT;
        dependencies[1].srcSubpass = 0;
        dependencies[1].dstSubpass = VK_SUBPASS_EXTERNAL;
        dependencies[1].srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        dependencies[1].dstStageMask = VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT;
        dependencies[1].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
        dependencies[1].dstAccessMask = VK_ACCESS_MEMORY_READ_BIT;
        dependencies[1].dependencyFlags = VK_DEPENDENCY_BY_REGION_BIT;
        VkRenderPassCreateInfo renderPassInfo = {};
        renderPassInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        renderPassInfo.attachmentCount = 3;
        renderPassInfo.pAttachments = attachments;
        renderPassInfo.subpassCount = 1;
        renderPassInfo.pSubpasses = &subpass;
        renderPassInfo.dependencyCount = 2;
        renderPassInfo.pDependencies = dependencies;
        VkRenderPass renderPass = VK_NULL_HANDLE;
        result = m_vk.vkCreateRenderPass(m_vkDevice, &renderPassInfo, nullptr, &renderPass);
        if (result != VK_SUCCESS) {
            // The old render pass is already gone and its field is null, so the condition above
            // lets the next rebuild try again even if the surface format has not changed.
            VEK_VULKAN_SURFACE_FAIL("vkCreateRenderPass", result);
        }
        m_vkWindowRenderPass = renderPass;
        m_swapchainFormat = static_cast<uint32_t>(surfaceFormat);
        // Every live material gets its pipelines for the new render pass; a
        // material that fails keeps none and is logged.
        for (HashMap<VulkanMaterial*, VulkanMaterial*>::iterator it = m_deviceMaterials.begin();
             it != m_deviceMaterials.end(); ++it) {
            refreshMaterial(it->m_second, 0, 0);
        }
    }
    // The clip pipelines; one that could not be made is tried again at the
    // next rebuild.
    if (m_vkScissorLevelPipelines[0] == VK_NULL_HANDLE) {
        // Null either because the block above dropped it or because an earlier attempt failed. A
        // null result does not stop the rebuild.
        m_vkScissorLevelPipelines[0] = createScissorLevelPipeline(0);
    }
    if (m_vkScissorLevelPipelines[1] == VK_NULL_HANDLE) {
        m_vkScissorLevelPipelines[1] = createScissorLevelPipeline(1);
    }

    // Framebuffers.
    for (uint32_t i = 0; i < m_swapchainImageCount; ++i) {
        VulkanSwapchainImage& record = m_swapchainImages[i];
        // The order must follow the attachment numbers of the render pass. The colour and depth
        // views are shared by all framebuffers, and only the middle view differs from one record
        // to the next.
        const VkImageView views[3] = {m_vkMultisampleImageView, record.m_view, m_vkDepthImageView};
        VkFramebufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        info.renderPass = m_vkWindowRenderPass;
        info.attachmentCount = 3;
        info.pAttachments = views;
        info.width = extent.width;
        info.height = extent.height;
        info.layers = 1;
        VkFramebuffer framebuffer = VK_NULL_HANDLE;
        result = m_vk.vkCreateFramebuffer(m_vkDevice, &info, nullptr, &framebuffer);
        if (result != VK_SUCCESS) {
            VEK_VULKAN_SURFACE_FAIL("vkCreateFramebuffer", result);
        }
        // The records were created in this same rebuild, so there is no older framebuffer in the
        // field to destroy first.
        record.m_framebuffer = framebuffer;
    }

    // Frame command buffer.
    if (m_vkFrameCommandBuffer != VK_NULL_HANDLE) {
        // Allowed only because the GPU has finished with it, which the wait at the top ensures.
        // The field is nulled so that a failed allocation below leaves no freed handle behind.
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &m_vkFrameCommandBuffer);
        m_vkFrameCommandBuffer = VK_NULL_HANDLE;
    }
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = m_vkGraphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer frameCommandBuffer = VK_NULL_HANDLE;
    result = m_vk.vkAllocateCommandBuffers(m_vkDevice, &allocateInfo, &frameCommandBuffer);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkAllocateCommandBuffers", result);
    }
    m_vkFrameCommandBuffer = frameCommandBuffer;

    if (!recreateFrameFence()) {
        return 0;
    }
    // Success depends on this wait too: if it reports an error such as a lost device, the size
    // fields keep their former values and the rebuild stays wanted.
    result = m_vk.vkDeviceWaitIdle(m_vkDevice);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkDeviceWaitIdle", result);
    }
    // The render area is the extent the attachments were made with.
    m_surfaceWidth = extent.width;
    m_surfaceHeight = extent.height;
    // Holds the unrounded pixel size, while the two fields above hold whole numbers from the
    // extent. For 1200.5 pixels without a swapchain that is 1200.5 here and 1200 there.
    drawable->m_windowRect = Rect<double>(rect.x, rect.y, pixelWidth, pixelHeight);
    // Comes last, so that each earlier return after the flag was set leaves it set.
    m_surfaceRebuildWanted = 0;
    return 1;
}

// Replaces the frame fence by a new one. The old fence must not belong to a submission still
// running, which resizeRenderingSurface ensures by its wait at the start. On failure the field is
// left null and 0 is returned.
bool_t VulkanGraphicsDevice::recreateFrameFence()
{
    VEK_VULKAN_SURFACE_DESTROY(vkDestroyFence, m_vkFrameFence);
    VkFenceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Created signaled, so that a wait before the first submission returns at once. An unsignaled
    // fence with no work behind it would block that wait until its timeout.
    info.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    VkFence fence = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkCreateFence(m_vkDevice, &info, nullptr, &fence);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_SURFACE_FAIL("vkCreateFence", result);
    }
    m_vkFrameFence = fence;
    return 1;
}

}  // namespace vek

#undef VEK_VULKAN_SURFACE_FAIL
#undef VEK_VULKAN_SURFACE_DESTROY
