// The Wayland clipboard manager on a private X server: its thread with an
// X11 display and hidden track window of its own, the forwarded operations,
// start refusals and set-up failures, the track windows' numbers, the
// change notification after each pump pass, a loop that ends alone, strings
// both ways with xclip, transfers to stalled requestors that hold nothing,
// and the Wayland display that hands managers out.
// The thread's display is the default one (DISPLAY); where a test needs
// another display or window, the name "X11SystemDisplay" makes a test
// display built on the X11 one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include <unistd.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/display/vek_test_system_waits.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_clipboard_manager.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_system_display.h"
#include "vek_test_environment.h"

namespace test_wayland_clipboard_manager {

using namespace vek;
using namespace vek_test;

namespace {

// The output of a command, or empty.
std::string commandOutput(const std::string& p_command)
{
    std::string output;
    FILE* pipe = popen(p_command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    return output;
}

// What the update callback saw; written on the manager thread.
struct Seen {
    std::atomic<int> m_calls{0};
    std::atomic<bool> m_onOtherThread{false};
    std::atomic<bool> m_readAnswered{false};
    IClipboardManager* m_manager = nullptr;
    long m_testThread = 0;
};
Seen* g_seen = nullptr;

// Reads the clipboard through the manager, which the thread does not lock meanwhile.
void onClipboardUpdate(IClipboardManager* p_manager)
{
    g_seen->m_manager = p_manager;
    g_seen->m_onOtherThread = vek_getCurrentThreadID() != g_seen->m_testThread;
    String text;
    p_manager->getStringFromClipboard(text);
    p_manager->isStringAvailableFromClipboard();
    g_seen->m_readAnswered = true;
    ++g_seen->m_calls;
}

}  // namespace

TEST(WaylandClipboardManager, ImplementationAndRegistration)
{
    ClipboardSetup setup;
    expectClipboardManagerImplementation<WaylandClipboardManager>("WaylandClipboardManager", "wayland", 3u);
}

// Before any start, and after a start without an X server: every operation
// refuses with one warning; a later start with the server works, a second
// one is refused and leaves the running thread alone.
TEST(WaylandClipboardManager, StartAndRefusals)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    expectEveryOperationRefused(setup, manager);

    setenv("DISPLAY", ":5999", 1);
    const size_t mark = setup.logText().size();
    EXPECT_EQ(0, manager->start());
    EXPECT_EQ(nullptr, manager->m_thread);
    EXPECT_EQ(nullptr, manager->m_trackWindow);
    EXPECT_EQ(0u, manager->m_stopThread.load());
    const std::string log = setup.logSince(mark);
    EXPECT_EQ(1u, countOf(log, "static uint32_t vek::WaylandClipboardManager::threadFunc(void*) - Unable to start X11 "
                               "display for Wayland clipboard fallback"))
        << log;
    expectEveryOperationRefused(setup, manager);

    setenv("DISPLAY", setup.m_name.c_str(), 1);
    expectStartWorksOnce(setup, manager);
    manager->release();
}

// Each set-up step that fails: start answers false after the step's warning,
// and the manager starts once the step works again.
TEST(WaylandClipboardManager, SetUpFailures)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    struct Case {
        const char* m_label;
        ObjectAllocatorFunction m_display;
        TestDisplayMode m_mode;
        const char* m_warning;
    };
    const Case cases[] = {
        {"no display class", nullptr, TestDisplayMode::Working,
         "Unable to create X11SystemDisplay for Wayland clipboard fallback"},
        {"no window", &makeTestX11Display, TestDisplayMode::NoWindow,
         "Unable to create hidden X11 clipboard tracking window for Wayland"},
        {"window does not start", &makeTestX11Display, TestDisplayMode::WindowDoesNotStart,
         "Unable to start the track window"},
    };
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    for (const Case& item : cases) {
        setup.replaceX11Display(item.m_display);
        g_testDisplayMode = item.m_mode;
        const size_t mark = setup.logText().size();
        EXPECT_EQ(0, manager->start()) << item.m_label;
        EXPECT_EQ(nullptr, manager->m_thread) << item.m_label;
        EXPECT_EQ(nullptr, manager->m_trackWindow) << item.m_label;
        const std::string log = setup.logSince(mark);
        EXPECT_EQ(1u, countOf(log, std::string("threadFunc(void*) - ") + item.m_warning)) << item.m_label << "\n"
                                                                                           << log;
    }
    g_testDisplayMode = TestDisplayMode::Working;
    ASSERT_EQ(1, manager->start());
    EXPECT_TRUE(hasTrackWindow(manager));
    manager->release();
}

