// What the classes of the 2D drawing elements share word for word: the
// members they declare besides their interface's own, the definitions of
// the object-operation chain (construction, destruction, identity, clearing,
// copying, cloning, reading and writing around the class's steps, the GUID
// walks), the attribute slots with their limits and the member paths of a
// kind that adds none. Macros, so that assertions name the class's own
// operation.
//
// A class X<T> over its base B<T> keeps its steps as members: init_Backwards,
// release_Backwards, copy_Backwards (from a const X*), readSerialized_Backwards
// and writeSerialized_Backwards; each runs B's step first, but release, which
// runs before B's clear. Its private part is a class template P<T> built on
// SerializableClassPart<X<T>, X##Reserved<T>>.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_ELEMENT_2D_KIND_MEMBERS_H
#define VEK_PROJECT_ELEMENTS2D_VEK_ELEMENT_2D_KIND_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"
#include "vek_project/elements/vek_attribute_cast.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_level_members.h"

// In the public part of the body of p_class: construction (no copies), the
// class GUID, the redeclared IObject operations and the five steps.
#define VEK_ELEMENT_2D_KIND_MEMBERS(p_class)                                                                      \
    p_class();                                                                                                    \
    ~p_class() override;                                                                                          \
    p_class(const p_class&) = delete;                                                                             \
    p_class& operator=(const p_class&) = delete;                                                                  \
                                                                                                                  \
    static const ::GUID_t& getClassGUIDOf();                                                                      \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                     \
                                                                                                                  \
    void init_Backwards();                                                                                        \
    void release_Backwards();                                                                                     \
    void copy_Backwards(const p_class* p_src);                                                                    \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                                      \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_firstPass, ::bool_t p_header, \
                                       ::bool_t& p_hasObjectMembers);

// In the class's source file, inside namespace vek: p_class<T> over
// p_base<T>, its class GUID VEK_##p_upper##_CLASS_GUID, its interface
// I##p_class<T> and its private part p_part<T>. The steps, the member paths
// and what the interface adds stay with the class.
#define VEK_DEFINE_ELEMENT_2D_KIND(p_class, p_base, p_upper, p_part)                                  \
    template <typename T>                                                                             \
    p_class<T>::p_class() : p_base<T>(), m_reserved##p_class(nullptr)                                 \
    {                                                                                                 \
        m_reserved##p_class = new p_part<T>(this);                                                    \
        init_Backwards();                                                                             \
    }                                                                                                 \
    VEK_DEFINE_ELEMENT_CLASS_BASICS(p_class, p_base<T>, VEK_##p_upper##_CLASS_GUID, I##p_class)       \
    VEK_DEFINE_NUMBER_CLASS_TYPE(p_class)                                                             \
    VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(p_class)                                                      \
    /* The kinds hold no GUID of their own. */                                                        \
    template <typename T>                                                                             \
    void p_class<T>::collectResourceGUIDReferences(bool_t p_recursive,                                \
                                                   HashMultiSet<String, GUID_t>& p_references) const  \
    {                                                                                                 \
        p_base<T>::collectResourceGUIDReferences(p_recursive, p_references);                          \
    }                                                                                                 \
    template <typename T>                                                                             \
    void p_class<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const      \
    {                                                                                                 \
        p_base<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);                                  \
    }                                                                                                 \
    template <typename T>                                                                             \
    void p_class<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) \
    {                                                                                                 \
        p_base<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);                                  \
    }

// VEK_DEFINE_ELEMENT_2D_KIND for a class whose private part has the steps
// alone: p_class##PrivatePart<T>, defined here.
#define VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(p_class, p_base, p_upper)                            \
    template <typename T>                                                                               \
    class p_class##PrivatePart final : public SerializableClassPart<p_class<T>, p_class##Reserved<T>> { \
    public:                                                                                             \
        using SerializableClassPart<p_class<T>, p_class##Reserved<T>>::SerializableClassPart;           \
    };                                                                                                  \
    VEK_DEFINE_ELEMENT_2D_KIND(p_class, p_base, p_upper, p_class##PrivatePart)

// The getter and setter of a plain member p_member of type p_type.
#define VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(p_class, p_type, p_getter, p_setter, p_member) \
    template <typename T>                                                                         \
    p_type p_class<T>::p_getter() const                                                           \
    {                                                                                             \
        return p_member;                                                                          \
    }                                                                                             \
    template <typename T>                                                                         \
    void p_class<T>::p_setter(p_type p_value)                                                     \
    {                                                                                             \
        p_member = p_value;                                                                       \
    }

// The member paths of p_class<T> when it adds none: p_base<T>'s.
#define VEK_DEFINE_ELEMENT_2D_KIND_BASE_PATHS(p_class, p_base)                              \
    template <typename T>                                                                   \
    VariableReference* p_class<T>::getVariableReferenceByPath(const String& p_path)         \
    {                                                                                       \
        return p_base<T>::getVariableReferenceByPath(p_path);                               \
    }                                                                                       \
    template <typename T>                                                                   \
    bool_t p_class<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value) \
    {                                                                                       \
        return p_base<T>::setVariableValueByPath(p_path, p_value);                          \
    }

