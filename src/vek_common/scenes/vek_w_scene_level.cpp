/*
 * Defines the members of WSceneLevel from the same operation lists as its header, each call going
 * to m_interfaceSceneLevel.
 */
#include "vek_common/scenes/vek_w_scene_level.h"

namespace vek {

// The names must match the header's VEK_WRAPPER_CLASS line, since both describe the same class.
VEK_DEFINE_WRAPPER_CLASS(WSceneLevel, WObject, ISceneLevel, SceneLevel, interfaceSceneLevel)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WSceneLevel, ISceneLevel, m_interfaceSceneLevel, p_ret, p_name, p_params, p_args, \
                                 p_qual)
VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_SCENE_LEVEL_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSceneLevel, m_interfaceSceneLevel->getSceneLevelReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WSceneLevel, m_interfaceSceneLevel->getSceneLevelReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WSceneLevel, m_interfaceSceneLevel->getSceneLevelReserved())

}  // namespace vek
