// The Wayland display's start on the test compositor: the required globals,
// the fixed versions, the restart, the connection refused, the X11 fallback
// display beside it, and the pass when the connection ends (with the reason
// it logs, also for the compositor's errors on the display object) or was
// never made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_test_environment.h"

namespace test_wayland_display_start {

using namespace vek;
using namespace vek_test;

namespace {

// Every global the display binds, at versions above the ones it binds.
std::vector<TestCompositor::Global> allGlobals()
{
    return {{"wl_compositor", 5}, {"xdg_wm_base", 3}, {"wl_seat", 7}, {"wl_shm", 1},
            {"zwp_relative_pointer_manager_v1"}, {"zwp_pointer_constraints_v1"}, {"zwp_text_input_manager_v3"}};
}

std::vector<TestCompositor::Global> allGlobalsBut(const std::string& p_withheld)
{
    std::vector<TestCompositor::Global> globals;
    for (const TestCompositor::Global& global : allGlobals()) {
        if (global.m_name != p_withheld) {
            globals.push_back(global);
        }
    }
    return globals;
}

// The classes of the proxies that the display destroys, in order, seen
// through the client library's loaded pointer.
std::vector<std::string> g_destroyedProxies;
void* g_proxyDestroy = nullptr;

void recordProxyDestroy(wl_proxy* p_proxy)
{
    g_destroyedProxies.push_back(VEK_WAYLAND_CLIENT(wl_proxy_get_class)(p_proxy));
    reinterpret_cast<void (*)(wl_proxy*)>(g_proxyDestroy)(p_proxy);
}

class ProxyDestroyRecorder {
public:
    ProxyDestroyRecorder()
    {
        void*& slot = functionSlot();
        g_proxyDestroy = slot;
        slot = reinterpret_cast<void*>(&recordProxyDestroy);
        g_destroyedProxies.clear();
    }
    ~ProxyDestroyRecorder() { functionSlot() = g_proxyDestroy; }

private:
    static void*& functionSlot()
    {
        return vek_getWaylandLibrary(VEK_WAYLAND_LIBRARY_CLIENT).m_functions[VEK_WAYLAND_SYMBOL_wl_proxy_destroy];
    }
};

}  // namespace

// A missing required global fails the start with its message; every proxy
// bound so far goes, in the closing order, and the connection closes.
TEST(WaylandDisplayStart, MissingRequiredGlobalsFailWithTheirMessage)
{
    struct Case {
        const char* m_withheld;
        const char* m_message;
    };
    const Case cases[] = {
        {"wl_compositor", "Wayland: wl_compositor is missing. Unable to initialize"},
        {"xdg_wm_base", "Wayland: wl_compositor is missing. Unable to initialize"},
        {"wl_seat", "Wayland: wl_seat is missing. Unable to initialize"},
        {"wl_shm", "Wayland: wl_shm is missing. Unable to initialize"},
    };
    ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
    for (const Case& item : cases) {
        WaylandSetup setup;
        TestCompositor compositor(allGlobalsBut(item.m_withheld));
        std::vector<std::string> closed;
        for (const char* proxy : {"zwp_text_input_manager_v3", "wl_shm", "zwp_relative_pointer_manager_v1",
                                  "zwp_pointer_constraints_v1", "wl_seat", "xdg_wm_base", "wl_compositor",
                                  "wl_registry"}) {
            if (proxy != std::string(item.m_withheld)) {
                closed.push_back(proxy);
            }
        }
        ProxyDestroyRecorder recorder;
        EXPECT_EQ(0, setup.m_display->start(String(), 0)) << item.m_withheld;
        EXPECT_EQ(1u, setup.countInLog(item.m_message)) << item.m_withheld;
        EXPECT_EQ(closed, g_destroyedProxies) << item.m_withheld;
        EXPECT_TRUE(compositor.waitForLog("client disconnected")) << item.m_withheld;
        EXPECT_EQ(0u, setup.m_display->getOSDisplay());
        EXPECT_EQ(nullptr, setup.m_display->m_registry);
        EXPECT_EQ(nullptr, setup.m_display->m_seat);
    }
}

// Each global is bound at its own version whatever the compositor offers;
// a failed start leaves a display that starts again; a started one refuses.
TEST(WaylandDisplayStart, FixedVersionsAndRestart)
{
    ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
    WaylandSetup setup;
    TestCompositor compositor(allGlobalsBut("wl_shm"));
    EXPECT_EQ(0, setup.m_display->start(String(), 0));
    compositor.addGlobal({"wl_shm"});
    ASSERT_EQ(1, setup.m_display->start(String(), 0));
    // The binds reach the compositor with the first pass's flush.
    EXPECT_TRUE(compositor.waitForLog("wl_seat.get_keyboard", [&] { setup.m_display->handleEvents(); }));
    for (const char* bind : {"bind wl_compositor 4", "bind xdg_wm_base 1", "bind wl_seat 5", "bind wl_shm 1",
                             "bind zwp_relative_pointer_manager_v1 1", "bind zwp_pointer_constraints_v1 1",
                             "bind zwp_text_input_manager_v3 1", "wl_seat.get_pointer", "wl_seat.get_keyboard"}) {
        EXPECT_TRUE(compositor.logged(bind)) << bind;
    }
    EXPECT_EQ(3u, setup.m_display->getSystemDisplayType());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(setup.m_display->m_display), setup.m_display->getOSDisplay());
    EXPECT_NE(0u, setup.m_display->getOSDisplay());
    EXPECT_NE(0u, setup.m_display->m_textInputManagerName);
    EXPECT_EQ(0, setup.m_display->start(String(), 0));
    EXPECT_EQ(1u, setup.countInLog("Wayland display is already opened"));
    // Clear closes the connection; the display starts again.
    setup.m_display->clear();
    EXPECT_EQ(0u, setup.m_display->getOSDisplay());
    EXPECT_TRUE(compositor.waitForLog("client disconnected"));
    EXPECT_EQ(1, setup.m_display->start(String(), 0));
}

