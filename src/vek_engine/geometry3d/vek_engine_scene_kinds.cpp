#include "vek_engine/geometry3d/vek_engine_scene_kinds.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/scenes/vek_i_scene_3d.h"

namespace vek {

EngineSceneKind vek_checkEngineScene(IObject* p_scene, const char* p_signature)
{
    if (p_scene == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene is NULL. Cannot do anything.");
        return EngineSceneKind::REFUSED;
    }
    if (!p_scene->findClassGUID(IScene3D<float>::getClassGUIDStatic())) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                "Current scene is not a scene 3D. Cannot do anything.");
        return EngineSceneKind::REFUSED;
    }
    const VariableTypeEnum type = p_scene->getTypeVariableType();
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<IScene3D<float>*>(p_scene) != nullptr) {
        return EngineSceneKind::FLOAT;
    }
    if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<IScene3D<double>*>(p_scene) != nullptr) {
        return EngineSceneKind::DOUBLE;
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene:0x%p class variable type:0x%X is not supported",
            static_cast<void*>(p_scene), static_cast<unsigned int>(type));
    return EngineSceneKind::REFUSED;
}

String vek_engineGUIDText(const GUID_t& p_guid)
{
    return vek_convertGUIDToString(p_guid);
}

}  // namespace vek
