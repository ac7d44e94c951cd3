// The clip pipelines on the frame's stencil: two nested clip rectangles
// drawn with the increment pipeline, colour revealed by a probe that draws
// only where the stencil equals its reference, then restored with the
// decrement pipeline. The clip pipelines themselves write no colour.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vek_common/picture/vek_i_image.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace test_vulkan_scissor_level_stencil {

using namespace vek;
using namespace vek_test;

// Draws frames of rectangles through the device's two clip pipelines and makes the resulting
// stencil values visible as colour. SetUp turns stencil bits on, prepares the device, then builds
// two probe pipelines and one mapped buffer with its descriptor set. The test describes a frame as
// a list of Step values, and renderSteps turns that list into vertices, a secondary command buffer
// and a captured image. Order within a list matters, since a step works on the stencil left by the
// steps before it. The buffer, set and probes serve all the cases of the test, while a command
// buffer and an image last for one frame.
const char* const kProbeVertex =
    "#version 450\nlayout(location = 0) in vec3 inPos;\nvoid main() { gl_Position = vec4(inPos, 1.0); }\n";

// The text is pasted unchecked between the vec4 parentheses, so it has to be four comma-separated
// GLSL numbers: "0.0, 1.0, 0.0, 1.0" gives opaque green.
std::string probeFragment(const char* p_colour)
{
    return std::string("#version 450\nlayout(location = 0) out vec4 outColor;\nvoid main() { outColor = vec4(") +
           p_colour + "); }\n";
}

// One step of a frame: a rectangle (normalised device coordinates) drawn
// with a pipeline at a stencil reference.
struct Step {
    int m_pipeline;  // 0 increment, 1 decrement, 2 green probe, 3 blue probe
    float m_x0, m_y0, m_x1, m_y1;
    // For an increment this is the level before the clip, for a decrement the level being left: A
    // goes in at 0, B inside it at 1, then B is undone at 2 and A at 1. For a probe it is the
    // level to reveal.
    uint32_t m_reference;
};

