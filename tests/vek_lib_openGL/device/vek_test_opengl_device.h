// The OpenGL device of the tests: llvmpipe through GLX on an X11 window of
// the system module (the shared test server, or a private Xvfb for tests
// that read pixels back), an OpenGLDevice made by its class name and
// initialised with the program's settings, and the context's debug output
// hooked synchronously: any GL error fails the test at teardown.
//
//     class MyTest : public vek_test::OpenGLDeviceTest {};
//     TEST_F(MyTest, Works) { m_device->... }
//
// A test skips when no X server can be had. Tests that need another start
// set m_initializeInSetUp false and call initializeDevice themselves.
#ifndef VEK_TEST_OPENGL_DEVICE_H
#define VEK_TEST_OPENGL_DEVICE_H

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/vek_lib_openGL_initialize.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_test_x_display.h"

namespace vek_test {

// The error messages the debug output of the current context reported.
class OpenGLDebugLog {
public:
    static OpenGLDebugLog& instance()
    {
        static OpenGLDebugLog s_log;
        return s_log;
    }

    // Hooks the current context (synchronous output, every message).
    void hook()
    {
        if (!vek_openGLIsLinked()) {
            return;
        }
        vek::glEnable(GL_DEBUG_OUTPUT);
        vek::glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        vek::glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
        vek::glDebugMessageCallback(&OpenGLDebugLog::onMessage, this);
    }

    std::vector<std::string> takeErrors()
    {
        std::vector<std::string> errors;
        errors.swap(m_errors);
        return errors;
    }

private:
    static void onMessage(GLenum, GLenum p_type, GLuint p_id, GLenum, GLsizei p_length, const GLchar* p_message,
                          const void* p_log)
    {
        if (p_type != GL_DEBUG_TYPE_ERROR) {
            return;
        }
        OpenGLDebugLog* log = static_cast<OpenGLDebugLog*>(const_cast<void*>(p_log));
        const std::string text = p_length > 0 ? std::string(p_message, size_t(p_length)) : std::string(p_message);
        log->m_errors.push_back("GL error " + std::to_string(p_id) + ": " + text);
    }

    std::vector<std::string> m_errors;
};

// Keeps Mesa's DRI driver (opened by its full path when a context is made,
// closed with the display) mapped until the process ends, so that the leak
// checker can still name it in its report (see the suppressions file).
inline void keepGLDriverMapped()
{
    dl_iterate_phdr(
        [](dl_phdr_info* p_info, size_t, void*) {
            const char* name = p_info->dlpi_name;
            if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// The settings the program passes (depth 32, no stencil, double buffering).
inline vek::GraphicsDeviceSettings openGLProgramSettings()
{
    vek::GraphicsDeviceSettings settings;
    settings.m_depthBits = 32;
    settings.m_stencilBits = 0;
    settings.m_doubleBuffering = 1;
    return settings;
}

// The OpenGL module started for p_data.
inline bool_t startOpenGLModule(vek::ApplicationData* p_data)
{
    p_data->m_libOpenGLInitialize = &vek::libOpenGLInitialize;
    return p_data->libOpenGLInitialize();
}

// A new device made through the class registry (count 0: the caller owns it).
inline vek::OpenGLDevice* createOpenGLDevice()
{
    vek::IObject* object = vek_createObjectFromName(vek::String("OpenGLDevice"));
    vek::OpenGLDevice* device = dynamic_cast<vek::OpenGLDevice*>(object);
    if (device == nullptr && object != nullptr) {
        object->release();
    }
    return device;
}

class OpenGLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string display = testXDisplayName(false);
        if (m_privateXServer) {
            display = programPrivateXDisplayName();
        }
        if (display.empty()) {
            GTEST_SKIP() << testXDisplaySkipReason();
        }
        m_x11.reset(new X11Setup(display));
        ASSERT_TRUE(m_x11->startDisplay()) << "cannot open the X display " << m_x11->m_name;
        ASSERT_TRUE(m_x11->startWindow(20, 30, m_windowWidth, m_windowHeight));
        ASSERT_EQ(1, startOpenGLModule(m_x11->get())) << m_x11->logText();
        m_device = createOpenGLDevice();
        ASSERT_NE(nullptr, m_device);
        if (m_initializeInSetUp) {
            ASSERT_EQ(1, initializeDevice()) << logText();
        }
    }

    void TearDown() override
    {
        if (m_device != nullptr) {
            m_device->release();
            m_device = nullptr;
        }
        for (const std::string& error : OpenGLDebugLog::instance().takeErrors()) {
            if (!m_glErrorsExpected) {
                ADD_FAILURE() << error;
            }
        }
        m_x11.reset();
    }

    // initialize for the test window with p_settings; the debug output is
    // hooked when it succeeded.
    bool_t initializeDevice(const vek::GraphicsDeviceSettings& p_settings = openGLProgramSettings())
    {
        const bool_t initialized = m_device->initialize(m_x11->m_window, p_settings);
        if (initialized) {
            OpenGLDebugLog::instance().hook();
            keepGLDriverMapped();
        }
        return initialized;
    }

    std::string logText() const { return m_x11->logText(); }

    // Set before SetUp by tests that read the window's pixels back.
    bool m_privateXServer = false;
    bool m_initializeInSetUp = true;
    double m_windowWidth = 160;
    double m_windowHeight = 120;
    // Set by a test that makes GL errors on purpose (and checks them).
    bool m_glErrorsExpected = false;
    std::unique_ptr<X11Setup> m_x11;
    vek::OpenGLDevice* m_device = nullptr;
};

}  // namespace vek_test

#endif
