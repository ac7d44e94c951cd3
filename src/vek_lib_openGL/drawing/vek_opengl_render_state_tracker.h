// The GL state of one pass over a 3D command buffer's draws, switched by
// material alpha mode: opaque, cutout and shadow draws write depth with
// blending off, blended draws are drawn double-sided with straight alpha
// blending and without depth writes, mode 0 (and DEFAULT) is the state the
// pass started with, saved when the mode first leaves 0.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_RENDER_STATE_TRACKER_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_RENDER_STATE_TRACKER_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstdint>

namespace vek {

class RenderStateTracker {
public:
    // Modes are the material alpha modes: 0 DEFAULT, 1 OPAQUE, 2 CUTOUT,
    // 3 BLEND.
    void setMode(uint32_t p_mode);

    uint32_t m_mode = 0;

private:
    void restoreBlending() const;

    GLboolean m_depthMask = GL_TRUE;
    GLboolean m_blend = GL_FALSE;
    GLboolean m_cullFace = GL_FALSE;
    GLint m_blendSrcRGB = GL_ONE;
    GLint m_blendDstRGB = GL_ZERO;
    GLint m_blendSrcAlpha = GL_ONE;
    GLint m_blendDstAlpha = GL_ZERO;
    GLint m_blendEquationRGB = GL_FUNC_ADD;
    GLint m_blendEquationAlpha = GL_FUNC_ADD;
};

}  // namespace vek

#endif
