/*
 * Defines the members of WSceneEnvironmentPart once for the 2D and 3D wrappers derived from it,
 * forwarding the listed operations and handing the part's reserved data to the state, copy and
 * serialization steps.
 */
#include "vek_common/scenes/vek_w_scene_environment_part.h"

namespace vek {

// The stem SceneEnvironmentPart recurs in the m_interface member and in the reserved getter below,
// so a rename has to change them together.
VEK_DEFINE_WRAPPER_CLASS(WSceneEnvironmentPart, WObject, ISceneEnvironmentPart, SceneEnvironmentPart,
                         interfaceSceneEnvironmentPart)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WSceneEnvironmentPart, ISceneEnvironmentPart, m_interfaceSceneEnvironmentPart, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSceneEnvironmentPart,
                               m_interfaceSceneEnvironmentPart->getSceneEnvironmentPartReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WSceneEnvironmentPart, m_interfaceSceneEnvironmentPart->getSceneEnvironmentPartReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WSceneEnvironmentPart,
                                       m_interfaceSceneEnvironmentPart->getSceneEnvironmentPartReserved())

}  // namespace vek
