#include "vek_project/scenes/vek_scene_stage_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_project/scenes/vek_scene_members.h"

namespace vek {

namespace {

const String& collisionAttributesField()
{
    static const String s_name("collisionAttributes");
    return s_name;
}

const String& rigidBodyAttributesField()
{
    static const String s_name("rigidBodyAttributes");
    return s_name;
}

}  // namespace

// The private part: the stage's steps on the owner.
template <typename T>
class SceneStage2DPrivatePart final : public SerializableClassPart<SceneStage2D<T>, SceneStage2DReserved<T>> {
public:
    using SerializableClassPart<SceneStage2D<T>, SceneStage2DReserved<T>>::SerializableClassPart;
};

VEK_DEFINE_SCENE_KIND(SceneStage2D, SceneStage, ISceneStage2D, SceneStage2DPrivatePart, SceneStage2DReserved,
                      getSceneStage2DReserved, VEK_SCENE_STAGE_2D_CLASS_GUID)
VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(SceneStage2D, SceneStage)

template <typename T>
void SceneStage2D<T>::init_Backwards()
{
    m_collisionAttributes = nullptr;
    m_rigidBodyAttributes = nullptr;
}

template <typename T>
void SceneStage2D<T>::release_Backwards()
{
    vek_releaseMember(m_collisionAttributes);
    vek_releaseMember(m_rigidBodyAttributes);
}

template <typename T>
void SceneStage2D<T>::copy_Backwards(const SceneStage2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    SceneStage::copy_Backwards(p_src);
    if (p_src == this) {
        return;
    }
    vek_cloneObjectMember<IArrayOfObjects>(m_collisionAttributes, p_src->m_collisionAttributes);
    vek_cloneObjectMember<IArrayOfObjects>(m_rigidBodyAttributes, p_src->m_rigidBodyAttributes);
}

// The first failing read ends it; what was read before keeps its new value.
template <typename T>
bool_t SceneStage2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_arrayClass("ArrayOfObjects");
    return SceneStage::readSerialized_Backwards(p_deserializer) &&
           vek_readObjectMember<IArrayOfObjects>(p_deserializer, collisionAttributesField(),
                                                 m_collisionAttributes, s_arrayClass) &&
           vek_readObjectMember<IArrayOfObjects>(p_deserializer, rigidBodyAttributesField(),
                                                 m_rigidBodyAttributes, s_arrayClass);
}

template <typename T>
bool_t SceneStage2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!SceneStage::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_simpleValues && !p_header) {
        return 1;
    }
    return vek_writeObjectMember<IArrayOfObjects>(p_serializer, collisionAttributesField(),
                                                  m_collisionAttributes, p_header, p_hasObjectMembers) &&
           vek_writeObjectMember<IArrayOfObjects>(p_serializer, rigidBodyAttributesField(),
                                                  m_rigidBodyAttributes, p_header, p_hasObjectMembers);
}

template <typename T>
const IArrayOfObjects* SceneStage2D<T>::getCollisionAttributes()
{
    return m_collisionAttributes;
}

template <typename T>
IArrayOfObjects* SceneStage2D<T>::getMutableCollisionAttributes(bool_t p_addRef)
{
    if (m_collisionAttributes == nullptr) {
        m_collisionAttributes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_collisionAttributes != NULL);
    }
    return vek_handOutMember(m_collisionAttributes, p_addRef);
}

template <typename T>
void SceneStage2D<T>::releaseCollisionAttributes()
{
    vek_releaseMember(m_collisionAttributes);
}

template <typename T>
const IArrayOfObjects* SceneStage2D<T>::getRigidBodyAttributes()
{
    return m_rigidBodyAttributes;
}

template <typename T>
IArrayOfObjects* SceneStage2D<T>::getMutableRigidBodyAttributes(bool_t p_addRef)
{
    if (m_rigidBodyAttributes == nullptr) {
        m_rigidBodyAttributes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_rigidBodyAttributes != NULL);
    }
    return vek_handOutMember(m_rigidBodyAttributes, p_addRef);
}

template <typename T>
void SceneStage2D<T>::releaseRigidBodyAttributes()
{
    vek_releaseMember(m_rigidBodyAttributes);
}

template class SceneStage2D<float>;
template class SceneStage2D<double>;

}  // namespace vek
