// Programs of source text: the text program and its two typed kinds.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_TEXT_PROGRAMS_H
#define VEK_COMMON_LANGUAGE_VEK_I_TEXT_PROGRAMS_H

#include "vek_common/language/vek_i_program.h"
#include "vek_common/language/vek_program_types.h"
#include "vek_common/language/vek_typed_program_operations.h"

// Declares the interfaces of programs held as source text: a plain text program and two kinds that
// add a type number, one for scripts and one for shaders. Each operation list is a macro that
// applies X to an operation's return type, name, parameters, arguments and qualifier; here the
// lists are expanded into pure virtual declarations. Both typed kinds derive from ITextProgram,
// which adds no type accessors itself.
#define VEK_I_TEXT_PROGRAM_OPERATIONS(X) X(TextProgramReserved*, getTextProgramReserved, (), (), )

// getType / setType, then the accessor (vek_typed_program_operations.h).
#define VEK_I_EXECUTABLE_TEXT_PROGRAM_OPERATIONS(X) \
    VEK_I_TYPED_PROGRAM_OPERATIONS(X)                 \
    X(ExecutableTextProgramReserved*, getExecutableTextProgramReserved, (), (), )

#define VEK_I_SHADER_TEXT_PROGRAM_OPERATIONS(X) \
    VEK_I_TYPED_PROGRAM_OPERATIONS(X)             \
    X(ShaderTextProgramReserved*, getShaderTextProgramReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(TextProgramReserved, TextProgram, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(ExecutableTextProgramReserved, ExecutableTextProgram, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(ShaderTextProgramReserved, ShaderTextProgram, SerializablePartSteps)

class ITextProgram : public virtual IProgram {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXT_PROGRAM_CLASS_GUID; }

    VEK_I_TEXT_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// Scripts in a programming language; type: ExecutableTextProgramTypeEnum.
class IExecutableTextProgram : public virtual ITextProgram {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EXECUTABLE_TEXT_PROGRAM_CLASS_GUID; }

    VEK_I_EXECUTABLE_TEXT_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// Shader source; type: ShaderTextProgramTypeEnum.
class IShaderTextProgram : public virtual ITextProgram {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHADER_TEXT_PROGRAM_CLASS_GUID; }

    // A type number has meaning only within its class: 2 is SHADER_TEXT_PROGRAM_TYPE_SPIRV_ASM
    // here but EXECUTABLE_TEXT_PROGRAM_TYPE_CSHARP in IExecutableTextProgram. As the encodings
    // keep 8 bits, a stored 258 would also come back as 2.
    VEK_I_SHADER_TEXT_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(ITextProgram)
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IExecutableTextProgram)
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IShaderTextProgram)

#endif
