// The GLSL generator's Vulkan shader pairs against the device: each pair of
// the material table makes a graphics pipeline with the device's
// descriptor-set and pipeline layouts without a validation error.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "vek_graphics/shaders/vek_test_glsl_compile.h"
#include "vek_graphics/shaders/vek_test_glsl_material_cases.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_vulkan_material_pipelines {

using namespace vek;
using namespace vek_test;

// The vertex inputs a generated vertex shader declares
// ("layout(location = N) in TYPE inNAME;"), with a format of that type.
std::vector<VkVertexInputAttributeDescription> pipelineVertexInputs(const std::string& p_vertex)
{
    struct TypeFormat {
        const char* m_type;
        VkFormat m_format;
    };
    // A type outside this table yields no input at all, so a shader using a new attribute type
    // needs a row here first. No entry is larger than 16 bytes, which the fixed spacing of the
    // offsets below relies on.
    const TypeFormat formats[] = {
        {"float", VK_FORMAT_R32_SFLOAT},      {"vec2", VK_FORMAT_R32G32_SFLOAT},
        {"vec3", VK_FORMAT_R32G32B32_SFLOAT}, {"vec4", VK_FORMAT_R32G32B32A32_SFLOAT},
        {"uint", VK_FORMAT_R32_UINT},         {"uvec4", VK_FORMAT_R32G32B32A32_UINT},
        {"uvec2", VK_FORMAT_R32G32_UINT},     {"ivec4", VK_FORMAT_R32G32B32A32_SINT},
        {"double", VK_FORMAT_R64_SFLOAT},     {"dvec2", VK_FORMAT_R64G64_SFLOAT},
    };
    std::vector<VkVertexInputAttributeDescription> inputs;
    std::istringstream lines(p_vertex);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned location = 0;
        char type[32] = {};
        // Only a count of 2 means that both the location and the type were read. For
        // "layout(location = 1) out vec4 c;" the scan stops at "out" with a count of 1 and the
        // line is passed over; an indented line fails at once. The width 31 leaves room for the
        // terminator in type.
        if (std::sscanf(line.c_str(), "layout(location = %u) in %31s in", &location, type) != 2) {
            continue;
        }
        for (const TypeFormat& format : formats) {
            if (std::strcmp(type, format.m_type) == 0) {
                // Offsets follow the order of declaration, not the location: inputs at locations
                // 0, 3 and 5 get the offsets 0, 16 and 32. makePipeline computes its stride with
                // the same 16 bytes per input, so the two must change together.
                inputs.push_back({location, 0, format.m_format, static_cast<uint32_t>(inputs.size() * 16)});
            }
        }
    }
    return inputs;
}

// Keeps the cases whose target is 3, the same number the test hands to convert(). Changing one
// without the other would build a material for a target its case was not listed for.
std::vector<GLSLMaterialCase> vulkanCases()
{
    std::vector<GLSLMaterialCase> cases;
    for (const GLSLMaterialCase& c : glslMaterialCases()) {
        if (c.m_target == 3) {
            cases.push_back(c);
        }
    }
    return cases;
}

// Runs once per material case on the device held by the base fixture. The two make functions hand
// their objects to the caller, which must destroy them; makePipeline does so for everything it
// creates.
class VulkanMaterialPipelines : public VulkanDeviceTest, public ::testing::WithParamInterface<GLSLMaterialCase> {
protected:
    // A render pass with one colour attachment, as the frame's.
    VkRenderPass makeRenderPass()
    {
        VkAttachmentDescription color = {};
        color.format = VK_FORMAT_B8G8R8A8_UNORM;
        color.samples = VK_SAMPLE_COUNT_1_BIT;
        color.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        color.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        color.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        color.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        // The old contents need not be kept because the attachment is cleared on load. The final
        // layout equals the one the subpass uses, so no further transition follows at the end of
        // the pass.
        color.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        color.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        VkAttachmentReference reference = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass = {};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &reference;
        VkRenderPassCreateInfo passInfo = {};
        passInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        passInfo.attachmentCount = 1;
        passInfo.pAttachments = &color;
        passInfo.subpassCount = 1;
        passInfo.pSubpasses = &subpass;
        VkRenderPass pass = VK_NULL_HANDLE;
        // A failed expectation does not leave the function, so the caller can receive a null
        // handle and has to check it before destroying. The structures pointed to are locals,
        // which is enough as Vulkan reads them only during the call.
        EXPECT_EQ(m_device->m_vk.vkCreateRenderPass(m_device->m_vkDevice, &passInfo, nullptr, &pass), VK_SUCCESS);
        return pass;
    }

