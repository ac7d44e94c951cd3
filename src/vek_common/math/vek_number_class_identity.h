// The identity operations of a class template p_class<T> over a number type
// T (float or double): class name "p_class{float}", type name "float", the
// number's variable type and size, and the class GUID, which the float and
// double classes share.
#ifndef VEK_COMMON_MATH_VEK_NUMBER_CLASS_IDENTITY_H
#define VEK_COMMON_MATH_VEK_NUMBER_CLASS_IDENTITY_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_type_codes.h"

#include <cstddef>

// In the class's source file, inside namespace vek: getClassGUIDOf,
// getClassName, getClassGUID, and the is-a walk that answers p_classGUID
// with the object as p_interface<T> and leaves every other GUID to p_base
// (called as that class's own operation).
#define VEK_DEFINE_NUMBER_CLASS_IDENTITY(p_class, p_base, p_interface, p_classGUID)          \
    template <typename T>                                                                   \
    const String& p_class<T>::getClassName() const                                          \
    {                                                                                       \
        static const String s_className(vek_buildValueTypeName(#p_class, ValueElement<T>::kWord)); \
        return s_className;                                                                 \
    }                                                                                       \
    VEK_DEFINE_NUMBER_CLASS_GUID_IDENTITY(p_class, p_base, p_interface, p_classGUID)

// The same without the class name, for a class that names itself.
#define VEK_DEFINE_NUMBER_CLASS_GUID_IDENTITY(p_class, p_base, p_interface, p_classGUID)     \
    template <typename T>                                                                   \
    const GUID_t& p_class<T>::getClassGUIDOf()                                              \
    {                                                                                       \
        return p_classGUID;                                                                 \
    }                                                                                       \
    template <typename T>                                                                   \
    const GUID_t& p_class<T>::getClassGUID() const                                          \
    {                                                                                       \
        return p_classGUID;                                                                 \
    }                                                                                       \
    template <typename T>                                                                   \
    bool_t p_class<T>::findClassGUID(const GUID_t& p_guid) const                            \
    {                                                                                       \
        return p_guid == p_classGUID ? 1 : p_base::findClassGUID(p_guid);                   \
    }                                                                                       \
    template <typename T>                                                                   \
    IObject* p_class<T>::queryInterface(const GUID_t& p_guid)                               \
    {                                                                                       \
        if (p_guid == p_classGUID) {                                                        \
            return static_cast<p_interface<T>*>(this);                                      \
        }                                                                                   \
        return p_base::queryInterface(p_guid);                                              \
    }

// The type operations: type name "float" or "double", the variable type and
// size of T.
#define VEK_DEFINE_NUMBER_CLASS_TYPE(p_class)                                  \
    template <typename T>                                                      \
    const String& p_class<T>::getTypeName() const                              \
    {                                                                          \
        static const String s_typeName(ValueElement<T>::kWord);                \
        return s_typeName;                                                     \
    }                                                                          \
    template <typename T>                                                      \
    VariableTypeEnum p_class<T>::getTypeVariableType() const                   \
    {                                                                          \
        return vek_getVariableType(static_cast<const T*>(nullptr));            \
    }                                                                          \
    template <typename T>                                                      \
    size_t p_class<T>::getTypeSize() const                                     \
    {                                                                          \
        return sizeof(T);                                                      \
    }

// clear (own release step, p_base's clear, own init step), copyFromSameClass
// and clone of p_class<T>. The other number type shares the class GUID, so a
// copy through the object base can bring one here: it is refused with a
// warning. A copy from the object itself keeps everything.
#define VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(p_class, p_base)                              \
    template <typename T>                                                                         \
    void p_class<T>::clear()                                                                      \
    {                                                                                             \
        release_Backwards();                                                                      \
        p_base::clear();                                                                          \
        init_Backwards();                                                                         \
    }                                                                                             \
    template <typename T>                                                                         \
    void p_class<T>::copyFromSameClass(const IObject* p_src)                                      \
    {                                                                                             \
        VEK_ASSERT(p_src != NULL);                                                                \
        const p_class* source = vek_classObjectOf<p_class>(p_src);                                \
        if (source == nullptr) {                                                                  \
            VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData()); \
            return;                                                                               \
        }                                                                                         \
        if (source == this) {                                                                     \
            return;                                                                               \
        }                                                                                         \
        clear();                                                                                  \
        copy_Backwards(source);                                                                   \
    }                                                                                             \
    template <typename T>                                                                         \
    IObject* p_class<T>::clone()                                                                  \
    {                                                                                             \
        p_class* object = new p_class();                                                          \
        object->copyFromSameClass(this);                                                          \
        return object;                                                                            \
    }

// readSerialized (clear, then the member reader) and writeSerialized (one
// run of the member writer for the binary encodings, an attribute run and a
// second run for the text ones) of p_class<T>.
#define VEK_DEFINE_NUMBER_CLASS_SERIALIZED(p_class)                                                        \
    template <typename T>                                                                                 \
    bool_t p_class<T>::readSerialized(IDeserializer* p_deserializer)                                      \
    {                                                                                                     \
        clear();                                                                                          \
        return readSerialized_Backwards(p_deserializer);                                                  \
    }                                                                                                     \
    template <typename T>                                                                                 \
    bool_t p_class<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) \
    {                                                                                                     \
        if (p_serializer->isBinaryFormat()) {                                                             \
            return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);              \
        }                                                                                                 \
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {                  \
            return 0;                                                                                     \
        }                                                                                                 \
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);                  \
    }

#endif
