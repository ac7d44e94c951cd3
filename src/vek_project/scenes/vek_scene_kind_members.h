// What the class templates over the scene bases share (Scene2D<T>,
// SceneStage2D<T>, SceneEnvironmentPart2D<T>): the members they declare
// besides their interface's own operations, and their definitions (identity
// with the class name "Name{float}" or "Name{double}", lifetime, clearing,
// copying, cloning, reading and writing around the base's steps).
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_KIND_MEMBERS_H
#define VEK_PROJECT_SCENES_VEK_SCENE_KIND_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

// In the public part of the body of p_class.
#define VEK_SCENE_KIND_MEMBERS(p_class)                                                                         \
    p_class();                                                                                                  \
    ~p_class() override;                                                                                        \
    p_class(const p_class&) = delete;                                                                           \
    p_class& operator=(const p_class&) = delete;                                                                \
                                                                                                                \
    static const ::GUID_t& getClassGUIDOf();                                                                    \
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                      \
    VEK_CLASS_STATE_STEPS                                                                                       \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                                    \
    /* p_simpleValues: the first run of the text encodings, which writes the                                    \
       attributes only. */                                                                                      \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_simpleValues,               \
                                       ::bool_t p_header, ::bool_t& p_hasObjectMembers);

// In the source file of p_class, inside namespace vek: p_class<T> over
// p_base with its interface p_interface<T>, its private part p_partClass<T>
// (over p_part<T>, reached through p_accessor) and its class GUID p_guid.
// The steps and the GUID walks are the class's own.
#define VEK_DEFINE_SCENE_KIND(p_class, p_base, p_interface, p_partClass, p_part, p_accessor, p_guid)        \
    template <typename T>                                                                                   \
    p_class<T>::p_class() : p_base(), m_reserved##p_class(nullptr)                                          \
    {                                                                                                       \
        m_reserved##p_class = new p_partClass<T>(this);                                                     \
        init_Backwards();                                                                                   \
    }                                                                                                       \
    template <typename T>                                                                                   \
    p_class<T>::~p_class()                                                                                  \
    {                                                                                                       \
        release_Backwards();                                                                                \
        m_reserved##p_class->destroy();                                                                     \
    }                                                                                                       \
    template <typename T>                                                                                   \
    p_part<T>* p_class<T>::p_accessor()                                                                     \
    {                                                                                                       \
        return m_reserved##p_class;                                                                         \
    }                                                                                                       \
    VEK_DEFINE_NUMBER_CLASS_IDENTITY(p_class, p_base, p_interface, p_guid)                                  \
    VEK_DEFINE_NUMBER_CLASS_TYPE(p_class)                                                                   \
    template <typename T>                                                                                   \
    void p_class<T>::clear()                                                                                \
    {                                                                                                       \
        release_Backwards();                                                                                \
        p_base::clear();                                                                                    \
        init_Backwards();                                                                                   \
    }                                                                                                       \
    /* The other element type shares the class GUID, so a copy through the */                              \
    /* object base can bring one here: it is refused with a warning. A copy */                             \
    /* from the object itself keeps everything. */                                                         \
    template <typename T>                                                                                   \
    void p_class<T>::copyFromSameClass(const IObject* p_src)                                                \
    {                                                                                                       \
        VEK_ASSERT(p_src != NULL);                                                                          \
        const p_class* source = vek_classObjectOf<p_class>(p_src);                                          \
        if (source == nullptr) {                                                                            \
            VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());       \
            return;                                                                                         \
        }                                                                                                   \
        if (source == this) {                                                                               \
            return;                                                                                         \
        }                                                                                                   \
        clear();                                                                                            \
        copy_Backwards(source);                                                                             \
    }                                                                                                       \
    template <typename T>                                                                                   \
    IObject* p_class<T>::clone()                                                                            \
    {                                                                                                       \
        p_class* object = new p_class();                                                                    \
        object->copyFromSameClass(this);                                                                    \
        return object;                                                                                      \
    }                                                                                                       \
    template <typename T>                                                                                   \
    bool_t p_class<T>::readSerialized(IDeserializer* p_deserializer)                                        \
    {                                                                                                       \
        clear();                                                                                            \
        return readSerialized_Backwards(p_deserializer);                                                    \
    }                                                                                                       \
    template <typename T>                                                                                   \
    bool_t p_class<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) \
    {                                                                                                       \
        if (p_serializer->isBinaryFormat()) {                                                               \
            return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);                \
        }                                                                                                   \
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {                    \
            return 0;                                                                                       \
        }                                                                                                   \
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);                    \
    }

// The GUID walks of p_class<T> that are p_base's alone.
#define VEK_DEFINE_SCENE_KIND_BASE_GUID_WALKS(p_class, p_base)                                         \
    template <typename T>                                                                              \
    void p_class<T>::collectResourceGUIDReferences(bool_t p_recursive,                                 \
                                                   HashMultiSet<String, GUID_t>& p_references) const   \
    {                                                                                                  \
        p_base::collectResourceGUIDReferences(p_recursive, p_references);                              \
    }                                                                                                  \
    template <typename T>                                                                              \
    void p_class<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const       \
    {                                                                                                  \
        p_base::collectGUIDsWhereAvailable(p_recursive, p_guids);                                      \
    }                                                                                                  \
    template <typename T>                                                                              \
    void p_class<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)  \
    {                                                                                                  \
        p_base::replaceGUIDsWhereAvailable(p_recursive, p_guids);                                      \
    }

// The steps of an environment part template p_class<T> that stores nothing
// beyond SceneEnvironmentPart, taking its source as p_interface<T>.
#define VEK_DEFINE_PLAIN_SCENE_ENVIRONMENT_PART_STEPS(p_class, p_interface)                       \
    template <typename T>                                                                         \
    void p_class<T>::init_Backwards()                                                             \
    {                                                                                             \
    }                                                                                             \
    template <typename T>                                                                         \
    void p_class<T>::release_Backwards()                                                          \
    {                                                                                             \
    }                                                                                             \
    template <typename T>                                                                         \
    void p_class<T>::copy_Backwards(const p_interface<T>* p_src)                                  \
    {                                                                                             \
        VEK_ASSERT(p_src != NULL);                                                                \
        SceneEnvironmentPart::copy_Backwards(p_src);                                              \
    }                                                                                             \
    template <typename T>                                                                         \
    bool_t p_class<T>::readSerialized_Backwards(IDeserializer* p_deserializer)                    \
    {                                                                                             \
        return SceneEnvironmentPart::readSerialized_Backwards(p_deserializer);                    \
    }                                                                                             \
    template <typename T>                                                                         \
    bool_t p_class<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, \
                                                 bool_t p_header, bool_t& p_hasObjectMembers)     \
    {                                                                                             \
        return SceneEnvironmentPart::writeSerialized_Backwards(p_serializer, p_simpleValues,      \
                                                               p_header, p_hasObjectMembers);     \
    }

#endif
