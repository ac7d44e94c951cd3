// The Xlib display-layout manager on the test X server: its thread with the
// track window, the cached layout, changes, change events and start failures.
// The thread's display comes from the system table, whose start entry here
// makes a display over a real connection to the default display (DISPLAY);
// its windows record how the manager configured them, and its event pump
// reports an XRandR change to the windows when a test asks for one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <unistd.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/display/vek_system_display.h"
#include "vek_system/display/vek_test_system_waits.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_xlib_display_layout_manager.h"

namespace test_xlib_display_layout_manager {

using namespace vek;
using namespace vek_test;

namespace {

// What a track window was given when it was started.
struct StartedWindow {
    // Ends in the window's number, which trackWindowNumber reads back.
    std::string m_applicationId;
    std::string m_title;
    bool_t m_decorated;
    bool_t m_visible;
    bool m_callbackSet;
    // The pointer found under the manager's class name in the window's user data; the tests
    // compare it and do not follow it.
    void* m_manager;
};

// What the test displays and windows saw; the manager's thread writes it.
struct Seen {
    // Guards m_windows, which the manager's thread appends to while the test thread copies it
    // through ManagerSetup::windows(). The counters and switches below are atomic instead.
    std::mutex m_mutex;
    // One entry per start() call, kept after the window is gone, so that a test can still compare
    // the numbers of released windows.
    std::vector<StartedWindow> m_windows;
    std::atomic<int> m_liveWindows{0};
    // Includes the setup's own display when there is a test server: 1 is then the resting value, 2
    // means a manager's thread has its display open as well, and without a server the count rests
    // at 0.
    std::atomic<int> m_liveDisplays{0};
    std::atomic<int> m_eventRounds{0};
    std::atomic<bool> m_windowStarts{true};
    // What the pump answers at the end of a pass; false makes the manager's thread end.
    std::atomic<bool> m_pumpResult{true};
    // Raised by a test, taken down one by one in ConnectionDisplay::handleEvents on the manager's
    // thread.
    std::atomic<int> m_pendingChanges{0};
    std::atomic<int> m_layoutCallbacks{0};
    // A plain pointer: it is written before m_layoutCallbacks goes up, so read it after seeing
    // that count rise.
    IDisplayLayoutManager* m_callbackManager = nullptr;
};

// The m_seen of the current ManagerSetup. It is global because the table's start entry and the
// layout callback are plain functions without a context argument. Displays and windows count
// themselves through it in constructors and destructors, so it must be set for as long as one of
// them lives.
Seen* g_seen = nullptr;

// Stands in for the manager's track window. Its start does not call the base class, but takes a
// snapshot of how the window was configured up to that moment; what is set afterwards does not
// show in the record.
class TrackWindow : public vek::Window {
public:
    TrackWindow() { ++g_seen->m_liveWindows; }
    ~TrackWindow() override { --g_seen->m_liveWindows; }
    bool_t start() override
    {
        StartedWindow started;
        started.m_applicationId = getApplicationId().getData();
        started.m_title = getTitle().getData();
        started.m_decorated = isDecorated();
        started.m_visible = isVisible();
        started.m_callbackSet = getDisplayLayoutChangedCallback() != nullptr;
        started.m_manager = getUserData(String("XlibDisplayLayoutManager"));
        // The snapshot is a local, so the lock is needed just for the append. The entry is added
        // before the answer is chosen, so a window told not to start is recorded too.
        std::lock_guard<std::mutex> lock(g_seen->m_mutex);
        g_seen->m_windows.push_back(started);
        return g_seen->m_windowStarts ? 1 : 0;
    }
};

// A display over a connection of its own. Its pump hands each pending
// change to the windows it created, as the X11 pump does for an XRandR event.
class ConnectionDisplay : public SystemDisplay {
public:
    ConnectionDisplay() { ++g_seen->m_liveDisplays; }
    ~ConnectionDisplay() override
    {
        // Null when start was not called or XOpenDisplay failed; there is then no connection to
        // close.
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
        // Goes down after the connection is closed, so a test that sees the lower count knows that
        // XCloseDisplay has returned.
        --g_seen->m_liveDisplays;
    }
    // An empty name becomes a null pointer, for which XOpenDisplay reads DISPLAY. Tests use this
    // to send the manager's thread to the test server or to an address where none answers.
    bool_t start(const String& p_name, bool_t) override
    {
        m_display = XOpenDisplay(p_name.isEmpty() ? nullptr : p_name.getData());
        return m_display != nullptr ? 1 : 0;
    }
    // Answering 0 imitates a missing connection while the real one stays open, so a test can
    // switch it off and on again around a read.
    uintptr_t getOSDisplay() override { return m_hideConnection ? 0 : reinterpret_cast<uintptr_t>(m_display); }
    // The new window belongs to the caller, who releases it; m_windows keeps a bare pointer
    // without a reference of its own, for the pump to walk.
    IWindow* createWindow() const override
    {
        TrackWindow* window = new TrackWindow();
        m_windows.push_back(window);
        return window;
    }
    bool_t handleEvents() override
    {
        ++g_seen->m_eventRounds;
        // Two pending changes with one window give two callback calls in the same pass. The count
        // goes down before the callbacks run, so a count of 0 does not yet mean that they have
        // returned.
        while (g_seen->m_pendingChanges > 0) {
            --g_seen->m_pendingChanges;
            for (IWindow* window : m_windows) {
                // Called without a null check, on the thread that pumps: a window from this
                // display needs its callback set before a change is requested.
                window->getDisplayLayoutChangedCallback()(window);
            }
        }
        return g_seen->m_pumpResult ? 1 : 0;
    }

