/*
 * Generates the 2D stage template from shared macros and compiles it for float and double. The
 * kind macros supply the class frame and the GUID walks, and the attribute-array macro supplies
 * the init, release, copy, read and write steps and the operations of both arrays. Copying,
 * reading and writing run the SceneStage step first and then handle the collision and rigid-body
 * arrays. The private part adds nothing beyond the inherited constructors.
 */
#include "vek_project/scenes/vek_scene_stage_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_project/scenes/vek_scene_members.h"
#include "vek_project/scenes/vek_scene_stage_attribute_arrays.h"

namespace vek {

// The private part: the stage's steps on the owner.
template <typename T>
class SceneStage2DPrivatePart final : public SerializableClassPart<SceneStage2D<T>, SceneStage2DReserved<T>> {
public:
    using SerializableClassPart<SceneStage2D<T>, SceneStage2DReserved<T>>::SerializableClassPart;
};

// The three macros must name the same class and the same base. The base given to the array macro
// is the one whose copy, read and write steps are called first; naming another class there would
// skip the stage's name and pack.
VEK_DEFINE_SCENE_KIND(SceneStage2D, SceneStage, ISceneStage2D, SceneStage2DPrivatePart, SceneStage2DReserved,
                      getSceneStage2DReserved, VEK_SCENE_STAGE_2D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(SceneStage2D, SceneStage)
VEK_DEFINE_SCENE_STAGE_ATTRIBUTE_ARRAYS(SceneStage2D, SceneStage)

template class SceneStage2D<float>;
// These instantiations have to follow the macros above, because an explicit instantiation covers
// just the members already defined at that point. The header declares both forms extern, so a
// member left out here would be an unresolved symbol in the files that use it.
template class SceneStage2D<double>;

}  // namespace vek
