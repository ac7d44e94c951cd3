// The public wrapper of ISceneEnvironmentPart3D<T>, the base of the light volume's wrapper.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_ENVIRONMENT_PART_3D_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_ENVIRONMENT_PART_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_w_scene_environment_part.h"

namespace vek {

// Forwards the operations ISceneEnvironmentPart3D<T> declares, the
// redeclared ones included; the ISceneEnvironmentPart ones are
// WSceneEnvironmentPart's.
template <typename T>
class WSceneEnvironmentPart3D : public WSceneEnvironmentPart, public virtual ISceneEnvironmentPart3D<T> {
    // WLightVolumeSceneEnvironmentPart3D<T> builds on this level and passes this class as its
    // base, so a change to the members made here reaches that wrapper too.
    VEK_INLINE_WRAPPER_CLASS(WSceneEnvironmentPart3D, WSceneEnvironmentPart, ISceneEnvironmentPart3D<T>,
                             SceneEnvironmentPart3D, interfaceSceneEnvironmentPart3D)

public:
// The interface is fixed in the macro, and the operation lists supply the rest: return type, name,
// parameters, arguments and qualifiers. With T = float, the calls go to
// ISceneEnvironmentPart3D<float>.
#define VEK_W_SCENE_ENVIRONMENT_PART_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ISceneEnvironmentPart3D<T>, m_interfaceSceneEnvironmentPart3D, p_ret, p_name,   \
                                 p_params, p_args, p_qual)
    // Without these overrides, the versions from WSceneEnvironmentPart and the declarations from
    // the 3D interface would compete for the same operations.
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_SCENE_ENVIRONMENT_PART_3D_FORWARD)
    VEK_I_SCENE_ENVIRONMENT_PART_3D_OPERATIONS(VEK_W_SCENE_ENVIRONMENT_PART_3D_FORWARD)
#undef VEK_W_SCENE_ENVIRONMENT_PART_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceSceneEnvironmentPart3D->getSceneEnvironmentPart3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WSceneEnvironmentPart3D,
                                 m_interfaceSceneEnvironmentPart3D->getSceneEnvironmentPart3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceSceneEnvironmentPart3D->getSceneEnvironmentPart3DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WSceneEnvironmentPart3D<float>;
// Also spares files that include only the light volume's wrapper from instantiating this base for
// double.
extern template class WSceneEnvironmentPart3D<double>;

}  // namespace vek

#endif
