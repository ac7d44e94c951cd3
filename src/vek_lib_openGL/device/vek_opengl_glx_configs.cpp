/*
 * Chooses the framebuffer config for a GLX context. GLX first narrows the configs to those that
 * can draw RGBA to a window; each one's sizes, caveat and samples are then read into a candidate,
 * and vek_openGLChooseConfig ranks the candidates. Candidates and config handles are kept in two
 * vectors of equal order, so the index that the ranking returns leads back to the handle. The GLX
 * calls come in as a table, which is resolved by name separately.
 */
#include "vek_lib_openGL/device/vek_opengl_glx_configs.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_openGL/device/vek_opengl_config_choice.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <vector>

namespace vek {

OpenGLGLXConfigCalls vek_openGLResolveGLXConfigCalls()
{
    // The looked-up addresses are stored as they come, without a test for null.
    OpenGLGLXConfigCalls calls;
    calls.m_chooseFBConfig = VEK_OPENGL_GLX_FUNCTION(VekGLXChooseFBConfigProc, "glXChooseFBConfig");
    calls.m_getVisualFromFBConfig =
        VEK_OPENGL_GLX_FUNCTION(VekGLXGetVisualFromFBConfigProc, "glXGetVisualFromFBConfig");
    calls.m_getFBConfigAttrib = VEK_OPENGL_GLX_FUNCTION(VekGLXGetFBConfigAttribProc, "glXGetFBConfigAttrib");
    return calls;
}

// All three calls in p_calls must be set, as they are used without a test. p_chosen is written
// only when the result is true.
bool_t vek_openGLChooseGLXConfig(Display* p_display, int p_screen, VisualID p_visual,
                                 const GraphicsDeviceSettings& p_settings, const OpenGLGLXConfigCalls& p_calls,
                                 const char* p_signature, VekGLXFBConfig& p_chosen)
{
    // The colour sizes are minimums, so a config with 10 bits per channel passes too, while double
    // buffering must match exactly. Depth, stencil and alpha are left out of the request because
    // the ranking weighs them.
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DOUBLEBUFFER,
                              p_settings.m_doubleBuffering != 0 ? True : False,
                              None};
    int count = 0;
    VekGLXFBConfig* configs = p_calls.m_chooseFBConfig(p_display, p_screen, attributes, &count);
    if (configs == nullptr || count <= 0) {
        // An array can come back with a count of 0 and still has to be freed.
        if (configs != nullptr) {
            XFree(configs);
        }
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to find a GLX framebuffer config for OpenGL context creation");
        return 0;
    }
    std::vector<OpenGLConfigCandidate> candidates;
    std::vector<VekGLXFBConfig> readable;
    for (int i = 0; i < count; ++i) {
        OpenGLConfigCandidate candidate;
        XVisualInfo* visual = p_calls.m_getVisualFromFBConfig(p_display, configs[i]);
        // A config without a visual stays in the running as a mismatch. The id is compared before
        // the visual is freed.
        candidate.m_visualMatch = visual != nullptr && visual->visualid == p_visual;
        if (visual != nullptr) {
            XFree(visual);
        }
        int depth = 0;
        int stencil = 0;
        int alpha = 0;
        // A config with an unreadable size is left out of both vectors. If the second of three is
        // dropped, readable holds the first and third, and a best of 1 means the third.
        if (p_calls.m_getFBConfigAttrib(p_display, configs[i], GLX_DEPTH_SIZE, &depth) != Success ||
            p_calls.m_getFBConfigAttrib(p_display, configs[i], GLX_STENCIL_SIZE, &stencil) != Success ||
            p_calls.m_getFBConfigAttrib(p_display, configs[i], GLX_ALPHA_SIZE, &alpha) != Success) {
            continue;
        }
        int caveat = 0;
        int samples = 0;
        // Caveat and samples are not required: when unreadable they count as no caveat and 0
        // samples.
        if (p_calls.m_getFBConfigAttrib(p_display, configs[i], GLX_CONFIG_CAVEAT, &caveat) != Success) {
            caveat = 0;
        }
        if (p_calls.m_getFBConfigAttrib(p_display, configs[i], GLX_SAMPLES, &samples) != Success) {
            samples = 0;
        }
        candidate.m_depth = depth;
        candidate.m_stencil = stencil;
        candidate.m_alpha = alpha;
        candidate.m_slow = caveat == GLX_SLOW_CONFIG;
        candidate.m_samples = samples;
        candidates.push_back(candidate);
        readable.push_back(configs[i]);
    }
    const int32_t depth = p_settings.m_depthBits;
    const int32_t stencil = p_settings.m_stencilBits;
    const int32_t best = vek_openGLChooseConfig(candidates.data(), candidates.size(), depth, stencil);
    if (best >= 0) {
        // The handle is copied out before XFree, which frees the array but not the configs it
        // names.
        p_chosen = readable[size_t(best)];
    }
    XFree(configs);
    if (best < 0) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to find a GLX framebuffer config for OpenGL context creation");
        return 0;
    }
    const OpenGLConfigCandidate& chosen = candidates[size_t(best)];
    // A differing visual only brings a warning; the config is still returned as a success.
    if (!chosen.m_visualMatch) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature,
                "Unable to match the X11 window visual with a GLX framebuffer config. Trying the best available "
                "compatible config");
    }
    vek_openGLLogConfigChoice(p_signature, "GLX", chosen, depth, stencil);
    return 1;
}

}  // namespace vek
