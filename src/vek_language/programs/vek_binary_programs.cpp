/*
 * Defines the program class for compiled code and its two typed forms, for executables and
 * shaders. BinaryProgram adds no stored data: copying, reading and writing forward to Program,
 * which holds the name and content.
 */
#include "vek_language/programs/vek_binary_programs.h"

#include "vek_common/language/vek_program_types.h"

namespace vek {

namespace {

class BinaryProgramPart : public SerializableClassPart<BinaryProgram, BinaryProgramReserved> {
public:
    using SerializableClassPart::SerializableClassPart;
};

}  // namespace

BinaryProgram::BinaryProgram() : Program(), m_reservedBinaryProgram(nullptr)
{
    // The part is given this object and must exist before the init step; the destructor goes the
    // opposite way, release step first, then the part.
    m_reservedBinaryProgram = new BinaryProgramPart(this);
    init_Backwards();
}

BinaryProgram::~BinaryProgram()
{
    release_Backwards();
    m_reservedBinaryProgram->destroy();
}

VEK_DEFINE_CLASS_IDENTITY(BinaryProgram, Program, VEK_BINARY_PROGRAM_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(BinaryProgram, Program)
VEK_DEFINE_PROGRAM_SERIALIZING(BinaryProgram)

void BinaryProgram::init_Backwards()
{
}

// Nothing is forwarded here: on destruction, Program's own destructor runs next and clears name
// and content.
void BinaryProgram::release_Backwards()
{
}

// Unlike release, copying has to call the base step itself, or name and content would stay behind.
void BinaryProgram::copy_Backwards(const BinaryProgram* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Program::copy_Backwards(p_src);
}

bool_t BinaryProgram::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return Program::readSerialized_Backwards(p_deserializer);
}

// The pass and header flags go through unchanged, because Program decides from them which field to
// write. A text encoding gets here twice, with p_attributesPass 1 and then 0.
bool_t BinaryProgram::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    return Program::writeSerialized_Backwards(p_serializer, p_attributesPass, p_header, p_hasObjectMembers);
}

BinaryProgramReserved* BinaryProgram::getBinaryProgramReserved()
{
    return m_reservedBinaryProgram;
}

// Both typed classes differ only in names, class identifier and the conversion function for their
// type enum.
VEK_DEFINE_TYPED_PROGRAM_CLASS(ExecutableBinaryProgram, BinaryProgram, ExecutableBinaryProgramReserved,
                               getExecutableBinaryProgramReserved, VEK_EXECUTABLE_BINARY_PROGRAM_CLASS_GUID,
                               vek_convertExecutableBinaryProgramTypeEnum)
VEK_DEFINE_TYPED_PROGRAM_CLASS(ShaderBinaryProgram, BinaryProgram, ShaderBinaryProgramReserved,
                               getShaderBinaryProgramReserved, VEK_SHADER_BINARY_PROGRAM_CLASS_GUID,
                               vek_convertShaderBinaryProgramTypeEnum)

}  // namespace vek
