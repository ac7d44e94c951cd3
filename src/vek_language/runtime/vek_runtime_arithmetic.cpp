#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::applyBinaryOperator(const String&, const RuntimeValue&, const RuntimeValue&, RuntimeValue&)
{
    return 0;
}

}  // namespace vek
