// The executor's host functions: native functions called by C name.
#include "vek_language/runtime/vek_runtime_ast_executor.h"

namespace vek {

// A bound name takes the new function and user data together.
bool_t RuntimeASTExecutor::setHostFunction(const String& p_name, RuntimeCHostFunction* p_function, void* p_userData)
{
    if (m_running || p_name.isEmpty()) {
        return 0;
    }
    if (p_function == nullptr) {
        return m_hostFunctions.remove(p_name);
    }
    RuntimeCHostBinding binding;
    binding.m_function = p_function;
    binding.m_userData = p_userData;
    RuntimeCHostBinding* existing = nullptr;
    if (!m_hostFunctions.insert(p_name, binding, &existing) && existing != nullptr) {
        *existing = binding;
    }
    return 1;
}

}  // namespace vek
