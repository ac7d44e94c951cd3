// The public wrappers of the executor interfaces.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_EXECUTORS_H
#define VEK_COMMON_LANGUAGE_VEK_W_EXECUTORS_H

#include "vek_common/language/vek_i_ast_executor.h"
#include "vek_common/language/vek_i_executable_program_launcher.h"
#include "vek_common/language/vek_i_executor.h"
#include "vek_common/language/vek_i_program_executor.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares wrapper classes for executors as a tree: WExecutor sits on WObject, the AST and program
// executors branch from it, and the launcher extends the program executor. Each class takes its
// overrides from its own interface's operation list, so it declares only what its level adds and
// inherits the rest from the wrapper above. The interfaces are virtual bases, so the paths that
// reach one virtually share a single subobject.
class WExecutor : public WObject, public virtual IExecutor {
    VEK_WRAPPER_CLASS(WExecutor, IExecutor, Executor)

    VEK_I_EXECUTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WExecutor)
};

class WASTExecutor : public WExecutor, public virtual IASTExecutor {
    VEK_WRAPPER_CLASS(WASTExecutor, IASTExecutor, ASTExecutor)

    VEK_I_AST_EXECUTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WASTExecutor)
};

// A sibling of WASTExecutor, not a refinement of it: the two share only what WExecutor and its
// bases provide.
class WProgramExecutor : public WExecutor, public virtual IProgramExecutor {
    VEK_WRAPPER_CLASS(WProgramExecutor, IProgramExecutor, ProgramExecutor)

    VEK_I_PROGRAM_EXECUTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramExecutor)
};

// Sits two levels below WExecutor, so a launcher can be passed wherever a WProgramExecutor or
// WExecutor is expected.
class WExecutableProgramLauncher : public WProgramExecutor, public virtual IExecutableProgramLauncher {
    VEK_WRAPPER_CLASS(WExecutableProgramLauncher, IExecutableProgramLauncher, ExecutableProgramLauncher)

    VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WExecutableProgramLauncher)
};

}  // namespace vek

#endif
