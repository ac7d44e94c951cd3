// The OpenGL device on Wayland: EGL on llvmpipe through a weston nested in
// a private Xvfb, behind a window of display type 3. The start keeps one
// window surface, which the first window drawable takes over; a second
// drawable makes its own; render sizes are the window's scaled size, at
// least 1 x 1; frames swap the current drawable's surface, and nothing once
// it ended; the refusals of the EGL path.
#include <gtest/gtest.h>

#include <wayland-egl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_lib_openGL/drawables/vek_test_opengl_wayland.h"
#include "vek_lib_openGL/drawables/vek_opengl_window_drawable.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_wayland_drawables {

using vek::ColorRGBA;
using vek::IDeviceDrawable;
using vek::OpenGLWindowDrawable;
using vek_test::GLEntrySwap;
using vek_test::LogCapture;
using vek_test::loggedMessages;
using vek_test::WaylandStandInWindow;

// The surfaces the swaps presented.
std::vector<EGLSurface> g_swapped;
// The function that waylandCountedSwap passes on to. It is null until a test stores the real
// entry, which must happen before the first frame with the counting swap in place.
PFNEGLSWAPBUFFERSPROC g_realSwapBuffers = nullptr;

// Notes the surface and then really swaps, so the compositor still gets its buffers and the order
// of the presents can be checked.
EGLBoolean EGLAPIENTRY waylandCountedSwap(EGLDisplay p_display, EGLSurface p_surface)
{
    g_swapped.push_back(p_surface);
    return g_realSwapBuffers(p_display, p_surface);
}

// Runs one compositor for the whole suite, while client, device, windows and drawables are new for
// each test. The windows and drawables are listed in the fixture, which releases them in TearDown
// even when a test stops half way.
class OpenGLWaylandDrawables : public ::testing::Test {
protected:
    // Starting the nested compositor once spares each test that cost; the raw pointer owns it
    // until TearDownTestSuite deletes it.
    static void SetUpTestSuite() { s_weston = vek_test::newOpenGLWeston().release(); }
    static void TearDownTestSuite()
    {
        delete s_weston;
        s_weston = nullptr;
    }

    void SetUp() override
    {
        // The compositor object exists even if its start failed, and it then carries the reason
        // for the skip.
        if (!s_weston->started()) {
            GTEST_SKIP() << s_weston->failure();
        }
        m_client.reset(new vek_test::WaylandClient(*s_weston));
        ASSERT_TRUE(m_client->ready()) << "no Wayland connection with the compositor and xdg_wm_base";
        // The system module only (no X display).
        m_setup.reset(new vek_test::X11Setup(std::string()));
        ASSERT_EQ(1, vek_test::startOpenGLModule(m_setup->get())) << m_setup->logText();
        m_device = vek_test::createOpenGLDevice();
        ASSERT_NE(nullptr, m_device);
        // The window the device starts on. It is listed in m_windows like the others, so m_window
        // must not be released separately.
        m_window = window(m_client->newToplevel(), 100, 100);
        // The assertion keeps a toplevel that never became ready from showing up later as a
        // puzzling failure of the device.
        ASSERT_NE(nullptr, m_window->m_surface) << "the toplevel was not configured";
        // The list is global and would otherwise carry the surfaces of an earlier test.
        g_swapped.clear();
    }

    void TearDown() override
    {
        // Takes things down against the order of their making: drawables from the newest to the
        // oldest, then the device, then the windows, and the client's connection after them,
        // because the windows hold its display and surfaces.
        for (auto it = m_drawables.rbegin(); it != m_drawables.rend(); ++it) {
            (*it)->release();
        }
        m_drawables.clear();
        if (m_device != nullptr) {
            m_device->release();
            m_device = nullptr;
        }
        for (WaylandStandInWindow* window : m_windows) {
            window->release();
        }
        m_windows.clear();
        // Read after the device's release, so a GL error raised while it cleans up fails the test
        // as well.
        for (const std::string& error : vek_test::OpenGLDebugLog::instance().takeErrors()) {
            ADD_FAILURE() << error;
        }
        m_client.reset();
        m_setup.reset();
    }

    // Makes a window and lists it for TearDown. The surface may be null, which the test of the
    // refusals uses.
    WaylandStandInWindow* window(wl_surface* p_surface, double p_width, double p_height)
    {
        // Count 0: the test's release ends it.
        WaylandStandInWindow* made = new WaylandStandInWindow(m_client->m_display, p_surface, p_width, p_height);
        m_windows.push_back(made);
        return made;
    }

    // The debug output can be hooked only after a successful start, because it attaches to the
    // current context.
    bool_t initialize()
    {
        const bool_t initialized = m_device->initialize(m_window, vek_test::openGLProgramSettings());
        if (initialized) {
            vek_test::OpenGLDebugLog::instance().hook();
            vek_test::keepGLDriverMapped();
        }
        return initialized;
    }

    // A refused drawable is returned as null and not listed, so a test can check the refusal and
    // TearDown releases only real ones.
    IDeviceDrawable* drawable(WaylandStandInWindow* p_window)
    {
        IDeviceDrawable* made = m_device->createWindowDrawable(p_window);
        if (made != nullptr) {
            m_drawables.push_back(made);
        }
        return made;
    }

