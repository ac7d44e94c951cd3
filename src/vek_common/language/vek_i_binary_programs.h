// Programs of compiled code: the binary program and its two typed kinds.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_BINARY_PROGRAMS_H
#define VEK_COMMON_LANGUAGE_VEK_I_BINARY_PROGRAMS_H

#include "vek_common/language/vek_i_program.h"
#include "vek_common/language/vek_program_types.h"
#include "vek_common/language/vek_typed_program_operations.h"

// Three interfaces on two levels: the binary program adds only an accessor to the name and content
// of IProgram, and the executable and shader kinds each derive from it and add a type. The
// compiled code itself therefore stays in the inherited content String, at whichever level the
// object is used. The inheritance is virtual, so a class that joins several of these interfaces
// still has one IProgram base.
#define VEK_I_BINARY_PROGRAM_OPERATIONS(X) X(BinaryProgramReserved*, getBinaryProgramReserved, (), (), )

// getType / setType, then the accessor (vek_typed_program_operations.h).
#define VEK_I_EXECUTABLE_BINARY_PROGRAM_OPERATIONS(X) \
    VEK_I_TYPED_PROGRAM_OPERATIONS(X)                 \
    X(ExecutableBinaryProgramReserved*, getExecutableBinaryProgramReserved, (), (), )

// X is handed on to the shared list, so one expansion yields getType and setType before the
// accessor, in the same order as for the executable kind.
#define VEK_I_SHADER_BINARY_PROGRAM_OPERATIONS(X) \
    VEK_I_TYPED_PROGRAM_OPERATIONS(X)             \
    X(ShaderBinaryProgramReserved*, getShaderBinaryProgramReserved, (), (), )

namespace vek {

// These parts take the serializable steps, as ProgramReserved does, where those of the compilers
// and executors take the copyable ones.
VEK_DECLARE_PRIVATE_PART(BinaryProgramReserved, BinaryProgram, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(ExecutableBinaryProgramReserved, ExecutableBinaryProgram, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(ShaderBinaryProgramReserved, ShaderBinaryProgram, SerializablePartSteps)

class IBinaryProgram : public virtual IProgram {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_BINARY_PROGRAM_CLASS_GUID; }

    VEK_I_BINARY_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// Executable code in assembly form; type: ExecutableBinaryProgramTypeEnum.
class IExecutableBinaryProgram : public virtual IBinaryProgram {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EXECUTABLE_BINARY_PROGRAM_CLASS_GUID; }

    // Expands this level's operations only; those of IBinaryProgram and IProgram arrive through
    // the base class.
    VEK_I_EXECUTABLE_BINARY_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// Compiled shader code; type: ShaderBinaryProgramTypeEnum.
class IShaderBinaryProgram : public virtual IBinaryProgram {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHADER_BINARY_PROGRAM_CLASS_GUID; }

    VEK_I_SHADER_BINARY_PROGRAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IBinaryProgram)
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IExecutableBinaryProgram)
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IShaderBinaryProgram)

#endif
