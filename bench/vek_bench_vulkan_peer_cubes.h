// The plain Vulkan peer of the Vulkan device's 3D frames
// (vek_bench_device_cubes.h): the window of the Vulkan peers
// (vek_bench_vulkan_peer_window.h) at the quad frames' size, drawing the
// same scene: the ground slab and N cubes of one colour, one vertex and one
// index buffer of the cube, each draw's model matrix pushed, one uniform
// block (the view-projection with y and depth mapped to Vulkan's clip space
// on the CPU, the shadow view, the light, the colour) written when the cube
// count changes. The shadow view is one 1,024 D32 depth tile drawn in its
// own pass (no culling, as the device's shadow draws) in the first frame
// and, with "moving", in every frame; the main pass culls the inner faces
// and lights each fragment by the directional light with a 3 x 3 filtered
// shadow lookup. A frame: acquire, record the command buffer,
// submit, present, wait for the queue. Two switches give the peer a step of
// the device's own: m_fragmentStorage (set before start) adds a storage
// buffer binding for the fragment stage to the set layout, bound with the
// set but read by no shader, as the device's layout has; m_bindEveryDraw
// binds the set again before every draw, as the device binds its per-draw
// sets. Include this header before any header of the Vulkan module: it
// needs the loader's prototypes.
#ifndef VEK_BENCH_VULKAN_PEER_CUBES_H
#define VEK_BENCH_VULKAN_PEER_CUBES_H

#include "vek_bench_vulkan_peer_window.h"

#include "vek_bench_device_cubes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vek_bench {

// Side of the square depth tile in texels. The image, framebuffer, render area, fixed viewport and
// scissor all take it. The fragment shader asks textureSize instead, so it follows a change here
// by itself.
const uint32_t kVulkanPeerCubesShadowSize = 1024;

// Put in front of each stage's source by compileStage, so the three shaders agree on one layout.
// The block's member order must match VulkanPeerCubesFrame, and the push constant's mat4 is the 64
// bytes recordDraws pushes.
const char* const kVulkanPeerCubesFrameBlock = R"(layout(set = 0, binding = 0) uniform Frame {
    mat4 viewProjection;
    mat4 shadowViewProjection;
    vec4 light;
    vec4 color;
} frame;
layout(push_constant) uniform Draw {
    mat4 model;
} draw;
)";

// Carries the world normal and the shadow clip position to the fragment stage. The normal goes
// through the model's upper 3 x 3 without an inverse transpose, which keeps its direction under a
// uniform scale, or when it lies along the axis of the scaling. Its length may change, so the
// fragment stage normalises it.
const char* const kVulkanPeerCubesVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 0) out vec3 worldNormal;
layout(location = 1) out vec4 shadowPosition;
void main()
{
    vec4 world = draw.model * vec4(position, 1.0);
    worldNormal = mat3(draw.model) * normal;
    shadowPosition = frame.shadowViewProjection * world;
    gl_Position = frame.viewProjection * world;
}
)";

// Takes the position alone, so its pipeline needs just the first vertex attribute. It applies the
// same shadow matrix to the same world position as the main vertex shader, which is what makes the
// stored depths comparable with the main pass's lookups.
const char* const kVulkanPeerCubesShadowVertex = R"(
layout(location = 0) in vec3 position;
void main()
{
    gl_Position = frame.shadowViewProjection * (draw.model * vec4(position, 1.0));
}
)";

const char* const kVulkanPeerCubesFragment = R"(
layout(set = 0, binding = 1) uniform sampler2D shadowMap;
layout(location = 0) in vec3 worldNormal;
layout(location = 1) in vec4 shadowPosition;
layout(location = 0) out vec4 color;
void main()
{
    vec3 n = normalize(worldNormal);
    vec3 shadow = shadowPosition.xyz / shadowPosition.w;
    vec2 uv = shadow.xy * 0.5 + 0.5;
    float texel = 1.0 / float(textureSize(shadowMap, 0).x);
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            lit += shadow.z - 0.002 <= texture(shadowMap, uv + vec2(x, y) * texel).r ? 1.0 : 0.0;
        }
    }
    float diffuse = max(dot(n, frame.light.xyz), 0.0) * frame.light.w * lit / 9.0;
    color = vec4(frame.color.rgb * min(0.1 + diffuse, 1.0), frame.color.a);
}
)";

