// The Wayland window on the test compositor: start and its first configure,
// stop and restart, the configure and close events, the saved rectangle of
// maximize and full screen, the compositor's move and resize, the buffers
// (drawn, refused, dropped while a device renders) and the focus pointers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_calls.h"

namespace test_wayland_window {

using namespace vek;
using namespace vek_test;

namespace {

class WaylandWindowTest : public StartedWaylandWindow {
protected:
    // Sends a configure and pumps until the window acknowledged it.
    void configure(int32_t p_width, int32_t p_height, const std::vector<uint8_t>& p_states, uint32_t p_serial)
    {
        sendXdgConfigure(m_compositor, p_width, p_height, p_states, p_serial);
        ASSERT_TRUE(waitForRequest("xdg_surface.ack_configure " + std::to_string(p_serial)));
    }
    // The size of the buffer last attached, "none" when there is none.
    std::string attachedSize()
    {
        const TestCompositor::AttachedBuffer buffer = m_compositor.attachedBuffer();
        return buffer.m_present ? std::to_string(buffer.m_width) + "x" + std::to_string(buffer.m_height) : "none";
    }
    size_t count(const std::vector<std::string>& p_lines, const std::string& p_line)
    {
        return static_cast<size_t>(std::count(p_lines.begin(), p_lines.end(), p_line));
    }
    // The last window geometry the compositor was sent, "" before any.
    std::string lastGeometry()
    {
        const std::vector<std::string> lines = m_compositor.log();
        for (size_t i = lines.size(); i > 0; --i) {
            if (lines[i - 1].compare(0, 31, "xdg_surface.set_window_geometry") == 0) {
                return lines[i - 1];
            }
        }
        return std::string();
    }
    // A round trip: every request sent so far was logged and every event
    // sent before the answer was handled.
    void settle()
    {
        ASSERT_LE(0, VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_setup.m_display->m_display));
    }
};

// A compositor's answers to the state requests from now on: a configure of
// the states asked for so far, full screen at 640 x 480 (with maximize or
// not), maximize alone at 400 x 268, neither at 0 x 0 (the client chooses).
void answerStateRequests(TestCompositor& p_compositor)
{
    struct States {
        bool m_maximized = false;
        bool m_fullScreen = false;
        uint32_t m_serial = 100;
    };
    std::shared_ptr<States> states(new States());
    TestCompositor* compositor = &p_compositor;
    p_compositor.setRequestHook([compositor, states](const std::string& p_line) {
        if (p_line == "xdg_toplevel.set_maximized" || p_line == "xdg_toplevel.unset_maximized") {
            states->m_maximized = p_line == "xdg_toplevel.set_maximized";
        } else if (p_line == "xdg_toplevel.set_fullscreen nil" || p_line == "xdg_toplevel.unset_fullscreen") {
            states->m_fullScreen = p_line == "xdg_toplevel.set_fullscreen nil";
        } else {
            return;
        }
        std::vector<uint32_t> list = {XDG_TOPLEVEL_STATE_ACTIVATED};
        if (states->m_maximized) {
            list.push_back(XDG_TOPLEVEL_STATE_MAXIMIZED);
        }
        if (states->m_fullScreen) {
            list.push_back(XDG_TOPLEVEL_STATE_FULLSCREEN);
        }
        const int32_t width = states->m_fullScreen ? 640 : states->m_maximized ? 400 : 0;
        const int32_t height = states->m_fullScreen ? 480 : states->m_maximized ? 268 : 0;
        sendXdgConfigure(*compositor, width, height, xdgStates(list), ++states->m_serial, true);
    });
}

std::vector<IWindow*> g_resized;
std::vector<IWindow*> g_closeRequests;

void recordResized(IWindow* p_window)
{
    g_resized.push_back(p_window);
}

void recordCloseRequest(IWindow* p_window)
{
    g_closeRequests.push_back(p_window);
}

}  // namespace

