// GLSL text of one stage to a shader module through the shaderc compiler
// the device makes on first use.
#include <gtest/gtest.h>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_pipeline_capture.h"

namespace test_vulkan_shader_modules {

using namespace vek;
using namespace vek_test;

// Checks how the device turns GLSL text into shader modules, first on success and then on failure.
// PipelineCapture sits on the device to count the modules created and to refuse a creation on
// request, while the log capture shows which layer reported a problem. The success test follows
// one compiler object across two calls; the failure test runs a table of bad inputs, each with
// fresh captures.
const char* const kVertexText = "#version 450\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
const char* const kFragmentText =
    "#version 450\nlayout(location = 0) out vec4 outColor;\nvoid main() { outColor = vec4(1.0); }\n";

class VulkanShaderModulesTest : public VulkanDeviceTest {};

TEST_F(VulkanShaderModulesTest, CompilesBothStagesWithOneCompiler)
{
    // The compiler must not exist yet, or the test could not show that the first compile makes it.
    ASSERT_EQ(nullptr, m_device->m_shaderProgramCompiler);
    PipelineCapture capture(m_device);
    VkShaderModule vertex = m_device->compileShaderToSPIRV(SHADER_STAGE_VERTEX, String(kVertexText));
    ASSERT_NE(VK_NULL_HANDLE, vertex) << logText();
    IShaderProgramCompiler* compiler = m_device->m_shaderProgramCompiler;
    ASSERT_NE(nullptr, compiler);
    EXPECT_EQ(String("ShadercCompiler"), compiler->getClassName());
    // The module is the caller's: gone at once, the next call does not need it.
    m_device->m_vk.vkDestroyShaderModule(m_device->m_vkDevice, vertex, nullptr);
    VkShaderModule fragment = m_device->compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, String(kFragmentText));
    ASSERT_NE(VK_NULL_HANDLE, fragment) << logText();
    // The same pointer after the second stage shows that the compiler is kept and reused.
    EXPECT_EQ(compiler, m_device->m_shaderProgramCompiler);
    EXPECT_EQ(2, capture.m_modulesCreated);
    m_device->m_vk.vkDestroyShaderModule(m_device->m_vkDevice, fragment, nullptr);
}

// Every failure gives null with the device's own line after the
// compiler's; no module is left behind.
TEST_F(VulkanShaderModulesTest, FailuresGiveNullWithTheirMessages)
{
    struct Case {
        const char* m_name;
        uint32_t m_stage;
        const char* m_text;
        bool m_failModule;
        const char* m_message;
        // Compared with the whole log line, whereas m_message only has to occur somewhere in the
        // log.
        const char* m_deviceMessage;
    };
    const Case cases[] = {
        {"syntax error", 1, "#version 450\nvoid main() { gl_Position = missingValue; }\n", false,
         "Unable to compile with errors:", "Unable to compile"},
        {"stage 7", 7, kVertexText, false, "Unsupported shader stage:7. Cannot force shader stage",
         "Unable to compile"},
        {"module refused", 1, kVertexText, true, nullptr, "vkCreateShaderModule returned error: 0xFFFFFFFF"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        PipelineCapture capture(m_device);
        // Only the "module refused" row sets this. Its text is valid, so compilation succeeds and
        // the failure comes from vkCreateShaderModule alone; the expected 0xFFFFFFFF is the result
        // -1 printed as unsigned.
        capture.m_failModuleCall = item.m_failModule ? 1 : 0;
        LogCapture log;
        // The cast lets the table pass a stage number such as 7, which the compiler has to reject.
        VkShaderModule module =
            m_device->compileShaderToSPIRV(static_cast<ShaderStageEnum>(item.m_stage), String(item.m_text));
        EXPECT_EQ(VK_NULL_HANDLE, module);
        EXPECT_EQ(0, capture.m_modulesCreated);
        // Null means the compiler has nothing to report, as when the module creation is what
        // fails.
        if (item.m_message != nullptr) {
            EXPECT_TRUE(log.contains(item.m_message));
        }
        // Text, level and module must match on one and the same line, so a similar message from
        // the compiler does not count.
        bool deviceLine = false;
        for (const LoggedLine& line : loggedLines()) {
            deviceLine = deviceLine || (line.m_message == item.m_deviceMessage && line.m_level == 2 &&
                                        line.m_module == "lib_vulkan");
        }
        EXPECT_TRUE(deviceLine);
    }
}

}  // namespace test_vulkan_shader_modules
