// The instruction loop of a script function call: each planned instruction
// is charged one step, its scopes are brought live, then it runs by kind.
#include "vek_language/runtime/vek_runtime_call_frame.h"

#include <new>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_call_frame_detail {

// Callers put the quote marks into p_before and p_after, so "Unknown label '", out and "'" join
// into: Unknown label 'out'.
String quoted(const char* p_before, const String& p_name, const char* p_after)
{
    String text(p_before);
    text += p_name;
    text += p_after;
    return text;
}

// The value a function gives when it returns nothing.
void makeEmptyValue(RuntimeValue& p_value)
{
    p_value.reset();
    p_value.m_kind = RUNTIME_C_VALUE_NONE;
}

// The controlling value of a switch after the integer promotions, as the
// 64-bit pattern the parser gives case labels: a negative value of a signed
// type sign-extended, any other value zero-extended.
bool_t promoteSwitchValue(const RuntimeValue& p_value, uint64_t& p_number)
{
    // A value with no known integer reading leaves p_number untouched and answers 0; the caller
    // then reports it.
    const AnsiCIntegerConstant integer = p_value.toInteger();
    if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return 0;
    }
    // Promotion comes before widening, because the promoted type decides how the upper bits are
    // filled. A signed char of -1 promotes to int -1 and gives 0xFFFFFFFFFFFFFFFF, while a 32-bit
    // unsigned 4294967295 keeps its type and gives 0x00000000FFFFFFFF, so the two never match the
    // same label.
    const uint32_t promoted = vek_promoteAnsiCIntegerType(integer.m_builtinType);
    const AnsiCIntegerConstant converted = vek_convertAnsiCIntegerConstant(promoted, integer);
    p_number = static_cast<uint64_t>(vek_wrapAnsiCIntegerToType(converted));
    return 1;
}

}  // namespace runtime_call_frame_detail

// The function scope is borrowed from the context and held by reference, so that record must keep
// its address while the frame lives. The destructor hands it back, which makes frames end in the
// reverse order of their creation, as nested calls do.
RuntimeCallFrame::RuntimeCallFrame(RuntimeContext& p_context, const RuntimePlan& p_plan)
    : m_context(p_context),
      m_plan(p_plan),
      m_functionScope(p_context.takeFunctionScope()),
      m_current(&m_functionScope),
      m_entering(),
      m_spare()
{
    // The parent is the file scope and not the caller's scope: a C function sees globals but none
    // of its caller's locals.
    m_functionScope.m_parent = &p_context.m_globalScope;
    m_functionScope.m_lexicalScope = &p_plan.m_rootScope;
    m_functionScope.m_objectRegistry = p_context.m_globalScope.m_objectRegistry;
}

RuntimeCallFrame::~RuntimeCallFrame()
{
    // Leaving first moves the block scopes still live into m_spare, so the loop below frees both
    // these and the ones that ended earlier. The function scope is not among them, as the context
    // owns it.
    leaveTo(&m_functionScope);
    RuntimeScope** spare = m_spare.getData();
    for (size_t index = 0; index < m_spare.getSize(); ++index) {
        delete spare[index];
    }
    m_context.giveBackFunctionScope(m_functionScope);
}

// An ended block's record is kept for the next block the call enters, so a
// loop over a block does not allocate a scope per iteration.
void RuntimeCallFrame::leaveTo(RuntimeScope* p_scope)
{
    // The second test keeps the walk from passing the function scope, which this frame must
    // neither empty nor put among its spares.
    while (m_current != p_scope && m_current != &m_functionScope) {
        RuntimeScope* ended = m_current;
        m_current = ended->m_parent;
        // The three counts tell whether the block holds anything that its destructor would have to
        // end. When they are all zero, resetting the fields by hand saves destroying and
        // rebuilding the record on every pass through a plain block.
        if (ended->m_variables.m_size == 0 && ended->m_bindings.m_size == 0 && ended->m_objectBytes == 0) {
            // A block that declared nothing holds nothing: its counts go
            // back to those of a new record.
            for (uint64_t slot = 0; slot < ended->m_performedDeclarations && slot < kRuntimeScopeSlots; ++slot) {
                // Clearing covers as many slots as declarations were performed and stops at the
                // array's end: after 3 declarations, slots 0 to 2 are cleared.
                ended->m_slots[slot] = nullptr;
            }
            ended->m_parent = nullptr;
            ended->m_lexicalScope = nullptr;
            ended->m_objectRegistry = nullptr;
            ended->m_visibleDeclarations = 0;
            ended->m_performedDeclarations = 0;
            ended->m_slotBase = 0;
        } else {
            // The destructor ends the block's variables, then a new scope is built in the same
            // storage, so the record goes to m_spare as empty as a freshly allocated one.
            ended->~RuntimeScope();
            new (ended) RuntimeScope();
        }
        m_spare.pushBack(ended);
    }
}

