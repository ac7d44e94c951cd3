// Nodes resolved while planning: for each identifier of a function's
// instructions, the scope up the lexical chain that declares it and the
// object's slot there, or the file scope's object; for each int literal, its
// value. A name that a block-scope prototype, a static or extern
// declaration or a duplicate could designate is left to the search by name.
#include <cstdint>

#include "vek_common/containers/vek_array.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_name_resolution_detail {

// Expressions nested deeper than this keep their names unresolved.
constexpr uint32_t kMaxResolvedDepth = 256;

// State for resolving one plan. An index in m_parameters is also the parameter's slot in the root
// scope, so the order and the null entries must be kept. The names are held by pointer and must
// outlive the resolver.
struct Resolver {
    explicit Resolver(RuntimeContext& p_context) : m_context(p_context) {}

    RuntimeContext& m_context;
    // The function's parameter names in order; null entries for unnamed ones.
    Array<const String*> m_parameters;
};

// The declared name of a block declarator, or null.
const String* declaredName(const RuntimeLocalDeclaration& p_declaration)
{
    const ASTNode* declarator = p_declaration.m_declarator;
    if (declarator == nullptr) {
        return nullptr;
    }
    // Prototypes are told apart first because they have their own node type; other declarators go
    // through the variable view, which may give null.
    if (declarator->getStoredKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        return vek_ansiCDeclaredName(static_cast<const FunctionDeclaratorASTNode*>(declarator)->m_name);
    }
    const VariableDeclaratorASTNode* variable = vek_asAnsiCVariableDeclarator(declarator);
    return variable != nullptr ? vek_ansiCDeclaredName(variable->m_name) : nullptr;
}

// How a scope's declarations among its first p_count use the name.
enum Use { kUnused, kAutomatic, kOther };

// Looks through the whole scope instead of stopping at p_count or at the first match, because a
// prototype or a second declaration further down changes the answer. p_index is meaningful only
// when the result is kAutomatic.
Use findDeclaration(const RuntimeLexicalScope& p_scope, uint64_t p_count, const String& p_name, uint64_t& p_index)
{
    Use use = kUnused;
    for (uint64_t index = 0; index < p_scope.m_declarations.getSize(); ++index) {
        const RuntimeLocalDeclaration& declaration = p_scope.m_declarations.m_data[index];
        const String* name = declaredName(declaration);
        if (name == nullptr || !(*name == p_name)) {
            continue;
        }
        // Prototypes count wherever they stand; two declarations of the
        // name, or any other storage, go to the search.
        const bool_t isFunction = declaration.m_declarator->getStoredKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR;
        // Tested before the position check, so once a variable in effect has matched, a second
        // declaration of the name sends it to the search even if it stands after p_count.
        if (isFunction || use != kUnused) {
            return kOther;
        }
        // A variable declared later is not in effect yet, so the name may still belong to an outer
        // scope. In "int x; { int y = x; int x; }" the initialiser of y has count 1, the inner x
        // at index 1 is skipped, and the outer x is found.
        if (index >= p_count) {
            continue;
        }
        const TypeNameASTNode* specifiers = declaration.m_specifiers;
        if (specifiers != nullptr && (specifiers->m_isStatic || specifiers->m_isExtern)) {
            return kOther;
        }
        use = kAutomatic;
        p_index = index;
    }
    return use;
}

