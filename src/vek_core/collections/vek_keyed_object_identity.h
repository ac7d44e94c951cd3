// The identity and copying operations of the keyed object map templates: the class name
// carries the key's form in braces, every key type shares one class GUID,
// and the key type is answered from the key table.
#ifndef VEK_CORE_COLLECTIONS_VEK_KEYED_OBJECT_IDENTITY_H
#define VEK_CORE_COLLECTIONS_VEK_KEYED_OBJECT_IDENTITY_H

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/object/vek_object_identity.h"

// In the public part of the class template body.
#define VEK_KEYED_OBJECT_IDENTITY(p_class)                        \
    VEK_OBJECT_IDENTITY(p_class)                                  \
    const ::vek::String& getTypeName() const override;            \
    ::vek::VariableTypeEnum getTypeVariableType() const override; \
    size_t getTypeSize() const override;

// In the template's source file, inside namespace vek; p_class<K> answers
// p_classGUID with p_interface<K> and leaves every other GUID to Object. The
// class name is the interface's one String.
#define VEK_DEFINE_KEYED_OBJECT_IDENTITY(p_class, p_interface, p_classGUID) \
    template <typename K>                                                   \
    const String& p_class<K>::getClassName() const                          \
    {                                                                       \
        return p_interface<K>::getClassNameStatic();                        \
    }                                                                       \
    template <typename K>                                                   \
    const GUID_t& p_class<K>::getClassGUID() const                          \
    {                                                                       \
        return p_classGUID;                                                 \
    }                                                                       \
    template <typename K>                                                   \
    bool_t p_class<K>::findClassGUID(const GUID_t& p_guid) const            \
    {                                                                       \
        return p_guid == p_classGUID ? 1 : Object::findClassGUID(p_guid);   \
    }                                                                       \
    template <typename K>                                                   \
    IObject* p_class<K>::queryInterface(const GUID_t& p_guid)               \
    {                                                                       \
        if (p_guid == p_classGUID) {                                        \
            return static_cast<p_interface<K>*>(this);                      \
        }                                                                   \
        return Object::queryInterface(p_guid);                              \
    }                                                                       \
    template <typename K>                                                   \
    const String& p_class<K>::getTypeName() const                           \
    {                                                                       \
        return ObjectMapKey<K>::getTypeName();                              \
    }                                                                       \
    template <typename K>                                                   \
    VariableTypeEnum p_class<K>::getTypeVariableType() const                \
    {                                                                       \
        return ObjectMapKey<K>::c_variableType;                             \
    }                                                                       \
    template <typename K>                                                   \
    size_t p_class<K>::getTypeSize() const                                  \
    {                                                                       \
        return ObjectMapKey<K>::c_size;                                     \
    }

// copyFromSameClass and clear of p_class<K>: a deep copy through the class's
// own copy, and a clear that runs the release and init steps around the
// object base's. A source of another key type shares the class GUID, so the
// object base's copy can bring one here: it is refused with a warning.
#define VEK_DEFINE_KEYED_OBJECT_COPYING(p_class, p_interface)                                         \
    template <typename K>                                                                             \
    void p_class<K>::copyFromSameClass(const IObject* p_src)                                          \
    {                                                                                                 \
        if (p_src == nullptr) {                                                                       \
            copy(static_cast<const p_interface<K>*>(nullptr), 1);                                     \
            return;                                                                                   \
        }                                                                                             \
        p_class* source = getImplementationOf(p_src);                                                 \
        if (source == nullptr) {                                                                      \
            VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData()); \
            return;                                                                                   \
        }                                                                                             \
        copy(source, 1);                                                                              \
    }                                                                                                 \
    template <typename K>                                                                             \
    void p_class<K>::clear()                                                                          \
    {                                                                                                 \
        release_Backwards();                                                                          \
        Object::clear();                                                                              \
        init_Backwards();                                                                             \
    }

// copy_This(const IObject*, bool_t) of the private part p_part<K>: the
// owner's copy step from the source seen as a p_interface<K>. A null source
// goes on to the step, which asserts; a source of another class or key type
// warns and copies nothing.
#define VEK_DEFINE_KEYED_PART_COPY_STEP(p_part, p_interface)                       \
    template <typename K>                                                          \
    void p_part<K>::copy_This(const IObject* p_src, bool_t p_deep)                 \
    {                                                                              \
        const p_interface<K>* source = dynamic_cast<const p_interface<K>*>(p_src); \
        if (p_src != nullptr && source == nullptr) {                               \
            VEK_LOG_WARN("Source of the copy is not a %s, nothing copied",         \
                         this->m_object->getClassName().getData());                \
            return;                                                                \
        }                                                                          \
        this->m_object->copy_Backwards(source, p_deep);                            \
    }

#endif