RuntimeScope* RuntimeCallFrame::enterBlock(const RuntimeLexicalScope* p_lexicalScope)
{
    RuntimeScope* block = nullptr;
    if (m_spare.isEmpty()) {
        block = new RuntimeScope();
    } else {
        // The block that ended last is taken first. Its record is already empty, so only the
        // parent, the planned scope and the registry need setting.
        block = m_spare.m_data[m_spare.getSize() - 1];
        m_spare.setSizeWithinCapacity(m_spare.getSize() - 1);
    }
    block->m_parent = m_current;
    block->m_lexicalScope = p_lexicalScope;
    // The registry passes down from the file scope through the function scope to every block, so
    // the whole chain shares one.
    block->m_objectRegistry = m_current->m_objectRegistry;
    m_current = block;
    return block;
}

// Scopes have no enter or leave instructions of their own; each instruction's location says where
// it lies. That lets a goto, a switch jump or a loop exit simply continue at another instruction,
// and the scopes are put right here before it runs.
bool_t RuntimeCallFrame::reconcile(const RuntimeLocation& p_location)
{
    const RuntimeLexicalScope* target = p_location.m_scope;
    // The usual case inside one block: the scope stays, and only the number of declarations in
    // effect may have to change. A block ends when an instruction outside it runs or when the
    // frame is destroyed.
    if (m_current->m_lexicalScope == target) {
        return m_context.performDeclarations(*m_current, p_location.m_declarationCount);
    }
    // Walk up from both sides to the nearest live scope that stands for an
    // ancestor of the target, noting the planned scopes to enter.
    RuntimeScope* ancestor = m_current;
    RuntimeLocation location = p_location;
    // Only the size goes to zero, so the storage serves the next reconciliation.
    m_entering.setSizeWithinCapacity(0);
    while (ancestor->m_lexicalScope != location.m_scope) {
        if (location.m_scope == nullptr) {
            // Only a plan that breaks its own links gets here.
            return m_context.reportError(m_context.m_currentNode,
                                         String("Instruction scope lies outside its function"));
        }
        // The live side climbs while it is at least as deep as the target side. Say block A lies
        // in the function scope F, and the target B lies in C, also in F, with depths F 0, A 1, C
        // 1, B 2. B is noted first, since A is less deep; then A is left for F; then C is noted,
        // and both sides meet at F.
        if (ancestor != &m_functionScope && ancestor->m_lexicalScope->m_depth >= location.m_scope->m_depth) {
            ancestor = ancestor->m_parent;
        } else {
            m_entering.pushBack(location);
            // The parent location carries the block's place in its enclosing scope with its own
            // declaration count, so the outer scopes are brought to the state that holds where the
            // block stands.
            location = location.m_scope->m_parentLocation;
        }
    }
    // Leaving has to come before the declarations below, since it makes the common ancestor
    // current and they are performed there.
    leaveTo(ancestor);
    if (!m_context.performDeclarations(*m_current, location.m_declarationCount)) {
        return 0;
    }
    // m_entering runs from the innermost scope outwards, so it is read backwards: in the example C
    // is entered before B, and enterBlock links each new scope under the one just made current.
    for (size_t index = m_entering.getSize(); index > 0; --index) {
        const RuntimeLocation& entered = m_entering.m_data[index - 1];
        if (!m_context.performDeclarations(*enterBlock(entered.m_scope), entered.m_declarationCount)) {
            return 0;
        }
    }
    return 1;
}

