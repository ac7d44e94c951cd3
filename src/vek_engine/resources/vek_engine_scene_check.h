// The scene check the geometry engines' frame operations begin with.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_SCENE_CHECK_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_SCENE_CHECK_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

enum class EngineSceneKind { REFUSED, FLOAT, DOUBLE };

// FLOAT or DOUBLE for a scene S<T> of that number type. REFUSED, with the
// warning logged under p_signature, for no scene ("Current scene is NULL.
// Cannot do anything."), another kind of scene ("Current scene is not a
// <p_words>. Cannot do anything.") or another number type ("Current
// <p_typeNoun>:0x%p class variable type:0x%X is not supported").
template <template <typename> class S>
EngineSceneKind vek_checkEngineSceneOf(IObject* p_scene, const char* p_words, const char* p_signature,
                                       const char* p_typeNoun = "scene")
{
    if (p_scene == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene is NULL. Cannot do anything.");
        return EngineSceneKind::REFUSED;
    }
    if (!p_scene->findClassGUID(S<float>::getClassGUIDStatic())) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene is not a %s. Cannot do anything.",
                p_words);
        return EngineSceneKind::REFUSED;
    }
    const VariableTypeEnum type = p_scene->getTypeVariableType();
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<S<float>*>(p_scene) != nullptr) {
        return EngineSceneKind::FLOAT;
    }
    if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<S<double>*>(p_scene) != nullptr) {
        return EngineSceneKind::DOUBLE;
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current %s:0x%p class variable type:0x%X is not supported",
            p_typeNoun, static_cast<void*>(p_scene), static_cast<unsigned int>(type));
    return EngineSceneKind::REFUSED;
}

}  // namespace vek

#endif
