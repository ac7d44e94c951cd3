#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool vek_evaluateCallExpression(RuntimeContext& p_context, const CallExpressionASTNode*, RuntimeScope&, RuntimeValue&)
{
    return p_context.reportError(p_context.m_currentNode, String("Calling functions is not available in this build"));
}

}  // namespace vek
