/*
 * Defines the members of WScene, the non-template base under the canvas, 2D and 3D scene wrappers,
 * forwarding each listed operation through m_interfaceScene.
 */
#include "vek_common/scenes/vek_w_scene.h"

namespace vek {

// Covers the IScene level only; derived wrappers add their own interface and reserved part.
VEK_DEFINE_WRAPPER_CLASS(WScene, WObject, IScene, Scene, interfaceScene)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WScene, IScene, m_interfaceScene, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_SCENE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WScene, m_interfaceScene->getSceneReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WScene, m_interfaceScene->getSceneReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WScene, m_interfaceScene->getSceneReserved())

}  // namespace vek
