// What the Vulkan loader tests share: the state of the four entry points, the
// initialiser's own log lines and a start with a stand-in for the shader
// compiler module's initialiser.
#ifndef VEK_TEST_VULKAN_LOADER_H
#define VEK_TEST_VULKAN_LOADER_H

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_test_log_text.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"
#include "vek_lib_vulkan/loader/vek_vulkan_functions.h"

namespace vek_test {

// The entry points whose pointer is null, in resolution order.
inline std::vector<std::string> nullVulkanLoaderEntryPoints()
{
    std::vector<std::string> names;
#define VEK_TEST_COLLECT_NULL_VULKAN_ENTRY_POINT(p_type, p_name) \
    if (vek::p_name == nullptr) {                                \
        names.push_back(#p_name);                                \
    }
    VEK_VULKAN_LOADER_ENTRY_POINTS(VEK_TEST_COLLECT_NULL_VULKAN_ENTRY_POINT)
#undef VEK_TEST_COLLECT_NULL_VULKAN_ENTRY_POINT
    return names;
}

inline std::vector<std::string> allVulkanLoaderEntryPoints()
{
    return {"vkGetInstanceProcAddr", "vkCreateInstance", "vkEnumerateInstanceExtensionProperties",
            "vkEnumerateInstanceLayerProperties"};
}

// Lines of p_log that the initialiser wrote on this module with exactly the
// message p_message.
inline size_t vulkanInitializerLines(const std::string& p_log, const std::string& p_message)
{
    return vek_test::countLogTextLines(p_log, " lib_vulkan bool_t vek::libVulkanInitialize(vek::ApplicationData*)",
                                       p_message);
}

// The messages of the lines captured so far that the initialiser logged on
// this module, each checked to be a warning without echo.
inline std::vector<std::string> capturedVulkanInitializerMessages()
{
    std::vector<std::string> messages;
    for (const LoggedLine& line : loggedLines()) {
        if (line.m_module != "lib_vulkan") {
            continue;
        }
        EXPECT_EQ("bool_t vek::libVulkanInitialize(vek::ApplicationData*)", line.m_function) << line.m_message;
        EXPECT_EQ(2, line.m_level) << line.m_message;
        EXPECT_EQ(0, line.m_echo) << line.m_message;
        messages.push_back(line.m_message);
    }
    return messages;
}

// Stand-ins for the shader compiler module's initialiser, counting their
// calls.
inline int& shadercStandInCalls()
{
    static int s_calls = 0;
    return s_calls;
}

inline bool_t shadercStandInSucceeds(vek::ApplicationData*)
{
    ++shadercStandInCalls();
    return 1;
}

inline bool_t shadercStandInFails(vek::ApplicationData*)
{
    ++shadercStandInCalls();
    return 0;
}

// The module's start through the application data's step, with
// p_shaderc stored as the shader compiler's initialiser.
inline bool_t startVulkanModule(CoreSetup& p_setup,
                                vek::ModuleInitializeFunction p_shaderc = &shadercStandInSucceeds)
{
    p_setup->m_libShadercInitialize = p_shaderc;
    p_setup->m_libVulkanInitialize = &vek::libVulkanInitialize;
    return p_setup->libVulkanInitialize();
}

// Nothing loaded, nothing queued.
inline void expectVulkanLoaderClosed(const CoreSetup& p_setup)
{
    EXPECT_EQ(nullptr, vek::vulkanGetLibraryHandle());
    EXPECT_EQ(allVulkanLoaderEntryPoints(), nullVulkanLoaderEntryPoints());
    EXPECT_TRUE(p_setup->m_deinitializeFunctions.isEmpty() ||
                p_setup->m_deinitializeFunctions.front() != &vek::vulkanDeinitialize);
}

}  // namespace vek_test

#endif
