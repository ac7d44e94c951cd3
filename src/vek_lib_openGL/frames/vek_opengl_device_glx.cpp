// The device's GLX calls: the context on an X11 window, making it current,
// the buffer swap and the context's end.
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_display_call_guard.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/device/vek_opengl_glx.h"
#include "vek_lib_openGL/device/vek_opengl_glx_configs.h"
#include "vek_system/x11/vek_x11_connection.h"

namespace vek {

namespace {

// GLX must not be called on a connection known to be lost: Xlib may hang or
// spin there, and the driver does not survive the failed replies.
bool connectionLost(Display* p_display, const char* p_signature)
{
    if (!vek_isDisplayConnectionLost(p_display)) {
        return false;
    }
    // Logged at each call that finds the connection lost, unlike frameConnectionLost, which logs
    // once per device.
    vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "The connection to the window's X server is lost");
    return true;
}

// p_call run guarded against the loss of p_display's connection.
template <class F>
bool_t guarded(Display* p_display, F&& p_call)
{
    // The result tells whether the call came through without a loss, not what GLX answered.
    // Callers therefore carry the answer out in a captured variable, such as created or made.
    return vek_callGuardingX11ConnectionLoss(p_display, ConnectionNumber(p_display), DisplayString(p_display),
                                             static_cast<F&&>(p_call));
}

}  // namespace

// Checks the handles, then runs createGLXContext inside two wrappers: the outer one holds off
// other threads' connection changes, the inner one guards against losing this connection.
bool_t OpenGLDevice::initializeGLX(IWindow* p_window)
{
    Display* display = reinterpret_cast<Display*>(p_window->getOSDisplay());
    const ::Window window = static_cast<::Window>(p_window->getOSWindow());
    if (display == nullptr || window == 0) {
        VEK_LOG_WARN("Unable to initialize OpenGLDevice from invalid X11 display/window handles");
        return 0;
    }
    // GLX adds the connection to its list of displays at its first call on
    // it (glXQueryVersion, the first below): not while another thread opens
    // or closes a connection.
    bool_t created = 0;
    // Two flags, because there are two outcomes: returned is false when the connection was lost on
    // the way, created is false when the context could not be made on a working connection.
    bool_t returned = 0;
    vek_callWithX11ConnectionsHeld(
        [&] { returned = guarded(display, [&] { created = createGLXContext(p_window); }); });
    if (!returned) {
        VEK_LOG_WARN("The connection to the window's X server was lost while the GLX context was made");
        // createGLXContext may have set the flag before the loss was noticed, so it is taken back
        // here.
        m_initialized = 0;
        return 0;
    }
    return created;
}

