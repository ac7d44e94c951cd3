// The device's GLX calls: the context on an X11 window, making it current,
// the buffer swap and the context's end.
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/device/vek_opengl_glx.h"
#include "vek_lib_openGL/device/vek_opengl_glx_configs.h"

namespace vek {

bool_t OpenGLDevice::initializeGLX(IWindow* p_window)
{
    Display* display = reinterpret_cast<Display*>(p_window->getOSDisplay());
    const ::Window window = static_cast<::Window>(p_window->getOSWindow());
    if (display == nullptr || window == 0) {
        VEK_LOG_WARN("Unable to initialize OpenGLDevice from invalid X11 display/window handles");
        return 0;
    }
    VekGLXQueryVersionProc queryVersion = VEK_OPENGL_GLX_FUNCTION(VekGLXQueryVersionProc, "glXQueryVersion");
    const OpenGLGLXConfigCalls configCalls = vek_openGLResolveGLXConfigCalls();
    VekGLXCreateContextAttribsARBProc createContext =
        VEK_OPENGL_GLX_FUNCTION(VekGLXCreateContextAttribsARBProc, "glXCreateContextAttribsARB");
    VekGLXMakeCurrentProc makeCurrent = VEK_OPENGL_GLX_FUNCTION(VekGLXMakeCurrentProc, "glXMakeCurrent");
    if (queryVersion == nullptr || configCalls.m_chooseFBConfig == nullptr ||
        configCalls.m_getVisualFromFBConfig == nullptr || configCalls.m_getFBConfigAttrib == nullptr ||
        createContext == nullptr || makeCurrent == nullptr) {
        VEK_LOG_WARN("Unable to load required GLX context creation functions");
        return 0;
    }
    int major = 0;
    int minor = 0;
    if (!queryVersion(display, &major, &minor)) {
        VEK_LOG_WARN("glXQueryVersion failed");
        return 0;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr) {
        VEK_LOG_WARN("Unable to get X11 window attributes for OpenGL context creation");
        return 0;
    }
    const int screen = XScreenNumberOfScreen(attributes.screen);
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    VekGLXFBConfig config = nullptr;
    if (!vek_openGLChooseGLXConfig(display, screen, visual, m_settings, configCalls, __PRETTY_FUNCTION__, config)) {
        return 0;
    }
    const int contextAttributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                                     4,
                                     GLX_CONTEXT_MINOR_VERSION_ARB,
                                     3,
                                     GLX_CONTEXT_PROFILE_MASK_ARB,
                                     GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                                     None};
    VekGLXContext context = createContext(display, config, nullptr, True, contextAttributes);
    if (context == nullptr) {
        VEK_LOG_WARN("Unable to create an OpenGL %u.%u GLX context", 4u, 3u);
        return 0;
    }
    VekGLXDestroyContextProc destroyContext = VEK_OPENGL_GLX_FUNCTION(VekGLXDestroyContextProc, "glXDestroyContext");
    if (!makeCurrent(display, window, context)) {
        if (destroyContext != nullptr) {
            destroyContext(display, context);
        }
        VEK_LOG_WARN("Unable to make the OpenGL GLX context current");
        return 0;
    }
    if (!vek_openGLCheckVersion(4, 3)) {
        makeCurrent(display, None, nullptr);
        if (destroyContext != nullptr) {
            destroyContext(display, context);
        }
        return 0;
    }
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    VEK_LOG_DEBUG("Current OpenGL framebuffer depth-stencil bits:{depth:%d, stencil:%d}", depthBits, stencilBits);
    m_initialized = 1;
    m_glxDisplay = display;
    m_glxContext = context;
    m_glxDrawable = window;
    return initEmptyImageTexture2D();
}

bool_t OpenGLDevice::makeGLXCurrent(struct _XDisplay* p_display, unsigned long p_window)
{
    VekGLXMakeCurrentProc makeCurrent = VEK_OPENGL_GLX_FUNCTION(VekGLXMakeCurrentProc, "glXMakeCurrent");
    return makeCurrent != nullptr && makeCurrent(p_display, p_window, m_glxContext);
}

void OpenGLDevice::swapGLXBuffers()
{
    VekGLXSwapBuffersProc swapBuffers = VEK_OPENGL_GLX_FUNCTION(VekGLXSwapBuffersProc, "glXSwapBuffers");
    if (swapBuffers != nullptr) {
        swapBuffers(m_glxDisplay, m_glxDrawable);
    }
}

void OpenGLDevice::releaseGLXContext()
{
    if (m_glxDisplay == nullptr || m_glxContext == nullptr) {
        return;
    }
    VekGLXMakeCurrentProc makeCurrent = VEK_OPENGL_GLX_FUNCTION(VekGLXMakeCurrentProc, "glXMakeCurrent");
    VekGLXDestroyContextProc destroyContext = VEK_OPENGL_GLX_FUNCTION(VekGLXDestroyContextProc, "glXDestroyContext");
    if (makeCurrent != nullptr) {
        makeCurrent(m_glxDisplay, None, nullptr);
    }
    if (destroyContext != nullptr) {
        destroyContext(m_glxDisplay, m_glxContext);
    }
}

}  // namespace vek
