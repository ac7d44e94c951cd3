// The code every implementation class of a component module repeats,
// declared once: identity, clearing, copying and the private parts.
//
// A class X derives from a wrapper (WObject, WBinaryWriter, ...) whose
// implementation it reuses by aggregation, or from another such class, its
// Base. It keeps its steps as members: init_Backwards, release_Backwards
// and copy_Backwards (from a const X*), and for stored classes
// readSerialized_Backwards and writeSerialized_Backwards. Construction,
// copying, reading and writing run Base's step first; release runs before
// Base's clear.
#ifndef VEK_COMMON_OBJECT_VEK_CLASS_MACROS_H
#define VEK_COMMON_OBJECT_VEK_CLASS_MACROS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <typeinfo>

namespace vek {

// The X that p_object is or holds: the object itself, or the X a wrapper or
// an outer object answers for X's class GUID. Null when there is none.
template <class X>
const X* vek_classObjectOf(const IObject* p_object)
{
    if (p_object == nullptr) {
        return nullptr;
    }
    // An object of class X exactly: its complete object is the X, found
    // without dynamic_cast's walk of the bases.
    if (&typeid(*p_object) == &typeid(X)) {
        return static_cast<const X*>(dynamic_cast<const void*>(p_object));
    }
    const X* object = dynamic_cast<const X*>(p_object);
    if (object != nullptr) {
        return object;
    }
    return dynamic_cast<const X*>(const_cast<IObject*>(p_object)->queryInterface(X::getClassGUIDOf()));
}

// The private part of X over the abstract part its interface declares: the
// hooks run X's steps on the owner. Parts of classes that are not copied
// have only the state steps (StepsClassPart); copyable parts add the copy
// (CopyableClassPart), serializable ones the two serialization hooks
// (SerializableClassPart, AggregatedTreeNodeClassPart for elements).
template <class X, class Part>
class StepsClassPart : public Part {
public:
    using Part::Part;

    void destroy() override { delete this; }
    void init_This() override { this->m_object->init_Backwards(); }
    void release_This() override { this->m_object->release_Backwards(); }
};

template <class X, class Part>
class CopyableClassPart : public StepsClassPart<X, Part> {
public:
    using StepsClassPart<X, Part>::StepsClassPart;

    void copy_This(const IObject* p_src) override { this->m_object->copy_Backwards(vek_classObjectOf<X>(p_src)); }
};

template <class X, class Part>
class SerializableClassPart : public CopyableClassPart<X, Part> {
public:
    using CopyableClassPart<X, Part>::CopyableClassPart;

    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        return this->m_object->readSerialized_Backwards(p_deserializer);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override
    {
        return this->m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    }
};

// Parts of aggregated tree nodes (elements): the write also takes
// p_withoutNodes.
template <class X, class Part>
class AggregatedTreeNodeClassPart : public CopyableClassPart<X, Part> {
public:
    using CopyableClassPart<X, Part>::CopyableClassPart;

    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        return this->m_object->readSerialized_Backwards(p_deserializer);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers, bool_t p_withoutNodes) override
    {
        return this->m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                                         p_withoutNodes);
    }
};

}  // namespace vek

// The class name, the class GUID (also as the static getClassGUIDOf) and the
// is-a walk.
#define VEK_CLASS_IDENTITY                   \
    static const ::GUID_t& getClassGUIDOf(); \
    VEK_OBJECT_IDENTITY(p_class)

// Own GUID first (compared by value), then Base's answer for this object.
#define VEK_DEFINE_CLASS_IDENTITY(p_class, p_base, p_guid) \
    const GUID_t& p_class::getClassGUIDOf()                \
    {                                                      \
        return p_guid;                                     \
    }                                                      \
    VEK_DEFINE_OBJECT_IDENTITY(p_class, p_base, p_class, p_guid)

// The two state steps.
#define VEK_CLASS_STATE_STEPS \
    void init_Backwards();    \
    void release_Backwards();

// clear, copyFromSameClass, clone, and the three state steps.
#define VEK_CLASS_CLEARING_AND_COPYING(p_class)                   \
    void clear() override;                                        \
    void copyFromSameClass(const ::vek::IObject* p_src) override; \
    ::vek::IObject* clone() override;                             \
    VEK_CLASS_STATE_STEPS                                         \
    void copy_Backwards(const p_class* p_src);

// The public members of a stored class p_class besides its interface's
// operations: construction (no copies), identity, clearing and copying,
// reading and writing with their steps (p_firstPass: the attribute pass of
// the text encodings).
#define VEK_STORED_CLASS_MEMBERS(p_class)                                                                        \
public:                                                                                                          \
    p_class();                                                                                                   \
    ~p_class() override;                                                                                         \
    p_class(const p_class&) = delete;                                                                            \
    p_class& operator=(const p_class&) = delete;                                                                 \
                                                                                                                 \
    VEK_CLASS_IDENTITY                                                                                           \
    VEK_CLASS_CLEARING_AND_COPYING(p_class)                                                                      \
    ::bool_t readSerialized(::vek::IDeserializer* p_deserializer) override;                                      \
    ::bool_t writeSerialized(::vek::ISerializer* p_serializer, ::bool_t p_header, ::bool_t& p_hasObjectMembers)   \
        override;                                                                                                \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                                     \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_firstPass, ::bool_t p_header, \
                                       ::bool_t& p_hasObjectMembers);

// clear: own release, Base's clear, own init.
#define VEK_DEFINE_CLASS_CLEAR(p_class, p_base) \
    void p_class::clear()                       \
    {                                           \
        release_Backwards();                    \
        p_base::clear();                        \
        init_Backwards();                       \
    }