// The uniform block of kVulkanPeerCubesFrameBlock (std140).
struct VulkanPeerCubesFrame {
    // The members sit at bytes 0, 64, 128 and 144, 160 in all. Matrices and vec4s need no std140
    // padding between them, so the struct can be copied into the buffer whole; a float or vec3
    // member added here would need its padding written out.
    float m_viewProjection[16];
    float m_shadowViewProjection[16];
    // Direction in x, y, z and intensity in w. The shader takes the dot product with the normal
    // directly, so the direction must have length 1 and point from the surface toward the light.
    float m_light[4];
    float m_color[4];
};

// p_a * p_b of column-major 4 x 4 matrices.
inline void vulkanPeerCubesMultiply(const float* p_a, const float* p_b, float* p_out)
{
    // Element (row, column) is row of p_a times column of p_b. For example p_out[12], the x
    // translation, is p_a[0] * p_b[12] + p_a[4] * p_b[13] + p_a[8] * p_b[14] + p_a[12] * p_b[15].
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += p_a[k * 4 + row] * p_b[column * 4 + k];
            }
            // Written while later elements still read both inputs, so p_out must not be the same
            // array as p_a or p_b.
            p_out[column * 4 + row] = sum;
        }
    }
}

// Call start once, then frame repeatedly. The objects made by start live until the destructor;
// between frames the state that changes is the uniform block, the depth tile and the command
// buffer.
class VulkanPeerCubes : public VulkanPeerWindow {
public:
    // Runs before the base class's destructor, so the device that the objects here were created on
    // still exists when they are released.
    ~VulkanPeerCubes() { destroy(); }

    // Read by createGeometry for the buffer's usage and by createSets for the binding count, so a
    // change after start has no effect on the objects already made.
    bool m_fragmentStorage = false;
    // Read while recording, so it may be switched between frames. It also selects which descriptor
    // set the shadow pass binds.
    bool m_bindEveryDraw = false;

    bool start()
    {
        const char* display = quadBenchXDisplay();
        if (display == nullptr) {
            return fail(quadBenchNoDisplayMessage());
        }
        quadBenchDriverEnvironment();
        VulkanPeerWindowSettings settings;
        settings.m_application = "bench_vulkan_device_quads cubes peer";
        settings.m_width = kQuadWindowWidth;
        settings.m_height = kQuadWindowHeight;
        // The order matters: the sets point at the uniform buffer, the sampler and the tile's
        // view, and the pipelines need the pipeline layout from createSets and the render pass
        // from createShadowTarget. The first step that fails stops the rest.
        return openWindow(display, settings) && createGeometry() && createShadowTarget() && createSets() &&
               createPipelines();
    }

