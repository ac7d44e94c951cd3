// The public wrapper of ILightVolumeSceneEnvironmentPart3D<T>.
#ifndef VEK_COMMON_SCENES_VEK_W_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_H
#define VEK_COMMON_SCENES_VEK_W_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_w_scene_environment_part_3d.h"

namespace vek {

// Forwards the operations ILightVolumeSceneEnvironmentPart3D<T> declares,
// the redeclared ones included; the ISceneEnvironmentPart3D<T> ones are
// WSceneEnvironmentPart3D<T>'s.
template <typename T>
class WLightVolumeSceneEnvironmentPart3D : public WSceneEnvironmentPart3D<T>,
    public virtual ILightVolumeSceneEnvironmentPart3D<T> {
    // Sets up the third wrapper level of this branch: WSceneEnvironmentPart, then
    // WSceneEnvironmentPart3D<T>, then this class. The base named here must be the direct one, as
    // in the class head, and the last two names must fit the m_interface member and the reserved
    // getter used below.
    VEK_INLINE_WRAPPER_CLASS(WLightVolumeSceneEnvironmentPart3D, WSceneEnvironmentPart3D<T>,
                             ILightVolumeSceneEnvironmentPart3D<T>, LightVolumeSceneEnvironmentPart3D,
                             interfaceLightVolumeSceneEnvironmentPart3D)

public:
// Sends a call to this level's own interface pointer rather than to one of a base wrapper. The
// interface type can be passed with its <T> because it holds no comma that would split the macro
// argument.
#define VEK_W_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ILightVolumeSceneEnvironmentPart3D<T>, m_interfaceLightVolumeSceneEnvironmentPart3D, \
                                 p_ret, p_name, p_params, p_args, p_qual)
    // Both lists run through the same forwarder, so an operation added to either list is forwarded
    // here without a further edit, as long as it supplies the same five arguments.
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FORWARD)
    VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_OPERATIONS(VEK_W_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FORWARD)
#undef VEK_W_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(
        m_interfaceLightVolumeSceneEnvironmentPart3D->getLightVolumeSceneEnvironmentPart3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(
        WLightVolumeSceneEnvironmentPart3D,
        m_interfaceLightVolumeSceneEnvironmentPart3D->getLightVolumeSceneEnvironmentPart3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(
        m_interfaceLightVolumeSceneEnvironmentPart3D->getLightVolumeSceneEnvironmentPart3DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WLightVolumeSceneEnvironmentPart3D<float>;
// Includers don't instantiate the float and double wrappers implicitly; another T would be
// instantiated where it is used.
extern template class WLightVolumeSceneEnvironmentPart3D<double>;

}  // namespace vek

#endif
