/*
 * Defines the members of three compiler wrappers by macro, repeating one block for the general
 * compiler and for its executable and shader variants. In each block the class members come first,
 * then one forwarder for each entry of the interface's operation list, then the state and copy
 * steps. A call on a wrapper goes through the interface pointer of the level that declares the
 * operation, and the steps reach that level's private part through the same pointer.
 */
#include "vek_common/language/vek_w_program_compilers.h"

namespace vek {

// The arguments are the wrapper, its base wrapper, the interface, the short name and the pointer
// field without its m_ prefix: interfaceProgramCompiler here is the m_interfaceProgramCompiler
// used by the forwarders and steps below. The base has to agree with the class declaration, which
// is WObject here but WProgramCompiler for the two variants. VEK_FORWARD must be defined before
// the operation list is expanded and undefined after it, since the next block defines the same
// name with a different class and pointer.
VEK_DEFINE_WRAPPER_CLASS(WProgramCompiler, WObject, IProgramCompiler, ProgramCompiler, interfaceProgramCompiler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgramCompiler, IProgramCompiler, m_interfaceProgramCompiler, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_COMPILER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgramCompiler, m_interfaceProgramCompiler->getProgramCompilerReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgramCompiler, m_interfaceProgramCompiler->getProgramCompilerReserved())

VEK_DEFINE_WRAPPER_CLASS(WExecutableProgramCompiler, WProgramCompiler, IExecutableProgramCompiler,
                         ExecutableProgramCompiler, interfaceExecutableProgramCompiler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                             \
    VEK_DEFINE_WRAPPER_FORWARDER(WExecutableProgramCompiler, IExecutableProgramCompiler, \
                                 m_interfaceExecutableProgramCompiler, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EXECUTABLE_PROGRAM_COMPILER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WExecutableProgramCompiler,
                               m_interfaceExecutableProgramCompiler->getExecutableProgramCompilerReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WExecutableProgramCompiler,
                             m_interfaceExecutableProgramCompiler->getExecutableProgramCompilerReserved())

VEK_DEFINE_WRAPPER_CLASS(WShaderProgramCompiler, WProgramCompiler, IShaderProgramCompiler, ShaderProgramCompiler,
                         interfaceShaderProgramCompiler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WShaderProgramCompiler, IShaderProgramCompiler, m_interfaceShaderProgramCompiler, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_SHADER_PROGRAM_COMPILER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WShaderProgramCompiler,
                               m_interfaceShaderProgramCompiler->getShaderProgramCompilerReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WShaderProgramCompiler,
                             m_interfaceShaderProgramCompiler->getShaderProgramCompilerReserved())

}  // namespace vek
