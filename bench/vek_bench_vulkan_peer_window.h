// The window of the plain Vulkan peers, written directly against the API:
// an Xlib window, its own instance and device (the first physical device, a
// queue family that draws and presents), a swapchain chosen as the device
// chooses it (first of B8G8R8A8_UNORM, R8G8B8A8_UNORM, ... ; FIFO; at least
// 2 images), a render pass of the device's shape (multisampled colour at the
// highest count that colour and depth share, resolved into the swapchain
// image, a D32_SFLOAT depth), one command buffer and the frame's semaphores,
// and the helpers the peers make their buffers, images and shaders with.
#ifndef VEK_BENCH_VULKAN_PEER_WINDOW_H
#define VEK_BENCH_VULKAN_PEER_WINDOW_H

// The peers call the loader's entry points directly, even in a program
// whose Vulkan module resolves its own.
#undef VK_NO_PROTOTYPES
#define VK_USE_PLATFORM_XLIB_KHR
#include <vulkan/vulkan.h>

#include <X11/Xlib.h>
#include <shaderc/shaderc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vek_bench {

// A buffer and the memory bound to it, filled by createBuffer and released by destroyBuffer. There
// is no destructor, so the holder must call destroyBuffer while the device still exists. A null
// member means that part was not made, which destroyBuffer accepts.
struct VulkanPeerBuffer {
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
};

// An image, its own memory and its view, filled by createImage in the order image, memory, view.
// When a step fails the later members stay null, and destroyImage can still release what was made.
struct VulkanPeerImage {
    VkImage m_image = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    VkImageView m_view = VK_NULL_HANDLE;
};

struct VulkanPeerWindowSettings {
    // Only the pointer is copied into m_settings, so the text must stay alive until createDevice
    // has passed it to vkCreateInstance.
    const char* m_application = "";
    // The size asked of X, which rejects a window of zero width or height, so both must be set.
    // The swapchain normally follows the surface's own size and falls back to these numbers only
    // when the surface leaves the size open.
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    // The swapchain images may be copied from, where the surface allows it.
    bool m_transferSource = false;
    // Sample shading enabled on the device, where it has it.
    bool m_sampleShading = false;
};

// The states a peer's pipeline chooses, the window pass's defaults filled in
// (VulkanPeerWindow::windowPipelineStates): no vertex input, filled
// triangles without culling, the window's samples, no depth test, one colour
// attachment written without blending.
struct VulkanPeerPipelineStates {
    VkPipelineVertexInputStateCreateInfo m_vertexInput = {};
    // Each state is a plain Vulkan struct that a peer may edit between windowPipelineStates and
    // createWindowPipeline. Arrays that these structs point to, such as vertex bindings, belong to
    // the peer and must live until the pipeline is created.
    VkPipelineRasterizationStateCreateInfo m_raster = {};
    VkPipelineMultisampleStateCreateInfo m_multisample = {};
    VkPipelineDepthStencilStateCreateInfo m_depth = {};
    VkPipelineColorBlendAttachmentState m_blend = {};
};

// Base class that owns the window and the Vulkan objects of a peer. A derived class calls
// openWindow first, then creates its own resources with the helpers, and for each frame calls
// acquire, records m_commandBuffer and calls present. Steps report failure by returning false with
// the reason in m_error. There is one command buffer for both uploads and frames, so each use must
// be finished before the next recording begins.
class VulkanPeerWindow {
public:
    VulkanPeerWindow() = default;
    // The class holds raw handles that closeWindow destroys, so a copy would destroy the same
    // objects a second time.
    VulkanPeerWindow(const VulkanPeerWindow&) = delete;
    VulkanPeerWindow& operator=(const VulkanPeerWindow&) = delete;
    // Runs after the derived class's destructor, so a peer can still use m_device there to release
    // its own objects. After an explicit closeWindow it finds the main handles null and does
    // nothing more.
    ~VulkanPeerWindow() { closeWindow(); }

    // Empty when ready, else why not.
    const std::string& error() const { return m_error; }

    // One sample until createDevice has picked the shared count.
    VkSampleCountFlagBits samples() const { return m_samples; }
    // The number of images the driver really made, which may be more than the count requested. It
    // is zero before createSwapchain and after closeWindow.
    uint32_t imageCount() const { return static_cast<uint32_t>(m_swapchainImages.size()); }

protected:
    bool openWindow(const char* p_display, const VulkanPeerWindowSettings& p_settings)
    {
        m_settings = p_settings;
        // Each step uses what the earlier ones made: the surface needs the window, the swapchain
        // the device, the render pass the chosen format and sample count, the framebuffers the
        // pass and the views, and the command buffer the pool. The chain stops at the first false,
        // and whatever exists by then is released by closeWindow.
        return createWindow(p_display) && createDevice() && createSwapchain() && createRenderPass() &&
               createFramebuffers() && createFrameObjects();
    }

