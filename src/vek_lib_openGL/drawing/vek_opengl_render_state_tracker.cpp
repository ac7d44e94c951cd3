/*
 * Switches depth writes, blending and face culling between the modes of a pass, calling GL only
 * when the mode changes. Leaving mode 0 saves the current state, and later switches draw on the
 * saved values to undo what mode 3 changed. A pass has to finish with mode 0 to get its starting
 * state back.
 */
#include "vek_lib_openGL/drawing/vek_opengl_render_state_tracker.h"

namespace vek {

namespace {

void renderStateEnable(GLenum p_capability, bool_t p_enabled)
{
    if (p_enabled) {
        glEnable(p_capability);
    } else {
        glDisable(p_capability);
    }
}

}  // namespace

void RenderStateTracker::restoreBlending() const
{
    glBlendEquationSeparate(GLenum(m_blendEquationRGB), GLenum(m_blendEquationAlpha));
    glBlendFuncSeparate(GLenum(m_blendSrcRGB), GLenum(m_blendDstRGB), GLenum(m_blendSrcAlpha),
                        GLenum(m_blendDstAlpha));
}

void RenderStateTracker::setMode(uint32_t p_mode)
{
    if (p_mode == m_mode) {
        return;
    }
    // Saved only when leaving mode 0. In the other modes the state is the tracker's own, and
    // reading it back would overwrite the values to restore.
    if (m_mode == 0) {
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m_depthMask);
        m_blend = glIsEnabled(GL_BLEND);
        m_cullFace = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_blendSrcRGB);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_blendDstRGB);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &m_blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &m_blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &m_blendEquationRGB);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &m_blendEquationAlpha);
    }
    if (p_mode == 3) {
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        // Alpha has its own source factor, ONE, so that coverage builds up: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75, where SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (p_mode != 0) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        renderStateEnable(GL_CULL_FACE, m_cullFace);
        // Only mode 3 changes the blend equation and factors. Going 3, 1, 0 restores them at the
        // first step, and the last one need not repeat it.
        if (m_mode == 3) {
            restoreBlending();
        }
    } else {
        glDepthMask(m_depthMask);
        renderStateEnable(GL_BLEND, m_blend);
        renderStateEnable(GL_CULL_FACE, m_cullFace);
        if (m_mode == 3) {
            restoreBlending();
        }
    }
    m_mode = p_mode;
}

}  // namespace vek
