#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::initializeObject(const ASTNode*, RuntimeVariable&, RuntimeScope&)
{
    return reportError(m_currentNode, String("initializeObject is not available in this build"));
}

bool_t RuntimeContext::initializeAggregateElements(RuntimeInitializerCursor&, RuntimeScope&, RuntimeVariable&)
{
    return reportError(m_currentNode, String("initializeAggregateElements is not available in this build"));
}

}  // namespace vek
