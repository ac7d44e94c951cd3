// What the game's pixel tests share: a window of a chosen size on the
// shared private X server and a graphics context drawing into it through
// the Vulkan device (lavapipe, validation layer on), its viewport and
// scissor the whole window.
#ifndef VEK_TEST_GAME_WINDOW_PIXELS_H
#define VEK_TEST_GAME_WINDOW_PIXELS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/vek_test_game_x_server.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace vek_test {

struct GameWindowSize {
    uint32_t m_width;
    uint32_t m_height;
};

class GameWindowPixelsTest : public VulkanDeviceTest {
protected:
    virtual GameWindowSize windowSize() const = 0;
    // The context's settings beyond the program's own.
    virtual void adjustSettings(vek::GraphicsDeviceSettings&) const {}

    void SetUp() override
    {
        const char* exported = std::getenv("VEK_TEST_X_DISPLAY");
        if (exported == nullptr || exported[0] == '\0') {
            GTEST_SKIP() << vulkanDeviceSkipReason();
        }
        const std::string server = gameXDisplayName();
        if (server.empty()) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
        const GameWindowSize size = windowSize();
        {
            // The shared server is too small for these windows.
            ScopedEnvironmentVariable display("VEK_TEST_X_DISPLAY", server);
            m_windowWidth = size.m_width;
            m_windowHeight = size.m_height;
            m_initializeInSetUp = false;
            VulkanDeviceTest::SetUp();
        }
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_context = vek_createObject<vek::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        vek::GraphicsDeviceSettings settings = programSettings();
        adjustSettings(settings);
        ASSERT_EQ(1, m_context->initialize(m_x11->m_window, settings)) << logText();
        m_drawable = m_context->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable) << logText();
        ASSERT_EQ(1, m_context->setDrawableForRendering(m_drawable)) << logText();
        const vek::Rect<int> whole(0, 0, int(size.m_width), int(size.m_height));
        m_context->setViewport(whole);
        m_context->setScissor(whole);
    }

    void TearDown() override
    {
        if (m_drawable != nullptr) {
            m_drawable->release();
            m_drawable = nullptr;
        }
        if (m_context != nullptr) {
            m_context->release();
            m_context = nullptr;
        }
        VulkanDeviceTest::TearDown();
    }

    // The test's name, fit for a file name.
    std::string frameName() const
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& character : name) {
            character = character == '/' ? '_' : character;
        }
        return name;
    }

    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
};

}  // namespace vek_test

#endif