TEST(WaylandDisplayStart, RefusedConnectionNamesTheDisplay)
{
    WaylandSetup setup;
    TestCompositor compositor(allGlobals());
    ScopedEnvironmentVariable missing("WAYLAND_DISPLAY", std::string("vek-no-such-socket"));
    EXPECT_EQ(0, setup.m_display->start(String(), 0));
    EXPECT_EQ(0, setup.m_display->start(String("vek-other-socket"), 0));
    EXPECT_EQ(1u, setup.countInLog("Unable to open Wayland display default"));
    EXPECT_EQ(1u, setup.countInLog("Unable to open Wayland display vek-other-socket"));
    // A name reaches the compositor's socket by itself.
    EXPECT_EQ(1, setup.m_display->start(String(TestCompositor::kSocket), 0));
}

// Without a runtime folder the client library's complaint goes to the log.
TEST(WaylandDisplayStart, ClientLibraryMessagesGoToTheLog)
{
    ScopedEnvironmentVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ScopedEnvironmentVariable noSocket("WAYLAND_DISPLAY", std::nullopt);
    WaylandSetup setup;
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, setup.m_display->start(String(), 0));
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStderr().find("XDG_RUNTIME_DIR"));
    EXPECT_EQ(1u, setup.countInLog("Wayland client library: error: XDG_RUNTIME_DIR is invalid or not set"));
    EXPECT_EQ(1u, setup.countInLog("Unable to open Wayland display default"));
}

// Without DISPLAY the fallback display's start is logged and skipped: the
// cursor operations have nowhere to go, but a captured cursor is answered.
TEST(WaylandDisplayStart, WithoutX11TheCursorOperationsFail)
{
    ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
    WaylandSetup setup;
    TestCompositor compositor(allGlobals());
    ASSERT_EQ(1, setup.m_display->start(String(), 0));
    EXPECT_EQ(1u, setup.countInLog("Unable to start default display for X11 fallback. Skip"));
    EXPECT_EQ(nullptr, setup.m_display->m_x11Display);
    EXPECT_EQ(0, setup.m_display->setSystemPointerCursor(static_cast<SystemPointerCursorEnum>(1)));
    EXPECT_EQ(0, setup.m_display->showPointerCursor(0));
    EXPECT_EQ(nullptr, setup.m_display->capturePointerCursor());
    IPointerCursorData* cursor = vek_createObject<IPointerCursorData>();
    ASSERT_NE(nullptr, cursor);
    setup.m_display->setCapturedPointerCursor(cursor);
    IPointerCursorData* captured = setup.m_display->capturePointerCursor();
    EXPECT_EQ(cursor, captured);
    captured->release();
    setup.m_display->setCapturedPointerCursor(nullptr);
    // Both references given back: the last one is the test's.
    cursor->release();
}