class VulkanScissorLevelStencilTest : public VulkanFramesTest {
protected:
    void SetUp() override
    {
        VulkanFramesTest::SetUp();
        // The base SetUp can skip or fail without stopping this function. Returning here leaves
        // the handles below null, which TearDown accepts.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Clips need stencil bits (the game asks for none).
        m_device->m_settings.m_stencilBits = 8;
        // The stencil setting has to be in place before this call, since the two clip pipelines
        // checked next must exist once it returns.
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[0]);
        ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[1]);
        // Probes come after the preparation because makeProbe uses the device's pipeline layout,
        // window render pass and sample count. Index 0 is green and index 1 blue, matching
        // pipeline numbers 2 and 3 of a Step.
        m_probes[0] = makeProbe("0.0, 1.0, 0.0, 1.0");
        m_probes[1] = makeProbe("0.0, 0.0, 1.0, 1.0");
        makeBuffers();
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped or half-finished SetUp, so the device and each handle
        // are tested before use.
        if (m_device != nullptr) {
            const VulkanDeviceEntryPoints& vk = m_device->m_vk;
            const VkDevice device = m_device->m_vkDevice;
            for (VkPipeline probe : m_probes) {
                if (probe != VK_NULL_HANDLE) {
                    vk.vkDestroyPipeline(device, probe, nullptr);
                }
            }
            // Destroying the pool frees m_set with it, so the set has no call of its own.
            if (m_pool != VK_NULL_HANDLE) {
                vk.vkDestroyDescriptorPool(device, m_pool, nullptr);
            }
            if (m_buffer != VK_NULL_HANDLE) {
                vk.vkDestroyBuffer(device, m_buffer, nullptr);
            }
            // Freeing the memory also ends its mapping; m_mapped must not be used after this.
            if (m_memory != VK_NULL_HANDLE) {
                vk.vkFreeMemory(device, m_memory, nullptr);
            }
        }
        // The base teardown comes last because the handles above were made from its device and
        // need it to be destroyed.
        VulkanFramesTest::TearDown();
    }

    // Colour where the stencil equals the reference; no depth write.
    VkPipeline makeProbe(const char* p_colour)
    {
        VkShaderModule vertex = m_device->compileShaderToSPIRV(SHADER_STAGE_VERTEX, String(kProbeVertex));
        VkShaderModule fragment =
            m_device->compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, String(probeFragment(p_colour).c_str()));
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // function returns a pipeline.
        EXPECT_TRUE(vertex != VK_NULL_HANDLE && fragment != VK_NULL_HANDLE);
        // The probes run in the same render pass as the clip pipelines, so they are built for that
        // pass and its sample count; a pipeline with another count could not be used there.
        VulkanPipelineStates states(vertex, fragment, m_device->m_vkPipelineLayout, m_device->m_vkWindowRenderPass,
                                    VkSampleCountFlagBits(m_device->m_maxSampleCount));
        const VkVertexInputAttributeDescription position = {0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0};
        // The stride of 28 bytes is the seven floats that renderSteps steps over per vertex. The
        // probe reads just the first three as its position.
        states.setVertexInput(&position, 1, 28);
        states.m_blendAttachment.blendEnable = VK_FALSE;
        states.m_depthStencil.depthWriteEnable = VK_FALSE;
        VkPipeline pipeline = VK_NULL_HANDLE;
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateGraphicsPipelines(m_device->m_vkDevice, VK_NULL_HANDLE, 1,
                                                                       &states.m_info, nullptr, &pipeline));
        // A finished pipeline no longer needs its shader modules, so both are destroyed here and
        // the caller owns nothing but the pipeline.
        m_device->m_vk.vkDestroyShaderModule(m_device->m_vkDevice, vertex, nullptr);
        m_device->m_vk.vkDestroyShaderModule(m_device->m_vkDevice, fragment, nullptr);
        return pipeline;
    }

    // One host-visible buffer: the environment block (identity matrices) at
    // 0, the transform block at 256, the vertices from 512.
    void makeBuffers()
    {
        const VulkanDeviceEntryPoints& vk = m_device->m_vk;
        VkBufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        // Room for 64 steps of 6 vertices at 28 bytes, 10752 bytes after the 512 of the blocks. A
        // longer step list would write past the end, as renderSteps does not check its length.
        info.size = kVertexOffset + 64 * 6 * 28;
        info.usage = VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
        ASSERT_EQ(VK_SUCCESS, vk.vkCreateBuffer(m_device->m_vkDevice, &info, nullptr, &m_buffer));
        VkMemoryRequirements requirements = {};
        vk.vkGetBufferMemoryRequirements(m_device->m_vkDevice, m_buffer, &requirements);
        VkMemoryAllocateInfo allocate = {};
        allocate.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        allocate.allocationSize = requirements.size;
        // Host-coherent memory lets renderSteps write vertices through the mapping without
        // flushing them.
        ASSERT_TRUE(m_device->findMemoryType(requirements.memoryTypeBits,
                                             VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                             allocate.memoryTypeIndex));
        ASSERT_EQ(VK_SUCCESS, vk.vkAllocateMemory(m_device->m_vkDevice, &allocate, nullptr, &m_memory));
        ASSERT_EQ(VK_SUCCESS, vk.vkBindBufferMemory(m_device->m_vkDevice, m_buffer, m_memory, 0));
        ASSERT_EQ(VK_SUCCESS, vk.vkMapMemory(m_device->m_vkDevice, m_memory, 0, VK_WHOLE_SIZE, 0, &m_mapped));
        // Clearing everything gives defined values to the block fields that get no matrix and to
        // the four trailing floats of each vertex, which renderSteps leaves untouched.
        std::memset(m_mapped, 0, size_t(info.size));
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // The first three offsets lie in the environment block, the last is the start of the
        // transform block. A matrix takes 64 bytes, so the one at 160 ends at 224, still below
        // 256.
        for (size_t offset : {size_t(0), size_t(64), size_t(160), size_t(256)}) {
            std::memcpy(static_cast<char*>(m_mapped) + offset, identity, sizeof(identity));
        }

        // Room for a whole set of the device's layout.
        const VkDescriptorPoolSize sizes[3] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 3},
                                               {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 3},
                                               {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 12}};
        VkDescriptorPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // One set is enough because its contents stay the same for all frames. The pool sizes add
        // up to the 18 descriptors written below: 3 uniform, 3 storage and 12 image.
        poolInfo.maxSets = 1;
        poolInfo.poolSizeCount = 3;
        poolInfo.pPoolSizes = sizes;
        ASSERT_EQ(VK_SUCCESS, vk.vkCreateDescriptorPool(m_device->m_vkDevice, &poolInfo, nullptr, &m_pool));
        VkDescriptorSetAllocateInfo setInfo = {};
        setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        setInfo.descriptorPool = m_pool;
        setInfo.descriptorSetCount = 1;
        setInfo.pSetLayouts = &m_device->m_vkDescriptorSetLayout;
        ASSERT_EQ(VK_SUCCESS, vk.vkAllocateDescriptorSets(m_device->m_vkDevice, &setInfo, &m_set));
        // Every binding is written: the environment and transform blocks,
        // the buffer again for the rest, the empty texture for the images.
        VulkanImageTexture2D* empty = dynamic_cast<VulkanImageTexture2D*>(m_device->m_emptyImageTexture2D);
        ASSERT_NE(nullptr, empty);
        // Indexed by binding number. Ranges overlap freely since they only have to be valid to
        // bind; offset 256 also meets the largest offset alignment Vulkan lets a device demand.
        const VkDescriptorBufferInfo buffers[6] = {{m_buffer, 0, 256},   {m_buffer, 256, 64}, {m_buffer, 0, 256},
                                                   {m_buffer, 256, 256}, {m_buffer, 0, 256},  {m_buffer, 0, 256}};
        const VkDescriptorImageInfo image = {m_device->m_vkLinearSampler, empty->m_vkImageView,
                                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        VkWriteDescriptorSet writes[18] = {};
        // Bindings 0 to 2 are uniform buffers, 3 to 5 storage buffers and 6 to 17 images. The
        // types and numbers must agree with the device's set layout.
        for (uint32_t i = 0; i < 18; ++i) {
            writes[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            writes[i].dstSet = m_set;
            writes[i].dstBinding = i;
            writes[i].descriptorCount = 1;
            if (i < 6) {
                writes[i].descriptorType = i < 3 ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
                writes[i].pBufferInfo = &buffers[i];
            } else {
                writes[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
                writes[i].pImageInfo = &image;
            }
        }
        vk.vkUpdateDescriptorSets(m_device->m_vkDevice, 18, writes, 0, nullptr);
    }

    // Renders one frame of the steps over a black clear and captures it.
    IImage* renderSteps(const std::vector<Step>& p_steps)
    {
        const VulkanDeviceEntryPoints& vk = m_device->m_vk;
        // Two triangles per step, at depth 0.
        float* vertices = reinterpret_cast<float*>(static_cast<char*>(m_mapped) + kVertexOffset);
        for (size_t s = 0; s < p_steps.size(); ++s) {
            const Step& step = p_steps[s];
            const float corners[6][2] = {{step.m_x0, step.m_y0}, {step.m_x1, step.m_y0}, {step.m_x1, step.m_y1},
                                         {step.m_x0, step.m_y0}, {step.m_x1, step.m_y1}, {step.m_x0, step.m_y1}};
            for (int v = 0; v < 6; ++v) {
                // Seven floats per vertex, six vertices per step: vertex 2 of step 1 starts at
                // float (6 + 2) * 7 = 56. Each call overwrites the vertices of the one before.
                float* vertex = vertices + (s * 6 + size_t(v)) * 7;
                vertex[0] = corners[v][0];
                vertex[1] = corners[v][1];
                vertex[2] = 0.0f;
            }
        }

        VkCommandBufferAllocateInfo allocate = {};
        allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocate.commandPool = m_device->m_vkGraphicsCommandPool;
        // A secondary buffer can be recorded in full before the frame begins and then executed
        // inside the frame's render pass.
        allocate.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
        allocate.commandBufferCount = 1;
        VkCommandBuffer commands = VK_NULL_HANDLE;
        EXPECT_EQ(VK_SUCCESS, vk.vkAllocateCommandBuffers(m_device->m_vkDevice, &allocate, &commands));
        VkCommandBufferInheritanceInfo inheritance = {};
        inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
        inheritance.renderPass = m_device->m_vkWindowRenderPass;
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        // This flag marks the buffer as running entirely inside a render pass, which is why the
        // inheritance info must name that pass.
        begin.flags = VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT;
        begin.pInheritanceInfo = &inheritance;
        EXPECT_EQ(VK_SUCCESS, vk.vkBeginCommandBuffer(commands, &begin));
        const VkViewport viewport = {0.0f, 0.0f, float(m_device->m_surfaceWidth), float(m_device->m_surfaceHeight),
                                     0.0f, 1.0f};
        const VkRect2D scissor = {{0, 0}, {m_device->m_surfaceWidth, m_device->m_surfaceHeight}};
        // A secondary buffer inherits no viewport, scissor or bindings from the primary one, so
        // all of them are set here.
        vk.vkCmdSetViewport(commands, 0, 1, &viewport);
        vk.vkCmdSetScissor(commands, 0, 1, &scissor);
        vk.vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, m_device->m_vkPipelineLayout, 0, 1,
                                   &m_set, 0, nullptr);
        const uint8_t zeros[128] = {};
        // Three calls cover the 128 bytes as 0 to 64, 64 to 104 and 104 to 128, because a push
        // must name the shader stages of the layout range it touches.
        vk.vkCmdPushConstants(commands, m_device->m_vkPipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, 64, zeros);
        vk.vkCmdPushConstants(commands, m_device->m_vkPipelineLayout,
                              VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 64, 40, zeros);
        vk.vkCmdPushConstants(commands, m_device->m_vkPipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 104, 24, zeros);
        const VkDeviceSize offset = kVertexOffset;
        vk.vkCmdBindVertexBuffers(commands, 0, 1, &m_buffer, &offset);
        for (size_t s = 0; s < p_steps.size(); ++s) {
            const Step& step = p_steps[s];
            // Numbers 0 and 1 index the device's clip pipelines; 2 and 3 become probe 0 and 1.
            const VkPipeline pipeline =
                step.m_pipeline < 2 ? m_device->m_vkScissorLevelPipelines[step.m_pipeline] : m_probes[step.m_pipeline - 2];
            vk.vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
            vk.vkCmdSetStencilReference(commands, VK_STENCIL_FACE_FRONT_AND_BACK, step.m_reference);
            // The first vertex selects the step's own rectangle: step 2 draws vertices 12 to 17.
            vk.vkCmdDraw(commands, 6, 1, uint32_t(s * 6), 0);
        }
        EXPECT_EQ(VK_SUCCESS, vk.vkEndCommandBuffer(commands));

        IImage* image = nullptr;
        // A failed preparation or begin is reported and gives a null image, which the test asserts
        // on; the command buffer is freed either way.
        if (m_device->prepareForRendering() && m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) {
            vk.vkCmdExecuteCommands(m_device->m_vkFrameCommandBuffer, 1, &commands);
            m_device->endFrameRendering(1);
            image = m_device->captureFramebufferToImage(nullptr);
        } else {
            ADD_FAILURE() << "no frame: " << logText();
        }
        vk.vkFreeCommandBuffers(m_device->m_vkDevice, m_device->m_vkGraphicsCommandPool, 1, &commands);
        return image;
    }

    // 0xRRGGBB of a captured pixel.
    static unsigned long pixel(IImage* p_image, uint32_t p_x, uint32_t p_y)
    {
        // Rows are found through the pitch, which may exceed width * 4. Pixels are read as four
        // bytes with red first.
        const uint8_t* data =
            static_cast<const uint8_t*>(p_image->getData()) + size_t(p_y) * p_image->getPitch() + size_t(p_x) * 4;
        return (unsigned long)data[0] << 16 | (unsigned long)data[1] << 8 | data[2];
    }

    static const VkDeviceSize kVertexOffset = 512;
    VkPipeline m_probes[2] = {VK_NULL_HANDLE, VK_NULL_HANDLE};
    VkBuffer m_buffer = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    void* m_mapped = nullptr;
    VkDescriptorPool m_pool = VK_NULL_HANDLE;
    VkDescriptorSet m_set = VK_NULL_HANDLE;
};

