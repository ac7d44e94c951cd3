/*
 * Keeps a named group of scenes with its own resources pack and copies, reads and writes it after
 * the steps of WObject. The list and the pack are counted references that may be null, and the
 * list is made on the first mutable request. Reading and writing take the members in the same
 * order: base, name, scenes, pack.
 */
#include "vek_project/scenes/vek_scene_level.h"

#include "vek_common/object/vek_class_macros.h"

namespace vek {

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(SceneLevel, WObject, SceneLevelReserved, getSceneLevelReserved,
                                        VEK_SCENE_LEVEL_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_READ(SceneLevel)
VEK_DEFINE_CLASS_WRITE(SceneLevel)
VEK_DEFINE_SCENE_EMBEDDED_PACK_OPERATIONS(SceneLevel)
VEK_DEFINE_OBJECT_BASE_GUID_WALKS(SceneLevel)

void SceneLevel::init_Backwards()
{
    // Overwrites the pointers without releasing them, so on a used object release_Backwards has to
    // run first or the references leak.
    m_scenes = nullptr;
    m_embeddedResourcesPack = nullptr;
}

void SceneLevel::release_Backwards()
{
    releaseScenes();
    releaseEmbeddedResourcesPack();
    m_name.clear();
}

void SceneLevel::copy_Backwards(const SceneLevel* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // A self-copy stops here, so the list and pack are not replaced by clones of themselves.
    if (p_src == this) {
        return;
    }
    m_name = p_src->m_name;
    vek_cloneObjectMember<IListOfObjects>(m_scenes, p_src->m_scenes);
    vek_cloneObjectMember<IResourcesPack>(m_embeddedResourcesPack, p_src->m_embeddedResourcesPack);
}

// The first failing read ends it; what was read before keeps its new value.
bool_t SceneLevel::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_listClass("ListOfObjects");
    static const String s_noDefaultClass;
    bool_t exists = 0;
    return WObject::readSerialized_This(p_deserializer) &&
           p_deserializer->readSingleStringVariable(vek_getSceneNameField(), exists, m_name, nullptr) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, vek_getSceneScenesField(), m_scenes,
                                                s_listClass) &&
           vek_readObjectMember<IResourcesPack>(p_deserializer, vek_getSceneEmbeddedResourcesPackField(),
                                                m_embeddedResourcesPack, s_noDefaultClass);
}

bool_t SceneLevel::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, bool_t p_header,
                                             bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_simpleValues, p_header, p_hasObjectMembers) ||
        !vek_writeSceneName(p_serializer, m_name, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // With p_simpleValues 1 and p_header 0 the call ends here in success, since the list and pack
    // are elements, not attributes. With p_simpleValues 0, or with a header, it goes on to both.
    if (p_simpleValues && !p_header) {
        return 1;
    }
    return vek_writeObjectMember<IListOfObjects>(p_serializer, vek_getSceneScenesField(), m_scenes, p_header,
                                                 p_hasObjectMembers) &&
           vek_writeObjectMember<IResourcesPack>(p_serializer, vek_getSceneEmbeddedResourcesPackField(),
                                                 m_embeddedResourcesPack, p_header, p_hasObjectMembers);
}

const String& SceneLevel::getName() const
{
    return m_name;
}

void SceneLevel::setName(const String& p_name)
{
    m_name = p_name;
}

const IListOfObjects* SceneLevel::getScenes() const
{
    // Null until getMutableScenes has made the list; no reference is added for the caller.
    return m_scenes;
}

IListOfObjects* SceneLevel::getMutableScenes(bool_t p_addReference)
{
    if (m_scenes == nullptr) {
        m_scenes = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_scenes != NULL);
    }
    // The level keeps its own reference. A caller passing 1 gets another and must release it; one
    // passing 0 borrows the pointer.
    if (p_addReference) {
        m_scenes->addRef();
    }
    return m_scenes;
}

void SceneLevel::releaseScenes()
{
    if (m_scenes != nullptr) {
        m_scenes->release();
        // Nulling the pointer makes a second call harmless and lets getMutableScenes create a
        // fresh list.
        m_scenes = nullptr;
    }
}

}  // namespace vek
