// The running body of one script function call: the chain of live scopes
// from the function scope to the innermost block, kept in line with the
// location of each planned instruction while the instructions run.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_CALL_FRAME_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_CALL_FRAME_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_plan.h"

namespace vek {

class RuntimeCallFrame {
public:
    // The function scope opens under the file scope, empty.
    RuntimeCallFrame(RuntimeContext& p_context, const RuntimePlan& p_plan);
    RuntimeCallFrame(const RuntimeCallFrame&) = delete;
    RuntimeCallFrame& operator=(const RuntimeCallFrame&) = delete;
    // The block scopes still live end innermost first, then the function
    // scope.
    ~RuntimeCallFrame();

    // Receives the parameters.
    RuntimeScope& getFunctionScope() { return m_functionScope; }

    // Runs from the plan's entry to a return or the end of the body; there
    // p_result is the returned value, or the empty value. p_saved is the
    // context's current node between instructions.
    bool_t run(const ASTNode* p_saved, RuntimeValue& p_result);

private:
    // Makes the live chain match the location: leaves the blocks outside
    // it, enters the blocks it lies in and performs their declarations.
    bool_t reconcile(const RuntimeLocation& p_location);
    // Ends the live block scopes down to p_scope, which becomes current.
    void leaveTo(RuntimeScope* p_scope);
    // A new empty block scope under the current one, made current.
    RuntimeScope* enterBlock(const RuntimeLexicalScope* p_lexicalScope);
    bool_t declare(const RuntimeInstruction& p_instruction);
    bool_t selectSwitchLabel(const RuntimeInstruction& p_instruction, const RuntimeInstruction*& p_next);
    bool_t findLabel(const RuntimeInstruction& p_instruction, const RuntimeInstruction*& p_next);

    RuntimeContext& m_context;
    const RuntimePlan& m_plan;
    // The context's kept record for this call's nesting level.
    RuntimeScope& m_functionScope;
    // The innermost live scope; the function scope or a block scope this
    // frame owns.
    RuntimeScope* m_current;
    // The scopes a reconciliation enters, innermost first.
    Array<RuntimeLocation> m_entering;
    // Ended block scopes, empty, owned, ready for reuse.
    Array<RuntimeScope*> m_spare;
};

}  // namespace vek

#endif
