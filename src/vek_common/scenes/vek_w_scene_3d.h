// The public wrapper of IScene3D<T>.
#ifndef VEK_COMMON_SCENES_VEK_W_SCENE_3D_H
#define VEK_COMMON_SCENES_VEK_W_SCENE_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/scenes/vek_w_scene.h"

namespace vek {

// Forwards the operations IScene3D<T> declares, the redeclared ones
// included; the IScene ones are WScene's.
template <typename T>
class WScene3D : public WScene, public virtual IScene3D<T> {
    VEK_INLINE_WRAPPER_CLASS(WScene3D, WScene, IScene3D<T>, Scene3D, interfaceScene3D)

public:
#define VEK_W_SCENE_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IScene3D<T>, m_interfaceScene3D, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_SCENE_3D_FORWARD)
    VEK_I_SCENE_3D_OPERATIONS(VEK_W_SCENE_3D_FORWARD)
#undef VEK_W_SCENE_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceScene3D->getScene3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WScene3D, m_interfaceScene3D->getScene3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceScene3D->getScene3DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WScene3D<float>;
extern template class WScene3D<double>;

}  // namespace vek

#endif
