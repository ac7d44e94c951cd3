// The members a typed program class adds to its base: the 32-bit type,
// stored as the one-byte field "type" through the class's converter.
#ifndef VEK_LANGUAGE_PROGRAMS_VEK_TYPED_PROGRAM_CLASS_H
#define VEK_LANGUAGE_PROGRAMS_VEK_TYPED_PROGRAM_CLASS_H

#include "vek_common/language/vek_typed_program_operations.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_language/programs/vek_program.h"

// The class body of typed program p_class over p_base, with interface
// p_interface and private part p_part (reached through p_accessor).
#define VEK_TYPED_PROGRAM_CLASS(p_class, p_base, p_interface, p_part, p_accessor) \
    class p_class : public p_base, public virtual p_interface {                   \
    public:                                                                       \
        p_class();                                                                \
        ~p_class() override;                                                      \
                                                                                  \
        VEK_CLASS_IDENTITY                                                     \
        VEK_CLASS_CLEARING_AND_COPYING(p_class)                                \
        VEK_PROGRAM_SERIALIZING                                                   \
        VEK_I_TYPED_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)            \
        p_part* p_accessor() override;                                            \
                                                                                  \
    protected:                                                                    \
        uint32_t m_type;                                                          \
                                                                                  \
    private:                                                                      \
        p_part* m_reserved##p_class;                                              \
    };

// Its definitions; p_converter translates the type for the text encodings.
// The header pass and the attribute pass of a text encoding write no type;
// a failed read leaves the type as it was, a read the encoding reports as
// absent sets it to 0.
#define VEK_DEFINE_TYPED_PROGRAM_CLASS(p_class, p_base, p_part, p_accessor, p_guid, p_converter)               \
    namespace {                                                                                                \
    class p_class##Part : public SerializableClassPart<p_class, p_part> {                                   \
    public:                                                                                                    \
        using SerializableClassPart::SerializableClassPart;                                              \
    };                                                                                                         \
    }                                                                                                          \
    p_class::p_class() : p_base(), m_type(0), m_reserved##p_class(nullptr)                                     \
    {                                                                                                          \
        m_reserved##p_class = new p_class##Part(this);                                                         \
        init_Backwards();                                                                                      \
    }                                                                                                          \
    p_class::~p_class()                                                                                        \
    {                                                                                                          \
        release_Backwards();                                                                                   \
        m_reserved##p_class->destroy();                                                                        \
    }                                                                                                          \
    VEK_DEFINE_CLASS_IDENTITY(p_class, p_base, p_guid)                                                      \
    VEK_DEFINE_CLASS_CLEARING_AND_COPYING(p_class, p_base)                                                  \
    VEK_DEFINE_PROGRAM_SERIALIZING(p_class)                                                                    \
    void p_class::init_Backwards()                                                                             \
    {                                                                                                          \
        m_type = 0;                                                                                            \
    }                                                                                                          \
    void p_class::release_Backwards()                                                                          \
    {                                                                                                          \
    }                                                                                                          \
    void p_class::copy_Backwards(const p_class* p_src)                                                         \
    {                                                                                                          \
        VEK_ASSERT(p_src != NULL);                                                                             \
        p_base::copy_Backwards(p_src);                                                                         \
        m_type = p_src->m_type;                                                                                \
    }                                                                                                          \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                    \
    {                                                                                                          \
        if (!p_base::readSerialized_Backwards(p_deserializer)) {                                               \
            return 0;                                                                                          \
        }                                                                                                      \
        bool_t exists = 0;                                                                                     \
        uint8_t type = 0;                                                                                      \
        if (!p_deserializer->readSingleUInt8Variable(vek_getTypedProgramTypeField(), exists, type, &p_converter)) {   \
            return 0;                                                                                          \
        }                                                                                                      \
        m_type = type;                                                                                         \
        return 1;                                                                                              \
    }                                                                                                          \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributesPass,              \
                                              bool_t p_header, bool_t& p_hasObjectMembers)                     \
    {                                                                                                          \
        if (!p_base::writeSerialized_Backwards(p_serializer, p_attributesPass, p_header, p_hasObjectMembers)) { \
            return 0;                                                                                          \
        }                                                                                                      \
        const uint8_t type = static_cast<uint8_t>(m_type);                                                     \
        if (p_header) {                                                                                        \
            return p_serializer->writeHeaderSingleUInt8Variable(vek_getTypedProgramTypeField(), type,                 \
                                                                p_hasObjectMembers);                           \
        }                                                                                                      \
        if (p_attributesPass && !p_serializer->isBinaryFormat()) {                                             \
            return 1;                                                                                          \
        }                                                                                                      \
        return p_serializer->writeSingleUInt8Variable(vek_getTypedProgramTypeField(), type, 0, 0, &p_converter);      \
    }                                                                                                          \
    uint32_t p_class::getType() const                                                                          \
    {                                                                                                          \
        return m_type;                                                                                         \
    }                                                                                                          \
    void p_class::setType(uint32_t p_type)                                                                     \
    {                                                                                                          \
        m_type = p_type;                                                                                       \
    }                                                                                                          \
    p_part* p_class::p_accessor()                                                                              \
    {                                                                                                          \
        return m_reserved##p_class;                                                                            \
    }

// The name of the type field, "type".
const vek::String& vek_getTypedProgramTypeField();

#endif