// False when the name is left to the search.
bool_t resolveName(Resolver& p_resolver, const String& p_name, const RuntimeLexicalScope* p_scope, uint64_t p_count,
                   RuntimeResolvedNode& p_resolved)
{
    // The count at the starting scope, kept even when the object is found further out. On a false
    // return p_resolved may be partly filled and must be discarded.
    p_resolved.m_declarationCount = p_count;
    uint32_t hops = 0;
    const RuntimeLexicalScope* scope = p_scope;
    uint64_t count = p_count;
    while (scope != nullptr) {
        uint64_t index = 0;
        const Use use = findDeclaration(*scope, count, p_name, index);
        // The scope without a parent is the root. Parameters live there beside the body's
        // outermost declarations, so they are only searched at this level.
        const bool_t isRoot = scope->m_parentLocation.m_scope == nullptr;
        int64_t parameter = -1;
        if (isRoot) {
            for (size_t at = 0; at < p_resolver.m_parameters.getSize(); ++at) {
                const String* name = p_resolver.m_parameters.m_data[at];
                if (name != nullptr && *name == p_name) {
                    // Two parameters of the same name leave no single slot to choose, so the name
                    // goes to the search.
                    if (parameter >= 0) {
                        return 0;
                    }
                    parameter = static_cast<int64_t>(at);
                }
            }
        }
        // The second condition covers a root-level variable that shares its name with a parameter.
        if (use == kOther || (use == kAutomatic && parameter >= 0)) {
            return 0;
        }
        if (use == kAutomatic || parameter >= 0) {
            // In the root, parameters take the first slots and declarations follow. With
            // parameters a and b, b gets slot 1 and position 0, while the first local gets slot 2
            // and position 1. In a nested scope the first local gets slot 0.
            const uint64_t base = isRoot ? p_resolver.m_parameters.getSize() : 0;
            p_resolved.m_kind = RUNTIME_RESOLVED_NODE_KIND_LOCAL;
            p_resolved.m_hops = hops;
            p_resolved.m_holder = scope;
            p_resolved.m_slot = use == kAutomatic ? base + index : static_cast<uint64_t>(parameter);
            p_resolved.m_position = use == kAutomatic ? index + 1 : 0;
            // A slot beyond the fixed number per scope cannot be addressed directly, so that name
            // is also left to the search.
            return p_resolved.m_slot < kRuntimeScopeSlots;
        }
        // Outside, only the declarations made before the inner scope opened are visible, so the
        // parent's count at that point replaces the current one. It must be read before scope
        // moves on.
        count = scope->m_parentLocation.m_declarationCount;
        scope = scope->m_parentLocation.m_scope;
        ++hops;
    }
    // Above the root: the file scope.
    RuntimeScope& fileScope = p_resolver.m_context.m_globalScope;
    p_resolved.m_kind = RUNTIME_RESOLVED_NODE_KIND_GLOBAL;
    // By now hops counts every scope passed, root included: a name used one block below the root
    // has 2.
    p_resolved.m_hops = hops;
    p_resolved.m_fileScope = &fileScope;
    p_resolved.m_global = vek_findVisibleVariable(p_name, fileScope);
    // The combined size of both tables is stored with the result. An entry added later changes
    // that sum, while m_global stays as found here.
    p_resolved.m_fileScopeEntries = fileScope.m_variables.m_size + fileScope.m_bindings.m_size;
    if (p_resolved.m_global == nullptr) {
        // The definitions are all known before the first plan.
        auto definition = p_resolver.m_context.m_functionDefinitions.find(p_name);
        if (definition != p_resolver.m_context.m_functionDefinitions.end()) {
            p_resolved.m_definition = definition->m_second;
        }
    }
    // True even when neither an object nor a definition was found; the node is then recorded as
    // global with both pointers null.
    return 1;
}