    Display* m_display = nullptr;
    // Tests set this on the setup's display, which the managers read over. The thread's own
    // display is a different object, so the track window and the pump carry on meanwhile.
    bool m_hideConnection = false;
    // Mutable because createWindow is const and still has to note the window.
    mutable std::vector<IWindow*> m_windows;
};

// The table entry that replaces the regular display start. On success the caller gets the display
// and has to release it; on failure the new object is released here and the answer is null, so a
// failed attempt leaves m_liveDisplays as it was.
ISystemDisplay* startConnectionDisplay(const String& p_name, bool_t p_shared)
{
    ConnectionDisplay* display = new ConnectionDisplay();
    if (!display->start(p_name, p_shared)) {
        display->release();
        return nullptr;
    }
    return display;
}

void onLayoutChanged(IDisplayLayoutManager* p_manager)
{
    // Stored before the count goes up: a test waits for the count and then reads this pointer.
    g_seen->m_callbackManager = p_manager;
    ++g_seen->m_layoutCallbacks;
}

// The system module started, the table's display start replaced, DISPLAY
// set to the test server, and a started display for the managers to read
// over.
class ManagerSetup : public CoreSetup {
public:
    explicit ManagerSetup(bool p_logToFile = true) : CoreSetup(false, p_logToFile), m_name(testXDisplayName(false))
    {
        // Has to come before the first ConnectionDisplay, whose constructor already counts through
        // g_seen.
        g_seen = &m_seen;
        get()->m_systemInitialize = &systemInitialize;
        // The start entry is replaced after the module's start-up, under the table's write lock
        // and before a manager has a thread that could look it up.
        EXPECT_EQ(1, get()->systemInitialize());
        get()->m_system->m_lock.writeLock();
        get()->m_system->setEntry(VEK_SYSTEM_SLOT_START_SYSTEM_DISPLAY, &startConnectionDisplay);
        get()->m_system->m_lock.unlock();
        const char* previous = std::getenv("DISPLAY");
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        m_previousDisplay = previous != nullptr ? previous : "";
        // Tells an unset DISPLAY from an empty one, which both leave an empty string above; the
        // destructor unsets the first and restores the second.
        m_hadDisplay = previous != nullptr;
        // An empty name means that there is no test server. The setup is still usable then, with
        // m_display null, for tests that need no connection.
        if (!m_name.empty()) {
            setenv("DISPLAY", m_name.c_str(), 1);
            m_display = new ConnectionDisplay();
            EXPECT_EQ(1, m_display->start(String(m_name.c_str()), 0));
        }
    }
    // Managers must be released by the test before this runs. The display goes first, while g_seen
    // is still set for its destructor, then the process-wide DISPLAY is put back for later tests,
    // and g_seen is cleared last.
    ~ManagerSetup()
    {
        if (m_display != nullptr) {
            m_display->release();
        }
        if (m_hadDisplay) {
            setenv("DISPLAY", m_previousDisplay.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        g_seen = nullptr;
    }

    bool available() const { return !m_name.empty(); }

    // A new manager reading over m_display.
    XlibDisplayLayoutManager* newManager() const
    {
        XlibDisplayLayoutManager* manager = new XlibDisplayLayoutManager();
        // Layout reads go over this display, not over the one that the manager's thread opens;
        // without it a read on a started manager runs into an assertion. The caller releases the
        // manager.
        manager->setSystemDisplay(m_display);
        return manager;
    }

    std::vector<StartedWindow> windows()
    {
        // Returns a copy made under the lock, so the caller can look through it while the thread
        // may still be adding windows.
        std::lock_guard<std::mutex> lock(m_seen.m_mutex);
        return m_seen.m_windows;
    }

    Seen m_seen;
    std::string m_name;
    ConnectionDisplay* m_display = nullptr;
    std::string m_previousDisplay;
    bool m_hadDisplay = false;
};

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in, and
// that has to be the test body.
#define REQUIRE_X_SERVER(p_setup)                        \
    if (!(p_setup).available()) {                        \
        GTEST_SKIP() << vek_test::testXDisplaySkipReason(); \
    }

// The number at the end of "DisplayLayoutManagerWindow%u", or 0.
unsigned trackWindowNumber(const std::string& p_applicationId)
{
    const std::string prefix = "DisplayLayoutManagerWindow";
    // A different prefix, or nothing after it, gives 0, which the tests treat as no number.
    // "DisplayLayoutManagerWindow12" passes and gives 12; text after the prefix that is not a
    // number makes std::stoul throw.
    if (p_applicationId.compare(0, prefix.size(), prefix) != 0 || p_applicationId.size() == prefix.size()) {
        return 0;
    }
    return static_cast<unsigned>(std::stoul(p_applicationId.substr(prefix.size())));
}

// Builds a request for one display, CRTC1, at the given size. The device goes into the layout's
// own map and into the display's map under the same id, so a test can empty or rename one part and
// leave the rest valid.
DisplayLayout requestFor(int32_t p_width, int32_t p_height, const std::string& p_deviceId)
{
    DisplayLayout request;
    MonitorDevice device;
    device.m_id = String(p_deviceId.c_str());
    request.m_monitorDevices.insert(device.m_id, device);
    MonitorDisplay display;
    display.m_name = String("CRTC1");
    display.m_rect.width = p_width;
    display.m_rect.height = p_height;
    display.m_monitorDevices.insert(device.m_id, device);
    request.m_monitorDisplays.insert(display.m_name, display);
    return request;
}


}  // namespace

// What the class answers is in the module's identity table.
TEST(XlibDisplayLayoutManager, ImplementationAndRegistration)
{
    ManagerSetup setup;
    XlibDisplayLayoutManager* manager = new XlibDisplayLayoutManager();
    EXPECT_STREQ("xlib", manager->getImplementationName().getData());
    EXPECT_EQ(0u, manager->getImplementationFlags());
    EXPECT_EQ(2u, manager->getSystemDisplayType());
    EXPECT_EQ(1, manager->isSupported());
    manager->release();

    // Goes through the class registration by name instead of the constructor, so it fails if the
    // class is not registered.
    IObject* created = vek_createObjectFromName(String("XlibDisplayLayoutManager"));
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, dynamic_cast<XlibDisplayLayoutManager*>(created));
    created->release();
}

TEST(XlibDisplayLayoutManager, NotStarted)
{
    ManagerSetup setup;
    const size_t mark = setup.logText().size();
    // Made without newManager, so it has no system display. The refusals below come from the
    // missing track window, before the display would be needed.
    XlibDisplayLayoutManager* manager = new XlibDisplayLayoutManager();
    DisplayLayout layout;
    // A marker: a refused read must leave the caller's layout untouched.
    layout.m_primaryDisplay = String("kept");
    EXPECT_EQ(0, manager->getDisplayLayout(layout));
    EXPECT_STREQ("kept", layout.m_primaryDisplay.getData());
    // Starts at the opposite of the expected value, so the check shows that the refusal really
    // wrote it.
    ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE;
    EXPECT_EQ(0, manager->changeDisplayLayout(layout, &error));
    EXPECT_EQ(VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED, error);
    // The error pointer is optional; a null one must not disturb the refusal.
    EXPECT_EQ(0, manager->changeDisplayLayout(layout, nullptr));
    const std::string log = logSinceInGccSpelling(setup, mark);
    EXPECT_NE(std::string::npos, log.find("WARN  system virtual bool_t vek::XlibDisplayLayoutManager::getDisplayLayout("
                                          "vek::DisplayLayout&) const - Cannot get display layout with NULL track "
                                          "window"))
        << log;
    EXPECT_NE(std::string::npos, log.find("changeDisplayLayout(const vek::DisplayLayout&, "
                                          "vek::ChangeDisplayLayoutErrorTypeEnum*) - Cannot get display layout with "
                                          "NULL track window"))
        << log;
    // Destroying a manager that never started waits for nothing.
    manager->release();
    // This test also runs without a server, where even the setup has no display; hence the two
    // expected counts.
    EXPECT_EQ(setup.available() ? 1 : 0, setup.m_seen.m_liveDisplays.load());
}

TEST(XlibDisplayLayoutManager, LayoutOfTheTestServerAndItsCache)
{
    ManagerSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibDisplayLayoutManager* manager = setup.newManager();
    ASSERT_EQ(1, manager->start());
    // The thread has its own display and a configured track window.
    EXPECT_EQ(2, setup.m_seen.m_liveDisplays.load());
    // No wait is needed: start returns after the thread has configured and started its track
    // window.
    const std::vector<StartedWindow> windows = setup.windows();
    ASSERT_EQ(1u, windows.size());
    EXPECT_NE(0u, trackWindowNumber(windows[0].m_applicationId)) << windows[0].m_applicationId;
    EXPECT_EQ("DisplayLayoutManagerWindow", windows[0].m_title);
    EXPECT_EQ(0, windows[0].m_decorated);
    EXPECT_EQ(0, windows[0].m_visible);
    EXPECT_TRUE(windows[0].m_callbackSet);
    EXPECT_EQ(static_cast<void*>(manager), windows[0].m_manager);
    // Two passes show that the thread keeps pumping and does not stop after the first.
    EXPECT_TRUE(waitFor([&] { return setup.m_seen.m_eventRounds.load() >= 2; }));

    DisplayLayout layout;
    ASSERT_EQ(1, manager->getDisplayLayout(layout));
    ASSERT_EQ(1u, layout.m_monitorDevices.getSize());
    const std::string deviceId = layout.m_monitorDevices.front().m_id.getData();
    // Device ids end in "-0x" and a number. The substr needs an id of at least four characters,
    // since a shorter one would wrap the offset and throw.
    EXPECT_EQ("-0x0", deviceId.substr(deviceId.size() - 4));
    ASSERT_EQ(1u, layout.m_monitorDisplays.getSize());
    const MonitorDisplay& display = layout.m_monitorDisplays.front();
    EXPECT_STREQ("CRTC1", display.m_name.getData());
    EXPECT_EQ(960, display.m_rect.width);
    EXPECT_EQ(720, display.m_rect.height);
    EXPECT_DOUBLE_EQ(1.0, display.m_scaleFactor);
    EXPECT_TRUE(display.m_monitorDevices.contains(String(deviceId.c_str())));

    // Without a change the cache answers, even without a connection.
    setup.m_display->m_hideConnection = true;
    DisplayLayout cached;
    // With the connection hidden a fresh enumeration would fail, as it does further down, so
    // success here can come only from the cache.
    ASSERT_EQ(1, manager->getDisplayLayout(cached));
    EXPECT_EQ(1u, cached.m_monitorDisplays.getSize());
    setup.m_display->m_hideConnection = false;

    // A successful change makes the next read enumerate again.
    ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED;
    // Asks for the size the server already has. The request still counts as a successful change
    // and makes the cached layout stale.
    ASSERT_EQ(1, manager->changeDisplayLayout(requestFor(960, 720, deviceId), &error));
    EXPECT_EQ(VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE, error);
    setup.m_display->m_hideConnection = true;
    const size_t mark = setup.logText().size();
    // The same hidden connection that the cache covered before now makes the read fail: the stale
    // layout is not handed out as a fallback.
    EXPECT_EQ(0, manager->getDisplayLayout(cached));
    EXPECT_NE(std::string::npos,
              logSinceInGccSpelling(setup, mark).find("Cannot get display layout without a valid X display"));
    setup.m_display->m_hideConnection = false;
    EXPECT_EQ(1, manager->getDisplayLayout(cached));

    manager->release();
    // Checked without a wait, because release returns after the thread has ended and given up its
    // display. The one left is the setup's.
    EXPECT_EQ(1, setup.m_seen.m_liveDisplays.load());
    EXPECT_EQ(0, setup.m_seen.m_liveWindows.load());
}

TEST(XlibDisplayLayoutManager, Changes)
{
    ManagerSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibDisplayLayoutManager* manager = setup.newManager();
    ASSERT_EQ(1, manager->start());
    DisplayLayout layout;
    ASSERT_EQ(1, manager->getDisplayLayout(layout));
    ASSERT_EQ(1u, layout.m_monitorDevices.getSize());
    const std::string deviceId = layout.m_monitorDevices.front().m_id.getData();

    DisplayLayout noDevices = requestFor(960, 720, deviceId);
    // Empties the layout's own map; the display in the request still lists the device.
    noDevices.m_monitorDevices.clear();
    DisplayLayout otherName = requestFor(960, 720, deviceId);
    otherName.m_monitorDisplays.front().m_name = String("CRTC7");
    struct Case {
        const char* m_label;
        DisplayLayout m_request;
        // Also the expected state of the changed flag after the call: 1 after a success, even one
        // that altered nothing, and 0 after a refusal.
        bool_t m_result;
        ChangeDisplayLayoutErrorTypeEnum m_error;
        // Null means that the case must not log a single WARN line.
        const char* m_warning;
    };
    const Case cases[] = {
        {"current size re-applied", requestFor(960, 720, deviceId), 1, VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE, nullptr},
        {"size not offered: the first mode", requestFor(1600, 1200, deviceId), 1,
         VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE, nullptr},
        {"no devices: nothing changes", noDevices, 1, VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE, nullptr},
        {"no CRTC of that name", otherName, 1, VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE, nullptr},
        {"device that does not exist", requestFor(960, 720, "gone-0x3"), 0,
         VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NO_VALID_MODE, "Unable to find a valid mode for setting crtc"},
    };
    for (const Case& item : cases) {
        // Read once, so that the flag shows what the change did.
        ASSERT_EQ(1, manager->getDisplayLayout(layout));
        // The read just above cleared what the previous case left behind, so the flag checked
        // after the change belongs to this case alone.
        EXPECT_EQ(0, manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged());
        const size_t mark = setup.logText().size();
        ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED;
        EXPECT_EQ(item.m_result, manager->changeDisplayLayout(item.m_request, &error)) << item.m_label;
        EXPECT_EQ(item.m_error, error) << item.m_label;
        EXPECT_EQ(item.m_result, manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged())
            << item.m_label;
        const std::string log = logSinceInGccSpelling(setup, mark);
        if (item.m_warning != nullptr) {
            EXPECT_NE(std::string::npos, log.find(item.m_warning)) << item.m_label << "\n" << log;
        } else {
            EXPECT_EQ(std::string::npos, log.find("WARN")) << item.m_label << "\n" << log;
        }
        // After a successful change this read enumerates the server again, so the size is the real
        // one. For the 1600x1200 request it shows that the server stayed at 960x720 although the
        // change was reported as done.
        DisplayLayout after;
        ASSERT_EQ(1, manager->getDisplayLayout(after));
        ASSERT_EQ(1u, after.m_monitorDisplays.getSize());
        EXPECT_EQ(960, after.m_monitorDisplays.front().m_rect.width) << item.m_label;
        EXPECT_EQ(720, after.m_monitorDisplays.front().m_rect.height) << item.m_label;
    }
    manager->release();
}

TEST(XlibDisplayLayoutManager, ChangeEventsMarkTheLayoutAndCallBackLater)
{
    ManagerSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibDisplayLayoutManager* manager = setup.newManager();
    // Set before start, while there is no manager thread yet that could be reading it.
    manager->setDisplayLayoutChangedCallback(&onLayoutChanged);
    ASSERT_EQ(1, manager->start());
    DisplayLayout layout;
    ASSERT_EQ(1, manager->getDisplayLayout(layout));
    EXPECT_EQ(0, manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged());

    // Picked up by the next pump pass, which calls the track window's callback on the manager's
    // thread.
    setup.m_seen.m_pendingChanges = 1;
    EXPECT_TRUE(waitFor([&] { return manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged() == 1; }));
    // The callback comes 150 ms after the flag.
    EXPECT_EQ(0, setup.m_seen.m_layoutCallbacks.load());
    EXPECT_TRUE(waitFor([&] { return setup.m_seen.m_layoutCallbacks.load() == 1; }));
    EXPECT_EQ(static_cast<IDisplayLayoutManager*>(manager), setup.m_seen.m_callbackManager);
    // Reading the layout is what clears the changed flag; the delayed callback leaves it set.
    ASSERT_EQ(1, manager->getDisplayLayout(layout));
    EXPECT_EQ(0, manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged());
    manager->release();
    // One event gives one callback, and shutting the manager down adds no late one.
    EXPECT_EQ(1, setup.m_seen.m_layoutCallbacks.load());
}

TEST(XlibDisplayLayoutManager, TrackWindowNumbersGrowAcrossManagers)
{
    ManagerSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibDisplayLayoutManager* first = setup.newManager();
    ASSERT_EQ(1, first->start());
    first->release();
    XlibDisplayLayoutManager* second = setup.newManager();
    ASSERT_EQ(1, second->start());
    // A cleared manager starts again with the next number (it needs its display back).
    second->clear();
    // Clear drops the system display along with the thread, so it has to be set again before the
    // next read.
    EXPECT_EQ(nullptr, second->getSystemDisplay());
    second->setSystemDisplay(setup.m_display);
    ASSERT_EQ(1, second->start());
    DisplayLayout layout;
    EXPECT_EQ(1, second->getDisplayLayout(layout));
    second->release();

    const std::vector<StartedWindow> windows = setup.windows();
    // Three starts, three windows: the first manager's, the second's, and the second's again after
    // clear.
    ASSERT_EQ(3u, windows.size());
    // The first number depends on how many track windows this process made earlier, so the others
    // are checked relative to it: 4 would be followed by 5 and 6.
    const unsigned number = trackWindowNumber(windows[0].m_applicationId);
    EXPECT_NE(0u, number) << windows[0].m_applicationId;
    EXPECT_EQ(number + 1, trackWindowNumber(windows[1].m_applicationId));
    EXPECT_EQ(number + 2, trackWindowNumber(windows[2].m_applicationId));
    EXPECT_EQ(0, setup.m_seen.m_liveWindows.load());
}

TEST(XlibDisplayLayoutManager, StartRefusals)
{
    ManagerSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibDisplayLayoutManager* manager = setup.newManager();

    // The thread cannot open its display: start joins it and fails.
    setenv("DISPLAY", ":5999", 1);
    size_t mark = setup.logText().size();
    // The setup's display was opened earlier and keeps its connection; the changed DISPLAY affects
    // just the new one that the thread tries to open.
    EXPECT_EQ(0, manager->start());
    // Unlike a thread that ends later, one that fails during start leaves nothing set, which is
    // why the same manager can be started again below without a clear.
    EXPECT_EQ(nullptr, manager->m_thread);
    EXPECT_EQ(nullptr, manager->m_trackWindow);
    std::string log = logSinceInGccSpelling(setup, mark);
    EXPECT_NE(std::string::npos,
              log.find("static uint32_t vek::XlibDisplayLayoutManager::threadFunc(void*) - Unable to start default "
                       "display"))
        << log;
    DisplayLayout layout;
    EXPECT_EQ(0, manager->getDisplayLayout(layout));

    // With its display back the same manager starts; a second start is refused.
    setenv("DISPLAY", setup.m_name.c_str(), 1);
    ASSERT_EQ(1, manager->start());
    mark = setup.logText().size();
    EXPECT_EQ(0, manager->start());
    log = logSinceInGccSpelling(setup, mark);
    EXPECT_NE(std::string::npos, log.find("virtual bool_t vek::XlibDisplayLayoutManager::start() - Display layout "
                                          "manager already started"))
        << log;
    manager->release();
    // Neither the failed start nor the refused one left a display behind.
    EXPECT_EQ(1, setup.m_seen.m_liveDisplays.load());
}

TEST(XlibDisplayLayoutManager, TrackWindowThatDoesNotStartAndAPumpThatEnds)
{
    ManagerSetup setup;
    REQUIRE_X_SERVER(setup);
    XlibDisplayLayoutManager* manager = setup.newManager();

    // A track window that does not start: the manager runs on.
    setup.m_seen.m_windowStarts = false;
    size_t mark = setup.logText().size();
    // A failing window start is only logged, while a display that cannot be opened makes start
    // fail.
    ASSERT_EQ(1, manager->start());
    EXPECT_NE(std::string::npos, logSinceInGccSpelling(setup, mark).find("Unable to start the track window"));
    DisplayLayout layout;
    // The read needs the track window to exist, not to have started, and goes over the setup's
    // display.
    EXPECT_EQ(1, manager->getDisplayLayout(layout));
    EXPECT_EQ(1u, layout.m_monitorDisplays.getSize());

    // A pump that fails ends the thread, which releases its window and display.
    setup.m_seen.m_pumpResult = false;
    // The count falls from 2 to 1 when the thread has released its display. The window is released
    // before that, so the next line can check it without waiting.
    EXPECT_TRUE(waitFor([&] { return setup.m_seen.m_liveDisplays.load() == 1; }));
    EXPECT_EQ(0, setup.m_seen.m_liveWindows.load());
    ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE;
    // Refused because the ended thread took the track window with it, although the manager still
    // has its system display.
    EXPECT_EQ(0, manager->changeDisplayLayout(layout, &error));
    EXPECT_EQ(VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED, error);
    // The ended thread is still set until the manager is cleared.
    mark = setup.logText().size();
    EXPECT_EQ(0, manager->start());
    EXPECT_NE(std::string::npos, logSinceInGccSpelling(setup, mark).find("Display layout manager already started"));
    manager->clear();
    // Has to be true again before start, or the new thread would end after its first pump pass.
    setup.m_seen.m_pumpResult = true;
    setup.m_seen.m_windowStarts = true;
    manager->setSystemDisplay(setup.m_display);
    EXPECT_EQ(1, manager->start());
    EXPECT_EQ(1, manager->getDisplayLayout(layout));
    manager->release();
}

TEST(XlibDisplayLayoutManagerDeathTest, ReadingWithoutTheCreatingDisplayIsAnAssertion)
{
    // The server is had here, so that it belongs to this process.
    if (testXDisplayName(false).empty()) {
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();
    }
    // EXPECT_EXIT matches its pattern against the child's standard error, so the child first
    // points standard output there too.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ManagerSetup setup(false);
            XlibDisplayLayoutManager* manager = new XlibDisplayLayoutManager();
            if (manager->start()) {
                // Start succeeds without a system display, because the thread opens one for
                // itself; the read is the first step that needs it. If start failed, the child
                // would not reach the assertion and the test would fail.
                DisplayLayout layout;
                manager->getDisplayLayout(layout);
            }
        },
        testing::ExitedWithCode(1), "assert\\(m_systemDisplay != NULL\\)");
}

TEST(XlibDisplayLayoutManagerDeathTest, ChangeEventOfAWindowWithoutManagerIsAnAssertion)
{
    // A plain window carries no manager in its user data, so the handler finds null. The handler
    // is called directly, so neither a manager thread nor an X server is needed.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            vek::Window* window = new vek::Window();
            XlibDisplayLayoutManager::eventDisplayLayoutChange(window);
        },
        testing::ExitedWithCode(1), "assert\\(displayLayoutManager != NULL\\)");
    // A null window ends in the same assertion about the manager.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            XlibDisplayLayoutManager::eventDisplayLayoutChange(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(displayLayoutManager != NULL\\)");
}

}  // namespace test_xlib_display_layout_manager
