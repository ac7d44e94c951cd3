/*
 * Reads a finished frame back from the GPU and hands it on as an image or draws it into the
 * window. While rendering goes to a swapchain, recordFrameCopy adds a copy of the frame to the
 * frame's own command buffer; while it goes to device images, the current one is read directly.
 * captureFramebufferToVkImage picks the source by that mode and copies it into a new host-visible
 * image. Its two callers map that image's memory, wrap the pixels in an IImage, and then free both
 * the memory and the image.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"

namespace vek {

// Submits a one-time copy on the graphics queue and blocks until it is done, so the returned
// pixels are ready to map. On success the caller owns both the image and p_memory and must free
// them. On failure it returns null, p_memory stays null, and everything created on the way has
// been destroyed.
VkImage_T* VulkanGraphicsDevice::captureFramebufferToVkImage(uint32_t p_width, uint32_t p_height,
                                                            VkDeviceMemory_T*& p_memory)
{
    p_memory = VK_NULL_HANDLE;
    VkImage source = VK_NULL_HANDLE;
    // The layout the source is in, and left in.
    VkImageLayout sourceLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    // A swapchain image belongs to the presentation engine once it is presented, so in that mode
    // only the copy made during the frame can be read. Device images are never handed over and can
    // be read in place.
    if (m_renderToDeviceImages) {
        if (m_swapchainImages != nullptr && m_currentSwapchainImageIndex < m_swapchainImageCount) {
            source = m_swapchainImages[m_currentSwapchainImageIndex].m_ownImage;
        }
    } else if (m_frameCopyValid) {
        source = m_vkFrameCopyImage;
        // recordFrameCopy leaves its image in this layout, so the two source transitions further
        // down are skipped for it.
        sourceLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    }
    if (source == VK_NULL_HANDLE) {
        VEK_LOG_WARN("There is no finished frame to capture");
        return nullptr;
    }
    // The copy region must lie inside the source image, so the request is cut to the surface.
    // Asking for 800x600 on a 640x480 surface gives 640x480. The callers repeat the same clamp to
    // learn the real size.
    const uint32_t width = p_width < m_surfaceWidth ? p_width : m_surfaceWidth;
    const uint32_t height = p_height < m_surfaceHeight ? p_height : m_surfaceHeight;
    if (width == 0 || height == 0) {
        VEK_LOG_WARN("Unable to capture %ux%u pixels", p_width, p_height);
        return nullptr;
    }

    VkImageCreateInfo imageInfo = {};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    // vkCmdCopyImage moves raw texels and converts nothing between formats of equal texel size. A
    // B8G8R8A8 source therefore still has blue in its first byte here, and the callers must name
    // the channel order themselves.
    imageInfo.format = VK_FORMAT_R8G8B8A8_UNORM;
    imageInfo.extent.width = width;
    imageInfo.extent.height = height;
    imageInfo.extent.depth = 1;
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    // Linear tiling lays texels out in rows that the host can address through
    // vkGetImageSubresourceLayout; optimal tiling has no layout the host could read.
    imageInfo.tiling = VK_IMAGE_TILING_LINEAR;
    imageInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    // Names the Vulkan call that failed. It stays null when the memory type search fails, and the
    // report at the end tells the two cases apart by that.
    const char* failedCall = nullptr;
    VkResult result = m_vk.vkCreateImage(m_vkDevice, &imageInfo, nullptr, &image);
    // Runs once. Each failure breaks out to the shared cleanup, which destroys whatever handle is
    // not null.
    do {
        if (result != VK_SUCCESS) {
            // A failed create call leaves no usable handle, so it is set to null to keep the
            // cleanup from destroying it.
            image = VK_NULL_HANDLE;
            failedCall = "vkCreateImage";
            break;
        }
        VkMemoryRequirements requirements = {};
        m_vk.vkGetImageMemoryRequirements(m_vkDevice, image, &requirements);
        VkMemoryAllocateInfo allocateInfo = {};
        allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        allocateInfo.allocationSize = requirements.size;
        // Cached memory is tried first because host reads from uncached memory are slow. Both
        // attempts demand coherent memory, since the callers read the mapping without calling
        // vkInvalidateMappedMemoryRanges.
        if (!findMemoryType(requirements.memoryTypeBits,
                            VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT |
                                VK_MEMORY_PROPERTY_HOST_CACHED_BIT,
                            allocateInfo.memoryTypeIndex) &&
            !findMemoryType(requirements.memoryTypeBits,
                            VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                            allocateInfo.memoryTypeIndex)) {
            // No Vulkan call failed here, so an error code is set by hand to send the shared exit
            // down its failure path.
            result = VK_ERROR_FEATURE_NOT_PRESENT;
            break;
        }
        result = m_vk.vkAllocateMemory(m_vkDevice, &allocateInfo, nullptr, &memory);
        if (result != VK_SUCCESS) {
            memory = VK_NULL_HANDLE;
            failedCall = "vkAllocateMemory";
            break;
        }
        result = m_vk.vkBindImageMemory(m_vkDevice, image, memory, 0);
        if (result != VK_SUCCESS) {
            failedCall = "vkBindImageMemory";
            break;
        }
        VkCommandBufferAllocateInfo commandInfo = {};
        commandInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        commandInfo.commandPool = m_vkGraphicsCommandPool;
        commandInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        commandInfo.commandBufferCount = 1;
        result = m_vk.vkAllocateCommandBuffers(m_vkDevice, &commandInfo, &commandBuffer);
        if (result != VK_SUCCESS) {
            commandBuffer = VK_NULL_HANDLE;
            failedCall = "vkAllocateCommandBuffers";
            break;
        }
        VkCommandBufferBeginInfo beginInfo = {};
        beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        result = m_vk.vkBeginCommandBuffer(commandBuffer, &beginInfo);
        if (result != VK_SUCCESS) {
            failedCall = "vkBeginCommandBuffer";
            break;
        }
        const VkPipelineStageFlags transfer = VK_PIPELINE_STAGE_TRANSFER_BIT;
        // The new image holds nothing worth keeping, so it moves from the undefined layout and
        // there is no earlier access to wait for.
        recordImageLayoutTransition(commandBuffer, image, 0, VK_ACCESS_TRANSFER_WRITE_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                                    VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, transfer, transfer);
        if (sourceLayout != VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL) {
            recordImageLayoutTransition(commandBuffer, source, VK_ACCESS_MEMORY_READ_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                                        sourceLayout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, transfer, transfer);
        }
        // Offsets, mip level and base layer stay zero, so the copy starts at the top left corner
        // of the first level. The layer counts must be set because zero layers is not valid.
        VkImageCopy region = {};
        region.srcSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
        region.srcSubresource.layerCount = 1;
        region.dstSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
        region.dstSubresource.layerCount = 1;
        region.extent.width = width;
        region.extent.height = height;
        region.extent.depth = 1;
        m_vk.vkCmdCopyImage(commandBuffer, source, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, image,
                            VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
        // The host may read a mapped linear image in the general layout, not in the transfer one.
        // The barrier also makes the copied texels available to the host stage.
        recordImageLayoutTransition(commandBuffer, image, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_MEMORY_READ_BIT,
                                    VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_GENERAL, transfer,
                                    VK_PIPELINE_STAGE_HOST_BIT);
        // Returns a device image to the layout it was found in, which the next capture again names
        // as its starting layout.
        if (sourceLayout != VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL) {
            recordImageLayoutTransition(commandBuffer, source, VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_MEMORY_READ_BIT,
                                        VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, sourceLayout, transfer, transfer);
        }
        result = m_vk.vkEndCommandBuffer(commandBuffer);
        if (result != VK_SUCCESS) {
            failedCall = "vkEndCommandBuffer";
            break;
        }
        // The fence covers this submission alone, so in the normal case there is no need to wait
        // for the entire queue.
        VkFenceCreateInfo fenceInfo = {};
        fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
        result = m_vk.vkCreateFence(m_vkDevice, &fenceInfo, nullptr, &fence);
        if (result != VK_SUCCESS) {
            fence = VK_NULL_HANDLE;
            failedCall = "vkCreateFence";
            break;
        }
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &commandBuffer;
        result = m_vk.vkQueueSubmit(m_vkGraphicsQueue, 1, &submit, fence);
        if (result != VK_SUCCESS) {
            failedCall = "vkQueueSubmit";
            break;
        }
        result = m_vk.vkWaitForFences(m_vkDevice, 1, &fence, VK_TRUE, UINT64_MAX);
        if (result != VK_SUCCESS) {
            // The work may still run: wait for the queue before freeing.
            m_vk.vkQueueWaitIdle(m_vkGraphicsQueue);
            failedCall = "vkWaitForFences";
            break;
        }
    } while (false);

    // The fence and the command buffer are needed only during the copy, so they go on success as
    // well as on failure.
    if (fence != VK_NULL_HANDLE) {
        m_vk.vkDestroyFence(m_vkDevice, fence, nullptr);
    }
    if (commandBuffer != VK_NULL_HANDLE) {
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &commandBuffer);
    }
    if (result == VK_SUCCESS) {
        // Ownership passes to the caller here, past the last point that can fail.
        p_memory = memory;
        return image;
    }
    if (failedCall == nullptr) {
        VEK_LOG_WARN("Unable to get memory type from properties");
    } else {
        VEK_LOG_WARN("%s returned error: 0x%X", failedCall, static_cast<unsigned>(result));
    }
    if (memory != VK_NULL_HANDLE) {
        m_vk.vkFreeMemory(m_vkDevice, memory, nullptr);
    }
    if (image != VK_NULL_HANDLE) {
        m_vk.vkDestroyImage(m_vkDevice, image, nullptr);
    }
    return nullptr;
}

// Must be recorded after the render pass has ended, because image copies are not allowed inside
// one, and before the command buffer is ended. The swapchain image is borrowed for the copy and
// given back in the layout that presenting needs.
void VulkanGraphicsDevice::recordFrameCopy()
{
    const VkImage image = m_swapchainImages[m_currentSwapchainImageIndex].m_swapchainImage;
    const VkPipelineStageFlags transfer = VK_PIPELINE_STAGE_TRANSFER_BIT;
    // The copy has to wait for the colour writes of the pass. The old layout named here must be
    // the one the render pass leaves the image in.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, image, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                                VK_ACCESS_TRANSFER_READ_BIT, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                                VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                transfer);
    // Starting from the undefined layout drops the previous frame's pixels, which are about to be
    // overwritten.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, m_vkFrameCopyImage, 0, VK_ACCESS_TRANSFER_WRITE_BIT,
                                VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, transfer, transfer);
    VkImageCopy region = {};
    region.srcSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    region.srcSubresource.layerCount = 1;
    region.dstSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    region.dstSubresource.layerCount = 1;
    region.extent.width = m_surfaceWidth;
    region.extent.height = m_surfaceHeight;
    region.extent.depth = 1;
    m_vk.vkCmdCopyImage(m_vkFrameCommandBuffer, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, m_vkFrameCopyImage,
                        VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    // vkQueuePresentKHR requires this layout. No later access is named because the present waits
    // on a semaphore.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, image, VK_ACCESS_TRANSFER_READ_BIT, 0,
                                VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, transfer,
                                VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    // captureFramebufferToVkImage relies on finding the copy in this layout and records no
    // transition for it.
    recordImageLayoutTransition(m_vkFrameCommandBuffer, m_vkFrameCopyImage, VK_ACCESS_TRANSFER_WRITE_BIT,
                                VK_ACCESS_TRANSFER_READ_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, transfer, transfer);
}

// Converts the captured pixels into p_destination, or into a new RGBA image when it is null; the
// caller then owns that new image. Returns null on any failure, and an image passed in by the
// caller is not released.
IImage* VulkanGraphicsDevice::captureFramebufferToImage(IImage* p_destination)
{
    VulkanWindowDrawable* drawable = dynamic_cast<VulkanWindowDrawable*>(m_currDrawable);
    if (drawable == nullptr) {
        VEK_LOG_WARN("unsupported drawable:0x%p, unable to capture the framebuffer", static_cast<void*>(m_currDrawable));
        return nullptr;
    }
    PixelFormatEnum format;
    // The capture keeps the surface's byte order, so the drawable's format decides how the bytes
    // are read. Other formats are refused before any GPU work is done.
    if (drawable->m_format == VK_FORMAT_R8G8B8A8_UNORM) {
        format = VEK_PIXEL_FORMAT_RGBX_32;
    } else if (drawable->m_format == VK_FORMAT_B8G8R8A8_UNORM) {
        format = VEK_PIXEL_FORMAT_BGRX_32;
    } else {
        VEK_LOG_WARN("Unable to capture from framebuffer, pixel format %s is unsupported",
                     vulkanFormatName(drawable->m_format));
        return nullptr;
    }
    const uint32_t width = static_cast<uint32_t>(drawable->m_windowRect.width);
    const uint32_t height = static_cast<uint32_t>(drawable->m_windowRect.height);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImage image = captureFramebufferToVkImage(width, height, memory);
    if (image == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to capture framebuffer to vulkan image");
        return nullptr;
    }
    // Must match the clamp in captureFramebufferToVkImage, or rows and columns outside the image
    // would be read.
    const uint32_t copiedWidth = width < m_surfaceWidth ? width : m_surfaceWidth;
    const uint32_t copiedHeight = height < m_surfaceHeight ? height : m_surfaceHeight;
    VkImageSubresource subresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout = {};
    // The driver may pad rows, so the stride comes from here and not from the width. A row of 100
    // pixels takes 400 bytes, but rowPitch may be, say, 512.
    m_vk.vkGetImageSubresourceLayout(m_vkDevice, image, &subresource, &layout);
    void* data = nullptr;
    IImage* result = nullptr;
    const VkResult mapped = m_vk.vkMapMemory(m_vkDevice, memory, 0, VK_WHOLE_SIZE, 0, &data);
    if (mapped != VK_SUCCESS) {
        VEK_LOG_WARN("vkMapMemory returned error: 0x%X", static_cast<unsigned>(mapped));
    } else {
        IImage* frame = vek_createObject<IImage>();
        VEK_ASSERT(frame != NULL);
        frame->bindFixedSizeData(static_cast<uint8_t*>(data) + layout.offset, copiedWidth, copiedHeight,
                                 static_cast<uint32_t>(layout.rowPitch), format, VEK_COLOR_SPACE_RGB,
                                 static_cast<PixelFormatEnum>(0), 0);
        IImage* destination = p_destination;
        if (destination == nullptr) {
            destination = vek_createObject<IImage>();
            VEK_ASSERT(destination != NULL);
            destination->init(copiedWidth, copiedHeight, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                              static_cast<PixelFormatEnum>(0), 0);
        }
        if (frame->convert(0, 0, 0, destination, 0, 0)) {
            result = destination;
        } else {
            VEK_LOG_WARN("Unable to convert the captured framebuffer");
            // Only an image created here is released; the caller's own is left to the caller.
            if (destination != p_destination) {
                destination->release();
            }
        }
        // Released before the unmap, because it was given a pointer into the mapping.
        frame->release();
        m_vk.vkUnmapMemory(m_vkDevice, memory);
    }
    m_vk.vkFreeMemory(m_vkDevice, memory, nullptr);
    m_vk.vkDestroyImage(m_vkDevice, image, nullptr);
    return result;
}

// Brings a frame rendered into a device image to the window, as no present does that.
// endFrameRenderingOnSurface calls it once the queue is idle. A failure is only logged, and the
// window then does not get this frame.
void VulkanGraphicsDevice::copyFrameToWindow()
{
    VulkanWindowDrawable* drawable = dynamic_cast<VulkanWindowDrawable*>(m_currDrawable);
    if (drawable == nullptr || drawable->m_window == nullptr) {
        return;
    }
    const uint32_t width = static_cast<uint32_t>(drawable->m_windowRect.width);
    const uint32_t height = static_cast<uint32_t>(drawable->m_windowRect.height);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImage image = captureFramebufferToVkImage(width, height, memory);
    if (image == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to capture framebuffer to vulkan image");
        return;
    }
    // The same clamp as in the capture, so the picture does not reach past the copied pixels.
    const uint32_t copiedWidth = width < m_surfaceWidth ? width : m_surfaceWidth;
    const uint32_t copiedHeight = height < m_surfaceHeight ? height : m_surfaceHeight;
    VkImageSubresource subresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout = {};
    m_vk.vkGetImageSubresourceLayout(m_vkDevice, image, &subresource, &layout);
    void* data = nullptr;
    const VkResult result = m_vk.vkMapMemory(m_vkDevice, memory, 0, VK_WHOLE_SIZE, 0, &data);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkMapMemory returned error: 0x%X", static_cast<unsigned>(result));
    } else {
        IImage* picture = vek_createObject<IImage>();
        VEK_ASSERT(picture != NULL);
        // The bytes keep the surface's channel order; the window draws them
        // as they are. The width is the copied one, the pitch the row pitch.
        picture->bindFixedSizeData(static_cast<uint8_t*>(data) + layout.offset, copiedWidth, copiedHeight,
                                   static_cast<uint32_t>(layout.rowPitch), VEK_PIXEL_FORMAT_BGRA_32,
                                   VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0), 0);
        drawable->m_window->drawImage(picture);
        picture->release();
        m_vk.vkUnmapMemory(m_vkDevice, memory);
    }
    // Reached whether or not the mapping worked, since the capture handed over both objects.
    m_vk.vkFreeMemory(m_vkDevice, memory, nullptr);
    m_vk.vkDestroyImage(m_vkDevice, image, nullptr);
}

}  // namespace vek
