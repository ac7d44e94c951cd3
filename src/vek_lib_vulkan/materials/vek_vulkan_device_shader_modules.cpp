/*
 * Turns GLSL into shader modules and shader modules into a pipeline, with cleanup on each failure
 * path. The compiler is created on first use and kept on the device, so its compiled data belongs
 * to the latest compile. Modules pass from compileShaderPair to the caller and are consumed by
 * createPipelineOverShaders.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_common/object/vek_object_creation.h"

namespace vek {

// Returns a module the caller must destroy, or null after logging a warning.
VkShaderModule_T* VulkanGraphicsDevice::compileShaderToSPIRV(ShaderStageEnum p_stage, const String& p_source)
{
    if (m_shaderProgramCompiler == nullptr) {
        IObject* object = vek_createObjectFromName(String("ShadercCompiler"));
        m_shaderProgramCompiler = dynamic_cast<IShaderProgramCompiler*>(object);
        // An object that is not a shader compiler is released here, because the failed cast leaves
        // no other pointer to it.
        if (m_shaderProgramCompiler == nullptr && object != nullptr) {
            object->release();
        }
    }
    VEK_ASSERT(m_shaderProgramCompiler != NULL);

    if (!m_shaderProgramCompiler->compile(String("shader"), String("main"), p_source, p_stage, SHADER_STAGE_NONE)) {
        VEK_LOG_WARN("Unable to compile");
        return nullptr;
    }
    uint64_t size = 0;
    const uint8_t* code = m_shaderProgramCompiler->getCompiledData(&size);
    // Vulkan takes SPIR-V as whole 32-bit words, so an empty result or a size such as 10 bytes is
    // refused before the module is created.
    if (code == nullptr || size == 0 || size % 4 != 0) {
        VEK_LOG_WARN("Unable to compile");
        return nullptr;
    }

    VkShaderModuleCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    info.codeSize = static_cast<size_t>(size);
    info.pCode = reinterpret_cast<const uint32_t*>(code);
    VkShaderModule module = VK_NULL_HANDLE;
    const VkResult result = m_vk.vkCreateShaderModule(m_vkDevice, &info, nullptr, &module);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkCreateShaderModule returned error: 0x%X", static_cast<unsigned>(result));
        return nullptr;
    }
    return module;
}

// Gives both modules or neither. r_fragment is cleared first so that a failed vertex compile also
// leaves both outputs null.
bool_t VulkanGraphicsDevice::compileShaderPair(const String& p_vertex, const String& p_fragment,
                                               VkShaderModule_T*& r_vertex, VkShaderModule_T*& r_fragment)
{
    r_fragment = nullptr;
    r_vertex = compileShaderToSPIRV(SHADER_STAGE_VERTEX, p_vertex);
    if (r_vertex == nullptr) {
        return 0;
    }
    r_fragment = compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, p_fragment);
    if (r_fragment == nullptr) {
        // The vertex module would have no owner once this returns failure, so it is destroyed and
        // its output reset.
        m_vk.vkDestroyShaderModule(m_vkDevice, r_vertex, nullptr);
        r_vertex = nullptr;
        return 0;
    }
    return 1;
}

// Takes ownership of both modules, which must be the ones p_info refers to. p_failure is the text
// logged before the result code.
VkPipeline_T* VulkanGraphicsDevice::createPipelineOverShaders(const VkGraphicsPipelineCreateInfo& p_info,
                                                              VkShaderModule_T* p_vertex, VkShaderModule_T* p_fragment,
                                                              const char* p_failure)
{
    VkPipeline pipeline = VK_NULL_HANDLE;
    const VkResult result =
        m_vk.vkCreateGraphicsPipelines(m_vkDevice, m_vkPipelineCache, 1, &p_info, nullptr, &pipeline);
    // Destroyed only after the creation call has returned, and before the result is checked, so
    // the failure path frees them too.
    m_vk.vkDestroyShaderModule(m_vkDevice, p_vertex, nullptr);
    m_vk.vkDestroyShaderModule(m_vkDevice, p_fragment, nullptr);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("%s: 0x%X", p_failure, static_cast<unsigned>(result));
        return VK_NULL_HANDLE;
    }
    return pipeline;
}

}  // namespace vek
