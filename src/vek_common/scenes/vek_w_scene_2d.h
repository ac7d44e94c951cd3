// The public wrapper of IScene2D<T>.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_2D_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_w_scene.h"

namespace vek {

// Forwards the operations IScene2D<T> declares, the redeclared ones
// included; the IScene ones are WScene's.
template <typename T>
class WScene2D : public WScene, public virtual IScene2D<T> {
    VEK_INLINE_WRAPPER_CLASS(WScene2D, WScene, IScene2D<T>, Scene2D, interfaceScene2D)

public:
#define VEK_W_SCENE_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IScene2D<T>, m_interfaceScene2D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_SCENE_2D_FORWARD)
    VEK_I_SCENE_2D_OPERATIONS(VEK_W_SCENE_2D_FORWARD)
#undef VEK_W_SCENE_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceScene2D->getScene2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WScene2D, m_interfaceScene2D->getScene2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceScene2D->getScene2DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WScene2D<float>;
extern template class WScene2D<double>;

}  // namespace vek

#endif
