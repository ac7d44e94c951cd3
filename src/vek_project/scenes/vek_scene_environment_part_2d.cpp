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

VEK_DEFINE_SCENE_KIND(SceneEnvironmentPart2D, SceneEnvironmentPart, ISceneEnvironmentPart2D,
                      SceneEnvironmentPart2DPrivatePart, SceneEnvironmentPart2DReserved,
                      getSceneEnvironmentPart2DReserved, VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(SceneEnvironmentPart2D, SceneEnvironmentPart)

template <typename T>
void SceneEnvironmentPart2D<T>::init_Backwards()
{
}

template <typename T>
void SceneEnvironmentPart2D<T>::release_Backwards()
{
}

template <typename T>
void SceneEnvironmentPart2D<T>::copy_Backwards(const ISceneEnvironmentPart2D<T>* p_src)
{
    VEK_ASSERT(p_src != NULL);
    SceneEnvironmentPart::copy_Backwards(p_src);
}

template <typename T>
bool_t SceneEnvironmentPart2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return SceneEnvironmentPart::readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t SceneEnvironmentPart2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues,
                                                            bool_t p_header, bool_t& p_hasObjectMembers)
{
    return SceneEnvironmentPart::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header,
                                                           p_hasObjectMembers);
}

template class SceneEnvironmentPart2D<float>;
template class SceneEnvironmentPart2D<double>;

}  // namespace vek
