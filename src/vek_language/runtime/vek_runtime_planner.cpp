// The planner: statement lists are registered forwards (declarations first)
// and planned backwards, so every statement links to its successor as it is
// built; only loop heads get their m_next once their body exists.
#include "vek_language/runtime/vek_runtime_planner.h"

#include "vek_common/containers/vek_array.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/syntax/vek_ast_control_nodes.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace runtime_planner_detail {

// Scopes belong to the plan being built; locations only hand them out as
// const, for the executor.
RuntimeLexicalScope& mutableScope(const RuntimeLocation& p_location)
{
    // The cast is well defined because the scopes handed out here are non-const objects of a plan
    // still under construction, either in m_scopes or its m_rootScope. The location must carry a
    // scope, since the pointer is dereferenced unchecked.
    return *const_cast<RuntimeLexicalScope*>(p_location.m_scope);
}

// The declaration's specifiers, or null when it has none of the expected kind.
const TypeNameASTNode* specifiersOf(const VariableAndOrFunctionDeclarationASTNode* p_declaration)
{
    const ASTNode* typeName = p_declaration->m_typeName;
    // The stored kind is tested before the downcast, so a type name node of another kind reads as
    // no specifiers at all.
    return typeName != nullptr && typeName->getStoredKind() == VEK_AST_NODE_KIND_TYPE_NAME
               ? static_cast<const TypeNameASTNode*>(typeName)
               : nullptr;
}

// The node as a declaration whose declarators are registered (anything but
// a typedef), else null.
const VariableAndOrFunctionDeclarationASTNode* registeringDeclaration(const ASTNode* p_node)
{
    // Null is accepted so that planFor can pass a missing init clause straight in.
    if (p_node == nullptr || p_node->getStoredKind() != VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
        return nullptr;
    }
    const VariableAndOrFunctionDeclarationASTNode* declaration =
        static_cast<const VariableAndOrFunctionDeclarationASTNode*>(p_node);
    const TypeNameASTNode* specifiers = specifiersOf(declaration);
    // A declaration without specifiers counts as registering; only a specifier list marked as
    // typedef rules it out.
    return specifiers != nullptr && specifiers->m_isTypedef ? nullptr : declaration;
}

// Builds a chain of branches from the last arm to the first. For "if (a) A else if (b) B else C"
// the walk first sets otherwise to C, then makes the branch on b (next B, alternative C), then the
// branch on a (next A, alternative the branch on b), which is returned.
const RuntimeInstruction* planIf(RuntimePlan& p_plan, const IfStatementASTNode* p_statement,
                                 const RuntimeLocation& p_location, const RuntimeInstruction* p_next,
                                 const RuntimeJumpTargets& p_targets)
{
    // The arms are few; walk them backwards through a small array.
    Array<const IfTestASTNode*> arms;
    for (const ASTNode* arm : p_statement->m_tests) {
        if (arm != nullptr && arm->getStoredKind() == VEK_AST_NODE_KIND_IF_TEST) {
            arms.pushBack(static_cast<const IfTestASTNode*>(arm));
        }
    }
    // With no arms, or when the last arm has a test that fails, control goes on to the successor
    // of the whole if.
    const RuntimeInstruction* otherwise = p_next;
    for (size_t index = arms.getSize(); index > 0; --index) {
        const IfTestASTNode* arm = arms.m_data[index - 1];
        // Each arm gets the same p_next, which is where the arms join again, and the unchanged
        // targets, so a break inside an arm still leaves the enclosing loop or switch.
        const RuntimeInstruction* body =
            vek_planRuntimeSubStatement(p_plan, arm->m_consequent, p_location, p_next, p_targets);
        // An arm without a test is the else: it needs no branch, and its body becomes the
        // alternative of the arm before it. Whatever was chained from later arms is dropped from
        // the chain.
        if (arm->m_test == nullptr) {
            otherwise = body;
            continue;
        }
        RuntimeInstruction* branch =
            vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_BRANCH, p_location, arm->m_test, body);
        branch->m_alternative = otherwise;
        otherwise = branch;
    }
    return otherwise;
}

// The head is both the entry of the loop and the place its body returns to, so the test runs
// before each pass.
const RuntimeInstruction* planWhile(RuntimePlan& p_plan, const WhileStatementASTNode* p_statement,
                                    const RuntimeLocation& p_location, const RuntimeInstruction* p_next)
{
    // The head is made first with a null m_next, because the body needs its address as successor
    // and as continue target.
    RuntimeInstruction* head =
        vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_BRANCH, p_location, p_statement->m_test, nullptr);
    head->m_alternative = p_next;
    RuntimeJumpTargets loop{p_next, head};
    // A null body plans to its successor, which is the head, so the head then links to itself and
    // the test simply repeats.
    head->m_next = vek_planRuntimeSubStatement(p_plan, p_statement->m_body, p_location, head, loop);
    return head;
}

