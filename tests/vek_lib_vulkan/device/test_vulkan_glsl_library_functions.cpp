// The GLSL generator's library functions, run on the device in compute
// shaders: path distance and winding over sample points (caps of a stroked
// line, miter, bevel and round joins, a miter past ten radii falling back to
// the bevel, filled contours with lines and a cubic), the radial pattern
// parameter, sRGB decoding and texel wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_graphics/shaders/vek_glsl_library_functions.h"
#include "vek_graphics/shaders/vek_test_glsl_compile.h"
#include "vek_graphics/shaders/vek_test_glsl_materials.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"

namespace test_vulkan_glsl_library_functions {

using namespace vek;
using namespace vek_test;

// The std430 records of the path storage blocks.
struct PathContour {
    // pathContour leaves both vectors zero; the test contours carry only the segment range and the
    // closed flag.
    float m_bounds[4];
    float m_startEnd[4];
    uint32_t m_firstSegment;
    uint32_t m_segmentsCount;
    uint32_t m_closed;
    uint32_t m_reserved0;
};
// Two vectors of 16 bytes and four words of 4 make 48. The records are copied to the buffer as raw
// bytes, so a changed size would shift each record after the first.
static_assert(sizeof(PathContour) == 48, "std430 contour");

// A line uses m_p0p1 only and has type 0; a cubic fills both point vectors and has type 1.
// m_bounds holds the smallest x and y, then width and height.
struct PathSegment {
    float m_p0p1[4];
    float m_p2p3[4];
    float m_bounds[4];
    uint32_t m_type;
    uint32_t m_contourIndex;
    uint32_t m_reserved0;
    uint32_t m_reserved1;
};
// Three vectors of 16 bytes and four words make 64, with the two reserved words filling the last
// 16.
static_assert(sizeof(PathSegment) == 64, "std430 segment");

// The type stays 0 from the zeroed record. The bounds do not depend on direction: (10, 10) to (0,
// 10) gives x 0, y 10, width 10, height 0.
PathSegment pathLine(float p_x0, float p_y0, float p_x1, float p_y1, uint32_t p_contour = 0)
{
    PathSegment segment = {};
    const float p[4] = {p_x0, p_y0, p_x1, p_y1};
    std::memcpy(segment.m_p0p1, p, sizeof(p));
    segment.m_bounds[0] = std::fmin(p_x0, p_x1);
    segment.m_bounds[1] = std::fmin(p_y0, p_y1);
    segment.m_bounds[2] = std::fabs(p_x1 - p_x0);
    segment.m_bounds[3] = std::fabs(p_y1 - p_y0);
    segment.m_contourIndex = p_contour;
    return segment;
}

PathSegment pathCubic(const float (&p_points)[8], uint32_t p_contour = 0)
{
    PathSegment segment = {};
    std::memcpy(segment.m_p0p1, p_points, 4 * sizeof(float));
    std::memcpy(segment.m_p2p3, p_points + 4, 4 * sizeof(float));
    // The box is taken over all four control points, which enclose the curve but can reach
    // further. The cubic of the fill test gets a box from y -10 to 0, though the curve stops at
    // -7.5.
    float minX = p_points[0], minY = p_points[1], maxX = p_points[0], maxY = p_points[1];
    for (int i = 2; i < 8; i += 2) {
        minX = std::fmin(minX, p_points[i]);
        maxX = std::fmax(maxX, p_points[i]);
        minY = std::fmin(minY, p_points[i + 1]);
        maxY = std::fmax(maxY, p_points[i + 1]);
    }
    const float bounds[4] = {minX, minY, maxX - minX, maxY - minY};
    std::memcpy(segment.m_bounds, bounds, sizeof(bounds));
    segment.m_type = 1;
    segment.m_contourIndex = p_contour;
    return segment;
}

// p_first indexes the segment list shared by all contours, and the contour's segments must follow
// each other there. The same contour's index belongs in m_contourIndex of these segments.
PathContour pathContour(uint32_t p_first, uint32_t p_count, bool p_closed)
{
    PathContour contour = {};
    contour.m_firstSegment = p_first;
    contour.m_segmentsCount = p_count;
    contour.m_closed = p_closed ? 1 : 0;
    return contour;
}

// The fragment push constants the path functions read (bytes 64 to 127).
struct PathSettings {
    // False measures a fill; true sets the stroke bit in the attribute bits that runCompute
    // pushes.
    bool m_stroke = false;
    // Half the stroke's width. It goes to the shader and is also the limit strokeCovers compares
    // the distance with.
    float m_radius = 1.0f;
    // 0 is butt, 1 round, 2 square, as the cap test lists them.
    uint32_t m_cap = 0;
    // 0 is miter, 1 round, 2 bevel, as the join test lists them.
    uint32_t m_join = 0;
};

// One sample point's pair of output floats, as read back by measure.
struct SampleResult {
    float m_distance;
    bool m_inside;
};

// Tests build a shader text with computeSource, run it with runCompute and compare the floats it
// wrote. Path tests go through measure or strokeCovers, which supply pathSource. The helpers
// return values, so they check with EXPECT: an ASSERT can only be used in a void function, and a
// failed Vulkan call is reported while the helper goes on.
class VulkanGLSLLibraryFunctions : public VulkanDeviceTest {
protected:
    // A compute shader with the fragment shader's defines and push
    // constants, the input floats at binding 0 and the output floats at
    // binding 1, p_declarations, and p_main as the body of main.
    std::string computeSource(const std::string& p_declarations, const std::string& p_main)
    {
        // A default material is converted just to get a generated fragment shader, whose push
        // constant block is cut out below. The tests thus use the generator's own layout instead
        // of a copy of it.
        GLSLMaterial material;
        IGLSLGenerator* created = vek_createObject<IGLSLGenerator>();
        GLSLGenerator* generator = dynamic_cast<GLSLGenerator*>(created);
        const std::string fragment = material.convert(generator).m_fragment;
        // The fragment text is a string of its own, so the generator can be released before it is
        // used.
        created->release();
        String code("#version 450\n");
        vekGLSLWriteAttributeBitDefines(code);
        // With a local size of 1, the group count given to vkCmdDispatch equals the number of
        // invocations.
        code.pushBackUTF8String("layout(local_size_x = 1) in;\n\n");
        code.pushBackUTF8String(
            glslSection(fragment, "layout(push_constant) uniform PushConsts {", "} pushConsts;").c_str());
        code.pushBackUTF8String("\nlayout(std430, binding = 0) readonly buffer Inputs { float inputs[]; };\n"
                                "layout(std430, binding = 1) buffer Outputs { float outputs[]; };\n\n");
        // Declarations follow the push constants and buffers, so their functions can refer to
        // both; GLSL needs a name declared before its use.
        code.pushBackUTF8String(p_declarations.c_str());
        code.pushBackUTF8String("void main()\n{\n");
        code.pushBackUTF8String(p_main.c_str());
        code.pushBackUTF8String("}\n");
        return code.getData();
    }

