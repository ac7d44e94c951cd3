/*
 * Fixes the engines' shared scene check to the 3D scene interface and its label.
 */
#include "vek_engine/geometry3d/vek_engine_scene_kinds.h"

#include "vek_common/scenes/vek_i_scene_3d.h"

namespace vek {

EngineSceneKind vek_checkEngineScene(IObject* p_scene, const char* p_signature)
{
    return vek_checkEngineSceneOf<IScene3D>(p_scene, "scene 3D", p_signature);
}

}  // namespace vek
