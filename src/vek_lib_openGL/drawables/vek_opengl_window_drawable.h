// The OpenGL device's window drawable: on X11 the window's display and
// window id, which the device's one GLX context is made current on; on
// Wayland the Wayland EGL window and the EGL window surface made for the
// window's wl_surface, owned by the drawable. It holds a reference on its
// window; its device is held by the graphics module's implementation.
#ifndef VEK_LIB_OPENGL_DRAWABLES_VEK_OPENGL_WINDOW_DRAWABLE_H
#define VEK_LIB_OPENGL_DRAWABLES_VEK_OPENGL_WINDOW_DRAWABLE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_drawables.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

struct _XDisplay;

namespace vek {

class OpenGLWindowDrawable : public WDeviceWindowDrawable {
public:
    OpenGLWindowDrawable();
    // Its device forgets it when it is current or the swap target; then the
    // window's reference goes and the surface and Wayland EGL window it owns
    // are destroyed.
    ~OpenGLWindowDrawable() override;
    OpenGLWindowDrawable(const OpenGLWindowDrawable&) = delete;
    OpenGLWindowDrawable& operator=(const OpenGLWindowDrawable&) = delete;

    VEK_CLASS_IDENTITY

    IWindow* getWindow(bool_t p_addRef) override;

    IWindow* m_window;
    struct _XDisplay* m_x11Display;
    unsigned long m_x11Window;
    EGLDisplay m_eglDisplay;
    EGLSurface m_eglSurface;
    struct wl_egl_window* m_eglWindow;
};

}  // namespace vek

#endif
