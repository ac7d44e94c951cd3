// The peer of the device's textured-quad frames: a minimal Vulkan program
// written directly against the API. Its own instance and device (lavapipe
// unless VK_ICD_FILENAMES says otherwise), a 640 x 480 Xlib window, a
// swapchain chosen as the device chooses it (first of B8G8R8A8_UNORM,
// R8G8B8A8_UNORM, ... ; FIFO; at least 2 images), a render pass of the
// device's shape (multisampled colour at the highest count that colour and
// depth share, resolved into the swapchain image, a D32_SFLOAT depth), one
// pipeline whose shaders shaderc compiles at start, one vertex and one
// index buffer holding the N quads and 8 textures of 64 x 64 with a descriptor set each.
// A frame: acquire, record one command buffer drawing the N quads (one draw
// per quad with its texture's set bound), submit, present, wait for the
// queue. "record_share" is the part of the frame spent recording. The text
// frames also draw the 2,000 glyph quads of the device's text benchmark,
// each glyph rasterised with FreeType into a texture of its own as the
// device does, one set bound per character.
#include "vek_bench_vulkan_quads.h"

#include <benchmark/benchmark.h>

#define VK_USE_PLATFORM_XLIB_KHR
#include <vulkan/vulkan.h>

#include <X11/Xlib.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <shaderc/shaderc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kPeerVertexShader = R"(#version 450
layout(push_constant) uniform Screen { vec2 scale; } screen;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 0) out vec2 textureUV;
void main()
{
    textureUV = uv;
    gl_Position = vec4(position * screen.scale - 1.0, 0.0, 1.0);
}
)";

const char* const kPeerFragmentShader = R"(#version 450
layout(set = 0, binding = 0) uniform sampler2D image;
layout(location = 0) in vec2 textureUV;
layout(location = 0) out vec4 color;
void main()
{
    color = texture(image, textureUV);
}
)";

// A glyph: the ink, its alpha scaled by the coverage in the red channel.
const char* const kPeerGlyphShader = R"(#version 450
layout(set = 0, binding = 0) uniform sampler2D image;
layout(push_constant) uniform Ink { layout(offset = 16) vec4 color; } ink;
layout(location = 0) in vec2 textureUV;
layout(location = 0) out vec4 color;
void main()
{
    color = vec4(ink.color.rgb, ink.color.a * texture(image, textureUV).r);
}
)";

// One glyph of the text: its padded bitmap as the device makes it (coverage
// c as the opaque grey (c, c, c, 255), one empty pixel around it) and its
// placement from the pen.
struct PeerGlyph {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_texels;
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_advance = 0.0f;
    uint32_t m_set = 0;
};

struct PeerVertex {
    float m_x, m_y, m_u, m_v;
};

struct PeerBuffer {
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
};

struct PeerImage {
    VkImage m_image = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    VkImageView m_view = VK_NULL_HANDLE;
};

class PeerRenderer {
public:
    ~PeerRenderer() { destroy(); }

    // Empty when ready, else why not.
    const std::string& error() const { return m_error; }

    VkSampleCountFlagBits samples() const { return m_samples; }
    uint32_t imageCount() const { return static_cast<uint32_t>(m_swapchainImages.size()); }

    bool start()
    {
        const char* display = vek_bench::quadBenchXDisplay();
        if (display == nullptr) {
            return fail(vek_bench::quadBenchNoDisplayMessage());
        }
        vek_bench::quadBenchDriverEnvironment();
        return openWindow(display) && createDevice() && createSwapchain() && createRenderPass() &&
               createFramebuffers() && createPipeline() && createTextures() && createGlyphs() &&
               createFrameObjects();
    }

    // Whether the frames draw the text over the quads.
    void useText(bool p_text) { m_text = p_text; }
    uint32_t glyphQuads() const { return m_glyphQuads; }

    // The vertex and index buffer hold exactly the first p_quads quads, as
    // the device's shared geometry of a recording holds its quads.
    bool useQuads(uint32_t p_quads)
    {
        if (p_quads == m_quads) {
            return true;
        }
        vkDeviceWaitIdle(m_device);
        destroyBuffer(m_vertices);
        destroyBuffer(m_indices);
        m_vertices = PeerBuffer();
        m_indices = PeerBuffer();
        m_quads = 0;
        // No quads: no buffers, the frame only clears, resolves and presents.
        if (p_quads > 0 && !createGeometry(p_quads)) {
            return false;
        }
        m_quads = p_quads;
        return true;
    }

