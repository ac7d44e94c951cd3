// The common interface of the program compilers.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_COMPILER_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_COMPILER_H

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The root of the program compilers, which adds to IObject only the accessor of its private part.
// No operation that compiles or takes a program is declared at this level; the program map comes
// with a derived interface, the executable program compiler.
#define VEK_I_PROGRAM_COMPILER_OPERATIONS(X) X(ProgramCompilerReserved*, getProgramCompilerReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProgramCompilerReserved, ProgramCompiler, CopyablePartSteps)

class IProgramCompiler : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_COMPILER_CLASS_GUID; }

    VEK_I_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgramCompiler)

#endif
