// The public wrapper of IScene, the base of the scene kinds' wrappers.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene.h"

namespace vek {

// Forwards every operation IScene declares, the redeclared ones included; the
// other object operations are WObject's.
class WScene : public WObject, public virtual IScene {
    VEK_WRAPPER_CLASS(WScene, IScene, Scene)

public:
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SCENE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WScene)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
