// The device's start, its current drawable and render size, viewport and
// scissor, and the frame from its clears to the buffer swap.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawables/vek_opengl_window_drawable.h"

namespace {

// The system display type of a Wayland window.
const uint32_t g_openGLWaylandDisplayType = 3;

}  // namespace

namespace vek {

// The settings and the connection are stored before a context is made: the config choice of either
// path reads m_settings, and frameConnectionLost uses m_windowConnection as long as no drawable is
// set.
bool_t OpenGLDevice::initialize(IWindow* p_window, const GraphicsDeviceSettings& p_settings)
{
    if (p_window == nullptr) {
        VEK_LOG_WARN("Unable to initialize OpenGLDevice with NULL window");
        return 0;
    }
    if (m_initialized) {
        VEK_LOG_WARN("OpenGLDevice has been already initialized");
        return 0;
    }
    m_settings = p_settings;
    m_windowConnection = reinterpret_cast<const void*>(p_window->getOSDisplay());
    // Every display type other than the Wayland one is taken as X11 and goes to GLX.
    if (p_window->getSystemDisplayType() == g_openGLWaylandDisplayType) {
        return initializeEGL(p_window);
    }
    return initializeGLX(p_window);
}

bool_t OpenGLDevice::prepareForRendering()
{
    return m_initialized && !frameConnectionLost(__PRETTY_FUNCTION__);
}

IImage* OpenGLDevice::captureFramebufferToImage(IImage*)
{
    return nullptr;
}

// Makes the device's context current on the drawable's surface or window, and only then records
// the drawable. Each refusal returns before a member is written, so the former drawable, swap
// target and render size stay in force. Null only detaches the drawable; the context stays current
// where it was.
bool_t OpenGLDevice::setDrawableForRendering(IDeviceDrawable* p_drawable)
{
    if (p_drawable == nullptr) {
        m_currentDrawable = nullptr;
        return 1;
    }
    // The class is tested before the cast below, since the drawable's EGL and X11 fields are read
    // directly from the result.
    if (!p_drawable->findClassGUID(VEK_OPENGL_WINDOW_DRAWABLE_CLASS_GUID)) {
        VEK_LOG_WARN("OpenGLDevice only supports OpenGLWindowDrawable for rendering at this stage");
        return 0;
    }
    OpenGLWindowDrawable* drawable = const_cast<OpenGLWindowDrawable*>(vek_classObjectOf<OpenGLWindowDrawable>(p_drawable));
    VEK_ASSERT(drawable != NULL);
    // The drawable's own surface decides between EGL and GLX, and the matching context of the
    // device must exist.
    if (drawable->m_eglSurface != EGL_NO_SURFACE) {
        if (m_eglContext == EGL_NO_CONTEXT || drawable->m_eglDisplay == EGL_NO_DISPLAY) {
            VEK_LOG_WARN("OpenGLDevice has invalid EGL context or drawable state");
            return 0;
        }
        if (eglMakeCurrent == nullptr ||
            !eglMakeCurrent(drawable->m_eglDisplay, drawable->m_eglSurface, drawable->m_eglSurface, m_eglContext)) {
            VEK_LOG_WARN("Unable to make OpenGL EGL drawable current");
            return 0;
        }
        // Recorded after the switch succeeded, so that endFrameRendering swaps this drawable's
        // surface rather than the device's first one.
        m_eglDisplay = drawable->m_eglDisplay;
        m_eglCurrentSurface = drawable->m_eglSurface;
    } else {
        if (m_glxContext == nullptr || drawable->m_x11Display == nullptr || drawable->m_x11Window == 0) {
            VEK_LOG_WARN("OpenGLDevice has invalid GLX context or drawable state");
            return 0;
        }
        if (!makeGLXCurrent(drawable->m_x11Display, drawable->m_x11Window)) {
            VEK_LOG_WARN("Unable to make OpenGL GLX drawable current");
            return 0;
        }
        m_glxDisplay = drawable->m_x11Display;
        m_glxDrawable = drawable->m_x11Window;
    }
    // Must be set before the size update, which reads m_currentDrawable.
    m_currentDrawable = p_drawable;
    updateRenderSizeFromDrawable();
    return 1;
}

// Takes the render size from the current drawable's window. It has to run again after the window
// changes size, because convertRectToGL flips rectangles with m_renderHeight.
void OpenGLDevice::updateRenderSizeFromDrawable()
{
    OpenGLWindowDrawable* drawable =
        m_currentDrawable != nullptr && m_currentDrawable->findClassGUID(VEK_OPENGL_WINDOW_DRAWABLE_CLASS_GUID)
            ? const_cast<OpenGLWindowDrawable*>(vek_classObjectOf<OpenGLWindowDrawable>(m_currentDrawable))
            : nullptr;
    IWindow* window = drawable != nullptr ? drawable->getWindow(0) : nullptr;
    // No window gives a size of 0 by 0, and a height of 0 switches off the flip in
    // convertRectToGL.
    if (window == nullptr) {
        m_renderWidth = 0;
        m_renderHeight = 0;
        return;
    }
    int32_t width = 1;
    int32_t height = 1;
    vek_openGLWindowPixelSize(window, width, height);
    // A Wayland EGL window does not follow its surface's size by itself; without the resize, later
    // buffers would keep the old size. The two zeros leave the content's origin in place.
    if (drawable->m_eglWindow != nullptr && wl_egl_window_resize != nullptr) {
        wl_egl_window_resize(drawable->m_eglWindow, width, height, 0, 0);
    }
    m_renderWidth = width;
    m_renderHeight = height;
}

// Asks about the connection of the current drawable's window, which may differ from the one given
// to initialize; that one is used when there is no drawable or it has no window.
bool_t OpenGLDevice::frameConnectionLost(const char* p_signature)
{
    const OpenGLWindowDrawable* drawable =
        m_currentDrawable != nullptr && m_currentDrawable->findClassGUID(VEK_OPENGL_WINDOW_DRAWABLE_CLASS_GUID)
            ? vek_classObjectOf<OpenGLWindowDrawable>(m_currentDrawable)
            : nullptr;
    const void* connection = drawable != nullptr && drawable->m_window != nullptr
                                 ? reinterpret_cast<const void*>(drawable->m_window->getOSDisplay())
                                 : m_windowConnection;
    if (!vek_isDisplayConnectionLost(connection)) {
        return 0;
    }
    // The flag limits the message to once per device, as this test runs at the start and end of
    // frames.
    if (!m_lostConnectionLogged) {
        m_lostConnectionLogged = 1;
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "The connection to the window's display is lost");
    }
    return 1;
}

