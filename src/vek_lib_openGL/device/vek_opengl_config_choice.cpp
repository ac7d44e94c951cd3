/*
 * Picks one framebuffer configuration from a list by comparing each entry with the best so far,
 * and words the log line about the outcome. The pairwise comparison settles yes-or-no criteria
 * first and turns to the numeric score only when those tie. No state is kept between calls, so the
 * choice depends on the candidates, their order and the requested bits alone.
 */
#include "vek_lib_openGL/device/vek_opengl_config_choice.h"

#include "vek_common/base/vek_log.h"

#include <cstdlib>
#include <cstring>

namespace vek {

int64_t vek_openGLConfigScore(const OpenGLConfigCandidate& p_candidate, int32_t p_depth, int32_t p_stencil)
{
    const int64_t depthDifference = std::llabs(int64_t(p_depth) - p_candidate.m_depth);
    const int64_t stencilDifference = std::llabs(int64_t(p_stencil) - p_candidate.m_stencil);
    // One depth bit costs 1024 and one stencil bit 64. Alpha and slowness add at most 24 together,
    // so they stay below one stencil bit while the sample count is under 40. For a request of
    // 24/8, a 24/0 config with a visual match, alpha and 4 samples scores 8 * 64 + 8 + 4 = 524.
    int64_t score = (16 * depthDifference + stencilDifference) * 64;
    if (!p_candidate.m_visualMatch) {
        score += int64_t(1) << 20;
    }
    if (p_candidate.m_alpha != 0) {
        score += 8;
    }
    if (p_candidate.m_slow) {
        score += 16;
    }
    return score + p_candidate.m_samples;
}

bool_t vek_openGLConfigReplaces(const OpenGLConfigCandidate& p_candidate, const OpenGLConfigCandidate& p_best,
                                int32_t p_depth, int32_t p_stencil)
{
    if (p_candidate.m_visualMatch != p_best.m_visualMatch) {
        return p_candidate.m_visualMatch;
    }
    // An exact stencil outranks depth: for a request of 24/8, a 16/8 config replaces a 24/0 one
    // although its score is 8192 against 512.
    const bool_t candidateExact = p_candidate.m_stencil == p_stencil;
    const bool_t bestExact = p_best.m_stencil == p_stencil;
    if (candidateExact != bestExact) {
        return candidateExact;
    }
    return vek_openGLConfigScore(p_candidate, p_depth, p_stencil) < vek_openGLConfigScore(p_best, p_depth, p_stencil);
}

int32_t vek_openGLChooseConfig(const OpenGLConfigCandidate* p_candidates, size_t p_count, int32_t p_depth,
                               int32_t p_stencil)
{
    int32_t best = -1;
    for (size_t i = 0; i < p_count; ++i) {
        // The test for best < 0 comes first so that index -1 is not read; the first candidate is
        // taken whatever its bits are.
        if (best < 0 || vek_openGLConfigReplaces(p_candidates[i], p_candidates[best], p_depth, p_stencil)) {
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

void vek_openGLLogConfigChoice(const char* p_signature, const char* p_system, const OpenGLConfigCandidate& p_chosen,
                               int32_t p_depth, int32_t p_stencil)
{
    // GLX names its configs framebuffer configs.
    const char* const kind = std::strcmp(p_system, "GLX") == 0 ? " framebuffer" : "";
    // Depth and stencil alone decide the wording, so a slow config or one without a visual match
    // can still be logged as optimal.
    if (p_chosen.m_depth == p_depth && p_chosen.m_stencil == p_stencil) {
        vek_log(VEK_MODULE_NAME, 0, 4, p_signature, "Select optimal %s%s config:{depth:%d, stencil:%d, alpha:%d}",
                p_system, kind, p_chosen.m_depth, p_chosen.m_stencil, p_chosen.m_alpha);
        return;
    }
    vek_log(VEK_MODULE_NAME, 0, 4, p_signature,
            "Unable to select optimal %s depth-stencil buffer:{depth:%u, stencil:%u}. Fallback to %s%s "
            "config:{depth:%d, stencil:%d, alpha:%d}",
            p_system, static_cast<uint32_t>(p_depth), static_cast<uint32_t>(p_stencil), p_system, kind,
            p_chosen.m_depth, p_chosen.m_stencil, p_chosen.m_alpha);
}

}  // namespace vek
