// The public wrapper of ISceneEnvironmentPart2D<T>.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_ENVIRONMENT_PART_2D_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_ENVIRONMENT_PART_2D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_environment_part_2d.h"
#include "vek_common/scenes/vek_w_scene_environment_part.h"

namespace vek {

// Forwards the operations ISceneEnvironmentPart2D<T> declares, the
// redeclared ones included; the ISceneEnvironmentPart ones are
// WSceneEnvironmentPart's.
template <typename T>
class WSceneEnvironmentPart2D : public WSceneEnvironmentPart, public virtual ISceneEnvironmentPart2D<T> {
    // The base wrapper is not a template, so it is named without <T>, while the interface carries
    // it. This level keeps to its own reserved part; the base wrapper's steps use that of
    // ISceneEnvironmentPart.
    VEK_INLINE_WRAPPER_CLASS(WSceneEnvironmentPart2D, WSceneEnvironmentPart, ISceneEnvironmentPart2D<T>,
                             SceneEnvironmentPart2D, interfaceSceneEnvironmentPart2D)

public:
// Defined only for the two lists below and undefined right after them, so the name doesn't leak
// into files that include this header.
#define VEK_W_SCENE_ENVIRONMENT_PART_2D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ISceneEnvironmentPart2D<T>, m_interfaceSceneEnvironmentPart2D, p_ret, p_name,   \
                                 p_params, p_args, p_qual)
    // The base wrapper takes the VEK_I_SCENE_BASE list instead; here the operations are overridden
    // again, to go through the 2D interface.
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_SCENE_ENVIRONMENT_PART_2D_FORWARD)
    VEK_I_SCENE_ENVIRONMENT_PART_2D_OPERATIONS(VEK_W_SCENE_ENVIRONMENT_PART_2D_FORWARD)
#undef VEK_W_SCENE_ENVIRONMENT_PART_2D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceSceneEnvironmentPart2D->getSceneEnvironmentPart2DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WSceneEnvironmentPart2D,
                                 m_interfaceSceneEnvironmentPart2D->getSceneEnvironmentPart2DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceSceneEnvironmentPart2D->getSceneEnvironmentPart2DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WSceneEnvironmentPart2D<float>;
// Pairs with the explicit instantiation in the library; a type added on one side needs its line on
// the other.
extern template class WSceneEnvironmentPart2D<double>;

}  // namespace vek

#endif
