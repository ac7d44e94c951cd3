#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

bool_t vek_isRuntimeTypeCompatible(const RuntimeType&, const RuntimeType&, bool_t) { return 0; }
bool_t vek_isRuntimeTypeIdentical(const RuntimeType&, const RuntimeType&) { return 0; }
bool_t vek_isRuntimeSignatureCompatible(const std::shared_ptr<const RuntimeFunctionSignature>&,
                                        const std::shared_ptr<const RuntimeFunctionSignature>&) { return 0; }

}  // namespace vek