// clear (VEK_DEFINE_CLASS_CLEAR). A copy from the object itself keeps
// everything; otherwise the object is cleared and every level copied, base
// level first. A clone is a new object of the class filled that way.
#define VEK_DEFINE_CLASS_CLEARING_AND_COPYING(p_class, p_base)              \
    VEK_DEFINE_CLASS_CLEAR(p_class, p_base)                                    \
    void p_class::copyFromSameClass(const IObject* p_src)                      \
    {                                                                          \
        const p_class* source = vek_classObjectOf<p_class>(p_src);          \
        VEK_ASSERT(source != NULL);                                            \
        if (source == this) {                                                  \
            return;                                                            \
        }                                                                      \
        clear();                                                               \
        copy_Backwards(source);                                                \
    }                                                                          \
    IObject* p_class::clone()                                                  \
    {                                                                          \
        p_class* object = new p_class();                                       \
        object->copyFromSameClass(this);                                       \
        return object;                                                         \
    }

// The constructor (p_base's, then p_attach, which creates an aggregated
// implementation where p_base is a wrapper, then the private part, a new
// p_partClass, then the init step), the destructor (release step, then the
// part), identity and the part's accessor p_accessor (returning p_part*).
// The class declares m_reserved<X>.
#define VEK_DEFINE_CLASS_LIFETIME(p_class, p_base, p_partClass, p_part, p_accessor, p_guid, p_attach) \
    p_class::p_class() : p_base(), m_reserved##p_class(nullptr)                                     \
    {                                                                                               \
        p_attach;                                                                                   \
        m_reserved##p_class = new p_partClass(this);                                                \
        init_Backwards();                                                                           \
    }                                                                                               \
    p_class::~p_class()                                                                             \
    {                                                                                               \
        release_Backwards();                                                                        \
        m_reserved##p_class->destroy();                                                             \
    }                                                                                               \
    VEK_DEFINE_CLASS_IDENTITY(p_class, p_base, p_guid)                                              \
    p_part* p_class::p_accessor()                                                                   \
    {                                                                                               \
        return m_reserved##p_class;                                                                 \
    }

// The members of a class X whose private part p_part (reached through
// p_accessor) is its only own state besides what the class adds itself: the
// part (p_partTemplate<X, p_part>), the lifetime (VEK_DEFINE_CLASS_LIFETIME),
// clearing and copying.
#define VEK_DEFINE_CLASS_WITH_PART_OF(p_partTemplate, p_class, p_base, p_part, p_accessor, p_guid, p_attach) \
    namespace {                                                                                            \
    class p_class##Part : public p_partTemplate<p_class, p_part> {                                         \
    public:                                                                                                \
        using p_partTemplate<p_class, p_part>::p_partTemplate;                                             \
    };                                                                                                     \
    }                                                                                                      \
    VEK_DEFINE_CLASS_LIFETIME(p_class, p_base, p_class##Part, p_part, p_accessor, p_guid, p_attach)        \
    VEK_DEFINE_CLASS_CLEARING_AND_COPYING(p_class, p_base)

#define VEK_DEFINE_CLASS_WITH_PART(p_class, p_base, p_part, p_accessor, p_guid, p_attach) \
    VEK_DEFINE_CLASS_WITH_PART_OF(CopyableClassPart, p_class, p_base, p_part, p_accessor, p_guid, p_attach)

// The same for a stored class: its part also runs the two serialization
// steps.
#define VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(p_class, p_base, p_part, p_accessor, p_guid, p_attach) \
    VEK_DEFINE_CLASS_WITH_PART_OF(SerializableClassPart, p_class, p_base, p_part, p_accessor, p_guid, p_attach)

// The steps of a class without members of its own: init and release do
// nothing; copy asserts its source, then runs p_copyBase (an expression of
// p_src) for the base level.
#define VEK_DEFINE_STATELESS_CLASS_STEPS(p_class, p_copyBase) \
    void p_class::init_Backwards()                                \
    {                                                             \
    }                                                             \
    void p_class::release_Backwards()                             \
    {                                                             \
    }                                                             \
    void p_class::copy_Backwards(const p_class* p_src)            \
    {                                                             \
        VEK_ASSERT(p_src != NULL);                                \
        p_copyBase;                                               \
    }

// Slot 20 of a stored class: clear, then its member reader.
#define VEK_DEFINE_CLASS_READ(p_class)                                \
    bool_t p_class::readSerialized(IDeserializer* p_deserializer) \
    {                                                             \
        clear();                                                  \
        return readSerialized_Backwards(p_deserializer);          \
    }

// Slot 21 of a stored class: the binary encodings take one run of its member
// writer, the text ones an attribute run, then a second one.
#define VEK_DEFINE_CLASS_WRITE(p_class)                                                                    \
    bool_t p_class::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) \
    {                                                                                                      \
        if (p_serializer->isBinaryFormat()) {                                                              \
            return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);               \
        }                                                                                                  \
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {                   \
            return 0;                                                                                      \
        }                                                                                                  \
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);                   \
    }

// The GUID walks of p_class (a WObject), which its interface declares again:
// the object base's.
#define VEK_DEFINE_OBJECT_BASE_GUID_WALKS(p_class)                                                               \
    void p_class::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const \
    {                                                                                                          \
        WObject::collectResourceGUIDReferences(p_recursive, p_references);                                     \
    }                                                                                                          \
    void p_class::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const                  \
    {                                                                                                          \
        WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);                                             \
    }                                                                                                          \
    void p_class::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)              \
    {                                                                                                          \
        WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);                                             \
    }

#endif
