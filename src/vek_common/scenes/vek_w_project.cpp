/*
 * Defines the members of WProject, passing each listed operation on to m_interfaceProject and
 * running the state, copy and serialization steps on the project's reserved part.
 */
#include "vek_common/scenes/vek_w_project.h"

namespace vek {

// WObject is named as the base because this wrapper sits directly on it, as in the class head.
VEK_DEFINE_WRAPPER_CLASS(WProject, WObject, IProject, Project, interfaceProject)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WProject, IProject, m_interfaceProject, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_PROJECT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProject, m_interfaceProject->getProjectReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProject, m_interfaceProject->getProjectReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WProject, m_interfaceProject->getProjectReserved())

}  // namespace vek
