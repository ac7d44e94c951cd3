// A compiler that collects executable programs by name.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_EXECUTABLE_PROGRAM_COMPILER_H
#define VEK_COMMON_LANGUAGE_VEK_I_EXECUTABLE_PROGRAM_COMPILER_H

#include "vek_common/language/vek_i_program_compiler.h"
#include "vek_common/language/vek_program_map_operations.h"

// The program map's operations, then one without an effect (it answers 0),
// then the accessor.
#define VEK_I_EXECUTABLE_PROGRAM_COMPILER_OPERATIONS(X) \
    VEK_PROGRAM_MAP_OPERATIONS(X)                       \
    X(bool_t, reservedCompilerOperation, (), (), )      \
    X(ExecutableProgramCompilerReserved*, getExecutableProgramCompilerReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ExecutableProgramCompilerReserved, ExecutableProgramCompiler, CopyablePartSteps)

class IExecutableProgramCompiler : public virtual IProgramCompiler {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID; }

    VEK_I_EXECUTABLE_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IExecutableProgramCompiler)

#endif
