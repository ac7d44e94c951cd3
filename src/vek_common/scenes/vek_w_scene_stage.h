// The public wrapper of ISceneStage, the base of the 2D and 3D stage wrappers.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_STAGE_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_STAGE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_stage.h"

namespace vek {

// Forwards every operation ISceneStage declares, the redeclared ones included; the
// other object operations are WObject's.
class WSceneStage : public WObject, public virtual ISceneStage {
    VEK_WRAPPER_CLASS(WSceneStage, ISceneStage, SceneStage)

public:
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SCENE_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WSceneStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
