// Programs of source text.
#ifndef VEK_LANGUAGE_PROGRAMS_VEK_TEXT_PROGRAMS_H
#define VEK_LANGUAGE_PROGRAMS_VEK_TEXT_PROGRAMS_H

#include "vek_common/language/vek_i_text_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_typed_program_class.h"

namespace vek {

// Name and content as every program; no field of its own.
class TextProgram : public Program, public virtual ITextProgram {
public:
    TextProgram();
    ~TextProgram() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(TextProgram)
    VEK_PROGRAM_SERIALIZING

    TextProgramReserved* getTextProgramReserved() override;

private:
    TextProgramReserved* m_reservedTextProgram;
};

// Type: ExecutableTextProgramTypeEnum.
VEK_TYPED_PROGRAM_CLASS(ExecutableTextProgram, TextProgram, IExecutableTextProgram,
                        ExecutableTextProgramReserved, getExecutableTextProgramReserved)
// Type: ShaderTextProgramTypeEnum.
VEK_TYPED_PROGRAM_CLASS(ShaderTextProgram, TextProgram, IShaderTextProgram, ShaderTextProgramReserved,
                        getShaderTextProgramReserved)

}  // namespace vek

#endif
