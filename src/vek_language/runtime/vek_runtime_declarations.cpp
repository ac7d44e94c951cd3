#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::declareFileScope(const TranslationUnitASTNode*, uint32_t)
{
    return reportError(m_currentNode, String("declareFileScope is not available in this build"));
}

bool_t RuntimeContext::declareLocal(const TypeNameASTNode*, const VariableDeclaratorASTNode*, RuntimeScope&, uint64_t,
                                    RuntimeVariable**)
{
    return reportError(m_currentNode, String("declareLocal is not available in this build"));
}

bool_t RuntimeContext::performDeclarations(RuntimeScope&, uint64_t)
{
    return reportError(m_currentNode, String("performDeclarations is not available in this build"));
}

}  // namespace vek