    VkShaderModule makeModule(const std::vector<uint32_t>& p_code)
    {
        VkShaderModuleCreateInfo moduleInfo = {};
        moduleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
        // The size is in bytes while the vector counts 32-bit words: 100 words give 400.
        moduleInfo.codeSize = p_code.size() * sizeof(uint32_t);
        moduleInfo.pCode = p_code.data();
        VkShaderModule module = VK_NULL_HANDLE;
        EXPECT_EQ(m_device->m_vk.vkCreateShaderModule(m_device->m_vkDevice, &moduleInfo, nullptr, &module),
                  VK_SUCCESS);
        return module;
    }

    // Makes and destroys a pipeline of the two modules with the device's
    // pipeline layout; the result of vkCreateGraphicsPipelines.
    VkResult makePipeline(const std::vector<uint32_t>& p_vertex, const std::vector<uint32_t>& p_fragment,
                          const std::vector<VkVertexInputAttributeDescription>& p_inputs)
    {
        VkRenderPass pass = makeRenderPass();
        VkPipelineShaderStageCreateInfo stages[2] = {};
        stages[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
        stages[0].module = makeModule(p_vertex);
        stages[0].pName = "main";
        // The copy carries over the structure type and the entry point name, so it has to come
        // after those are set and before the stage and module are replaced. If the module were
        // left as copied, the cleanup loop would destroy the vertex module twice.
        stages[1] = stages[0];
        stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
        stages[1].module = makeModule(p_fragment);
        // The stride covers all inputs at 16 bytes each, so three inputs give 48. A shader without
        // inputs still gets a binding, with a stride of 16 and no attributes that refer to it.
        VkVertexInputBindingDescription binding = {
            0, static_cast<uint32_t>(p_inputs.empty() ? 16 : p_inputs.size() * 16), VK_VERTEX_INPUT_RATE_VERTEX};
        VkPipelineVertexInputStateCreateInfo vertexInput = {};
        vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        vertexInput.vertexBindingDescriptionCount = 1;
        vertexInput.pVertexBindingDescriptions = &binding;
        vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(p_inputs.size());
        vertexInput.pVertexAttributeDescriptions = p_inputs.data();
        VkPipelineInputAssemblyStateCreateInfo assembly = {};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        VkPipelineViewportStateCreateInfo viewport = {};
        viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        // The counts are required even though no viewport or scissor is given here; the pointers
        // may stay null only because both are listed as dynamic states below.
        viewport.viewportCount = 1;
        viewport.scissorCount = 1;
        VkPipelineRasterizationStateCreateInfo raster = {};
        raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        raster.cullMode = VK_CULL_MODE_NONE;
        // The width is not among the dynamic states, so it must be valid here although only filled
        // triangles are drawn. Zero from the initialiser would not be.
        raster.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo multisample = {};
        multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        // Has to agree with the single sample of the colour attachment in makeRenderPass.
        multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
        VkPipelineColorBlendAttachmentState blendAttachment = {};
        // The four bits are red, green, blue and alpha (1 + 2 + 4 + 8); zero would mask out every
        // write to the attachment.
        blendAttachment.colorWriteMask = 0xF;
        VkPipelineColorBlendStateCreateInfo blend = {};
        blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        // Must equal the number of colour attachments in the subpass, which is one. There is no
        // depth attachment, so the depth and stencil state can stay null.
        blend.attachmentCount = 1;
        blend.pAttachments = &blendAttachment;
        const VkDynamicState dynamics[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
        VkPipelineDynamicStateCreateInfo dynamic = {};
        dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
        dynamic.dynamicStateCount = 2;
        dynamic.pDynamicStates = dynamics;
        VkGraphicsPipelineCreateInfo pipelineInfo = {};
        pipelineInfo.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        pipelineInfo.stageCount = 2;
        pipelineInfo.pStages = stages;
        pipelineInfo.pVertexInputState = &vertexInput;
        pipelineInfo.pInputAssemblyState = &assembly;
        pipelineInfo.pViewportState = &viewport;
        pipelineInfo.pRasterizationState = &raster;
        pipelineInfo.pMultisampleState = &multisample;
        pipelineInfo.pColorBlendState = &blend;
        pipelineInfo.pDynamicState = &dynamic;
        // The layout belongs to the device and is only borrowed, so it is missing from the cleanup
        // below. Using it is the point of the test: the generated shaders' resources must fit the
        // sets it declares.
        pipelineInfo.layout = m_device->m_vkPipelineLayout;
        pipelineInfo.renderPass = pass;
        VkPipeline pipeline = VK_NULL_HANDLE;
        // The result is held until the end so that the objects are destroyed on failure as well.
        // The modules and the render pass are needed only while the pipeline is being created.
        const VkResult result =
            m_device->m_vk.vkCreateGraphicsPipelines(m_device->m_vkDevice, VK_NULL_HANDLE, 1, &pipelineInfo, nullptr,
                                                     &pipeline);
        if (pipeline != VK_NULL_HANDLE) {
            m_device->m_vk.vkDestroyPipeline(m_device->m_vkDevice, pipeline, nullptr);
        }
        for (const VkPipelineShaderStageCreateInfo& stage : stages) {
            if (stage.module != VK_NULL_HANDLE) {
                m_device->m_vk.vkDestroyShaderModule(m_device->m_vkDevice, stage.module, nullptr);
            }
        }
        if (pass != VK_NULL_HANDLE) {
            m_device->m_vk.vkDestroyRenderPass(m_device->m_vkDevice, pass, nullptr);
        }
        return result;
    }
};

TEST_P(VulkanMaterialPipelines, MakeAPipelineWithTheDeviceLayouts)
{
    ASSERT_NE(m_device->m_vkPipelineLayout, VkPipelineLayout(VK_NULL_HANDLE));
    IGLSLGenerator* created = vek_createObject<IGLSLGenerator>();
    GLSLGenerator* generator = dynamic_cast<GLSLGenerator*>(created);
    ASSERT_NE(generator, nullptr);
    // Declared outside the block because the shader texts are used after the material and the
    // generator are gone.
    GLSLShaderPair pair;
    {
        // The block ends the material's life before the generator it was converted with is
        // released.
        GLSLMaterial material;
        GetParam().m_build(material);
        pair = material.convert(generator, 3);
    }
    // Released ahead of the assertion, which returns from the test when the conversion failed and
    // would otherwise leave the generator behind.
    generator->release();
    ASSERT_TRUE(pair.m_converted);
    std::vector<uint32_t> vertex;
    std::vector<uint32_t> fragment;
    // An empty string means success, and any other text is the message shown with the source. The
    // vectors receive the SPIR-V words that makePipeline turns into modules.
    ASSERT_EQ(glslCompileAndValidate(pair.m_vertex, true, &vertex), "") << pair.m_vertex;
    ASSERT_EQ(glslCompileAndValidate(pair.m_fragment, false, &fragment), "") << pair.m_fragment;
    const std::vector<VkVertexInputAttributeDescription> inputs = pipelineVertexInputs(pair.m_vertex);
    // Some devices (lavapipe among them) read no 64-bit vertex formats.
    for (const VkVertexInputAttributeDescription& input : inputs) {
        VkFormatProperties properties = {};
        m_device->m_vk.vkGetPhysicalDeviceFormatProperties(m_device->m_vkPhysicalDevice, input.format, &properties);
        // The buffer features matter here, not the image ones, as the format is read from a vertex
        // buffer. One unsupported format skips the whole case, but only after both shaders have
        // compiled.
        if ((properties.bufferFeatures & VK_FORMAT_FEATURE_VERTEX_BUFFER_BIT) == 0) {
            GTEST_SKIP() << "the device reads no vertex attribute of format " << input.format << " (location "
                         << input.location << "); both shaders compiled and validated";
        }
    }
    EXPECT_EQ(makePipeline(vertex, fragment, inputs), VK_SUCCESS);
    // Validation errors fail the test at teardown.
}

INSTANTIATE_TEST_SUITE_P(Materials, VulkanMaterialPipelines, ::testing::ValuesIn(vulkanCases()),
                         [](const ::testing::TestParamInfo<GLSLMaterialCase>& p_info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a-b c" becomes "a_b_c". Names must also be unique, so
                             // two materials may not differ in punctuation alone.
                             std::string name;
                             for (const char* c = p_info.param.m_name; *c != '\0'; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             }
                             return name;
                         });

}  // namespace test_vulkan_material_pipelines
