// The execution plan of one script function: instructions linked by
// pointer, each at a lexical location, the scopes whose declarations the
// locations count, and what each identifier and literal resolves to. Built
// once per function and run, owned by the run's context, never changed
// after it is built.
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
class FunctionDefinitionASTNode;
class SwitchCaseASTNode;
class TypeNameASTNode;
struct RuntimeLexicalScope;
struct RuntimeScope;
struct RuntimeVariable;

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

enum RuntimeResolvedNodeKindEnum : uint32_t {
    // An identifier of a parameter or an automatic variable of a scope in
    // the chain.
    RUNTIME_RESOLVED_NODE_KIND_LOCAL = 0,
    // An identifier of nothing in the function's scopes: the file scope's.
    RUNTIME_RESOLVED_NODE_KIND_GLOBAL = 1,
    // An integer literal of type int.
    RUNTIME_RESOLVED_NODE_KIND_INT_LITERAL = 2,
};

// What planning worked out for one node evaluated in a scope at a
// declaration count. For an identifier, where it finds its object: that
// holds only while the live chain has the planned shape, which the look-up
// checks, otherwise searching by name.
struct RuntimeResolvedNode {
    // The count of the scope the evaluation starts in.
    uint64_t m_declarationCount = 0;
    uint32_t m_kind = RUNTIME_RESOLVED_NODE_KIND_LOCAL;
    // Scopes up from the starting one to the one that holds the object.
    uint32_t m_hops = 0;
    // Local: the holding scope, the object's index among its slots and its
    // declaration position (0 for a parameter).
    const RuntimeLexicalScope* m_holder = nullptr;
    uint64_t m_slot = 0;
    uint64_t m_position = 0;
    // Global: the file scope, its object of the name (null for none) and
    // its tables' entry count when it was looked up.
    const RuntimeScope* m_fileScope = nullptr;
    RuntimeVariable* m_global = nullptr;
    uint64_t m_fileScopeEntries = 0;
    // Global without an object: the script function defined under the
    // name, or null.
    const FunctionDefinitionASTNode* m_definition = nullptr;
    // Int literal: its value.
    int32_t m_intValue = 0;
};

// The resolved nodes of one starting scope, by node: open addressing over a
// power-of-two table.
struct RuntimeNodeTable {
    struct Entry {
        const ASTNode* m_node = nullptr;
        RuntimeResolvedNode m_name;
    };

    static size_t slotOf(const ASTNode* p_node, size_t p_mask)
    {
        const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p_node)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & p_mask;
    }
    // Null for a node without a resolution.
    const RuntimeResolvedNode* find(const ASTNode* p_node) const
    {
        const size_t size = m_entries.m_size;
        if (size == 0) {
            return nullptr;
        }
        const size_t mask = size - 1;
        for (size_t slot = slotOf(p_node, mask);; slot = (slot + 1) & mask) {
            const Entry& entry = m_entries.m_data[slot];
            if (entry.m_node == p_node) {
                return &entry.m_name;
            }
            if (entry.m_node == nullptr) {
                return nullptr;
            }
        }
    }
    // A node entered once keeps its first resolution.
    void insert(const ASTNode* p_node, const RuntimeResolvedNode& p_name);

    Array<Entry> m_entries;
    uint64_t m_count = 0;
};

// One lexical scope of a function; told apart from others by its address.
struct RuntimeLexicalScope {
    // Where the scope opens in its parent; null scope and 0 for the root.
    RuntimeLocation m_parentLocation;
    uint64_t m_depth = 0;
    // In source order: the declarator at index i is the (i+1)-th in effect.
    Array<RuntimeLocalDeclaration> m_declarations;
    List<RuntimeScopedFunction> m_functions;
    // The identifiers and literals evaluated with this scope innermost.
    RuntimeNodeTable m_resolved;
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
