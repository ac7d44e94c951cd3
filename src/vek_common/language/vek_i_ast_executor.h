// An executor that runs a syntax tree.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_AST_EXECUTOR_H
#define VEK_COMMON_LANGUAGE_VEK_I_AST_EXECUTOR_H

#include "vek_common/language/vek_i_executor.h"

// Extends the executor interface by a single operation, the accessor of its own private part,
// while running a tree still goes through the inherited execute, which takes no arguments and
// answers 1 when it ran.
#define VEK_I_AST_EXECUTOR_OPERATIONS(X) X(ASTExecutorReserved*, getASTExecutorReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ASTExecutorReserved, ASTExecutor, CopyablePartSteps)

class IASTExecutor : public virtual IExecutor {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AST_EXECUTOR_CLASS_GUID; }

    VEK_I_AST_EXECUTOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IASTExecutor)

#endif