// The three accessors of a value property p_name of type p_type held in
// p_member (an expression of the object: a member, or the owner's member in
// a private part): a read-only and a writable reference, and a setter that
// copies the value in (the member itself as argument changes nothing).
#define VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(p_class, p_type, p_name, p_member) \
    template <typename T>                                                             \
    const p_type& p_class<T>::get##p_name() const                                     \
    {                                                                                 \
        return p_member;                                                              \
    }                                                                                 \
    template <typename T>                                                             \
    p_type& p_class<T>::getMutable##p_name()                                          \
    {                                                                                 \
        return p_member;                                                              \
    }                                                                                 \
    template <typename T>                                                             \
    void p_class<T>::set##p_name(const p_type& p_value)                               \
    {                                                                                 \
        if (&p_value != &(p_member)) {                                                \
            p_member = p_value;                                                       \
        }                                                                             \
    }

// As above for a member the layout reads: the setter raises the walk
// signals, the mutable getter hands the member out (p_flag set; see
// getHandedOutWalkState).
#define VEK_DEFINE_ELEMENT_2D_KIND_WALKED_VALUE_ACCESSORS(p_class, p_type, p_name, p_member, p_flag) \
    template <typename T>                                                                          \
    const p_type& p_class<T>::get##p_name() const                                                  \
    {                                                                                              \
        return p_member;                                                                           \
    }                                                                                              \
    template <typename T>                                                                          \
    p_type& p_class<T>::getMutable##p_name()                                                       \
    {                                                                                              \
        this->handOut(p_flag);                                                                     \
        return p_member;                                                                           \
    }                                                                                              \
    template <typename T>                                                                          \
    void p_class<T>::set##p_name(const p_type& p_value)                                            \
    {                                                                                              \
        this->raiseWalkChangeSignals();                                                            \
        if (&p_value != &(p_member)) {                                                             \
            p_member = p_value;                                                                    \
        }                                                                                          \
    }                                                                                              \
    template <typename T>                                                                          \
    size_t p_class<T>::getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity)      \
    {                                                                                              \
        size_t count = Element2D<T>::getHandedOutWalkState(p_states, p_capacity);                  \
        if (p_flag && count < p_capacity) {                                                        \
            p_states[count++] = HandedOutWalkState{&(p_member), sizeof(p_member)};                 \
        }                                                                                          \
        return count;                                                                              \
    }

// One attribute family of p_class<T>: p_kind (Graphics or Physics) in the
// element's m_##p_member, slots p_first to p_first + p_count - 1. The
// collection is made at the first setting in range; a setting out of range
// changes nothing and a getting out of range gives null (an index below
// p_first wraps to a difference past p_count).
#define VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_FAMILY(p_class, p_kind, p_member, p_first, p_count)    \
    template <typename T>                                                                           \
    I##p_kind##Attribute* p_class<T>::get##p_kind##Attribute(uint32_t p_index)                      \
    {                                                                                               \
        if (uint32_t(p_index - (p_first)) >= uint32_t(p_count) || this->p_member == nullptr) {        \
            return nullptr;                                                                         \
        }                                                                                           \
        return vek_attributeCast<I##p_kind##Attribute>(this->p_member->get(p_index));               \
    }                                                                                               \
    template <typename T>                                                                           \
    void p_class<T>::set##p_kind##Attribute(uint32_t p_index, I##p_kind##Attribute* p_attribute)    \
    {                                                                                               \
        if (uint32_t(p_index - (p_first)) >= uint32_t(p_count)) {                                    \
            return;                                                                                 \
        }                                                                                           \
        /* The member by its own name, for the assertion's text. */                                 \
        IArrayOfObjects*& p_member = this->p_member;                                                \
        if (p_member == nullptr) {                                                                  \
            p_member = vek_createObject<IArrayOfObjects>();                                         \
            VEK_ASSERT(p_member != NULL);                                                           \
        }                                                                                           \
        p_member->replace(p_index, p_attribute);                                                    \
    }

// The graphics slots 0 to p_graphics - 1 and the physics slots 0 to
// p_physics - 1 of p_class<T>.
#define VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(p_class, p_graphics, p_physics)                       \
    VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_FAMILY(p_class, Graphics, m_graphicsAttributes, 0u, p_graphics) \
    VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_FAMILY(p_class, Physics, m_physicsAttributes, 0u, p_physics)

#endif