    // The path code with a main that measures the point of each invocation.
    std::string pathSource()
    {
        // Data access comes first, since the coverage functions read the path through it.
        String declarations;
        vekGLSLWriteGPUPathDataAccess(declarations, 0, 3);
        vekGLSLWritePathCoverageFunctions(declarations);
        // Each invocation reads two floats and writes two: invocation 3 takes inputs 6 and 7 and
        // fills outputs 6 and 7. The truth value travels as 1.0 or 0.0, as the output block holds
        // floats only.
        return computeSource(declarations.getData(),
                             "    uint i = gl_GlobalInvocationID.x;\n"
                             "    vec2 p = vec2(inputs[2u * i], inputs[2u * i + 1u]);\n"
                             "    outputs[2u * i] = vekGPUPathDistance(p);\n"
                             "    outputs[2u * i + 1u] = vekGPUPathContains(p) ? 1.0 : 0.0;\n");
    }

    // A storage buffer with its own memory, mapped from makeBuffer to freeBuffer. Copies share the
    // handles, so just one of them may be freed.
    struct HostBuffer {
        VkBuffer m_buffer = VK_NULL_HANDLE;
        VkDeviceMemory m_memory = VK_NULL_HANDLE;
        void* m_data = nullptr;
    };

    // With p_data null the content stays undefined, which suits the results buffer. p_size must
    // not be zero, as Vulkan has no empty buffers; runCompute sees to that.
    HostBuffer makeBuffer(const void* p_data, size_t p_size)
    {
        const VulkanDeviceEntryPoints& vk = m_device->m_vk;
        HostBuffer buffer;
        VkBufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        info.size = p_size;
        info.usage = VK_BUFFER_USAGE_STORAGE_BUFFER_BIT;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        EXPECT_EQ(vk.vkCreateBuffer(m_device->m_vkDevice, &info, nullptr, &buffer.m_buffer), VK_SUCCESS);
        VkMemoryRequirements requirements = {};
        vk.vkGetBufferMemoryRequirements(m_device->m_vkDevice, buffer.m_buffer, &requirements);
        uint32_t type = 0;
        // Host-coherent memory spares explicit flushes after the memcpy and invalidation before
        // the results are read.
        EXPECT_TRUE(m_device->findMemoryType(requirements.memoryTypeBits,
                                             VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                             type));
        VkMemoryAllocateInfo allocateInfo = {};
        allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        // The required size can exceed p_size through alignment, so it is the one to allocate.
        allocateInfo.allocationSize = requirements.size;
        allocateInfo.memoryTypeIndex = type;
        EXPECT_EQ(vk.vkAllocateMemory(m_device->m_vkDevice, &allocateInfo, nullptr, &buffer.m_memory), VK_SUCCESS);
        EXPECT_EQ(vk.vkBindBufferMemory(m_device->m_vkDevice, buffer.m_buffer, buffer.m_memory, 0), VK_SUCCESS);
        EXPECT_EQ(vk.vkMapMemory(m_device->m_vkDevice, buffer.m_memory, 0, VK_WHOLE_SIZE, 0, &buffer.m_data),
                  VK_SUCCESS);
        if (buffer.m_data != nullptr && p_data != nullptr) {
            std::memcpy(buffer.m_data, p_data, p_size);
        }
        return buffer;
    }