// Drops the device's references to a drawable that is going away. Each one is compared on its own,
// so the state of another drawable that is current meanwhile is kept. A window of 0 and
// EGL_NO_SURFACE mean that the drawable has none, and match nothing.
void OpenGLDevice::forgetDrawable(IDeviceDrawable* p_drawable, unsigned long p_x11Window, EGLSurface p_eglSurface)
{
    if (m_currentDrawable == p_drawable) {
        m_currentDrawable = nullptr;
    }
    // With this cleared, endFrameRendering falls back to m_eglSurface.
    if (p_eglSurface != EGL_NO_SURFACE && m_eglCurrentSurface == p_eglSurface) {
        m_eglCurrentSurface = EGL_NO_SURFACE;
    }
    // A drawable of 0 makes endFrameRendering leave out the GLX swap.
    if (p_x11Window != 0 && m_glxDrawable == p_x11Window) {
        m_glxDrawable = 0;
    }
}

// Turns a rectangle measured from the top edge into OpenGL's, measured from the bottom edge. With
// a render height of 600, a rectangle at y 50 with height 100 gets y = 600 - 50 - 100 = 450.
// Without a render height y passes unchanged.
Rect<int> OpenGLDevice::convertRectToGL(const Rect<int>& p_rect) const
{
    Rect<int> converted = p_rect;
    if (m_renderHeight > 0) {
        converted.y = m_renderHeight - p_rect.y - p_rect.height;
    }
    return converted;
}