    // Returns false in every case, so a caller can write "return fail(...)" or "ok || failed(...)"
    // and set the message and the result in one expression. A later failure overwrites the earlier
    // text, and success does not clear it.
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    // Turns a Vulkan result into the message. For example, a lost device during submission gives
    // "vkQueueSubmit returned -4". Text beyond 95 characters is cut off by snprintf.
    bool failed(const char* p_call, VkResult p_result)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "%s returned %d", p_call, static_cast<int>(p_result));
        return fail(text);
    }

    // The next swapchain image, signalling m_acquired.
    bool acquire(uint32_t& p_image)
    {
        // The timeout of UINT64_MAX means the call waits as long as it takes for an image. The CPU
        // may return before the image is usable; the GPU side of that wait is m_acquired, which
        // present consumes.
        const VkResult result =
            vkAcquireNextImageKHR(m_device, m_swapchain, UINT64_MAX, m_acquired, VK_NULL_HANDLE, &p_image);
        // A suboptimal swapchain still delivers an image and signals the semaphore, so it counts
        // as success and the frame must go on to present. An out-of-date swapchain is a failure
        // here, since the swapchain is not rebuilt.
        return result == VK_SUCCESS || result == VK_SUBOPTIMAL_KHR || failed("vkAcquireNextImageKHR", result);
    }

    // Submits m_commandBuffer after the acquisition, presents p_image, then
    // waits for the queue.
    bool present(uint32_t p_image)
    {
        // Only colour output waits for the acquired image, so vertex work may start earlier. The
        // render pass's external dependency names this same stage, which places the swapchain
        // image's layout change after the semaphore wait.
        const VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &m_acquired;
        submit.pWaitDstStageMask = &waitStage;
        submit.commandBufferCount = 1;
        // The peer must have ended the command buffer already; unlike submitAndWait, this method
        // does not call vkEndCommandBuffer.
        submit.pCommandBuffers = &m_commandBuffer;
        submit.signalSemaphoreCount = 1;
        submit.pSignalSemaphores = &m_rendered;
        VkResult result = vkQueueSubmit(m_queue, 1, &submit, VK_NULL_HANDLE);
        if (result != VK_SUCCESS) {
            // Returning here skips the presentation, which would otherwise wait on m_rendered with
            // no submission to signal it.
            return failed("vkQueueSubmit", result);
        }
        VkPresentInfoKHR info = {};
        info.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        info.waitSemaphoreCount = 1;
        info.pWaitSemaphores = &m_rendered;
        info.swapchainCount = 1;
        info.pSwapchains = &m_swapchain;
        info.pImageIndices = &p_image;
        result = vkQueuePresentKHR(m_queue, &info);
        // The wait comes before the present result is looked at, so the queue is waited for on
        // both paths. Once it is idle, the single m_commandBuffer can be recorded again and the
        // shared multisample and depth images are free for the next frame.
        const VkResult waited = vkQueueWaitIdle(m_queue);
        // The present error is reported in preference to the wait error. Suboptimal is accepted,
        // as in acquire, because the image was still queued for display.
        if (result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) {
            return failed("vkQueuePresentKHR", result);
        }
        return waited == VK_SUCCESS || failed("vkQueueWaitIdle", waited);
    }

    // Begins m_commandBuffer for one submission.
    bool beginOneTime()
    {
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        // Beginning a buffer that was recorded before resets it implicitly. That is allowed only
        // because the pool was created with the reset flag, and only once the previous submission
        // has finished, which present and submitAndWait ensure by waiting.
        const VkResult result = vkBeginCommandBuffer(m_commandBuffer, &begin);
        return result == VK_SUCCESS || failed("vkBeginCommandBuffer", result);
    }

    // Ends m_commandBuffer, submits it alone and waits for the queue.
    bool submitAndWait()
    {
        VkResult result = vkEndCommandBuffer(m_commandBuffer);
        if (result != VK_SUCCESS) {
            return failed("vkEndCommandBuffer", result);
        }
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        // No semaphores are involved, so this suits work outside a frame such as uploads. It
        // neither waits for an acquired image nor signals m_rendered.
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &m_commandBuffer;
        result = vkQueueSubmit(m_queue, 1, &submit, VK_NULL_HANDLE);
        if (result != VK_SUCCESS) {
            return failed("vkQueueSubmit", result);
        }
        // After this wait the GPU has finished with everything the commands read, so a staging
        // buffer used by recordImageUpload may be destroyed as soon as the method returns true.
        result = vkQueueWaitIdle(m_queue);
        return result == VK_SUCCESS || failed("vkQueueWaitIdle", result);
    }

    // SPIR-V of p_source, or false with the compiler's message.
    bool compile(const char* p_source, shaderc_shader_kind p_kind, const char* p_name, VkShaderModule& p_module)
    {
        shaderc_compiler_t compiler = shaderc_compiler_initialize();
        // The entry point is "main", which is also the name createWindowPipeline gives for both
        // stages. p_name is only the label shaderc uses in its messages, and the null options mean
        // the compiler's defaults.
        shaderc_compilation_result_t compiled =
            shaderc_compile_into_spv(compiler, p_source, std::strlen(p_source), p_kind, p_name, "main", nullptr);
        bool done = shaderc_result_get_compilation_status(compiled) == shaderc_compilation_status_success;
        if (!done) {
            // The message is copied into m_error before the result that owns it is released below.
            // p_module is left untouched on this path.
            fail(std::string(p_name) + ": " + shaderc_result_get_error_message(compiled));
        } else {
            VkShaderModuleCreateInfo info = {};
            info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
            // The size is in bytes, although pCode points to 32-bit words.
            info.codeSize = shaderc_result_get_length(compiled);
            info.pCode = reinterpret_cast<const uint32_t*>(shaderc_result_get_bytes(compiled));
            const VkResult result = vkCreateShaderModule(m_device, &info, nullptr, &p_module);
            if (result != VK_SUCCESS) {
                p_module = VK_NULL_HANDLE;
                done = failed("vkCreateShaderModule", result);
            }
        }
        // The SPIR-V bytes belong to the compilation result, so it is released only after
        // vkCreateShaderModule has read them. The module does not need them afterwards. Both
        // outcomes pass through here, so neither object leaks when compilation fails.
        shaderc_result_release(compiled);
        shaderc_compiler_release(compiler);
        return done;
    }

    // Finds the first memory type that the resource allows and that has every requested property.
    // Bit i of p_bits stands for type i: with p_bits = 6, types 1 and 2 are considered and type 0
    // is skipped. Vulkan has at most 32 types, so the shift stays in range. p_type is written only
    // on success.
    bool findMemoryType(uint32_t p_bits, VkMemoryPropertyFlags p_flags, uint32_t& p_type)
    {
        VkPhysicalDeviceMemoryProperties properties = {};
        vkGetPhysicalDeviceMemoryProperties(m_physicalDevice, &properties);
        for (uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
            // Comparing with p_flags, not with zero, demands all the flags at once. For
            // host-visible (2) and coherent (4) the request is 6: a type with flags 2 gives 2 and
            // is passed over, while one with flags 7 gives 6 and fits.
            if ((p_bits & (1u << i)) != 0 && (properties.memoryTypes[i].propertyFlags & p_flags) == p_flags) {
                p_type = i;
                return true;
            }
        }
        return fail("no memory type fits");
    }

    // Makes one separate allocation per resource, which is why the callers can bind at offset 0
    // without any alignment work. p_memory is null after a failed vkAllocateMemory, so the destroy
    // helpers can still be called on the owner.
    bool allocate(const VkMemoryRequirements& p_requirements, VkMemoryPropertyFlags p_flags, VkDeviceMemory& p_memory)
    {
        VkMemoryAllocateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        // The required size may be larger than the size the caller asked for, because of alignment
        // or tiling, so it is the one to allocate.
        info.allocationSize = p_requirements.size;
        if (!findMemoryType(p_requirements.memoryTypeBits, p_flags, info.memoryTypeIndex)) {
            return false;
        }
        const VkResult result = vkAllocateMemory(m_device, &info, nullptr, &p_memory);
        if (result != VK_SUCCESS) {
            p_memory = VK_NULL_HANDLE;
            return failed("vkAllocateMemory", result);
        }
        return true;
    }

    // A host-visible buffer of p_size bytes, holding p_data unless it is null.
    bool createBuffer(VkBufferUsageFlags p_usage, const void* p_data, VkDeviceSize p_size, VulkanPeerBuffer& p_buffer)
    {
        VkBufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        // Vulkan does not allow a buffer of zero bytes, so p_size must be at least 1.
        info.size = p_size;
        info.usage = p_usage;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        VkResult result = vkCreateBuffer(m_device, &info, nullptr, &p_buffer.m_buffer);
        if (result != VK_SUCCESS) {
            p_buffer.m_buffer = VK_NULL_HANDLE;
            return failed("vkCreateBuffer", result);
        }
        VkMemoryRequirements requirements = {};
        vkGetBufferMemoryRequirements(m_device, p_buffer.m_buffer, &requirements);
        // Coherent memory makes CPU writes available without an explicit flush, so the copy below
        // needs only map, memcpy and unmap. A peer that maps the buffer later can rely on the same
        // property.
        if (!allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                      p_buffer.m_memory)) {
            // The buffer handle remains in p_buffer without memory. The caller still owns it and
            // releases it with destroyBuffer, as it does after a failed map.
            return false;
        }
        vkBindBufferMemory(m_device, p_buffer.m_buffer, p_buffer.m_memory, 0);
        if (p_data == nullptr) {
            return true;
        }
        void* mapped = nullptr;
        result = vkMapMemory(m_device, p_buffer.m_memory, 0, p_size, 0, &mapped);
        if (result != VK_SUCCESS) {
            return failed("vkMapMemory", result);
        }
        // Reads p_size bytes from p_data, so the source must be at least that long.
        std::memcpy(mapped, p_data, p_size);
        vkUnmapMemory(m_device, p_buffer.m_memory);
        return true;
    }

    // Views a single mip level and a single layer, starting at level 0 and layer 0 because the
    // base indices stay zero. The zeroed component mapping is the identity, so channels are not
    // swapped. The view is null after a failure, which lets the cleanup code pass it to Vulkan
    // unchanged.
    bool createView(VkImage p_image, VkFormat p_format, VkImageAspectFlags p_aspect, VkImageView& p_view)
    {
        VkImageViewCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
        info.image = p_image;
        info.viewType = VK_IMAGE_VIEW_TYPE_2D;
        info.format = p_format;
        info.subresourceRange.aspectMask = p_aspect;
        info.subresourceRange.levelCount = 1;
        info.subresourceRange.layerCount = 1;
        const VkResult result = vkCreateImageView(m_device, &info, nullptr, &p_view);
        if (result != VK_SUCCESS) {
            p_view = VK_NULL_HANDLE;
            return failed("vkCreateImageView", result);
        }
        return true;
    }

    // A device-local image with its view.
    bool createImage(VkFormat p_format, VkExtent2D p_extent, VkSampleCountFlagBits p_samples, VkImageUsageFlags p_usage,
                     VkImageAspectFlags p_aspect, VulkanPeerImage& p_image)
    {
        VkImageCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
        info.imageType = VK_IMAGE_TYPE_2D;
        info.format = p_format;
        info.extent = {p_extent.width, p_extent.height, 1};
        info.mipLevels = 1;
        info.arrayLayers = 1;
        info.samples = p_samples;
        info.tiling = VK_IMAGE_TILING_OPTIMAL;
        info.usage = p_usage;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        // The contents and layout start undefined, so the first use must change the layout:
        // recordImageUpload does it with a barrier, and the render pass does it for its own
        // attachments.
        info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        const VkResult result = vkCreateImage(m_device, &info, nullptr, &p_image.m_image);
        if (result != VK_SUCCESS) {
            p_image.m_image = VK_NULL_HANDLE;
            return failed("vkCreateImage", result);
        }
        VkMemoryRequirements requirements = {};
        vkGetImageMemoryRequirements(m_device, p_image.m_image, &requirements);
        if (!allocate(requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, p_image.m_memory)) {
            return false;
        }
        // Memory has to be bound before the view is created, since a view may not be made of an
        // image without memory.
        vkBindImageMemory(m_device, p_image.m_image, p_image.m_memory, 0);
        return createView(p_image.m_image, p_format, p_aspect, p_image.m_view);
    }

    // Builds the states from zeroed structs and sets only what zero would get wrong. Zero already
    // means no blending, no depth test and no depth writes. The zero depth comparison is "never",
    // so a peer that turns the depth test on must also choose a compare operation, or no fragment
    // passes.
    VulkanPeerPipelineStates windowPipelineStates() const
    {
        VulkanPeerPipelineStates states;
        states.m_vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        states.m_raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        states.m_raster.polygonMode = VK_POLYGON_MODE_FILL;
        states.m_raster.cullMode = VK_CULL_MODE_NONE;
        // Devices without the wide-lines feature require exactly 1.0, and the zero of the cleared
        // struct would not be valid.
        states.m_raster.lineWidth = 1.0f;
        states.m_multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        // The sample count has to equal that of the colour and depth attachments in the render
        // pass, so a peer should leave this value alone.
        states.m_multisample.rasterizationSamples = m_samples;
        states.m_depth.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
        // A zero mask would drop every channel and leave the colour attachment unchanged by
        // drawing.
        states.m_blend.colorWriteMask =
            VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
        return states;
    }

    // A triangle-list pipeline of the window's render pass with p_states,
    // one viewport and scissor set per frame (dynamic).
    bool createWindowPipeline(VkShaderModule p_vertex, VkShaderModule p_fragment, VkPipelineLayout p_layout,
                              const VulkanPeerPipelineStates& p_states, VkPipeline& p_pipeline)
    {
        VkPipelineShaderStageCreateInfo stages[2] = {};
        stages[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
        stages[0].module = p_vertex;
        stages[0].pName = "main";
        // Copies the structure type and the "main" entry name, so only the stage and the module
        // have to be changed.
        stages[1] = stages[0];
        stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
        stages[1].module = p_fragment;
        VkPipelineInputAssemblyStateCreateInfo assembly = {};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        VkPipelineViewportStateCreateInfo viewport = {};
        viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        // The counts are fixed at one, but the pointers stay null because the values are dynamic.
        // The command buffer must therefore set both a viewport and a scissor before drawing with
        // this pipeline.
        viewport.viewportCount = 1;
        viewport.scissorCount = 1;
        VkPipelineColorBlendStateCreateInfo blendState = {};
        blendState.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        blendState.attachmentCount = 1;
        blendState.pAttachments = &p_states.m_blend;
        const VkDynamicState dynamicStates[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
        VkPipelineDynamicStateCreateInfo dynamic = {};
        dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
        dynamic.dynamicStateCount = 2;
        dynamic.pDynamicStates = dynamicStates;
        VkGraphicsPipelineCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        info.stageCount = 2;
        info.pStages = stages;
        info.pVertexInputState = &p_states.m_vertexInput;
        info.pInputAssemblyState = &assembly;
        info.pViewportState = &viewport;
        info.pRasterizationState = &p_states.m_raster;
        info.pMultisampleState = &p_states.m_multisample;
        info.pDepthStencilState = &p_states.m_depth;
        info.pColorBlendState = &blendState;
        info.pDynamicState = &dynamic;
        info.layout = p_layout;
        // The subpass index stays 0, the pass's only one. The render pass must exist already, so
        // pipelines are created after openWindow has succeeded. The local structs are needed only
        // during the creation call.
        info.renderPass = m_renderPass;
        const VkResult result = vkCreateGraphicsPipelines(m_device, VK_NULL_HANDLE, 1, &info, nullptr, &p_pipeline);
        if (result != VK_SUCCESS) {
            p_pipeline = VK_NULL_HANDLE;
            return failed("vkCreateGraphicsPipelines", result);
        }
        return true;
    }

    // Records (into the begun m_commandBuffer) the copy of p_extent's texels
    // at p_offset of p_staging into level 0 of p_image, which is left ready
    // for fragment shader reads.
    void recordImageUpload(VkBuffer p_staging, VkDeviceSize p_offset, VkImage p_image, VkExtent2D p_extent)
    {
        VkImageMemoryBarrier barrier = {};
        barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = p_image;
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        // An undefined old layout lets the driver discard what the image held, so this is meant
        // for a full upload and not for updating part of an image. With nothing earlier to
        // preserve, there is no source access to name.
        barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0,
                             nullptr, 0, nullptr, 1, &barrier);
        VkBufferImageCopy copy = {};
        // The row length and image height stay zero, which means the texels are tightly packed. A
        // 256 by 128 image with 4-byte texels therefore reads 131072 bytes starting at p_offset.
        copy.bufferOffset = p_offset;
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageExtent = {p_extent.width, p_extent.height, 1};
        vkCmdCopyBufferToImage(m_commandBuffer, p_staging, p_image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
        // The same struct is reused for the second change, so the image and range carry over. It
        // makes the copy's writes visible to fragment shaders and moves the image to the layout
        // for sampling; reads in other stages are not covered by this barrier.
        barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
        barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
        vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0,
                             0, nullptr, 0, nullptr, 1, &barrier);
    }

    // Destroys the view before its image and the image before its memory. Vulkan ignores null
    // handles, so a partly made image is accepted, and the reset at the end makes a second call
    // harmless. The GPU must no longer be using the image.
    void destroyImage(VulkanPeerImage& p_image)
    {
        vkDestroyImageView(m_device, p_image.m_view, nullptr);
        vkDestroyImage(m_device, p_image.m_image, nullptr);
        vkFreeMemory(m_device, p_image.m_memory, nullptr);
        p_image = VulkanPeerImage();
    }

    // Accepts a partly made or already destroyed buffer in the same way as destroyImage, and
    // likewise needs the GPU to have finished with it.
    void destroyBuffer(VulkanPeerBuffer& p_buffer)
    {
        vkDestroyBuffer(m_device, p_buffer.m_buffer, nullptr);
        vkFreeMemory(m_device, p_buffer.m_memory, nullptr);
        p_buffer = VulkanPeerBuffer();
    }

    // Everything openWindow made; the peer's own objects go before.
    void closeWindow()
    {
        // The teardown runs from the youngest objects to the oldest. A null device means
        // openWindow stopped before or at device creation, so there are no device objects to
        // release and only the instance and the window may remain.
        if (m_device != VK_NULL_HANDLE) {
            // Objects may not be destroyed while submitted work still uses them, and a peer can
            // close right after an error, so all queues are drained first.
            vkDeviceWaitIdle(m_device);
            vkDestroySemaphore(m_device, m_acquired, nullptr);
            vkDestroySemaphore(m_device, m_rendered, nullptr);
            for (VkFramebuffer framebuffer : m_framebuffers) {
                vkDestroyFramebuffer(m_device, framebuffer, nullptr);
            }
            vkDestroyRenderPass(m_device, m_renderPass, nullptr);
            destroyImage(m_multisample);
            destroyImage(m_depth);
            // Only the views are destroyed one by one. The images belong to the swapchain and go
            // with it, so the views must go before the swapchain does.
            for (VkImageView view : m_swapchainViews) {
                vkDestroyImageView(m_device, view, nullptr);
            }
            vkDestroySwapchainKHR(m_device, m_swapchain, nullptr);
            // Destroying the pool also frees m_commandBuffer.
            vkDestroyCommandPool(m_device, m_commandPool, nullptr);
            vkDestroyDevice(m_device, nullptr);
        }
        if (m_instance != VK_NULL_HANDLE) {
            // The surface goes after its swapchain but before the instance that made it, and the X
            // window below outlives the surface that refers to it.
            vkDestroySurfaceKHR(m_instance, m_surface, nullptr);
            vkDestroyInstance(m_instance, nullptr);
        }
        if (m_display != nullptr) {
            if (m_window != 0) {
                XDestroyWindow(m_display, m_window);
            }
            XCloseDisplay(m_display);
        }
        m_framebuffers.clear();
        m_swapchainViews.clear();
        m_swapchainImages.clear();
        // These null values are what the tests above look at, so calling closeWindow and then
        // running the destructor does not destroy anything twice.
        m_device = VK_NULL_HANDLE;
        m_instance = VK_NULL_HANDLE;
        m_display = nullptr;
        m_window = 0;
    }

    std::string m_error;
    VulkanPeerWindowSettings m_settings;
    Display* m_display = nullptr;
    ::Window m_window = 0;
    VkInstance m_instance = VK_NULL_HANDLE;
    VkSurfaceKHR m_surface = VK_NULL_HANDLE;
    VkPhysicalDevice m_physicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties m_properties = {};
    VkSampleCountFlagBits m_samples = VK_SAMPLE_COUNT_1_BIT;
    // Whether the device shades samples when a pipeline asks for it.
    bool m_sampleShading = false;
    // A single family serves drawing and presenting, so images can use exclusive sharing and need
    // no transfer between queue families.
    uint32_t m_queueFamily = 0;
    VkDevice m_device = VK_NULL_HANDLE;
    // Owned by the device, so it is never destroyed separately.
    VkQueue m_queue = VK_NULL_HANDLE;
    VkCommandPool m_commandPool = VK_NULL_HANDLE;
    VkCommandBuffer m_commandBuffer = VK_NULL_HANDLE;
    // The format and its colour space as one pair reported by the surface. The swapchain, its
    // views, the multisample image and the render pass must all use this format.
    VkSurfaceFormatKHR m_format = {};
    // The swapchain's size, shared by the attachments and framebuffers. It can differ from the
    // requested settings, so viewports and scissors should be derived from here.
    VkExtent2D m_extent = {};
    VkSwapchainKHR m_swapchain = VK_NULL_HANDLE;
    // Whether the swapchain images may be copied from.
    bool m_transferSource = false;
    std::vector<VkImage> m_swapchainImages;
    std::vector<VkImageView> m_swapchainViews;
    // One per swapchain image at the same index, so the index from acquire also selects the
    // framebuffer to draw into.
    std::vector<VkFramebuffer> m_framebuffers;
    // One multisample and one depth image serve all framebuffers. This works because present waits
    // for the queue before another frame can be drawn.
    VulkanPeerImage m_multisample;
    VulkanPeerImage m_depth;
    VkRenderPass m_renderPass = VK_NULL_HANDLE;
    // Signalled by the acquisition and waited on by the frame's submission; m_rendered links that
    // submission to the presentation.
    VkSemaphore m_acquired = VK_NULL_HANDLE;
    VkSemaphore m_rendered = VK_NULL_HANDLE;

private:
    bool createWindow(const char* p_display)
    {
        m_display = XOpenDisplay(p_display);
        if (m_display == nullptr) {
            return fail(std::string("cannot open the X display ") + p_display);
        }
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, m_settings.m_width,
                                       m_settings.m_height, 0, 0, 0);
        // The event mask is set before the window is mapped. In the other order MapNotify could be
        // missed and the loop below would wait forever.
        XSelectInput(m_display, m_window, StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XEvent event;
        do {
            // Sends the pending requests to the server and blocks until a structure event arrives.
            // Other structure events, such as a resize by the window manager, are dropped until
            // the window is really mapped, and only then does the surface creation follow.
            XWindowEvent(m_display, m_window, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        return true;
    }

    bool createDevice()
    {
        const char* instanceExtensions[] = {VK_KHR_SURFACE_EXTENSION_NAME, VK_KHR_XLIB_SURFACE_EXTENSION_NAME};
        VkApplicationInfo application = {};
        application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        application.pApplicationName = m_settings.m_application;
        application.apiVersion = VK_API_VERSION_1_1;
        VkInstanceCreateInfo instanceInfo = {};
        instanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        instanceInfo.pApplicationInfo = &application;
        instanceInfo.enabledExtensionCount = 2;
        instanceInfo.ppEnabledExtensionNames = instanceExtensions;
        VkResult result = vkCreateInstance(&instanceInfo, nullptr, &m_instance);
        if (result != VK_SUCCESS) {
            // closeWindow decides by this handle whether there is an instance to destroy, so it is
            // set to null explicitly after a failure.
            m_instance = VK_NULL_HANDLE;
            return failed("vkCreateInstance", result);
        }
        VkXlibSurfaceCreateInfoKHR surfaceInfo = {};
        surfaceInfo.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
        surfaceInfo.dpy = m_display;
        surfaceInfo.window = m_window;
        result = vkCreateXlibSurfaceKHR(m_instance, &surfaceInfo, nullptr, &m_surface);
        if (result != VK_SUCCESS) {
            return failed("vkCreateXlibSurfaceKHR", result);
        }
        uint32_t count = 0;
        vkEnumeratePhysicalDevices(m_instance, &count, nullptr);
        if (count == 0) {
            return fail("no Vulkan device");
        }
        std::vector<VkPhysicalDevice> devices(count);
        vkEnumeratePhysicalDevices(m_instance, &count, devices.data());
        m_physicalDevice = devices[0];
        vkGetPhysicalDeviceProperties(m_physicalDevice, &m_properties);
        // Colour and depth are drawn together in one subpass, so only counts present in both masks
        // can be used.
        const VkSampleCountFlags shared =
            m_properties.limits.framebufferColorSampleCounts & m_properties.limits.framebufferDepthSampleCounts;
        // A sample count's bit has the same value as the count, so the number can be tested
        // against the mask directly and cast. With colour mask 15 and depth mask 7 the shared mask
        // is 7: 64, 32, 16 and 8 miss, and 4 is chosen.
        for (uint32_t samples = 64; samples >= 2; samples /= 2) {
            if ((shared & samples) != 0) {
                m_samples = static_cast<VkSampleCountFlagBits>(samples);
                break;
            }
        }
        return findQueueFamily() && createLogicalDevice();
    }

    // Takes the first family that has graphics and can present to this surface, so the surface
    // must exist before the search. A device whose graphics and presenting families are separate
    // is turned down.
    bool findQueueFamily()
    {
        uint32_t count = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(m_physicalDevice, &count, nullptr);
        std::vector<VkQueueFamilyProperties> families(count);
        vkGetPhysicalDeviceQueueFamilyProperties(m_physicalDevice, &count, families.data());
        for (uint32_t i = 0; i < count; ++i) {
            // Starts as false so that a family whose support query fails is not taken by mistake.
            VkBool32 presents = VK_FALSE;
            vkGetPhysicalDeviceSurfaceSupportKHR(m_physicalDevice, i, m_surface, &presents);
            if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0 && presents) {
                m_queueFamily = i;
                return true;
            }
        }
        return fail("no queue family draws and presents");
    }

    bool createLogicalDevice()
    {
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queueInfo = {};
        queueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queueInfo.queueFamilyIndex = m_queueFamily;
        queueInfo.queueCount = 1;
        queueInfo.pQueuePriorities = &priority;
        VkPhysicalDeviceFeatures supported = {};
        vkGetPhysicalDeviceFeatures(m_physicalDevice, &supported);
        VkPhysicalDeviceFeatures features = {};
        // Asking for a feature the device lacks makes vkCreateDevice fail, so the wish is combined
        // with what is supported. The peer has to look at m_sampleShading afterwards, because its
        // request may have been declined.
        m_sampleShading = m_settings.m_sampleShading && supported.sampleRateShading;
        features.sampleRateShading = m_sampleShading ? VK_TRUE : VK_FALSE;
        const char* deviceExtensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
        VkDeviceCreateInfo deviceInfo = {};
        deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        deviceInfo.queueCreateInfoCount = 1;
        deviceInfo.pQueueCreateInfos = &queueInfo;
        deviceInfo.enabledExtensionCount = 1;
        deviceInfo.ppEnabledExtensionNames = deviceExtensions;
        // A null pointer leaves all optional features off.
        deviceInfo.pEnabledFeatures = m_sampleShading ? &features : nullptr;
        VkResult result = vkCreateDevice(m_physicalDevice, &deviceInfo, nullptr, &m_device);
        if (result != VK_SUCCESS) {
            // closeWindow uses this handle to decide whether device objects exist, so a failed
            // creation must leave it null.
            m_device = VK_NULL_HANDLE;
            return failed("vkCreateDevice", result);
        }
        vkGetDeviceQueue(m_device, m_queueFamily, 0, &m_queue);
        VkCommandPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        // Lets the one command buffer be recorded again and again without resetting the whole
        // pool; beginOneTime depends on it.
        poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
        poolInfo.queueFamilyIndex = m_queueFamily;
        result = vkCreateCommandPool(m_device, &poolInfo, nullptr, &m_commandPool);
        return result == VK_SUCCESS || failed("vkCreateCommandPool", result);
    }

    bool createSwapchain()
    {
        uint32_t count = 0;
        vkGetPhysicalDeviceSurfaceFormatsKHR(m_physicalDevice, m_surface, &count, nullptr);
        std::vector<VkSurfaceFormatKHR> formats(count);
        vkGetPhysicalDeviceSurfaceFormatsKHR(m_physicalDevice, m_surface, &count, formats.data());
        if (count == 0) {
            return fail("the surface has no format");
        }
        // The surface's first format is the fallback when none of the preferred ones is offered.
        m_format = formats[0];
        bool chosen = false;
        // The order of preference wins over the order of the surface's list. If the surface lists
        // B8G8R8A8_SRGB first and R8G8B8A8_UNORM second, the second is chosen, because UNORM
        // formats are tried before the SRGB ones. Once one is chosen the remaining rounds do
        // nothing.
        for (VkFormat preferred : {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_B8G8R8A8_SRGB,
                                   VK_FORMAT_R8G8B8A8_SRGB}) {
            for (uint32_t i = 0; i < count && !chosen; ++i) {
                if (formats[i].format == preferred) {
                    m_format = formats[i];
                    chosen = true;
                }
            }
        }
        VkSurfaceCapabilitiesKHR caps = {};
        VkResult result = vkGetPhysicalDeviceSurfaceCapabilitiesKHR(m_physicalDevice, m_surface, &caps);
        if (result != VK_SUCCESS) {
            return failed("vkGetPhysicalDeviceSurfaceCapabilitiesKHR", result);
        }
        m_extent = caps.currentExtent;
        // This special width means the surface takes its size from the swapchain, so the requested
        // window size is used. In other cases the surface's current size is kept.
        if (m_extent.width == UINT32_MAX) {
            m_extent.width = m_settings.m_width;
            m_extent.height = m_settings.m_height;
        }
        // Asks for at least two images within the surface's limits, where a maximum of 0 means no
        // limit. Minimum 1 without a limit gives 2, minimum 3 gives 3, and minimum 1 with maximum
        // 1 gives 1.
        uint32_t imageCount = caps.minImageCount < 2 ? 2 : caps.minImageCount;
        if (caps.maxImageCount != 0 && caps.maxImageCount < imageCount) {
            imageCount = caps.maxImageCount;
        }
        // Requesting a usage the surface does not support would be invalid, so the wish is reduced
        // to what is offered. A peer should test m_transferSource before copying from a swapchain
        // image.
        m_transferSource =
            m_settings.m_transferSource && (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;
        VkImageUsageFlags usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
        if (m_transferSource) {
            usage |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
        }
        VkSwapchainCreateInfoKHR info = {};
        info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
        info.surface = m_surface;
        info.minImageCount = imageCount;
        info.imageFormat = m_format.format;
        info.imageColorSpace = m_format.colorSpace;
        info.imageExtent = m_extent;
        info.imageArrayLayers = 1;
        info.imageUsage = usage;
        info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
        info.preTransform = (caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR) != 0
                                ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
                                : caps.currentTransform;
        info.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) != 0
                                  ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                                  : VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
        // FIFO is the one mode every swapchain implementation must support, so no query is needed.
        // It ties presentation to the display's refresh.
        info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
        info.clipped = VK_TRUE;
        result = vkCreateSwapchainKHR(m_device, &info, nullptr, &m_swapchain);
        if (result != VK_SUCCESS) {
            m_swapchain = VK_NULL_HANDLE;
            return failed("vkCreateSwapchainKHR", result);
        }
        // The driver may create more images than the minimum requested, so the real count is read
        // back and used for the views and framebuffers.
        vkGetSwapchainImagesKHR(m_device, m_swapchain, &count, nullptr);
        m_swapchainImages.resize(count);
        vkGetSwapchainImagesKHR(m_device, m_swapchain, &count, m_swapchainImages.data());
        // The views start as null so that closeWindow can walk the whole vector even if creation
        // stops partway.
        m_swapchainViews.assign(count, VK_NULL_HANDLE);
        for (uint32_t i = 0; i < count; ++i) {
            if (!createView(m_swapchainImages[i], m_format.format, VK_IMAGE_ASPECT_COLOR_BIT, m_swapchainViews[i])) {
                return false;
            }
        }
        // Both images match the swapchain's extent and share one sample count, as the framebuffer
        // requires. The transient usage fits attachments whose contents live only within the pass;
        // it also forbids using them for sampling or copying.
        return createImage(m_format.format, m_extent, m_samples,
                           VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           VK_IMAGE_ASPECT_COLOR_BIT, m_multisample) &&
               createImage(VK_FORMAT_D32_SFLOAT, m_extent, m_samples,
                           VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           VK_IMAGE_ASPECT_DEPTH_BIT, m_depth);
    }

    // Attachment 0 is the multisampled colour, 1 the swapchain image and 2 the depth.
    // createFramebuffers must list its views in this same order. Clear values are indexed the same
    // way, so the depth clear belongs at index 2 and the entry at index 1 is ignored.
    bool createRenderPass()
    {
        VkAttachmentDescription attachments[3] = {};
        attachments[0].format = m_format.format;
        attachments[0].samples = m_samples;
        attachments[0].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        // The samples are not needed once they have been resolved, so they are not written back
        // after the pass.
        attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[0].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachments[0].finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachments[1] = attachments[0];
        attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
        // The resolve overwrites the rendered area, so the old contents need neither loading nor
        // clearing. This attachment is the one that is stored, since it is the result that gets
        // shown.
        attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        // The pass itself leaves the image ready for presentation. A peer that copies from it
        // after the pass has to start its barrier from this layout and return the image to it
        // before present.
        attachments[1].finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        // Depth takes over the sample count, the clear at the start and the discarded contents at
        // the end from the colour attachment; only the format and the final layout differ.
        attachments[2] = attachments[0];
        attachments[2].format = VK_FORMAT_D32_SFLOAT;
        attachments[2].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        const VkAttachmentReference color = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference resolve = {1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        const VkAttachmentReference depth = {2, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &color;
        subpass.pResolveAttachments = &resolve;
        subpass.pDepthStencilAttachment = &depth;
        VkSubpassDependency dependency = {};
        // The first use of the attachments waits for earlier work at the colour and depth stages.
        // Because the colour output stage is included, the change from the undefined layout is
        // ordered after the wait on m_acquired.
        dependency.srcSubpass = VK_SUBPASS_EXTERNAL;
        dependency.dstSubpass = 0;
        dependency.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT |
                                  VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT |
                                  VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
        dependency.dstStageMask = dependency.srcStageMask;
        dependency.dstAccessMask =
            VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
        VkRenderPassCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        info.attachmentCount = 3;
        info.pAttachments = attachments;
        info.subpassCount = 1;
        info.pSubpasses = &subpass;
        info.dependencyCount = 1;
        info.pDependencies = &dependency;
        const VkResult result = vkCreateRenderPass(m_device, &info, nullptr, &m_renderPass);
        return result == VK_SUCCESS || failed("vkCreateRenderPass", result);
    }

    bool createFramebuffers()
    {
        // Filled with null first, so closeWindow can pass every entry to Vulkan even when a
        // creation in the loop fails.
        m_framebuffers.assign(m_swapchainViews.size(), VK_NULL_HANDLE);
        for (size_t i = 0; i < m_swapchainViews.size(); ++i) {
            // Only the middle view changes from one framebuffer to the next. The order must match
            // the attachment indices in createRenderPass.
            const VkImageView views[3] = {m_multisample.m_view, m_swapchainViews[i], m_depth.m_view};
            VkFramebufferCreateInfo info = {};
            info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
            info.renderPass = m_renderPass;
            info.attachmentCount = 3;
            info.pAttachments = views;
            info.width = m_extent.width;
            info.height = m_extent.height;
            info.layers = 1;
            const VkResult result = vkCreateFramebuffer(m_device, &info, nullptr, &m_framebuffers[i]);
            if (result != VK_SUCCESS) {
                m_framebuffers[i] = VK_NULL_HANDLE;
                return failed("vkCreateFramebuffer", result);
            }
        }
        return true;
    }

    // Makes the last objects openWindow needs. The command buffer comes from the pool of the
    // graphics family, so it can be submitted to m_queue, and it is freed together with that pool.
    bool createFrameObjects()
    {
        VkCommandBufferAllocateInfo allocateInfo = {};
        allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocateInfo.commandPool = m_commandPool;
        allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocateInfo.commandBufferCount = 1;
        VkResult result = vkAllocateCommandBuffers(m_device, &allocateInfo, &m_commandBuffer);
        if (result != VK_SUCCESS) {
            return failed("vkAllocateCommandBuffers", result);
        }
        VkSemaphoreCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
        result = vkCreateSemaphore(m_device, &info, nullptr, &m_acquired);
        // The second semaphore is attempted only after the first succeeded, so the result checked
        // below is that of whichever call failed.
        if (result == VK_SUCCESS) {
            result = vkCreateSemaphore(m_device, &info, nullptr, &m_rendered);
        }
        return result == VK_SUCCESS || failed("vkCreateSemaphore", result);
    }
};

}  // namespace vek_bench

#endif
