// The Xlib clipboard manager on a private X server: its thread with a
// private display from the system module's start-up and a hidden track
// window, the forwarded operations before and after start, start twice, no
// X server, the track windows' numbers and set-up, strings with xclip and
// the update callback, the suppression of self-made updates, restart, a
// pump that fails, the assertions, and the X11 display that hands managers
// out. The thread's display is the default one
// (DISPLAY); where a test needs a failing display, the name
// "X11SystemDisplay" makes a test display built on the X11 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_xlib_clipboard_manager.h"

namespace test_xlib_clipboard_manager {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kSuppressed = "X11 clipboard manager: suppress self-generated clipboard update";

// What the update callback saw; written on the manager thread.
struct Seen {
    std::atomic<int> m_calls{0};
    std::atomic<bool> m_onOtherThread{false};
    IClipboardManager* m_manager = nullptr;
    long m_testThread = 0;
    bool m_readString = false;
    std::string m_string;  // read through the manager by the first call, when asked
};
Seen* g_seen = nullptr;

void onClipboardUpdate(IClipboardManager* p_manager)
{
    g_seen->m_manager = p_manager;
    g_seen->m_onOtherThread = vek_getCurrentThreadID() != g_seen->m_testThread;
    if (g_seen->m_readString && g_seen->m_calls.load() == 0) {
        String text;
        p_manager->getStringFromClipboard(text);
        g_seen->m_string = text.getData();
    }
    ++g_seen->m_calls;
}

}  // namespace

TEST(XlibClipboardManager, ImplementationAndRegistration)
{
    ClipboardSetup setup;
    expectClipboardManagerImplementation<XlibClipboardManager>("XlibClipboardManager", "xlib", 2u);
}

// The X11 display hands out managers that keep it: the display outlives
// its own release while a manager holds it.
TEST(XlibClipboardManager, CreatedByTheX11Display)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    ISystemDisplay* display = dynamic_cast<ISystemDisplay*>(vek_createObjectFromName(String("X11SystemDisplay")));
    ASSERT_NE(nullptr, display);
    ASSERT_EQ(1, display->start(String(setup.m_name.c_str()), 0));
    IClipboardManager* manager = display->createClipboardManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_NE(nullptr, dynamic_cast<XlibClipboardManager*>(manager));
    EXPECT_EQ(display, manager->getSystemDisplay());
    display->release();
    EXPECT_NE(0u, manager->getSystemDisplay()->getOSDisplay());
    manager->release();
}

// Before start every operation refuses with one warning; start works, a
// second one is refused and leaves the running thread alone, and the
// operations then reach the track window.
TEST(XlibClipboardManager, StartAndRefusals)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibClipboardManager* manager = new XlibClipboardManager();
    expectEveryOperationRefused(setup, manager);
    expectStartWorksOnce(setup, manager);
    manager->release();
}

// Without an X server start still answers true, after the thread's
// warning; the manager has no track window, so the operations refuse, and
// the thread object stays: a second start is refused.
TEST(XlibClipboardManager, NoXServer)
{
    ClipboardSetup setup;
    setenv("DISPLAY", ":5999", 1);
    XlibClipboardManager* manager = new XlibClipboardManager();
    const size_t mark = setup.logText().size();
    EXPECT_EQ(1, manager->start());
    const std::string log = setup.logSince(mark);
    EXPECT_EQ(1u, countOf(log, "static uint32_t vek::XlibClipboardManager::threadFunc(void*) - Unable to start default "
                               "display\n"))
        << log;
    expectRefusalsWithoutTrackWindow(setup, manager);
    manager->release();
}

// The first track window of a process gets 1, the next 2; a restart makes a
// new window with the next number. Read in a process of their own.
TEST(XlibClipboardManagerDeathTest, TrackWindowNumbersOfAProcess)
{
    expectTrackWindowNumbersOfAProcess<XlibClipboardManager>([](XlibClipboardManager* p_manager) {
        p_manager->restart();
        return true;
    });
}

