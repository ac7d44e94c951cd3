// The system module's display start with the Wayland display registered:
// weston reachable gives the Wayland display, none the X11 one, and a
// shared private start none at all.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/system/vek_system_functions.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_test_environment.h"

namespace test_wayland_start_system_display {

using namespace vek;
using namespace vek_test;

// Each test puts its environment variables in place before the start and tells the outcome from
// the returned display and the log. Here both weston's socket and its X server are reachable, so
// getting type 3 shows that Wayland is preferred, not merely the only choice left.
TEST(WaylandStartSystemDisplay, WestonGivesTheWaylandDisplay)
{
    const NestedWeston& weston = programNestedWeston();
    ASSERT_TRUE(weston.started()) << weston.failure();
    // libwayland looks up a WAYLAND_DISPLAY that is not an absolute path under XDG_RUNTIME_DIR, so
    // the two must name the same weston.
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", weston.runtimeFolder());
    ScopedEnvironmentVariable socket("WAYLAND_DISPLAY", weston.socket());
    ScopedEnvironmentVariable x11("DISPLAY", weston.xDisplayName());
    // A value inherited from the caller's environment could otherwise ask for the private display.
    ScopedEnvironmentVariable notPrivate("VEK_VIRTUAL_WAYLAND", std::nullopt);
    WaylandSetup setup;
    ISystemDisplay* display = vek_system_startSystemDisplay(String(), 0);
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(3u, display->getSystemDisplayType());
    EXPECT_EQ(std::string("WaylandSystemDisplay"), display->getClassName().getData());
    const WaylandSystemDisplay* wayland = vek_classObjectOf<WaylandSystemDisplay>(display);
    // The checks below read members of the concrete class, so a null here has to end the test.
    ASSERT_NE(nullptr, wayland);
    // weston offers everything but text input; the X server is weston's own.
    EXPECT_NE(nullptr, wayland->m_relativePointerManager);
    EXPECT_NE(nullptr, wayland->m_pointerConstraints);
    EXPECT_NE(nullptr, wayland->m_keyboard);
    EXPECT_NE(nullptr, wayland->m_x11Display);
    for (int pass = 0; pass < 10; ++pass) {
        EXPECT_EQ(1, display->handleEvents());
    }
    EXPECT_EQ(0u, setup.countInLog("Fallback to X11"));
    display->release();
}

// DISPLAY names a usable X server while the Wayland socket does not exist, so the start has to
// fail on Wayland first and then return type 2, the X11 display.
TEST(WaylandStartSystemDisplay, NoCompositorFallsBackToX11)
{
    const std::string x11Name = testXDisplayName(false);
    // Without an X server there is nothing to fall back to, so the test is skipped instead of
    // failing.
    if (x11Name.empty()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ScopedEnvironmentVariable socket("WAYLAND_DISPLAY", std::string("vek-no-such-socket"));
    ScopedEnvironmentVariable x11("DISPLAY", x11Name);
    ScopedEnvironmentVariable notPrivate("VEK_VIRTUAL_WAYLAND", std::nullopt);
    WaylandSetup setup;
    ISystemDisplay* display = vek_system_startSystemDisplay(String(), 0);
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(2u, display->getSystemDisplayType());
    // One message comes from the failed open and one from the fallback; a count of 1 for each
    // shows a single attempt.
    EXPECT_EQ(1u, setup.countInLog("Unable to open Wayland display default"));
    EXPECT_EQ(1u, setup.countInLog("Unable to start default display with Wayland. Fallback to X11"));
    display->release();
}

// A shared start with VEK_VIRTUAL_WAYLAND=1 needs the private Wayland
// display, which needs the portal: no display, and no X11 fallback.
TEST(WaylandStartSystemDisplay, SharedPrivateStartIsRefused)
{
    const NestedWeston& weston = programNestedWeston();
    ASSERT_TRUE(weston.started()) << weston.failure();
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", weston.runtimeFolder());
    ScopedEnvironmentVariable socket("WAYLAND_DISPLAY", weston.socket());
    // With a working X server on offer, the null result below means that the fallback was refused,
    // not that it failed.
    ScopedEnvironmentVariable x11("DISPLAY", weston.xDisplayName());
    ScopedEnvironmentVariable privateDisplay("VEK_VIRTUAL_WAYLAND", std::string("1"));
    WaylandSetup setup;
    EXPECT_EQ(nullptr, vek_system_startSystemDisplay(String(), 1));
    EXPECT_EQ(1u, setup.countInLog("Unable to start the private Wayland display"));
    EXPECT_EQ(0u, setup.countInLog("Fallback to X11"));
}

}  // namespace test_wayland_start_system_display
