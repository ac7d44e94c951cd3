// The Vulkan device of the tests: lavapipe as the only driver, the Khronos
// validation layer logging its errors to a file, a real X11 window of the
// system module on VEK_TEST_X_DISPLAY and a VulkanGraphicsDevice created by
// its class name and initialised for that window. Any validation error
// fails the test at teardown (the lines are printed).
//
//     class MyTest : public vek_test::VulkanDeviceTest {};
//     TEST_F(MyTest, Works) { m_device->... }
//
// A test skips with the reason when there is no X server or no lavapipe.
// VulkanDeviceTest::initializeDevice runs initialize (and the upload of the
// default resources); tests that need another start set m_initializeInSetUp
// false.
#ifndef VEK_TEST_VULKAN_DEVICE_H
#define VEK_TEST_VULKAN_DEVICE_H

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <shaderc/shaderc.h>

#include "vek_common/base/vek_test_log_text.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_test_platform_files.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

// Why the Vulkan tests cannot run here, or empty when they can.
inline std::string vulkanDeviceSkipReason()
{
    const char* display = std::getenv("VEK_TEST_X_DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        return "no X server: VEK_TEST_X_DISPLAY is unset (scripts/test.sh starts one)";
    }
    if (access(lavapipeIcdFile().c_str(), R_OK) != 0) {
        return std::string("no lavapipe: ") + lavapipeIcdFile() + " is missing (package mesa-vulkan-drivers)";
    }
    return std::string();
}

// The validation layer's settings and error log of this process. The
// loader and the layer read their environment when an instance is made;
// the layer reads its settings file once per process and starts the log
// anew with each instance, so each test empties the log when it starts and
// reads it when it ends (a test program runs its tests one after another).
class VulkanValidationLog {
public:
    static VulkanValidationLog& instance()
    {
        static VulkanValidationLog s_log;
        return s_log;
    }

    // Forces lavapipe and enables the layer for the instances made from now.
    void enable()
    {
        setenv("VK_ICD_FILENAMES", lavapipeIcdFile().c_str(), 1);
        setenv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation", 1);
        setenv("VK_LAYER_SETTINGS_PATH", m_settingsFile.c_str(), 1);
        // The Wayland client library that the driver loads complains on every
        // instance without one (the folder is private, mode 0700).
        setenv("XDG_RUNTIME_DIR", m_directory.c_str(), 0);
        std::ofstream(m_logFile, std::ios::trunc).flush();
    }

    // The error lines logged since enable.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_logFile);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("Validation Error") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    const std::string& logFile() const { return m_logFile; }

private:
    VulkanValidationLog()
    {
        m_directory = m_folder.path();
        m_settingsFile = m_directory + "/vk_layer_settings.txt";
        m_logFile = m_directory + "/validation.log";
        std::ofstream settings(m_settingsFile);
        settings << "khronos_validation.report_flags = error\n"
                 << "khronos_validation.debug_action = VK_DBG_LAYER_ACTION_LOG_MSG\n"
                 << "khronos_validation.log_filename = " << m_logFile << "\n";
    }
    ~VulkanValidationLog()
    {
        // VEK_TEST_KEEP_VALIDATION_LOG keeps the log to look at afterwards.
        if (std::getenv("VEK_TEST_KEEP_VALIDATION_LOG") != nullptr) {
            std::remove(m_settingsFile.c_str());
            m_folder.keep();
        }
    }

    TemporaryDirectory m_folder{"vek_vulkan_test"};
    std::string m_directory;
    std::string m_settingsFile;
    std::string m_logFile;
};

// glslang keeps the tables of its built-in functions while any shaderc
// compiler exists, and each device's compiler ends with its device: one held
// for the whole test program spares every device after the first building
// them again (about a fifth of a device test's time under the sanitizers).
inline void keepShaderCompilerTables()
{
    static const shaderc_compiler_t s_compiler = shaderc_compiler_initialize();
    (void)s_compiler;
}

// The validation log on, and the shader compiler and Vulkan modules started
// in p_data.
inline bool_t startValidatedVulkanModules(vek::ApplicationData* p_data)
{
    VulkanValidationLog::instance().enable();
    keepShaderCompilerTables();
    p_data->m_libShadercInitialize = &vek::libShadercInitialize;
    p_data->m_libVulkanInitialize = &vek::libVulkanInitialize;
    return p_data->libVulkanInitialize();
}

