// The process-wide OpenGL state of the module: the handles of libGL,
// libwayland-egl and libEGL (opened at run time, never linked), the
// window-system functions resolved from them, and the table of the 534
// OpenGL 1.0 to 4.3 entry points, linked once per load when a context is
// current. Every GL call of the module goes through the table; code that
// can run before a context exists tests vek_openGLIsLinked first.
#ifndef VEK_LIB_OPENGL_LOADER_VEK_OPENGL_FUNCTIONS_H
#define VEK_LIB_OPENGL_LOADER_VEK_OPENGL_FUNCTIONS_H

#ifndef EGL_NO_X11
#define EGL_NO_X11
#endif
#ifndef EGL_EGL_PROTOTYPES
#define EGL_EGL_PROTOTYPES 0
#endif

#include <EGL/egl.h>
#include <GL/glcorearb.h>

#include "vek_common/base/vek_types.h"
#include "vek_lib_openGL/loader/vek_opengl_entry_point_list.h"

// Queries of the compatibility profile the core-profile header leaves out.
#ifndef GL_DEPTH_BITS
#define GL_DEPTH_BITS 0x0D56
#endif
#ifndef GL_STENCIL_BITS
#define GL_STENCIL_BITS 0x0D57
#endif

#include <cstdint>

struct wl_egl_window;
struct wl_surface;

namespace vek {

// The window-system function types the installed headers give only with
// their prototypes.
typedef void (*VekGLXProcedure)();
typedef VekGLXProcedure (*VekGLXGetProcAddressARBProc)(const GLubyte* p_name);
typedef struct wl_egl_window* (*VekWlEglWindowCreateProc)(struct wl_surface* p_surface, int p_width, int p_height);
typedef void (*VekWlEglWindowDestroyProc)(struct wl_egl_window* p_window);
typedef void (*VekWlEglWindowResizeProc)(struct wl_egl_window* p_window, int p_width, int p_height, int p_dx,
                                         int p_dy);

// X(type, name) per window-system function, each list in resolution order.
#define VEK_OPENGL_GL_LIBRARY_FUNCTIONS(X) X(VekGLXGetProcAddressARBProc, glXGetProcAddressARB)
#define VEK_OPENGL_WAYLAND_EGL_FUNCTIONS(X)                  \
    X(VekWlEglWindowCreateProc, wl_egl_window_create)   \
    X(VekWlEglWindowDestroyProc, wl_egl_window_destroy) \
    X(VekWlEglWindowResizeProc, wl_egl_window_resize)
#define VEK_OPENGL_EGL_FUNCTIONS(X)                                  \
    X(PFNEGLGETPROCADDRESSPROC, eglGetProcAddress)             \
    X(PFNEGLGETDISPLAYPROC, eglGetDisplay)                     \
    X(PFNEGLINITIALIZEPROC, eglInitialize)                     \
    X(PFNEGLTERMINATEPROC, eglTerminate)                       \
    X(PFNEGLBINDAPIPROC, eglBindAPI)                           \
    X(PFNEGLCHOOSECONFIGPROC, eglChooseConfig)                 \
    X(PFNEGLGETCONFIGATTRIBPROC, eglGetConfigAttrib)           \
    X(PFNEGLCREATECONTEXTPROC, eglCreateContext)               \
    X(PFNEGLDESTROYCONTEXTPROC, eglDestroyContext)             \
    X(PFNEGLCREATEWINDOWSURFACEPROC, eglCreateWindowSurface)   \
    X(PFNEGLDESTROYSURFACEPROC, eglDestroySurface)             \
    X(PFNEGLMAKECURRENTPROC, eglMakeCurrent)                   \
    X(PFNEGLSWAPBUFFERSPROC, eglSwapBuffers)

#define VEK_DECLARE_OPENGL_FUNCTION(p_type, p_name) extern p_type p_name;
VEK_OPENGL_GL_LIBRARY_FUNCTIONS(VEK_DECLARE_OPENGL_FUNCTION)
VEK_OPENGL_WAYLAND_EGL_FUNCTIONS(VEK_DECLARE_OPENGL_FUNCTION)
VEK_OPENGL_EGL_FUNCTIONS(VEK_DECLARE_OPENGL_FUNCTION)
VEK_OPENGL_ENTRY_POINTS(VEK_DECLARE_OPENGL_FUNCTION)
#undef VEK_DECLARE_OPENGL_FUNCTION

// The three libraries, in the order they are opened.
enum OpenGLLibraryEnum : uint32_t {
    VEK_OPENGL_LIBRARY_GL = 0,
    VEK_OPENGL_LIBRARY_WAYLAND_EGL = 1,
    VEK_OPENGL_LIBRARY_EGL = 2,
};

// Opens "libGL.so.1" (required), "libwayland-egl.so.1" and "libEGL.so.1"
// (optional: a missing one is a warning) and resolves their window-system
// functions. Refused while libGL is open ("Component module libOpenGL is
// already initialized"). A missing libGL, or a library that loads without
// one of its functions, fails with everything unloaded. Logged on this
// module with p_signature.
bool_t openGLLoadLibraries(const char* p_signature);

// The handle of one library, or null.
void* openGLGetLibraryHandle(OpenGLLibraryEnum p_library);

// The next GL error when glGetError is linked, else GL_NO_ERROR.
inline GLenum vekOpenGLError()
{
    return glGetError != nullptr ? glGetError() : GLenum(GL_NO_ERROR);
}

}  // namespace vek

// One OpenGL or GLX function by name: glXGetProcAddressARB, then
// eglGetProcAddress, then libGL's own symbol; the first answer that is not
// null. Null for a null name or when nothing resolves it.
void* vek_openGLGetProcAddress(const char* p_name);

// Resolves every table entry in list order; true at once when linked. The
// first name that does not resolve is logged and the whole table is reset.
bool_t vek_openGLLinkFunctions43();

// Links the table, then compares the current context's version (the two
// integer queries, else the version string when both read 0) with
// p_major.p_minor; false (logged) when it is lower.
bool_t vek_openGLCheckVersion(uint32_t p_major, uint32_t p_minor);

bool_t vek_openGLIsLinked();

// Every table entry to null, the linked flag cleared.
void vek_openGLResetFunctions();

// Resets the table, nulls the window-system functions and closes
// libwayland-egl, libEGL and libGL (each when open).
void vek_openGLUnloadLibraries();

// The runtime version in the text form of GL_VERSION: the number at its
// start and the one after the first '.' (0 when missing); both 0 for null.
void vek_openGLParseVersionString(const char* p_text, int32_t& p_major, int32_t& p_minor);

#endif
