/*
 * Builds the graphics pipelines of a device material from generated GLSL. The material is turned
 * into two shader texts, which are rewritten, compiled to modules and fed with one shared state
 * object into each pipeline creation. With both flags off the window-pass pipelines are made and
 * what the material held before is released first; with p_linearTarget or p_shadow a single
 * variant is made and only that one is replaced. Both modules are temporary and are destroyed
 * before the result is returned.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_lib_vulkan/materials/vek_vulkan_box_record_inputs.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_variants.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_vertex_input.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The SPIR-V of the compiler's last compilation.
void vulkanMaterialRefreshLastCode(vek::IShaderProgramCompiler* p_compiler, std::vector<uint32_t>& p_code)
{
    // Starts at 0 so that the checks below have a defined value when there is no compiler.
    uint64_t size = 0;
    const uint8_t* code = p_compiler != nullptr ? p_compiler->getCompiledData(&size) : nullptr;
    // Emptied before the checks, so a missing result or a size that is not whole 32-bit words
    // leaves an empty vector: 12 bytes give 3 words, 10 bytes give none. refreshMaterial takes
    // empty as nothing to keep.
    p_code.clear();
    if (code != nullptr && size % 4 == 0) {
        p_code.resize(size / 4);
        std::memcpy(p_code.data(), code, size);
    }
}

}  // namespace

namespace vek {

// Set at most one flag: the render pass follows p_linearTarget first, while the specialization and
// the colour attachments follow p_shadow. Returns 1 only when each pipeline asked for was created.
// Old pipelines are destroyed here without waiting, so no submitted commands may still use them.
bool_t VulkanGraphicsDevice::refreshMaterial(VulkanMaterial* p_material, bool_t p_linearTarget, bool_t p_shadow)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to refresh material");
        return 0;
    }
    if (p_material == nullptr) {
        VEK_LOG_WARN("Device material is NULL. Unable to refresh");
        return 0;
    }
    IMaterial* material = p_material->getMaterial(0);
    const bool variant = p_linearTarget || p_shadow;
    // The release comes before the checks on the material and the render pass, so a window refresh
    // that stops at one of them has already given up the old resources. A variant refresh leaves
    // the window pipelines alone.
    if (!variant) {
        p_material->releaseVulkanResources();
    }
    if (material == nullptr) {
        VEK_LOG_WARN("The device material has no material. Unable to refresh");
        return 0;
    }
    // Render pass and sample count are chosen as a pair, because Vulkan requires a pipeline's
    // sample count to match the attachments of the pass it is used in.
    VkRenderPass renderPass = m_vkWindowRenderPass;
    VkSampleCountFlagBits samples = static_cast<VkSampleCountFlagBits>(m_maxSampleCount);
    if (p_linearTarget) {
        renderPass = m_vkOffscreenRenderPass;
        samples = static_cast<VkSampleCountFlagBits>(m_offscreenSampleCount);
    } else if (p_shadow) {
        renderPass = m_vkDepthOnlyRenderPass;
        samples = VK_SAMPLE_COUNT_1_BIT;
    }
    if (renderPass == VK_NULL_HANDLE) {
        VEK_LOG_WARN("The render pass of these pipelines does not exist yet. Unable to refresh material");
        return 0;
    }

    std::vector<VkVertexInputAttributeDescription> attributes;
    uint32_t stride = 0;
    // Checked before any shader is compiled, so this return has no module to destroy.
    if (!vek_vulkanMaterialVertexInput(material->getVertexAttributesLayout(), attributes, stride)) {
        return 0;
    }

    String vertexText;
    String fragmentText;
    m_glslGenerator->convertDeviceMaterialToShaders(p_material, vertexText, fragmentText);
    // The stage interface must hold the box records' locations.
    const VkPhysicalDeviceLimits& limits = m_vkPhysicalDeviceProperties.limits;
    // Both limits have to reach 128 components, which is 32 locations of four. A device reporting
    // 128 for vertex outputs but 112 for fragment inputs keeps the texts as generated.
    if (!m_testBoxRecordsInFragment && limits.maxVertexOutputComponents >= 128 &&
        limits.maxFragmentInputComponents >= 128) {
        std::string vertex(vertexText.getData(), vertexText.getLength());
        std::string fragment(fragmentText.getData(), fragmentText.getLength());
        // Works on copies and takes them over only on success, so a refusal leaves the generated
        // pair unchanged. The two texts are replaced together because the outputs of one stage
        // must match the inputs of the other.
        if (vek_vulkanBoxRecordsFromVertexStage(vertex, fragment)) {
            vertexText = String(vertex.c_str(), vertex.size());
            fragmentText = String(fragment.c_str(), fragment.size());
        }
    }
    // Compiled with the constants of the 2D draw pipelines, which these
    // pipelines leave unset.
    vertexText = vek_vulkanSpecializableShader(vertexText, !m_testUnfoldedBitTests);
    fragmentText = vek_vulkanSpecializableShader(fragmentText, !m_testUnfoldedBitTests);
    std::vector<uint32_t> vertexCode;
    std::vector<uint32_t> fragmentCode;
    VkShaderModule vertex = compileShaderToSPIRV(SHADER_STAGE_VERTEX, vertexText);
    if (vertex == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to compile vertex shader:\n%s", vertexText.getData());
        return 0;
    }
    // Copied before the fragment shader is compiled, since the same compiler object then holds
    // that later result.
    vulkanMaterialRefreshLastCode(m_shaderProgramCompiler, vertexCode);
    VEK_LOG_TRACE("Vertex shader: %s", vertexText.getData());
    VkShaderModule fragment = compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, fragmentText);
    if (fragment == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to compile fragment shader:\n%s", fragmentText.getData());
        // The vertex module already exists at this point and nothing else owns it.
        m_vk.vkDestroyShaderModule(m_vkDevice, vertex, nullptr);
        return 0;
    }
    vulkanMaterialRefreshLastCode(m_shaderProgramCompiler, fragmentCode);
    VEK_LOG_TRACE("Fragment shader: %s", fragmentText.getData());

    VkPhysicalDeviceFeatures features = {};
    m_vk.vkGetPhysicalDeviceFeatures(m_vkPhysicalDevice, &features);

    // The modules must outlive this object's last use, as up to three pipelines are created from
    // it below.
    VulkanPipelineStates states(vertex, fragment, m_vkPipelineLayout, renderPass, samples);
    states.setVertexInput(attributes.data(), static_cast<uint32_t>(attributes.size()), stride);
    states.m_rasterization.cullMode = VK_CULL_MODE_FRONT_BIT;
    states.m_blendAttachment.alphaBlendOp = VK_BLEND_OP_SUBTRACT;
    const AlphaModeEnum alphaMode = material->getAlphaMode();

    VkResult result = VK_SUCCESS;
    if (!variant) {
        // The window pipelines are made in sequence from the same states, and each step runs only
        // if the one before succeeded. The first failure therefore reaches the shared warning and
        // return value at the end.
        vek_vulkanMaterialWindowPassStates(features, states, 0);
        result = m_vk.vkCreateGraphicsPipelines(m_vkDevice, m_vkPipelineCache, 1, &states.m_info, nullptr,
                                                &p_material->m_pipeline);
        if (result == VK_SUCCESS) {
            vek_vulkanMaterialWindowPassStates(features, states, 1);
            result = m_vk.vkCreateGraphicsPipelines(m_vkDevice, m_vkPipelineCache, 1, &states.m_info, nullptr,
                                                    &p_material->m_linePipeline);
        }
        // The SPIR-V is kept only once both window pipelines exist and both copies hold code, so
        // the material never receives one stage without the other. Swapping hands over the buffers
        // without copying them.
        if (result == VK_SUCCESS && !vertexCode.empty() && !fragmentCode.empty()) {
            p_material->m_vertexCode.swap(vertexCode);
            p_material->m_fragmentCode.swap(fragmentCode);
        }
        // The states were last set up for m_linePipeline, so topology and polygon mode are put
        // back to filled triangles before the alpha-mode states are applied. The default alpha
        // mode gets no extra pipeline.
        if (result == VK_SUCCESS && alphaMode != VEK_ALPHA_MODE_DEFAULT) {
            states.m_inputAssembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
            states.m_rasterization.polygonMode = VK_POLYGON_MODE_FILL;
            vek_vulkanMaterialAlphaModeStates(states, alphaMode, false);
            // Bound by 3D draws only.
            states.m_stages[0].pSpecializationInfo = &vek_vulkan3DDrawSpecialization();
            states.m_stages[1].pSpecializationInfo = &vek_vulkan3DDrawSpecialization();
            result = m_vk.vkCreateGraphicsPipelines(m_vkDevice, m_vkPipelineCache, 1, &states.m_info, nullptr,
                                                    &p_material->m_alphaModePipeline);
        }
    } else {
        // Shadow draws use their own constants unless m_testUnfixedPassBits is set; the
        // linear-target variant uses those of 3D draws.
        const VkSpecializationInfo& specialization = p_shadow && !m_testUnfixedPassBits
                                                         ? vek_vulkanShadowDrawSpecialization()
                                                         : vek_vulkan3DDrawSpecialization();
        states.m_stages[0].pSpecializationInfo = &specialization;
        states.m_stages[1].pSpecializationInfo = &specialization;
        states.m_depthStencil.stencilTestEnable = VK_FALSE;
        vek_vulkanMaterialAlphaModeStates(states, alphaMode, p_shadow != 0);
        // Vulkan wants the number of blend attachments to equal the colour attachments of the
        // subpass, and the depth-only pass is given none.
        if (p_shadow) {
            states.m_colorBlend.attachmentCount = 0;
            states.m_colorBlend.pAttachments = nullptr;
        }
        // A reference, so that the destroy, the reset and the creation below act on the same
        // member of the material.
        VkPipeline& member = p_linearTarget ? p_material->m_linearTargetPipeline : p_material->m_shadowPipeline;
        // A pipeline made before is replaced, not leaked.
        if (member != VK_NULL_HANDLE) {
            m_vk.vkDestroyPipeline(m_vkDevice, member, nullptr);
            member = VK_NULL_HANDLE;
        }
        result = m_vk.vkCreateGraphicsPipelines(m_vkDevice, m_vkPipelineCache, 1, &states.m_info, nullptr, &member);
    }
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateGraphicsPipelines returned error: 0x%X", static_cast<unsigned>(result));
    }
    // Reached after success and failure alike. A finished pipeline no longer needs its shader
    // modules.
    m_vk.vkDestroyShaderModule(m_vkDevice, vertex, nullptr);
    m_vk.vkDestroyShaderModule(m_vkDevice, fragment, nullptr);
    return result == VK_SUCCESS ? 1 : 0;
}

}  // namespace vek
