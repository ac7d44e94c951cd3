#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::evaluateExpression(const ASTNode*, RuntimeScope&, RuntimeValue&)
{
    return reportError(m_currentNode, String("evaluateExpression is not available in this build"));
}

bool_t RuntimeContext::evaluateCondition(const ASTNode*, RuntimeScope&, bool_t&)
{
    return reportError(m_currentNode, String("evaluateCondition is not available in this build"));
}

}  // namespace vek
