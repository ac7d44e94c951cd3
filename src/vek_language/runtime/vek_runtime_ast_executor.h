// The C script executor: keeps what a host configures (the unit, host
// functions, console and cancel callbacks, the step budget, the memory
// bound) and what a run leaves behind (main's value and one diagnostic).
// Each run works on a RuntimeContext of its own that ends with it.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_AST_EXECUTOR_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_AST_EXECUTOR_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/executors/vek_executors.h"

namespace vek {

class TranslationUnitASTNode;
struct RuntimeContext;

// Not reentrant: while a run is in progress (a host function or callback
// calling back), execute, clear, copy and the setters other than the two
// console ones are refused or ignored.
class RuntimeASTExecutor : public ASTExecutor, public virtual IRuntimeASTExecutor {
public:
    static constexpr uint64_t kDefaultExecutionLimit = 1000000;
    // The bytes a run's objects may hold at once: room for the largest
    // array the default budget builds (almost a million 336-byte records).
    static constexpr uint64_t kDefaultMemoryLimit = uint64_t(512) << 20;

    RuntimeASTExecutor();
    ~RuntimeASTExecutor() override;
    RuntimeASTExecutor(const RuntimeASTExecutor&) = delete;
    RuntimeASTExecutor& operator=(const RuntimeASTExecutor&) = delete;

    VEK_CLASS_IDENTITY
    void clear() override;
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;

    // One run of the attached unit (vek_runtime_run_entry.cpp).
    bool_t execute() override;

    VEK_I_RUNTIME_AST_EXECUTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The configuration's defaults; the diagnostic and the host functions
    // stay.
    void resetState();
    // Gives up the unit and empties the diagnostic.
    void releaseState();
    void copy_Backwards(const RuntimeASTExecutor* p_src);

private:
    // The run entry's checks of the unit and of main; false after one
    // diagnostic.
    bool_t checkEntry(RuntimeContext& p_context);
    // The file-scope declarations and the call of main.
    bool_t runFileScopeAndMain(RuntimeContext& p_context);

    RuntimeASTExecutorReserved* m_reservedRuntimeASTExecutor;

protected:
    TranslationUnitASTNode* m_translationUnit;
    String m_errorMessage;
    int32_t m_returnValue;
    bool_t m_hasReturnValue;
    bool_t m_running;
    HashMap<String, RuntimeCHostBinding> m_hostFunctions;
    RuntimeOutputCallback* m_outputCallback;
    RuntimeInputCallback* m_inputCallback;
    RuntimeCancelCallback* m_cancelCallback;
    void* m_outputUserData;
    void* m_inputUserData;
    void* m_cancelUserData;
    uint64_t m_executionLimit;
    bool_t m_refillStepsOnOutput;
    uint64_t m_memoryLimit;
};

}  // namespace vek

#endif
