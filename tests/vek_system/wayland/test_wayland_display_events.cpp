// The Wayland display's pass on the test compositor: the ping, the removal
// of the text-input manager, the key repeats and the layout managers'
// notification.
#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

namespace test_wayland_display_events {

using namespace vek;
using namespace vek_test;

namespace {

using StartedDisplay = StartedWaylandDisplay;

// What the windows' callbacks saw, in order ("key a 65", "text 2 a 1").
std::vector<std::string> g_seen;
WaylandSystemDisplay* g_display = nullptr;
WaylandWindow* g_nextFocus = nullptr;
bool g_composeAfterKey = false;

void keyDown(IWindow* p_window, uint32_t p_character, SystemKeyEnum p_key)
{
    g_seen.push_back("key " + std::string(1, static_cast<char>(p_character)) + " " +
                     std::to_string(static_cast<uint32_t>(p_key)));
    if (g_nextFocus != nullptr) {
        g_display->m_keyboardFocusWindow = g_nextFocus;
    }
    if (g_composeAfterKey) {
        WaylandWindow* window = const_cast<WaylandWindow*>(vek_classObjectOf<WaylandWindow>(p_window));
        window->m_textInputState.setPreedit(String("x"), 1);
    }
}

void textInput(IWindow*, uint32_t p_kind, const String& p_text, int32_t p_cursor)
{
    g_seen.push_back("text " + std::to_string(p_kind) + " " + p_text.getData() + " " + std::to_string(p_cursor));
}

// Stands in for the repeat timer: a read gives the count of expirations,
// p_expirations exactly, as a timer's read does.
int expiredTimer(int p_expirations)
{
    return eventfd(static_cast<unsigned int>(p_expirations), EFD_CLOEXEC | EFD_NONBLOCK);
}

}  // namespace

TEST_F(StartedDisplay, PingIsAnswered)
{
    const uint32_t ping = 0;  // the event's opcode
    m_compositor.sendEvent("xdg_wm_base", ping, 7u);
    EXPECT_TRUE(m_compositor.waitForLog("xdg_wm_base.pong 7", [this] { pump(); }));
}

// A pointer global withdrawn and offered again is bound again; the proxy it
// replaces is destroyed (LeakSanitizer sees the one it would leak).
TEST_F(StartedDisplay, GlobalsOfferedAgainReplaceTheirProxies)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_compositor.addGlobal({"zwp_relative_pointer_manager_v1"});
        EXPECT_TRUE(m_setup.pumpUntil([&] {
            return m_compositor.countLogged("bind zwp_relative_pointer_manager_v1 1") == size_t(round + 1);
        }));
        EXPECT_NE(nullptr, m_setup.m_display->m_relativePointerManager);
        m_compositor.removeGlobal("zwp_relative_pointer_manager_v1");
        pump();
    }
    EXPECT_NE(nullptr, m_setup.m_display->m_relativePointerManager);
}

// The manager goes with its destroy request; the keyboard focus window's
// open session sees its composition cancelled.
TEST_F(StartedDisplay, TextInputManagerRemovalCancelsTheComposition)
{
    WaylandWindow* window = new WaylandWindow();
    window->setTextInputCallback(&textInput);
    window->m_textInputState.beginSession();
    window->m_textInputState.setPreedit(String("ab"), 2);
    window->deliverTextInputEvents();
    m_setup.m_display->m_keyboardFocusWindow = window;
    g_seen.clear();
    m_compositor.removeGlobal("zwp_text_input_manager_v3");
    EXPECT_TRUE(m_compositor.waitForLog("zwp_text_input_manager_v3.destroy", [this] { pump(); }));
    EXPECT_EQ(nullptr, m_setup.m_display->m_textInputManager);
    EXPECT_EQ(0u, m_setup.m_display->m_textInputManagerName);
    EXPECT_EQ(std::vector<std::string>({"text 3  -2"}), g_seen);
    m_setup.m_display->untrackWindow(window);
    EXPECT_EQ(nullptr, m_setup.m_display->m_keyboardFocusWindow);
    window->release();
}

// One repeat per expiration while the focus window, its session and the key
// stay those the repeat began with and the window does not compose.
TEST_F(StartedDisplay, KeyRepeatsStopWhenTheirConditionsGo)
{
    struct Case {
        const char* m_label;
        int m_expirations;
        bool m_changeFocus;
        bool m_compose;
        bool m_session;       // the window has a session
        bool m_repeatSerial;  // the repeat began in that session
        int32_t m_keyCode;
        std::vector<std::string> m_seen;
    };
    const Case cases[] = {
        {"every expiration", 3, false, false, false, false, 30, {"key a 65", "key a 65", "key a 65"}},
        {"focus moves after the first", 3, true, false, false, false, 30, {"key a 65"}},
        {"composing after the first", 3, false, true, true, true, 30, {"text 2 a 1", "key a 65"}},
        {"another session", 3, false, false, true, false, 30, {}},
        {"no repeating key", 3, false, false, false, false, -2, {}},
        {"text committed before each key", 2, false, false, true, true, 30, {"text 2 a 1", "key a 65", "text 2 a 1", "key a 65"}},
    };
    WaylandWindow* window = new WaylandWindow();
    WaylandWindow* other = new WaylandWindow();
    window->setKeyDownCallback(&keyDown);
    window->setTextInputCallback(&textInput);
    WaylandSystemDisplay* display = m_setup.m_display;
    g_display = display;
    for (const Case& item : cases) {
        window->m_textInputState.endSession();
        const uint32_t serial = item.m_session ? window->m_textInputState.beginSession() : 0;
        display->m_keyboardFocusWindow = window;
        display->m_keyRepeatTimer = expiredTimer(item.m_expirations);
        display->m_keyRepeatKeyCode = item.m_keyCode;
        display->m_keyRepeatKey = 65;
        display->m_keyRepeatCharacter = 'a';
        display->m_keyRepeatText = String("a");
        display->m_keyRepeatTextInputSerial = item.m_repeatSerial ? serial : 0;
        g_nextFocus = item.m_changeFocus ? other : nullptr;
        g_composeAfterKey = item.m_compose;
        g_seen.clear();
        pump();
        EXPECT_EQ(item.m_seen, g_seen) << item.m_label;
        close(display->m_keyRepeatTimer);
        display->m_keyRepeatTimer = -1;
    }
    g_nextFocus = nullptr;
    g_composeAfterKey = false;
    display->m_keyboardFocusWindow = nullptr;
    window->release();
    other->release();
}

