#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

RuntimeVariable* RuntimeContext::resolvePointer(const RuntimePointer&, bool_t)
{
    reportError(m_currentNode, String("resolvePointer is not available in this build"));
    return nullptr;
}

RuntimePointer RuntimeContext::makeObjectPointer(RuntimeVariable&)
{
    reportError(m_currentNode, String("makeObjectPointer is not available in this build"));
    return RuntimePointer();
}

RuntimeVariable* RuntimeContext::resolveLvalue(const ASTNode*, RuntimeScope&, bool_t&)
{
    reportError(m_currentNode, String("resolveLvalue is not available in this build"));
    return nullptr;
}

RuntimeVariable* RuntimeContext::resolveWritableLvalue(const ASTNode*, RuntimeScope&)
{
    reportError(m_currentNode, String("resolveWritableLvalue is not available in this build"));
    return nullptr;
}

bool_t RuntimeContext::evaluateAddress(const ASTNode*, RuntimeScope&, RuntimePointer&)
{
    return reportError(m_currentNode, String("evaluateAddress is not available in this build"));
}

bool_t RuntimeContext::readObject(RuntimeVariable&, RuntimeValue&, bool_t)
{
    return reportError(m_currentNode, String("readObject is not available in this build"));
}

bool_t RuntimeContext::findMemberIndex(uint64_t, const String&, uint64_t&)
{
    return reportError(m_currentNode, String("findMemberIndex is not available in this build"));
}

bool_t RuntimeContext::resolveFunctionDesignator(const String&, RuntimeScope&, RuntimeValue&)
{
    return reportError(m_currentNode, String("resolveFunctionDesignator is not available in this build"));
}

RuntimeVariable* vek_findVisibleVariable(const String&, RuntimeScope&) { return nullptr; }

const RuntimeScopedFunction* vek_findScopedFunction(const String&, const RuntimeLexicalScope*, uint64_t)
{
    return nullptr;
}

}  // namespace vek
