// The C script executor: runs the int main(void) of an ANSI C translation
// unit with run-time checks, host functions bound by name, console
// callbacks, a step budget and a bound on the memory of its objects.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_RUNTIME_AST_EXECUTOR_H
#define VEK_COMMON_LANGUAGE_VEK_I_RUNTIME_AST_EXECUTOR_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/language/vek_i_ast_executor.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class TranslationUnitASTNode;
}  // namespace vek

// The operations of IRuntimeASTExecutor after those of IASTExecutor. While a
// run is in progress every setter but the two console ones is ignored (the
// console ones take effect at the next run).
#define VEK_I_RUNTIME_AST_EXECUTOR_OPERATIONS(X)                                                           \
    X(RuntimeASTExecutorReserved*, getRuntimeASTExecutorReserved, (), (), )                                \
    /* Holds one reference to the unit (null: none) and forgets the last result. */                        \
    X(void, setTranslationUnit, (TranslationUnitASTNode * p_unit), (p_unit), )                             \
    /* main's value when the last run succeeded; otherwise 0, *p_out unchanged. */                         \
    X(bool_t, getReturnValue, (int32_t * p_out), (p_out), const)                                           \
    /* The diagnostic of the last run, empty when it had none. */                                          \
    X(const String*, getErrorMessage, (), (), const)                                                       \
    /* Binds, rebinds or (null function) unbinds a C name; 0 for an empty */                               \
    /* name and for removing a name that is not bound. */                                                  \
    X(bool_t, setHostFunction, (const String& p_name, RuntimeCHostFunction* p_function, void* p_userData), \
      (p_name, p_function, p_userData), )                                                                  \
    /* Null writes to standard output. */                                                                  \
    X(void, setOutputCallback, (RuntimeOutputCallback * p_callback, void* p_userData),                     \
      (p_callback, p_userData), )                                                                          \
    /* Null reads standard input. */                                                                       \
    X(void, setInputCallback, (RuntimeInputCallback * p_callback, void* p_userData),                       \
      (p_callback, p_userData), )                                                                          \
    /* Polled before every step charge; null never cancels. */                                             \
    X(void, setCancelCallback, (RuntimeCancelCallback * p_callback, void* p_userData),                     \
      (p_callback, p_userData), )                                                                          \
    /* 0 steps is the default, 1,000,000; with p_refill set every console */                               \
    /* output gives the run its full budget again. */                                                      \
    X(void, setExecutionLimit, (uint64_t p_steps, bool_t p_refill), (p_steps, p_refill), )                 \
    /* The bytes the objects of a run may hold at once, whatever refills */                                \
    /* its budget; 0 is the default, 512 MiB. */                                                           \
    X(void, setMemoryLimit, (uint64_t p_bytes), (p_bytes), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(RuntimeASTExecutorReserved, RuntimeASTExecutor, CopyablePartSteps)

// Attach a unit, bind host functions, set the callbacks and the limits, then
// execute: 1 when main returned, its value through getReturnValue; 0 with
// the reason in getErrorMessage.
class IRuntimeASTExecutor : public virtual IASTExecutor {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RUNTIME_AST_EXECUTOR_CLASS_GUID; }

    VEK_I_RUNTIME_AST_EXECUTOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IRuntimeASTExecutor)

#endif
