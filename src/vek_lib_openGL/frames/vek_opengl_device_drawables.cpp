// The device's window drawables: on Wayland the EGL window surface of the
// window (the first one takes over the surface initialize made), on X11
// the window's handles.
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawables/vek_opengl_window_drawable.h"

namespace vek {

// Returns a new drawable that holds its own reference to the window, or null after a logged
// warning. Every check that can fail comes before the drawable is created, so the failure paths
// have at most the Wayland window to undo.
IDeviceDrawable* OpenGLDevice::createWindowDrawable(IWindow* p_window)
{
    if (p_window == nullptr) {
        VEK_LOG_WARN("window is NULL");
        return nullptr;
    }
    if (p_window->getSystemDisplayType() == 3) {
        // The Wayland functions are pointers that may be null, so they are tested before use. The
        // destroy function is required up front because the error path below calls it.
        if (m_eglDisplay == EGL_NO_DISPLAY || m_eglConfig == nullptr || wl_egl_window_create == nullptr ||
            wl_egl_window_destroy == nullptr) {
            VEK_LOG_WARN("OpenGLDevice has invalid EGL state for Wayland window drawable creation");
            return nullptr;
        }
        struct wl_surface* surface = reinterpret_cast<struct wl_surface*>(p_window->getOSWindow());
        if (surface == nullptr) {
            VEK_LOG_WARN("Unable to create OpenGLWindowDrawable from invalid Wayland surface handle");
            return nullptr;
        }
        int32_t width = 1;
        int32_t height = 1;
        vek_openGLWindowPixelSize(p_window, width, height);
        EGLSurface windowSurface = EGL_NO_SURFACE;
        struct wl_egl_window* window = nullptr;
        // Moves the pair out of the device instead of sharing it. With the members cleared, the
        // surface has a single holder and the next call creates a new pair for its window.
        if (m_eglSurface != EGL_NO_SURFACE && m_eglWindow != nullptr) {
            windowSurface = m_eglSurface;
            window = m_eglWindow;
            m_eglSurface = EGL_NO_SURFACE;
            m_eglWindow = nullptr;
        } else {
            window = wl_egl_window_create(surface, width, height);
            if (window == nullptr) {
                VEK_LOG_WARN("Unable to create Wayland EGL window for OpenGL window drawable");
                return nullptr;
            }
            // A null entry point gives the same EGL_NO_SURFACE as a refused surface, so one check
            // handles both.
            windowSurface = eglCreateWindowSurface != nullptr
                                ? eglCreateWindowSurface(m_eglDisplay, m_eglConfig,
                                                         reinterpret_cast<EGLNativeWindowType>(window), nullptr)
                                : EGL_NO_SURFACE;
            if (windowSurface == EGL_NO_SURFACE) {
                VEK_LOG_WARN("Unable to create EGL window surface for OpenGL window drawable");
                // No drawable holds the Wayland window yet, so it would leak if it were not
                // destroyed here.
                wl_egl_window_destroy(window);
                return nullptr;
            }
        }
        OpenGLWindowDrawable* drawable = new OpenGLWindowDrawable();
        // The drawable is tied to the outermost device rather than directly to this object; the
        // cast yields null if that one does not implement IGraphicsDevice.
        drawable->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
        p_window->addRef();
        drawable->m_window = p_window;
        drawable->m_eglSurface = windowSurface;
        drawable->m_eglWindow = window;
        drawable->m_eglDisplay = m_eglDisplay;
        return drawable;
    }
    // For other display types no GL or EGL object is made here: the drawable only receives the
    // display and window handles, which are not checked.
    OpenGLWindowDrawable* drawable = new OpenGLWindowDrawable();
    drawable->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    p_window->addRef();
    drawable->m_window = p_window;
    drawable->m_x11Display = reinterpret_cast<struct _XDisplay*>(p_window->getOSDisplay());
    drawable->m_x11Window = static_cast<unsigned long>(p_window->getOSWindow());
    return drawable;
}

// Ignores size and format and always gives null, so callers must be ready to do without an
// offscreen drawable.
IDeviceDrawable* OpenGLDevice::createOffscreenDrawable(int32_t, int32_t, PixelFormatEnum)
{
    return nullptr;
}

}  // namespace vek