// The toplevel is set up and committed without a buffer; the first buffer
// comes only after the compositor's first configure was acknowledged.
TEST_F(WaylandWindowTest, StartAwaitsTheFirstConfigureBeforeAnyBuffer)
{
    const std::vector<std::string> lines = m_compositor.log();
    const std::vector<std::string>::const_iterator created =
        std::find(lines.begin(), lines.end(), "wl_compositor.create_surface");
    ASSERT_NE(lines.end(), created);
    const std::vector<std::string> expected = {"wl_compositor.create_surface",
                                               "xdg_wm_base.get_xdg_surface wl_surface",
                                               "xdg_surface.get_toplevel",
                                               "xdg_toplevel.set_title",
                                               "xdg_toplevel.set_app_id",
                                               "wl_surface.commit",
                                               "xdg_surface.ack_configure 1",
                                               "wl_shm.create_pool 40000",
                                               "wl_shm_pool.create_buffer 0 100 100 400 1",
                                               "wl_shm_pool.destroy",
                                               "xdg_surface.set_window_geometry 0 0 100 100",
                                               "wl_surface.attach wl_buffer 0 0",
                                               "wl_surface.damage_buffer 0 0 100 100",
                                               "wl_surface.commit"};
    ASSERT_LE(expected.size(), static_cast<size_t>(lines.end() - created));
    EXPECT_EQ(expected, std::vector<std::string>(created, created + static_cast<std::ptrdiff_t>(expected.size())));
    // The start's own buffer follows the configure's.
    ASSERT_TRUE(waitForRequest("wl_buffer.destroy"));
    EXPECT_EQ(1, m_window->isStarted());
    EXPECT_EQ(1, m_window->isSurfaceReady());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m_window->m_surface), m_window->getOSWindow());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m_setup.m_display->m_display), m_window->getOSDisplay());
    EXPECT_EQ(3u, m_window->getSystemDisplayType());
    const TestCompositor::AttachedBuffer buffer = m_compositor.attachedBuffer();
    ASSERT_TRUE(buffer.m_present);
    EXPECT_EQ(400, buffer.m_stride);
    EXPECT_EQ(static_cast<uint32_t>(WL_SHM_FORMAT_XRGB8888), buffer.m_format);
    EXPECT_EQ(std::vector<uint8_t>(40000, 0), buffer.m_bytes);
}

TEST_F(WaylandWindowTest, StopsAndStartsAgainWithNewSurfaces)
{
    EXPECT_EQ(0, m_window->start());
    EXPECT_EQ(1u, m_setup.countInLog("Window is already started"));
    const size_t before = m_compositor.log().size();
    ASSERT_EQ(1, m_window->stop());
    EXPECT_EQ(0, m_window->isStarted());
    EXPECT_EQ(0u, m_window->getOSWindow());
    EXPECT_EQ(0, m_window->stop());
    EXPECT_EQ(1u, m_setup.countInLog("Window is not started"));
    ASSERT_TRUE(waitForRequest("wl_surface.destroy"));
    const std::vector<std::string> destroyed = {"xdg_toplevel.destroy", "xdg_surface.destroy", "wl_buffer.destroy",
                                                "wl_surface.destroy"};
    std::vector<std::string> teardown = logFrom(before);
    EXPECT_EQ(destroyed, teardown);

    configureOnFirstCommit(m_compositor, 320, 200);
    ASSERT_EQ(1, m_window->start());
    m_compositor.setRequestHook({});
    EXPECT_EQ(2u, count(m_compositor.log(), "wl_compositor.create_surface"));
    EXPECT_EQ(320.0, m_window->m_rect.width);
    ASSERT_TRUE(waitForRequest("wl_shm_pool.create_buffer 0 320 200 1280 1"));
}

