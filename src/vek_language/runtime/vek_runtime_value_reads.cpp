#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::readScalar(const RuntimeScalarCell&, RuntimeValue&) { return 0; }
bool_t RuntimeContext::copyToSnapshot(const RuntimeVariable&, RuntimeSnapshot&) { return 0; }

}  // namespace vek