// The first track window of a process gets 1, the next 2: the numbers are
// read in a process of their own.
TEST(WaylandClipboardManagerDeathTest, TrackWindowNumbersOfAProcess)
{
    // A cleared manager starts again with the next number.
    expectTrackWindowNumbersOfAProcess<WaylandClipboardManager>([](WaylandClipboardManager* p_manager) {
        p_manager->clear();
        return p_manager->start() != 0;
    });
}

// What the X server holds of the track window: its class and title, its map
// state and the Motif hints of an undecorated window; and how the window is
// set up towards the manager.
TEST(WaylandClipboardManager, TrackWindowOnTheServer)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    ASSERT_EQ(1, manager->start());
    expectTrackWindowHookedUp(manager);
    manager->m_mutex.lock();
    IWindow* window = manager->m_trackWindow;
    const std::string id = window != nullptr ? window->getApplicationId().getData() : "";
    const uint64_t windowId = window != nullptr ? static_cast<uint64_t>(window->getOSWindow()) : 0;
    manager->m_mutex.unlock();
    ASSERT_FALSE(id.empty());
    ASSERT_NE(0u, windowId);

    const std::string target = " -display " + setup.m_name + " -id " + std::to_string(windowId);
    const std::string properties = commandOutput("xprop" + target + " WM_CLASS WM_NAME _MOTIF_WM_HINTS 2>&1");
    EXPECT_NE(std::string::npos, properties.find("WM_CLASS(STRING) = \"" + id + "\", \"" + id + "\""))
        << properties;
    EXPECT_NE(std::string::npos, properties.find("WM_NAME(STRING) = \"ClipboardManagerWindow\"")) << properties;
    EXPECT_NE(std::string::npos, properties.find("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0"))
        << properties;
    const std::string information = commandOutput("xwininfo" + target + " 2>&1");
    EXPECT_NE(std::string::npos, information.find("Map State: IsUnMapped")) << information;
    manager->release();
}

// Releasing a running manager ends its thread within a pump pass and its
// 20 ms pause, with the track window and the display released.
TEST(WaylandClipboardManager, ReleaseEndsTheThreadWithinAPass)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    for (int round = 0; round < 3; ++round) {
        WaylandClipboardManager* manager = new WaylandClipboardManager();
        ASSERT_EQ(1, manager->start());
        usleep(30000 + 7000 * round);
        const auto before = std::chrono::steady_clock::now();
        manager->release();
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
        EXPECT_LT(took.count(), 250) << "round " << round;
    }
}