TEST(WaylandDisplayStart, X11FallbackDisplayTakesTheCursorOperations)
{
    const std::string x11 = testXDisplayName(false);
    if (x11.empty()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ScopedEnvironmentVariable x11Display("DISPLAY", x11);
    WaylandSetup setup;
    TestCompositor compositor(allGlobals());
    ASSERT_EQ(1, setup.m_display->start(String(), 0));
    ASSERT_NE(nullptr, setup.m_display->m_x11Display);
    EXPECT_EQ(2u, setup.m_display->m_x11Display->getSystemDisplayType());
    EXPECT_EQ(1, setup.m_display->setSystemPointerCursor(static_cast<SystemPointerCursorEnum>(1)));
    EXPECT_EQ(1, setup.m_display->showPointerCursor(1));
    EXPECT_EQ(1, setup.m_display->handleEvents());
}

TEST(WaylandDisplayStart, ShareableStartWithoutPortalGoesOn)
{
    ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
    ScopedEnvironmentVariable notPrivate("VEK_VIRTUAL_WAYLAND", std::nullopt);
    WaylandSetup setup;
    TestCompositor compositor(allGlobals());
    ASSERT_EQ(1, setup.m_display->start(String(), 1));
    EXPECT_EQ(1u, setup.countInLog("Wayland RemoteDesktop portal support is not available in this build"));
    EXPECT_EQ(1u, setup.countInLog(
                      "Unable to initialize Wayland RemoteDesktop portal session during shared desktop startup"));
    EXPECT_EQ(nullptr, setup.m_display->createScreenCapture());
}

// The private display needs the portal session before it connects: it
// fails without a message of its own and without touching the compositor.
TEST(WaylandDisplayStart, PrivateStartNeedsThePortal)
{
    ScopedEnvironmentVariable privateDisplay("VEK_VIRTUAL_WAYLAND", std::string("1"));
    WaylandSetup setup;
    TestCompositor compositor(allGlobals());
    EXPECT_EQ(0, setup.m_display->start(String(), 1));
    EXPECT_EQ(0u, setup.countInLog("Wayland RemoteDesktop portal support is not available in this build"));
    EXPECT_EQ(0u, setup.m_display->getOSDisplay());
    EXPECT_FALSE(compositor.logged("client connected"));
}

// How a connection ends: the compositor goes (no code), or raises a
// protocol error on the seat or on the display object itself (its code and
// text; the no-memory error's text is the server library's).
struct ConnectionEnd {
    const char* m_name;
    const char* m_object;  // null: the compositor goes
    int32_t m_code;
    const char* m_text;
};

const ConnectionEnd kConnectionEnds[] = {
    {"compositor gone", nullptr, 0, nullptr},
    {"error on the seat", "wl_seat", 0, "error raised by the test"},
    {"invalid object", "wl_display", WL_DISPLAY_ERROR_INVALID_OBJECT, "invalid object 77"},
    {"invalid method", "wl_display", WL_DISPLAY_ERROR_INVALID_METHOD, "invalid method 9, object wl_display@1"},
    {"no memory", "wl_display", WL_DISPLAY_ERROR_NO_MEMORY, "no memory"},
    {"implementation", "wl_display", WL_DISPLAY_ERROR_IMPLEMENTATION, "the test's compositor failed"},
};

// A pass answers false when the connection ends (the pass that dispatches
// a protocol error). The first failed pass logs one ERROR with why (for a
// protocol error its object, code and text, on any object), which is left
// for the application; the passes after it fail too.
TEST(WaylandDisplayStart, PassFailsWhenTheConnectionEnds)
{
    ScopedEnvironmentVariable noX11("DISPLAY", std::nullopt);
    for (const ConnectionEnd& end : kConnectionEnds) {
        SCOPED_TRACE(end.m_name);
        std::unique_ptr<TestCompositor> compositor(new TestCompositor(allGlobals()));
        WaylandSetup setup;
        ASSERT_EQ(1, setup.m_display->start(String(), 0));
        EXPECT_TRUE(compositor->waitForLog("wl_seat.get_keyboard", [&] { setup.m_display->handleEvents(); }));
        std::string reason = "the Wayland compositor closed it or went away";
        if (end.m_object == nullptr) {
            compositor.reset();
        } else {
            const bool onSeat = std::string(end.m_object) == "wl_seat";
            const uint32_t id =
                onSeat ? VEK_WAYLAND_CLIENT(wl_proxy_get_id)(reinterpret_cast<wl_proxy*>(setup.m_display->m_seat))
                       : 1;
            if (onSeat) {
                compositor->postError("wl_seat");
            } else {
                compositor->postDisplayError(uint32_t(end.m_code), end.m_text);
            }
            reason = "the Wayland compositor ended it with error " + std::to_string(end.m_code) + " on " +
                     end.m_object + "@" + std::to_string(id) + ": " + end.m_text;
        }
        bool failed = false;
        for (int pass = 0; pass < 1000 && !failed; ++pass) {
            failed = !setup.m_display->handleEvents();
            usleep(2000);
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(0, setup.m_display->handleEvents());
        // The compositor's closing is seen as a reset, the stream's end or
        // a hang-up.
        const std::vector<std::string> lines = setup.logLinesWith("Display connection was lost: ");
        ASSERT_EQ(1u, lines.size()) << setup.logText();
        EXPECT_NE(std::string::npos, lines[0].find("] ERROR system ")) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("Display connection was lost: " + reason)) << lines[0];
        String kept;
        EXPECT_TRUE(vek_getLostDisplayConnectionReason(kept));
        EXPECT_EQ(0u, std::string(kept.getData()).find(reason)) << kept.getData();
        setup.m_display->release();
        setup.m_display = nullptr;
    }
}

// A pass on a display that is not started answers false and touches
// nothing, not even a due layout notification.
TEST(WaylandDisplayStart, HandleEventsNeedsAStartedDisplay)
{
    WaylandSetup setup;
    exchange(setup.m_display->m_displayLayoutChanged.m_value, 1u);
    EXPECT_EQ(0, setup.m_display->handleEvents());
    EXPECT_EQ(1u, setup.m_display->m_displayLayoutChanged.load());
}

}  // namespace test_wayland_display_start
