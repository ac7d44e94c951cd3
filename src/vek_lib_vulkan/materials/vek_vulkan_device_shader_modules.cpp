#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_common/object/vek_object_creation.h"

namespace vek {

VkShaderModule_T* VulkanGraphicsDevice::compileShaderToSPIRV(ShaderStageEnum p_stage, const String& p_source)
{
    if (m_shaderProgramCompiler == nullptr) {
        IObject* object = vek_createObjectFromName(String("ShadercCompiler"));
        m_shaderProgramCompiler = dynamic_cast<IShaderProgramCompiler*>(object);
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

}  // namespace vek
