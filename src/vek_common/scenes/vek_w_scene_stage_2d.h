// The public wrapper of ISceneStage2D<T>.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_STAGE_2D_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_STAGE_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_stage_2d.h"
#include "vek_common/scenes/vek_w_scene_stage.h"

namespace vek {

// Forwards the operations ISceneStage2D<T> declares, the redeclared ones
// included; the ISceneStage ones are WSceneStage's.
template <typename T>
class WSceneStage2D : public WSceneStage, public virtual ISceneStage2D<T> {
    VEK_INLINE_WRAPPER_CLASS(WSceneStage2D, WSceneStage, ISceneStage2D<T>, SceneStage2D, interfaceSceneStage2D)

public:
#define VEK_W_SCENE_STAGE_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ISceneStage2D<T>, m_interfaceSceneStage2D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_SCENE_STAGE_2D_FORWARD)
    VEK_I_SCENE_STAGE_2D_OPERATIONS(VEK_W_SCENE_STAGE_2D_FORWARD)
#undef VEK_W_SCENE_STAGE_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceSceneStage2D->getSceneStage2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WSceneStage2D, m_interfaceSceneStage2D->getSceneStage2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceSceneStage2D->getSceneStage2DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WSceneStage2D<float>;
extern template class WSceneStage2D<double>;

}  // namespace vek

#endif