    // One frame of p_cubes cubes, the first lifted when p_moving;
    // p_recording times the command buffer's recording.
    bool frame(uint32_t p_cubes, bool p_moving, QuadSectionTimer* p_recording = nullptr)
    {
        // The block is rewritten only when the count changes, so frames with a steady count don't
        // pay for the wait and the upload. It happens before the timer starts and is not counted
        // as recording.
        if (p_cubes != m_cubeCount && !useCubes(p_cubes)) {
            return false;
        }
        // Receives the swapchain image to draw to; record uses it to pick the framebuffer and
        // present hands the same one back.
        uint32_t index = 0;
        if (!acquire(index)) {
            return false;
        }
        if (p_recording != nullptr) {
            p_recording->start();
        }
        ++m_frames;
        // Cycles through eight heights so that consecutive moving frames differ: m_frames has just
        // been incremented, so the first frame lifts by 0.75, the seventh by 2.25 and the eighth
        // by 0.5 again.
        const float lift = p_moving ? 0.5f + 0.25f * float(m_frames % 8) : 0.0f;
        // The shadow pass is recorded when the cubes move or when the tile holds no depths for the
        // current block; otherwise the main pass reads the depths kept from an earlier frame.
        const bool recorded = record(index, p_cubes, lift, p_moving || !m_shadowDrawn);
        // Stopped before the result is looked at, so a failed recording doesn't leave the timer
        // running.
        if (p_recording != nullptr) {
            p_recording->stop();
        }
        if (!recorded || !present(index)) {
            return false;
        }
        // Set only once the frame was presented, so a frame that failed before that doesn't count
        // the tile as drawn.
        m_shadowDrawn = true;
        return true;
    }

private:
    void destroy()
    {
        // Without a device nothing was created on it, as when start found no display.
        if (m_device == VK_NULL_HANDLE) {
            return;
        }
        // Vulkan forbids destroying objects that submitted work still uses, so the device must be
        // idle before the first destroy call. Handles that start didn't get to are null, which the
        // vkDestroy functions accept.
        vkDeviceWaitIdle(m_device);
        vkDestroyPipeline(m_device, m_pipeline, nullptr);
        vkDestroyPipeline(m_device, m_shadowPipeline, nullptr);
        vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
        // Frees m_set and m_shadowSet along with the pool, so they have no release of their own.
        vkDestroyDescriptorPool(m_device, m_descriptorPool, nullptr);
        vkDestroyDescriptorSetLayout(m_device, m_setLayout, nullptr);
        vkDestroySampler(m_device, m_sampler, nullptr);
        vkDestroyFramebuffer(m_device, m_shadowFramebuffer, nullptr);
        vkDestroyRenderPass(m_device, m_shadowPass, nullptr);
        destroyImage(m_shadowImage);
        destroyImage(m_placeholderImage);
        destroyBuffer(m_frameBuffer);
        destroyBuffer(m_vertices);
        destroyBuffer(m_indices);
        // Cleared so that a second call would pass null handles instead of destroyed ones.
        m_pipeline = VK_NULL_HANDLE;
        m_shadowPipeline = VK_NULL_HANDLE;
        m_pipelineLayout = VK_NULL_HANDLE;
        m_descriptorPool = VK_NULL_HANDLE;
        m_setLayout = VK_NULL_HANDLE;
        m_sampler = VK_NULL_HANDLE;
        m_shadowFramebuffer = VK_NULL_HANDLE;
        m_shadowPass = VK_NULL_HANDLE;
    }

