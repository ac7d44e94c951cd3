#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::applyPointerOperator(const String&, const RuntimeValue&, const RuntimeValue&, RuntimeValue&)
{
    return reportError(m_currentNode, String("applyPointerOperator is not available in this build"));
}

}  // namespace vek