// Same cycle as planWhile, but entered at the body, so the test first runs after one pass.
const RuntimeInstruction* planDoWhile(RuntimePlan& p_plan, const DoWhileStatementASTNode* p_statement,
                                      const RuntimeLocation& p_location, const RuntimeInstruction* p_next)
{
    RuntimeInstruction* check =
        vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_BRANCH, p_location, p_statement->m_test, nullptr);
    check->m_alternative = p_next;
    // Continue leads to the check and not to the start of the body, so the test still decides
    // whether another pass follows.
    RuntimeJumpTargets loop{p_next, check};
    const RuntimeInstruction* body = vek_planRuntimeSubStatement(p_plan, p_statement->m_body, p_location, check, loop);
    check->m_next = body;
    // For a null body this is the check itself, which keeps the entry valid.
    return body;
}

// The cycle is head, body, update, head, with the init placed once in front. The clauses and the
// body share one new scope, and a body that is not a block opens a further one inside it.
const RuntimeInstruction* planFor(RuntimePlan& p_plan, const ForStatementASTNode* p_statement,
                                  const RuntimeLocation& p_location, const RuntimeInstruction* p_next)
{
    const RuntimeLocation opening = vek_pushRuntimeLexicalScope(p_plan, p_location);
    // Two locations in the same scope: opening stands before the init's declarators and inside
    // after them. For "for (int i = 0, n = 3; ...)" opening has count 0 and inside has count 2, so
    // the test, update and body see both names.
    RuntimeLocation inside = opening;
    const ASTNode* init = p_statement->m_init;
    if (const VariableAndOrFunctionDeclarationASTNode* declaration = registeringDeclaration(init)) {
        // This must come before the head is made, since instructions copy their location and would
        // otherwise keep the count from before the init.
        vek_collectRuntimeLocalDeclarations(declaration, mutableScope(opening), inside.m_declarationCount);
    }
    RuntimeInstruction* head =
        p_statement->m_test != nullptr
            ? vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_BRANCH, inside, p_statement->m_test, nullptr)
            : vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_JUMP, inside, nullptr, nullptr);
    // Without a test the head never takes it, but the exit stays recorded.
    head->m_alternative = p_next;
    // The update links to the head, and the body and continue both lead to the update. Without an
    // update they lead straight to the head.
    const RuntimeInstruction* continuation =
        p_statement->m_update != nullptr ? vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_EVALUATE, inside,
                                                                     p_statement->m_update, head)
                                         : head;
    RuntimeJumpTargets loop{p_next, continuation};
    head->m_next = vek_planRuntimeSubStatement(p_plan, p_statement->m_body, inside, continuation, loop);
    if (init == nullptr) {
        return head;
    }
    // A typedef also takes this path: it registers nothing, so its DECLARE has a declaration end
    // equal to its starting count of 0.
    if (init->getStoredKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
        RuntimeInstruction* declare =
            vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_DECLARE, opening, init, head);
        declare->m_declarationEnd = inside.m_declarationCount;
        return declare;
    }
    // An init that is not a declaration is passed on directly as the expression to evaluate;
    // opening and inside are equal in this case.
    return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_EVALUATE, opening, init, head);
}

// Gives a case label an entry of its own. The p_next received here is the first instruction of
// what follows in the list, so a consequent without a break falls through to the next label.
const RuntimeInstruction* planCase(RuntimePlan& p_plan, const SwitchCaseASTNode* p_label,
                                   const RuntimeLocation& p_location, const RuntimeInstruction* p_next,
                                   const RuntimeJumpTargets& p_targets)
{
    const RuntimeLocation scope = vek_pushRuntimeLexicalScope(p_plan, p_location);
    const RuntimeInstruction* first =
        vek_planRuntimeStatementList(p_plan, p_label->m_consequent, scope, p_next, p_targets);
    // The jump exists even when the consequent is empty and first is just p_next, so two labels in
    // a row keep distinct entries. It stands at the outer location, before the label's scope is
    // entered.
    const RuntimeInstruction* jump =
        vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_JUMP, p_location, nullptr, first);
    // The node of the label is the key, which ties the entry to this one label and not to the
    // value of its test.
    p_plan.m_cases.insert(p_label, jump);
    return jump;
}

