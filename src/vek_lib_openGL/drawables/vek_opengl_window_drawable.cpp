/*
 * Holds one window's native and EGL handles, which start empty, and gives them back on
 * destruction. The device is told first, while the handles still have their values, and the owned
 * objects go after that.
 */
#include "vek_lib_openGL/drawables/vek_opengl_window_drawable.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

namespace vek {

OpenGLWindowDrawable::OpenGLWindowDrawable() : WDeviceWindowDrawable()
{
    WDeviceWindowDrawable::initObjectInterface();
    m_window = nullptr;
    m_x11Display = nullptr;
    m_x11Window = 0;
    m_eglDisplay = EGL_NO_DISPLAY;
    m_eglSurface = EGL_NO_SURFACE;
    m_eglWindow = nullptr;
}

OpenGLWindowDrawable::~OpenGLWindowDrawable()
{
    // The device is borrowed, so it is not released here. The cast gives null without a device or
    // with one of another class, and the step is skipped.
    OpenGLDevice* device = dynamic_cast<OpenGLDevice*>(getGraphicsDevice(0));
    if (device != nullptr) {
        device->forgetDrawable(this, m_x11Window, m_eglSurface);
    }
    if (m_window != nullptr) {
        m_window->release();
    }
    if (m_eglSurface != EGL_NO_SURFACE && m_eglDisplay != EGL_NO_DISPLAY && eglDestroySurface != nullptr) {
        eglDestroySurface(m_eglDisplay, m_eglSurface);
    }
    // Destroyed after the EGL surface, which was made on this window.
    if (m_eglWindow != nullptr && wl_egl_window_destroy != nullptr) {
        wl_egl_window_destroy(m_eglWindow);
    }
    m_window = nullptr;
    m_x11Display = nullptr;
    m_x11Window = 0;
    m_eglDisplay = EGL_NO_DISPLAY;
    m_eglSurface = EGL_NO_SURFACE;
    m_eglWindow = nullptr;
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLWindowDrawable, WDeviceWindowDrawable, VEK_OPENGL_WINDOW_DRAWABLE_CLASS_GUID)

IWindow* OpenGLWindowDrawable::getWindow(bool_t p_addRef)
{
    // With p_addRef the caller gets a reference of its own to release; otherwise the pointer is
    // borrowed from the drawable.
    if (p_addRef && m_window != nullptr) {
        m_window->addRef();
    }
    return m_window;
}

}  // namespace vek
