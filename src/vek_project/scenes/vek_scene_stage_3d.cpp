/*
 * Generates the 3D stage template for float and double from the same macros as the 2D stage, with
 * ISceneStage3D as its interface and its own class GUID. The array macro gives it the steps that
 * extend those of SceneStage: the base's name and pack are handled first, then the collision and
 * rigid-body arrays. Its private part also just inherits its constructors.
 */
#include "vek_project/scenes/vek_scene_stage_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_project/scenes/vek_scene_members.h"
#include "vek_project/scenes/vek_scene_stage_attribute_arrays.h"

namespace vek {

// The private part: the stage's steps on the owner.
template <typename T>
class SceneStage3DPrivatePart final : public SerializableClassPart<SceneStage3D<T>, SceneStage3DReserved<T>> {
public:
    using SerializableClassPart<SceneStage3D<T>, SceneStage3DReserved<T>>::SerializableClassPart;
};

// Both array members are declared in the header, but their setup and release come from the third
// macro. Another owned member would need its own handling in the init, release, copy, read and
// write steps, which this stage shares with the 2D one.
VEK_DEFINE_SCENE_KIND(SceneStage3D, SceneStage, ISceneStage3D, SceneStage3DPrivatePart, SceneStage3DReserved,
                      getSceneStage3DReserved, VEK_SCENE_STAGE_3D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(SceneStage3D, SceneStage)
VEK_DEFINE_SCENE_STAGE_ATTRIBUTE_ARRAYS(SceneStage3D, SceneStage)

template class SceneStage3D<float>;
// Stands after the macros so that their member definitions are visible when the class is
// instantiated. A further number type would need a line here and a matching extern line in the
// header.
template class SceneStage3D<double>;

}  // namespace vek