// Puts a jump in front of the labelled statement, as planCase does, so that the label has an entry
// in the enclosing scope. Normal flow passes through the same jump. For "a: b: x;" the jump of a
// leads to the jump of b, which leads to x.
const RuntimeInstruction* planLabel(RuntimePlan& p_plan, const LabeledStatementASTNode* p_statement,
                                    const RuntimeLocation& p_location, const RuntimeInstruction* p_next,
                                    const RuntimeJumpTargets& p_targets)
{
    const RuntimeInstruction* first =
        vek_planRuntimeSubStatement(p_plan, p_statement->m_body, p_location, p_next, p_targets);
    const RuntimeInstruction* jump =
        vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_JUMP, p_location, nullptr, first);
    const ASTNode* name = p_statement->m_name;
    // Without an identifier as its name the label is not recorded, but its jump still belongs to
    // the flow.
    if (name != nullptr && name->getStoredKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        // The first label of a name keeps its entry.
        p_plan.m_labels.insert(static_cast<const IdentifierExpressionASTNode*>(name)->m_name, jump);
    }
    return jump;
}

}  // namespace runtime_planner_detail

// The result is mutable so that the caller can fill in m_alternative, m_declarationEnd or a late
// m_next.
RuntimeInstruction* vek_addRuntimeInstruction(RuntimePlan& p_plan, uint32_t p_kind, const RuntimeLocation& p_location,
                                              const ASTNode* p_node, const RuntimeInstruction* p_next)
{
    RuntimeInstruction instruction;
    instruction.m_kind = p_kind;
    instruction.m_location = p_location;
    instruction.m_node = p_node;
    instruction.m_next = p_next;
    p_plan.m_instructions.pushBack(instruction);
    // Callers store this address as a link in other instructions, so elements of m_instructions
    // must stay in place while the list grows.
    return &p_plan.m_instructions.back();
}

RuntimeLocation vek_pushRuntimeLexicalScope(RuntimePlan& p_plan, const RuntimeLocation& p_parentLocation)
{
    p_plan.m_scopes.pushBack(RuntimeLexicalScope());
    RuntimeLexicalScope& scope = p_plan.m_scopes.back();
    // The parent's count is kept along with its scope. In "int a; { ... } int b;" the block
    // records count 1, although the parent scope already holds both declarations when the block is
    // planned.
    scope.m_parentLocation = p_parentLocation;
    scope.m_depth = p_parentLocation.m_scope != nullptr ? p_parentLocation.m_scope->m_depth + 1 : 0;
    RuntimeLocation location;
    // As with instructions, the scope's address is kept in locations, so entries of m_scopes must
    // not move when later scopes are added.
    location.m_scope = &scope;
    location.m_declarationCount = 0;
    return location;
}

// Each accepted declarator appends one entry to m_declarations and raises p_count by one, so the
// count stays usable as a position in that array as long as the caller starts it at the array's
// size.
void vek_collectRuntimeLocalDeclarations(const VariableAndOrFunctionDeclarationASTNode* p_declaration,
                                         RuntimeLexicalScope& p_scope, uint64_t& p_count)
{
    const TypeNameASTNode* specifiers = runtime_planner_detail::specifiersOf(p_declaration);
    for (const ASTNode* declarator : p_declaration->m_declarators) {
        // Null entries and other kinds of declarator are passed over without advancing the count.
        if (declarator == nullptr) {
            continue;
        }
        const ASTNodeKindEnum kind = declarator->getStoredKind();
        if (kind != VEK_AST_NODE_KIND_VARIABLE_DECLARATOR && kind != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            continue;
        }
        const size_t before = p_scope.m_declarations.getSize();
        RuntimeLocalDeclaration declaration;
        declaration.m_specifiers = specifiers;
        declaration.m_declarator = declarator;
        p_scope.m_declarations.pushBack(declaration);
        // A count must never pass the entries that back it.
        if (p_scope.m_declarations.getSize() <= before) {
            return;
        }
        ++p_count;
        if (kind == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            RuntimeScopedFunction function;
            function.m_specifiers = specifiers;
            function.m_declarator = declarator;
            // Taken after the increment, so the function's own name lies within its count. For
            // "int a, f(void);" in an empty scope, f gets count 2, covering a and itself.
            function.m_declarationCount = p_count;
            p_scope.m_functions.pushBack(function);
        }
    }
}

