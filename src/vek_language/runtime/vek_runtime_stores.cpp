#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::storeScalar(RuntimeScalarCell&, const RuntimeValue&, RuntimeValue*) { return 0; }
bool_t RuntimeContext::checkPointerConversion(RuntimePointer&, const RuntimeType&) { return 0; }
bool_t RuntimeContext::assignObject(RuntimeVariable&, const RuntimeValue&, RuntimeValue*) { return 0; }

}  // namespace vek
