// The public wrapper of the C script executor.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_RUNTIME_AST_EXECUTOR_H
#define VEK_COMMON_LANGUAGE_VEK_W_RUNTIME_AST_EXECUTOR_H

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/language/vek_w_executors.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Other names met: getExitCode (getReturnValue), setHostBinding
// (setHostFunction).
class WRuntimeASTExecutor : public WASTExecutor, public virtual IRuntimeASTExecutor {
    VEK_WRAPPER_CLASS(WRuntimeASTExecutor, IRuntimeASTExecutor, RuntimeASTExecutor)

    VEK_I_RUNTIME_AST_EXECUTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WRuntimeASTExecutor)
};

}  // namespace vek

#endif
