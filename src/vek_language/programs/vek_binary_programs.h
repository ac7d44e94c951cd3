// Programs of compiled code.
#ifndef VEK_LANGUAGE_PROGRAMS_VEK_BINARY_PROGRAMS_H
#define VEK_LANGUAGE_PROGRAMS_VEK_BINARY_PROGRAMS_H

#include "vek_common/language/vek_i_binary_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_typed_program_class.h"

namespace vek {

// Name and content as every program; no field of its own.
class BinaryProgram : public Program, public virtual IBinaryProgram {
public:
    BinaryProgram();
    ~BinaryProgram() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(BinaryProgram)
    VEK_PROGRAM_SERIALIZING

    BinaryProgramReserved* getBinaryProgramReserved() override;

private:
    BinaryProgramReserved* m_reservedBinaryProgram;
};

// Type: ExecutableBinaryProgramTypeEnum.
VEK_TYPED_PROGRAM_CLASS(ExecutableBinaryProgram, BinaryProgram, IExecutableBinaryProgram,
                        ExecutableBinaryProgramReserved, getExecutableBinaryProgramReserved)
// Type: ShaderBinaryProgramTypeEnum.
VEK_TYPED_PROGRAM_CLASS(ShaderBinaryProgram, BinaryProgram, IShaderBinaryProgram, ShaderBinaryProgramReserved,
                        getShaderBinaryProgramReserved)

}  // namespace vek

#endif
