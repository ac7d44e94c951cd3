#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

void RuntimeType::derive(RuntimeTypeKindEnum, bool_t) {}
bool_t RuntimeType::isCharacterType() const { return 0; }
uint64_t vek_getRuntimeTypeSize(RuntimeContext&, const RuntimeType&) { return 0; }

}  // namespace vek
