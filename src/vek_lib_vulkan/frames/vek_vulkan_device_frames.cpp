/*
 * Takes a window frame from preparation to present. prepareForRendering rebuilds the surface
 * objects when the window no longer matches them, beginFrameRendering acquires an image and opens
 * the render pass, and endFrameRendering submits, presents and waits for the queue. These three
 * run their OnSurface halves through vek_vulkanCallGuarded with the current window.
 * m_surfaceRebuildWanted links the frames: a step that leaves the swapchain unfit sets it, and
 * beginFrameRendering then refuses to start until the surface has been rebuilt.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_lib_vulkan/device/vek_vulkan_window_connection.h"
#include "vek_lib_vulkan/device/vek_vulkan_xlib_guard.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek {

// Null when there is no drawable or when it is not a window drawable, since dynamic_cast gives
// null for both.
IWindow* VulkanGraphicsDevice::getRenderingWindow() const
{
    const VulkanWindowDrawable* drawable = dynamic_cast<const VulkanWindowDrawable*>(m_currDrawable);
    return drawable != nullptr ? drawable->m_window : nullptr;
}

bool_t VulkanGraphicsDevice::prepareForRendering()
{
    // The guard reports only on the call itself, so the lambda stores the real answer here. It
    // starts at 0, so a body that did not run to its end counts as not prepared.
    bool_t prepared = 0;
    return vek_vulkanCallGuarded(getRenderingWindow(), [&] { prepared = prepareForRenderingOnSurface(); }) && prepared;
}

// Returns 1 when the surface objects fit the window, rebuilding them only if something has
// changed. Must be called between frames, because a rebuild replaces objects that an open frame is
// using.
bool_t VulkanGraphicsDevice::prepareForRenderingOnSurface()
{
    if (m_currDrawable == nullptr) {
        VEK_LOG_WARN("Cannot prepare for rendering with NULL drawable");
        return 0;
    }
    VulkanWindowDrawable* drawable = dynamic_cast<VulkanWindowDrawable*>(m_currDrawable);
    if (drawable == nullptr) {
        VEK_LOG_WARN("Drawable:0x%p is not a vulkan drawable, unable to update vulkan context",
                     static_cast<void*>(m_currDrawable));
        return 0;
    }
    VEK_ASSERT(drawable->m_window != NULL);
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return 0;
    }
    if (m_frameRenderingStarted) {
        VEK_LOG_WARN("This function cannot be called if the rendering already started");
        return 0;
    }
    IWindow* window = drawable->m_window;
    // No call into the driver's surface on a connection known to be lost.
    if (vek_isDisplayConnectionLost(reinterpret_cast<const void*>(window->getOSDisplay()))) {
        VEK_LOG_WARN("The connection to the window's display is lost");
        return 0;
    }
    const Rect<double>& rect = window->getRect();
    // While the user drags the window's edge, frames should go to device images instead of a
    // swapchain. The comparison below therefore asks for a rebuild when a drag starts and again
    // when it ends.
    const bool_t resizing = window->isDragResizing() ? 1 : 0;
    // Turns window units into pixels. A width of 800 with a display ratio of 1.5 and a buffer
    // scaling of 2 gives 2400 pixels.
    const double scale = window->getDisplayScalingRatio() * window->getBufferScaling();
    const double pixelWidth = rect.width * scale;
    const double pixelHeight = rect.height * scale;
    if (pixelWidth < 1.0 || pixelHeight < 1.0) {
        // A minimised or not yet mapped window: no frame, nothing rebuilt.
        VEK_LOG_DEBUG("The window has no pixels, the frame is skipped");
        return 0;
    }
    // The surface objects may still be those of a drawable rendered into before.
    if (!m_surfaceRebuildWanted && m_swapchainDrawable == m_currDrawable &&
        pixelWidth == drawable->m_windowRect.width && pixelHeight == drawable->m_windowRect.height &&
        m_swapchainFormat == static_cast<uint32_t>(drawable->m_format) && m_renderToDeviceImages == resizing) {
        // Reached only if drawable, pixel size, format and kind of target are all unchanged. The
        // sizes are compared exactly, so even a fraction of a pixel leads to a rebuild.
        return 1;
    }
    if (!resizeRenderingSurface()) {
        VEK_LOG_WARN("Unable to resize rendering surface");
        return 0;
    }
    return 1;
}

// Clears the pending signal of m_vkImageAcquiredSemaphore when the acquired image will not be
// rendered. A semaphore that is still signalled may not be passed to the next acquire. An empty
// submission waits on it, and a fence tells when that has happened. Returns 1 if the signal was
// consumed and 0 if not, even when a new semaphore was made.
bool_t VulkanGraphicsDevice::consumeImageAcquiredSignal()
{
    // The image stays acquired until its swapchain goes.
    m_surfaceRebuildWanted = 1;
    VkFenceCreateInfo fenceInfo = {};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    VkFence fence = VK_NULL_HANDLE;
    VkResult result = m_vk.vkCreateFence(m_vkDevice, &fenceInfo, nullptr, &fence);
    if (result == VK_SUCCESS) {
        const VkPipelineStageFlags stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        // The batch has no command buffers; its only effect is to wait on the semaphore, which
        // resets it.
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &m_vkImageAcquiredSemaphore;
        submit.pWaitDstStageMask = &stage;
        result = m_vk.vkQueueSubmit(m_vkGraphicsQueue, 1, &submit, fence);
        if (result == VK_SUCCESS) {
            result = m_vk.vkWaitForFences(m_vkDevice, 1, &fence, VK_TRUE, UINT64_MAX);
        }
        m_vk.vkDestroyFence(m_vkDevice, fence, nullptr);
    }
    if (result == VK_SUCCESS) {
        return 1;
    }
    // The signal could not be waited on: a new semaphore takes its place.
    VEK_LOG_WARN("Unable to wait on the image acquired semaphore: 0x%X", static_cast<unsigned>(result));
    // A semaphore may not be destroyed while a queue still refers to it, so the device is made
    // idle first.
    m_vk.vkDeviceWaitIdle(m_vkDevice);
    m_vk.vkDestroySemaphore(m_vkDevice, m_vkImageAcquiredSemaphore, nullptr);
    // Set to null first, so that a failed creation does not leave the destroyed handle in the
    // member.
    m_vkImageAcquiredSemaphore = VK_NULL_HANDLE;
    VkSemaphoreCreateInfo semaphoreInfo = {};
    semaphoreInfo.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    VkSemaphore semaphore = VK_NULL_HANDLE;
    result = m_vk.vkCreateSemaphore(m_vkDevice, &semaphoreInfo, nullptr, &semaphore);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateSemaphore returned error: 0x%X", static_cast<unsigned>(result));
        return 0;
    }
    m_vkImageAcquiredSemaphore = semaphore;
    return 0;
}

bool_t VulkanGraphicsDevice::beginFrameRendering(const ColorRGBA<float>& p_clearColor, float p_clearDepth)
{
    // Same pattern as in prepareForRendering: stays 0 unless the guarded body ran and succeeded.
    bool_t begun = 0;
    return vek_vulkanCallGuarded(getRenderingWindow(),
                                 [&] { begun = beginFrameRenderingOnSurface(p_clearColor, p_clearDepth); }) &&
           begun;
}

// Waits for the previous frame, runs pending uploads, gets a target image and opens the render
// pass. On failure no frame is started, and each exit taken after a successful acquire first
// consumes the semaphore's signal.
bool_t VulkanGraphicsDevice::beginFrameRenderingOnSurface(const ColorRGBA<float>& p_clearColor, float p_clearDepth)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return 0;
    }
    if (m_frameRenderingStarted) {
        VEK_LOG_WARN("This function cannot be called if the rendering already started");
        return 0;
    }
    // After a failure that asked for a rebuild, the caller has to go through prepareForRendering
    // again before a frame can start.
    if (m_surfaceRebuildWanted || m_swapchainImages == nullptr || m_vkWindowRenderPass == VK_NULL_HANDLE ||
        m_vkFrameCommandBuffer == VK_NULL_HANDLE) {
        VEK_LOG_WARN("There is no rendering surface, prepareForRendering has not succeeded");
        return 0;
    }
    // The fence is reset only just before a submission that signals it.
    VkResult result = m_vk.vkWaitForFences(m_vkDevice, 1, &m_vkFrameFence, VK_TRUE, UINT64_MAX);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkWaitForFences returned error: 0x%X", static_cast<unsigned>(result));
        return 0;
    }
    // Must follow the fence wait: the last frame's commands may use these objects until the GPU
    // has finished with them.
    releaseDeferredObjects();
    m_offscreenCommandBufferStarted = 0;
    m_linearTargetsUsed = 0;

    // Uploads made since the last frame run, and are waited for, first.
    if (!flushPendingUploads()) {
        VEK_LOG_WARN("Unable to run the uploads made before the frame");
        return 0;
    }

    bool_t acquired = 0;
    if (m_renderToDeviceImages) {
        // Device images are not acquired, so the first one is used each time and no semaphore is
        // involved.
        m_currentSwapchainImageIndex = 0;
    } else {
        // The acquire reads the window system (the released images).
        if (!vek_vulkanIsWindowConnectionHeld(getRenderingWindow(), 0)) {
            return 0;
        }
        result = m_vk.vkAcquireNextImageKHR(m_vkDevice, m_vkSwapchain, UINT64_MAX, m_vkImageAcquiredSemaphore,
                                            VK_NULL_HANDLE, &m_currentSwapchainImageIndex);
        if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR) {
            VEK_LOG_DEBUG("SwapChain no longer compatible with window surface, recreate it");
            // A suboptimal result still acquires an image and signals the semaphore, so the signal
            // must be consumed before the semaphore is used again. An out of date result acquires
            // nothing and leaves nothing to consume.
            if (result == VK_SUBOPTIMAL_KHR) {
                consumeImageAcquiredSignal();
            }
            if (!resizeRenderingSurface()) {
                VEK_LOG_WARN("Unable to recreate rendering surface to match window surface conditions");
                return 0;
            }
            // The rebuild may have switched to device images, which need no acquire. The result is
            // set to success so that the check below lets the frame go on.
            if (m_renderToDeviceImages) {
                m_currentSwapchainImageIndex = 0;
                result = VK_SUCCESS;
            } else {
                result = m_vk.vkAcquireNextImageKHR(m_vkDevice, m_vkSwapchain, UINT64_MAX, m_vkImageAcquiredSemaphore,
                                                    VK_NULL_HANDLE, &m_currentSwapchainImageIndex);
                // There is no second rebuild within one call. The image is given up, the result
                // stays suboptimal, and the check below ends the attempt; the next
                // prepareForRendering rebuilds.
                if (result == VK_SUBOPTIMAL_KHR) {
                    consumeImageAcquiredSignal();
                }
                acquired = result == VK_SUCCESS ? 1 : 0;
            }
        } else {
            // Remembers that a signal is pending, which the exits below have to consume.
            acquired = result == VK_SUCCESS ? 1 : 0;
        }
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("Unable to acquire next image with error: 0x%X", static_cast<unsigned>(result));
            return 0;
        }
    }
    // Checked before the index is used to pick a framebuffer from m_swapchainImages.
    if (m_currentSwapchainImageIndex >= m_swapchainImageCount) {
        VEK_LOG_WARN("Image index %u is out of the %u images of the surface", m_currentSwapchainImageIndex,
                     m_swapchainImageCount);
        if (acquired) {
            consumeImageAcquiredSignal();
        }
        return 0;
    }

    // The fence wait above has shown that the GPU is done with this buffer; resetting one that is
    // still pending is not allowed.
    result = m_vk.vkResetCommandBuffer(m_vkFrameCommandBuffer, VK_COMMAND_BUFFER_RESET_RELEASE_RESOURCES_BIT);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkResetCommandBuffer returned error: 0x%X", static_cast<unsigned>(result));
        if (acquired) {
            consumeImageAcquiredSignal();
        }
        return 0;
    }
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    result = m_vk.vkBeginCommandBuffer(m_vkFrameCommandBuffer, &beginInfo);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkBeginCommandBuffer returned error: 0x%X", static_cast<unsigned>(result));
        if (acquired) {
            consumeImageAcquiredSignal();
        }
        return 0;
    }
    // The clear alpha is always 1.0; attachment 1 is not cleared.
    VkClearValue clearValues[3] = {};
    for (int i = 0; i < 2; ++i) {
        clearValues[i].color.float32[0] = p_clearColor.r;
        clearValues[i].color.float32[1] = p_clearColor.g;
        clearValues[i].color.float32[2] = p_clearColor.b;
        clearValues[i].color.float32[3] = 1.0f;
    }
    // Clear values are matched to attachments by index. Depth is attachment 2, so entry 1 has to
    // exist even though it is not used for clearing.
    clearValues[2].depthStencil.depth = p_clearDepth;
    clearValues[2].depthStencil.stencil = 0;
    VkRenderPassBeginInfo renderPassInfo = {};
    renderPassInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    renderPassInfo.renderPass = m_vkWindowRenderPass;
    renderPassInfo.framebuffer = m_swapchainImages[m_currentSwapchainImageIndex].m_framebuffer;
    renderPassInfo.renderArea.offset.x = 0;
    renderPassInfo.renderArea.offset.y = 0;
    renderPassInfo.renderArea.extent.width = m_surfaceWidth;
    renderPassInfo.renderArea.extent.height = m_surfaceHeight;
    renderPassInfo.clearValueCount = 3;
    renderPassInfo.pClearValues = clearValues;
    // With this mode the pass takes its draws only from secondary command buffers; draws recorded
    // directly into the frame's buffer would be invalid.
    m_vk.vkCmdBeginRenderPass(m_vkFrameCommandBuffer, &renderPassInfo, VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS);
    // Set last, so that a failure above leaves the device ready for another attempt.
    m_frameRenderingStarted = 1;
    return 1;
}

// The argument is not read and the guard's result is dropped, so the caller learns of a failed
// submit or present only from the log.
void VulkanGraphicsDevice::endFrameRendering(bool_t)
{
    vek_vulkanCallGuarded(getRenderingWindow(), [&] { endFrameRenderingOnSurface(); });
}

// Closes the pass, submits the work, presents it and waits for the queue. Once past the two
// checks, failures do not return early: they break out of the block below, so the cleanup at the
// end still runs for a frame that was not submitted.
void VulkanGraphicsDevice::endFrameRenderingOnSurface()
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_frameRenderingStarted) {
        VEK_LOG_WARN("The rendering didn't started at all, unable to end");
        return;
    }
    // Taken now because a rebuild further down may change m_renderToDeviceImages, while the later
    // tests must speak of the frame just rendered.
    const bool_t withSwapchain = m_renderToDeviceImages ? 0 : 1;
    // The depth buffer is not kept past the pass.
    flushPending2DLayers(0);
    m_vk.vkCmdEndRenderPass(m_vkFrameCommandBuffer);
    // Stays 0 until the submission succeeds, so a frame that is dropped cannot be captured from
    // the copy.
    m_frameCopyValid = 0;
    if (withSwapchain && m_vkFrameCopyImage != VK_NULL_HANDLE) {
        recordFrameCopy();
    }
    bool_t submitted = 0;
    bool_t rebuild = 0;
    bool_t presentFailed = 0;
    VkResult result = VK_SUCCESS;
    do {
        // The offscreen buffer is ended and submitted only if something began it during this
        // frame; ending one that was not begun is invalid.
        if (m_offscreenCommandBufferStarted) {
            result = m_vk.vkEndCommandBuffer(m_vkOffscreenCommandBuffer);
            if (result != VK_SUCCESS) {
                VEK_LOG_WARN("Unable to finish the offscreen command buffer");
                break;
            }
        }
        result = m_vk.vkEndCommandBuffer(m_vkFrameCommandBuffer);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkEndCommandBuffer returned error: 0x%X", static_cast<unsigned>(result));
            break;
        }
        // Uploads made during the frame run ahead of the frame's work.
        if (!flushPendingUploads()) {
            // Only a warning: the frame still goes on, unlike in beginFrameRenderingOnSurface,
            // where the same failure stops it.
            VEK_LOG_WARN("Unable to run the uploads made during the frame");
        }
        VkCommandBuffer commandBuffers[2];
        uint32_t commandBufferCount = 0;
        // Placed ahead of the frame's buffer, so the offscreen work comes before the window pass
        // in submission order.
        if (m_offscreenCommandBufferStarted) {
            commandBuffers[commandBufferCount++] = m_vkOffscreenCommandBuffer;
        }
        commandBuffers[commandBufferCount++] = m_vkFrameCommandBuffer;
        // Only the colour output has to wait for the acquired image; earlier stages such as vertex
        // work may start before it is available.
        const VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        // Without a swapchain nothing signals the acquire semaphore, so waiting on it would never
        // end, and no present would consume the finished one.
        if (withSwapchain) {
            submit.waitSemaphoreCount = 1;
            submit.pWaitSemaphores = &m_vkImageAcquiredSemaphore;
            submit.pWaitDstStageMask = &waitStage;
            submit.signalSemaphoreCount = 1;
            submit.pSignalSemaphores = &m_vkRenderingFinishedSemaphore;
        }
        submit.commandBufferCount = commandBufferCount;
        submit.pCommandBuffers = commandBuffers;
        // The present reaches the window system: a frame for a connection
        // found lost is not submitted (its image's signal is consumed below,
        // and the frame ends).
        if (withSwapchain && !vek_vulkanIsWindowConnectionHeld(getRenderingWindow(), 0)) {
            // The result is still success here; it is submitted staying 0 that leads to the signal
            // being consumed.
            break;
        }
        // Every break above leaves the fence signalled, so the wait at the start of the next frame
        // returns at once.
        result = m_vk.vkResetFences(m_vkDevice, 1, &m_vkFrameFence);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkResetFences returned error: 0x%X", static_cast<unsigned>(result));
            break;
        }
        result = m_vk.vkQueueSubmit(m_vkGraphicsQueue, 1, &submit, m_vkFrameFence);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkQueueSubmit returned error: 0x%X", static_cast<unsigned>(result));
            // Nothing will signal the fence that was just reset.
            recreateFrameFence();
            break;
        }
        submitted = 1;
        // The copy's commands run as part of this submission, so the copy counts as valid only
        // from here on.
        m_frameCopyValid = m_vkFrameCopyImage != VK_NULL_HANDLE ? 1 : 0;
        if (!withSwapchain) {
            break;
        }
        const VulkanSwapchainImage& record = m_swapchainImages[m_currentSwapchainImageIndex];
        // With a separate present queue the image is first handed over by its
        // m_presentCommandBuffer. The semaphores form a chain: the graphics work signals
        // m_vkRenderingFinishedSemaphore, the handover waits on it and signals
        // m_vkPresentReadySemaphore, and the present waits on that.
        if (m_separatePresentQueue) {
            VkSubmitInfo ownership = {};
            ownership.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
            ownership.waitSemaphoreCount = 1;
            ownership.pWaitSemaphores = &m_vkRenderingFinishedSemaphore;
            ownership.pWaitDstStageMask = &waitStage;
            ownership.commandBufferCount = 1;
            ownership.pCommandBuffers = &record.m_presentCommandBuffer;
            ownership.signalSemaphoreCount = 1;
            ownership.pSignalSemaphores = &m_vkPresentReadySemaphore;
            result = m_vk.vkQueueSubmit(m_vkPresentQueue, 1, &ownership, VK_NULL_HANDLE);
            if (result != VK_SUCCESS) {
                VEK_LOG_WARN("vkQueueSubmit returned error: 0x%X", static_cast<unsigned>(result));
                presentFailed = 1;
                break;
            }
        }
        VkPresentInfoKHR present = {};
        present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        present.waitSemaphoreCount = 1;
        // The present must wait on the last link of the chain, which depends on whether the
        // handover was submitted.
        present.pWaitSemaphores = m_separatePresentQueue ? &m_vkPresentReadySemaphore : &m_vkRenderingFinishedSemaphore;
        present.swapchainCount = 1;
        present.pSwapchains = &m_vkSwapchain;
        present.pImageIndices = &m_currentSwapchainImageIndex;
        result = m_vk.vkQueuePresentKHR(m_separatePresentQueue ? m_vkPresentQueue : m_vkGraphicsQueue, &present);
        if (result == VK_SUBOPTIMAL_KHR) {
            // Presented; the surface is rebuilt before the next frame.
            m_surfaceRebuildWanted = 1;
        } else if (result == VK_ERROR_OUT_OF_DATE_KHR) {
            VEK_LOG_DEBUG("SwapChain no longer compatible with window surface, recreate it");
            // Only noted here. The rebuild replaces images the queue may still be using, so it is
            // held back until after the idle wait.
            rebuild = 1;
        } else if (result != VK_SUCCESS) {
            VEK_LOG_WARN("Unable to enqueue present with error: 0x%X", static_cast<unsigned>(result));
            m_surfaceRebuildWanted = 1;
            presentFailed = 1;
        }
    } while (false);

    // Covers each way out of the block before the submission succeeded. A submitted frame has
    // already waited on the semaphore itself.
    if (!submitted && withSwapchain) {
        // The acquired image was not rendered: its signal is consumed.
        consumeImageAcquiredSignal();
    }
    if (submitted) {
        // Every path after a submission waits for the queue.
        result = m_vk.vkQueueWaitIdle(m_vkGraphicsQueue);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkQueueWaitIdle returned error: 0x%X", static_cast<unsigned>(result));
        }
        // The handover and the present ran on the other queue, which the wait above does not
        // cover.
        if (m_separatePresentQueue && m_vkPresentQueue != VK_NULL_HANDLE) {
            m_vk.vkQueueWaitIdle(m_vkPresentQueue);
        }
        VEK_ASSERT(m_currDrawable != NULL);
        // The frame's atlas is complete once the queue is idle; a frame whose
        // present failed keeps nothing.
        if (result == VK_SUCCESS && !presentFailed) {
            keepLastShadowState();
        }
        // Comes after keepLastShadowState, so the frame's results are kept before the surface
        // objects are replaced.
        if (rebuild && !resizeRenderingSurface()) {
            VEK_LOG_WARN("Unable to recreate rendering surface to match window surface conditions");
        }
        // The device image holds the finished frame only once the queue is idle. No rebuild can
        // have happened on this path, since rebuild is set only by a present.
        if (!withSwapchain && result == VK_SUCCESS) {
            copyFrameToWindow();
        }
    }
    // Also reached when nothing was submitted, so a dropped frame gives up its resources too.
    releaseFrameResources();
}

// Records the stored viewport and scissor into p_commandBuffer. Setting them on the device has no
// effect on a buffer until this is called for it.
void VulkanGraphicsDevice::applyViewportAndScissor(VkCommandBuffer p_commandBuffer)
{
    // Vulkan takes no empty viewport and no scissor before the origin (an
    // unset viewport, zero, made lavapipe crash): an empty viewport is
    // recorded one pixel wide and high, and the part of the scissor before
    // the origin is cut off; an empty scissor draws nothing.
    VkViewport viewport = {};
    viewport.x = static_cast<float>(m_viewport.x);
    viewport.y = static_cast<float>(m_viewport.y);
    viewport.width = static_cast<float>(m_viewport.width > 0 ? m_viewport.width : 1);
    viewport.height = static_cast<float>(m_viewport.height > 0 ? m_viewport.height : 1);
    viewport.minDepth = 0.0f;
    viewport.maxDepth = 1.0f;
    m_vk.vkCmdSetViewport(p_commandBuffer, 0, 1, &viewport);
    // A scissor at x = -10 with a width of 100 covers -10 to 90, so it becomes left = 0 and width
    // = -10 + 100 - 0 = 90.
    const int64_t left = m_scissor.x < 0 ? 0 : m_scissor.x;
    const int64_t top = m_scissor.y < 0 ? 0 : m_scissor.y;
    // Computed in 64 bits, because the sum of two large int values could overflow.
    const int64_t width = int64_t(m_scissor.x) + m_scissor.width - left;
    const int64_t height = int64_t(m_scissor.y) + m_scissor.height - top;
    VkRect2D scissor = {};
    scissor.offset.x = static_cast<int32_t>(left);
    scissor.offset.y = static_cast<int32_t>(top);
    // Clamped before the cast: x = -50 with a width of 30 gives -20, which as an unsigned value
    // would be a huge extent instead of an empty one.
    scissor.extent.width = static_cast<uint32_t>(width < 0 ? 0 : width);
    scissor.extent.height = static_cast<uint32_t>(height < 0 ? 0 : height);
    m_vk.vkCmdSetScissor(p_commandBuffer, 0, 1, &scissor);
}

// Frees what the filter passes of the last frame left behind. The GPU must be done with it, which
// beginFrameRenderingOnSurface ensures by waiting for the frame fence first. The lists are
// emptied, so a second call finds nothing to free.
void VulkanGraphicsDevice::releaseDeferredObjects()
{
    for (List<VkCommandBuffer_T*>::iterator it = m_filterCommandBuffers.begin(); it != m_filterCommandBuffers.end();
         ++it) {
        VkCommandBuffer commandBuffer = *it;
        m_vk.vkFreeCommandBuffers(m_vkDevice, m_vkGraphicsCommandPool, 1, &commandBuffer);
    }
    m_filterCommandBuffers.clear();
    for (List<VulkanImageTexture2D*>::iterator it = m_filterTextures.begin(); it != m_filterTextures.end(); ++it) {
        if (*it != nullptr) {
            (*it)->release();
        }
    }
    m_filterTextures.clear();
    if (m_vkFilterDescriptorPool != VK_NULL_HANDLE) {
        // Resetting the pool gives back all of its descriptor sets at once, so none is freed by
        // itself. The count below must return to zero together with it.
        m_vk.vkResetDescriptorPool(m_vkDevice, m_vkFilterDescriptorPool, 0);
    }
    m_filterDescriptorSetsUsed = 0;
}

// Destroys the filter, linear present and depth clear pipelines. Nothing here waits for the
// device, so no pending command buffer may still use them.
void VulkanGraphicsDevice::destroyFilterPipelines()
{
    // Holds the addresses of the members, so the loop can set each handle to null after destroying
    // it. A repeated call then does nothing, and a pipeline that was not created is skipped.
    VkPipeline* pipelines[] = {&m_vkColorMaskPipeline, &m_vkImageMaskPipeline, &m_vkGaussianBlurPipeline,
                               &m_vkPresentLinearPipeline, &m_vkDepthClearPipeline};
    for (VkPipeline* pipeline : pipelines) {
        if (*pipeline != VK_NULL_HANDLE) {
            m_vk.vkDestroyPipeline(m_vkDevice, *pipeline, nullptr);
        }
        *pipeline = VK_NULL_HANDLE;
    }
}

}  // namespace vek
