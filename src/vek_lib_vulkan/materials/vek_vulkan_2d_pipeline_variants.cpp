/*
 * Rewrites shader text so that two specialisation constants can replace runtime values, and builds
 * and caches the pipelines that set them. A 2D draw first looks among the pipelines kept in the
 * material; on a miss a new one is made from the material's SPIR-V code and kept there. Where no
 * variant is to be had, the material's own pipeline is used, so drawing goes on with the
 * unspecialised shader.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_2d_pipeline_variants.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_vertex_input.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

#include <string>

namespace {

// The ids 0 and 1 must match the map entries in variantMake. The defaults leave vekFixed2DDraw
// false, so a pipeline made without specialisation takes the runtime side of each conditional.
const char* const g_variantDeclarations =
    "layout(constant_id = 0) const uint vekFixedAttributeBits = 0u;\n"
    "layout(constant_id = 1) const bool vekFixed2DDraw = false;\n";

// The values the constants stand for and what takes their place.
const char* const g_variantReplacements[][2] = {
    {"pushConsts.attributeBits", "(vekFixed2DDraw ? vekFixedAttributeBits : pushConsts.attributeBits)"},
    {"environment.lightVolumeEnabled", "(vekFixed2DDraw ? 0u : environment.lightVolumeEnabled)"},
    {"environment.fogStartDistance", "(vekFixed2DDraw ? 0.0 : environment.fogStartDistance)"},
    {"environment.fogEndDistance", "(vekFixed2DDraw ? 0.0 : environment.fogEndDistance)"},
};

// The search resumes behind the inserted text because each replacement contains the very text it
// replaces; starting again at the same place would never end.
void variantReplaceAll(std::string& p_text, const std::string& p_search, const std::string& p_replacement)
{
    size_t at = p_text.find(p_search);
    while (at != std::string::npos) {
        p_text.replace(at, p_search.size(), p_replacement);
        at = p_text.find(p_search, at + p_replacement.size());
    }
}

// A shader module of p_code, or null.
VkShaderModule variantModule(vek::VulkanGraphicsDevice& p_device, const std::vector<uint32_t>& p_code)
{
    VkShaderModuleCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    // Vulkan wants the size in bytes while the vector counts 32-bit words: 5 words give 20.
    info.codeSize = p_code.size() * sizeof(uint32_t);
    info.pCode = p_code.data();
    VkShaderModule module = VK_NULL_HANDLE;
    const VkResult result = p_device.m_vk.vkCreateShaderModule(p_device.m_vkDevice, &info, nullptr, &module);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateShaderModule returned error: 0x%X", static_cast<unsigned>(result));
        return VK_NULL_HANDLE;
    }
    return module;
}

// Builds one specialised pipeline for the window render pass, or returns null when an input is
// missing or a Vulkan call fails. The shader modules are temporary; the caller receives the
// pipeline and has to keep it.
VkPipeline variantMake(vek::VulkanGraphicsDevice& p_device, vek::VulkanMaterial* p_material, bool_t p_lines,
                       uint32_t p_bits, bool_t p_depthTested)
{
    vek::IMaterial* material = p_material->getMaterial(0);
    if (material == nullptr || p_device.m_vkWindowRenderPass == VK_NULL_HANDLE) {
        return VK_NULL_HANDLE;
    }
    std::vector<VkVertexInputAttributeDescription> attributes;
    uint32_t stride = 0;
    if (!vek::vek_vulkanMaterialVertexInput(material->getVertexAttributesLayout(), attributes, stride)) {
        return VK_NULL_HANDLE;
    }
    VkShaderModule vertex = variantModule(p_device, p_material->m_vertexCode);
    // The fragment module is tried only after the vertex module exists, so a non-null fragment
    // below means that both are there.
    VkShaderModule fragment = vertex != VK_NULL_HANDLE ? variantModule(p_device, p_material->m_fragmentCode)
                                                       : VK_NULL_HANDLE;
    VkPipeline made = VK_NULL_HANDLE;
    if (fragment != VK_NULL_HANDLE) {
        const uint32_t values[2] = {p_bits, VK_TRUE};
        // Each entry is id, byte offset and size: constant 0 takes bytes 0 to 3 of values,
        // constant 1 bytes 4 to 7. A GLSL bool constant is passed as a 32-bit VkBool32, hence
        // VK_TRUE in a uint32_t array.
        const VkSpecializationMapEntry entries[2] = {{0, 0, sizeof(uint32_t)}, {1, sizeof(uint32_t), sizeof(uint32_t)}};
        VkSpecializationInfo specialization = {};
        specialization.mapEntryCount = 2;
        specialization.pMapEntries = entries;
        specialization.dataSize = sizeof(values);
        specialization.pData = values;

        VkPhysicalDeviceFeatures features = {};
        p_device.m_vk.vkGetPhysicalDeviceFeatures(p_device.m_vkPhysicalDevice, &features);
        vek::VulkanPipelineStates states(vertex, fragment, p_device.m_vkPipelineLayout, p_device.m_vkWindowRenderPass,
                                         static_cast<VkSampleCountFlagBits>(p_device.m_maxSampleCount));
        states.setVertexInput(attributes.data(), static_cast<uint32_t>(attributes.size()), stride);
        vek::vek_vulkanMaterialWindowPassStates(features, states, p_lines);
        // With the test off Vulkan writes no depth either, so such a draw leaves the depth buffer
        // unchanged for what follows in the pass.
        if (!p_depthTested) {
            states.m_depthStencil.depthTestEnable = VK_FALSE;
            states.m_depthStencil.depthWriteEnable = VK_FALSE;
        }
        // Both stages share one block. Vulkan ignores a map entry whose id a shader does not use,
        // so a stage without one of the constants is still valid. The block, its entries and
        // values must live until the create call returns.
        states.m_stages[0].pSpecializationInfo = &specialization;
        states.m_stages[1].pSpecializationInfo = &specialization;
        const VkResult result = p_device.m_vk.vkCreateGraphicsPipelines(p_device.m_vkDevice, p_device.m_vkPipelineCache,
                                                                        1, &states.m_info, nullptr, &made);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkCreateGraphicsPipelines returned error: 0x%X", static_cast<unsigned>(result));
            made = VK_NULL_HANDLE;
        }
    }
    // Modules are needed only while the pipeline is being created, so they are destroyed on
    // success and failure alike.
    if (vertex != VK_NULL_HANDLE) {
        p_device.m_vk.vkDestroyShaderModule(p_device.m_vkDevice, vertex, nullptr);
    }
    if (fragment != VK_NULL_HANDLE) {
        p_device.m_vk.vkDestroyShaderModule(p_device.m_vkDevice, fragment, nullptr);
    }
    return made;
}

}  // namespace

namespace vek {

String vek_vulkanSpecializableShader(const String& p_text)
{
    std::string text(p_text.getData(), p_text.getLength());
    const size_t lineEnd = text.find('\n');
    // GLSL wants #version ahead of the declarations, so text that does not begin with it, or has
    // no line break, comes back unchanged.
    if (text.compare(0, 8, "#version") != 0 || lineEnd == std::string::npos) {
        return p_text;
    }
    // The brackets around each replacement keep the conditional a single operand, as in a test of
    // pushConsts.attributeBits & 4u. lineEnd was found earlier and stays right because the
    // #version line holds none of the searched names.
    for (const auto& replacement : g_variantReplacements) {
        variantReplaceAll(text, replacement[0], replacement[1]);
    }
    text.insert(lineEnd + 1, g_variantDeclarations);
    return String(text.c_str(), text.size());
}

void vek_vulkanMaterialWindowPassStates(const VkPhysicalDeviceFeatures& p_features, VulkanPipelineStates& p_states,
                                        bool_t p_lines)
{
    p_states.m_rasterization.cullMode = VK_CULL_MODE_FRONT_BIT;
    p_states.m_blendAttachment.alphaBlendOp = VK_BLEND_OP_SUBTRACT;
    // Sample shading and line polygons only where the device has them.
    if (p_features.sampleRateShading) {
        p_states.m_multisample.sampleShadingEnable = VK_TRUE;
        p_states.m_multisample.minSampleShading = 0.25f;
    }
    // The topology follows p_lines alone, while line polygon mode also needs the device feature.
    // Without it a line list is still drawn as lines, since the polygon mode affects only
    // polygons.
    p_states.m_inputAssembly.topology = p_lines ? VK_PRIMITIVE_TOPOLOGY_LINE_LIST : VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    p_states.m_rasterization.polygonMode =
        p_lines && p_features.fillModeNonSolid ? VK_POLYGON_MODE_LINE : VK_POLYGON_MODE_FILL;
}

VkPipeline vek_vulkan2DDrawPipeline(VulkanGraphicsDevice& p_device, VulkanMaterial* p_material, bool_t p_lines,
                                    uint32_t p_bits, bool_t p_depthTested)
{
    if (p_material == nullptr) {
        return VK_NULL_HANDLE;
    }
    const VkPipeline own = p_lines ? p_material->m_linePipeline : p_material->m_pipeline;
    // A null own pipeline is returned as null, so the caller must be ready for that.
    if (own == VK_NULL_HANDLE || p_material->m_vertexCode.empty() || p_material->m_fragmentCode.empty()) {
        return own;
    }
    // What is kept was made by the material's own device.
    for (const VulkanMaterial::DrawPipeline2D& entry : p_material->m_2DPipelines) {
        // The three values together are the key; a draw differing in one of them gets its own
        // entry.
        if (entry.m_lines == p_lines && entry.m_bits == p_bits && entry.m_depthTested == p_depthTested) {
            // A null entry records an earlier failed attempt and leads to the material's own
            // pipeline without another try.
            return entry.m_pipeline != VK_NULL_HANDLE ? entry.m_pipeline : own;
        }
    }
    // Nothing is recorded in this case, so the material's own device can still make the variant
    // later.
    if (p_material->vulkanDevice() != &p_device) {
        return own;
    }
    const VkPipeline made = variantMake(p_device, p_material, p_lines, p_bits, p_depthTested);
    // Kept even when null, so a variant that cannot be made costs one attempt and one warning
    // instead of one per draw.
    p_material->m_2DPipelines.push_back(VulkanMaterial::DrawPipeline2D{p_lines, p_bits, p_depthTested, made});
    return made != VK_NULL_HANDLE ? made : own;
}

}  // namespace vek
