// The window of the plain OpenGL peers, written directly against GLX and
// Xlib (libGL linked): an Xlib window on a double-buffered GLX config, an
// OpenGL 4.3 compatibility context made current on it, and the compile and
// link of a peer's program from its two shader texts.
#ifndef VEK_BENCH_OPENGL_PEER_WINDOW_H
#define VEK_BENCH_OPENGL_PEER_WINDOW_H

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#include <GL/glx.h>

#include <X11/Xlib.h>

#include <string>

namespace vek_bench {

// Releases what a peer's window holds, each part only where it was made:
// the context (no longer current), the window, its colormap, the display.
inline void releaseOpenGLPeerWindow(Display*& p_display, GLXContext& p_context, ::Window& p_window,
                                    Colormap& p_colormap)
{
    if (p_display == nullptr) {
        return;
    }
    if (p_context != nullptr) {
        glXMakeCurrent(p_display, None, nullptr);
        glXDestroyContext(p_display, p_context);
        p_context = nullptr;
    }
    if (p_window != 0) {
        XDestroyWindow(p_display, p_window);
        p_window = 0;
    }
    if (p_colormap != 0) {
        XFreeColormap(p_display, p_colormap);
        p_colormap = 0;
    }
    XCloseDisplay(p_display);
    p_display = nullptr;
}

struct OpenGLPeerWindowSettings {
    unsigned m_width = 0;
    unsigned m_height = 0;
    // The glXChooseFBConfig attributes, None-terminated.
    const int* m_configAttributes = nullptr;
    // Whether a chosen config fits; without it the first is taken.
    bool (*m_accept)(Display*, GLXFBConfig) = nullptr;
    // The error when no config fits.
    const char* m_noConfig = "no double-buffered GLX config";
};

class OpenGLPeerWindow {
public:
    OpenGLPeerWindow() = default;
    OpenGLPeerWindow(const OpenGLPeerWindow&) = delete;
    OpenGLPeerWindow& operator=(const OpenGLPeerWindow&) = delete;
    ~OpenGLPeerWindow() { close(); }

    // The window mapped and its context current; else error() says why.
    bool open(const char* p_display, const OpenGLPeerWindowSettings& p_settings)
    {
        return openWindow(p_display, p_settings) && createContext();
    }

    void close()
    {
        releaseOpenGLPeerWindow(m_display, m_context, m_window, m_colormap);
        m_config = nullptr;
    }

    bool hasContext() const { return m_context != nullptr; }

    void swap() { glXSwapBuffers(m_display, m_window); }

    const std::string& error() const { return m_error; }

private:
    typedef GLXContext (*CreateContextAttribs)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    bool chooseConfig(const OpenGLPeerWindowSettings& p_settings)
    {
        int count = 0;
        GLXFBConfig* configs =
            glXChooseFBConfig(m_display, DefaultScreen(m_display), p_settings.m_configAttributes, &count);
        for (int i = 0; i < count && m_config == nullptr; ++i) {
            if (p_settings.m_accept == nullptr || p_settings.m_accept(m_display, configs[i])) {
                m_config = configs[i];
            }
        }
        if (configs != nullptr) {
            XFree(configs);
        }
        return m_config != nullptr || fail(p_settings.m_noConfig);
    }

    bool openWindow(const char* p_display, const OpenGLPeerWindowSettings& p_settings)
    {
        m_display = XOpenDisplay(p_display);
        if (m_display == nullptr) {
            return fail(std::string("cannot open the X display ") + p_display);
        }
        if (!chooseConfig(p_settings)) {
            return false;
        }
        XVisualInfo* visual = glXGetVisualFromFBConfig(m_display, m_config);
        if (visual == nullptr) {
            return fail("the GLX config has no visual");
        }
        const ::Window root = RootWindow(m_display, visual->screen);
        m_colormap = XCreateColormap(m_display, root, visual->visual, AllocNone);
        XSetWindowAttributes windowAttributes = {};
        windowAttributes.colormap = m_colormap;
        windowAttributes.event_mask = StructureNotifyMask;
        m_window = XCreateWindow(m_display, root, 0, 0, p_settings.m_width, p_settings.m_height, 0, visual->depth,
                                 InputOutput, visual->visual, CWColormap | CWEventMask, &windowAttributes);
        XFree(visual);
        XMapWindow(m_display, m_window);
        XEvent event;
        do {
            XNextEvent(m_display, &event);
        } while (event.type != MapNotify);
        return true;
    }

    bool createContext()
    {
        CreateContextAttribs create = reinterpret_cast<CreateContextAttribs>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
        if (create == nullptr) {
            return fail("no glXCreateContextAttribsARB");
        }
        const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                                  4,
                                  GLX_CONTEXT_MINOR_VERSION_ARB,
                                  3,
                                  GLX_CONTEXT_PROFILE_MASK_ARB,
                                  GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                                  None};
        m_context = create(m_display, m_config, nullptr, True, attributes);
        if (m_context == nullptr || !glXMakeCurrent(m_display, m_window, m_context)) {
            return fail("no OpenGL 4.3 context");
        }
        return true;
    }

    std::string m_error;
    Display* m_display = nullptr;
    GLXFBConfig m_config = nullptr;
    Colormap m_colormap = 0;
    ::Window m_window = 0;
    GLXContext m_context = nullptr;
};

// The shader, or 0 when it does not compile.
inline GLuint compileOpenGLPeerShader(GLenum p_stage, const char* p_source)
{
    const GLuint shader = glCreateShader(p_stage);
    glShaderSource(shader, 1, &p_source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The program of the two shader texts, or 0 with p_error saying which step
// failed ("the peer's <p_what>shaders did not compile", "... program did not
// link"); p_what is "" or a word and a space.
inline GLuint linkOpenGLPeerProgram(const char* p_vertex, const char* p_fragment, const char* p_what,
                                    std::string& p_error)
{
    const GLuint vertex = compileOpenGLPeerShader(GL_VERTEX_SHADER, p_vertex);
    const GLuint fragment = compileOpenGLPeerShader(GL_FRAGMENT_SHADER, p_fragment);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        p_error = std::string("the peer's ") + p_what + "shaders did not compile";
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        p_error = std::string("the peer's ") + p_what + "program did not link";
        return 0;
    }
    return program;
}

}  // namespace vek_bench

#endif
