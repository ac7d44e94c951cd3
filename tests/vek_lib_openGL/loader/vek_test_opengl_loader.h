// What the OpenGL loader tests share: the state of the table and of the
// window-system functions, and the initialiser's own log lines.
#ifndef VEK_TEST_OPENGL_LOADER_H
#define VEK_TEST_OPENGL_LOADER_H

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/vek_lib_openGL_initialize.h"

namespace vek_test {

const char* const kOpenGLInitializeSignature = "bool_t vek::libOpenGLInitialize(vek::ApplicationData*)";

// The table's names in table order.
inline std::vector<std::string> openGLTableNames()
{
    std::vector<std::string> names;
#define VEK_TEST_COLLECT_OPENGL_NAME(p_type, p_name) names.push_back(#p_name);
    VEK_OPENGL_ENTRY_POINTS(VEK_TEST_COLLECT_OPENGL_NAME)
#undef VEK_TEST_COLLECT_OPENGL_NAME
    return names;
}

// How many table entries are set.
inline size_t openGLTableEntriesSet()
{
    size_t set = 0;
#define VEK_TEST_COUNT_OPENGL_ENTRY(p_type, p_name) set += vek::p_name != nullptr ? 1 : 0;
    VEK_OPENGL_ENTRY_POINTS(VEK_TEST_COUNT_OPENGL_ENTRY)
#undef VEK_TEST_COUNT_OPENGL_ENTRY
    return set;
}

// The window-system functions that are set, in list order.
inline std::vector<std::string> openGLWindowSystemFunctionsSet()
{
    std::vector<std::string> names;
#define VEK_TEST_COLLECT_SET_FUNCTION(p_type, p_name) \
    if (vek::p_name != nullptr) {                     \
        names.push_back(#p_name);                     \
    }
    VEK_OPENGL_GL_LIBRARY_FUNCTIONS(VEK_TEST_COLLECT_SET_FUNCTION)
    VEK_OPENGL_WAYLAND_EGL_FUNCTIONS(VEK_TEST_COLLECT_SET_FUNCTION)
    VEK_OPENGL_EGL_FUNCTIONS(VEK_TEST_COLLECT_SET_FUNCTION)
#undef VEK_TEST_COLLECT_SET_FUNCTION
    return names;
}

// The messages the initialiser logged on this module since the capture
// began, each checked to be a warning without echo.
inline std::vector<std::string> openGLInitializerMessages()
{
    std::vector<std::string> messages;
    for (const LoggedLine& line : loggedLines()) {
        if (line.m_module != "lib_openGL") {
            continue;
        }
        EXPECT_EQ(kOpenGLInitializeSignature, line.m_function) << line.m_message;
        EXPECT_EQ(2, line.m_level) << line.m_message;
        EXPECT_EQ(0, line.m_echo) << line.m_message;
        messages.push_back(line.m_message);
    }
    return messages;
}

inline bool_t startOpenGLModuleFor(CoreSetup& p_setup)
{
    p_setup->m_libOpenGLInitialize = &vek::libOpenGLInitialize;
    return p_setup->libOpenGLInitialize();
}

// Nothing loaded, nothing set, no deinitialiser queued.
inline void expectOpenGLUnloaded(const CoreSetup& p_setup)
{
    for (uint32_t library = 0; library <= vek::VEK_OPENGL_LIBRARY_EGL; ++library) {
        EXPECT_EQ(nullptr, vek::openGLGetLibraryHandle(vek::OpenGLLibraryEnum(library))) << library;
    }
    EXPECT_EQ(std::vector<std::string>(), openGLWindowSystemFunctionsSet());
    EXPECT_EQ(0u, openGLTableEntriesSet());
    EXPECT_FALSE(vek_openGLIsLinked());
    EXPECT_TRUE(p_setup->m_deinitializeFunctions.isEmpty() ||
                p_setup->m_deinitializeFunctions.front() != &vek::openGLDeinitialize);
}

}  // namespace vek_test

#endif
