// The GLX calls of the device, declared here without the GLX header (it
// brings the OpenGL 1.x prototypes, which the module's table replaces):
// the types, the tokens used, and the functions the device resolves by name
// at each use.
#ifndef VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_GLX_H
#define VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_GLX_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <GL/glxtokens.h>

#ifndef GLX_SAMPLES
#define GLX_SAMPLES 100001
#endif
#ifndef GLX_CONTEXT_MAJOR_VERSION_ARB
#define GLX_CONTEXT_MAJOR_VERSION_ARB 0x2091
#define GLX_CONTEXT_MINOR_VERSION_ARB 0x2092
#endif
#ifndef GLX_CONTEXT_PROFILE_MASK_ARB
#define GLX_CONTEXT_PROFILE_MASK_ARB 0x9126
#define GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB 0x00000002
#endif

namespace vek {

typedef struct __GLXFBConfigRec* VekGLXFBConfig;
typedef struct __GLXcontextRec* VekGLXContext;

typedef Bool (*VekGLXQueryVersionProc)(Display* p_display, int* p_major, int* p_minor);
typedef VekGLXFBConfig* (*VekGLXChooseFBConfigProc)(Display* p_display, int p_screen, const int* p_attributes,
                                                    int* p_count);
typedef XVisualInfo* (*VekGLXGetVisualFromFBConfigProc)(Display* p_display, VekGLXFBConfig p_config);
typedef int (*VekGLXGetFBConfigAttribProc)(Display* p_display, VekGLXFBConfig p_config, int p_attribute,
                                           int* p_value);
typedef VekGLXContext (*VekGLXCreateContextAttribsARBProc)(Display* p_display, VekGLXFBConfig p_config,
                                                          VekGLXContext p_share, Bool p_direct,
                                                          const int* p_attributes);
typedef Bool (*VekGLXMakeCurrentProc)(Display* p_display, XID p_drawable, VekGLXContext p_context);
typedef void (*VekGLXDestroyContextProc)(Display* p_display, VekGLXContext p_context);
typedef void (*VekGLXSwapBuffersProc)(Display* p_display, XID p_drawable);

// p_name resolved through vek_openGLGetProcAddress as a p_type.
#define VEK_OPENGL_GLX_FUNCTION(p_type, p_name) reinterpret_cast<p_type>(vek_openGLGetProcAddress(p_name))

}  // namespace vek

#endif
