// What the element class levels share word for word. Element2D<T> and
// Element3D<T>: the destructor, identity ("Name{float}" or "Name{double}",
// type name "float" or "double"), clearing, copying, cloning, setting a
// member by path, the one physics attribute, reading and writing around the
// level's steps; the instance levels over them the part of it that does not
// depend on Element. Macros, so that assertions name the class's own
// operation.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_LEVEL_MEMBERS_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_LEVEL_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_project/elements/vek_attribute_cast.h"
#include "vek_project/elements/vek_element.h"

// In the source file of an element class level, inside namespace vek: the
// members every level defines alike (destructor, identity, private part,
// clearing, copying, cloning) for p_class<T> over p_base, with the class
// GUID p_classGuid and the interface p_interface<T>.
#define VEK_DEFINE_ELEMENT_CLASS_BASICS(p_class, p_base, p_classGuid, p_interface)                                     \
    template <typename T>                                                                                              \
    p_class<T>::~p_class()                                                                                             \
    {                                                                                                                  \
        release_Backwards();                                                                                           \
        m_reserved##p_class->destroy();                                                                                \
    }                                                                                                                  \
    VEK_DEFINE_NUMBER_CLASS_IDENTITY(p_class, p_base, p_interface, p_classGuid)                                        \
    template <typename T>                                                                                              \
    p_class##Reserved<T>* p_class<T>::get##p_class##Reserved()                                                         \
    {                                                                                                                  \
        return m_reserved##p_class;                                                                                    \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::clear()                                                                                           \
    {                                                                                                                  \
        release_Backwards();                                                                                           \
        p_base::clear();                                                                                               \
        init_Backwards();                                                                                              \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::copyFromSameClass(const IObject* p_src)                                                           \
    VEK_ELEMENT_COPY_FROM_SAME_CLASS_BODY(p_class)                                                                     \
    template <typename T>                                                                                              \
    IObject* p_class<T>::clone()                                                                                       \
    {                                                                                                                  \
        p_class* object = new p_class();                                                                               \
        object->copyFromSameClass(this);                                                                               \
        return object;                                                                                                 \
    }

// In the source file of a class level over an element level p_base
// (Element2D or Element3D), inside namespace vek: the basics above with the
// class GUID p_classGuid and the interface p_interface<T>, reading and
// writing around the level's steps, and the type operations, which are
// p_base<T>'s.
#define VEK_DEFINE_ELEMENT_SUBLEVEL_BASICS(p_class, p_base, p_classGuid, p_interface)                                 \
    VEK_DEFINE_ELEMENT_CLASS_BASICS(p_class, p_base<T>, p_classGuid, p_interface)                                      \
    VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(p_class)                                                                       \
    template <typename T>                                                                                              \
    const String& p_class<T>::getTypeName() const                                                                      \
    {                                                                                                                  \
        return p_base<T>::getTypeName();                                                                               \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    VariableTypeEnum p_class<T>::getTypeVariableType() const                                                           \
    {                                                                                                                  \
        return p_base<T>::getTypeVariableType();                                                                       \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    size_t p_class<T>::getTypeSize() const                                                                             \
    {                                                                                                                  \
        return p_base<T>::getTypeSize();                                                                               \
    }

// In the level's source file, inside namespace vek: p_class<T> (Element2D
// or Element3D) over Element, p_dim being 2D or 3D.
#define VEK_DEFINE_ELEMENT_LEVEL(p_class, p_dim)                                                                       \
    VEK_DEFINE_ELEMENT_CLASS_BASICS(p_class, Element, VEK_ELEMENT_##p_dim##_CLASS_GUID, IElement##p_dim)               \
    VEK_DEFINE_NUMBER_CLASS_TYPE(p_class)                                                                              \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)                            \
    {                                                                                                                  \
        return Element::setVariableValueByPath(p_path, p_value);                                                       \
    }                                                                                                                  \
    /* One physics attribute, at slot 1. */                                                                            \
    template <typename T>                                                                                              \
    IPhysicsAttribute* p_class<T>::getPhysicsAttribute(uint32_t p_index)                                               \
    {                                                                                                                  \
        if (p_index != 1 || m_physicsAttributes == nullptr) {                                                          \
            return nullptr;                                                                                            \
        }                                                                                                              \
        return vek_attributeCast<IPhysicsAttribute>(m_physicsAttributes->get(1));                                      \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::setPhysicsAttribute(uint32_t p_index, IPhysicsAttribute* p_attribute)                             \
    {                                                                                                                  \
        if (p_index != 1) {                                                                                            \
            return;                                                                                                    \
        }                                                                                                              \
        if (m_physicsAttributes == nullptr) {                                                                          \
            m_physicsAttributes = vek_createObject<IArrayOfObjects>();                                                 \
            VEK_ASSERT(m_physicsAttributes != NULL);                                                                   \
        }                                                                                                              \
        m_physicsAttributes->replace(1, p_attribute);                                                                  \
    }

// In the serialization source of an element class level, inside namespace
// vek: reading clears first; the binary encodings take one pass of the
// fields, the text encodings an attribute pass and then a value pass. Any
// further arguments follow the flag in each call of writeSerialized_Backwards.
#define VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(p_class, ...)                                                              \
    template <typename T>                                                                                              \
    bool_t p_class<T>::readSerialized(IDeserializer* p_deserializer)                                                   \
    {                                                                                                                  \
        clear();                                                                                                       \
        return readSerialized_Backwards(p_deserializer);                                                               \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)         \
    {                                                                                                                  \
        if (p_serializer->isBinaryFormat()) {                                                                          \
            return writeSerialized_Backwards(p_serializer, 0, p_header,                                                \
                                             p_hasObjectMembers __VA_OPT__(, ) __VA_ARGS__);                           \
        }                                                                                                              \
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers __VA_OPT__(, ) __VA_ARGS__)) {    \
            return 0;                                                                                                  \
        }                                                                                                              \
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers __VA_OPT__(, ) __VA_ARGS__);    \
    }

#endif