// Enters the identifiers that evaluating p_node looks up.
void resolveExpression(Resolver& p_resolver, const ASTNode* p_node, const RuntimeLexicalScope* p_scope,
                       uint64_t p_count, uint32_t p_depth)
{
    // Top-level expressions start at depth 0, so nodes down to depth 256 are entered and deeper
    // ones are dropped. A dropped node merely has no table entry.
    if (p_node == nullptr || p_scope == nullptr || p_depth > kMaxResolvedDepth) {
        return;
    }
    const uint32_t depth = p_depth + 1;
    const auto walk = [&](const ASTNode* p_child) { resolveExpression(p_resolver, p_child, p_scope, p_count, depth); };
    // Kinds without a case are passed over along with their children, whose names then stay
    // unresolved. A new expression kind with operands needs a case here to gain from planning.
    switch (p_node->getStoredKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION: {
        const IdentifierExpressionASTNode* identifier = static_cast<const IdentifierExpressionASTNode*>(p_node);
        RuntimeResolvedNode resolved;
        // An identifier that already carries an enum value needs no object, so it is not entered.
        if (!identifier->m_hasEnumValue && resolveName(p_resolver, identifier->m_name, p_scope, p_count, resolved)) {
            // The entry goes into the scope where evaluation starts, not the one holding the
            // object, since the hop count is measured from there. Plan locations refer to scopes
            // as const, hence the cast while the plan is being built.
            const_cast<RuntimeLexicalScope*>(p_scope)->m_resolved.insert(p_node, resolved);
        }
        break;
    }
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION: {
        RuntimeResolvedNode resolved;
        resolved.m_kind = RUNTIME_RESOLVED_NODE_KIND_INT_LITERAL;
        resolved.m_declarationCount = p_count;
        // Literals for which no int value is found get no entry.
        if (vek_findRuntimeIntLiteral(static_cast<const LiteralExpressionASTNode*>(p_node), resolved.m_intValue)) {
            const_cast<RuntimeLexicalScope*>(p_scope)->m_resolved.insert(p_node, resolved);
        }
        break;
    }
    case VEK_AST_NODE_KIND_CALL_EXPRESSION: {
        const CallExpressionASTNode* call = static_cast<const CallExpressionASTNode*>(p_node);
        walk(call->m_callee);
        for (const ASTNode* argument : call->m_arguments) {
            walk(argument);
        }
        break;
    }
    case VEK_AST_NODE_KIND_ARRAY_EXPRESSION:
        for (const ASTNode* element : static_cast<const ArrayExpressionASTNode*>(p_node)->m_elements) {
            walk(element);
        }
        break;
    case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION:
        for (const ASTNode* expression : static_cast<const SequenceExpressionASTNode*>(p_node)->m_expressions) {
            walk(expression);
        }
        break;
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        walk(static_cast<const CStyleCastExpressionASTNode*>(p_node)->m_argument);
        break;
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION: {
        const MemberExpressionASTNode* member = static_cast<const MemberExpressionASTNode*>(p_node);
        walk(member->m_object);
        // In a[i] the property is an expression to evaluate; in s.m it is only a member's name,
        // and resolving it could pick up an unrelated variable called m.
        if (member->m_computed) {
            walk(member->m_property);
        }
        break;
    }
    case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION: {
        const AssignmentExpressionASTNode* assignment = static_cast<const AssignmentExpressionASTNode*>(p_node);
        walk(assignment->m_left);
        walk(assignment->m_right);
        break;
    }
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        walk(static_cast<const UnaryExpressionASTNode*>(p_node)->m_argument);
        break;
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION: {
        const BinaryExpressionASTNode* binary = static_cast<const BinaryExpressionASTNode*>(p_node);
        walk(binary->m_left);
        walk(binary->m_right);
        break;
    }
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION: {
        const LogicalExpressionASTNode* logical = static_cast<const LogicalExpressionASTNode*>(p_node);
        walk(logical->m_left);
        walk(logical->m_right);
        break;
    }
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION: {
        const ConditionalExpressionASTNode* conditional = static_cast<const ConditionalExpressionASTNode*>(p_node);
        walk(conditional->m_test);
        walk(conditional->m_consequent);
        walk(conditional->m_alternate);
        break;
    }
    default:
        break;
    }
}

// The initialisers of a declare instruction's declarators, each seeing the
// declarations up to its own.
void resolveDeclarations(Resolver& p_resolver, const RuntimeInstruction& p_instruction)
{
    const RuntimeLexicalScope* scope = p_instruction.m_location.m_scope;
    if (scope == nullptr) {
        return;
    }
    // The end is capped at the scope's size, so the loop cannot index past the declarations.
    const uint64_t end = p_instruction.m_declarationEnd < scope->m_declarations.getSize()
                             ? p_instruction.m_declarationEnd
                             : scope->m_declarations.getSize();
    for (uint64_t index = p_instruction.m_location.m_declarationCount; index < end; ++index) {
        const VariableDeclaratorASTNode* declarator =
            vek_asAnsiCVariableDeclarator(scope->m_declarations.m_data[index].m_declarator);
        if (declarator != nullptr) {
            // A count of index + 1 includes the declarator itself, since in C a name is in scope
            // within its own initialiser. For "int a = 1, b = a;" opening a scope, the
            // initialisers are resolved at counts 1 and 2, so b's finds a at index 0.
            resolveExpression(p_resolver, declarator->m_init, scope, index + 1, 0);
        }
    }
}

}  // namespace runtime_name_resolution_detail

