// The host side of calls: arguments as host values, host functions and
// their results, and the built-in functions that take host values (scanf,
// puts, putchar, abs, the mathematical functions and pow).
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_LIBRARY_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_LIBRARY_H

#include <memory>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/runtime/vek_runtime_storage.h"
#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

struct RuntimeContext;

// True when no union on the way up has another member active.
inline bool_t vek_isRuntimeUnionPathActive(const RuntimeVariable& p_object)
{
    for (const RuntimeVariable* child = &p_object; child->m_parent != nullptr; child = child->m_parent) {
        const RuntimeVariable* parent = child->m_parent;
        if (parent->m_isUnion &&
            (parent->m_activeMember < 0 || static_cast<uint64_t>(parent->m_activeMember) != child->m_indexInParent)) {
            return 0;
        }
    }
    return 1;
}

// The arguments as host values: numbers copied, character pointers read as
// strings, pointers to writable int as int references. p_cells receives,
// per argument, the cell behind an int reference (null for the others).
bool_t vek_convertRuntimeHostArguments(RuntimeContext& p_context, const Array<RuntimeValue>& p_arguments,
                                       Array<RuntimeCValue>& p_values, Array<RuntimeScalarCell*>& p_cells);

// After a host wrote through its int references: each cell is initialised
// and its bits follow the int.
void vek_settleRuntimeIntReferences(const Array<RuntimeScalarCell*>& p_cells);

// One call of a bound host function, its result shaped by the callee's
// signature when there is one.
bool_t vek_callRuntimeHostFunction(RuntimeContext& p_context, const String& p_name,
                                   const RuntimeCHostBinding& p_binding,
                                   const std::shared_ptr<RuntimeFunctionSignature>& p_signature,
                                   const Array<RuntimeValue>& p_arguments, RuntimeValue& p_result);

// scanf, puts, putchar, abs, the mathematical table and pow on host
// values. p_found is false (and nothing reported) for any other name.
bool_t vek_callRuntimeLibraryFunction(RuntimeContext& p_context, const String& p_name,
                                      Array<RuntimeCValue>& p_values, const Array<RuntimeScalarCell*>& p_cells,
                                      RuntimeValue& p_result, bool_t& p_found);

// scanf: decimal ints and literal text from the console input.
bool_t vek_callRuntimeScanf(RuntimeContext& p_context, const Array<RuntimeCValue>& p_values,
                            const Array<RuntimeScalarCell*>& p_cells, RuntimeValue& p_result);

}  // namespace vek

#endif
