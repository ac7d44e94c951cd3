/*
 * Defines four executor wrappers by macros: WExecutor on WObject, WASTExecutor and
 * WProgramExecutor on WExecutor, and WExecutableProgramLauncher on WProgramExecutor. Each class
 * goes through the same sequence: its definition, a forwarder for each entry of its operation
 * list, then the state and copy steps on its own reserved part. Each level has an interface member
 * of its own and forwards only the operations its own list names, leaving the inherited ones to
 * the base wrapper.
 */
#include "vek_common/language/vek_w_executors.h"

namespace vek {

// In each block below, VEK_FORWARD fixes the class, interface and member, and the operation list
// applies it to every entry, so an operation added to a list gets its forwarder without an edit
// here. The macro is undefined after each list because the next class defines it again with a
// different body, which the preprocessor does not accept for a name still defined.
VEK_DEFINE_WRAPPER_CLASS(WExecutor, WObject, IExecutor, Executor, interfaceExecutor)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                \
    VEK_DEFINE_WRAPPER_FORWARDER(WExecutor, IExecutor, m_interfaceExecutor, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EXECUTOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WExecutor, m_interfaceExecutor->getExecutorReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WExecutor, m_interfaceExecutor->getExecutorReserved())

VEK_DEFINE_WRAPPER_CLASS(WASTExecutor, WExecutor, IASTExecutor, ASTExecutor, interfaceASTExecutor)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                         \
    VEK_DEFINE_WRAPPER_FORWARDER(WASTExecutor, IASTExecutor, m_interfaceASTExecutor, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_AST_EXECUTOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WASTExecutor, m_interfaceASTExecutor->getASTExecutorReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WASTExecutor, m_interfaceASTExecutor->getASTExecutorReserved())

VEK_DEFINE_WRAPPER_CLASS(WProgramExecutor, WExecutor, IProgramExecutor, ProgramExecutor, interfaceProgramExecutor)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgramExecutor, IProgramExecutor, m_interfaceProgramExecutor, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_EXECUTOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgramExecutor, m_interfaceProgramExecutor->getProgramExecutorReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgramExecutor, m_interfaceProgramExecutor->getProgramExecutorReserved())

VEK_DEFINE_WRAPPER_CLASS(WExecutableProgramLauncher, WProgramExecutor, IExecutableProgramLauncher,
                         ExecutableProgramLauncher, interfaceExecutableProgramLauncher)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                             \
    VEK_DEFINE_WRAPPER_FORWARDER(WExecutableProgramLauncher, IExecutableProgramLauncher, \
                                 m_interfaceExecutableProgramLauncher, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WExecutableProgramLauncher,
                               m_interfaceExecutableProgramLauncher->getExecutableProgramLauncherReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WExecutableProgramLauncher,
                             m_interfaceExecutableProgramLauncher->getExecutableProgramLauncherReserved())

}  // namespace vek