TEST_F(StartedDisplay, StopKeyRepeatDisarmsTheTimerAndKeepsItOpen)
{
    WaylandSystemDisplay* display = m_setup.m_display;
    display->m_keyRepeatTimer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    itimerspec armed = {};
    armed.it_value.tv_sec = 10;
    timerfd_settime(display->m_keyRepeatTimer, 0, &armed, nullptr);
    display->m_keyRepeatKeyCode = 30;
    display->m_keyRepeatKey = 65;
    display->m_keyRepeatCharacter = 'a';
    display->m_keyRepeatTextInputSerial = 4;
    display->m_keyRepeatText = String("a");
    display->stopKeyRepeat();
    itimerspec now = {};
    ASSERT_EQ(0, timerfd_gettime(display->m_keyRepeatTimer, &now));
    EXPECT_EQ(0, now.it_value.tv_sec);
    EXPECT_EQ(0, now.it_value.tv_nsec);
    EXPECT_EQ(-2, display->m_keyRepeatKeyCode);
    EXPECT_EQ(0u, display->m_keyRepeatKey);
    EXPECT_EQ(0u, display->m_keyRepeatCharacter);
    EXPECT_EQ(0u, display->m_keyRepeatTextInputSerial);
    EXPECT_TRUE(display->m_keyRepeatText.isEmpty());
}

namespace {

// The layout managers' calls, and which managers are gone.
std::vector<IDisplayLayoutManager*> g_called;
std::vector<IDisplayLayoutManager*> g_managers;  // taken while they live
std::atomic<bool> g_destroyed[3];
std::thread g_remover;

void layoutChanged(IDisplayLayoutManager* p_manager)
{
    g_called.push_back(p_manager);
    for (size_t index = 0; index < g_managers.size(); ++index) {
        if (g_managers[index] == p_manager) {
            EXPECT_FALSE(g_destroyed[index].load()) << "manager " << index << " called after it went";
        }
    }
}

// The first manager destroys the second on this thread and the third on
// another one, whose destruction has to wait for the pass.
void layoutChangedAndDestroy(IDisplayLayoutManager* p_manager)
{
    layoutChanged(p_manager);
    g_managers[1]->release();
    g_destroyed[1] = true;
    g_remover = std::thread([] {
        g_managers[2]->release();
        g_destroyed[2] = true;
    });
    usleep(20000);
}

}  // namespace

// Several changes between two passes give one call per started manager;
// managers destroyed during the pass are not called after they went.
TEST_F(StartedDisplay, LayoutChangesNotifyEachManagerOnce)
{
    g_display = m_setup.m_display;
    g_managers.clear();
    for (int index = 0; index < 3; ++index) {
        IDisplayLayoutManager* manager = g_display->createDisplayLayoutManager();
        manager->setDisplayLayoutChangedCallback(&layoutChanged);
        ASSERT_EQ(1, manager->start());
        manager->getDisplayLayoutManagerReserved()->setDisplayLayoutChanged(0);
        g_destroyed[index] = false;
        g_managers.push_back(manager);
    }
    g_called.clear();
    exchange(g_display->m_displayLayoutChanged.m_value, 1u);
    exchange(g_display->m_displayLayoutChanged.m_value, 1u);
    pump();
    pump();
    EXPECT_EQ(3u, g_called.size());
    for (IDisplayLayoutManager* manager : g_managers) {
        EXPECT_EQ(1, manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged());
    }
    EXPECT_EQ(0u, g_display->m_displayLayoutChanged.load());

    g_managers[0]->setDisplayLayoutChangedCallback(&layoutChangedAndDestroy);
    g_called.clear();
    exchange(g_display->m_displayLayoutChanged.m_value, 1u);
    pump();
    g_remover.join();
    // The third was still in the set when the pass reached it.
    EXPECT_EQ(std::vector<IDisplayLayoutManager*>({g_managers[0], g_managers[2]}), g_called);
    EXPECT_EQ(1u, g_display->m_displayLayoutManagers.getSize());
    g_managers[0]->setDisplayLayoutChangedCallback(&layoutChanged);
    g_called.clear();
    exchange(g_display->m_displayLayoutChanged.m_value, 1u);
    pump();
    EXPECT_EQ(std::vector<IDisplayLayoutManager*>({g_managers[0]}), g_called);
    g_managers[0]->release();
    EXPECT_EQ(0u, g_display->m_displayLayoutManagers.getSize());
}

}  // namespace test_wayland_display_events