// The track window as the thread configured it: named, undecorated,
// hidden, monitored, with the manager's callback and named pointer.
TEST(XlibClipboardManager, TrackWindowSetUp)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibClipboardManager* manager = new XlibClipboardManager();
    ASSERT_EQ(1, manager->start());
    expectTrackWindowHookedUp(manager);
    manager->m_mutex.lock();
    IWindow* window = manager->m_trackWindow;
    if (window != nullptr) {
        EXPECT_STREQ("ClipboardManagerWindow", window->getTitle().getData());
        EXPECT_EQ(0, window->isDecorated());
        EXPECT_EQ(0, window->isVisible());
    }
    manager->m_mutex.unlock();
    manager->release();
}

// Strings both ways with xclip through the manager; our own publish does
// not reach the update callback, xclip taking the clipboard does, on the
// manager thread, and the callback reads xclip's string through the manager.
TEST(XlibClipboardManager, StringsWithXclipAndTheUpdateCallback)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    Seen seen;
    seen.m_testThread = vek_getCurrentThreadID();
    seen.m_readString = true;
    g_seen = &seen;
    XlibClipboardManager* manager = new XlibClipboardManager();
    manager->setClipboardUpdateCallback(&onClipboardUpdate);
    ASSERT_EQ(1, manager->start());
    // Past an owner check (every 250 ms) while the manager owns the clipboard.
    ASSERT_EQ(1, manager->setStringToClipboard(String("own")));
    usleep(300000);
    EXPECT_EQ(0, seen.m_calls.load());
    expectStringRoundTripWithXclip(manager, setup.m_name,
                                   [&] { EXPECT_TRUE(waitFor([&] { return seen.m_calls.load() > 0; })); });
    manager->release();
    EXPECT_TRUE(seen.m_onOtherThread.load());
    EXPECT_EQ("xclip text", seen.m_string);
    g_seen = nullptr;
}

// Changes reported during a pump pass reach the callback after it, on the
// manager thread, unless a self-made update is expected: a count swallows
// that many changes (each decrements it), a time ahead swallows without
// counting; each swallowed change logs the INFO line (the log folds
// repeated lines: only its presence is checked).
TEST(XlibClipboardManager, SelfMadeUpdatesAreSwallowed)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    struct Case {
        const char* m_label;
        uint32_t m_suppressed;
        int64_t m_untilFromNowNanoseconds;
        int m_reports;
        int m_delivered;
        bool m_swallows;
    };
    const Case cases[] = {
        {"nothing expected", 0, 0, 2, 2, false},
        {"two counted, time past", 2, -1000000000, 3, 1, true},
        {"time ahead, no count", 0, 1000000000, 1, 0, true},
    };
    setup.get()->setLogLevel(LOG_LEVEL_INFO);
    XlibClipboardManager* manager = new XlibClipboardManager();
    ASSERT_EQ(1, manager->start());
    Seen seen;
    seen.m_testThread = vek_getCurrentThreadID();
    g_seen = &seen;
    manager->m_mutex.lock();
    manager->setClipboardUpdateCallback(&onClipboardUpdate);
    manager->m_mutex.unlock();
    for (const Case& item : cases) {
        seen.m_calls = 0;
        const int64_t now = static_cast<int64_t>(vek_getMonotonicTimeNanoseconds());
        exchange(manager->m_suppressedUpdates.m_value, item.m_suppressed);
        exchange(manager->m_suppressUpdatesUntil.m_value,
                 static_cast<uint64_t>(item.m_untilFromNowNanoseconds == 0 ? 0 : now + item.m_untilFromNowNanoseconds));
        // A line of its own, so that the case's first INFO line is not folded into the last one.
        vek_log("test", 0, 2, __PRETTY_FUNCTION__, "case: %s", item.m_label);
        const size_t mark = setup.logText().size();
        for (int report = 0; report < item.m_reports; ++report) {
            reportClipboardChange(manager);
        }
        // Taken by the next pass, delivered before its pause.
        EXPECT_TRUE(waitFor([&] { return manager->m_clipboardChanges.load() == 0; })) << item.m_label;
        usleep(50000);
        EXPECT_EQ(item.m_delivered, seen.m_calls.load()) << item.m_label;
        EXPECT_EQ(0u, manager->m_suppressedUpdates.load()) << item.m_label;
        EXPECT_EQ(item.m_swallows ? 1u : 0u, std::min<size_t>(1, countOf(setup.logSince(mark), kSuppressed)))
            << item.m_label;
    }
    EXPECT_TRUE(seen.m_onOtherThread.load());
    EXPECT_EQ(static_cast<IClipboardManager*>(manager), seen.m_manager);
    manager->release();
    g_seen = nullptr;
}

