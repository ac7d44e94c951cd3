#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

RuntimeContext::RuntimeContext() {}

RuntimeContext::~RuntimeContext() {}

RuntimeScope::~RuntimeScope() {}

void RuntimeObjectRegistry::unregisterVariable(RuntimeVariable&) {}

}  // namespace vek
