/*
 * Opens the OpenGL libraries at run time and fills the function pointers through which the module
 * calls them. The order is fixed: openGLLoadLibraries first resolves the window-system functions,
 * these serve to create a context, and with that context current vek_openGLCheckVersion links the
 * entry point table and compares the version. vek_openGLUnloadLibraries takes all of it back,
 * after which a new load can start. Handles, pointers and the linked flag are plain globals used
 * without a lock here, so loading, linking and unloading must not overlap with other use.
 */
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/text/vek_string.h"

#include <cstdlib>

namespace {

// Indexed by OpenGLLibraryEnum, like the handles below, so the names must stay in the order of the
// enum.
const char* const g_openGLLibraryNames[3] = {"libGL.so.1", "libwayland-egl.so.1", "libEGL.so.1"};
// A null slot means that the library is not open.
void* g_openGLLibraries[3] = {nullptr, nullptr, nullptr};
// True only while every entry of the table is resolved; a partly filled table never counts as
// linked.
bool_t g_openGLLinked = 0;

}  // namespace

namespace vek {

// Each list is expanded into one pointer definition per name, starting as null:
// X(PFNEGLTERMINATEPROC, eglTerminate) becomes PFNEGLTERMINATEPROC eglTerminate = nullptr. The
// header expands the same lists into the extern declarations, so a function is added in its list
// and nowhere else.
#define VEK_DEFINE_OPENGL_FUNCTION(p_type, p_name) p_type p_name = nullptr;
VEK_OPENGL_GL_LIBRARY_FUNCTIONS(VEK_DEFINE_OPENGL_FUNCTION)
VEK_OPENGL_WAYLAND_EGL_FUNCTIONS(VEK_DEFINE_OPENGL_FUNCTION)
VEK_OPENGL_EGL_FUNCTIONS(VEK_DEFINE_OPENGL_FUNCTION)
VEK_OPENGL_ENTRY_POINTS(VEK_DEFINE_OPENGL_FUNCTION)
#undef VEK_DEFINE_OPENGL_FUNCTION

namespace {

// Stores the handle before it is checked, so that vek_openGLUnloadLibraries also finds a library
// whose functions fail to resolve afterwards.
void* openGLOpenLibrary(OpenGLLibraryEnum p_library)
{
    g_openGLLibraries[p_library] = vek_loadLibrary(String(g_openGLLibraryNames[p_library]), 1, 0, 0, 0);
    return g_openGLLibraries[p_library];
}

}  // namespace

// Resolves the functions of one list from the library's handle; at the
// first missing one everything is unloaded and the loader returns false.
#define VEK_RESOLVE_OPENGL_LIBRARY_FUNCTION(p_type, p_name)                                        \
    address = vek_getProcAddress(handle, String(#p_name));                                         \
    if (address == nullptr) {                                                                      \
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to get function address:%s", #p_name); \
        vek_openGLUnloadLibraries();                                                               \
        return 0;                                                                                  \
    }                                                                                              \
    p_name = reinterpret_cast<p_type>(address);

bool_t openGLLoadLibraries(const char* p_signature)
{
    if (g_openGLLibraries[VEK_OPENGL_LIBRARY_GL] != nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Component module libOpenGL is already initialized");
        return 0;
    }
    // The resolving macro uses address and handle by name, so handle must hold the library whose
    // list is expanded next.
    void* address = nullptr;
    void* handle = openGLOpenLibrary(VEK_OPENGL_LIBRARY_GL);
    if (handle == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature,
                "Unable to load library:%s. Check if your system supports OpenGL libraries, eventually update your "
                "graphics driver",
                g_openGLLibraryNames[VEK_OPENGL_LIBRARY_GL]);
        return 0;
    }
    VEK_OPENGL_GL_LIBRARY_FUNCTIONS(VEK_RESOLVE_OPENGL_LIBRARY_FUNCTION)

    handle = openGLOpenLibrary(VEK_OPENGL_LIBRARY_WAYLAND_EGL);
    // Without this library only the Wayland path is lost: its pointers stay null, which
    // initializeEGL tests for, and loading goes on for GLX.
    if (handle == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature,
                "Unable to load library:%s. Wayland/EGL OpenGL contexts will not be available",
                g_openGLLibraryNames[VEK_OPENGL_LIBRARY_WAYLAND_EGL]);
    } else {
        VEK_OPENGL_WAYLAND_EGL_FUNCTIONS(VEK_RESOLVE_OPENGL_LIBRARY_FUNCTION)
    }

    handle = openGLOpenLibrary(VEK_OPENGL_LIBRARY_EGL);
    if (handle == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature,
                "Unable to load library:%s. Wayland/EGL OpenGL contexts will not be available",
                g_openGLLibraryNames[VEK_OPENGL_LIBRARY_EGL]);
    } else {
        VEK_OPENGL_EGL_FUNCTIONS(VEK_RESOLVE_OPENGL_LIBRARY_FUNCTION)
    }
    return 1;
}

#undef VEK_RESOLVE_OPENGL_LIBRARY_FUNCTION

void* openGLGetLibraryHandle(OpenGLLibraryEnum p_library)
{
    // The enum is unsigned, so one bound covers every value outside the array: 3 and above give
    // null.
    return p_library <= VEK_OPENGL_LIBRARY_EGL ? g_openGLLibraries[p_library] : nullptr;
}

}  // namespace vek