// Makes the context in steps and asks connectionLost after the calls that talk to the server,
// since an answer got over a broken connection must not be used for the next GLX call. The members
// are written only after the version check, so earlier failures leave them alone. Must run inside
// the wrappers of initializeGLX.
bool_t OpenGLDevice::createGLXContext(IWindow* p_window)
{
    Display* display = reinterpret_cast<Display*>(p_window->getOSDisplay());
    const ::Window window = static_cast<::Window>(p_window->getOSWindow());
    // The required functions are all resolved before the first request to the server, so a missing
    // one fails with nothing to undo.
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
    if (connectionLost(display, __PRETTY_FUNCTION__)) {
        return 0;
    }
    int major = 0;
    int minor = 0;
    if (!queryVersion(display, &major, &minor)) {
        VEK_LOG_WARN("glXQueryVersion failed");
        return 0;
    }
    if (connectionLost(display, __PRETTY_FUNCTION__)) {
        return 0;
    }
    XWindowAttributes attributes;
    // The window already has a visual and a screen, and the context must fit them: glXMakeCurrent
    // fails on a window whose visual does not match the context's config. Both are therefore read
    // from the window rather than from the display's defaults.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr ||
        connectionLost(display, __PRETTY_FUNCTION__)) {
        VEK_LOG_WARN("Unable to get X11 window attributes for OpenGL context creation");
        return 0;
    }
    const int screen = XScreenNumberOfScreen(attributes.screen);
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    VekGLXFBConfig config = nullptr;
    if (!vek_openGLChooseGLXConfig(display, screen, visual, m_settings, configCalls, __PRETTY_FUNCTION__, config) ||
        connectionLost(display, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // Name and value pairs ended by None, asking for the same version and profile as the EGL path.
    const int contextAttributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                                     4,
                                     GLX_CONTEXT_MINOR_VERSION_ARB,
                                     3,
                                     GLX_CONTEXT_PROFILE_MASK_ARB,
                                     GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                                     None};
    // The null is the share list, so the context shares no objects with another one; True asks for
    // direct rendering.
    VekGLXContext context = createContext(display, config, nullptr, True, contextAttributes);
    if (context == nullptr) {
        VEK_LOG_WARN("Unable to create an OpenGL %u.%u GLX context", 4u, 3u);
        return 0;
    }
    // A context made on a connection lost meanwhile is left: no GLX call
    // can end it.
    if (connectionLost(display, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // Not among the required functions, so it is tested for null before each use.
    VekGLXDestroyContextProc destroyContext = VEK_OPENGL_GLX_FUNCTION(VekGLXDestroyContextProc, "glXDestroyContext");
    if (!makeCurrent(display, window, context)) {
        // A lost connection can be the very reason why makeCurrent failed, so it is asked again
        // before the context is destroyed.
        if (destroyContext != nullptr && !connectionLost(display, __PRETTY_FUNCTION__)) {
            destroyContext(display, context);
        }
        VEK_LOG_WARN("Unable to make the OpenGL GLX context current");
        return 0;
    }
    if (connectionLost(display, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // Possible only now, as linking the table and reading the version need a current context.
    if (!vek_openGLCheckVersion(4, 3)) {
        // Released before it is destroyed, because GLX keeps a context alive for as long as it is
        // current.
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
    // The window of initialize is the first swap target; setDrawableForRendering replaces it with
    // the drawable's window.
    m_glxDrawable = window;
    return initEmptyImageTexture2D();
}

// Binds the device's one context to the given window. The display and drawable members are left to
// the caller, which updates them only on success.
bool_t OpenGLDevice::makeGLXCurrent(struct _XDisplay* p_display, unsigned long p_window)
{
    VekGLXMakeCurrentProc makeCurrent = VEK_OPENGL_GLX_FUNCTION(VekGLXMakeCurrentProc, "glXMakeCurrent");
    if (makeCurrent == nullptr || connectionLost(p_display, __PRETTY_FUNCTION__)) {
        return 0;
    }
    Bool made = False;
    // The order of the operands matters: made has its final value only after guarded has run the
    // call. It starts as False, so a call that never happened counts as a failure.
    return guarded(p_display, [&] { made = makeCurrent(p_display, p_window, m_glxContext); }) && made;
}

// Has no result: a missing function or a lost connection just means no swap, and endFrameRendering
// closes the frame either way.
void OpenGLDevice::swapGLXBuffers()
{
    VekGLXSwapBuffersProc swapBuffers = VEK_OPENGL_GLX_FUNCTION(VekGLXSwapBuffersProc, "glXSwapBuffers");
    if (swapBuffers != nullptr && !connectionLost(m_glxDisplay, __PRETTY_FUNCTION__)) {
        guarded(m_glxDisplay, [&] { swapBuffers(m_glxDisplay, m_glxDrawable); });
    }
}

void OpenGLDevice::releaseGLXContext()
{
    // On a lost connection the context is left to the process's end.
    if (m_glxDisplay == nullptr || m_glxContext == nullptr || connectionLost(m_glxDisplay, __PRETTY_FUNCTION__)) {
        return;
    }
    VekGLXMakeCurrentProc makeCurrent = VEK_OPENGL_GLX_FUNCTION(VekGLXMakeCurrentProc, "glXMakeCurrent");
    VekGLXDestroyContextProc destroyContext = VEK_OPENGL_GLX_FUNCTION(VekGLXDestroyContextProc, "glXDestroyContext");
    // The context is released from the thread before it is destroyed, as GLX would otherwise put
    // off the destruction. Each function is tested on its own, so a missing one does not prevent
    // the other step.
    guarded(m_glxDisplay, [&] {
        if (makeCurrent != nullptr) {
            makeCurrent(m_glxDisplay, None, nullptr);
        }
        if (destroyContext != nullptr) {
            destroyContext(m_glxDisplay, m_glxContext);
        }
    });
}

}  // namespace vek
