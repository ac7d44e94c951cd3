#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool vek_callHeapFunction(RuntimeContext& p_context, const String&, Array<RuntimeValue>&, RuntimeValue&)
{
    return p_context.reportError(p_context.m_currentNode, String("The heap is not available in this build"));
}

bool_t RuntimeContext::bindHeapBlockType(RuntimeVariable&, RuntimeType)
{
    return reportError(m_currentNode, String("bindHeapBlockType is not available in this build"));
}

}  // namespace vek
