// The device's EGL context on a Wayland surface.
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_openGL/device/vek_opengl_config_choice.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include <vector>

namespace vek {

namespace {

// The config of the choice among p_configs; false when none is readable.
bool_t openGLChooseEGLConfig(EGLDisplay p_display, const std::vector<EGLConfig>& p_configs,
                             const GraphicsDeviceSettings& p_settings, const char* p_signature, EGLConfig& p_chosen)
{
    // The two lists grow in step, so the index chosen from candidates is also valid in readable.
    // It must not be used on p_configs, which drifts as soon as a config is skipped: with configs
    // A, B, C and B unreadable, readable is A, C and a best of 1 means C, while p_configs[1] is B.
    std::vector<OpenGLConfigCandidate> candidates;
    std::vector<EGLConfig> readable;
    for (EGLConfig config : p_configs) {
        EGLint depth = 0;
        EGLint stencil = 0;
        EGLint alpha = 0;
        if (!eglGetConfigAttrib(p_display, config, EGL_DEPTH_SIZE, &depth) ||
            !eglGetConfigAttrib(p_display, config, EGL_STENCIL_SIZE, &stencil) ||
            !eglGetConfigAttrib(p_display, config, EGL_ALPHA_SIZE, &alpha)) {
            continue;
        }
        // The caveat is optional, unlike the three sizes above: a config whose caveat cannot be
        // read stays in the choice and counts as not slow.
        EGLint caveat = EGL_NONE;
        if (!eglGetConfigAttrib(p_display, config, EGL_CONFIG_CAVEAT, &caveat)) {
            caveat = EGL_NONE;
        }
        OpenGLConfigCandidate candidate;
        candidate.m_depth = depth;
        candidate.m_stencil = stencil;
        candidate.m_alpha = alpha;
        candidate.m_slow = caveat == EGL_SLOW_CONFIG;
        candidates.push_back(candidate);
        readable.push_back(config);
    }
    const int32_t best = vek_openGLChooseConfig(candidates.data(), candidates.size(), p_settings.m_depthBits,
                                                p_settings.m_stencilBits);
    // A negative index means no choice. It has to be tested before the cast to size_t, which would
    // turn -1 into a huge index; p_chosen keeps the caller's value.
    if (best < 0) {
        return 0;
    }
    p_chosen = readable[size_t(best)];
    vek_openGLLogConfigChoice(p_signature, "EGL", candidates[size_t(best)], p_settings.m_depthBits,
                              p_settings.m_stencilBits);
    return 1;
}

}  // namespace

// Builds the display, config, context, EGL window and surface in that order, as each step needs
// the ones before it. The handles stay in locals until the context is current and its version
// accepted; only then are they stored in the members, so a failure up to that point leaves no
// half-made state in the device.
bool_t OpenGLDevice::initializeEGL(IWindow* p_window)
{
    void* waylandDisplay = reinterpret_cast<void*>(p_window->getOSDisplay());
    struct wl_surface* surface = reinterpret_cast<struct wl_surface*>(p_window->getOSWindow());
    if (waylandDisplay == nullptr || surface == nullptr) {
        VEK_LOG_WARN("Unable to initialize OpenGLDevice from invalid Wayland display/surface handles");
        return 0;
    }
    // These pointers stay null when libwayland-egl or libEGL could not be opened, which the loader
    // only warns about. The functions used only for cleanup (eglTerminate, eglDestroySurface,
    // eglDestroyContext) are not required here and are tested where they are called.
    if (eglGetDisplay == nullptr || eglInitialize == nullptr || eglBindAPI == nullptr || eglChooseConfig == nullptr ||
        eglGetConfigAttrib == nullptr || eglCreateContext == nullptr || eglCreateWindowSurface == nullptr ||
        eglMakeCurrent == nullptr || wl_egl_window_create == nullptr || wl_egl_window_destroy == nullptr) {
        VEK_LOG_WARN("Unable to load required EGL context creation functions");
        return 0;
    }
    EGLDisplay display = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(waylandDisplay));
    if (display == EGL_NO_DISPLAY) {
        VEK_LOG_WARN("Unable to get EGL display for Wayland OpenGL context creation");
        return 0;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        VEK_LOG_WARN("eglInitialize failed for Wayland OpenGL context creation");
        return 0;
    }
    // From here on every failure terminates the display.
    auto terminate = [&]() {
        if (eglTerminate != nullptr) {
            eglTerminate(display);
        }
    };
    // EGL starts each thread with OpenGL ES as its current API. Without this call eglCreateContext
    // would be asked for an ES context instead of a desktop OpenGL one.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        VEK_LOG_WARN("Unable to bind EGL_OPENGL_API for Wayland OpenGL context creation");
        terminate();
        return 0;
    }
    // Only the surface type, the API and at least 8 bits per colour channel are demanded here.
    // Depth, stencil and alpha are left out on purpose of the filter, since openGLChooseEGLConfig
    // weighs them against the settings.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                                 EGL_GREEN_SIZE,   8,              EGL_BLUE_SIZE,       8,              EGL_NONE};
    EGLint count = 0;
    std::vector<EGLConfig> configs;
    EGLConfig config = nullptr;
    // The first call passes no array and only asks for the number of matches, which sizes the
    // vector for the second call.
    bool_t chosen = eglChooseConfig(display, attributes, nullptr, 0, &count) && count > 0;
    if (chosen) {
        configs.resize(size_t(count));
        chosen = eglChooseConfig(display, attributes, configs.data(), count, &count) && count > 0;
        // The second call writes back how many configs it really filled in. The vector is cut to
        // that number so that no unset handle reaches the choice.
        configs.resize(chosen ? size_t(count) : 0);
    }
    if (!chosen || !openGLChooseEGLConfig(display, configs, m_settings, __PRETTY_FUNCTION__, config)) {
        VEK_LOG_WARN("Unable to choose an EGL config for Wayland OpenGL context creation");
        terminate();
        return 0;
    }
    // Name and value pairs ended by EGL_NONE. The requested 4.3 has to agree with the
    // vek_openGLCheckVersion call below and with the GLX path.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        4,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        VEK_LOG_WARN("Unable to create an OpenGL %u.%u EGL context", 4u, 3u);
        terminate();
        return 0;
    }
    // An EGL window needs a positive size, so the pair starts at 1 by 1 before the window's pixel
    // size is asked for.
    int32_t width = 1;
    int32_t height = 1;
    vek_openGLWindowPixelSize(p_window, width, height);
    struct wl_egl_window* window = wl_egl_window_create(surface, width, height);
    EGLSurface windowSurface = EGL_NO_SURFACE;
    // Set only at the end of the chain below. Its failures all fall through to the one cleanup
    // block, which works out from the handles what there is to undo.
    bool_t ready = 0;
    if (window == nullptr) {
        VEK_LOG_WARN("Unable to create Wayland EGL window for OpenGL context creation");
    } else {
        windowSurface =
            eglCreateWindowSurface(display, config, reinterpret_cast<EGLNativeWindowType>(window), nullptr);
        if (windowSurface == EGL_NO_SURFACE) {
            VEK_LOG_WARN("Unable to create EGL window surface for Wayland OpenGL context creation");
        } else if (!eglMakeCurrent(display, windowSurface, windowSurface, context)) {
            VEK_LOG_WARN("Unable to make the OpenGL EGL context current");
        } else if (!vek_openGLCheckVersion(4, 3)) {
            // The context is current by now, because the version check needs it to be. It is
            // released first, as EGL puts off destroying a surface or context that is still
            // current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        } else {
            ready = 1;
        }
    }
    // Undone in reverse order: the surface goes before the EGL window it was built on, then the
    // context, and the display last.
    if (!ready) {
        if (windowSurface != EGL_NO_SURFACE && eglDestroySurface != nullptr) {
            eglDestroySurface(display, windowSurface);
        }
        if (window != nullptr) {
            wl_egl_window_destroy(window);
        }
        if (eglDestroyContext != nullptr) {
            eglDestroyContext(display, context);
        }
        terminate();
        return 0;
    }
    // Reads what the driver really gave, which may differ from the requested bits. The call
    // through the table works here because vek_openGLCheckVersion has linked it.
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    VEK_LOG_DEBUG("Current OpenGL framebuffer depth-stencil bits:{depth:%d, stencil:%d}", depthBits, stencilBits);
    // Both surface members start out the same. This one later follows the drawable set for
    // rendering, while m_eglSurface stays the device's own and serves endFrameRendering as the
    // fallback.
    m_eglCurrentSurface = windowSurface;
    m_eglWindow = window;
    m_initialized = 1;
    m_eglDisplay = display;
    m_eglConfig = config;
    m_eglContext = context;
    m_eglSurface = windowSurface;
    return initEmptyImageTexture2D();
}

}  // namespace vek