    // One presented frame. A failed assertion here leaves only this helper; the calling test goes
    // on.
    void frame(const ColorRGBA<float>& p_color)
    {
        ASSERT_EQ(1, m_device->beginFrameRendering(p_color, 1.0f));
        m_device->endFrameRendering(1);
        m_client->dispatch();
    }

    static vek_test::NestedWeston* s_weston;
    std::unique_ptr<vek_test::WaylandClient> m_client;
    std::unique_ptr<vek_test::X11Setup> m_setup;
    vek::OpenGLDevice* m_device = nullptr;
    WaylandStandInWindow* m_window = nullptr;
    std::vector<WaylandStandInWindow*> m_windows;
    std::vector<IDeviceDrawable*> m_drawables;
};

vek_test::NestedWeston* OpenGLWaylandDrawables::s_weston = nullptr;

// Follows the window surface from the start of the device to its first drawable, then adds,
// resizes and ends a second drawable while the swaps are recorded.
TEST_F(OpenGLWaylandDrawables, TheFirstDrawableTakesOverTheSurfaceOfTheStartAndTheSecondMakesItsOwn)
{
    ASSERT_EQ(1, initialize()) << m_setup->logText();
    EXPECT_NE(EGL_NO_DISPLAY, m_device->m_eglDisplay);
    EXPECT_NE(EGL_NO_CONTEXT, m_device->m_eglContext);
    // A Wayland window takes the EGL path alone, so no GLX context may exist beside it.
    EXPECT_EQ(nullptr, m_device->m_glxContext);
    // Kept before the first drawable is made, since the device gives up both its surface and its
    // EGL window then.
    const EGLSurface started = m_device->m_eglSurface;
    wl_egl_window* startedWindow = m_device->m_eglWindow;
    ASSERT_NE(EGL_NO_SURFACE, started);
    ASSERT_NE(nullptr, startedWindow);
    EXPECT_EQ(started, m_device->m_eglCurrentSurface);
    GLint major = 0;
    vek::glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 4);

    // From here on the device's swaps go through the counting function.
    GLEntrySwap<PFNEGLSWAPBUFFERSPROC> swap(vek::eglSwapBuffers, &waylandCountedSwap);
    // Must be stored before the first frame, because the counting function calls through it.
    g_realSwapBuffers = swap.real();
    IDeviceDrawable* first = drawable(m_window);
    ASSERT_NE(nullptr, first) << m_setup->logText();
    OpenGLWindowDrawable* firstGL = dynamic_cast<OpenGLWindowDrawable*>(first);
    EXPECT_EQ(started, firstGL->m_eglSurface);
    EXPECT_EQ(startedWindow, firstGL->m_eglWindow);
    EXPECT_EQ(m_device->m_eglDisplay, firstGL->m_eglDisplay);
    // The surface was moved and not shared: the device's own fields are empty, which leaves the
    // drawable as its one holder.
    EXPECT_EQ(EGL_NO_SURFACE, m_device->m_eglSurface);
    EXPECT_EQ(nullptr, m_device->m_eglWindow);
    EXPECT_EQ(m_window, firstGL->getWindow(0));
    ASSERT_EQ(1, m_device->setDrawableForRendering(first));
    // Only the holder changed; the current surface is the same as before the drawable was made.
    EXPECT_EQ(started, m_device->m_eglCurrentSurface);
    EXPECT_EQ(100, m_device->m_renderWidth);
    EXPECT_EQ(100, m_device->m_renderHeight);
    // The second swap waits for the compositor's frame callback of the
    // first: the toplevel is mapped by then.
    frame(ColorRGBA<float>(1, 0, 0, 1));
    frame(ColorRGBA<float>(0, 1, 0, 1));

    // A window of no size: a 1 x 1 surface of its own.
    WaylandStandInWindow* empty = window(m_client->newToplevel(), 0, 0);
    ASSERT_NE(nullptr, empty->m_surface);
    IDeviceDrawable* second = drawable(empty);
    ASSERT_NE(nullptr, second) << m_setup->logText();
    OpenGLWindowDrawable* secondGL = dynamic_cast<OpenGLWindowDrawable*>(second);
    EXPECT_NE(EGL_NO_SURFACE, secondGL->m_eglSurface);
    // The surface of the start is already taken, so this drawable needs one of its own.
    EXPECT_NE(started, secondGL->m_eglSurface);
    EXPECT_NE(nullptr, secondGL->m_eglWindow);
    ASSERT_EQ(1, m_device->setDrawableForRendering(second));
    EXPECT_EQ(secondGL->m_eglSurface, m_device->m_eglCurrentSurface);
    // The window is 0 x 0, and the render size is raised to 1 in each direction.
    EXPECT_EQ(1, m_device->m_renderWidth);
    EXPECT_EQ(1, m_device->m_renderHeight);
    frame(ColorRGBA<float>(0, 0, 1, 1));
    int width = 0;
    int height = 0;
    // Gives the size of the buffer last attached, so it is asked only after a frame has been
    // swapped.
    wl_egl_window_get_attached_size(secondGL->m_eglWindow, &width, &height);
    EXPECT_EQ(1, width);
    EXPECT_EQ(1, height);
    // Grown to 50 x 40 at a buffer scaling of 2: the surface follows.
    empty->m_rect = vek::Rect<double>(0, 0, 50, 40);
    empty->m_bufferScaling = 2.0;
    // Setting the same drawable again makes the device read the window's size anew: 50 * 2 = 100
    // and 40 * 2 = 80.
    ASSERT_EQ(1, m_device->setDrawableForRendering(second));
    EXPECT_EQ(100, m_device->m_renderWidth);
    EXPECT_EQ(80, m_device->m_renderHeight);
    frame(ColorRGBA<float>(0, 0, 1, 1));
    wl_egl_window_get_attached_size(secondGL->m_eglWindow, &width, &height);
    EXPECT_EQ(100, width);
    EXPECT_EQ(80, height);
    // Two frames on the first drawable and two on the second, each presented to the surface that
    // was current at the time.
    EXPECT_EQ((std::vector<EGLSurface>{started, started, secondGL->m_eglSurface, secondGL->m_eglSurface}),
              g_swapped);

    // The current drawable ends: the device forgets its surface, and a
    // frame presents nothing until another drawable is current.
    g_swapped.clear();
    // The second drawable is the last in the list; taking it out before the release keeps TearDown
    // from releasing it again.
    m_drawables.pop_back();
    second->release();
    EXPECT_EQ(nullptr, m_device->m_currentDrawable);
    EXPECT_EQ(EGL_NO_SURFACE, m_device->m_eglCurrentSurface);
    // The frame still begins and ends normally without a drawable; only the swap is left out, as
    // the empty list shows.
    frame(ColorRGBA<float>(1, 1, 0, 1));
    EXPECT_TRUE(g_swapped.empty());
    // The first drawable kept its surface all along, so setting it current is enough to present
    // again.
    ASSERT_EQ(1, m_device->setDrawableForRendering(first));
    frame(ColorRGBA<float>(1, 1, 0, 1));
    EXPECT_EQ(std::vector<EGLSurface>{started}, g_swapped);
}

