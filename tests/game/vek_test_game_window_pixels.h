// What the game's pixel tests share: a window of a chosen size on the
// shared private X server and a graphics context drawing into it through
// the Vulkan device (lavapipe, validation layer on), its viewport and
// scissor the whole window. A suite whose keepsWindow() answers true makes
// them once: each test after the first gets them back with the context's
// drawable, viewport and scissor set again and the window's title and
// pointer as they were made; the suite's end releases them.
#ifndef VEK_TEST_GAME_WINDOW_PIXELS_H
#define VEK_TEST_GAME_WINDOW_PIXELS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/vek_test_game_x_server.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_test_owned.h"

namespace vek_test {

struct GameWindowSize {
    uint32_t m_width;
    uint32_t m_height;
};

// What a suite that keeps its window holds between its tests.
struct KeptGameWindow {
    std::unique_ptr<X11Setup> m_x11;
    vek::VulkanGraphicsDevice* m_device = nullptr;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
    GameWindowSize m_size = {0, 0};
    std::string m_title;
    bool_t m_pointerShown = 0;
    // Releases what the suite made over the context, before the context goes.
    std::function<void()> m_beforeRelease;

    static KeptGameWindow& instance()
    {
        static KeptGameWindow s_kept;
        return s_kept;
    }

    // Releases the drawable, the context, the device and the window in that
    // order; the validation errors of their release fail the suite.
    void release()
    {
        if (m_beforeRelease) {
            m_beforeRelease();
            m_beforeRelease = nullptr;
        }
        vek_test::releaseHeld(m_drawable);
        vek_test::releaseHeld(m_context);
        vek_test::releaseHeld(m_device);
        if (m_x11 != nullptr) {
            for (const std::string& line : VulkanValidationLog::instance().errors()) {
                ADD_FAILURE() << "validation: " << line;
            }
            m_x11.reset();
        }
    }
};

class GameWindowPixelsTest : public VulkanDeviceTest {
protected:
    virtual GameWindowSize windowSize() const = 0;
    // The context's settings beyond the program's own.
    virtual void adjustSettings(vek::GraphicsDeviceSettings&) const {}
    // true: the window, device, context and drawable serve the suite's tests.
    virtual bool keepsWindow() const { return false; }

    static void TearDownTestSuite() { KeptGameWindow::instance().release(); }

    void SetUp() override
    {
        if (keepsWindow() && takeKeptWindow()) {
            return;
        }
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
        m_madeTitle = m_x11->m_window->getTitle().getData();
        m_madePointerShown = m_x11->m_window->isPointerCursorShown();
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
        m_windowKept = false;
    }

    void TearDown() override
    {
        if (keepsWindow() && m_drawable != nullptr && !m_validationErrorsExpected) {
            keepWindow();
            return;
        }
        if (keepsWindow()) {
            // What the suite made over this context goes with it.
            KeptGameWindow& kept = KeptGameWindow::instance();
            if (kept.m_beforeRelease) {
                kept.m_beforeRelease();
                kept.m_beforeRelease = nullptr;
            }
        }
        vek_test::releaseHeld(m_drawable);
        vek_test::releaseHeld(m_context);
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
    // Whether this test got the window of an earlier one.
    bool m_windowKept = false;

private:
    // The window's title and pointer as it was made.
    std::string m_madeTitle;
    bool_t m_madePointerShown = 0;

    // The kept window back for this test, as a new one starts; false when
    // there is none of this size.
    bool takeKeptWindow()
    {
        KeptGameWindow& kept = KeptGameWindow::instance();
        const GameWindowSize size = windowSize();
        if (kept.m_x11 == nullptr || kept.m_size.m_width != size.m_width || kept.m_size.m_height != size.m_height) {
            kept.release();
            return false;
        }
        VulkanValidationLog::instance().enable();
        m_x11 = std::move(kept.m_x11);
        m_device = kept.m_device;
        m_context = kept.m_context;
        m_drawable = kept.m_drawable;
        kept.m_device = nullptr;
        kept.m_context = nullptr;
        kept.m_drawable = nullptr;
        m_x11->m_window->setTitle(vek::String(kept.m_title.c_str()));
        m_x11->m_window->applyTitle();
        m_x11->m_window->showPointerCursor(kept.m_pointerShown);
        // What the last test left queued goes before this one starts.
        m_x11->m_display->handleEvents();
        EXPECT_EQ(1, m_context->setDrawableForRendering(m_drawable)) << logText();
        const vek::Rect<int> whole(0, 0, int(size.m_width), int(size.m_height));
        m_context->setViewport(whole);
        m_context->setScissor(whole);
        m_windowKept = true;
        return true;
    }

    // This test's validation errors reported, the window kept for the next.
    void keepWindow()
    {
        for (const std::string& line : VulkanValidationLog::instance().errors()) {
            ADD_FAILURE() << "validation: " << line;
        }
        VulkanValidationLog::instance().enable();
        KeptGameWindow& kept = KeptGameWindow::instance();
        if (!m_windowKept) {
            kept.m_size = windowSize();
            kept.m_title = m_madeTitle;
            kept.m_pointerShown = m_madePointerShown;
        }
        kept.m_x11 = std::move(m_x11);
        kept.m_device = m_device;
        kept.m_context = m_context;
        kept.m_drawable = m_drawable;
        m_device = nullptr;
        m_context = nullptr;
        m_drawable = nullptr;
    }
};

}  // namespace vek_test

#endif
