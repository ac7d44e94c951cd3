// The code every implementation class repeats, declared once: its identity,
// clearing, copying, reading and writing through the class steps, and the
// bases of its private part.
//
// A class X derived from Base (Object or another implementation class) keeps
// its steps as members: init_Backwards, release_Backwards, copy_Backwards
// (from a const X*), readSerialized_Backwards and writeSerialized_Backwards.
// Construction, copying, reading and writing run Base's step first; release
// and clearing run it last. The macros below declare (in the class body) and
// define (in the source file, inside namespace vek) the operations built on
// those steps; a class uses the ones its steps allow.
#ifndef VEK_CORE_OBJECT_VEK_OBJECT_CLASS_H
#define VEK_CORE_OBJECT_VEK_OBJECT_CLASS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_core/object/vek_object.h"

// clear, with the initialisation and release steps.
#define VEK_OBJECT_CLEARING(p_class) \
    void clear() override;           \
    void init_Backwards();           \
    void release_Backwards();

// The class's own release step, then Base's clear, then its own
// initialisation step.
#define VEK_DEFINE_OBJECT_CLEARING(p_class, p_base) \
    void p_class::clear()                           \
    {                                               \
        release_Backwards();                        \
        p_base::clear();                            \
        init_Backwards();                           \
    }

// copyFromSameClass and clone, with the copy step.
#define VEK_OBJECT_COPYING(p_class)                               \
    void copyFromSameClass(const ::vek::IObject* p_src) override; \
    ::vek::IObject* clone() override;                             \
    void copy_Backwards(const p_class* p_src);

// A copy from the object itself keeps everything; otherwise the object is
// cleared and every level copied, base level first. A clone is a new object
// of the class filled that way.
#define VEK_DEFINE_OBJECT_COPYING(p_class)                                                \
    void p_class::copyFromSameClass(const IObject* p_src)                                 \
    {                                                                                     \
        const p_class* source = dynamic_cast<const p_class*>(Object::getObjectOf(p_src)); \
        VEK_ASSERT(source != NULL);                                                       \
        if (source == this) {                                                             \
            return;                                                                       \
        }                                                                                 \
        clear();                                                                          \
        copy_Backwards(source);                                                           \
    }                                                                                     \
    IObject* p_class::clone()                                                             \
    {                                                                                     \
        p_class* object = new p_class();                                                  \
        object->copyFromSameClass(this);                                                  \
        return object;                                                                    \
    }

// readSerialized and writeSerialized, with the read and write steps.
#define VEK_OBJECT_SERIALIZING(p_class)                                                        \
    ::bool_t readSerialized(::vek::IDeserializer* p_deserializer) override;                    \
    ::bool_t writeSerialized(::vek::ISerializer* p_serializer, ::bool_t p_header,              \
                                  ::bool_t& p_hasObjectMembers) override;                      \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                   \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_firstPass, \
                                            ::bool_t p_header, ::bool_t& p_hasObjectMembers);

// Reading clears first.
#define VEK_DEFINE_OBJECT_READING(p_class)                        \
    bool_t p_class::readSerialized(IDeserializer* p_deserializer) \
    {                                                             \
        clear();                                                  \
        return readSerialized_Backwards(p_deserializer);          \
    }

// The write step runs once for a binary encoding and twice (first pass,
// then second) for a text encoding.
#define VEK_DEFINE_OBJECT_WRITING(p_class)                                                                  \
    bool_t p_class::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) \
    {                                                                                                       \
        const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;                                    \
        if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {            \
            return 0;                                                                                       \
        }                                                                                                   \
        return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;    \
    }

#define VEK_DEFINE_OBJECT_SERIALIZING(p_class) \
    VEK_DEFINE_OBJECT_READING(p_class)         \
    VEK_DEFINE_OBJECT_WRITING(p_class)

namespace vek {

// The private part of an implementation class X: one per object, created by
// X's constructor and destroyed by its destructor, holding nothing of its
// own. Its hooks run X's steps on the owner; the bases below give a part the
// hooks its class has (none, state, copy, or all five). Part is the abstract
// part that X's interface declares for the wrappers
// (VEK_DECLARE_PRIVATE_PART), or CorePartSteps<X> for a part that no wrapper
// reaches. A class's part is
// `class XCoreReserved : public ...ObjectPartReserved<X, XReserved>` with the
// base's constructor.
template <class X>
class CorePartSteps : public PartSteps {
public:
    // Asserts that there is an owner.
    explicit CorePartSteps(X* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    X* m_object;
};

template <class X, class Part = CorePartSteps<X>>
class ObjectPartReserved : public Part {
public:
    using Part::Part;

    // Deletes the part itself.
    void destroy() override { delete this; }
};

// init_This and release_This.
template <class X, class Part = CorePartSteps<X>>
class StateObjectPartReserved : public ObjectPartReserved<X, Part> {
public:
    using ObjectPartReserved<X, Part>::ObjectPartReserved;

    virtual void init_This() { this->m_object->init_Backwards(); }
    virtual void release_This() { this->m_object->release_Backwards(); }
};

// The state hooks and copy_This; the source is an X or a wrapper of one.
template <class X, class Part = CorePartSteps<X>>
class CopyableObjectPartReserved : public StateObjectPartReserved<X, Part> {
public:
    using StateObjectPartReserved<X, Part>::StateObjectPartReserved;

    virtual void copy_This(const IObject* p_src)
    {
        this->m_object->copy_Backwards(dynamic_cast<const X*>(Object::getObjectOf(p_src)));
    }
};

// All five hooks.
template <class X, class Part = CorePartSteps<X>>
class SerializableObjectPartReserved : public CopyableObjectPartReserved<X, Part> {
public:
    using CopyableObjectPartReserved<X, Part>::CopyableObjectPartReserved;

    virtual bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return this->m_object->readSerialized_Backwards(p_deserializer);
    }
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers)
    {
        return this->m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    }
};

}  // namespace vek

#endif
