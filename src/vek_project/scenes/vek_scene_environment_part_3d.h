// A 3D environment part of a scene: the environment part's name and pack,
// under a 3D identity.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_ENVIRONMENT_PART_3D_H
#define VEK_PROJECT_SCENES_VEK_SCENE_ENVIRONMENT_PART_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/scenes/vek_i_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_scene_environment_part.h"
#include "vek_project/scenes/vek_scene_kind_members.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "SceneEnvironmentPart3D{float}" and "SceneEnvironmentPart3D{double}".
// Stores nothing beyond the environment part's fields; the GUID walks see
// its own GUID only.
template <typename T>
class SceneEnvironmentPart3D : public SceneEnvironmentPart, public virtual ISceneEnvironmentPart3D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(SceneEnvironmentPart3D)
    // The source is taken through its interface, as the base takes it.
    void copy_Backwards(const ISceneEnvironmentPart3D<T>* p_src);
    VEK_I_SCENE_ENVIRONMENT_PART_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    SceneEnvironmentPart3DReserved<T>* m_reservedSceneEnvironmentPart3D;
};

// Compiled once, in vek_scene_environment_part_3d.cpp.
extern template class SceneEnvironmentPart3D<float>;
extern template class SceneEnvironmentPart3D<double>;

}  // namespace vek

#endif
