// The public wrapper of ISceneLevel.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_LEVEL_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_LEVEL_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_level.h"

namespace vek {

// Forwards every operation ISceneLevel declares, the redeclared ones included; the
// other object operations are WObject's.
class WSceneLevel : public WObject, public virtual ISceneLevel {
    VEK_WRAPPER_CLASS(WSceneLevel, ISceneLevel, SceneLevel)

public:
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SCENE_LEVEL_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WSceneLevel)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
