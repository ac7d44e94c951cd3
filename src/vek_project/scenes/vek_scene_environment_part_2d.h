// A 2D environment part of a scene: the environment part's name and pack,
// under a 2D identity.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_ENVIRONMENT_PART_2D_H
#define VEK_PROJECT_SCENES_VEK_SCENE_ENVIRONMENT_PART_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/scenes/vek_i_scene_environment_part_2d.h"
#include "vek_project/scenes/vek_scene_environment_part.h"
#include "vek_project/scenes/vek_scene_kind_members.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "SceneEnvironmentPart2D{float}" and "SceneEnvironmentPart2D{double}".
// Stores nothing beyond the environment part's fields; the GUID walks see
// its own GUID only.
template <typename T>
class SceneEnvironmentPart2D : public SceneEnvironmentPart, public virtual ISceneEnvironmentPart2D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(SceneEnvironmentPart2D)
    // The source is taken through its interface, as the base takes it.
    void copy_Backwards(const ISceneEnvironmentPart2D<T>* p_src);
    VEK_I_SCENE_ENVIRONMENT_PART_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    SceneEnvironmentPart2DReserved<T>* m_reservedSceneEnvironmentPart2D;
};

// Compiled once, in vek_scene_environment_part_2d.cpp.
extern template class SceneEnvironmentPart2D<float>;
extern template class SceneEnvironmentPart2D<double>;

}  // namespace vek

#endif
