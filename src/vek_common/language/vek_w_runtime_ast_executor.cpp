/*
 * Defines the members of the runtime AST executor wrapper by macro: forwarders for its own
 * operation list, then state and copy steps on its private part.
 */
#include "vek_common/language/vek_w_runtime_ast_executor.h"

namespace vek {

// Only the IRuntimeASTExecutor list is expanded here; the general executor and AST executor
// operations come from WASTExecutor and its base.
VEK_DEFINE_WRAPPER_CLASS(WRuntimeASTExecutor, WASTExecutor, IRuntimeASTExecutor, RuntimeASTExecutor,
                         interfaceRuntimeASTExecutor)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                            \
    VEK_DEFINE_WRAPPER_FORWARDER(WRuntimeASTExecutor, IRuntimeASTExecutor, m_interfaceRuntimeASTExecutor, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_RUNTIME_AST_EXECUTOR_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WRuntimeASTExecutor, m_interfaceRuntimeASTExecutor->getRuntimeASTExecutorReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WRuntimeASTExecutor, m_interfaceRuntimeASTExecutor->getRuntimeASTExecutorReserved())

}  // namespace vek