// A configure's size replaces the window's when both sides are at least 1;
// its states set or clear the two flags; every surface configure makes a
// new buffer of the window's size and calls the resized callback.
TEST_F(WaylandWindowTest, ConfigureSetsSizeAndStates)
{
    struct Case {
        const char* m_name;
        int32_t m_width;
        int32_t m_height;
        std::vector<uint8_t> m_states;
        double m_expectedWidth;
        double m_expectedHeight;
        bool_t m_maximized;
        bool_t m_fullScreen;
    };
    std::vector<uint8_t> shortTail = xdgStates({XDG_TOPLEVEL_STATE_MAXIMIZED});
    shortTail.push_back(XDG_TOPLEVEL_STATE_FULLSCREEN);
    const Case cases[] = {
        {"maximized", 640, 480, xdgStates({XDG_TOPLEVEL_STATE_MAXIMIZED}), 640, 480, 1, 0},
        {"zero sizes keep the rectangle", 0, 0, xdgStates({XDG_TOPLEVEL_STATE_FULLSCREEN}), 640, 480, 0, 1},
        {"both states among others", 300, 200,
         xdgStates({XDG_TOPLEVEL_STATE_ACTIVATED, XDG_TOPLEVEL_STATE_FULLSCREEN, XDG_TOPLEVEL_STATE_MAXIMIZED}), 300,
         200, 1, 1},
        {"no state clears both", 301, 201, {}, 301, 201, 0, 0},
        {"a zero width keeps the rectangle", 0, 50, xdgStates({XDG_TOPLEVEL_STATE_RESIZING}), 301, 201, 0, 0},
        {"a short tail is ignored", 120, 90, shortTail, 120, 90, 1, 0},
    };
    m_window->setResizedCallback(&recordResized);
    uint32_t serial = 10;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        g_resized.clear();
        configure(item.m_width, item.m_height, item.m_states, ++serial);
        EXPECT_EQ(item.m_expectedWidth, m_window->m_rect.width);
        EXPECT_EQ(item.m_expectedHeight, m_window->m_rect.height);
        EXPECT_EQ(0.0, m_window->m_rect.x);
        EXPECT_EQ(item.m_expectedWidth, m_window->m_clientRect.width);
        EXPECT_EQ(item.m_maximized, m_window->isMaximized());
        EXPECT_EQ(item.m_fullScreen, m_window->isFullScreen());
        EXPECT_EQ(std::vector<IWindow*>{m_window}, g_resized);
        settle();
        const std::string size = std::to_string(static_cast<int>(item.m_expectedWidth)) + "x" +
                                 std::to_string(static_cast<int>(item.m_expectedHeight));
        EXPECT_EQ(size, attachedSize());
        EXPECT_TRUE(m_compositor.logged("xdg_surface.set_window_geometry 0 0 " +
                                        std::to_string(static_cast<int>(item.m_expectedWidth)) + " " +
                                        std::to_string(static_cast<int>(item.m_expectedHeight))));
    }
}

TEST_F(WaylandWindowTest, CloseCallsOnlyTheCloseCallback)
{
    m_compositor.sendEvent("xdg_toplevel", kXdgToplevelClose);
    configure(0, 0, {}, 20);
    g_closeRequests.clear();
    m_window->setCloseRequestCallback(&recordCloseRequest);
    m_compositor.sendEvent("xdg_toplevel", kXdgToplevelClose);
    configure(0, 0, {}, 21);
    EXPECT_EQ(std::vector<IWindow*>{m_window}, g_closeRequests);
    EXPECT_EQ(1, m_window->isStarted());
}

