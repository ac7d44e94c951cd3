// The choice of a framebuffer configuration for the context, the same on
// GLX and EGL: a config matching the window's visual first (GLX only), then
// one with exactly the requested stencil bits, then the lowest score.
#ifndef VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_CONFIG_CHOICE_H
#define VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_CONFIG_CHOICE_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// What the choice reads of one config. EGL configs count as matching the
// visual and have no samples.
struct OpenGLConfigCandidate {
    int32_t m_depth = 0;
    int32_t m_stencil = 0;
    int32_t m_alpha = 0;
    bool_t m_visualMatch = 1;
    bool_t m_slow = 0;
    int32_t m_samples = 0;
};

// (16 x |depth difference| + |stencil difference|) x 64, plus 2^20 without
// a visual match, 8 with alpha bits, 16 for a slow config, and the samples.
int64_t vek_openGLConfigScore(const OpenGLConfigCandidate& p_candidate, int32_t p_depth, int32_t p_stencil);

// Whether p_candidate replaces p_best (the choice so far) for the request.
bool_t vek_openGLConfigReplaces(const OpenGLConfigCandidate& p_candidate, const OpenGLConfigCandidate& p_best,
                                int32_t p_depth, int32_t p_stencil);

// The index of the chosen candidate (ties keep the earlier one), -1 for none.
int32_t vek_openGLChooseConfig(const OpenGLConfigCandidate* p_candidates, size_t p_count, int32_t p_depth,
                               int32_t p_stencil);

// The DEBUG line of the choice on p_system ("GLX" or "EGL"), logged for
// p_signature: the optimal config when depth and stencil are the requested
// ones, else the fallback with the request and the chosen bits.
void vek_openGLLogConfigChoice(const char* p_signature, const char* p_system, const OpenGLConfigCandidate& p_chosen,
                               int32_t p_depth, int32_t p_stencil);

}  // namespace vek

#endif