    bool createGeometry()
    {
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        cubeMeshData(vertices, indices);
        // Every draw, ground included, uses the whole index buffer, so this one count serves them
        // all.
        m_indexCount = uint32_t(indices.size());
        // The uniform buffer is made without data, since its contents depend on the cube count and
        // are written by useCubes. It gets storage usage only with m_fragmentStorage, because a
        // buffer named by a storage descriptor must have been created with that usage.
        return createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(), vertices.size() * sizeof(float),
                            m_vertices) &&
               createBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(), indices.size() * sizeof(uint32_t),
                            m_indices) &&
               createBuffer(VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT |
                                (m_fragmentStorage ? VK_BUFFER_USAGE_STORAGE_BUFFER_BIT : 0),
                            nullptr, sizeof(VulkanPeerCubesFrame), m_frameBuffer);
    }

    // The depth tile, its pass (cleared, left for the fragment reads) and
    // its framebuffer.
    bool createShadowTarget()
    {
        const VkExtent2D extent = {kVulkanPeerCubesShadowSize, kVulkanPeerCubesShadowSize};
        // Needs both usages: the shadow pass writes the image as a depth attachment and the main
        // pass samples it.
        if (!createImage(VK_FORMAT_D32_SFLOAT, extent, VK_SAMPLE_COUNT_1_BIT,
                         VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                         VK_IMAGE_ASPECT_DEPTH_BIT, m_shadowImage)) {
            return false;
        }
        VkAttachmentDescription attachment = {};
        attachment.format = VK_FORMAT_D32_SFLOAT;
        attachment.samples = VK_SAMPLE_COUNT_1_BIT;
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        // The depths must outlive the pass: the main pass of the same frame reads them, and so do
        // later frames that skip the shadow pass.
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        // Lets the driver drop the old contents at the layout change, which costs nothing as the
        // pass clears the tile anyway.
        attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        // The pass itself moves the tile to the layout the descriptor in createSets names, so no
        // separate barrier is recorded. The two must be changed together.
        attachment.finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
        const VkAttachmentReference depth = {0, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.pDepthStencilAttachment = &depth;
        VkSubpassDependency dependencies[2] = {};
        // Before the pass: fragment shader reads of the tile from earlier work finish before the
        // clear and the depth writes begin.
        dependencies[0].srcSubpass = VK_SUBPASS_EXTERNAL;
        dependencies[0].dstSubpass = 0;
        dependencies[0].srcStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
        dependencies[0].dstStageMask =
            VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
        dependencies[0].srcAccessMask = VK_ACCESS_SHADER_READ_BIT;
        dependencies[0].dstAccessMask =
            VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
        // After the pass: the depth writes are finished and visible before the main pass's
        // fragment shaders sample the tile. Without this the main pass could read depths still
        // being written.
        dependencies[1].srcSubpass = 0;
        dependencies[1].dstSubpass = VK_SUBPASS_EXTERNAL;
        dependencies[1].srcStageMask = VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
        dependencies[1].dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
        dependencies[1].srcAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
        dependencies[1].dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
        VkRenderPassCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        info.attachmentCount = 1;
        info.pAttachments = &attachment;
        info.subpassCount = 1;
        info.pSubpasses = &subpass;
        info.dependencyCount = 2;
        info.pDependencies = dependencies;
        VkResult result = vkCreateRenderPass(m_device, &info, nullptr, &m_shadowPass);
        if (result != VK_SUCCESS) {
            return failed("vkCreateRenderPass", result);
        }
        VkFramebufferCreateInfo framebuffer = {};
        framebuffer.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        framebuffer.renderPass = m_shadowPass;
        framebuffer.attachmentCount = 1;
        framebuffer.pAttachments = &m_shadowImage.m_view;
        framebuffer.width = kVulkanPeerCubesShadowSize;
        framebuffer.height = kVulkanPeerCubesShadowSize;
        framebuffer.layers = 1;
        result = vkCreateFramebuffer(m_device, &framebuffer, nullptr, &m_shadowFramebuffer);
        if (result != VK_SUCCESS) {
            return failed("vkCreateFramebuffer", result);
        }
        VkSamplerCreateInfo sampler = {};
        sampler.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
        // Nearest, so that each of the shader's nine lookups returns one stored depth to compare.
        // Blending depths before the comparison would give distances that belong to no surface.
        sampler.magFilter = VK_FILTER_NEAREST;
        sampler.minFilter = VK_FILTER_NEAREST;
        sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
        // A lookup past the tile's edge, as the 3 x 3 filter makes at the border, takes the edge
        // texel instead of wrapping to the opposite side.
        sampler.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        sampler.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        result = vkCreateSampler(m_device, &sampler, nullptr, &m_sampler);
        return result == VK_SUCCESS || failed("vkCreateSampler", result);
    }

    // One set: the frame's block and the shadow tile (and, with
    // m_fragmentStorage, the frame's block again as a storage buffer).
    bool createSets()
    {
        // The third binding is filled in below in either case. This count decides whether the
        // layout, the pool and the writes include it, so the three stay in step.
        const uint32_t count = m_fragmentStorage ? 3 : 2;
        VkDescriptorSetLayoutBinding bindings[3] = {};
        bindings[0].binding = 0;
        bindings[0].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
        bindings[0].descriptorCount = 1;
        bindings[0].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        bindings[1].binding = 1;
        bindings[1].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        bindings[1].descriptorCount = 1;
        bindings[1].stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        bindings[2].binding = 2;
        bindings[2].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
        bindings[2].descriptorCount = 1;
        bindings[2].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        VkDescriptorSetLayoutCreateInfo layout = {};
        layout.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        layout.bindingCount = count;
        layout.pBindings = bindings;
        VkResult result = vkCreateDescriptorSetLayout(m_device, &layout, nullptr, &m_setLayout);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDescriptorSetLayout", result);
        }
        // Two descriptors of each type, one for each of the two sets allocated below. A further
        // set would need both these numbers and maxSets raised.
        const VkDescriptorPoolSize sizes[3] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 2},
                                               {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2},
                                               {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 2}};
        VkDescriptorPoolCreateInfo pool = {};
        pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        pool.maxSets = 2;
        pool.poolSizeCount = count;
        pool.pPoolSizes = sizes;
        result = vkCreateDescriptorPool(m_device, &pool, nullptr, &m_descriptorPool);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDescriptorPool", result);
        }
        VkDescriptorSetAllocateInfo allocate = {};
        allocate.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        allocate.descriptorPool = m_descriptorPool;
        allocate.descriptorSetCount = 1;
        allocate.pSetLayouts = &m_setLayout;
        result = vkAllocateDescriptorSets(m_device, &allocate, &m_set);
        if (result == VK_SUCCESS) {
            result = vkAllocateDescriptorSets(m_device, &allocate, &m_shadowSet);
        }
        if (result != VK_SUCCESS) {
            return failed("vkAllocateDescriptorSets", result);
        }
        const VkDescriptorBufferInfo buffer = {m_frameBuffer.m_buffer, 0, sizeof(VulkanPeerCubesFrame)};
        const VkDescriptorImageInfo image = {m_sampler, m_shadowImage.m_view,
                                             VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL};
        VkWriteDescriptorSet writes[3] = {};
        // The array index is the binding number, and the types are taken from the layout's
        // bindings, so a write can't disagree with the layout. The buffer and image pointers are
        // set afterwards, by type.
        for (uint32_t i = 0; i < count; ++i) {
            writes[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            writes[i].dstSet = m_set;
            writes[i].dstBinding = i;
            writes[i].descriptorCount = 1;
            writes[i].descriptorType = bindings[i].descriptorType;
        }
        writes[0].pBufferInfo = &buffer;
        writes[1].pImageInfo = &image;
        writes[2].pBufferInfo = &buffer;
        vkUpdateDescriptorSets(m_device, count, writes, 0, nullptr);
        // The shadow pass's set: a 1 x 1 texture in place of the tile (its
        // vertex-only pipeline reads none).
        if (!createImage(VK_FORMAT_R8G8B8A8_UNORM, {1, 1}, VK_SAMPLE_COUNT_1_BIT, VK_IMAGE_USAGE_SAMPLED_BIT,
                         VK_IMAGE_ASPECT_COLOR_BIT, m_placeholderImage)) {
            return false;
        }
        const VkDescriptorImageInfo placeholder = {m_sampler, m_placeholderImage.m_view,
                                                   VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        // Only the target set and the image change; the buffer writes stay as they are, so both
        // sets read the same uniform block and one upload in useCubes serves both passes.
        for (uint32_t i = 0; i < count; ++i) {
            writes[i].dstSet = m_shadowSet;
        }
        writes[1].pImageInfo = &placeholder;
        vkUpdateDescriptorSets(m_device, count, writes, 0, nullptr);
        // One column-major mat4: 16 floats of 4 bytes. The range covers the vertex stage only, and
        // the vkCmdPushConstants calls must name that same stage.
        VkPushConstantRange push = {VK_SHADER_STAGE_VERTEX_BIT, 0, 64};
        VkPipelineLayoutCreateInfo pipelineLayout = {};
        pipelineLayout.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        pipelineLayout.setLayoutCount = 1;
        pipelineLayout.pSetLayouts = &m_setLayout;
        pipelineLayout.pushConstantRangeCount = 1;
        pipelineLayout.pPushConstantRanges = &push;
        // One layout serves both pipelines, so the sets and push constants are recorded the same
        // way in either pass.
        result = vkCreatePipelineLayout(m_device, &pipelineLayout, nullptr, &m_pipelineLayout);
        return result == VK_SUCCESS || failed("vkCreatePipelineLayout", result);
    }

    bool compileStage(const char* p_body, shaderc_shader_kind p_kind, const char* p_name, VkShaderModule& p_module)
    {
        // GLSL wants the version directive ahead of the declarations, so it is added here and the
        // shader bodies must not carry their own.
        const std::string source = std::string("#version 450\n") + kVulkanPeerCubesFrameBlock + p_body;
        return compile(source.c_str(), p_kind, p_name, p_module);
    }

    bool createPipelines()
    {
        VkShaderModule vertex = VK_NULL_HANDLE;
        VkShaderModule fragment = VK_NULL_HANDLE;
        VkShaderModule shadowVertex = VK_NULL_HANDLE;
        // A stage that fails to compile stops the later ones, whose modules stay null; the loop at
        // the end still passes over all three.
        bool done = compileStage(kVulkanPeerCubesVertex, shaderc_vertex_shader, "cubes.vert", vertex) &&
                    compileStage(kVulkanPeerCubesFragment, shaderc_fragment_shader, "cubes.frag", fragment) &&
                    compileStage(kVulkanPeerCubesShadowVertex, shaderc_vertex_shader, "shadow.vert", shadowVertex);
        // A vertex is six floats, 24 bytes: the position at byte 0 and the normal at byte 12.
        // cubeMeshData must deliver them in this order.
        const VkVertexInputBindingDescription binding = {0, 24, VK_VERTEX_INPUT_RATE_VERTEX};
        const VkVertexInputAttributeDescription attributes[2] = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
                                                                 {1, 0, VK_FORMAT_R32G32B32_SFLOAT, 12}};
        if (done) {
            VulkanPeerPipelineStates states = windowPipelineStates();
            states.m_vertexInput.vertexBindingDescriptionCount = 1;
            // The states keep pointers to the local binding and attributes, which therefore have
            // to live until createWindowPipeline has returned.
            states.m_vertexInput.pVertexBindingDescriptions = &binding;
            states.m_vertexInput.vertexAttributeDescriptionCount = 2;
            states.m_vertexInput.pVertexAttributeDescriptions = attributes;
            // The flipped y turns the outer faces clockwise on the screen.
            states.m_raster.cullMode = VK_CULL_MODE_BACK_BIT;
            states.m_raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
            states.m_depth.depthTestEnable = VK_TRUE;
            states.m_depth.depthWriteEnable = VK_TRUE;
            states.m_depth.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
            // The shadow pipeline gets the position attribute only, but the same 24-byte binding,
            // so both passes read one vertex buffer and the shadow pass steps over the normals.
            done = createWindowPipeline(vertex, fragment, m_pipelineLayout, states, m_pipeline) &&
                   createShadowPipeline(shadowVertex, attributes[0], binding);
        }
        // Pipelines don't need their shader modules once created, so these go on success and
        // failure alike. vkDestroyShaderModule ignores a null handle.
        for (VkShaderModule module : {vertex, fragment, shadowVertex}) {
            vkDestroyShaderModule(m_device, module, nullptr);
        }
        return done;
    }

    // Depth only, no culling, the tile's viewport fixed.
    bool createShadowPipeline(VkShaderModule p_vertex, const VkVertexInputAttributeDescription& p_position,
                              const VkVertexInputBindingDescription& p_binding)
    {
        VkPipelineShaderStageCreateInfo stage = {};
        stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stage.stage = VK_SHADER_STAGE_VERTEX_BIT;
        stage.module = p_vertex;
        stage.pName = "main";
        VkPipelineVertexInputStateCreateInfo input = {};
        input.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        input.vertexBindingDescriptionCount = 1;
        input.pVertexBindingDescriptions = &p_binding;
        input.vertexAttributeDescriptionCount = 1;
        input.pVertexAttributeDescriptions = &p_position;
        VkPipelineInputAssemblyStateCreateInfo assembly = {};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        const float size = float(kVulkanPeerCubesShadowSize);
        // Part of the pipeline, unlike the window's viewport, so record sets none in the shadow
        // pass. Depth maps 0..1 to 0..1, which is why the shader can compare the shadow position's
        // z with the stored value directly.
        const VkViewport viewport = {0.0f, 0.0f, size, size, 0.0f, 1.0f};
        const VkRect2D scissor = {{0, 0}, {kVulkanPeerCubesShadowSize, kVulkanPeerCubesShadowSize}};
        VkPipelineViewportStateCreateInfo viewportState = {};
        viewportState.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        viewportState.viewportCount = 1;
        viewportState.pViewports = &viewport;
        viewportState.scissorCount = 1;
        viewportState.pScissors = &scissor;
        VkPipelineRasterizationStateCreateInfo raster = {};
        raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        raster.cullMode = VK_CULL_MODE_NONE;
        raster.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo multisample = {};
        multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
        VkPipelineDepthStencilStateCreateInfo depth = {};
        depth.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
        depth.depthTestEnable = VK_TRUE;
        depth.depthWriteEnable = VK_TRUE;
        depth.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
        // No attachments are listed, matching a subpass that has depth but no colour.
        VkPipelineColorBlendStateCreateInfo blend = {};
        blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        VkGraphicsPipelineCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        // The vertex stage alone: depth is written by the fixed depth test, so no fragment shader
        // is needed.
        info.stageCount = 1;
        info.pStages = &stage;
        info.pVertexInputState = &input;
        info.pInputAssemblyState = &assembly;
        info.pViewportState = &viewportState;
        info.pRasterizationState = &raster;
        info.pMultisampleState = &multisample;
        info.pDepthStencilState = &depth;
        info.pColorBlendState = &blend;
        info.layout = m_pipelineLayout;
        info.renderPass = m_shadowPass;
        const VkResult result =
            vkCreateGraphicsPipelines(m_device, VK_NULL_HANDLE, 1, &info, nullptr, &m_shadowPipeline);
        return result == VK_SUCCESS || failed("vkCreateGraphicsPipelines", result);
    }

    // The frame's block of p_cubes cubes (written while the queue is idle).
    bool useCubes(uint32_t p_cubes)
    {
        // The block has a single copy that submitted frames may still read, so it must not be
        // overwritten until the device has finished them.
        vkDeviceWaitIdle(m_device);
        const uint32_t side = cubeGridSide(p_cubes);
        // The camera, shadow view and light are built from the grid's side, so a new cube count
        // can change all of them, not just the number of draws.
        const vek::Draw3DEnvironment environment = cubeEnvironment(side);
        // OpenGL's clip space to Vulkan's: y down, depth 0 to w.
        const float toVulkan[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 1};
        VulkanPeerCubesFrame block = {};
        float viewProjection[16];
        vulkanPeerCubesMultiply(environment.m_projectionMatrix.v, environment.m_worldViewMatrix.v, viewProjection);
        // The mapping goes on the left, so it acts on clip coordinates after the projection. The
        // shadow matrix below is copied without it, and the shader's lookup relies on that.
        vulkanPeerCubesMultiply(toVulkan, viewProjection, block.m_viewProjection);
        std::memcpy(block.m_shadowViewProjection, environment.m_shadows.m_data[0].m_viewProjection.v,
                    sizeof(block.m_shadowViewProjection));
        const vek::Draw3DLight& light = environment.m_lights.m_data[0];
        block.m_light[0] = light.m_direction.x;
        block.m_light[1] = light.m_direction.y;
        block.m_light[2] = light.m_direction.z;
        block.m_light[3] = light.m_intensity;
        const float color[4] = {0.8f, 0.6f, 0.3f, 1.0f};
        std::memcpy(block.m_color, color, sizeof(color));
        void* mapped = nullptr;
        // Needs the buffer in host-visible memory, and host-coherent too, since no flush follows
        // the copy.
        const VkResult result = vkMapMemory(m_device, m_frameBuffer.m_memory, 0, sizeof(block), 0, &mapped);
        if (result != VK_SUCCESS) {
            return failed("vkMapMemory", result);
        }
        std::memcpy(mapped, &block, sizeof(block));
        vkUnmapMemory(m_device, m_frameBuffer.m_memory);
        // Recorded only after the upload, so when mapping fails the old count remains and the next
        // frame with this count tries again.
        m_cubeCount = p_cubes;
        // The tile still shows the previous grid, so the next frame has to draw it again even if
        // nothing moves.
        m_shadowDrawn = false;
        return true;
    }

    // The ground and the cubes, each draw's model pushed.
    // With m_bindEveryDraw the shadow pass binds the set without the tile
    // it draws (lavapipe ends its scene at a bind of a texture it renders
    // to), as the device's shadow-pass sets.
    void recordDraws(uint32_t p_cubes, float p_lift, bool p_shadowPass)
    {
        // The shadow set is used only in the shadow pass with m_bindEveryDraw. In the other cases
        // m_set is bound, in the shadow pass too.
        const VkDescriptorSet* set = p_shadowPass && m_bindEveryDraw ? &m_shadowSet : &m_set;
        const uint32_t side = cubeGridSide(p_cubes);
        const VkDeviceSize offset = 0;
        // Buffers and set are bound once for the pass and stay bound across its draws; only the
        // push constants have to change from one draw to the next.
        vkCmdBindVertexBuffers(m_commandBuffer, 0, 1, &m_vertices.m_buffer, &offset);
        vkCmdBindIndexBuffer(m_commandBuffer, m_indices.m_buffer, 0, VK_INDEX_TYPE_UINT32);
        vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1, set, 0,
                                nullptr);
        // The ground is the same cube mesh under another transform, so a pass with 100 cubes makes
        // 101 draws, with as many set binds when m_bindEveryDraw is on and one when it is off.
        const vek::Matrix4x4<float> ground = cubeGroundTransform(side);
        vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, 64, ground.v);
        vkCmdDrawIndexed(m_commandBuffer, m_indexCount, 1, 0, 0, 0);
        for (uint32_t i = 0; i < p_cubes; ++i) {
            // Computed on the CPU as the draw is recorded, so its cost is part of what frame's
            // recording timer measures.
            const vek::Matrix4x4<float> transform = cubeTransform(i, side, p_lift);
            if (m_bindEveryDraw) {
                vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                        set, 0, nullptr);
            }
            vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, 64, transform.v);
            vkCmdDrawIndexed(m_commandBuffer, m_indexCount, 1, 0, 0, 0);
        }
    }

    bool record(uint32_t p_image, uint32_t p_cubes, float p_lift, bool p_shadow)
    {
        // One command buffer serves all frames, and Vulkan allows a reset only when its last
        // submission has finished, so the previous frame must have been waited for.
        VkResult result = vkResetCommandBuffer(m_commandBuffer, 0);
        if (result != VK_SUCCESS) {
            return failed("vkResetCommandBuffer", result);
        }
        if (!beginOneTime()) {
            return false;
        }
        // Recorded ahead of the main pass in the same command buffer, so the render pass's second
        // dependency orders its writes before the main pass's reads.
        if (p_shadow) {
            VkClearValue clear = {};
            // Clears to the farthest depth, so a texel no triangle covers lets light through in
            // the shader's comparison.
            clear.depthStencil = {1.0f, 0};
            VkRenderPassBeginInfo pass = {};
            pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
            pass.renderPass = m_shadowPass;
            pass.framebuffer = m_shadowFramebuffer;
            pass.renderArea.extent = {kVulkanPeerCubesShadowSize, kVulkanPeerCubesShadowSize};
            pass.clearValueCount = 1;
            pass.pClearValues = &clear;
            vkCmdBeginRenderPass(m_commandBuffer, &pass, VK_SUBPASS_CONTENTS_INLINE);
            vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_shadowPipeline);
            recordDraws(p_cubes, p_lift, true);
            vkCmdEndRenderPass(m_commandBuffer);
        }
        // Clear values are matched to attachments by index: 0 is the colour and 2 the depth. Entry
        // 1 stays zero and is there to keep the depth in its place.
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
        // Set after the main pipeline is bound, because the shadow pipeline has a fixed viewport
        // and scissor, and binding it leaves no dynamic values to rely on.
        vkCmdSetViewport(m_commandBuffer, 0, 1, &viewport);
        const VkRect2D scissor = {{0, 0}, m_extent};
        vkCmdSetScissor(m_commandBuffer, 0, 1, &scissor);
        // Gets the same count and lift as the shadow pass, so in frames that draw both, the
        // shadows match the cubes.
        recordDraws(p_cubes, p_lift, false);
        vkCmdEndRenderPass(m_commandBuffer);
        result = vkEndCommandBuffer(m_commandBuffer);
        return result == VK_SUCCESS || failed("vkEndCommandBuffer", result);
    }

    VulkanPeerBuffer m_vertices;
    VulkanPeerBuffer m_indices;
    // Holds one VulkanPeerCubesFrame, read through both descriptor sets.
    VulkanPeerBuffer m_frameBuffer;
    uint32_t m_indexCount = 0;
    VulkanPeerImage m_shadowImage;
    // Fills the image binding of m_shadowSet so that this set doesn't name the tile while the tile
    // is being rendered to.
    VulkanPeerImage m_placeholderImage;
    VkRenderPass m_shadowPass = VK_NULL_HANDLE;
    VkFramebuffer m_shadowFramebuffer = VK_NULL_HANDLE;
    VkSampler m_sampler = VK_NULL_HANDLE;
    VkDescriptorSetLayout m_setLayout = VK_NULL_HANDLE;
    VkDescriptorPool m_descriptorPool = VK_NULL_HANDLE;
    // Names the real depth tile; the main pass binds this one whatever the switches say.
    VkDescriptorSet m_set = VK_NULL_HANDLE;
    VkDescriptorSet m_shadowSet = VK_NULL_HANDLE;
    VkPipelineLayout m_pipelineLayout = VK_NULL_HANDLE;
    VkPipeline m_pipeline = VK_NULL_HANDLE;
    VkPipeline m_shadowPipeline = VK_NULL_HANDLE;
    // The count the uniform block was last written for, compared by frame to decide on a new
    // upload.
    uint32_t m_cubeCount = 0;
    // Counts frames whose image was acquired, moving or not; its remainder by 8 gives the lift of
    // a moving frame.
    uint32_t m_frames = 0;
    // Whether the tile has been drawn since the block was last written. useCubes clears it and a
    // presented frame sets it.
    bool m_shadowDrawn = false;
};

}  // namespace vek_bench

#endif
