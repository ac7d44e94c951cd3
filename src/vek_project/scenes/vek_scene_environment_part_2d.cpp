/*
 * Defines the 2D environment part for float and double, whose copying, reading, writing and GUID
 * walks all hand over to SceneEnvironmentPart.
 */
#include "vek_project/scenes/vek_scene_environment_part_2d.h"

#include "vek_common/base/vek_log.h"

namespace vek {

// The private part: the part's steps on the owner.
template <typename T>
class SceneEnvironmentPart2DPrivatePart final
    : public SerializableClassPart<SceneEnvironmentPart2D<T>, SceneEnvironmentPart2DReserved<T>> {
public:
    using SerializableClassPart<SceneEnvironmentPart2D<T>, SceneEnvironmentPart2DReserved<T>>::SerializableClassPart;
};

// The constructor makes the private part before init_Backwards runs, and the destructor destroys
// it only after release_Backwards, so the steps can count on it.
VEK_DEFINE_SCENE_KIND(SceneEnvironmentPart2D, SceneEnvironmentPart, ISceneEnvironmentPart2D,
                      SceneEnvironmentPart2DPrivatePart, SceneEnvironmentPart2DReserved,
                      getSceneEnvironmentPart2DReserved, VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(SceneEnvironmentPart2D, SceneEnvironmentPart)

VEK_DEFINE_PLAIN_SCENE_ENVIRONMENT_PART_STEPS(SceneEnvironmentPart2D, ISceneEnvironmentPart2D)

template class SceneEnvironmentPart2D<float>;
template class SceneEnvironmentPart2D<double>;

}  // namespace vek
