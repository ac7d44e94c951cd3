// The execution plan of one script function: instructions linked by
// pointer, each at a lexical location, and the scopes whose declarations
// the locations count. Built once per function and run, owned by the run's
// context, never changed after it is built.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_PLAN_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_PLAN_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class ASTNode;
class SwitchCaseASTNode;
class TypeNameASTNode;
struct RuntimeLexicalScope;

enum RuntimeInstructionKindEnum : uint32_t {
    // Continue at m_next.
    RUNTIME_INSTRUCTION_KIND_JUMP = 0,
    // m_node is the condition: true goes to m_next, false to m_alternative.
    RUNTIME_INSTRUCTION_KIND_BRANCH = 1,
    // m_node is the switch statement; its labels are found through m_cases.
    RUNTIME_INSTRUCTION_KIND_SWITCH = 2,
    // m_node is the identifier naming the label, found through m_labels.
    RUNTIME_INSTRUCTION_KIND_GOTO = 3,
    // m_node is the declaration; brings the scope's count to m_declarationEnd.
    RUNTIME_INSTRUCTION_KIND_DECLARE = 4,
    // m_node is an expression whose value is discarded.
    RUNTIME_INSTRUCTION_KIND_EVALUATE = 5,
    // m_node is the returned expression, or null.
    RUNTIME_INSTRUCTION_KIND_RETURN = 6,
    // m_node is a statement the planner has no rule for.
    RUNTIME_INSTRUCTION_KIND_UNSUPPORTED = 7,
};

// A place in a function: a scope and how many of its declarations are in
// effect there.
struct RuntimeLocation {
    const RuntimeLexicalScope* m_scope = nullptr;
    uint64_t m_declarationCount = 0;
};

// One declarator of a block-scope declaration.
struct RuntimeLocalDeclaration {
    // The declaration's shared specifiers; null when it has none.
    const TypeNameASTNode* m_specifiers = nullptr;
    // A VariableDeclaratorASTNode or a FunctionDeclaratorASTNode.
    const ASTNode* m_declarator = nullptr;
};

// A function prototype declared inside a block.
struct RuntimeScopedFunction {
    const TypeNameASTNode* m_specifiers = nullptr;
    // The FunctionDeclaratorASTNode.
    const ASTNode* m_declarator = nullptr;
    // In effect where the scope's count is at least this value.
    uint64_t m_declarationCount = 0;
};

// One lexical scope of a function; told apart from others by its address.
struct RuntimeLexicalScope {
    // Where the scope opens in its parent; null scope and 0 for the root.
    RuntimeLocation m_parentLocation;
    uint64_t m_depth = 0;
    // In source order: the declarator at index i is the (i+1)-th in effect.
    Array<RuntimeLocalDeclaration> m_declarations;
    List<RuntimeScopedFunction> m_functions;
};

// One step of a plan.
struct RuntimeInstruction {
    uint32_t m_kind = RUNTIME_INSTRUCTION_KIND_JUMP;
    RuntimeLocation m_location;
    const ASTNode* m_node = nullptr;
    // Null ends the function.
    const RuntimeInstruction* m_next = nullptr;
    const RuntimeInstruction* m_alternative = nullptr;
    // Declare only: the scope's count after the declaration.
    uint64_t m_declarationEnd = 0;
};

// The plan of one script function. Instructions and nested scopes live in
// list nodes, so pointers to them stay valid for the plan's life.
struct RuntimePlan {
    RuntimeLexicalScope m_rootScope;
    // Null for an empty body.
    const RuntimeInstruction* m_entry = nullptr;
    // Label name to the label's jump.
    HashMap<String, const RuntimeInstruction*> m_labels;
    // Case or default label node to the label's jump.
    HashMap<const SwitchCaseASTNode*, const RuntimeInstruction*> m_cases;
    // Every scope but the root, in the order opened.
    List<RuntimeLexicalScope> m_scopes;
    // Every instruction, in the order created.
    List<RuntimeInstruction> m_instructions;
};

}  // namespace vek

#endif
