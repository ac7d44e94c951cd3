// The public wrapper of ISceneEnvironmentPart, the base of the 2D and 3D environment part wrappers.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_ENVIRONMENT_PART_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_ENVIRONMENT_PART_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_environment_part.h"

namespace vek {

// Forwards every operation ISceneEnvironmentPart declares, the redeclared ones included; the
// other object operations are WObject's.
class WSceneEnvironmentPart : public WObject, public virtual ISceneEnvironmentPart {
    VEK_WRAPPER_CLASS(WSceneEnvironmentPart, ISceneEnvironmentPart, SceneEnvironmentPart)

public:
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WSceneEnvironmentPart)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