// Each refusal must return 0 or null and log exactly one message. The order matters: the first
// table needs an unstarted device, the second a started one.
TEST_F(OpenGLWaylandDrawables, RefusalsOfTheEGLPath)
{
    WaylandStandInWindow* noSurface = window(nullptr, 100, 100);
    // Borrows the valid surface of the main window, so that the missing display is the only thing
    // wrong with it.
    WaylandStandInWindow* noDisplay = window(m_window->m_surface, 100, 100);
    noDisplay->m_waylandDisplay = nullptr;
    const std::vector<std::pair<std::function<bool_t()>, std::string>> beforeStart = {
        {[&] { return drawable(m_window) != nullptr; },
         "OpenGLDevice has invalid EGL state for Wayland window drawable creation"},
        {[&] { return m_device->initialize(noSurface, vek_test::openGLProgramSettings()); },
         "Unable to initialize OpenGLDevice from invalid Wayland display/surface handles"},
        {[&] { return m_device->initialize(noDisplay, vek_test::openGLProgramSettings()); },
         "Unable to initialize OpenGLDevice from invalid Wayland display/surface handles"},
        // libwayland-egl is optional: without it there is no EGL path.
        {[&] {
             // Replaces the entry for this one call only; the real start further down finds the
             // function in place again.
             GLEntrySwap<decltype(vek::wl_egl_window_create)> missing(vek::wl_egl_window_create, nullptr);
             return m_device->initialize(m_window, vek_test::openGLProgramSettings());
         },
         "Unable to load required EGL context creation functions"},
    };
    for (const auto& refusal : beforeStart) {
        SCOPED_TRACE(refusal.second);
        // A capture for each refusal, so that the comparison with a single message holds.
        LogCapture capture;
        EXPECT_EQ(0, refusal.first());
        EXPECT_EQ(std::vector<std::string>{refusal.second}, loggedMessages());
    }
    EXPECT_EQ(0, m_device->m_initialized);
    // None of the refusals above may have left the device half started: the same object must start
    // normally now.
    ASSERT_EQ(1, initialize()) << m_setup->logText();
    // After the start a drawable is refused for the window's missing surface and no longer for the
    // missing EGL state.
    const std::vector<std::pair<std::function<bool_t()>, std::string>> afterStart = {
        {[&] { return drawable(noSurface) != nullptr; },
         "Unable to create OpenGLWindowDrawable from invalid Wayland surface handle"},
        {[&] { return m_device->initialize(m_window, vek_test::openGLProgramSettings()); },
         "OpenGLDevice has been already initialized"},
    };
    for (const auto& refusal : afterStart) {
        SCOPED_TRACE(refusal.second);
        LogCapture capture;
        EXPECT_EQ(0, refusal.first());
        EXPECT_EQ(std::vector<std::string>{refusal.second}, loggedMessages());
    }
}

}  // namespace test_opengl_wayland_drawables