// Each declarator comes into effect, then gets its initialiser: a later
// declarator of the same declaration sees the earlier one's value.
bool_t RuntimeCallFrame::declare(const RuntimeInstruction& p_instruction)
{
    // For "int a = 1, b = a;" with 2 declarations visible and an end of 4, count 3 brings a into
    // effect and initialises it, then count 4 does the same for b. The loop advances because
    // performDeclarations raises m_visibleDeclarations.
    RuntimeScope& scope = *m_current;
    const RuntimeLexicalScope* lexical = scope.m_lexicalScope;
    while (scope.m_visibleDeclarations < p_instruction.m_declarationEnd) {
        const uint64_t count = scope.m_visibleDeclarations + 1;
        if (!m_context.performDeclarations(scope, count)) {
            return 0;
        }
        // performDeclarations has checked the count against the scope.
        const RuntimeLocalDeclaration& declaration = lexical->m_declarations.m_data[count - 1];
        const VariableDeclaratorASTNode* declarator = vek_asAnsiCVariableDeclarator(declaration.m_declarator);
        const TypeNameASTNode* specifiers = declaration.m_specifiers;
        // Static and extern declarators are passed over, because an initialiser run here would
        // store its value again each time control reached the declaration, while a static must
        // keep its value between calls.
        if (declarator == nullptr || declarator->m_init == nullptr ||
            (specifiers != nullptr && (specifiers->m_isStatic || specifiers->m_isExtern))) {
            continue;
        }
        const String* name = vek_ansiCDeclaredName(declarator->m_name);
        // Only this scope's own variables are searched, so an outer variable of the same name
        // cannot receive the initialiser.
        auto found = name != nullptr ? scope.m_variables.find(*name) : scope.m_variables.end();
        if (found == scope.m_variables.end()) {
            return m_context.reportError(
                m_context.m_currentNode,
                runtime_call_frame_detail::quoted("Unsupported declaration of '", name != nullptr ? *name : String(),
                                                  "'"));
        }
        if (!m_context.initializeObject(declarator->m_init, found->m_second, scope)) {
            return 0;
        }
    }
    return 1;
}

// Picks the instruction to continue at: the first case equal to the value, else default, else the
// instruction after this one in the plan.
bool_t RuntimeCallFrame::selectSwitchLabel(const RuntimeInstruction& p_instruction, const RuntimeInstruction*& p_next)
{
    const ASTNode* node = p_instruction.m_node;
    if (node == nullptr || node->getStoredKind() != VEK_AST_NODE_KIND_SWITCH_STATEMENT) {
        return m_context.reportError(m_context.m_currentNode, String("Expected an integer switch value"));
    }
    const SwitchStatementASTNode* statement = static_cast<const SwitchStatementASTNode*>(node);
    uint64_t number = 0;
    {
        // The inner block ends the controlling value once its number is taken, before any label is
        // looked at.
        RuntimeValue value;
        if (!m_context.evaluateExpression(statement->m_discriminant, *m_current, value)) {
            return 0;
        }
        if (!runtime_call_frame_detail::promoteSwitchValue(value, number)) {
            return m_context.reportError(m_context.m_currentNode, String("Expected an integer switch value"));
        }
    }
    p_next = p_instruction.m_next;
    for (auto it = statement->m_cases.begin(); it != statement->m_cases.end(); ++it) {
        // Each label examined costs a step on top of the switch's own, so a match at the third
        // label is charged 3 more.
        if (!m_context.consumeSteps(1)) {
            return 0;
        }
        const ASTNode* labelNode = *it;
        auto found = m_plan.m_cases.end();
        if (labelNode != nullptr && labelNode->getStoredKind() == VEK_AST_NODE_KIND_SWITCH_CASE &&
            !m_plan.m_cases.isEmpty()) {
            // Labels are keyed by their node and not by their number, so a nested switch that
            // repeats a case value keeps its own targets.
            found = m_plan.m_cases.find(static_cast<const SwitchCaseASTNode*>(labelNode));
        }
        if (found == m_plan.m_cases.end()) {
            return m_context.reportError(m_context.m_currentNode, String("Missing switch label in the function body"));
        }
        const SwitchCaseASTNode* label = static_cast<const SwitchCaseASTNode*>(labelNode);
        // A label without a test is the default. It is only remembered, because a case written
        // after it may still match: with default first and case 3 second, the value 3 ends at case
        // 3.
        if (label->m_test == nullptr) {
            p_next = found->m_second;
            continue;
        }
        if (!label->m_hasCaseValue) {
            return m_context.reportError(m_context.m_currentNode,
                                         String("Case label value could not be resolved by the parser"));
        }
        if (label->m_caseValue == number) {
            p_next = found->m_second;
            return 1;
        }
    }
    return 1;
}

