// The Wayland display's check of its connection on the test compositor: what
// it reads stays for the pass, in order, whichever thread checks; the end of
// the connection it finds is the loss as the pass finds it (the connection
// marked, one ERROR with why, the application's end on its own thread), and
// the mark goes with the connection.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"

namespace test_wayland_connection_check {

using namespace vek;
using namespace vek_test;

namespace {

using StartedDisplay = StartedWaylandDisplay;

// xdg_wm_base's ping event.
constexpr uint32_t kPing = 0;

bool_t checkConnection(WaylandSystemDisplay* p_display, bool_t p_roundTrip)
{
    return p_display->getSystemDisplayReserved()->checkConnection(p_roundTrip);
}

int g_ends = 0;

void countEnd()
{
    ++g_ends;
}

}  // namespace

// The ping the check reads, also with its round trip, is answered only by
// the pass.
TEST_F(StartedDisplay, TheCheckLeavesTheEventsToThePass)
{
    m_compositor.sendEvent("xdg_wm_base", kPing, 7u);
    EXPECT_EQ(1, checkConnection(m_setup.m_display, 0));
    EXPECT_EQ(1, checkConnection(m_setup.m_display, 1));
    // The round trip's answer comes after every request made before it.
    EXPECT_FALSE(m_compositor.logged("xdg_wm_base.pong 7"));
    EXPECT_TRUE(m_compositor.waitForLog("xdg_wm_base.pong 7", [this] { pump(); }));
    EXPECT_EQ(0u, m_setup.countInLog("Display connection was lost"));
}

// A thread checking without a pause, with and without round trips, while
// the pass runs: every ping is answered once, in the order sent.
TEST_F(StartedDisplay, ChecksOnAnotherThreadKeepTheOrderOfTheEvents)
{
    constexpr uint32_t kPings = 300;
    std::atomic<bool> stop{false};
    std::atomic<int> failedChecks{0};
    std::thread checker([&] {
        for (uint32_t check = 0; !stop; ++check) {
            failedChecks += checkConnection(m_setup.m_display, check % 2) ? 0 : 1;
        }
    });
    m_compositor.clearLog();
    for (uint32_t ping = 1; ping <= kPings; ++ping) {
        m_compositor.sendEvent("xdg_wm_base", kPing, ping);
        if (ping % 20 == 0) {
            pump();
        }
    }
    EXPECT_TRUE(m_compositor.waitForLog("xdg_wm_base.pong " + std::to_string(kPings), [this] { pump(); }));
    stop = true;
    checker.join();
    EXPECT_EQ(0, failedChecks.load());
    std::vector<std::string> pongs;
    for (const std::string& line : m_compositor.log()) {
        if (line.find("xdg_wm_base.pong ") == 0) {
            pongs.push_back(line);
        }
    }
    ASSERT_EQ(size_t(kPings), pongs.size());
    for (uint32_t ping = 1; ping <= kPings; ++ping) {
        EXPECT_EQ("xdg_wm_base.pong " + std::to_string(ping), pongs[ping - 1]);
    }
}

namespace {

// Who finds the connection's end.
enum class Finder { Pass, Check, CheckWithRoundTrip, CheckOnAnotherThread };

struct LossCase {
    const char* m_name;
    bool m_compositorGoes;  // else an invalid-object error on the display object
    Finder m_finder;
};

const LossCase kLossCases[] = {
    {"compositor gone, the pass", true, Finder::Pass},
    {"compositor gone, a check", true, Finder::Check},
    {"compositor gone, a check with a round trip", true, Finder::CheckWithRoundTrip},
    {"compositor gone, a check on another thread", true, Finder::CheckOnAnotherThread},
    {"error, the pass", false, Finder::Pass},
    {"error, a check", false, Finder::Check},
    {"error, a check with a round trip", false, Finder::CheckWithRoundTrip},
    {"error, a check on another thread", false, Finder::CheckOnAnotherThread},
};

}  // namespace

// Whoever finds the end first marks the connection lost and tells why once;
// the application's end is taken by each finding on the thread that set it
// (a check on another thread only marks), and the passes after it fail. The
// mark goes when the display closes the connection.
TEST(WaylandConnectionCheck, TheEndFoundIsTheLossAsThePassFindsIt)
{
    ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
    vek_setLostDisplayConnectionEnd(&countEnd);
    for (const LossCase& loss : kLossCases) {
        SCOPED_TRACE(loss.m_name);
        g_ends = 0;
        std::unique_ptr<TestCompositor> compositor(
            new TestCompositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}}));
        WaylandSetup setup;
        ASSERT_EQ(1, setup.m_display->start(String(), 0));
        const void* connection = reinterpret_cast<const void*>(setup.m_display->getOSDisplay());
        EXPECT_EQ(1, checkConnection(setup.m_display, 1));
        std::string reason;
        if (loss.m_compositorGoes) {
            compositor.reset();
            reason = "the Wayland compositor closed it or went away";
        } else {
            compositor->postDisplayError(WL_DISPLAY_ERROR_INVALID_OBJECT, "invalid object 77");
            reason = "the Wayland compositor ended it with error 0 on wl_display@1: invalid object 77";
        }
        bool_t held = 1;
        switch (loss.m_finder) {
        case Finder::Pass:
            // The pass may see the compositor's going before it has gone.
            for (int pass = 0; pass < 1000 && held; ++pass) {
                held = setup.m_display->handleEvents();
                usleep(held ? 2000 : 0);
            }
            break;
        case Finder::Check:
        case Finder::CheckWithRoundTrip:
            for (int check = 0; check < 1000 && held; ++check) {
                held = checkConnection(setup.m_display, loss.m_finder == Finder::CheckWithRoundTrip);
                usleep(held ? 2000 : 0);
            }
            break;
        case Finder::CheckOnAnotherThread:
            std::thread([&] {
                for (int check = 0; check < 1000 && held; ++check) {
                    held = checkConnection(setup.m_display, 0);
                    usleep(held ? 2000 : 0);
                }
            }).join();
            break;
        }
        EXPECT_EQ(0, held);
        EXPECT_TRUE(vek_isDisplayConnectionLost(connection));
        const int endsByTheFinder = loss.m_finder == Finder::CheckOnAnotherThread ? 0 : 1;
        EXPECT_EQ(endsByTheFinder, g_ends);
        EXPECT_EQ(0, checkConnection(setup.m_display, 1));
        EXPECT_EQ(0, setup.m_display->handleEvents());
        EXPECT_EQ(endsByTheFinder + 2, g_ends);
        const std::vector<std::string> lines = setup.logLinesWith("Display connection was lost: ");
        ASSERT_EQ(1u, lines.size()) << setup.logText();
        EXPECT_NE(std::string::npos, lines[0].find("] ERROR system ")) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("Display connection was lost: " + reason)) << lines[0];
        setup.m_display->release();
        setup.m_display = nullptr;
        EXPECT_FALSE(vek_isDisplayConnectionLost(connection));
    }
    vek_setLostDisplayConnectionEnd(nullptr);
}

}  // namespace test_wayland_connection_check
