// The public wrapper of ICanvas<T>; GUI pages derive from it.
#ifndef VEK_COMMON_SCENES_VEK_W_CANVAS_H
#define VEK_COMMON_SCENES_VEK_W_CANVAS_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/scenes/vek_w_scene.h"

namespace vek {

// Forwards the operations ICanvas<T> declares, the redeclared ones
// included; the IScene ones are WScene's.
template <typename T>
class WCanvas : public WScene, public virtual ICanvas<T> {
    VEK_INLINE_WRAPPER_CLASS(WCanvas, WScene, ICanvas<T>, Canvas, interfaceCanvas)

public:
#define VEK_W_CANVAS_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ICanvas<T>, m_interfaceCanvas, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_CANVAS_FORWARD)
    VEK_I_CANVAS_OPERATIONS(VEK_W_CANVAS_FORWARD)
#undef VEK_W_CANVAS_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceCanvas->getCanvasReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WCanvas, m_interfaceCanvas->getCanvasReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceCanvas->getCanvasReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WCanvas<float>;
extern template class WCanvas<double>;

}  // namespace vek

#endif
