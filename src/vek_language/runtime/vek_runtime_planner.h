// The planner: turns a script function's body into its execution plan, the
// linked instructions and lexical scopes that the statement executor runs.
// Statements are planned backwards, so each one already knows the first
// instruction of its successor; planning checks nothing and cannot fail.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_PLANNER_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_PLANNER_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_language/runtime/vek_runtime_plan.h"

namespace vek {

class ASTNode;
class FunctionDefinitionASTNode;
class VariableAndOrFunctionDeclarationASTNode;
struct RuntimeContext;

// Where break and continue lead from the statement being planned; null
// when there is no enclosing loop or switch.
struct RuntimeJumpTargets {
    const RuntimeInstruction* m_break = nullptr;
    const RuntimeInstruction* m_continue = nullptr;
};

// A statement of the list being planned, with the list's location before it.
struct RuntimeLocatedStatement {
    const ASTNode* m_statement = nullptr;
    RuntimeLocation m_location;
    // The scope's count after the statement's own declarators.
    uint64_t m_declarationEnd = 0;
};

// A new instruction appended to the plan, with no alternative and a zero
// declaration end.
RuntimeInstruction* vek_addRuntimeInstruction(RuntimePlan& p_plan, uint32_t p_kind, const RuntimeLocation& p_location,
                                              const ASTNode* p_node, const RuntimeInstruction* p_next);

// Opens a scope at the parent location; answers (new scope, 0).
RuntimeLocation vek_pushRuntimeLexicalScope(RuntimePlan& p_plan, const RuntimeLocation& p_parentLocation);

// Registers the declaration's variable and function declarators in the
// scope and advances the count by one for each. The caller has checked that
// the declaration is not a typedef.
void vek_collectRuntimeLocalDeclarations(const VariableAndOrFunctionDeclarationASTNode* p_declaration,
                                         RuntimeLexicalScope& p_scope, uint64_t& p_count);

// The first instruction of the list planned at the location, or p_next for
// an empty list.
const RuntimeInstruction* vek_planRuntimeStatementList(RuntimePlan& p_plan, const List<ASTNode*>& p_items,
                                                       const RuntimeLocation& p_location,
                                                       const RuntimeInstruction* p_next,
                                                       const RuntimeJumpTargets& p_targets);

// The first instruction of one statement.
const RuntimeInstruction* vek_planRuntimeStatement(RuntimePlan& p_plan, const RuntimeLocatedStatement& p_statement,
                                                   const RuntimeInstruction* p_next,
                                                   const RuntimeJumpTargets& p_targets);

// The first instruction of the body of an if, a loop, a switch or a label;
// any body but a block opens a scope of its own.
const RuntimeInstruction* vek_planRuntimeSubStatement(RuntimePlan& p_plan, const ASTNode* p_statement,
                                                      const RuntimeLocation& p_location,
                                                      const RuntimeInstruction* p_next,
                                                      const RuntimeJumpTargets& p_targets);

// The function's plan for this run: built on first use and kept in the
// context's m_plans, which owns it. Null only for a null definition.
const RuntimePlan* vek_getRuntimePlan(RuntimeContext& p_context, const FunctionDefinitionASTNode* p_definition);

}  // namespace vek

#endif
