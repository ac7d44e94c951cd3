// The life of the framework's X11 connections: displays started and released
// on several threads at once, a new connection at the address of one the
// program closed itself, and a lost connection's release.
#include "vek_system/x11/vek_x11_connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <unistd.h>

#include "vek_common/system/vek_system_functions.h"
#include "vek_system/x11/vek_test_server_loss.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_test_x_proxy.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_test_environment.h"

// Xlibint.h's declaration: its macros (min, max, ...) would reach the other
// files compiled with this one.
extern "C" int (*XESetCloseDisplay(Display*, int, int (*)(Display*, XExtCodes*)))(Display*, XExtCodes*);

namespace test_x11_connection {

using namespace vek;
using namespace vek_test;

namespace {

// A request the connections of these tests make only to be cut at.
constexpr uint8_t kNoOperation = 127;

// Exit statuses of the children below.
enum ChildEnd { kEnded = 0, kStartFailed = 1, kNoLoss = 2, kOtherAddress = 3 };

// A connection of the program's own, closed by Xlib alone after it drew an
// X error or lost its server (through p_proxy), and a display started
// after it: the display must start. (The allocator gives the display the
// address of the connection closed just before.)
[[noreturn]] void startAfterTheProgramsOwnConnection(const std::string& p_server, bool p_lost)
{
    X11Setup setup(p_server);
    std::unique_ptr<XServerGoneAtRequest> proxy;
    if (p_lost) {
        proxy.reset(new XServerGoneAtRequest(p_server, XServerCut{{}, kNoOperation, 0}));
    }
    Display* own = XOpenDisplay(p_lost ? proxy->name().c_str() : p_server.c_str());
    if (own == nullptr) {
        _exit(kStartFailed);
    }
    if (p_lost) {
        vek_keepX11ConnectionOnIOError(own);
        XNoOp(own);
        XSync(own, False);
        if (!vek_isX11ConnectionLost(own)) {
            _exit(kNoLoss);
        }
    } else {
        XMapWindow(own, 0x7ffffff0);
        XSync(own, False);
        if (vek_getX11ErrorCount(own) == 0) {
            _exit(kNoLoss);
        }
    }
    const void* closed = own;
    XCloseDisplay(own);
    if (!setup.startDisplayAndWindowAlone()) {
        std::fprintf(stderr, "%s", setup.logText().c_str());
        _exit(kStartFailed);
    }
    if (reinterpret_cast<const void*>(setup.m_display->getOSDisplay()) != closed) {
        _exit(kOtherAddress);
    }
    _exit(setup.m_display->handleEvents() ? kEnded : kStartFailed);
}

int g_closeHookCalls = 0;

int countCloseHook(Display*, XExtCodes*)
{
    ++g_closeHookCalls;
    return 0;
}

}  // namespace

// Four threads each start a display on one server, draw an X error on it,
// pump it and release it, again and again: the extension libraries' lists
// of connections stay whole (they were corrupted within a few rounds).
TEST(X11Connection, DisplaysStartAndGoOnFourThreadsAtOnce)
{
    X11Setup setup;
    if (!setup.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", "vek-test-no-such-socket");
    std::vector<int> started(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < started.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 60; ++round) {
                ISystemDisplay* display = vek_system_startSystemDisplay(String(setup.m_name.c_str()), 0);
                if (display == nullptr) {
                    continue;
                }
                Display* connection = reinterpret_cast<Display*>(display->getOSDisplay());
                XMapWindow(connection, 0x7ffffff0);
                XSync(connection, False);
                started[t] += display->handleEvents() && vek_getX11ErrorCount(connection) == 1 ? 1 : 0;
                display->release();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::vector<int>(4, 60), started);
}

// A connection the program opens and closes itself leaves its error record,
// or its loss mark, at its address; a display started next at that address
// starts clean. (In a child whose allocator reuses freed memory at once, as
// the system's does; the sanitizer's holds it back by default.)
TEST(X11Connection, ADisplayStartsCleanAtTheAddressOfAConnectionTheProgramClosed)
{
    const std::string server = testXDisplayName(false);
    if (server.empty()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironmentVariable reuse(
        "ASAN_OPTIONS", (options != nullptr ? std::string(options) + ":" : std::string()) +
                            "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "a loss mark" : "an error record");
        EXPECT_EXIT(startAfterTheProgramsOwnConnection(server, lost), testing::ExitedWithCode(kEnded), "");
    }
}

// A lost connection's release runs none of the libraries' close hooks (a
// driver's would tear down what its failed calls left in use) and keeps it
// open; a whole one's closes it.
TEST(X11Connection, ALostConnectionIsKeptOpenAtItsRelease)
{
    PrivateXvfb server("96");
    if (server.name().empty()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "whole");
        XServerGoneAtRequest proxy(server.name(), XServerCut{{}, kNoOperation, 0});
        X11Setup setup(proxy.name());
        ASSERT_TRUE(setup.startDisplayAndWindowAlone());
        Display* connection = reinterpret_cast<Display*>(setup.m_display->getOSDisplay());
        XESetCloseDisplay(connection, XAddExtension(connection)->extension, &countCloseHook);
        if (lost) {
            XNoOp(connection);
            ASSERT_TRUE(pumpUntilItFails(setup.m_display));
        }
        const uint32_t kept = vek_getKeptLostX11ConnectionCount();
        g_closeHookCalls = 0;
        StepWatchdog watchdog;
        releaseWindowAndDisplayWithin(watchdog, setup.m_window, setup.m_display);
        EXPECT_EQ(lost ? 0 : 1, g_closeHookCalls);
        EXPECT_EQ(kept + (lost ? 1 : 0), vek_getKeptLostX11ConnectionCount());
    }
}

}  // namespace test_x11_connection