// Two passes are needed. The forward pass fixes the declaration counts in source order, and the
// backward pass then has each successor ready. Counts taken during the backward pass would put
// later declarations before earlier ones.
const RuntimeInstruction* vek_planRuntimeStatementList(RuntimePlan& p_plan, const List<ASTNode*>& p_items,
                                                       const RuntimeLocation& p_location,
                                                       const RuntimeInstruction* p_next,
                                                       const RuntimeJumpTargets& p_targets)
{
    Array<RuntimeLocatedStatement> located;
    // Registration appends to the scope, so the location's count must match the entries already
    // there; the scopes opened for blocks and case labels start empty at 0.
    uint64_t count = p_location.m_declarationCount;
    for (const ASTNode* item : p_items) {
        if (item == nullptr) {
            continue;
        }
        RuntimeLocatedStatement statement;
        statement.m_statement = item;
        statement.m_location.m_scope = p_location.m_scope;
        // The count before the statement's own declarators. For "int a, b; f(); int c;" the
        // statements get start and end counts 0 to 2, 2 to 2 and 2 to 3.
        statement.m_location.m_declarationCount = count;
        if (const VariableAndOrFunctionDeclarationASTNode* declaration =
                runtime_planner_detail::registeringDeclaration(item)) {
            vek_collectRuntimeLocalDeclarations(declaration, runtime_planner_detail::mutableScope(p_location), count);
        }
        statement.m_declarationEnd = count;
        located.pushBack(statement);
    }
    const RuntimeInstruction* next = p_next;
    // The index runs from size down to 1 and is used less one, because an unsigned index counting
    // down to 0 would wrap around.
    for (size_t index = located.getSize(); index > 0; --index) {
        next = vek_planRuntimeStatement(p_plan, located.m_data[index - 1], next, p_targets);
    }
    return next;
}

const RuntimeInstruction* vek_planRuntimeStatement(RuntimePlan& p_plan, const RuntimeLocatedStatement& p_statement,
                                                   const RuntimeInstruction* p_next,
                                                   const RuntimeJumpTargets& p_targets)
{
    using namespace runtime_planner_detail;
    const ASTNode* node = p_statement.m_statement;
    const RuntimeLocation& location = p_statement.m_location;
    // A missing statement adds no instruction and hands back its successor, which is what lets
    // loops and arms have null bodies.
    if (node == nullptr) {
        return p_next;
    }
    switch (node->getStoredKind()) {
        case VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION: {
            RuntimeInstruction* declare =
                vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_DECLARE, location, node, p_next);
            // The start count in the location and this end count bound the entries that the
            // declaration added to its scope.
            declare->m_declarationEnd = p_statement.m_declarationEnd;
            return declare;
        }
        case VEK_AST_NODE_KIND_EXPRESSION_STATEMENT:
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_EVALUATE, location,
                                             static_cast<const ExpressionStatementASTNode*>(node)->m_expression,
                                             p_next);
        case VEK_AST_NODE_KIND_EMPTY_STATEMENT:
            // An empty statement gets a real instruction, unlike a null one, so "while (x);" has a
            // body that jumps back to the head.
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_JUMP, location, nullptr, p_next);
        case VEK_AST_NODE_KIND_BLOCK_STATEMENT: {
            // The scope is pushed even for an empty block, whose first instruction is then just
            // p_next.
            const RuntimeLocation scope = vek_pushRuntimeLexicalScope(p_plan, location);
            return vek_planRuntimeStatementList(p_plan, static_cast<const BlockStatementASTNode*>(node)->m_body, scope,
                                                p_next, p_targets);
        }
        case VEK_AST_NODE_KIND_IF_STATEMENT:
            return planIf(p_plan, static_cast<const IfStatementASTNode*>(node), location, p_next, p_targets);
        case VEK_AST_NODE_KIND_WHILE_STATEMENT:
            return planWhile(p_plan, static_cast<const WhileStatementASTNode*>(node), location, p_next);
        case VEK_AST_NODE_KIND_DO_WHILE_STATEMENT:
            return planDoWhile(p_plan, static_cast<const DoWhileStatementASTNode*>(node), location, p_next);
        case VEK_AST_NODE_KIND_FOR_STATEMENT:
            return planFor(p_plan, static_cast<const ForStatementASTNode*>(node), location, p_next);
        case VEK_AST_NODE_KIND_SWITCH_STATEMENT: {
            // The body is entered only through the labels' jumps.
            const RuntimeJumpTargets inside{p_next, p_targets.m_continue};
            // Break is redirected to the statement after the switch, while continue still belongs
            // to the enclosing loop. The returned first instruction is dropped on purpose;
            // planning the body matters for the entries it leaves in m_cases.
            vek_planRuntimeSubStatement(p_plan, static_cast<const SwitchStatementASTNode*>(node)->m_body, location,
                                        p_next, inside);
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_SWITCH, location, node, p_next);
        }
        case VEK_AST_NODE_KIND_SWITCH_CASE:
            return planCase(p_plan, static_cast<const SwitchCaseASTNode*>(node), location, p_next, p_targets);
        case VEK_AST_NODE_KIND_LABELED_STATEMENT:
            return planLabel(p_plan, static_cast<const LabeledStatementASTNode*>(node), location, p_next, p_targets);
        case VEK_AST_NODE_KIND_GOTO_STATEMENT:
            // No successor is linked, because backward planning reaches an earlier label after the
            // goto that names it. The instruction carries the label's node instead.
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_GOTO, location,
                                             static_cast<const GotoStatementASTNode*>(node)->m_label, nullptr);
        case VEK_AST_NODE_KIND_BREAK_STATEMENT:
            // The statement's own p_next is ignored: control goes to the recorded target, which is
            // null outside a loop or switch.
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_JUMP, location, nullptr,
                                             p_targets.m_break);
        case VEK_AST_NODE_KIND_CONTINUE_STATEMENT:
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_JUMP, location, nullptr,
                                             p_targets.m_continue);
        case VEK_AST_NODE_KIND_RETURN_STATEMENT:
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_RETURN, location,
                                             static_cast<const ReturnStatementASTNode*>(node)->m_argument, nullptr);
        default:
            // An unknown kind still yields an instruction holding its node, so planning goes on
            // and the plan has no path past this statement.
            return vek_addRuntimeInstruction(p_plan, RUNTIME_INSTRUCTION_KIND_UNSUPPORTED, location, node, nullptr);
    }
}

