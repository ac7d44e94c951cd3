#include "vek_language/runtime/vek_runtime_storage.h"

namespace vek {

void RuntimeScalarCell::setType(const RuntimeType&) {}
RuntimeVariable::RuntimeVariable() {}
RuntimeVariable::RuntimeVariable(const RuntimeVariable&) {}
RuntimeVariable& RuntimeVariable::operator=(const RuntimeVariable&) { return *this; }
RuntimeVariable::~RuntimeVariable() {}
void RuntimeVariable::resetStorage(bool_t) {}
void RuntimeVariable::activateUnionPath() {}
void vek_restoreRuntimeSnapshot(RuntimeVariable&, const RuntimeSnapshot&) {}
RuntimeValue::RuntimeValue(int32_t) {}
RuntimeValue::RuntimeValue(const RuntimePointer&) {}

}  // namespace vek
