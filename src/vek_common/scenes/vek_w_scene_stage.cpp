/*
 * Defines the members of WSceneStage, the part the stage wrappers share whatever their T, with
 * calls forwarded through m_interfaceSceneStage.
 */
#include "vek_common/scenes/vek_w_scene_stage.h"

namespace vek {

// Not being a template, the class can have its bodies here rather than in the header.
VEK_DEFINE_WRAPPER_CLASS(WSceneStage, WObject, ISceneStage, SceneStage, interfaceSceneStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WSceneStage, ISceneStage, m_interfaceSceneStage, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_SCENE_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSceneStage, m_interfaceSceneStage->getSceneStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WSceneStage, m_interfaceSceneStage->getSceneStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WSceneStage, m_interfaceSceneStage->getSceneStageReserved())

}  // namespace vek
