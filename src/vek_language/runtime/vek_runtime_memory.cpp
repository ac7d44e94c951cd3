#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::resolveCharacterBuffer(const RuntimeValue&, RuntimeCharacterBuffer&)
{
    return reportError(m_currentNode, String("resolveCharacterBuffer is not available in this build"));
}

bool_t RuntimeContext::readCString(const RuntimeValue&, String&)
{
    return reportError(m_currentNode, String("readCString is not available in this build"));
}

bool_t RuntimeContext::callStringFunction(const String&, Array<RuntimeValue>&, RuntimeValue&)
{
    return reportError(m_currentNode, String("callStringFunction is not available in this build"));
}

bool_t RuntimeContext::callMemset(Array<RuntimeValue>&, RuntimeValue&)
{
    return reportError(m_currentNode, String("callMemset is not available in this build"));
}

}  // namespace vek