// Entering full screen or maximize saves the rectangle. Leaving keeps the
// configured size, whose geometry the compositor holds the surface to, until
// a configure without either state: that one restores the saved rectangle
// with a new buffer.
TEST_F(WaylandWindowTest, LeavingFullScreenOrMaximizeRestoresTheSavedRectangle)
{
    struct Case {
        const char* m_name;
        bool m_fullScreen;
        int32_t m_width;
        int32_t m_height;
    };
    const Case cases[] = {{"full screen", true, 800, 600}, {"maximize", false, 400, 268}};
    uint32_t serial = 30;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        m_window->setRect(Rect<double>(10, 20, 200, 150), 0);
        const uint32_t state = item.m_fullScreen ? XDG_TOPLEVEL_STATE_FULLSCREEN : XDG_TOPLEVEL_STATE_MAXIMIZED;
        if (item.m_fullScreen) {
            m_window->setFullScreen(1);
        } else {
            m_window->setMaximized(1);
        }
        EXPECT_EQ(Rect<double>(10, 20, 200, 150), m_window->m_savedRect);
        configure(item.m_width, item.m_height, xdgStates({state, XDG_TOPLEVEL_STATE_ACTIVATED}), ++serial);
        EXPECT_EQ(double(item.m_width), m_window->m_rect.width);
        if (item.m_fullScreen) {
            m_window->setFullScreen(0);
        } else {
            m_window->setMaximized(0);
        }
        settle();
        const std::string configured = std::to_string(item.m_width) + "x" + std::to_string(item.m_height);
        EXPECT_EQ(Rect<double>(10, 20, item.m_width, item.m_height), m_window->m_rect);
        EXPECT_EQ(configured, attachedSize());
        // A configure that still has the state keeps waiting.
        configure(item.m_width, item.m_height, xdgStates({state}), ++serial);
        EXPECT_EQ(configured, attachedSize());
        configure(0, 0, xdgStates({XDG_TOPLEVEL_STATE_ACTIVATED}), ++serial);
        EXPECT_EQ(Rect<double>(10, 20, 200, 150), m_window->m_rect);
        EXPECT_EQ(200.0, m_window->m_clientRect.width);
        settle();
        EXPECT_EQ("200x150", attachedSize());
    }
    std::vector<std::string> lines = m_compositor.log();
    EXPECT_EQ(1u, count(lines, "xdg_toplevel.set_maximized"));
    EXPECT_EQ(1u, count(lines, "xdg_toplevel.unset_maximized"));
    EXPECT_EQ(1u, count(lines, "xdg_toplevel.unset_fullscreen"));

    // A stop forgets the saved rectangle, and a state the compositor chose
    // alone has none: leaving it keeps the configured size.
    ASSERT_EQ(1, m_window->stop());
    EXPECT_EQ(Rect<double>(0, 0, 0, 0), m_window->m_savedRect);
    configureOnFirstCommit(m_compositor);
    ASSERT_EQ(1, m_window->start());
    m_compositor.setRequestHook({});
    configure(300, 100, xdgStates({XDG_TOPLEVEL_STATE_MAXIMIZED}), ++serial);
    m_window->setMaximized(0);
    configure(0, 0, {}, ++serial);
    EXPECT_EQ(Rect<double>(10, 20, 300, 100), m_window->m_rect);
    settle();
    EXPECT_EQ("300x100", attachedSize());
}

// Any order of entering and leaving the two states ends in the saved
// rectangle, every commit inside the configured geometry on the way.
TEST_F(WaylandWindowTest, StateOrdersEndInTheSavedRectangle)
{
    struct Step {
        bool m_fullScreen;  // the state the step changes: full screen, else maximize
        bool m_on;
    };
    struct Case {
        const char* m_name;
        std::vector<Step> m_steps;
    };
    const Case cases[] = {
        {"maximize, windowed", {{false, true}, {false, false}}},
        {"full screen, windowed", {{true, true}, {true, false}}},
        {"maximize, full screen, leave full screen, leave maximize",
         {{false, true}, {true, true}, {true, false}, {false, false}}},
        {"maximize, full screen, leave maximize, leave full screen",
         {{false, true}, {true, true}, {false, false}, {true, false}}},
        {"full screen, maximize, leave full screen, leave maximize",
         {{true, true}, {false, true}, {true, false}, {false, false}}},
        {"full screen, maximize, leave maximize, leave full screen",
         {{true, true}, {false, true}, {false, false}, {true, false}}},
        {"maximize twice, windowed", {{false, true}, {false, true}, {false, false}}},
    };
    answerStateRequests(m_compositor);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        m_window->setRect(Rect<double>(0, 0, 180, 120), 0);
        for (const Step& step : item.m_steps) {
            if (step.m_fullScreen) {
                m_window->setFullScreen(step.m_on ? 1 : 0);
            } else {
                m_window->setMaximized(step.m_on ? 1 : 0);
            }
            // The first handles the answer, the second has the window's
            // commit served.
            ASSERT_TRUE(roundTrip() && roundTrip());
            EXPECT_EQ(m_window->m_rect.width, m_window->m_bufferWidth);
            EXPECT_EQ(m_window->m_rect.height, m_window->m_bufferHeight);
        }
        EXPECT_EQ(0, m_window->isMaximized());
        EXPECT_EQ(0, m_window->isFullScreen());
        EXPECT_EQ(Rect<double>(0, 0, 180, 120), m_window->m_rect);
        EXPECT_EQ("180x120", attachedSize());
    }
    m_compositor.setRequestHook({});
}

