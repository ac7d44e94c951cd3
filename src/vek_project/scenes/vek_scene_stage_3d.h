// A 3D stage: the collision and rigid-body attributes of a 3D scene's
// physics, each an array of objects.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_STAGE_3D_H
#define VEK_PROJECT_SCENES_VEK_SCENE_STAGE_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/scenes/vek_i_scene_stage_3d.h"
#include "vek_project/scenes/vek_scene_kind_members.h"
#include "vek_project/scenes/vek_scene_stage.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "SceneStage3D{float}" and "SceneStage3D{double}". A new stage has
// neither array.
//
// Stored after the stage's fields: "collisionAttributes" and
// "rigidBodyAttributes" (elements; null objects when absent), each read as
// an ArrayOfObjects when its stored class names none. Copies and clones
// hold deep copies of the arrays. The GUID walks see the stage's own GUID
// only: the arrays are not visited.
template <typename T>
class SceneStage3D : public SceneStage, public virtual ISceneStage3D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(SceneStage3D)
    void copy_Backwards(const SceneStage3D* p_src);
    VEK_I_SCENE_STAGE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // One reference held on each; null until first asked for.
    IArrayOfObjects* m_collisionAttributes;
    IArrayOfObjects* m_rigidBodyAttributes;

private:
    SceneStage3DReserved<T>* m_reservedSceneStage3D;
};

// Compiled once, in vek_scene_stage_3d.cpp.
extern template class SceneStage3D<float>;
extern template class SceneStage3D<double>;

}  // namespace vek

#endif
