// The public wrapper of IGridSceneStage3D<T>.
#ifndef VEK_COMMON_SCENES_VEK_W_GRID_SCENE_STAGE_3D_H
#define VEK_COMMON_SCENES_VEK_W_GRID_SCENE_STAGE_3D_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_w_scene_stage_3d.h"

namespace vek {

// Forwards the operations IGridSceneStage3D<T> declares, the redeclared
// ones included; the ISceneStage3D<T> ones are WSceneStage3D<T>'s.
template <typename T>
class WGridSceneStage3D : public WSceneStage3D<T>, public virtual IGridSceneStage3D<T> {
    // Binds this wrapper level to its base wrapper, its interface and the name stem. The stem has
    // to agree with m_interfaceGridSceneStage3D and getGridSceneStage3DReserved(), which the lines
    // below spell out.
    VEK_INLINE_WRAPPER_CLASS(WGridSceneStage3D, WSceneStage3D<T>, IGridSceneStage3D<T>, GridSceneStage3D,
                             interfaceGridSceneStage3D)

public:
// p_params and p_args are one macro argument each, so a list with commas in it has to come in
// parentheses.
#define VEK_W_GRID_SCENE_STAGE_3D_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IGridSceneStage3D<T>, m_interfaceGridSceneStage3D, p_ret, p_name, p_params, p_args, \
                                 p_qual)
    // WSceneStage3D<T> and IGridSceneStage3D<T> both bring these operations in, so the class needs
    // overrides of its own to have one final overrider for each.
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_W_GRID_SCENE_STAGE_3D_FORWARD)
    VEK_I_GRID_SCENE_STAGE_3D_OPERATIONS(VEK_W_GRID_SCENE_STAGE_3D_FORWARD)
#undef VEK_W_GRID_SCENE_STAGE_3D_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceGridSceneStage3D->getGridSceneStage3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WGridSceneStage3D, m_interfaceGridSceneStage3D->getGridSceneStage3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceGridSceneStage3D->getGridSceneStage3DReserved())
};

// Compiled once, in the library (vek_w_scene_kinds.cpp).
extern template class WGridSceneStage3D<float>;
// Removing the matching instantiation from the library leaves users of the double wrapper with
// unresolved symbols at link time.
extern template class WGridSceneStage3D<double>;

}  // namespace vek

#endif