    void freeBuffer(HostBuffer& p_buffer)
    {
        const VulkanDeviceEntryPoints& vk = m_device->m_vk;
        // Unmapping needs a mapped memory, hence the test. The destroy and free calls accept null
        // handles and do nothing then.
        if (p_buffer.m_data != nullptr) {
            vk.vkUnmapMemory(m_device->m_vkDevice, p_buffer.m_memory);
        }
        vk.vkDestroyBuffer(m_device->m_vkDevice, p_buffer.m_buffer, nullptr);
        vk.vkFreeMemory(m_device->m_vkDevice, p_buffer.m_memory, nullptr);
    }

    // Runs p_source in p_invocations invocations over the input floats and
    // path records; the p_outputs floats it wrote.
    std::vector<float> runCompute(const std::string& p_source, uint32_t p_invocations, const std::vector<float>& p_inputs,
                                  size_t p_outputs, const std::vector<PathSegment>& p_segments,
                                  const std::vector<PathContour>& p_contours, const PathSettings& p_settings)
    {
        // The sequence is compile, fill buffers, build layout and pipeline, bind the buffers,
        // dispatch, copy the results out and destroy everything. An empty result means that
        // compiling or mapping failed.
        const VulkanDeviceEntryPoints& vk = m_device->m_vk;
        const VkDevice device = m_device->m_vkDevice;
        std::vector<uint32_t> spirv;
        EXPECT_EQ(glslCompileAndValidateStage(p_source, shaderc_compute_shader, &spirv), "") << p_source;
        // Returns before any Vulkan object exists, so nothing has to be destroyed.
        if (spirv.empty()) {
            return {};
        }
        // Storage blocks of at least one record each.
        const std::vector<PathSegment> segments = p_segments.empty() ? std::vector<PathSegment>(1) : p_segments;
        const std::vector<PathContour> contours = p_contours.empty() ? std::vector<PathContour>(1) : p_contours;
        const std::vector<float> inputs = p_inputs.empty() ? std::vector<float>(1) : p_inputs;
        HostBuffer points = makeBuffer(inputs.data(), inputs.size() * sizeof(float));
        // Written by the shader only. One float is kept even for no outputs, for the same reason
        // as the single records above.
        HostBuffer results = makeBuffer(nullptr, (p_outputs == 0 ? 1 : p_outputs) * sizeof(float));
        HostBuffer contourBuffer = makeBuffer(contours.data(), contours.size() * sizeof(PathContour));
        HostBuffer segmentBuffer = makeBuffer(segments.data(), segments.size() * sizeof(PathSegment));

        // 0 and 1 are the input and output blocks of computeSource; 4 and 5 take the contours and
        // the segments. A shader that does not use the last two still runs with this layout.
        const uint32_t bindingNumbers[] = {0, 1, 4, 5};
        VkDescriptorSetLayoutBinding bindings[4] = {};
        for (int i = 0; i < 4; ++i) {
            bindings[i].binding = bindingNumbers[i];
            bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
            bindings[i].descriptorCount = 1;
            bindings[i].stageFlags = VK_SHADER_STAGE_COMPUTE_BIT;
        }
        VkDescriptorSetLayoutCreateInfo setInfo = {};
        setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        setInfo.bindingCount = 4;
        setInfo.pBindings = bindings;
        VkDescriptorSetLayout setLayout = VK_NULL_HANDLE;
        EXPECT_EQ(vk.vkCreateDescriptorSetLayout(device, &setInfo, nullptr, &setLayout), VK_SUCCESS);
        // 128 bytes are the 32 words of push below, and the least that Vulkan guarantees for push
        // constants.
        const VkPushConstantRange range = {VK_SHADER_STAGE_COMPUTE_BIT, 0, 128};
        VkPipelineLayoutCreateInfo layoutInfo = {};
        layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        layoutInfo.setLayoutCount = 1;
        layoutInfo.pSetLayouts = &setLayout;
        layoutInfo.pushConstantRangeCount = 1;
        layoutInfo.pPushConstantRanges = &range;
        VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
        EXPECT_EQ(vk.vkCreatePipelineLayout(device, &layoutInfo, nullptr, &pipelineLayout), VK_SUCCESS);
        VkShaderModuleCreateInfo moduleInfo = {};
        moduleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
        // Vulkan wants the size in bytes, while the vector counts 32-bit words.
        moduleInfo.codeSize = spirv.size() * sizeof(uint32_t);
        moduleInfo.pCode = spirv.data();
        VkShaderModule module = VK_NULL_HANDLE;
        EXPECT_EQ(vk.vkCreateShaderModule(device, &moduleInfo, nullptr, &module), VK_SUCCESS);
        VkComputePipelineCreateInfo pipelineInfo = {};
        pipelineInfo.sType = VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO;
        pipelineInfo.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        pipelineInfo.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
        pipelineInfo.stage.module = module;
        // Must match the entry point that computeSource writes.
        pipelineInfo.stage.pName = "main";
        pipelineInfo.layout = pipelineLayout;
        VkPipeline pipeline = VK_NULL_HANDLE;
        EXPECT_EQ(vk.vkCreateComputePipelines(device, VK_NULL_HANDLE, 1, &pipelineInfo, nullptr, &pipeline),
                  VK_SUCCESS);
        // Room for just the one set allocated below, with its four storage buffers.
        const VkDescriptorPoolSize poolSize = {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 4};
        VkDescriptorPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        poolInfo.maxSets = 1;
        poolInfo.poolSizeCount = 1;
        poolInfo.pPoolSizes = &poolSize;
        VkDescriptorPool pool = VK_NULL_HANDLE;
        EXPECT_EQ(vk.vkCreateDescriptorPool(device, &poolInfo, nullptr, &pool), VK_SUCCESS);
        VkDescriptorSetAllocateInfo allocateInfo = {};
        allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        allocateInfo.descriptorPool = pool;
        allocateInfo.descriptorSetCount = 1;
        allocateInfo.pSetLayouts = &setLayout;
        VkDescriptorSet set = VK_NULL_HANDLE;
        EXPECT_EQ(vk.vkAllocateDescriptorSets(device, &allocateInfo, &set), VK_SUCCESS);
        // The order follows bindingNumbers: contours at 4, segments at 5. Swapped, the shader
        // would read 48-byte records with a 64-byte stride.
        const HostBuffer* buffers[4] = {&points, &results, &contourBuffer, &segmentBuffer};
        VkDescriptorBufferInfo bufferInfos[4] = {};
        VkWriteDescriptorSet writes[4] = {};
        for (int i = 0; i < 4; ++i) {
            // The writes point into this array, so it has to live until vkUpdateDescriptorSets has
            // read it.
            bufferInfos[i] = {buffers[i]->m_buffer, 0, VK_WHOLE_SIZE};
            writes[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            writes[i].dstSet = set;
            writes[i].dstBinding = bindingNumbers[i];
            writes[i].descriptorCount = 1;
            writes[i].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
            writes[i].pBufferInfo = &bufferInfos[i];
        }
        vk.vkUpdateDescriptorSets(device, 4, writes, 0, nullptr);

        // A word's index is its byte offset over 4: attribute bits at 100 are word 25, then the
        // segment count at 104, radius at 108, cap at 112 and join at 116. These indices must
        // follow the generator's block if its members move. Other words stay zero.
        uint32_t push[32] = {};
        push[25] = p_settings.m_stroke ? 0x80u : 0u;  // attributeBits at byte 100
        // Counts the caller's list, not the padded copy, so the placeholder record of an empty
        // path is not taken for a segment.
        push[26] = static_cast<uint32_t>(p_segments.size());  // pathSegmentsCount
        // Copies the bits of the float. An assignment would convert 1.0 to the integer 1, which
        // the shader would read as a tiny fraction.
        std::memcpy(&push[27], &p_settings.m_radius, sizeof(float));
        push[28] = p_settings.m_cap;
        push[29] = p_settings.m_join;
        // The results are read straight after this call, so it may not return before the queue has
        // finished the commands.
        runOnDeviceQueue(m_device, [&](VkCommandBuffer p_commandBuffer) {
            vk.vkCmdBindPipeline(p_commandBuffer, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
            vk.vkCmdBindDescriptorSets(p_commandBuffer, VK_PIPELINE_BIND_POINT_COMPUTE, pipelineLayout, 0, 1, &set, 0,
                                       nullptr);
            vk.vkCmdPushConstants(p_commandBuffer, pipelineLayout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(push), push);
            vk.vkCmdDispatch(p_commandBuffer, p_invocations, 1, 1);
            // Makes the shader's writes available to the host. Coherent memory alone does not
            // replace this barrier, nor does waiting for the queue.
            VkMemoryBarrier barrier = {};
            barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
            barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
            barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
            vk.vkCmdPipelineBarrier(p_commandBuffer, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_HOST_BIT,
                                    0, 1, &barrier, 0, nullptr, 0, nullptr);
        });
        // The floats are copied out here, because freeBuffer below ends the mapping they are read
        // through.
        std::vector<float> written;
        const float* values = static_cast<const float*>(results.m_data);
        if (values != nullptr) {
            written.assign(values, values + p_outputs);
        }
        // Destroying the pool also frees the descriptor set allocated from it.
        vk.vkDestroyDescriptorPool(device, pool, nullptr);
        vk.vkDestroyPipeline(device, pipeline, nullptr);
        vk.vkDestroyShaderModule(device, module, nullptr);
        vk.vkDestroyPipelineLayout(device, pipelineLayout, nullptr);
        vk.vkDestroyDescriptorSetLayout(device, setLayout, nullptr);
        for (HostBuffer* buffer : {&points, &results, &contourBuffer, &segmentBuffer}) {
            freeBuffer(*buffer);
        }
        return written;
    }

    // Distance and winding of the path at each point.
    std::vector<SampleResult> measure(const std::vector<PathSegment>& p_segments,
                                      const std::vector<PathContour>& p_contours, const PathSettings& p_settings,
                                      const std::vector<float>& p_points)
    {
        // Points are x and y in turn, and each yields a distance and a winding flag, so inputs and
        // outputs both number twice the count.
        const size_t count = p_points.size() / 2;
        const std::vector<float> values = runCompute(pathSource(), static_cast<uint32_t>(count), p_points, 2 * count,
                                                     p_segments, p_contours, p_settings);
        std::vector<SampleResult> measured;
        // Written as 2 * i + 1 < size so that an empty vector from a failed run gives no results
        // instead of an underflowing limit.
        for (size_t i = 0; 2 * i + 1 < values.size(); ++i) {
            measured.push_back({values[2 * i], values[2 * i + 1] > 0.5f});
        }
        return measured;
    }

    // Whether a stroke of p_radius covers each point (distance below the radius).
    std::vector<bool> strokeCovers(const std::vector<PathSegment>& p_segments, const std::vector<PathContour>& p_contours,
                                   const PathSettings& p_settings, const std::vector<float>& p_points)
    {
        // The comparison is strict: a point exactly one radius away is not covered. A failed run
        // returns an empty vector, which does not equal the expected lists.
        std::vector<bool> covered;
        for (const SampleResult& result : measure(p_segments, p_contours, p_settings, p_points)) {
            covered.push_back(result.m_distance < p_settings.m_radius);
        }
        return covered;
    }
};

TEST_F(VulkanGLSLLibraryFunctions, CapsOfAnOpenStrokedLine)
{
    // One open segment along the x axis, so both ends get a cap and no join takes part. The radius
    // stays at its default of 1.
    const std::vector<PathSegment> segments = {pathLine(0, 0, 10, 0)};
    const std::vector<PathContour> contours = {pathContour(0, 1, false)};
    // Past the end on the axis, past the end off the corner, before the
    // start, inside near the end, beside the middle, and too far beside it.
    const std::vector<float> points = {10.5f, 0.0f, 10.8f, 0.8f, -0.5f, 0.0f, 9.5f, 0.0f, 5.0f, 0.5f, 5.0f, 1.5f};
    struct Case {
        uint32_t m_cap;
        std::vector<bool> m_covered;
    };
    // The flags follow the order of the points. The second, (10.8, 0.8), tells round from square:
    // it is 1.13 from the end point, outside the circle, but only 0.8 along each axis, inside the
    // square.
    const Case cases[] = {
        {0, {false, false, false, true, true, false}},  // butt: flat at the end points
        {1, {true, false, true, true, true, false}},    // round: a capsule
        {2, {true, true, true, true, true, false}},     // square: the radius further
    };
    for (const Case& c : cases) {
        PathSettings settings;
        settings.m_stroke = true;
        settings.m_cap = c.m_cap;
        EXPECT_EQ(strokeCovers(segments, contours, settings, points), c.m_covered) << "cap " << c.m_cap;
    }
}

TEST_F(VulkanGLSLLibraryFunctions, JoinsOfARightAngle)
{
    // The corner is at (10, 0) and turns towards positive y, so the outer side lies at larger x
    // and negative y, and the miter tip is (11, -1).
    const std::vector<PathSegment> segments = {pathLine(0, 0, 10, 0), pathLine(10, 0, 10, 10)};
    const std::vector<PathContour> contours = {pathContour(0, 2, false)};
    // The outer corner beyond the bevel, and a point inside the bevel.
    const std::vector<float> points = {10.75f, -0.75f, 10.3f, -0.3f};
    struct Case {
        uint32_t m_join;
        std::vector<bool> m_covered;
    };
    const Case cases[] = {
        {0, {true, true}},   // miter
        {1, {false, true}},  // round
        {2, {false, true}},  // bevel
    };
    for (const Case& c : cases) {
        PathSettings settings;
        settings.m_stroke = true;
        settings.m_join = c.m_join;
        EXPECT_EQ(strokeCovers(segments, contours, settings, points), c.m_covered) << "join " << c.m_join;
    }
}

// A turn of 150 degrees puts the miter point 3.9 radii out: the miter
// covers a point the bevel leaves. A turn of nearly 180 degrees would put
// it about 40 radii out: the join falls back to the bevel, whose outer edge
// lies within 0.05 of the vertex, and the region towards the tip stays
// uncovered.
TEST_F(VulkanGLSLLibraryFunctions, AMiterPastTenRadiiFallsBackToTheBevel)
{
    PathSettings settings;
    settings.m_stroke = true;
    const std::vector<PathContour> contours = {pathContour(0, 2, false)};
    // The second line goes back at 150 degrees, so the tip lies 1 / cos(75°) = 3.86 from the
    // vertex.
    const std::vector<PathSegment> wide = {pathLine(0, 0, 10, 0), pathLine(10, 0, 1.339746f, 5.0f)};
    for (uint32_t join : {0u, 2u}) {
        settings.m_join = join;
        // The point is about 1.4 from the vertex towards the tip, while the bevel's edge is only
        // 0.26 out. It is therefore covered with join 0 and left free with join 2.
        EXPECT_EQ(strokeCovers(wide, contours, settings, {11.41f, -0.045f}), std::vector<bool>{join == 0})
            << "join " << join;
    }
    settings.m_join = 0;
    // Going back with a rise of 0.5 over 10 brings the lines within 3 degrees of each other.
    const std::vector<PathSegment> sharp = {pathLine(0, 0, 10, 0), pathLine(10, 0, 0, 0.5f)};
    // The point at 10.9 is less than a radius from the vertex, so a round join would cover it; its
    // false shows that the fallback is the bevel. The point at 9 lies on the first line and shows
    // that the stroke itself is still drawn.
    EXPECT_EQ(strokeCovers(sharp, contours, settings, {12.0f, 0.0f, 10.9f, 0.0f, 9.0f, 0.0f}),
              (std::vector<bool>{false, false, true}));
}

TEST_F(VulkanGLSLLibraryFunctions, FilledContoursOfLinesAndACubic)
{
    // A square, and beside it a shape closed by a cubic bulging downwards
    // (its lowest point is (25, -7.5)).
    const float cubic[8] = {20, 0, 20, -10, 30, -10, 30, 0};
    const std::vector<PathSegment> segments = {pathLine(0, 0, 10, 0),   pathLine(10, 0, 10, 10),
                                               pathLine(10, 10, 0, 10), pathLine(0, 10, 0, 0),
                                               pathCubic(cubic, 1),     pathLine(30, 0, 20, 0, 1)};
    // The second contour starts at segment 4, after the square's four lines. Its cubic and closing
    // line carry contour index 1 to match.
    const std::vector<PathContour> contours = {pathContour(0, 4, true), pathContour(4, 2, true)};
    const std::vector<SampleResult> results =
        measure(segments, contours, PathSettings(), {5.0f, 5.0f, 15.0f, 5.0f, 25.0f, -5.0f, 25.0f, -8.0f});
    // A failed run gives no results, so the size is asserted before they are indexed.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].m_inside);
    // The distance carries no sign: the square's centre and the point 5 to its right both measure
    // 5, and only the winding tells them apart.
    EXPECT_NEAR(results[0].m_distance, 5.0f, 1e-4f);
    EXPECT_FALSE(results[1].m_inside);
    EXPECT_NEAR(results[1].m_distance, 5.0f, 1e-4f);
    EXPECT_TRUE(results[2].m_inside);
    EXPECT_FALSE(results[3].m_inside);
    // (25, -8) lies 0.5 below the lowest point of the curve. The tolerance is wider here than for
    // the straight edges.
    EXPECT_NEAR(results[3].m_distance, 0.5f, 0.01f);
}

// Each expression is evaluated once; the results in order.
TEST_F(VulkanGLSLLibraryFunctions, PatternAndSRGBFunctions)
{
    struct Case {
        const char* m_expression;
        float m_expected;
    };
    // Decoding sRGB takes 0.5 through the power curve, ((0.5 + 0.055) / 1.055)^2.4 = 0.214, while
    // 0.04 is below the threshold and is divided by 12.92; alpha passes unchanged. For 4 texels,
    // wrap mode 1 repeats (5 to 1, -1 to 3), mode 2 mirrors (4 to 3, 6 to 1, -1 to 0) and mode 0
    // holds the last texel (9 to 3).
    const Case cases[] = {
        // Concentric circles from radius 0 to 0.5: t is the distance over 0.5.
        {"vekPatternRadialParameter(vec2(0.75, 0.5), vec2(0.5), 0.0, vec2(0.5), 0.5)", 0.5f},
        {"vekPatternRadialParameter(vec2(0.5, 1.0), vec2(0.5), 0.0, vec2(0.5), 0.5)", 1.0f},
        // Equal circles: a and b vanish, t is 0.
        {"vekPatternRadialParameter(vec2(0.2, 0.3), vec2(0.5), 0.5, vec2(0.5), 0.5)", 0.0f},
        {"vekDecodeSRGB(vec4(0.5, 0.04, 1.0, 0.25)).r", 0.2140411f},
        {"vekDecodeSRGB(vec4(0.5, 0.04, 1.0, 0.25)).g", 0.04f / 12.92f},
        {"vekDecodeSRGB(vec4(0.5, 0.04, 1.0, 0.25)).b", 1.0f},
        {"vekDecodeSRGB(vec4(0.5, 0.04, 1.0, 0.25)).a", 0.25f},
        {"float(vekWrapTexel(5.0, 4, 1u))", 1.0f},
        {"float(vekWrapTexel(-1.0, 4, 1u))", 3.0f},
        {"float(vekWrapTexel(4.0, 4, 2u))", 3.0f},
        {"float(vekWrapTexel(6.0, 4, 2u))", 1.0f},
        {"float(vekWrapTexel(-1.0, 4, 2u))", 0.0f},
        {"float(vekWrapTexel(9.0, 4, 0u))", 3.0f},
        {"float(vekWrapTexel(-3.0, 4, 3u))", 0.0f},
    };
    String declarations;
    vekGLSLWriteRadialPatternFunction(declarations);
    vekGLSLWriteSRGBFunctions(declarations);
    std::string body;
    // The case index is also the output index, so the values come back in the order of the table
    // and a new case needs no other change.
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        body += "    outputs[" + std::to_string(i) + "] = " + cases[i].m_expression + ";\n";
    }
    // A single invocation writes all outputs. There are no inputs or path records, so runCompute
    // binds its placeholders.
    const std::vector<float> values = runCompute(computeSource(declarations.getData(), body), 1, {},
                                                 sizeof(cases) / sizeof(cases[0]), {}, {}, PathSettings());
    // Guards against a failed run, where the loop over values would otherwise check nothing and
    // pass.
    ASSERT_EQ(values.size(), sizeof(cases) / sizeof(cases[0]));
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_NEAR(values[i], cases[i].m_expected, 1e-5f) << cases[i].m_expression;
    }
}

}  // namespace test_vulkan_glsl_library_functions
