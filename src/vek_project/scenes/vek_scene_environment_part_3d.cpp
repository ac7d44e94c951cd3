/*
 * Defines the 3D environment part for float and double, which adds a class identity and leaves its
 * stored state to SceneEnvironmentPart.
 */
#include "vek_project/scenes/vek_scene_environment_part_3d.h"

#include "vek_common/base/vek_log.h"

namespace vek {

// The private part: the part's steps on the owner.
template <typename T>
class SceneEnvironmentPart3DPrivatePart final
    : public SerializableClassPart<SceneEnvironmentPart3D<T>, SceneEnvironmentPart3DReserved<T>> {
public:
    using SerializableClassPart<SceneEnvironmentPart3D<T>, SceneEnvironmentPart3DReserved<T>>::SerializableClassPart;
};

VEK_DEFINE_SCENE_KIND(SceneEnvironmentPart3D, SceneEnvironmentPart, ISceneEnvironmentPart3D,
                      SceneEnvironmentPart3DPrivatePart, SceneEnvironmentPart3DReserved,
                      getSceneEnvironmentPart3DReserved, VEK_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(SceneEnvironmentPart3D, SceneEnvironmentPart)

VEK_DEFINE_PLAIN_SCENE_ENVIRONMENT_PART_STEPS(SceneEnvironmentPart3D, ISceneEnvironmentPart3D)

template class SceneEnvironmentPart3D<float>;
// The member definitions are visible only in this source file, so the header's extern declarations
// need both instantiations here for other users to link.
template class SceneEnvironmentPart3D<double>;

}  // namespace vek