    // One whole frame of the quads of useQuads.
    bool frame(vek_bench::QuadSectionTimer& p_recording)
    {
        uint32_t index = 0;
        VkResult result = vkAcquireNextImageKHR(m_device, m_swapchain, UINT64_MAX, m_acquired, VK_NULL_HANDLE, &index);
        if (result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) {
            return failed("vkAcquireNextImageKHR", result);
        }
        p_recording.start();
        const bool recorded = record(index, m_quads);
        p_recording.stop();
        if (!recorded) {
            return false;
        }
        const VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &m_acquired;
        submit.pWaitDstStageMask = &waitStage;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &m_commandBuffer;
        submit.signalSemaphoreCount = 1;
        submit.pSignalSemaphores = &m_rendered;
        result = vkQueueSubmit(m_queue, 1, &submit, VK_NULL_HANDLE);
        if (result != VK_SUCCESS) {
            return failed("vkQueueSubmit", result);
        }
        VkPresentInfoKHR present = {};
        present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        present.waitSemaphoreCount = 1;
        present.pWaitSemaphores = &m_rendered;
        present.swapchainCount = 1;
        present.pSwapchains = &m_swapchain;
        present.pImageIndices = &index;
        result = vkQueuePresentKHR(m_queue, &present);
        const VkResult waited = vkQueueWaitIdle(m_queue);
        if (result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) {
            return failed("vkQueuePresentKHR", result);
        }
        return waited == VK_SUCCESS || failed("vkQueueWaitIdle", waited);
    }

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    bool failed(const char* p_call, VkResult p_result)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "%s returned %d", p_call, static_cast<int>(p_result));
        return fail(text);
    }

    bool openWindow(const char* p_display)
    {
        m_display = XOpenDisplay(p_display);
        if (m_display == nullptr) {
            return fail(std::string("cannot open the X display ") + p_display);
        }
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, vek_bench::kQuadWindowWidth,
                                       vek_bench::kQuadWindowHeight, 0, 0, 0);
        XSelectInput(m_display, m_window, StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XEvent event;
        do {
            XWindowEvent(m_display, m_window, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        return true;
    }

    bool createDevice()
    {
        const char* instanceExtensions[] = {VK_KHR_SURFACE_EXTENSION_NAME, VK_KHR_XLIB_SURFACE_EXTENSION_NAME};
        VkApplicationInfo application = {};
        application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        application.pApplicationName = "bench_vulkan_peer_quads";
        application.apiVersion = VK_API_VERSION_1_1;
        VkInstanceCreateInfo instanceInfo = {};
        instanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        instanceInfo.pApplicationInfo = &application;
        instanceInfo.enabledExtensionCount = 2;
        instanceInfo.ppEnabledExtensionNames = instanceExtensions;
        VkResult result = vkCreateInstance(&instanceInfo, nullptr, &m_instance);
        if (result != VK_SUCCESS) {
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
        const VkSampleCountFlags shared =
            m_properties.limits.framebufferColorSampleCounts & m_properties.limits.framebufferDepthSampleCounts;
        for (uint32_t samples = 64; samples >= 2; samples /= 2) {
            if ((shared & samples) != 0) {
                m_samples = static_cast<VkSampleCountFlagBits>(samples);
                break;
            }
        }
        vkGetPhysicalDeviceQueueFamilyProperties(m_physicalDevice, &count, nullptr);
        std::vector<VkQueueFamilyProperties> families(count);
        vkGetPhysicalDeviceQueueFamilyProperties(m_physicalDevice, &count, families.data());
        bool found = false;
        for (uint32_t i = 0; i < count && !found; ++i) {
            VkBool32 presents = VK_FALSE;
            vkGetPhysicalDeviceSurfaceSupportKHR(m_physicalDevice, i, m_surface, &presents);
            if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0 && presents) {
                m_queueFamily = i;
                found = true;
            }
        }
        if (!found) {
            return fail("no queue family draws and presents");
        }
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queueInfo = {};
        queueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queueInfo.queueFamilyIndex = m_queueFamily;
        queueInfo.queueCount = 1;
        queueInfo.pQueuePriorities = &priority;
        const char* deviceExtensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
        VkDeviceCreateInfo deviceInfo = {};
        deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        deviceInfo.queueCreateInfoCount = 1;
        deviceInfo.pQueueCreateInfos = &queueInfo;
        deviceInfo.enabledExtensionCount = 1;
        deviceInfo.ppEnabledExtensionNames = deviceExtensions;
        result = vkCreateDevice(m_physicalDevice, &deviceInfo, nullptr, &m_device);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDevice", result);
        }
        vkGetDeviceQueue(m_device, m_queueFamily, 0, &m_queue);
        VkCommandPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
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
        m_format = formats[0];
        bool chosen = false;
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
        if (m_extent.width == UINT32_MAX) {
            m_extent.width = vek_bench::kQuadWindowWidth;
            m_extent.height = vek_bench::kQuadWindowHeight;
        }
        uint32_t imageCount = caps.minImageCount < 2 ? 2 : caps.minImageCount;
        if (caps.maxImageCount != 0 && caps.maxImageCount < imageCount) {
            imageCount = caps.maxImageCount;
        }
        VkSwapchainCreateInfoKHR info = {};
        info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
        info.surface = m_surface;
        info.minImageCount = imageCount;
        info.imageFormat = m_format.format;
        info.imageColorSpace = m_format.colorSpace;
        info.imageExtent = m_extent;
        info.imageArrayLayers = 1;
        info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
        info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
        info.preTransform = (caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR) != 0
                                ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
                                : caps.currentTransform;
        info.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) != 0
                                  ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                                  : VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
        info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
        info.clipped = VK_TRUE;
        result = vkCreateSwapchainKHR(m_device, &info, nullptr, &m_swapchain);
        if (result != VK_SUCCESS) {
            return failed("vkCreateSwapchainKHR", result);
        }
        vkGetSwapchainImagesKHR(m_device, m_swapchain, &count, nullptr);
        m_swapchainImages.resize(count);
        vkGetSwapchainImagesKHR(m_device, m_swapchain, &count, m_swapchainImages.data());
        m_swapchainViews.assign(count, VK_NULL_HANDLE);
        for (uint32_t i = 0; i < count; ++i) {
            if (!createView(m_swapchainImages[i], m_format.format, VK_IMAGE_ASPECT_COLOR_BIT, m_swapchainViews[i])) {
                return false;
            }
        }
        return createImage(m_format.format, m_extent, m_samples,
                           VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           VK_IMAGE_ASPECT_COLOR_BIT, m_multisample) &&
               createImage(VK_FORMAT_D32_SFLOAT, m_extent, m_samples,
                           VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           VK_IMAGE_ASPECT_DEPTH_BIT, m_depth);
    }

    bool createRenderPass()
    {
        VkAttachmentDescription attachments[3] = {};
        attachments[0].format = m_format.format;
        attachments[0].samples = m_samples;
        attachments[0].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachments[0].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachments[0].finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachments[1] = attachments[0];
        attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
        attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachments[1].finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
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
        m_framebuffers.assign(m_swapchainViews.size(), VK_NULL_HANDLE);
        for (size_t i = 0; i < m_swapchainViews.size(); ++i) {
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
                return failed("vkCreateFramebuffer", result);
            }
        }
        return true;
    }

    // SPIR-V of p_source, or false with the compiler's message.
    bool compile(const char* p_source, shaderc_shader_kind p_kind, const char* p_name, VkShaderModule& p_module)
    {
        shaderc_compiler_t compiler = shaderc_compiler_initialize();
        shaderc_compilation_result_t compiled =
            shaderc_compile_into_spv(compiler, p_source, std::strlen(p_source), p_kind, p_name, "main", nullptr);
        bool done = shaderc_result_get_compilation_status(compiled) == shaderc_compilation_status_success;
        if (!done) {
            fail(std::string(p_name) + ": " + shaderc_result_get_error_message(compiled));
        } else {
            VkShaderModuleCreateInfo info = {};
            info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
            info.codeSize = shaderc_result_get_length(compiled);
            info.pCode = reinterpret_cast<const uint32_t*>(shaderc_result_get_bytes(compiled));
            const VkResult result = vkCreateShaderModule(m_device, &info, nullptr, &p_module);
            done = result == VK_SUCCESS || failed("vkCreateShaderModule", result);
        }
        shaderc_result_release(compiled);
        shaderc_compiler_release(compiler);
        return done;
    }

    bool createPipeline()
    {
        VkShaderModule vertex = VK_NULL_HANDLE;
        VkShaderModule fragment = VK_NULL_HANDLE;
        VkShaderModule glyph = VK_NULL_HANDLE;
        const bool compiled = compile(kPeerVertexShader, shaderc_vertex_shader, "quad.vert", vertex) &&
                              compile(kPeerFragmentShader, shaderc_fragment_shader, "quad.frag", fragment) &&
                              compile(kPeerGlyphShader, shaderc_fragment_shader, "glyph.frag", glyph);
        const bool made = compiled && createLayouts() && createPipeline(vertex, fragment, m_pipeline) &&
                          createPipeline(vertex, glyph, m_glyphPipeline);
        vkDestroyShaderModule(m_device, vertex, nullptr);
        vkDestroyShaderModule(m_device, fragment, nullptr);
        vkDestroyShaderModule(m_device, glyph, nullptr);
        return made;
    }

    // One set layout (a sampled image) and one pipeline layout for both
    // pipelines: the screen scale for the vertices, the ink for glyphs.
    bool createLayouts()
    {
        VkDescriptorSetLayoutBinding binding = {};
        binding.binding = 0;
        binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        binding.descriptorCount = 1;
        binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        VkDescriptorSetLayoutCreateInfo setLayoutInfo = {};
        setLayoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        setLayoutInfo.bindingCount = 1;
        setLayoutInfo.pBindings = &binding;
        VkResult result = vkCreateDescriptorSetLayout(m_device, &setLayoutInfo, nullptr, &m_setLayout);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDescriptorSetLayout", result);
        }
        const VkPushConstantRange pushRanges[2] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, 2 * sizeof(float)},
                                                   {VK_SHADER_STAGE_FRAGMENT_BIT, 16, 4 * sizeof(float)}};
        VkPipelineLayoutCreateInfo layoutInfo = {};
        layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        layoutInfo.setLayoutCount = 1;
        layoutInfo.pSetLayouts = &m_setLayout;
        layoutInfo.pushConstantRangeCount = 2;
        layoutInfo.pPushConstantRanges = pushRanges;
        result = vkCreatePipelineLayout(m_device, &layoutInfo, nullptr, &m_pipelineLayout);
        return result == VK_SUCCESS || failed("vkCreatePipelineLayout", result);
    }

    bool createPipeline(VkShaderModule p_vertex, VkShaderModule p_fragment, VkPipeline& p_pipeline)
    {
        VkPipelineShaderStageCreateInfo stages[2] = {};
        stages[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
        stages[0].module = p_vertex;
        stages[0].pName = "main";
        stages[1] = stages[0];
        stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
        stages[1].module = p_fragment;
        const VkVertexInputBindingDescription vertexBinding = {0, sizeof(PeerVertex), VK_VERTEX_INPUT_RATE_VERTEX};
        const VkVertexInputAttributeDescription attributes[2] = {{0, 0, VK_FORMAT_R32G32_SFLOAT, 0},
                                                                 {1, 0, VK_FORMAT_R32G32_SFLOAT, 2 * sizeof(float)}};
        VkPipelineVertexInputStateCreateInfo vertexInput = {};
        vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        vertexInput.vertexBindingDescriptionCount = 1;
        vertexInput.pVertexBindingDescriptions = &vertexBinding;
        vertexInput.vertexAttributeDescriptionCount = 2;
        vertexInput.pVertexAttributeDescriptions = attributes;
        VkPipelineInputAssemblyStateCreateInfo assembly = {};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        VkPipelineViewportStateCreateInfo viewport = {};
        viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        viewport.viewportCount = 1;
        viewport.scissorCount = 1;
        VkPipelineRasterizationStateCreateInfo raster = {};
        raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        raster.cullMode = VK_CULL_MODE_NONE;
        raster.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo multisample = {};
        multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        multisample.rasterizationSamples = m_samples;
        VkPipelineDepthStencilStateCreateInfo depth = {};
        depth.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
        VkPipelineColorBlendAttachmentState blend = {};
        blend.blendEnable = VK_TRUE;
        blend.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.colorBlendOp = VK_BLEND_OP_ADD;
        blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.alphaBlendOp = VK_BLEND_OP_ADD;
        blend.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                               VK_COLOR_COMPONENT_A_BIT;
        VkPipelineColorBlendStateCreateInfo blendState = {};
        blendState.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        blendState.attachmentCount = 1;
        blendState.pAttachments = &blend;
        const VkDynamicState dynamicStates[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
        VkPipelineDynamicStateCreateInfo dynamic = {};
        dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
        dynamic.dynamicStateCount = 2;
        dynamic.pDynamicStates = dynamicStates;
        VkGraphicsPipelineCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        info.stageCount = 2;
        info.pStages = stages;
        info.pVertexInputState = &vertexInput;
        info.pInputAssemblyState = &assembly;
        info.pViewportState = &viewport;
        info.pRasterizationState = &raster;
        info.pMultisampleState = &multisample;
        info.pDepthStencilState = &depth;
        info.pColorBlendState = &blendState;
        info.pDynamicState = &dynamic;
        info.layout = m_pipelineLayout;
        info.renderPass = m_renderPass;
        const VkResult result = vkCreateGraphicsPipelines(m_device, VK_NULL_HANDLE, 1, &info, nullptr, &p_pipeline);
        return result == VK_SUCCESS || failed("vkCreateGraphicsPipelines", result);
    }

    bool findMemoryType(uint32_t p_bits, VkMemoryPropertyFlags p_flags, uint32_t& p_type)
    {
        VkPhysicalDeviceMemoryProperties properties = {};
        vkGetPhysicalDeviceMemoryProperties(m_physicalDevice, &properties);
        for (uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
            if ((p_bits & (1u << i)) != 0 && (properties.memoryTypes[i].propertyFlags & p_flags) == p_flags) {
                p_type = i;
                return true;
            }
        }
        return fail("no memory type fits");
    }

    bool allocate(const VkMemoryRequirements& p_requirements, VkMemoryPropertyFlags p_flags, VkDeviceMemory& p_memory)
    {
        VkMemoryAllocateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        info.allocationSize = p_requirements.size;
        if (!findMemoryType(p_requirements.memoryTypeBits, p_flags, info.memoryTypeIndex)) {
            return false;
        }
        const VkResult result = vkAllocateMemory(m_device, &info, nullptr, &p_memory);
        return result == VK_SUCCESS || failed("vkAllocateMemory", result);
    }

    // A host-visible buffer holding p_size bytes of p_data.
    bool createBuffer(VkBufferUsageFlags p_usage, const void* p_data, VkDeviceSize p_size, PeerBuffer& p_buffer)
    {
        VkBufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        info.size = p_size;
        info.usage = p_usage;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        VkResult result = vkCreateBuffer(m_device, &info, nullptr, &p_buffer.m_buffer);
        if (result != VK_SUCCESS) {
            return failed("vkCreateBuffer", result);
        }
        VkMemoryRequirements requirements = {};
        vkGetBufferMemoryRequirements(m_device, p_buffer.m_buffer, &requirements);
        if (!allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                      p_buffer.m_memory)) {
            return false;
        }
        vkBindBufferMemory(m_device, p_buffer.m_buffer, p_buffer.m_memory, 0);
        void* mapped = nullptr;
        result = vkMapMemory(m_device, p_buffer.m_memory, 0, p_size, 0, &mapped);
        if (result != VK_SUCCESS) {
            return failed("vkMapMemory", result);
        }
        std::memcpy(mapped, p_data, p_size);
        vkUnmapMemory(m_device, p_buffer.m_memory);
        return true;
    }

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
        return result == VK_SUCCESS || failed("vkCreateImageView", result);
    }

    // A device-local image with its view.
    bool createImage(VkFormat p_format, VkExtent2D p_extent, VkSampleCountFlagBits p_samples, VkImageUsageFlags p_usage,
                     VkImageAspectFlags p_aspect, PeerImage& p_image)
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
        info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        const VkResult result = vkCreateImage(m_device, &info, nullptr, &p_image.m_image);
        if (result != VK_SUCCESS) {
            return failed("vkCreateImage", result);
        }
        VkMemoryRequirements requirements = {};
        vkGetImageMemoryRequirements(m_device, p_image.m_image, &requirements);
        if (!allocate(requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, p_image.m_memory)) {
            return false;
        }
        vkBindImageMemory(m_device, p_image.m_image, p_image.m_memory, 0);
        return createView(p_image.m_image, p_format, p_aspect, p_image.m_view);
    }

    // Four corners and six indices per quad, for the first p_quads quads.
    bool createGeometry(uint32_t p_quads)
    {
        std::vector<PeerVertex> vertices;
        std::vector<uint32_t> indices;
        vertices.reserve(size_t(p_quads) * 4);
        indices.reserve(size_t(p_quads) * 6);
        const float size = static_cast<float>(vek_bench::kQuadSize);
        // One texel per pixel from the texture's corner, as the device maps
        // a texture in pixels by default.
        const float uv = size / static_cast<float>(vek_bench::kQuadTextureSize);
        for (uint32_t i = 0; i < p_quads; ++i) {
            const vek_bench::QuadPlacement quad = vek_bench::quadPlacement(i);
            const uint32_t first = static_cast<uint32_t>(vertices.size());
            vertices.push_back({quad.m_x, quad.m_y, 0.0f, 0.0f});
            vertices.push_back({quad.m_x + size, quad.m_y, uv, 0.0f});
            vertices.push_back({quad.m_x + size, quad.m_y + size, uv, uv});
            vertices.push_back({quad.m_x, quad.m_y + size, 0.0f, uv});
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(first + corner);
            }
        }
        return createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(), vertices.size() * sizeof(PeerVertex),
                            m_vertices) &&
               createBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(), indices.size() * sizeof(uint32_t),
                            m_indices);
    }

    // Begins m_commandBuffer for one submission.
    bool beginOneTime()
    {
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        const VkResult result = vkBeginCommandBuffer(m_commandBuffer, &begin);
        return result == VK_SUCCESS || failed("vkBeginCommandBuffer", result);
    }

    // The textures uploaded through one staging buffer, then sampled.
    bool createTextures()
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
        const size_t textureBytes = size_t(vek_bench::kQuadTextureSize) * vek_bench::kQuadTextureSize * 4;
        std::vector<uint8_t> texels;
        for (uint32_t t = 0; t < vek_bench::kQuadTextureCount; ++t) {
            const std::vector<uint8_t> one = vek_bench::quadTextureTexels(t);
            texels.insert(texels.end(), one.begin(), one.end());
        }
        PeerBuffer staging;
        bool done = createBuffer(VK_BUFFER_USAGE_TRANSFER_SRC_BIT, texels.data(), texels.size(), staging) &&
                    beginOneTime();
        const VkExtent2D extent = {vek_bench::kQuadTextureSize, vek_bench::kQuadTextureSize};
        for (uint32_t t = 0; done && t < vek_bench::kQuadTextureCount; ++t) {
            done = createImage(VK_FORMAT_R8G8B8A8_UNORM, extent, VK_SAMPLE_COUNT_1_BIT,
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                               m_textures[t]);
            if (!done) {
                break;
            }
            VkImageMemoryBarrier barrier = {};
            barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
            barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.image = m_textures[t].m_image;
            barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
            barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
            barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
            barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0,
                                 0, nullptr, 0, nullptr, 1, &barrier);
            VkBufferImageCopy copy = {};
            copy.bufferOffset = t * textureBytes;
            copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
            copy.imageExtent = {extent.width, extent.height, 1};
            vkCmdCopyBufferToImage(m_commandBuffer, staging.m_buffer, m_textures[t].m_image,
                                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
            barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
            barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
            barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
            vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
        }
        if (done) {
            vkEndCommandBuffer(m_commandBuffer);
            VkSubmitInfo submit = {};
            submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
            submit.commandBufferCount = 1;
            submit.pCommandBuffers = &m_commandBuffer;
            result = vkQueueSubmit(m_queue, 1, &submit, VK_NULL_HANDLE);
            done = (result == VK_SUCCESS || failed("vkQueueSubmit", result)) && vkQueueWaitIdle(m_queue) == VK_SUCCESS;
        }
        vkDestroyBuffer(m_device, staging.m_buffer, nullptr);
        vkFreeMemory(m_device, staging.m_memory, nullptr);
        return done && createDescriptorSets();
    }

    bool createDescriptorSets()
    {
        VkSamplerCreateInfo samplerInfo = {};
        samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
        samplerInfo.magFilter = VK_FILTER_LINEAR;
        samplerInfo.minFilter = VK_FILTER_LINEAR;
        samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
        samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        samplerInfo.maxAnisotropy = 1.0f;
        VkResult result = vkCreateSampler(m_device, &samplerInfo, nullptr, &m_sampler);
        if (result != VK_SUCCESS) {
            return failed("vkCreateSampler", result);
        }
        return createTextureSets(m_textures, vek_bench::kQuadTextureCount, m_descriptorPool, m_sets);
    }

    // The glyphs of the text rasterised with FreeType as the device asks for
    // them (its font file and size), one texture and set per character, and
    // the glyph quads of the lines laid out from the pen as the device lays
    // them out, grouped by character as the device draws them.
    bool createGlyphs()
    {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            return fail("FreeType did not start");
        }
        bool done = FT_New_Face(library, vek_bench::kGlyphFontFile, 0, &face) == 0;
        const FT_F26Dot6 size = FT_F26Dot6(vek_bench::kGlyphPoints * 64.0f);
        done = done && FT_Set_Char_Size(face, size, size, 96, 96) == 0;
        std::map<char, PeerGlyph> glyphs;
        std::vector<char> order;
        std::vector<PeerVertex> vertices;
        std::vector<uint32_t> indices;
        std::map<char, std::vector<uint32_t>> quadsOf;
        const float ascender = done ? float(face->size->metrics.ascender) / 64.0f : 0.0f;
        for (uint32_t line = 0; done && line < vek_bench::kGlyphLines; ++line) {
            float pen = vek_bench::kGlyphLineLeft;
            const float baseline = vek_bench::glyphLineTop(line) + ascender;
            for (char code : vek_bench::glyphLineText(line)) {
                if (glyphs.find(code) == glyphs.end()) {
                    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0) {
                        done = false;
                        break;
                    }
                    const FT_Bitmap& bitmap = face->glyph->bitmap;
                    PeerGlyph& glyph = glyphs[code];
                    glyph.m_width = bitmap.width + 2;
                    glyph.m_height = bitmap.rows + 2;
                    glyph.m_texels.assign(size_t(glyph.m_width) * glyph.m_height * 4, 0);
                    for (uint32_t y = 0; y < glyph.m_height; ++y) {
                        for (uint32_t x = 0; x < glyph.m_width; ++x) {
                            const bool inside = x >= 1 && y >= 1 && x <= bitmap.width && y <= bitmap.rows;
                            const uint8_t c = inside ? bitmap.buffer[ptrdiff_t(y - 1) * bitmap.pitch + (x - 1)] : 0;
                            uint8_t* texel = &glyph.m_texels[(size_t(y) * glyph.m_width + x) * 4];
                            texel[0] = texel[1] = texel[2] = c;
                            texel[3] = 255;
                        }
                    }
                    glyph.m_left = float(face->glyph->bitmap_left) - 1.0f;
                    glyph.m_top = float(face->glyph->bitmap_top) + 1.0f;
                    glyph.m_advance = float(face->glyph->advance.x) / 64.0f;
                    glyph.m_set = uint32_t(order.size());
                    order.push_back(code);
                }
                const PeerGlyph& glyph = glyphs[code];
                const float x = pen + glyph.m_left;
                const float y = baseline - glyph.m_top;
                const float w = float(glyph.m_width);
                const float h = float(glyph.m_height);
                const uint32_t first = static_cast<uint32_t>(vertices.size());
                quadsOf[code].push_back(first / 4);
                vertices.push_back({x, y, 0.0f, 0.0f});
                vertices.push_back({x + w, y, 1.0f, 0.0f});
                vertices.push_back({x + w, y + h, 1.0f, 1.0f});
                vertices.push_back({x, y + h, 0.0f, 1.0f});
                for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                    indices.push_back(first + corner);
                }
                pen += glyph.m_advance;
            }
        }
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        if (!done) {
            return fail(std::string("FreeType cannot render ") + vek_bench::kGlyphFontFile);
        }
        m_glyphQuads = static_cast<uint32_t>(vertices.size() / 4);
        for (char code : order) {
            m_glyphRuns.push_back(quadsOf[code]);
        }
        return createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(),
                            vertices.size() * sizeof(PeerVertex), m_glyphVertices) &&
               createBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(), indices.size() * sizeof(uint32_t),
                            m_glyphIndices) &&
               uploadGlyphs(glyphs, order);
    }

    // One image per glyph through one staging buffer, and its set.
    bool uploadGlyphs(const std::map<char, PeerGlyph>& p_glyphs, const std::vector<char>& p_order)
    {
        std::vector<uint8_t> texels;
        std::vector<VkDeviceSize> offsets;
        for (char code : p_order) {
            const PeerGlyph& glyph = p_glyphs.at(code);
            offsets.push_back(texels.size());
            texels.insert(texels.end(), glyph.m_texels.begin(), glyph.m_texels.end());
        }
        PeerBuffer staging;
        bool done = createBuffer(VK_BUFFER_USAGE_TRANSFER_SRC_BIT, texels.data(), texels.size(), staging) &&
                    vkResetCommandBuffer(m_commandBuffer, 0) == VK_SUCCESS && beginOneTime();
        m_glyphTextures.resize(p_order.size());
        for (size_t i = 0; done && i < p_order.size(); ++i) {
            const PeerGlyph& glyph = p_glyphs.at(p_order[i]);
            const VkExtent2D extent = {glyph.m_width, glyph.m_height};
            done = createImage(VK_FORMAT_R8G8B8A8_UNORM, extent, VK_SAMPLE_COUNT_1_BIT,
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                               m_glyphTextures[i]);
            if (!done) {
                break;
            }
            VkImageMemoryBarrier barrier = {};
            barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
            barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.image = m_glyphTextures[i].m_image;
            barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
            barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
            barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
            barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0,
                                 0, nullptr, 0, nullptr, 1, &barrier);
            VkBufferImageCopy copy = {};
            copy.bufferOffset = offsets[i];
            copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
            copy.imageExtent = {extent.width, extent.height, 1};
            vkCmdCopyBufferToImage(m_commandBuffer, staging.m_buffer, m_glyphTextures[i].m_image,
                                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
            barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
            barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
            barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
            vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
        }
        if (done) {
            vkEndCommandBuffer(m_commandBuffer);
            VkSubmitInfo submit = {};
            submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
            submit.commandBufferCount = 1;
            submit.pCommandBuffers = &m_commandBuffer;
            const VkResult result = vkQueueSubmit(m_queue, 1, &submit, VK_NULL_HANDLE);
            done = (result == VK_SUCCESS || failed("vkQueueSubmit", result)) && vkQueueWaitIdle(m_queue) == VK_SUCCESS;
        }
        vkDestroyBuffer(m_device, staging.m_buffer, nullptr);
        vkFreeMemory(m_device, staging.m_memory, nullptr);
        if (!done) {
            return false;
        }
        const uint32_t count = static_cast<uint32_t>(p_order.size());
        m_glyphSets.resize(count);
        return createTextureSets(m_glyphTextures.data(), count, m_glyphPool, m_glyphSets.data());
    }

    // A pool of p_count sets, set i showing p_textures[i] through m_sampler.
    bool createTextureSets(const PeerImage* p_textures, uint32_t p_count, VkDescriptorPool& p_pool,
                           VkDescriptorSet* p_sets)
    {
        const VkDescriptorPoolSize poolSize = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, p_count};
        VkDescriptorPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        poolInfo.maxSets = p_count;
        poolInfo.poolSizeCount = 1;
        poolInfo.pPoolSizes = &poolSize;
        VkResult result = vkCreateDescriptorPool(m_device, &poolInfo, nullptr, &p_pool);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDescriptorPool", result);
        }
        for (uint32_t i = 0; i < p_count; ++i) {
            VkDescriptorSetAllocateInfo allocateInfo = {};
            allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
            allocateInfo.descriptorPool = p_pool;
            allocateInfo.descriptorSetCount = 1;
            allocateInfo.pSetLayouts = &m_setLayout;
            result = vkAllocateDescriptorSets(m_device, &allocateInfo, &p_sets[i]);
            if (result != VK_SUCCESS) {
                return failed("vkAllocateDescriptorSets", result);
            }
            const VkDescriptorImageInfo image = {m_sampler, p_textures[i].m_view,
                                                 VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
            VkWriteDescriptorSet write = {};
            write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            write.dstSet = p_sets[i];
            write.descriptorCount = 1;
            write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            write.pImageInfo = &image;
            vkUpdateDescriptorSets(m_device, 1, &write, 0, nullptr);
        }
        return true;
    }

    bool createFrameObjects()
    {
        VkSemaphoreCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
        VkResult result = vkCreateSemaphore(m_device, &info, nullptr, &m_acquired);
        if (result == VK_SUCCESS) {
            result = vkCreateSemaphore(m_device, &info, nullptr, &m_rendered);
        }
        return result == VK_SUCCESS || failed("vkCreateSemaphore", result);
    }

    bool record(uint32_t p_image, uint32_t p_quads)
    {
        VkResult result = vkResetCommandBuffer(m_commandBuffer, 0);
        if (result != VK_SUCCESS) {
            return failed("vkResetCommandBuffer", result);
        }
        if (!beginOneTime()) {
            return false;
        }
        VkClearValue clears[3] = {};
        clears[0].color = {{0.1f, 0.2f, 0.3f, 1.0f}};
        clears[2].depthStencil = {1.0f, 0};
        VkRenderPassBeginInfo pass = {};
        pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        pass.renderPass = m_renderPass;
        pass.framebuffer = m_framebuffers[p_image];
        pass.renderArea.extent = m_extent;
        pass.clearValueCount = 3;
        pass.pClearValues = clears;
        vkCmdBeginRenderPass(m_commandBuffer, &pass, VK_SUBPASS_CONTENTS_INLINE);
        vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipeline);
        const VkViewport viewport = {0.0f, 0.0f, float(m_extent.width), float(m_extent.height), 0.0f, 1.0f};
        vkCmdSetViewport(m_commandBuffer, 0, 1, &viewport);
        const VkRect2D scissor = {{0, 0}, m_extent};
        vkCmdSetScissor(m_commandBuffer, 0, 1, &scissor);
        const float scale[2] = {2.0f / float(m_extent.width), 2.0f / float(m_extent.height)};
        vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof(scale), scale);
        const VkDeviceSize offset = 0;
        if (p_quads > 0) {
            vkCmdBindVertexBuffers(m_commandBuffer, 0, 1, &m_vertices.m_buffer, &offset);
            vkCmdBindIndexBuffer(m_commandBuffer, m_indices.m_buffer, 0, VK_INDEX_TYPE_UINT32);
        }
        for (uint32_t i = 0; i < p_quads; ++i) {
            vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                    &m_sets[i % vek_bench::kQuadTextureCount], 0, nullptr);
            vkCmdDrawIndexed(m_commandBuffer, 6, 1, i * 6, 0, 0);
        }
        if (m_text) {
            // One binding per character, then each of its quads.
            vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_glyphPipeline);
            vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 16,
                               sizeof(vek_bench::kGlyphInk), vek_bench::kGlyphInk);
            vkCmdBindVertexBuffers(m_commandBuffer, 0, 1, &m_glyphVertices.m_buffer, &offset);
            vkCmdBindIndexBuffer(m_commandBuffer, m_glyphIndices.m_buffer, 0, VK_INDEX_TYPE_UINT32);
            for (size_t run = 0; run < m_glyphRuns.size(); ++run) {
                vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                        &m_glyphSets[run], 0, nullptr);
                for (uint32_t quad : m_glyphRuns[run]) {
                    vkCmdDrawIndexed(m_commandBuffer, 6, 1, quad * 6, 0, 0);
                }
            }
        }
        vkCmdEndRenderPass(m_commandBuffer);
        result = vkEndCommandBuffer(m_commandBuffer);
        return result == VK_SUCCESS || failed("vkEndCommandBuffer", result);
    }

    void destroyImage(PeerImage& p_image)
    {
        vkDestroyImageView(m_device, p_image.m_view, nullptr);
        vkDestroyImage(m_device, p_image.m_image, nullptr);
        vkFreeMemory(m_device, p_image.m_memory, nullptr);
    }

    void destroyBuffer(PeerBuffer& p_buffer)
    {
        vkDestroyBuffer(m_device, p_buffer.m_buffer, nullptr);
        vkFreeMemory(m_device, p_buffer.m_memory, nullptr);
    }

    void destroy()
    {
        if (m_device != VK_NULL_HANDLE) {
            vkDeviceWaitIdle(m_device);
            vkDestroySemaphore(m_device, m_acquired, nullptr);
            vkDestroySemaphore(m_device, m_rendered, nullptr);
            vkDestroyDescriptorPool(m_device, m_descriptorPool, nullptr);
            vkDestroySampler(m_device, m_sampler, nullptr);
            for (PeerImage& texture : m_textures) {
                destroyImage(texture);
            }
            vkDestroyDescriptorPool(m_device, m_glyphPool, nullptr);
            for (PeerImage& texture : m_glyphTextures) {
                destroyImage(texture);
            }
            destroyBuffer(m_glyphVertices);
            destroyBuffer(m_glyphIndices);
            vkDestroyPipeline(m_device, m_glyphPipeline, nullptr);
            destroyBuffer(m_vertices);
            destroyBuffer(m_indices);
            vkDestroyPipeline(m_device, m_pipeline, nullptr);
            vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
            vkDestroyDescriptorSetLayout(m_device, m_setLayout, nullptr);
            for (VkFramebuffer framebuffer : m_framebuffers) {
                vkDestroyFramebuffer(m_device, framebuffer, nullptr);
            }
            vkDestroyRenderPass(m_device, m_renderPass, nullptr);
            destroyImage(m_multisample);
            destroyImage(m_depth);
            for (VkImageView view : m_swapchainViews) {
                vkDestroyImageView(m_device, view, nullptr);
            }
            vkDestroySwapchainKHR(m_device, m_swapchain, nullptr);
            vkDestroyCommandPool(m_device, m_commandPool, nullptr);
            vkDestroyDevice(m_device, nullptr);
        }
        if (m_instance != VK_NULL_HANDLE) {
            vkDestroySurfaceKHR(m_instance, m_surface, nullptr);
            vkDestroyInstance(m_instance, nullptr);
        }
        if (m_display != nullptr) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
        m_device = VK_NULL_HANDLE;
        m_instance = VK_NULL_HANDLE;
        m_display = nullptr;
    }

    std::string m_error;
    Display* m_display = nullptr;
    ::Window m_window = 0;
    VkInstance m_instance = VK_NULL_HANDLE;
    VkSurfaceKHR m_surface = VK_NULL_HANDLE;
    VkPhysicalDevice m_physicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties m_properties = {};
    VkSampleCountFlagBits m_samples = VK_SAMPLE_COUNT_1_BIT;
    uint32_t m_queueFamily = 0;
    VkDevice m_device = VK_NULL_HANDLE;
    VkQueue m_queue = VK_NULL_HANDLE;
    VkCommandPool m_commandPool = VK_NULL_HANDLE;
    VkCommandBuffer m_commandBuffer = VK_NULL_HANDLE;
    VkSurfaceFormatKHR m_format = {};
    VkExtent2D m_extent = {};
    VkSwapchainKHR m_swapchain = VK_NULL_HANDLE;
    std::vector<VkImage> m_swapchainImages;
    std::vector<VkImageView> m_swapchainViews;
    std::vector<VkFramebuffer> m_framebuffers;
    PeerImage m_multisample;
    PeerImage m_depth;
    VkRenderPass m_renderPass = VK_NULL_HANDLE;
    VkDescriptorSetLayout m_setLayout = VK_NULL_HANDLE;
    VkPipelineLayout m_pipelineLayout = VK_NULL_HANDLE;
    VkPipeline m_pipeline = VK_NULL_HANDLE;
    PeerBuffer m_vertices;
    PeerBuffer m_indices;
    uint32_t m_quads = 0;
    PeerImage m_textures[vek_bench::kQuadTextureCount];
    VkSampler m_sampler = VK_NULL_HANDLE;
    VkDescriptorPool m_descriptorPool = VK_NULL_HANDLE;
    VkDescriptorSet m_sets[vek_bench::kQuadTextureCount] = {};
    VkSemaphore m_acquired = VK_NULL_HANDLE;
    VkSemaphore m_rendered = VK_NULL_HANDLE;
    bool m_text = false;
    VkPipeline m_glyphPipeline = VK_NULL_HANDLE;
    std::vector<PeerImage> m_glyphTextures;
    VkDescriptorPool m_glyphPool = VK_NULL_HANDLE;
    std::vector<VkDescriptorSet> m_glyphSets;
    PeerBuffer m_glyphVertices;
    PeerBuffer m_glyphIndices;
    // Per character, in the order of first appearance: its quads.
    std::vector<std::vector<uint32_t>> m_glyphRuns;
    uint32_t m_glyphQuads = 0;
};