// Before start the flags are only stored; start sends full screen (not
// maximize, even with both set) before its first commit.
TEST_F(WaylandWindowTest, StartSendsFullScreenBeforeItsFirstCommit)
{
    ASSERT_EQ(1, m_window->stop());
    settle();
    const size_t before = m_compositor.log().size();
    m_window->setMaximized(1);
    m_window->setFullScreen(1);
    m_window->m_rect = Rect<double>(5, 6, 70, 80);
    settle();
    EXPECT_EQ(std::vector<std::string>{}, logFrom(before));
    configureOnFirstCommit(m_compositor);
    ASSERT_EQ(1, m_window->start());
    m_compositor.setRequestHook({});
    EXPECT_EQ(Rect<double>(5, 6, 70, 80), m_window->m_savedRect);
    std::vector<std::string> lines = logFrom(before);
    const std::vector<std::string>::iterator fullScreen =
        std::find(lines.begin(), lines.end(), "xdg_toplevel.set_fullscreen nil");
    EXPECT_NE(lines.end(), fullScreen);
    EXPECT_LT(fullScreen, std::find(lines.begin(), lines.end(), "wl_surface.commit"));
    EXPECT_EQ(0u, count(lines, "xdg_toplevel.set_maximized"));
}

// Minimize, visibility and a new title are only stored once started.
TEST_F(WaylandWindowTest, StoredStatesSendNothing)
{
    settle();
    const size_t before = m_compositor.log().size();
    m_window->setMinimized(1);
    m_window->setVisible(0);
    m_window->setTitle(String("Another title"));
    settle();
    EXPECT_EQ(std::vector<std::string>{}, logFrom(before));
    EXPECT_EQ(1, m_window->isMinimized());
    EXPECT_EQ(0, m_window->isVisible());
    EXPECT_EQ(std::string("Another title"), m_window->getTitle().getData());
}

// Zones 1 to 9 hand the drag to the compositor and clear the left button;
// no zone leaves a drag action behind.
TEST_F(WaylandWindowTest, DragZonesAskTheCompositorToMoveOrResize)
{
    struct Case {
        uint32_t m_zone;
        const char* m_request;  // null: nothing is sent
    };
    const Case cases[] = {
        {0, nullptr},
        {1, "xdg_toplevel.move wl_seat 77"},
        {2, "xdg_toplevel.resize wl_seat 77 4"},
        {3, "xdg_toplevel.resize wl_seat 77 1"},
        {4, "xdg_toplevel.resize wl_seat 77 8"},
        {5, "xdg_toplevel.resize wl_seat 77 2"},
        {6, "xdg_toplevel.resize wl_seat 77 5"},
        {7, "xdg_toplevel.resize wl_seat 77 6"},
        {8, "xdg_toplevel.resize wl_seat 77 9"},
        {9, "xdg_toplevel.resize wl_seat 77 10"},
        {10, nullptr},
    };
    m_window->m_buttonSerial = 77;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_zone);
        m_window->m_leftButtonDown = 1;
        m_window->m_rightButtonDown = item.m_zone == 4 ? 1 : 0;
        m_window->m_pointerGrabbed = 1;
        const size_t before = m_compositor.log().size();
        EXPECT_EQ(0, m_window->beginDragAction(static_cast<DecorationZoneEnum>(item.m_zone)));
        settle();
        std::vector<std::string> sent = logFrom(before);
        sent.erase(std::remove(sent.begin(), sent.end(), "wl_surface.commit"), sent.end());
        if (item.m_request == nullptr) {
            EXPECT_EQ(std::vector<std::string>{}, sent);
            EXPECT_EQ(1u, m_window->m_leftButtonDown);
            EXPECT_EQ(1, m_window->m_pointerGrabbed);
        } else {
            EXPECT_EQ(std::vector<std::string>{item.m_request}, sent);
            EXPECT_EQ(0u, m_window->m_leftButtonDown);
            EXPECT_EQ(item.m_zone == 4 ? 1 : 0, m_window->m_pointerGrabbed);
        }
    }
    EXPECT_EQ(0, m_window->m_dragging);
}