// Restart without a thread does nothing; with one it ends it and starts a
// new thread with a new track window. Clear shuts the thread down and
// leaves a manager as constructed, which starts again.
TEST(XlibClipboardManager, Restart)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibClipboardManager* manager = new XlibClipboardManager();
    const size_t mark = setup.logText().size();
    manager->restart();
    EXPECT_EQ(nullptr, manager->m_thread);
    EXPECT_EQ(nullptr, manager->m_trackWindow);
    EXPECT_EQ(setup.logText().size(), mark);

    ASSERT_EQ(1, manager->start());
    const std::string before = trackWindowApplicationId(manager);
    manager->restart();
    EXPECT_NE(nullptr, manager->m_thread);
    EXPECT_EQ(0u, manager->m_stopThread.load());
    const std::string after = trackWindowApplicationId(manager);
    EXPECT_FALSE(after.empty());
    EXPECT_NE(before, after);

    exchange(manager->m_suppressedUpdates.m_value, 3u);
    exchange(manager->m_suppressUpdatesUntil.m_value, uint64_t(5));
    manager->clear();
    EXPECT_EQ(nullptr, manager->m_thread);
    EXPECT_EQ(nullptr, manager->m_trackWindow);
    EXPECT_EQ(0u, manager->m_suppressedUpdates.load());
    EXPECT_EQ(0u, manager->m_suppressUpdatesUntil.load());
    ASSERT_EQ(1, manager->start());
    EXPECT_TRUE(hasTrackWindow(manager));
    manager->release();
}

// The pump failing ends the thread, which releases its window: the
// operations refuse and start is refused, restart brings it back.
TEST(XlibClipboardManager, PumpThatFails)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    setup.replaceX11Display(&makeTestX11Display);
    XlibClipboardManager* manager = new XlibClipboardManager();
    ASSERT_EQ(1, manager->start());
    expectFailingPumpEndsTheThread(setup, manager);

    g_testDisplayMode = TestDisplayMode::Working;
    manager->restart();
    EXPECT_TRUE(hasTrackWindow(manager));
    manager->release();
}

// A track window that does not start stays: start answers true, the
// operations reach the window (which answers for itself).
TEST(XlibClipboardManager, TrackWindowThatDoesNotStart)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    setup.replaceX11Display(&makeTestX11Display);
    g_testDisplayMode = TestDisplayMode::WindowDoesNotStart;
    XlibClipboardManager* manager = new XlibClipboardManager();
    size_t mark = setup.logText().size();
    ASSERT_EQ(1, manager->start());
    EXPECT_EQ(1u, countOf(setup.logSince(mark), "threadFunc(void*) - Unable to start the track window"));
    EXPECT_TRUE(hasTrackWindow(manager));
    mark = setup.logText().size();
    EXPECT_TRUE(callEveryClipboardOperation(manager));
    EXPECT_EQ(0u, countOf(setup.logSince(mark), kClipboardManagerNotInitialized));
    manager->release();
}

TEST(XlibClipboardManagerDeathTest, Assertions)
{
    expectMissingManagerAsserts<XlibClipboardManager>();
    if (programPrivateXDisplayName().empty()) {
        return;
    }
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ClipboardSetup setup(false);
            setup.replaceX11Display(&makeTestX11Display);
            g_testDisplayMode = TestDisplayMode::NoWindow;
            XlibClipboardManager* manager = new XlibClipboardManager();
            manager->start();
        },
        testing::ExitedWithCode(1), "assert\\(clipboardManager->m_trackWindow != NULL\\)");
}

}  // namespace test_xlib_clipboard_manager