// Made at the first benchmark, gone when the program ends.
PeerRenderer& peerRenderer()
{
    static PeerRenderer s_renderer;
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_PeerQuadFrame(benchmark::State& p_state)
{
    PeerRenderer& renderer = peerRenderer();
    if (!renderer.error().empty()) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    if (!renderer.useQuads(static_cast<uint32_t>(p_state.range(0)))) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    vek_bench::QuadSectionTimer frames;
    vek_bench::QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        const bool done = renderer.frame(recording);
        frames.stop();
        if (!done) {
            p_state.SkipWithError(renderer.error().c_str());
            break;
        }
    }
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    p_state.counters["samples"] = renderer.samples();
    p_state.counters["images"] = renderer.imageCount();
}
// Arg 0: what the clear, the resolve and the present cost.
BENCHMARK(BM_PeerQuadFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same frames with the 2,000 glyphs of text over the quads.
void BM_PeerQuadTextFrame(benchmark::State& p_state)
{
    PeerRenderer& renderer = peerRenderer();
    if (!renderer.error().empty()) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    if (!renderer.useQuads(static_cast<uint32_t>(p_state.range(0)))) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    renderer.useText(true);
    vek_bench::QuadSectionTimer frames;
    vek_bench::QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        const bool done = renderer.frame(recording);
        frames.stop();
        if (!done) {
            p_state.SkipWithError(renderer.error().c_str());
            break;
        }
    }
    renderer.useText(false);
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    p_state.counters["glyphs"] = renderer.glyphQuads();
    p_state.counters["samples"] = renderer.samples();
    p_state.counters["images"] = renderer.imageCount();
}
BENCHMARK(BM_PeerQuadTextFrame)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