// Clip A is the left three quarters, clip B the top three quarters.
const float kA[4] = {-1.0f, -1.0f, 0.5f, 1.0f};
// Device y runs downwards in Vulkan, so -1 to 0.5 covers the top 75 percent of the height.
const float kB[4] = {-1.0f, -1.0f, 1.0f, 0.5f};

Step step(int p_pipeline, const float* p_rect, uint32_t p_reference)
{
    return {p_pipeline, p_rect[0], p_rect[1], p_rect[2], p_rect[3], p_reference};
}

// Expected levels start from 0. Setting A makes its area 1; setting B at reference 1 raises only
// the overlap to 2, and the part of B outside A stays 0. Undoing B then A brings 2 to 1 and 1 to
// 0. The last case decrements at 0, where wrapping round would leave the left side black instead
// of blue.
TEST_F(VulkanScissorLevelStencilTest, NestedClipsKeepOnlyTheirIntersection)
{
    const float all[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    struct Case {
        const char* m_name;
        std::vector<Step> m_steps;
        // Expected at the top left (A and B), bottom left (A only), top
        // right (B only) and bottom right (neither).
        unsigned long m_colours[4];
    };
    const unsigned long green = 0x00FF00, blue = 0x0000FF, black = 0x000000;
    const Case cases[] = {
        {"set, set: level 2 only inside both",
         {step(0, kA, 0), step(0, kB, 1), step(2, all, 2)},
         {green, black, black, black}},
        {"set, set: level 1 only inside the first alone",
         {step(0, kA, 0), step(0, kB, 1), step(3, all, 1)},
         {black, blue, black, black}},
        {"set, set, restore, restore: back to 0 everywhere",
         {step(0, kA, 0), step(0, kB, 1), step(1, kB, 2), step(1, kA, 1), step(3, all, 0)},
         {blue, blue, blue, blue}},
        {"restore at level 0 clamps at 0",
         {step(1, kA, 0), step(3, all, 0)},
         {blue, blue, blue, blue}},
    };
    const uint32_t w = m_device->m_surfaceWidth;
    const uint32_t h = m_device->m_surfaceHeight;
    // Ten pixels in from each corner. The right and bottom points lie outside the clips only if
    // the surface exceeds 40 pixels each way: at a width of 640, A ends at 480 and the right
    // points are at 630.
    const uint32_t points[4][2] = {{10, 10}, {10, h - 10}, {w - 10, 10}, {w - 10, h - 10}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        IImage* image = renderSteps(item.m_steps);
        ASSERT_NE(nullptr, image);
        for (int p = 0; p < 4; ++p) {
            EXPECT_TRUE(VulkanFramesTest::near(pixel(image, points[p][0], points[p][1]),
                                               ColorRGBA<float>(float((item.m_colours[p] >> 16) & 0xFF) / 255.0f,
                                                                float((item.m_colours[p] >> 8) & 0xFF) / 255.0f,
                                                                float(item.m_colours[p] & 0xFF) / 255.0f, 1.0f)))
                << "point " << p << " is 0x" << std::hex << pixel(image, points[p][0], points[p][1]);
        }
        // The captured image belongs to the caller, so each case releases its own.
        image->release();
    }
}

}  // namespace test_vulkan_scissor_level_stencil