const RuntimeInstruction* vek_planRuntimeSubStatement(RuntimePlan& p_plan, const ASTNode* p_statement,
                                                      const RuntimeLocation& p_location,
                                                      const RuntimeInstruction* p_next,
                                                      const RuntimeJumpTargets& p_targets)
{
    RuntimeLocatedStatement statement;
    statement.m_statement = p_statement;
    // A block is passed on at the parent's location, since opening a scope here as well would nest
    // two scopes for one pair of braces. Null goes the same way and comes back as p_next.
    if (p_statement == nullptr || p_statement->getStoredKind() == VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        // A block opens its own scope.
        statement.m_location = p_location;
        statement.m_declarationEnd = p_location.m_declarationCount;
        return vek_planRuntimeStatement(p_plan, statement, p_next, p_targets);
    }
    statement.m_location = vek_pushRuntimeLexicalScope(p_plan, p_location);
    // Counting restarts at 0 in the new scope. In "if (x) int y = 1;" y becomes entry 1 there and
    // the surrounding scope's count does not change.
    uint64_t count = 0;
    if (const VariableAndOrFunctionDeclarationASTNode* declaration =
            runtime_planner_detail::registeringDeclaration(p_statement)) {
        vek_collectRuntimeLocalDeclarations(declaration, runtime_planner_detail::mutableScope(statement.m_location),
                                            count);
    }
    statement.m_declarationEnd = count;
    return vek_planRuntimeStatement(p_plan, statement, p_next, p_targets);
}

const RuntimePlan* vek_getRuntimePlan(RuntimeContext& p_context, const FunctionDefinitionASTNode* p_definition)
{
    if (p_definition == nullptr) {
        return nullptr;
    }
    auto found = p_context.m_plans.find(p_definition);
    // An entry with a null plan counts as not built yet and is filled in below.
    if (found != p_context.m_plans.end() && found->m_second != nullptr) {
        return found->m_second;
    }
    RuntimePlan* plan = new RuntimePlan();
    RuntimeLocation root;
    // The plan lives on the heap, so the root scope's address stays valid for the locations that
    // refer to it.
    root.m_scope = &plan->m_rootScope;
    const ASTNode* body = p_definition->m_body;
    if (body != nullptr && body->getStoredKind() == VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        // The body's own block opens no scope: its items belong to the root.
        plan->m_entry = vek_planRuntimeStatementList(*plan, static_cast<const BlockStatementASTNode*>(body)->m_body,
                                                     root, nullptr, RuntimeJumpTargets());
    } else if (body != nullptr) {
        plan->m_entry = vek_addRuntimeInstruction(*plan, RUNTIME_INSTRUCTION_KIND_UNSUPPORTED, root, body, nullptr);
    }
    // Names are resolved after the whole body is planned, when the scopes, labels and cases are
    // complete, and before the plan is stored for reuse.
    vek_resolveRuntimePlanNames(p_context, p_definition, *plan);
    if (found != p_context.m_plans.end()) {
        found->m_second = plan;
    } else {
        p_context.m_plans.insert(p_definition, plan);
    }
    return plan;
}

}  // namespace vek
