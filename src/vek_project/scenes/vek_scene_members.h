// What the scene level and the scene bases share: their stored field names,
// the writing of a name, and the name and embedded-pack operations of the
// bases that hold nothing else (object members: vek_object_members.h).
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_MEMBERS_H
#define VEK_PROJECT_SCENES_VEK_SCENE_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/elements/vek_object_members.h"

// In VEK_DEFINE_SCENE_BASE the name comes after the WObject fields and before the embedded pack,
// in reading as in writing, and a new field has to take the same place in both. The read steps are
// joined with &&, so the first failure returns 0 and leaves the rest unread, while fields read
// before it keep their new values. The exists flag filled by the name read is not looked at:
// whether a missing name fails the read is decided by the deserializer's return value alone.
const vek::String& vek_getSceneNameField();
// VEK_DEFINE_SCENE_BASE neither reads nor writes this field; its steps cover the WObject part, the
// name and the embedded pack. A class that stores this field has to do so in steps of its own, and
// keep to the same run rules: declare it when p_header is set, and hold object members back while
// p_simpleValues is set without p_header.
const vek::String& vek_getSceneScenesField();
// The pack is an object member, so the write step returns before it when p_simpleValues is set and
// p_header is not. For a text encoding this gives: header run, name and pack declared;
// simple-values run, name written; object run, pack written. The pack pointer stays null until
// getMutableEmbeddedResourcesPack creates one, and the class keeps the creating reference. With
// p_addReference set, the caller gets a second reference and must release it; with 0 the pointer
// is borrowed and may dangle once releaseEmbeddedResourcesPack or the release step has run. The
// const getter never creates a pack and can return null.
const vek::String& vek_getSceneEmbeddedResourcesPackField();

// The name's share of one write run: declared in the header run; written
// (as an attribute) in the single run of the binary encodings and in the
// simple-values run of the text ones.
bool_t vek_writeSceneName(vek::ISerializer* p_serializer, const vek::String& p_name, bool_t p_simpleValues,
                          bool_t p_header, bool_t& p_hasObjectMembers);

// The members of a scene base p_class (Scene, SceneStage,
// SceneEnvironmentPart) besides its interface's operations: identity,
// clearing and copying (from a p_source), reading, writing and their steps.
#define VEK_SCENE_BASE_MEMBERS(p_class, p_source)                                                 \
    VEK_CLASS_IDENTITY                                                                            \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                             \
    void clear() override;                                                                        \
    void copyFromSameClass(const ::vek::IObject* p_src) override;                                 \
    ::vek::IObject* clone() override;                                                             \
    VEK_CLASS_STATE_STEPS                                                                         \
    void copy_Backwards(const p_source* p_src);                                                   \
    ::bool_t readSerialized(::vek::IDeserializer* p_deserializer) override;                       \
    ::bool_t writeSerialized(::vek::ISerializer* p_serializer, ::bool_t p_header,                 \
                             ::bool_t& p_hasObjectMembers) override;                              \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                      \
    /* p_simpleValues: the first run of the text encodings, which writes the                      \
       attributes only. */                                                                        \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_simpleValues, \
                                       ::bool_t p_header, ::bool_t& p_hasObjectMembers);

// Everything of a scene base p_class but its copy step: its private part
// p_part (reached through p_accessor), lifetime, identity (p_guid),
// clearing, copying, reading, writing, the name and the lazily made pack.
#define VEK_DEFINE_SCENE_BASE(p_class, p_part, p_accessor, p_guid)                                        \
    VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(p_class, WObject, p_part, p_accessor, p_guid,                 \
                                            WObject::initObjectInterface())                               \
    VEK_DEFINE_CLASS_READ(p_class)                                                                        \
    VEK_DEFINE_CLASS_WRITE(p_class)                                                                       \
    void p_class::init_Backwards()                                                                        \
    {                                                                                                     \
        m_embeddedResourcesPack = nullptr;                                                                \
    }                                                                                                     \
    void p_class::release_Backwards()                                                                     \
    {                                                                                                     \
        m_name.clear();                                                                                   \
        if (m_embeddedResourcesPack != nullptr) {                                                         \
            m_embeddedResourcesPack->release();                                                           \
            m_embeddedResourcesPack = nullptr;                                                            \
        }                                                                                                 \
    }                                                                                                     \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                               \
    {                                                                                                     \
        static const String s_noDefaultClass;                                                             \
        bool_t exists = 0;                                                                                \
        return WObject::readSerialized_This(p_deserializer) &&                                            \
               p_deserializer->readSingleStringVariable(vek_getSceneNameField(), exists, m_name,          \
                                                        nullptr) &&                                       \
               vek_readObjectMember<IResourcesPack>(                                                 \
                   p_deserializer, vek_getSceneEmbeddedResourcesPackField(), m_embeddedResourcesPack,     \
                   s_noDefaultClass);                                                                     \
    }                                                                                                     \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues,           \
                                              bool_t p_header, bool_t& p_hasObjectMembers)                \
    {                                                                                                     \
        if (!WObject::writeSerialized_This(p_serializer, p_simpleValues, p_header, p_hasObjectMembers) || \
            !vek_writeSceneName(p_serializer, m_name, p_simpleValues, p_header, p_hasObjectMembers)) {    \
            return 0;                                                                                     \
        }                                                                                                 \
        if (p_simpleValues && !p_header) {                                                                \
            return 1;                                                                                     \
        }                                                                                                 \
        return vek_writeObjectMember<IResourcesPack>(p_serializer,                                   \
                                                          vek_getSceneEmbeddedResourcesPackField(),       \
                                                          m_embeddedResourcesPack, p_header,              \
                                                          p_hasObjectMembers);                            \
    }                                                                                                     \
    const String& p_class::getName() const                                                                \
    {                                                                                                     \
        return m_name;                                                                                    \
    }                                                                                                     \
    void p_class::setName(const String& p_name)                                                           \
    {                                                                                                     \
        m_name = p_name;                                                                                  \
    }                                                                                                     \
    VEK_DEFINE_SCENE_EMBEDDED_PACK_OPERATIONS(p_class)                                                    \
    VEK_DEFINE_OBJECT_BASE_GUID_WALKS(p_class)

// The three operations of the embedded pack of p_class.
#define VEK_DEFINE_SCENE_EMBEDDED_PACK_OPERATIONS(p_class)                          \
    IResourcesPack* p_class::getEmbeddedResourcesPack() const                       \
    {                                                                               \
        return m_embeddedResourcesPack;                                             \
    }                                                                               \
    IResourcesPack* p_class::getMutableEmbeddedResourcesPack(bool_t p_addReference) \
    {                                                                               \
        if (m_embeddedResourcesPack == nullptr) {                                   \
            m_embeddedResourcesPack = vek_createObject<IResourcesPack>();           \
            VEK_ASSERT(m_embeddedResourcesPack != NULL);                            \
        }                                                                           \
        if (p_addReference) {                                                       \
            m_embeddedResourcesPack->addRef();                                      \
        }                                                                           \
        return m_embeddedResourcesPack;                                             \
    }                                                                               \
    void p_class::releaseEmbeddedResourcesPack()                                    \
    {                                                                               \
        if (m_embeddedResourcesPack != nullptr) {                                   \
            m_embeddedResourcesPack->release();                                     \
            m_embeddedResourcesPack = nullptr;                                      \
        }                                                                           \
    }

#endif
