// The OpenGL device's drawables on X11: a window drawable's handles and its
// window reference, making it current (render size, the GLX drawable), the
// refusals, and a current drawable released before a frame ends: the frame
// then presents nothing (the window keeps the last presented picture).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_lib_openGL/drawables/vek_opengl_window_drawable.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_window_drawables {

using namespace vek;
using vek_test::LogCapture;
using vek_test::loggedMessages;

// Adds three helpers to the shared OpenGL fixture: a cast to the concrete drawable, a read of one
// window pixel from the X server, and a complete frame that only clears. The tests use them to
// compare what the device holds in its fields with what the window shows.
class OpenGLWindowDrawables : public vek_test::OpenGLResourcesTest {
protected:
    void SetUp() override
    {
        // This has to be set before the base SetUp, because that call does the setting up.
        m_privateXServer = true;
        vek_test::OpenGLResourcesTest::SetUp();
    }

    // Gives null for a drawable of another class, so callers check the result before they read its
    // handles.
    OpenGLWindowDrawable* windowDrawable(IDeviceDrawable* p_drawable)
    {
        return dynamic_cast<OpenGLWindowDrawable*>(p_drawable);
    }

    // The window's pixel (p_x, p_y) as 0xRRGGBB, once the server has it.
    uint32_t windowPixel(int p_x, int p_y)
    {
        // Waits until the server has handled the requests sent on this connection. False keeps
        // events that have already arrived in the queue.
        XSync(m_x11->m_peer, False);
        XImage* shot = XGetImage(m_x11->m_peer, static_cast<::Window>(m_x11->m_window->getOSWindow()), p_x, p_y, 1, 1,
                                 AllPlanes, ZPixmap);
        if (shot == nullptr) {
            // A failed read cannot pass for a colour: real results are masked to 24 bits, and this
            // value has its top byte set.
            return 0xFFFFFFFFu;
        }
        // The top byte of a 32-bit pixel is padding or alpha, so it is dropped before the
        // comparison.
        const uint32_t pixel = uint32_t(XGetPixel(shot, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(shot);
        return pixel;
    }

    // ASSERT_EQ returns from this helper only. A frame that did not begin is therefore not ended,
    // but the calling test still goes on.
    void frame(const ColorRGBA<float>& p_color)
    {
        ASSERT_EQ(1, m_device->beginFrameRendering(p_color, 1.0f));
        m_device->endFrameRendering(1);
    }
};

TEST_F(OpenGLWindowDrawables, AWindowDrawableHoldsTheWindowAndBecomesTheGLXDrawable)
{
    IWindow* window = m_x11->m_window;
    // The count is taken first and compared as a difference, so it does not matter how many
    // references the fixture holds.
    const uint32_t references = window->getReferenceCount();
    IDeviceDrawable* drawable = m_device->createWindowDrawable(window);
    ASSERT_NE(nullptr, drawable) << logText();
    OpenGLWindowDrawable* opengl = windowDrawable(drawable);
    ASSERT_NE(nullptr, opengl);
    EXPECT_EQ(window->getOSDisplay(), reinterpret_cast<uintptr_t>(opengl->m_x11Display));
    EXPECT_EQ(window->getOSWindow(), opengl->m_x11Window);
    // On X11 the EGL members stay empty; the two X11 handles checked above carry the window.
    EXPECT_EQ(EGL_NO_SURFACE, opengl->m_eglSurface);
    EXPECT_EQ(nullptr, opengl->m_eglWindow);
    EXPECT_EQ(window, opengl->getWindow(0));
    EXPECT_EQ(references + 1, window->getReferenceCount());
    EXPECT_EQ(static_cast<IGraphicsDevice*>(m_device), drawable->getGraphicsDevice(0));

    ASSERT_EQ(1, m_device->setDrawableForRendering(drawable));
    EXPECT_EQ(drawable, m_device->m_currentDrawable);
    // The X window's id itself serves as the GLX drawable.
    EXPECT_EQ(opengl->m_x11Window, m_device->m_glxDrawable);
    EXPECT_EQ(int32_t(m_windowWidth), m_device->m_renderWidth);
    EXPECT_EQ(int32_t(m_windowHeight), m_device->m_renderHeight);
    // No drawable: nothing current, no render size.
    ASSERT_EQ(1, m_device->setDrawableForRendering(nullptr));
    EXPECT_EQ(nullptr, m_device->m_currentDrawable);
    // The drawable is no longer current here, so the count going back to its first value shows
    // that the extra reference was the drawable's own.
    drawable->release();
    EXPECT_EQ(references, window->getReferenceCount());
    EXPECT_EQ(nullptr, m_device->createOffscreenDrawable(16, 16, VEK_PIXEL_FORMAT_RGBA_32));
}

// Each row pairs a call that must give 0 with the single message it must log. The rows share one
// device, so a refusal must leave nothing behind for the next one.
TEST_F(OpenGLWindowDrawables, RefusalsOfDrawablesAndOfMakingThemCurrent)
{
    IDeviceDrawable* drawable = m_device->createWindowDrawable(m_x11->m_window);
    ASSERT_NE(nullptr, drawable);
    // If no object could be made, the row below gives 0 without calling the device. It then fails
    // on its absent message instead of passing a null pointer.
    IDeviceDrawable* foreign = vek_createObject<IDeviceDrawable>();
    // Creating a window drawable works on this device too; only making it current is refused.
    IDeviceDrawable* other = m_other->createWindowDrawable(m_x11->m_window);
    ASSERT_NE(nullptr, other);
    OpenGLWindowDrawable* opengl = windowDrawable(drawable);
    const unsigned long x11Window = opengl->m_x11Window;
    const std::vector<std::pair<std::function<bool_t()>, std::string>> refusals = {
        {[&] { return m_device->createWindowDrawable(nullptr) != nullptr; }, "window is NULL"},
        {[&] { return foreign != nullptr && m_device->setDrawableForRendering(foreign); },
         "OpenGLDevice only supports OpenGLWindowDrawable for rendering at this stage"},
        // A device without its context.
        {[&] { return m_other->setDrawableForRendering(other); },
         "OpenGLDevice has invalid GLX context or drawable state"},
        {[&] {
             // The handle is emptied just for this call and put back before returning, so the
             // drawable is released later with its real window.
             opengl->m_x11Window = 0;
             const bool_t made = m_device->setDrawableForRendering(drawable);
             opengl->m_x11Window = x11Window;
             return made;
         },
         "OpenGLDevice has invalid GLX context or drawable state"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.second);
        // A new capture for each row keeps the messages of earlier refusals out of the comparison.
        LogCapture capture;
        EXPECT_EQ(0, refusal.first());
        EXPECT_EQ(std::vector<std::string>{refusal.second}, loggedMessages());
    }
    // None of the refused drawables was left behind as the current one.
    EXPECT_EQ(nullptr, m_device->m_currentDrawable);
    if (foreign != nullptr) {
        foreign->release();
    }
    other->release();
    drawable->release();
}

// Red is presented first as the picture to keep. Frames in other colours then run without a
// drawable and must not change it, until a new drawable is made current.
TEST_F(OpenGLWindowDrawables, AFrameAfterItsDrawableEndedPresentsNothing)
{
    IDeviceDrawable* drawable = m_device->createWindowDrawable(m_x11->m_window);
    ASSERT_NE(nullptr, drawable);
    ASSERT_EQ(1, m_device->setDrawableForRendering(drawable));
    frame(ColorRGBA<float>(1, 0, 0, 1));
    // The picture reaches the window some time after the frame ends, so the pixel is polled up to
    // a limit rather than read once.
    EXPECT_TRUE(m_x11->pumpUntil([&] { return windowPixel(10, 10) == 0xFF0000u; }, 3000)) << std::hex
                                                                                          << windowPixel(10, 10);
    // The swap target ends: the device forgets it before it goes.
    drawable->release();
    EXPECT_EQ(nullptr, m_device->m_currentDrawable);
    EXPECT_EQ(0u, m_device->m_glxDrawable);
    // Neither colour is red, so a present of either frame would change the pixel.
    frame(ColorRGBA<float>(0, 1, 0, 1));
    frame(ColorRGBA<float>(0, 0, 1, 1));
    // The condition is never true, so this waits the whole time and gives a late present the
    // chance to show before the pixel is read.
    m_x11->pumpUntil([] { return false; }, 200);
    EXPECT_EQ(0xFF0000u, windowPixel(10, 10));
    // A new drawable presents again.
    drawable = m_device->createWindowDrawable(m_x11->m_window);
    ASSERT_EQ(1, m_device->setDrawableForRendering(drawable));
    frame(ColorRGBA<float>(0, 1, 0, 1));
    // The window still showed red just before, so green here comes from the frame drawn with the
    // new drawable.
    EXPECT_TRUE(m_x11->pumpUntil([&] { return windowPixel(10, 10) == 0x00FF00u; }, 3000));
    drawable->release();
}

}  // namespace test_opengl_window_drawables
