// The steps the tester engine and the 2D physics engine share: the exchange
// of a held object and the checks that come before a scene hit test.
#ifndef VEK_PHYSICS_ENGINES_VEK_HIT_TEST_ENGINE_STEPS_H
#define VEK_PHYSICS_ENGINES_VEK_HIT_TEST_ENGINE_STEPS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

// A setter's exchange: the new object's reference first, so that setting
// the held object again keeps it.
template <class C>
void vek_replaceHitTestEngineHeld(C*& p_member, C* p_new)
{
    if (p_new != nullptr) {
        p_new->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_new;
}

// The handler, the scene and the scene's number type (float for T = float,
// else double), each refusal logged at WARN under p_signature; true when
// the hit test may go on.
template <typename T>
bool_t vek_checkHitTestScene(const void* p_handler, IObject* p_scene, const char* p_signature)
{
    constexpr bool kFloat = sizeof(T) == sizeof(float);
    if (p_handler == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                "Physics engine doesn't have a resources handler. Cannot do anything.");
        return 0;
    }
    if (p_scene == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                kFloat ? "Current scene is NULL. Cannot do anything." : "Scene is NULL. Cannot do anything.");
        return 0;
    }
    const VariableTypeEnum type = p_scene->getTypeVariableType();
    if (type != (kFloat ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE)) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                kFloat ? "Current scene:0x%p class variable type:0x%X is not compatible with point float type"
                       : "Current scene:0x%p class variable type:0x%X is not compatible with point double type",
                static_cast<void*>(p_scene), static_cast<unsigned int>(type));
        return 0;
    }
    return 1;
}

}  // namespace vek

#endif