// The image is converted into the mapping from the top-left corner; the
// buffer's other pixels keep their values.
TEST_F(WaylandWindowTest, DrawImageWritesTheBufferAndCommits)
{
    IImage* image = vek_createObject<IImage>();
    ASSERT_NE(nullptr, image);
    image->init(3, 2, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0), 0);
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < 2; ++y) {
        for (uint32_t x = 0; x < 3; ++x) {
            uint8_t* rgba = pixels + y * image->getPitch() + x * 4;
            rgba[0] = static_cast<uint8_t>(10 + x);
            rgba[1] = static_cast<uint8_t>(20 + y);
            rgba[2] = static_cast<uint8_t>(30 + x + y);
            rgba[3] = 255;
        }
    }
    const size_t before = count(m_compositor.log(), "wl_surface.damage_buffer 0 0 100 100");
    ASSERT_EQ(1, m_window->drawImage(image));
    image->release();
    settle();
    EXPECT_EQ(before + 1, count(m_compositor.log(), "wl_surface.damage_buffer 0 0 100 100"));
    const TestCompositor::AttachedBuffer buffer = m_compositor.attachedBuffer();
    ASSERT_EQ(40000u, buffer.m_bytes.size());
    std::vector<uint8_t> expected(40000, 0);
    for (uint32_t y = 0; y < 2; ++y) {
        for (uint32_t x = 0; x < 3; ++x) {
            uint8_t* bgra = expected.data() + y * 400 + x * 4;
            bgra[0] = static_cast<uint8_t>(30 + x + y);
            bgra[1] = static_cast<uint8_t>(20 + y);
            bgra[2] = static_cast<uint8_t>(10 + x);
            bgra[3] = 255;
        }
    }
    EXPECT_EQ(expected, buffer.m_bytes);

    // A stored image is drawn again through the window.
    IImage* stored = vek_createObject<IImage>();
    stored->init(1, 1, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0), 0);
    static_cast<uint8_t*>(const_cast<void*>(stored->getData()))[0] = 0x7B;
    m_window->setImage(stored);
    settle();
    EXPECT_EQ(0x7B, m_compositor.attachedBuffer().m_bytes[0]);
    m_window->setImage(nullptr);
    stored->release();

    EXPECT_EQ(0, m_window->drawImage(nullptr));
    EXPECT_EQ(1u, m_setup.countInLog("Cannot draw NULL image"));
    ASSERT_EQ(1, m_window->stop());
    EXPECT_EQ(0, m_window->drawImage(image));
    EXPECT_EQ(1u, m_setup.countInLog("Window is not started yet"));
}

// While a device renders the surface holds no buffer and nothing makes one;
// when it stops, a black buffer of the window's size comes back.
TEST_F(WaylandWindowTest, DeviceRenderingDropsTheBuffer)
{
    m_window->setGraphicsDeviceAttached(1);
    EXPECT_EQ(1, m_window->isGraphicsDeviceAttached());
    EXPECT_EQ(nullptr, m_window->m_buffer);
    EXPECT_EQ(0, m_window->m_bufferWidth);
    ASSERT_TRUE(waitForRequest("wl_surface.attach nil 0 0"));
    settle();
    EXPECT_EQ("none", attachedSize());
    const size_t pools = count(m_compositor.log(), "wl_shm.create_pool 40000");
    m_window->setSize(RectSize<double>(50, 40), 0);
    configure(64, 48, {}, 40);
    IImage* image = vek_createObject<IImage>();
    image->init(4, 4, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0), 0);
    EXPECT_EQ(0, m_window->drawImage(image));
    EXPECT_EQ(1u, m_setup.countInLog("No buffer is attached to window surface"));
    image->release();
    settle();
    EXPECT_EQ(pools, count(m_compositor.log(), "wl_shm.create_pool 40000"));
    EXPECT_EQ(0u, count(m_compositor.log(), "wl_shm.create_pool 12288"));

    m_window->setGraphicsDeviceAttached(0);
    ASSERT_TRUE(waitForRequest("wl_shm_pool.create_buffer 0 64 48 256 1"));
    settle();
    const TestCompositor::AttachedBuffer buffer = m_compositor.attachedBuffer();
    EXPECT_EQ("64x48", attachedSize());
    EXPECT_EQ(std::vector<uint8_t>(64 * 48 * 4, 0), buffer.m_bytes);
}

