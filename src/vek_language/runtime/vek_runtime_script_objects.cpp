#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

bool_t RuntimeContext::createScriptObject(RuntimeVariable&, const RuntimeType&, uint64_t) { return 0; }
RuntimeAggregate* RuntimeContext::getAggregateLayout(uint64_t) { return nullptr; }

}  // namespace vek
