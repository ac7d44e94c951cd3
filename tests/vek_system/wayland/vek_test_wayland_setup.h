// The system module started for the Wayland tests, a Wayland display made
// by its class name, and a pump of its events; the fixture of a display
// started on the test compositor.
#ifndef VEK_TEST_WAYLAND_SETUP_H
#define VEK_TEST_WAYLAND_SETUP_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <optional>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_test_environment.h"

namespace vek_test {

class WaylandSetup : public CoreSetup {
public:
    WaylandSetup() : CoreSetup(false)
    {
        get()->m_systemInitialize = &vek::systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
        m_display = dynamic_cast<vek::WaylandSystemDisplay*>(
            vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
        EXPECT_NE(nullptr, m_display);
    }
    ~WaylandSetup()
    {
        if (m_display != nullptr) {
            m_display->release();
        }
    }

    // Pumps until p_done answers true, at most 3 s.
    bool pumpUntil(const std::function<bool()>& p_done)
    {
        for (int waited = 0; waited < 3000; waited += 2) {
            m_display->handleEvents();
            if (p_done()) {
                return true;
            }
            usleep(2000);
        }
        return false;
    }

    vek::WaylandSystemDisplay* m_display = nullptr;
};

// A display started on a test compositor with every global it binds but the
// optional pointer ones, without X11. The display closes before the
// compositor goes.
class StartedWaylandDisplay : public testing::Test {
protected:
    StartedWaylandDisplay()
        : m_noX11("DISPLAY", std::nullopt),
          m_compositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}, {"zwp_text_input_manager_v3"}})
    {
    }
    // The binds reach the compositor with the first pass's flush.
    void SetUp() override
    {
        ASSERT_EQ(1, m_setup.m_display->start(vek::String(), 0));
        ASSERT_TRUE(m_compositor.waitForLog("wl_seat.get_keyboard", [this] { pump(); }));
    }

    void pump() { m_setup.m_display->handleEvents(); }

    ScopedEnvironmentVariable m_noX11;
    TestCompositor m_compositor;
    WaylandSetup m_setup;
};

}  // namespace vek_test

#endif