// A rectangle set while a state is being left (the display settings restore
// the windowed one right after asking to leave full screen) waits for the
// compositor's windowed configure: until then every commit keeps within the
// configured state, also the frames of a device rendering into the surface,
// whose window geometry follows each configured size.
TEST_F(WaylandWindowTest, ARectangleSetWhileLeavingAStateWaitsForTheWindowedConfigure)
{
    struct Case {
        const char* m_name;
        bool m_fullScreen;
        bool m_device;
        Rect<double> m_windowed;  // before the state
        int32_t m_width;          // configured for the state
        int32_t m_height;
        Rect<double> m_restored;  // set right after leaving it
    };
    const Case cases[] = {
        {"full screen", true, false, {0, 0, 800, 600}, 640, 480, {0, 0, 800, 600}},
        {"full screen, device", true, true, {0, 0, 800, 600}, 640, 480, {0, 0, 800, 600}},
        {"maximize", false, false, {0, 0, 500, 350}, 400, 268, {0, 0, 300, 200}},
        {"maximize, device", false, true, {0, 0, 500, 350}, 400, 268, {0, 0, 300, 200}},
    };
    // What a device's frame sends: a buffer of its own attached and committed.
    std::vector<wl_buffer*> deviceBuffers;
    const auto deviceFrame = [&](int32_t p_width, int32_t p_height) {
        const uint32_t size = uint32_t(p_width) * 4 * uint32_t(p_height);
        const int32_t fd = WaylandWindow::createShmFile(size, "vek-test-device");
        ASSERT_LE(0, fd);
        wl_shm_pool* pool = vek_waylandCreate<wl_shm_pool>(m_setup.m_display->m_shm, WL_SHM_CREATE_POOL,
                                                           &vek_wl_shm_pool_interface, nullptr, fd, int32_t(size));
        wl_buffer* buffer = vek_waylandCreate<wl_buffer>(pool, WL_SHM_POOL_CREATE_BUFFER, &vek_wl_buffer_interface,
                                                         nullptr, 0, p_width, p_height, p_width * 4,
                                                         uint32_t(WL_SHM_FORMAT_XRGB8888));
        vek_waylandRequestDestroy(pool, WL_SHM_POOL_DESTROY);
        close(fd);
        deviceBuffers.push_back(buffer);
        vek_waylandRequest(m_window->m_surface, WL_SURFACE_ATTACH, buffer, 0, 0);
        vek_waylandRequest(m_window->m_surface, WL_SURFACE_COMMIT);
    };
    // The window's (or the device's) frame is within the configured state.
    const auto framed = [&](int32_t p_width, int32_t p_height, bool p_device) {
        if (p_device) {
            deviceFrame(p_width, p_height);
        }
        return roundTrip() && roundTrip();
    };
    uint32_t serial = 60;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        const std::string configured = std::to_string(item.m_width) + " " + std::to_string(item.m_height);
        const std::string restored =
            std::to_string(int(item.m_restored.width)) + " " + std::to_string(int(item.m_restored.height));
        m_window->setRect(item.m_windowed, 0);
        m_window->setGraphicsDeviceAttached(item.m_device ? 1 : 0);
        const uint32_t state = item.m_fullScreen ? XDG_TOPLEVEL_STATE_FULLSCREEN : XDG_TOPLEVEL_STATE_MAXIMIZED;
        if (item.m_fullScreen) {
            m_window->setFullScreen(1);
        } else {
            m_window->setMaximized(1);
        }
        configure(item.m_width, item.m_height, xdgStates({state}), ++serial);
        ASSERT_TRUE(framed(item.m_width, item.m_height, item.m_device)) << m_compositor.log().back();
        EXPECT_EQ("xdg_surface.set_window_geometry 0 0 " + configured, lastGeometry());
        const size_t left = m_compositor.log().size();
        if (item.m_fullScreen) {
            m_window->setFullScreen(0);
        } else {
            m_window->setMaximized(0);
        }
        m_window->setRect(item.m_restored, 0);
        EXPECT_EQ(double(item.m_width), m_window->m_rect.width);
        EXPECT_EQ(double(item.m_height), m_window->m_rect.height);
        ASSERT_TRUE(framed(item.m_width, item.m_height, item.m_device)) << m_compositor.log().back();
        for (const std::string& line : logFrom(left)) {
            EXPECT_EQ(std::string::npos, line.find("set_window_geometry")) << line;
            EXPECT_NE(0u, line.find("wl_shm_pool.create_buffer 0 " + restored)) << line;
        }
        configure(0, 0, xdgStates({XDG_TOPLEVEL_STATE_ACTIVATED}), ++serial);
        EXPECT_EQ(item.m_restored, m_window->m_rect);
        EXPECT_EQ("xdg_surface.set_window_geometry 0 0 " + restored, lastGeometry());
        ASSERT_TRUE(framed(int32_t(item.m_restored.width), int32_t(item.m_restored.height), item.m_device))
            << m_compositor.log().back();
        if (item.m_device) {
            EXPECT_EQ(nullptr, m_window->m_buffer);
        } else {
            EXPECT_EQ(std::to_string(int(item.m_restored.width)) + "x" + std::to_string(int(item.m_restored.height)),
                      attachedSize());
        }
    }
    m_window->setGraphicsDeviceAttached(0);
    for (wl_buffer* buffer : deviceBuffers) {
        vek_waylandRequestDestroy(buffer, WL_BUFFER_DESTROY);
    }
}