void OpenGLDevice::setViewport(const Rect<int>& p_viewport)
{
    // Kept unflipped and stored even before there is a context, so beginFrameRendering can apply
    // it later with the render height of that moment.
    m_viewport = p_viewport;
    if (m_initialized && vek_openGLIsLinked()) {
        const Rect<int> gl = convertRectToGL(m_viewport);
        glViewport(gl.x, gl.y, gl.width, gl.height);
    }
}

void OpenGLDevice::setScissor(const Rect<int>& p_scissor)
{
    m_scissor = p_scissor;
    if (!m_initialized || !vek_openGLIsLinked()) {
        return;
    }
    // An empty rectangle means no scissor at all, not a scissor that cuts everything away.
    if (m_scissor.width < 1 || m_scissor.height < 1) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect<int> gl = convertRectToGL(m_scissor);
    glEnable(GL_SCISSOR_TEST);
    glScissor(gl.x, gl.y, gl.width, gl.height);
}

void OpenGLDevice::setDisplayScaling(double p_scaling)
{
    m_displayScaling = p_scaling;
}

// Opens a frame and clears it. A false result means that no frame was opened, so endFrameRendering
// must not follow it.
bool_t OpenGLDevice::beginFrameRendering(const ColorRGBA<float>& p_clearColor, float p_clearDepth)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return 0;
    }
    if (m_renderingStarted) {
        VEK_LOG_WARN("This function cannot be called if the rendering already started");
        return 0;
    }
    if (frameConnectionLost(__PRETTY_FUNCTION__)) {
        return 0;
    }
    m_renderingStarted = 1;
    if (vek_openGLIsLinked()) {
        // The whole framebuffer is cleared, as a frame starts afresh: a
        // scissor cuts what the frame draws, not the clear (the pixels
        // outside it would keep an earlier frame's).
        glDisable(GL_SCISSOR_TEST);
        glClearColor(p_clearColor.r, p_clearColor.g, p_clearColor.b, p_clearColor.a);
        glClearDepth(p_clearDepth);
        glClearStencil(0);
        // The stencil mask also limits glClear; bits masked out by earlier drawing would otherwise
        // survive into this frame.
        glStencilMask(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Applies the stored rectangles again: this restores the scissor switched off for the
        // clear, and flips both with the current render height.
        setViewport(m_viewport);
        setScissor(m_scissor);
    }
    return 1;
}

void OpenGLDevice::endFrameRendering(bool_t p_present)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_renderingStarted) {
        VEK_LOG_WARN("The rendering didn't started at all, unable to end");
        return;
    }
    // A frame begun before the loss ends without its swap.
    if (p_present && !frameConnectionLost(__PRETTY_FUNCTION__)) {
        // The surface of the last drawable comes first, the device's own second. GLX is tried only
        // when there is no EGL display or surface.
        const EGLSurface surface = m_eglCurrentSurface != EGL_NO_SURFACE ? m_eglCurrentSurface : m_eglSurface;
        if (m_eglDisplay != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE) {
            if (eglSwapBuffers != nullptr) {
                eglSwapBuffers(m_eglDisplay, surface);
            }
        } else if (m_glxDisplay != nullptr && m_glxDrawable != 0) {
            swapGLXBuffers();
        }
    }
    // Cleared whether or not a swap took place, so a frame that was not presented does not block
    // the next beginFrameRendering.
    m_renderingStarted = 0;
}

void OpenGLDevice::clearColor(const ColorRGBA<float>& p_color)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_renderingStarted) {
        VEK_LOG_WARN("Unable to draw if the rendering is not started before");
        return;
    }
    if (vek_openGLIsLinked()) {
        glClearColor(p_color.r, p_color.g, p_color.b, p_color.a);
        // Unlike the clear in beginFrameRendering, this one leaves the scissor test as it is, so a
        // scissor in force limits the cleared area.
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void OpenGLDevice::clearDepth(float p_depth)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_renderingStarted) {
        VEK_LOG_WARN("Unable to draw if the rendering is not started before");
        return;
    }
    if (vek_openGLIsLinked()) {
        glClearDepth(p_depth);
        // Limited by the scissor in force, as in clearColor.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

}  // namespace vek
