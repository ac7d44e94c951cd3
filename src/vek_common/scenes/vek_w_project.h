// The public wrapper of IProject.
#ifndef VEK_COMMON_SCENES_VEK_W_PROJECT_H
#define VEK_COMMON_SCENES_VEK_W_PROJECT_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_project.h"

namespace vek {

// Forwards every operation IProject declares, the redeclared ones included; the
// other object operations are WObject's.
class WProject : public WObject, public virtual IProject {
    VEK_WRAPPER_CLASS(WProject, IProject, Project)

public:
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_PROJECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProject)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