// Open addressing with linear probing. Running out of memory drops the new entry and leaves the
// table as it was, so find returns null for that node.
void RuntimeNodeTable::insert(const ASTNode* p_node, const RuntimeResolvedNode& p_name)
{
    // A null node marks an empty slot and so cannot be a key. A repeated node returns early, which
    // keeps its first resolution and avoids growing for nothing.
    if (p_node == nullptr || find(p_node) != nullptr) {
        return;
    }
    // At most half full.
    if (2 * (m_count + 1) > m_entries.m_size) {
        Array<Entry> grown;
        // Starting at 16 and doubling keeps the size a power of two, as the mask requires. Sixteen
        // slots take 8 entries; the ninth gives 2 * 9 > 16 and grows the table to 32.
        const size_t size = m_entries.m_size == 0 ? 16 : 2 * m_entries.m_size;
        if (!grown.resize(size)) {
            return;
        }
        const size_t mask = size - 1;
        for (size_t index = 0; index < m_entries.m_size; ++index) {
            const Entry& entry = m_entries.m_data[index];
            if (entry.m_node == nullptr) {
                continue;
            }
            // The home slot depends on the mask, so each entry is placed afresh; copied to its old
            // index, it could be missed by find.
            size_t slot = slotOf(entry.m_node, mask);
            while (grown.m_data[slot].m_node != nullptr) {
                slot = (slot + 1) & mask;
            }
            grown.m_data[slot] = entry;
        }
        m_entries.swap(grown);
    }
    // Computed after any growth, so it matches the table now in place. Since at least half the
    // slots are empty, the probe below is sure to end.
    const size_t mask = m_entries.m_size - 1;
    size_t slot = slotOf(p_node, mask);
    while (m_entries.m_data[slot].m_node != nullptr) {
        slot = (slot + 1) & mask;
    }
    m_entries.m_data[slot].m_node = p_node;
    m_entries.m_data[slot].m_name = p_name;
    ++m_count;
}

// Collects the parameter names first, because the root scope's slot numbers depend on how many
// there are, then visits each instruction and fills the tables of the scopes its expressions start
// in. Without a function declarator it enters nothing.
void vek_resolveRuntimePlanNames(RuntimeContext& p_context, const FunctionDefinitionASTNode* p_definition,
                                 RuntimePlan& p_plan)
{
    namespace detail = runtime_name_resolution_detail;
    const ASTNode* declaratorNode = p_definition != nullptr ? p_definition->m_declarator : nullptr;
    if (declaratorNode == nullptr || declaratorNode->getStoredKind() != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        return;
    }
    detail::Resolver resolver(p_context);
    for (const ASTNode* parameter : static_cast<const FunctionDeclaratorASTNode*>(declaratorNode)->m_parameters) {
        RuntimeType type;
        const ASTNode* name = nullptr;
        if (!vek_resolveRuntimeParameterType(parameter, type, name)) {
            // The call refuses the parameter before any name is looked up.
            return;
        }
        // Unnamed parameters are pushed as null so that later ones keep their slot: in f(int, int
        // b), b stays at index 1.
        resolver.m_parameters.pushBack(vek_ansiCDeclaredName(name));
    }
    for (const RuntimeInstruction& instruction : p_plan.m_instructions) {
        const RuntimeLocation& location = instruction.m_location;
        // Only instructions that evaluate something are handled. A goto must stay out: its node is
        // an identifier too, but it names a label, not an object.
        switch (instruction.m_kind) {
        case RUNTIME_INSTRUCTION_KIND_BRANCH:
        case RUNTIME_INSTRUCTION_KIND_EVALUATE:
        case RUNTIME_INSTRUCTION_KIND_RETURN:
            // The node of a plain return is null, which resolveExpression ignores.
            detail::resolveExpression(resolver, instruction.m_node, location.m_scope, location.m_declarationCount, 0);
            break;
        case RUNTIME_INSTRUCTION_KIND_SWITCH:
            // Only the controlling expression is resolved here; the body's statements have
            // instructions of their own.
            if (instruction.m_node != nullptr && instruction.m_node->getStoredKind() == VEK_AST_NODE_KIND_SWITCH_STATEMENT) {
                detail::resolveExpression(resolver,
                                          static_cast<const SwitchStatementASTNode*>(instruction.m_node)->m_discriminant,
                                          location.m_scope, location.m_declarationCount, 0);
            }
            break;
        case RUNTIME_INSTRUCTION_KIND_DECLARE:
            // Works from the instruction's range of declarations rather than its node, because
            // each initialiser needs a different count.
            detail::resolveDeclarations(resolver, instruction);
            break;
        default:
            break;
        }
    }
}

}  // namespace vek