// The labels belong to this function's plan, so a goto cannot leave the function. Entering or
// leaving blocks for the jump is left to reconcile at the target instruction.
bool_t RuntimeCallFrame::findLabel(const RuntimeInstruction& p_instruction, const RuntimeInstruction*& p_next)
{
    const String* name = vek_ansiCDeclaredName(p_instruction.m_node);
    auto found = name != nullptr ? m_plan.m_labels.find(*name) : m_plan.m_labels.end();
    if (found == m_plan.m_labels.end()) {
        return m_context.reportError(
            m_context.m_currentNode,
            runtime_call_frame_detail::quoted("Unknown label '", name != nullptr ? *name : String(), "'"));
    }
    p_next = found->m_second;
    return 1;
}

bool_t RuntimeCallFrame::run(const ASTNode* p_saved, RuntimeValue& p_result)
{
    const RuntimeInstruction* instruction = m_plan.m_entry;
    while (instruction != nullptr) {
        const RuntimeInstruction& current = *instruction;
        // An instruction with no node or no line leaves the current node at p_saved, so its errors
        // are reported there.
        if (current.m_node != nullptr && current.m_node->m_line != 0) {
            m_context.m_currentNode = current.m_node;
        }
        // The step is charged before any scope changes, and for every kind of instruction, so even
        // a loop with an empty body runs into the budget.
        if (!m_context.consumeSteps(1) || !reconcile(current.m_location)) {
            return 0;
        }
        const RuntimeInstruction* next = current.m_next;
        switch (current.m_kind) {
        case RUNTIME_INSTRUCTION_KIND_BRANCH: {
            bool_t truth = 0;
            if (!m_context.evaluateCondition(current.m_node, *m_current, truth)) {
                return 0;
            }
            if (!truth) {
                next = current.m_alternative;
            }
            break;
        }
        case RUNTIME_INSTRUCTION_KIND_SWITCH:
            if (!selectSwitchLabel(current, next)) {
                return 0;
            }
            break;
        case RUNTIME_INSTRUCTION_KIND_GOTO:
            if (!findLabel(current, next)) {
                return 0;
            }
            break;
        case RUNTIME_INSTRUCTION_KIND_DECLARE:
            if (!declare(current)) {
                return 0;
            }
            break;
        case RUNTIME_INSTRUCTION_KIND_EVALUATE: {
            RuntimeValue discarded;
            if (!m_context.evaluateIntoNewValue(current.m_node, *m_current, discarded)) {
                return 0;
            }
            break;
        }
        case RUNTIME_INSTRUCTION_KIND_RETURN:
            if (current.m_node == nullptr) {
                runtime_call_frame_detail::makeEmptyValue(p_result);
                return 1;
            }
            // The block scopes are still live while the returned expression is evaluated, so it
            // can read locals; they end later, in the destructor.
            p_result.reset();
            return m_context.evaluateIntoNewValue(current.m_node, *m_current, p_result);
        case RUNTIME_INSTRUCTION_KIND_UNSUPPORTED:
            return m_context.reportError(
                m_context.m_currentNode,
                runtime_call_frame_detail::quoted(
                    "Unsupported statement '",
                    current.m_node != nullptr ? current.m_node->getClassName() : String("ASTNode"), "' in C script"));
        // The remaining kinds have no action of their own: the step, the scope change and the move
        // to m_next are their whole effect.
        default:
            break;
        }
        // A failing instruction returns before this point, which leaves m_currentNode at the place
        // of the error.
        m_context.m_currentNode = p_saved;
        instruction = next;
    }
    // The end of the body.
    runtime_call_frame_detail::makeEmptyValue(p_result);
    return 1;
}

}  // namespace vek
