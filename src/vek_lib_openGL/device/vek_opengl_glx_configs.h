// The GLX side of the config choice: the configs of the window's screen that
// fit the context, read with three GLX calls that the caller hands in (the
// device resolves them by name; tests give their own).
#ifndef VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_GLX_CONFIGS_H
#define VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_GLX_CONFIGS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/rendering/vek_graphics_device_types.h"
#include "vek_lib_openGL/device/vek_opengl_glx.h"

namespace vek {

struct OpenGLGLXConfigCalls {
    VekGLXChooseFBConfigProc m_chooseFBConfig = nullptr;
    VekGLXGetVisualFromFBConfigProc m_getVisualFromFBConfig = nullptr;
    VekGLXGetFBConfigAttribProc m_getFBConfigAttrib = nullptr;
};

// The three calls through vek_openGLGetProcAddress.
OpenGLGLXConfigCalls vek_openGLResolveGLXConfigCalls();

// The config for a window of visual p_visual on p_screen with the settings'
// depth, stencil and double buffering; the warnings and the DEBUG line of
// the choice are logged for p_signature. False (logged) when there is none.
bool_t vek_openGLChooseGLXConfig(Display* p_display, int p_screen, VisualID p_visual,
                                 const GraphicsDeviceSettings& p_settings, const OpenGLGLXConfigCalls& p_calls,
                                 const char* p_signature, VekGLXFBConfig& p_chosen);

}  // namespace vek

#endif
