// The public wrapper of ISceneStage3D<T>, the base of the grid stage's wrapper.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_STAGE_3D_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_STAGE_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_stage_3d.h"
#include "vek_common/scenes/vek_w_scene_stage.h"

namespace vek {

// Forwards the operations ISceneStage3D<T> declares, the redeclared ones
// included; the ISceneStage ones are WSceneStage's.
template <typename T>
class WSceneStage3D : public WSceneStage, public virtual ISceneStage3D<T> {
    VEK_INLINE_WRAPPER_CLASS(WSceneStage3D, WSceneStage, ISceneStage3D<T>, SceneStage3D, interfaceSceneStage3D)

public:
#define VEK_W_SCENE_STAGE_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ISceneStage3D<T>, m_interfaceSceneStage3D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_SCENE_STAGE_3D_FORWARD)
    VEK_I_SCENE_STAGE_3D_OPERATIONS(VEK_W_SCENE_STAGE_3D_FORWARD)
#undef VEK_W_SCENE_STAGE_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceSceneStage3D->getSceneStage3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WSceneStage3D, m_interfaceSceneStage3D->getSceneStage3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceSceneStage3D->getSceneStage3DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WSceneStage3D<float>;
extern template class WSceneStage3D<double>;

}  // namespace vek

#endif
