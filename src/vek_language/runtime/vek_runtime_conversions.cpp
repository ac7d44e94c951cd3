#include "vek_language/runtime/vek_runtime_storage.h"

namespace vek {

bool_t RuntimeValue::convertTo(uint32_t, RuntimeValue&) const { return 0; }
AnsiCIntegerConstant RuntimeValue::toInteger() const { return AnsiCIntegerConstant{2, 0, 7}; }
RuntimeValue RuntimeValue::fromInteger(const AnsiCIntegerConstant&) { return RuntimeValue(); }

}  // namespace vek
