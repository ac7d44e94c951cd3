// The public wrappers of the program compiler interfaces. A real shader
// compiler derives from WShaderProgramCompiler and replaces compile and
// getCompiledData.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_COMPILERS_H
#define VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_COMPILERS_H

#include "vek_common/language/vek_i_executable_program_compiler.h"
#include "vek_common/language/vek_i_program_compiler.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares wrapper classes for the compilers: a common WProgramCompiler and two siblings below it,
// one for executable programs and one for shader programs. Each class expands only its own
// interface's list into overrides, so operations common to both kinds belong in the
// IProgramCompiler list and reach the siblings by inheritance.
class WProgramCompiler : public WObject, public virtual IProgramCompiler {
    VEK_WRAPPER_CLASS(WProgramCompiler, IProgramCompiler, ProgramCompiler)

    VEK_I_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramCompiler)
};

// Code that needs only the IProgramCompiler operations can hold this class as a WProgramCompiler
// and need not know the kind.
class WExecutableProgramCompiler : public WProgramCompiler, public virtual IExecutableProgramCompiler {
    VEK_WRAPPER_CLASS(WExecutableProgramCompiler, IExecutableProgramCompiler, ExecutableProgramCompiler)

    VEK_I_EXECUTABLE_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WExecutableProgramCompiler)
};

class WShaderProgramCompiler : public WProgramCompiler, public virtual IShaderProgramCompiler {
    // The interface and short name given here must agree with those in the matching
    // VEK_DEFINE_WRAPPER_CLASS, or declared and defined members no longer pair up.
    VEK_WRAPPER_CLASS(WShaderProgramCompiler, IShaderProgramCompiler, ShaderProgramCompiler)

    VEK_I_SHADER_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WShaderProgramCompiler)
};

}  // namespace vek

#endif
