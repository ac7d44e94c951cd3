// The public wrapper of IProgramCompiler.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_COMPILER_H
#define VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_COMPILER_H

#include "vek_common/language/vek_i_program_compiler.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares a wrapper class that overrides the whole IProgramCompiler operation list on top of
// WObject, together with its state and copy steps; an operation added to that list is declared
// here without editing the class.
class WProgramCompiler : public WObject, public virtual IProgramCompiler {
    VEK_WRAPPER_CLASS(WProgramCompiler, IProgramCompiler, ProgramCompiler)

    VEK_I_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramCompiler)
};

}  // namespace vek

#endif