// A device for a run in a process of its own: the modules started as above
// and a device made by class name; null when the modules do not start.
inline vek::IGraphicsDevice* makeValidatedVulkanDevice(vek::ApplicationData* p_data)
{
    if (!startValidatedVulkanModules(p_data)) {
        return nullptr;
    }
    return dynamic_cast<vek::VulkanGraphicsDevice*>(vek_createObjectFromName(vek::String("VulkanGraphicsDevice")));
}

// True when the validation log holds no error; the errors go to stderr.
inline bool printValidationErrors()
{
    const std::vector<std::string> errors = VulkanValidationLog::instance().errors();
    for (const std::string& line : errors) {
        std::fprintf(stderr, "validation: %s\n", line.c_str());
    }
    return errors.empty();
}

class VulkanDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string reason = vulkanDeviceSkipReason();
        if (!reason.empty()) {
            GTEST_SKIP() << reason;
        }
        VulkanValidationLog::instance().enable();
        keepShaderCompilerTables();
        std::string display(std::getenv("VEK_TEST_X_DISPLAY"));
        if (m_privateXServer) {
            display = programPrivateXDisplayName();
            ASSERT_FALSE(display.empty()) << "cannot start a private Xvfb";
        }
        m_x11.reset(new X11Setup(display));
        ASSERT_TRUE(m_x11->startDisplay()) << "cannot open the X display " << m_x11->m_name;
        ASSERT_TRUE(m_x11->startWindow(20, 30, m_windowWidth, m_windowHeight));
        vek::ApplicationData* data = m_x11->get();
        data->m_libShadercInitialize = &vek::libShadercInitialize;
        data->m_libVulkanInitialize = &vek::libVulkanInitialize;
        ASSERT_EQ(1, data->libVulkanInitialize()) << m_x11->logText();
        m_device = createDevice();
        ASSERT_NE(nullptr, m_device);
        if (m_initializeInSetUp) {
            ASSERT_EQ(1, initializeDevice()) << m_x11->logText();
        }
    }

    void TearDown() override
    {
        releaseDevice();
        if (m_x11 != nullptr) {
            if (!m_validationErrorsExpected) {
                for (const std::string& line : VulkanValidationLog::instance().errors()) {
                    ADD_FAILURE() << "validation: " << line;
                }
            }
        }
        m_x11.reset();
    }

    // A new device made through the class registry (count 0: the test owns it).
    vek::VulkanGraphicsDevice* createDevice()
    {
        vek::IObject* object = vek_createObjectFromName(vek::String("VulkanGraphicsDevice"));
        vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(object);
        if (device == nullptr && object != nullptr) {
            object->release();
        }
        return device;
    }

    // initialize for the test window, with the settings the program passes;
    // the uploads of the default resources have run when it succeeded.
    bool_t initializeDevice()
    {
        if (!m_device->initialize(m_x11->m_window, programSettings())) {
            return 0;
        }
        return m_device->flushPendingUploads();
    }

    static vek::GraphicsDeviceSettings programSettings()
    {
        vek::GraphicsDeviceSettings settings;
        settings.m_stencilBits = 0;
        settings.m_doubleBuffering = 1;
        settings.m_verticalSync = 1;
        return settings;
    }

    void releaseDevice()
    {
        if (m_device != nullptr) {
            m_device->release();
            m_device = nullptr;
        }
    }

    // What the log holds so far.
    std::string logText() const { return m_x11->logText(); }

    // Set before SetUp by tests that read the window's pixels back: on the
    // shared server another program's window may cover theirs.
    bool m_privateXServer = false;
    std::unique_ptr<X11Setup> m_x11;
    vek::VulkanGraphicsDevice* m_device = nullptr;
    bool m_initializeInSetUp = true;
    // The test window's size, set before SetUp.
    double m_windowWidth = 160;
    double m_windowHeight = 120;
    // Set by a test that makes validation errors on purpose (and checks them).
    bool m_validationErrorsExpected = false;
};

}  // namespace vek_test

#endif
