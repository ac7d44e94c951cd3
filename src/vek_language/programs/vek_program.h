// The base of the program classes: a name and a content over the object
// base, which it reuses through WObject.
#ifndef VEK_LANGUAGE_PROGRAMS_VEK_PROGRAM_H
#define VEK_LANGUAGE_PROGRAMS_VEK_PROGRAM_H

#include "vek_common/language/vek_i_program.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/object/vek_class_macros.h"

namespace vek {

// Stored fields, after the object base's: "name" (an attribute, written in
// the first pass of the text encodings) and "content" (second pass).
// Reading does not clear first: a field the encoding reports absent keeps
// its value.
class Program : public WObject, public virtual IProgram {
public:
    Program();
    ~Program() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(Program)

    bool_t readSerialized(IDeserializer* p_deserializer) override;
    // One pass for the binary encodings; the text ones run an attribute pass,
    // then a second pass.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    String m_name;
    String m_content;

private:
    ProgramReserved* m_reservedProgram;
};

}  // namespace vek

// readSerialized and writeSerialized of a program class, over its steps.
#define VEK_PROGRAM_SERIALIZING                                                                                \
    ::bool_t readSerialized(::vek::IDeserializer* p_deserializer) override;                                    \
    ::bool_t writeSerialized(::vek::ISerializer* p_serializer, ::bool_t p_header, ::bool_t& p_hasObjectMembers) \
        override;                                                                                              \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                                   \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_attributesPass,            \
                                       ::bool_t p_header, ::bool_t& p_hasObjectMembers);

#define VEK_DEFINE_PROGRAM_SERIALIZING(p_class)                                                                 \
    bool_t p_class::readSerialized(IDeserializer* p_deserializer)                                               \
    {                                                                                                           \
        return readSerialized_Backwards(p_deserializer);                                                        \
    }                                                                                                           \
    bool_t p_class::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)     \
    {                                                                                                           \
        if (p_serializer->isBinaryFormat()) {                                                                   \
            return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);                    \
        }                                                                                                       \
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {                        \
            return 0;                                                                                           \
        }                                                                                                       \
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);                        \
    }

#endif