void* vek_openGLGetProcAddress(const char* p_name)
{
    if (p_name == nullptr) {
        return nullptr;
    }
    void* address = nullptr;
    // An address from GLX does not prove that the context supports the function, since
    // glXGetProcAddressARB may answer for unsupported names too. That is why a linked table does
    // not replace the version comparison in vek_openGLCheckVersion.
    if (vek::glXGetProcAddressARB != nullptr) {
        address = reinterpret_cast<void*>(vek::glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(p_name)));
    }
    if (address == nullptr && vek::eglGetProcAddress != nullptr) {
        address = reinterpret_cast<void*>(vek::eglGetProcAddress(p_name));
    }
    void* const gl = g_openGLLibraries[vek::VEK_OPENGL_LIBRARY_GL];
    if (address == nullptr && gl != nullptr) {
        address = vek_getProcAddress(gl, vek::String(p_name));
    }
    return address;
}

bool_t vek_openGLLinkFunctions43()
{
    if (g_openGLLinked) {
        return 1;
    }
    void* address = nullptr;
#define VEK_LINK_OPENGL_ENTRY_POINT(p_type, p_name)                                                     \
    address = vek_openGLGetProcAddress(#p_name);                                                        \
    if (address == nullptr) {                                                                           \
        VEK_LOG_WARN("Unable to get OpenGL function address:%s", #p_name);                              \
        vek_openGLResetFunctions();                                                                     \
        return 0;                                                                                       \
    }                                                                                                   \
    vek::p_name = reinterpret_cast<p_type>(address);
    // The first unresolved name resets the table and returns from this function, so the flag below
    // is reached only with all entries set. A later call then starts again from the first name.
    VEK_OPENGL_ENTRY_POINTS(VEK_LINK_OPENGL_ENTRY_POINT)
#undef VEK_LINK_OPENGL_ENTRY_POINT
    g_openGLLinked = 1;
    return 1;
}

void vek_openGLParseVersionString(const char* p_text, int32_t& p_major, int32_t& p_minor)
{
    p_major = 0;
    p_minor = 0;
    if (p_text == nullptr) {
        return;
    }
    // strtol stops at the first character that is not a digit: "4.6.0 Driver 1.2" gives major 4
    // here, and the loop reads 6 after the first dot. Text that starts with a letter gives major
    // 0.
    p_major = static_cast<int32_t>(std::strtol(p_text, nullptr, 10));
    for (const char* at = p_text; *at != '\0'; ++at) {
        if (*at == '.') {
            p_minor = static_cast<int32_t>(std::strtol(at + 1, nullptr, 10));
            // Only the first dot counts; later ones belong to release numbers or driver text.
            break;
        }
    }
}

// Needs a current context, both for linking and for the queries.
bool_t vek_openGLCheckVersion(uint32_t p_major, uint32_t p_minor)
{
    if (!vek_openGLLinkFunctions43()) {
        return 0;
    }
    GLint major = 0;
    GLint minor = 0;
    vek::glGetIntegerv(GL_MAJOR_VERSION, &major);
    vek::glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The integer queries exist only since OpenGL 3.0. An older context raises an error and leaves
    // both variables at 0, and the version string is read instead.
    if (major == 0 && minor == 0) {
        int32_t parsedMajor = 0;
        int32_t parsedMinor = 0;
        vek_openGLParseVersionString(reinterpret_cast<const char*>(vek::glGetString(GL_VERSION)), parsedMajor,
                                     parsedMinor);
        major = parsedMajor;
        minor = parsedMinor;
    }
    const int32_t requiredMajor = static_cast<int32_t>(p_major);
    const int32_t requiredMinor = static_cast<int32_t>(p_minor);
    // The minor number counts only when the major ones are equal. For a required 4.3, 4.6 and 5.0
    // pass, while 4.2 and 3.3 fail.
    if (major > requiredMajor || (major == requiredMajor && minor >= requiredMinor)) {
        return 1;
    }
    VEK_LOG_WARN("OpenGL runtime version %d.%d is lower than required version %u.%u", major, minor, p_major, p_minor);
    return 0;
}

bool_t vek_openGLIsLinked()
{
    return g_openGLLinked;
}

// Touches only the table. The window-system pointers and the libraries stay, so the table can be
// linked again without a new load.
void vek_openGLResetFunctions()
{
#define VEK_RESET_OPENGL_ENTRY_POINT(p_type, p_name) vek::p_name = nullptr;
    VEK_OPENGL_ENTRY_POINTS(VEK_RESET_OPENGL_ENTRY_POINT)
#undef VEK_RESET_OPENGL_ENTRY_POINT
    g_openGLLinked = 0;
}

// All pointers are nulled before the libraries are closed, since they point into library code that
// may be unmapped then. It also works after a load that failed halfway: null pointers are simply
// set again and empty slots are skipped.
void vek_openGLUnloadLibraries()
{
    vek_openGLResetFunctions();
#define VEK_RESET_OPENGL_FUNCTION(p_type, p_name) vek::p_name = nullptr;
    VEK_OPENGL_GL_LIBRARY_FUNCTIONS(VEK_RESET_OPENGL_FUNCTION)
    VEK_OPENGL_WAYLAND_EGL_FUNCTIONS(VEK_RESET_OPENGL_FUNCTION)
    VEK_OPENGL_EGL_FUNCTIONS(VEK_RESET_OPENGL_FUNCTION)
#undef VEK_RESET_OPENGL_FUNCTION
    const vek::OpenGLLibraryEnum order[] = {vek::VEK_OPENGL_LIBRARY_WAYLAND_EGL, vek::VEK_OPENGL_LIBRARY_EGL,
                                            vek::VEK_OPENGL_LIBRARY_GL};
    for (vek::OpenGLLibraryEnum library : order) {
        if (g_openGLLibraries[library] != nullptr) {
            vek_freeLibrary(g_openGLLibraries[library]);
            // An emptied slot keeps a second unload from closing the library twice, and the empty
            // libGL slot lets openGLLoadLibraries run again.
            g_openGLLibraries[library] = nullptr;
        }
    }
}
