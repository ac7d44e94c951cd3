/*
 * Builds text programs on top of Program. The class adds only its private part, so its copy, read
 * and write steps pass straight to the base, and the steps for init and release are empty. The two
 * macro uses at the end derive typed variants from it, which add a type number to what the base
 * copies and serializes.
 */
#include "vek_language/programs/vek_text_programs.h"

#include "vek_common/language/vek_program_types.h"

namespace vek {

namespace {

class TextProgramPart : public SerializableClassPart<TextProgram, TextProgramReserved> {
public:
    using SerializableClassPart::SerializableClassPart;
};

}  // namespace

TextProgram::TextProgram() : Program(), m_reservedTextProgram(nullptr)
{
    m_reservedTextProgram = new TextProgramPart(this);
    // Inside a constructor this call reaches TextProgram's own step, even when a typed variant is
    // being built; the variant runs its own step later.
    init_Backwards();
}

TextProgram::~TextProgram()
{
    // Reverses the order of construction: the private part still exists while the release step
    // runs.
    release_Backwards();
    m_reservedTextProgram->destroy();
}

VEK_DEFINE_CLASS_IDENTITY(TextProgram, Program, VEK_TEXT_PROGRAM_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(TextProgram, Program)
VEK_DEFINE_PROGRAM_SERIALIZING(TextProgram)

void TextProgram::init_Backwards()
{
}

void TextProgram::release_Backwards()
{
}

void TextProgram::copy_Backwards(const TextProgram* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Program::copy_Backwards(p_src);
}

bool_t TextProgram::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return Program::readSerialized_Backwards(p_deserializer);
}

bool_t TextProgram::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    return Program::writeSerialized_Backwards(p_serializer, p_attributesPass, p_header, p_hasObjectMembers);
}

TextProgramReserved* TextProgram::getTextProgramReserved()
{
    return m_reservedTextProgram;
}

// The type is written as its low byte, so only 0 to 255 reads back as it was set: 258 would come
// back as 2.
VEK_DEFINE_TYPED_PROGRAM_CLASS(ExecutableTextProgram, TextProgram, ExecutableTextProgramReserved,
                               getExecutableTextProgramReserved, VEK_EXECUTABLE_TEXT_PROGRAM_CLASS_GUID,
                               vek_convertExecutableTextProgramTypeEnum)
VEK_DEFINE_TYPED_PROGRAM_CLASS(ShaderTextProgram, TextProgram, ShaderTextProgramReserved,
                               getShaderTextProgramReserved, VEK_SHADER_TEXT_PROGRAM_CLASS_GUID,
                               vek_convertShaderTextProgramTypeEnum)

}  // namespace vek
