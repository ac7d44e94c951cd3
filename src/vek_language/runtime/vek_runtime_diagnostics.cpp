#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::reportError(const ASTNode*&, const String&) { return 0; }
bool_t RuntimeContext::consumeSteps(uint64_t) { return 1; }
bool_t RuntimeContext::writeOutput(const String&, RuntimeValue&, int32_t) { return 0; }

}  // namespace vek