// A size below one pixel or a pool beyond the int32 range makes no buffer
// (the previous one is gone): drawImage then refuses.
TEST_F(WaylandWindowTest, RefusesBufferSizesItCannotMake)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Rect<double> refused[] = {{0, 0, 0.5, 100}, {0, 0, 100, 0},  {0, 0, -4, 10},
                                    {0, 0, nan, 10},  {0, 0, 40000, 20000}, {0, 0, 3e10, 1}};
    IImage* image = vek_createObject<IImage>();
    image->init(4, 4, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0), 0);
    size_t refusals = 0;
    for (const Rect<double>& rect : refused) {
        SCOPED_TRACE(testing::Message() << rect.width << "x" << rect.height);
        const size_t pools = count(m_compositor.log(), "wl_shm.create_pool 40000");
        m_window->m_rect = rect;
        m_window->applyRect();
        EXPECT_EQ(nullptr, m_window->m_buffer);
        EXPECT_EQ(nullptr, m_window->m_bufferData);
        EXPECT_EQ(0, m_window->drawImage(image));
        EXPECT_EQ(++refusals, m_setup.countInLog("No buffer is attached to window surface"));
        m_window->m_rect = Rect<double>(0, 0, 100, 100);
        m_window->applyRect();
        EXPECT_EQ(1, m_window->drawImage(image));
        settle();
        EXPECT_EQ(pools + 1, count(m_compositor.log(), "wl_shm.create_pool 40000"));
    }
    image->release();
}

// A connection that fails before the first configure stops the window.
TEST_F(WaylandWindowTest, StartFailsWhenTheConnectionEndsBeforeTheConfigure)
{
    ASSERT_EQ(1, m_window->stop());
    const size_t before = m_compositor.log().size();
    TestCompositor* compositor = &m_compositor;
    m_compositor.setRequestHook([compositor](const std::string& p_line) {
        if (p_line == "wl_surface.commit") {
            compositor->postErrorNow("xdg_surface");
        }
    });
    EXPECT_EQ(0, m_window->start());
    m_compositor.setRequestHook({});
    EXPECT_EQ(0, m_window->isStarted());
    EXPECT_EQ(nullptr, m_window->m_xdgSurface);
    EXPECT_EQ(0u, count(logFrom(before), "wl_surface.attach wl_buffer 0 0"));
    EXPECT_EQ(1u, m_setup.countInLog("Wayland connection failed before the window was configured"));
}

// Neither focus pointer of the display outlives the window's surfaces.
TEST_F(WaylandWindowTest, StopAndDestructionUntrackTheWindow)
{
    WaylandSystemDisplay* display = m_setup.m_display;
    display->m_pointerFocusWindow = m_window;
    display->m_keyboardFocusWindow = m_window;
    EXPECT_EQ(1, m_window->isPointerOverWindow());
    ASSERT_EQ(1, m_window->stop());
    EXPECT_EQ(nullptr, display->m_pointerFocusWindow);
    EXPECT_EQ(nullptr, display->m_keyboardFocusWindow);
    EXPECT_EQ(0, m_window->isPointerOverWindow());

    configureOnFirstCommit(m_compositor);
    ASSERT_EQ(1, m_window->start());
    m_compositor.setRequestHook({});
    display->m_pointerFocusWindow = m_window;
    display->m_keyboardFocusWindow = m_window;
    m_window->release();
    m_window = nullptr;
    EXPECT_EQ(nullptr, display->m_pointerFocusWindow);
    EXPECT_EQ(nullptr, display->m_keyboardFocusWindow);
}

}  // namespace test_wayland_window