// A change is counted during the pass and delivered after it, on the
// manager thread without the mutex held: the callback reads the clipboard
// through the manager. A change without a callback is dropped, not kept
// for a callback set later.
TEST(WaylandClipboardManager, UpdatesAfterThePass)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    Seen seen;
    seen.m_testThread = vek_getCurrentThreadID();
    g_seen = &seen;
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    ASSERT_EQ(1, manager->start());

    reportClipboardChange(manager);
    EXPECT_TRUE(waitFor([&] { return manager->m_clipboardChanges.load() == 0; }));
    // Set under the mutex, under which the thread reads it.
    manager->m_mutex.lock();
    manager->setClipboardUpdateCallback(&onClipboardUpdate);
    manager->m_mutex.unlock();
    usleep(100000);
    EXPECT_EQ(0, seen.m_calls.load());

    const size_t mark = setup.logText().size();
    reportClipboardChange(manager);
    reportClipboardChange(manager);
    EXPECT_TRUE(waitFor([&] { return seen.m_calls.load() == 2; }));
    usleep(60000);
    EXPECT_EQ(2, seen.m_calls.load());
    EXPECT_TRUE(seen.m_onOtherThread.load());
    EXPECT_TRUE(seen.m_readAnswered.load());
    EXPECT_EQ(static_cast<IClipboardManager*>(manager), seen.m_manager);
    manager->release();
    const std::string log = setup.logSince(mark);
    EXPECT_EQ(0u, countOf(log, kClipboardManagerNotInitialized)) << log;
    g_seen = nullptr;
}

// The X11 loop failing alone ends the thread, which releases its window: the
// operations refuse, a start is refused until clear, then it works again.
TEST(WaylandClipboardManager, LoopThatEndsAlone)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    setup.replaceX11Display(&makeTestX11Display);
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    ASSERT_EQ(1, manager->start());
    expectFailingPumpEndsTheThread(setup, manager);

    manager->clear();
    EXPECT_EQ(nullptr, manager->m_thread);
    g_testDisplayMode = TestDisplayMode::Working;
    ASSERT_EQ(1, manager->start());
    EXPECT_TRUE(hasTrackWindow(manager));
    manager->release();
}

// Strings both ways with xclip through the track window on X11.
TEST(WaylandClipboardManager, StringsWithXclip)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    ASSERT_EQ(1, manager->start());
    expectStringRoundTripWithXclip(manager, setup.m_name);
    manager->release();
}

// The track window serves INCR transfers from its thread's pump: 20
// requests of a client that never takes its answers hold neither the
// manager's operations nor xclip's paste meanwhile.
TEST(WaylandClipboardManager, StalledRequestorsHoldNoOperation)
{
    ClipboardSetup setup;
    REQUIRE_X_SERVER(setup);
    WaylandClipboardManager* manager = new WaylandClipboardManager();
    ASSERT_EQ(1, manager->start());
    std::string text(2 * 1048576 + 3, 'a');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    ASSERT_EQ(1, manager->setStringToClipboard(String(text.c_str())));
    SelectionRequestor stalled(setup.m_name);
    ASSERT_TRUE(stalled.ok());
    for (int i = 0; i < 20; ++i) {
        stalled.ask(stalled.atom("UTF8_STRING"), stalled.atom(("VEK_STALLED_" + std::to_string(i)).c_str()));
    }
    size_t answered = 0;
    for (int waited = 0; waited < 2000 && answered < 20; ++waited) {
        answered += stalled.takeAnswers().size();
        usleep(1000);
    }
    EXPECT_EQ(20u, answered);
    const auto start = std::chrono::steady_clock::now();
    String read;
    EXPECT_EQ(1, manager->getStringFromClipboard(read));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(text == read.getData());
    XclipRun out(setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish());
    EXPECT_TRUE(text == out.output());
    manager->release();
}

TEST(WaylandClipboardManagerDeathTest, ManagerMissingIsAnAssertion)
{
    expectMissingManagerAsserts<WaylandClipboardManager>();
}

// The Wayland display hands out managers that keep it.
using WaylandDisplayClipboard = StartedWaylandDisplay;

TEST_F(WaylandDisplayClipboard, CreatesManagersThatKeepTheDisplay)
{
    IClipboardManager* manager = m_setup.m_display->createClipboardManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_NE(nullptr, dynamic_cast<WaylandClipboardManager*>(manager));
    EXPECT_EQ(static_cast<ISystemDisplay*>(m_setup.m_display), manager->getSystemDisplay());
    manager->release();
}

}  // namespace test_wayland_clipboard_manager
