#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::callScriptFunction(const FunctionDefinitionASTNode*, const Array<RuntimeValue>&, RuntimeValue&)
{
    return reportError(m_currentNode, String("callScriptFunction is not available in this build"));
}

}  // namespace vek
