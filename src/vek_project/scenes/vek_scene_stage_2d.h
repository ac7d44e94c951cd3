// A 2D stage: the collision and rigid-body attributes of a 2D scene's
// physics, each an array of objects.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_STAGE_2D_H
#define VEK_PROJECT_SCENES_VEK_SCENE_STAGE_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/scenes/vek_i_scene_stage_2d.h"
#include "vek_project/scenes/vek_scene_kind_members.h"
#include "vek_project/scenes/vek_scene_stage.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "SceneStage2D{float}" and "SceneStage2D{double}". A new stage has
// neither array.
//
// Stored after the stage's fields: "collisionAttributes" and
// "rigidBodyAttributes" (elements; null objects when absent), each read as
// an ArrayOfObjects when its stored class cannot be made. Copies and clones
// hold deep copies of the arrays. The GUID walks see the stage's own GUID
// only.
template <typename T>
class SceneStage2D : public SceneStage, public virtual ISceneStage2D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(SceneStage2D)
    void copy_Backwards(const SceneStage2D* p_src);
    VEK_I_SCENE_STAGE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // One reference held on each; null until first asked for.
    IArrayOfObjects* m_collisionAttributes;
    IArrayOfObjects* m_rigidBodyAttributes;

private:
    SceneStage2DReserved<T>* m_reservedSceneStage2D;
};

// Compiled once, in vek_scene_stage_2d.cpp.
extern template class SceneStage2D<float>;
extern template class SceneStage2D<double>;

}  // namespace vek

#endif
