// The expression evaluator: one step and the current position per node,
// then the node's own rule. Identifiers, assignments, binary, logical and
// conditional operators, sequences, sizeof and conditions live here; the
// other node kinds have files of their own.
#include <cstdint>
#include <utility>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_expressions_detail {

// One evaluation in progress: counted against the nesting bound, and the
// position put back when it ends.
struct CurrentNodeGuard {
    // The depth goes up even when enter() then refuses, because the destructor takes it down again
    // in any case. Returning early after a failed enter() therefore leaves the count balanced.
    CurrentNodeGuard(RuntimeContext& p_context, const ASTNode* p_node)
        : m_context(p_context), m_saved(p_context.m_currentNode)
    {
        // A node without a line number leaves the enclosing node as the current position, so an
        // error inside it is still reported at a line that exists.
        if (p_node != nullptr && p_node->m_line != 0) {
            p_context.m_currentNode = p_node;
        }
        ++p_context.m_evaluationDepth;
    }
    ~CurrentNodeGuard()
    {
        --m_context.m_evaluationDepth;
        m_context.m_currentNode = m_saved;
    }
    // False after reporting the bound.
    bool_t enter()
    {
        // The constructor has already counted this evaluation, so a bound of N lets N nested
        // evaluations run and refuses the one after them.
        return m_context.m_evaluationDepth <= VEK_RUNTIME_MAX_EVALUATION_DEPTH ||
               vek_reportRuntimeExpressionError(m_context, "Runtime expression nesting limit exceeded");
    }
    // A copy would lower the depth a second time when it ends.
    CurrentNodeGuard(const CurrentNodeGuard&) = delete;
    CurrentNodeGuard& operator=(const CurrentNodeGuard&) = delete;

    RuntimeContext& m_context;
    // The position of the enclosing evaluation, which is current again once this guard ends.
    const ASTNode* m_saved;
};

// The heap block an assignment target lies in, so that a right side that
// frees or moves the block is noticed before the store.
struct TargetBlock {
    uint64_t m_blockId = 0;
    // Null when the target does not lie in a heap block. Otherwise it is compared by address and
    // never read through, because the block may be gone by the time of the check.
    const RuntimeVariable* m_root = nullptr;
};

// Climbs to the outermost object holding the target and looks up its address id among the heap
// blocks. A match on the id alone is not enough: the entry must hold this very object. An empty
// result means there is nothing to check later.
TargetBlock findTargetBlock(RuntimeContext& p_context, const RuntimeVariable& p_target)
{
    // Without heap blocks there is no block to lie in.
    if (p_context.m_heapBlocks.m_size == 0) {
        return TargetBlock();
    }
    const RuntimeVariable* root = &p_target;
    // A member or element is not itself in the heap table; the object at the top of its parent
    // chain may be.
    while (root->m_parent != nullptr) {
        root = root->m_parent;
    }
    TargetBlock block;
    // Id 0 never belongs to a block, since createBlock raises the id counter before using it and
    // refuses to let it wrap.
    if (root->m_addressId == 0) {
        return block;
    }
    auto found = p_context.m_heapBlocks.find(static_cast<unsigned long>(root->m_addressId));
    if (found != p_context.m_heapBlocks.end() && &found->m_second.m_object == root) {
        block.m_blockId = root->m_addressId;
        block.m_root = root;
    }
    return block;
}

// False after reporting when the target's heap block ended meanwhile.
bool_t checkTargetBlock(RuntimeContext& p_context, const TargetBlock& p_block)
{
    // The target was not in a heap block when it was resolved, so the right side cannot have ended
    // one under it.
    if (p_block.m_root == nullptr) {
        return 1;
    }
    // The lookup is repeated from the saved id, without touching the old target. After p[0] =
    // (free(p), 1) the id is no longer in the table. A realloc that moved the block gave the new
    // one another id, so that is noticed too.
    auto found = p_context.m_heapBlocks.find(static_cast<unsigned long>(p_block.m_blockId));
    if (found != p_context.m_heapBlocks.end() && &found->m_second.m_object == p_block.m_root) {
        return 1;
    }
    return p_context.reportError(p_context.m_currentNode,
                                 String("Pointer refers to storage whose lifetime has ended"));
}

[[gnu::noinline]] bool_t evaluateIdentifier(RuntimeContext& p_context, const ASTNode* p_expression,
                                            RuntimeScope& p_scope, RuntimeValue& p_value)
{
    const IdentifierExpressionASTNode* node = static_cast<const IdentifierExpressionASTNode*>(p_expression);
    // An enumerator carries its number in the node, so no scope is searched for it.
    if (node->m_hasEnumValue) {
        vek_setRuntimeIntValue(p_value, node->m_enumValue);
        return 1;
    }
    if (RuntimeVariable* found = vek_findNamedVariable(p_context, node, node->m_name, p_scope)) {
        // What resolveLvalue would find again, with its const flag.
        return p_context.readObject(*found, p_value, found->m_isConst);
    }
    // Functions come after variables, so a variable in scope hides a function of the same name.
    if (p_context.resolveFunctionDesignator(node->m_name, p_scope, p_value)) {
        return 1;
    }
    bool_t isConst = 0;
    // What is neither enumerator, named variable nor function goes through the general lookup. A
    // null result ends the evaluation with failure.
    RuntimeVariable* object = p_context.resolveLvalue(node, p_scope, isConst);
    return object != nullptr && p_context.readObject(*object, p_value, isConst);
}

// The store of an assignment once its right side is known.
[[gnu::noinline]] bool_t finishAssignment(RuntimeContext& p_context, const String& p_operator,
                                          RuntimeVariable& p_target, const RuntimeValue& p_right,
                                          RuntimeValue& p_value)
{
    const size_t length = p_operator.getLength();
    // Plain assignment stores the right side without reading the target, so the target may still
    // be uninitialised.
    if (length == 1 && p_operator.getData()[0] == '=') {
        return p_context.assignObject(p_target, p_right, &p_value);
    }
    // What remains must be a compound operator: at least one character followed by '='.
    if (length < 2 || p_operator.getData()[length - 1] != '=') {
        return vek_reportRuntimeExpressionError(p_context, "Invalid assignment operator");
    }
    RuntimeValue current;
    // The old value is read after the right side has run. With x at 1, x += f() gives 7 if f sets
    // x to 5 and returns 2.
    if (!p_context.readObject(p_target, current, 0)) {
        return 0;
    }
    RuntimeValue combined;
    // Dropping the last character leaves the binary operator: "+=" becomes "+" and "<<=" becomes
    // "<<". An error from the operator leaves the target unchanged.
    if (!p_context.applyBinaryOperator(String(p_operator.getData(), length - 1), current, p_right, combined)) {
        return 0;
    }
    return p_context.assignObject(p_target, combined, &p_value);
}

// Needed here because evaluateAssignment uses it, while its definition depends on findRule, which
// in turn returns evaluateAssignment.
bool_t evaluateOperand(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                       RuntimeOperandValue& p_value, int32_t& p_number);

// Resolves the target first, then runs the right side, then checks that the target still exists,
// and stores last. The target reference is held across arbitrary script code, which is why the
// check has to stand between the right side and the store.
[[gnu::noinline]] bool_t evaluateAssignment(RuntimeContext& p_context, const ASTNode* p_expression,
                                            RuntimeScope& p_scope, RuntimeValue& p_value)
{
    const AssignmentExpressionASTNode* node = static_cast<const AssignmentExpressionASTNode*>(p_expression);
    RuntimeVariable* target = p_context.resolveWritableLvalue(node->m_left, p_scope);
    if (target == nullptr) {
        return 0;
    }
    // Must be taken before the right side runs, while the target is certain to exist.
    const TargetBlock block = findTargetBlock(p_context, *target);
    // An int right side is taken as a binary operator's operand is.
    RuntimeOperandValue right;
    // Holds the right side when evaluateOperand took the int shortcut; right.isMade() tells which
    // of the two is filled.
    int32_t number = 0;
    if (!evaluateOperand(p_context, node->m_right, p_scope, right, number) || !checkTargetBlock(p_context, block)) {
        return 0;
    }
    const String& op = node->m_operator;
    // An int going into a plain '=' is stored without building a value record for it. Compound
    // operators take the longer way, as they need the old value as well.
    if (!right.isMade() && op.getLength() == 1 && op.getData()[0] == '=') {
        return p_context.assignInt(*target, number, &p_value);
    }
    // getOrMakeInt gives the evaluated value, or builds one from number when the shortcut left the
    // record empty.
    return finishAssignment(p_context, op, *target, right.getOrMakeInt(number), p_value);
}

// Returns a function pointer that callers call at once with the same node; the rules cast that
// node without checking, so the two must not be mixed.
RuntimeExpressionRule* findRule(const ASTNode* p_node);


// The int of an operand that is an int literal, or an identifier naming an
// initialised int object outside any aggregate, as its rule would read it;
// false for anything else, with nothing done.
bool_t findIntOperand(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope, int32_t& p_number)
{
    const ASTNodeKindEnum kind = p_node->getStoredKind();
    if (kind == VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        const RuntimeLexicalScope* lexical = p_scope.m_lexicalScope;
        // Int literals are looked up in the table of resolved nodes of the lexical scope, so their
        // text is not parsed again here. A literal that is not listed there as an int is left to
        // its rule.
        const RuntimeResolvedNode* resolved = lexical != nullptr ? lexical->m_resolved.find(p_node) : nullptr;
        if (resolved == nullptr || resolved->m_kind != RUNTIME_RESOLVED_NODE_KIND_INT_LITERAL) {
            return 0;
        }
        p_number = resolved->m_intValue;
        return 1;
    }
    if (kind != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return 0;
    }
    const IdentifierExpressionASTNode* identifier = static_cast<const IdentifierExpressionASTNode*>(p_node);
    // Left to evaluateIdentifier, which reads the number from the node.
    if (identifier->m_hasEnumValue) {
        return 0;
    }
    const RuntimeVariable* object = vek_findNamedVariable(p_context, identifier, identifier->m_name, p_scope);
    // Arrays, and members or elements of another object, need the full read of their rule.
    if (object == nullptr || object->m_isArray || object->m_parent != nullptr) {
        return 0;
    }
    const RuntimeScalarCell& cell = object->m_cell;
    // An uninitialised int is refused as well, so that its read goes through readObject as any
    // other does. p_number is written after these tests, so a refusal leaves it untouched.
    if (cell.m_builtinType != VEK_ANSI_C_BUILTIN_TYPE_INT || !cell.m_isInitialised || cell.m_isPointer ||
        cell.m_declaredSignature != nullptr || cell.m_aggregateId != 0) {
        return 0;
    }
    p_number = cell.m_intValue;
    return 1;
}

// One operand of a binary operator, charged and positioned as the evaluator
// does it: with the shortcuts an int operand gives p_number and leaves
// p_value empty; any other is evaluated into p_value, made for it.
bool_t evaluateOperand(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                       RuntimeOperandValue& p_value, int32_t& p_number)
{
    // Lives until the rule has returned, so operands nested inside this one count on top of it.
    CurrentNodeGuard position(p_context, p_node);
    // The step is charged before the shortcut is tried. An int operand therefore costs the same
    // one step whichever way it is taken, and step limits do not depend on m_takeShortcuts.
    if (!position.enter() || !p_context.consumeSteps(1)) {
        return 0;
    }
    // Must come before findIntOperand and findRule, which both read the node.
    if (p_node == nullptr) {
        return vek_reportRuntimeExpressionError(p_context, "Missing expression");
    }
    if (p_context.m_takeShortcuts && findIntOperand(p_context, p_node, p_scope, p_number)) {
        return 1;
    }
    // Making the record is what tells the caller that p_number is not in use. The caller has to
    // pass p_value empty, or isMade() would be true after the shortcut too.
    return findRule(p_node)(p_context, p_node, p_scope, p_value.make());
}

// Evaluates left, then right, and stops at the first failure. For 7 - 3 neither operand gets a
// record: 7 and 3 arrive as plain numbers and the int operator writes its result straight to
// p_value.
[[gnu::noinline]] bool_t evaluateBinary(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope& p_scope,
                                        RuntimeValue& p_value)
{
    const BinaryExpressionASTNode* node = static_cast<const BinaryExpressionASTNode*>(p_expression);
    RuntimeOperandValue left;
    RuntimeOperandValue right;
    int32_t leftNumber = 0;
    int32_t rightNumber = 0;
    if (!evaluateOperand(p_context, node->m_left, p_scope, left, leftNumber) ||
        !evaluateOperand(p_context, node->m_right, p_scope, right, rightNumber)) {
        return 0;
    }
    // Two ints: the operator's int shortcut, as the arithmetic takes it.
    if (!left.isMade() && !right.isMade() && vek_applyRuntimeIntOperator(node->m_operator, leftNumber, rightNumber, p_value)) {
        return 1;
    }
    // Reached when an operand is not a plain int or the int shortcut declined the operator. In a
    // mix such as an int and a double, the int side gets its value record here.
    return p_context.applyBinaryOperator(node->m_operator, left.getOrMakeInt(leftNumber),
                                         right.getOrMakeInt(rightNumber), p_value);
}

// Short-circuits through evaluateCondition. For 0 && f() the left side settles the result and f is
// not called; for 0 || 5 the right side is tested and decides.
[[gnu::noinline]] bool_t evaluateLogical(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope& p_scope,
                                         RuntimeValue& p_value)
{
    const LogicalExpressionASTNode* node = static_cast<const LogicalExpressionASTNode*>(p_expression);
    bool_t truth = 0;
    if (!p_context.evaluateCondition(node->m_left, p_scope, truth)) {
        return 0;
    }
    // An operator other than "&&" is handled as "||".
    const bool_t isAnd = node->m_operator == "&&";
    // The right side is needed while the left has not settled the outcome: true for "&&", false
    // for "||". Its truth then replaces the left one.
    if ((isAnd && truth) || (!isAnd && !truth)) {
        if (!p_context.evaluateCondition(node->m_right, p_scope, truth)) {
            return 0;
        }
    }
    // The result is the int 1 or 0, not an operand's value: 3 && 5 gives 1.
    vek_setRuntimeIntValue(p_value, truth ? 1 : 0);
    return 1;
}

[[gnu::noinline]] bool_t convertConditional(RuntimeContext& p_context, uint32_t p_type, RuntimeValue& p_value)
{
    // An int value converts to int as itself, with int's code.
    if (p_context.m_takeShortcuts && p_type == VEK_ANSI_C_BUILTIN_TYPE_INT && vek_isRuntimeIntValue(p_value)) {
        p_value.setInt(p_value.m_intValue, VEK_ANSI_C_BUILTIN_TYPE_INT);
        return 1;
    }
    // The conversion goes into a separate value, so p_value is not overwritten while it is still
    // being read.
    RuntimeValue converted;
    if (!p_value.convertTo(p_type, converted)) {
        return vek_reportRuntimeExpressionError(p_context, "Invalid conditional arithmetic conversion");
    }
    p_value = std::move(converted);
    return 1;
}

// Runs one branch and leaves the other without side effects. When m_resultType is double, c ? 1 :
// 2.5 gives 1 as a double if c is true, so the type does not depend on the branch taken.
[[gnu::noinline]] bool_t evaluateConditional(RuntimeContext& p_context, const ASTNode* p_expression,
                                             RuntimeScope& p_scope, RuntimeValue& p_value)
{
    const ConditionalExpressionASTNode* node = static_cast<const ConditionalExpressionASTNode*>(p_expression);
    bool_t truth = 0;
    if (!p_context.evaluateCondition(node->m_test, p_scope, truth) ||
        !p_context.evaluateExpression(truth ? node->m_consequent : node->m_alternate, p_scope, p_value)) {
        return 0;
    }
    // A result type of 0 means that the branch's value stands as it is, without arithmetic
    // conversion.
    return node->m_resultType == 0 || convertConditional(p_context, node->m_resultType, p_value);
}

[[gnu::noinline]] bool_t evaluateSequence(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope& p_scope,
                                          RuntimeValue& p_value)
{
    const SequenceExpressionASTNode* node = static_cast<const SequenceExpressionASTNode*>(p_expression);
    for (const ASTNode* expression : node->m_expressions) {
        // The expressions share p_value, and evaluateExpression resets it before each one, so the
        // last value is what remains: (a, b, 3) gives 3. A failure stops the sequence there.
        if (!p_context.evaluateExpression(expression, p_scope, p_value)) {
            return 0;
        }
    }
    return 1;
}

// Uses the size stored in the node and never evaluates the operand, so sizeof(i++) leaves i alone.
[[gnu::noinline]] bool_t evaluateSizeof(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope&,
                                        RuntimeValue& p_value)
{
    const SizeofExpressionASTNode* node = static_cast<const SizeofExpressionASTNode*>(p_expression);
    if (!node->m_hasSize) {
        return vek_reportRuntimeExpressionError(p_context, "sizeof value is unavailable");
    }
    // The result has type size_t, not int, which matters to the conversions of the operator it
    // feeds.
    p_value = RuntimeValue::fromInteger(vek_makeAnsiCIntegerConstant(node->m_size, VEK_ANSI_C_BUILTIN_TYPE_SIZE_T));
    return 1;
}

[[gnu::noinline]] void resetValue(RuntimeValue& p_value) { p_value.reset(); }

// The truth of a value already evaluated.
[[gnu::noinline]] bool_t testValue(RuntimeContext& p_context, const RuntimeValue& p_value, bool_t& p_truth)
{
    // An int number is true when it is not 0, as its payload tells.
    if (p_context.m_takeShortcuts && vek_isRuntimeIntValue(p_value)) {
        p_truth = p_value.m_intValue != 0;
        return 1;
    }
    // A function value is true when it names a function. This test comes before the pointer test,
    // because such a value is judged by its name and not by an object id.
    if (p_value.m_declaredSignature != nullptr) {
        p_truth = p_value.m_functionName != nullptr;
        return 1;
    }
    // For a null pointer p_truth is left as it came, so the caller must have set it to 0, as
    // evaluateCondition does. A pointer with an id must still resolve; one to ended storage fails
    // the evaluation instead of counting as true.
    if (p_value.m_isPointer) {
        if (p_value.m_pointer.m_objectId == 0) {
            return 1;
        }
        if (p_context.resolvePointer(p_value.m_pointer, 0) == nullptr) {
            return 0;
        }
        p_truth = 1;
        return 1;
    }
    // A type without an arithmetic rank has no number to compare.
    if (vek_getAnsiCBuiltinTypeLayout(vek_getRuntimeNumberType(p_value)).m_rank == VEK_ANSI_C_RANK_NONE) {
        return vek_reportRuntimeExpressionError(p_context, "Condition requires a numeric value");
    }
    // The comparison is made in long double, so 0.5 is true and not cut to 0 first.
    p_truth = vek_getRuntimeNumberPayload(p_value) != 0.0L;
    return 1;
}

// Adapts the call evaluator to the common signature of the rules, so that findRule can return it.
[[gnu::noinline]] bool_t evaluateCall(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope& p_scope,
                                      RuntimeValue& p_value)
{
    return vek_evaluateCallExpression(p_context, static_cast<const CallExpressionASTNode*>(p_expression), p_scope,
                                      p_value);
}

[[gnu::noinline]] bool_t evaluateLiteral(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope& p_scope,
                                         RuntimeValue& p_value)
{
    const RuntimeLexicalScope* lexical = p_scope.m_lexicalScope;
    if (p_context.m_takeShortcuts && lexical != nullptr) {
        // The table is keyed by the node itself, so two literals with the same text have separate
        // entries.
        const RuntimeResolvedNode* resolved = lexical->m_resolved.find(p_expression);
        if (resolved != nullptr && resolved->m_kind == RUNTIME_RESOLVED_NODE_KIND_INT_LITERAL) {
            // The evaluator has just reset the value.
            p_value.m_intValue = resolved->m_intValue;
            // These two fields are all that is written, so a pointer flag or signature left from
            // an earlier value would survive. The value has to arrive empty, either reset or newly
            // made.
            p_value.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
            return 1;
        }
    }
    // Takes the literals that are not ints, and all of them when shortcuts are off.
    return vek_evaluateRuntimeLiteral(p_context, p_expression, p_value);
}

[[gnu::noinline]] bool_t reportUnsupported(RuntimeContext& p_context, const ASTNode* p_expression, RuntimeScope&,
                                           RuntimeValue&)
{
    return vek_reportRuntimeQuotedError(p_context, "Unsupported expression '", p_expression->getClassName(),
                                        "' in C script");
}

// The rule of a node.
RuntimeExpressionRule* findRule(const ASTNode* p_node)
{
    // The kind picks the rule, and the rule casts the node to that kind's type without a check. A
    // new kind needs its case and a rule that casts to the matching node type.
    switch (p_node->getStoredKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return &evaluateIdentifier;
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
        return &evaluateLiteral;
    case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION:
        return &evaluateAssignment;
    case VEK_AST_NODE_KIND_CALL_EXPRESSION:
        return &evaluateCall;
    case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION:
        return &evaluateSequence;
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        // Unary operators have several rules, so the node itself is needed to choose among them.
        return vek_findRuntimeUnaryRule(p_node);
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION:
        return &evaluateBinary;
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
        return &evaluateConditional;
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        return &vek_evaluateRuntimeCastExpression;
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        return &vek_evaluateRuntimeMemberExpression;
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION:
        return &evaluateLogical;
    case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
        return &evaluateSizeof;
    // A kind without a case still gets a function that can be called, and that function reports
    // the error.
    default:
        return &reportUnsupported;
    }
}

// A condition that is a binary operator: the evaluator's round for the
// node, then its operands; two ints give the truth of the int result
// without a value record, anything else the operator's value, tested once
// the node's evaluation has ended, as a condition's value is.
[[gnu::noinline]] bool_t testBinaryCondition(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                             bool_t& p_truth)
{
    const BinaryExpressionASTNode* node = static_cast<const BinaryExpressionASTNode*>(p_node);
    // Declared outside the inner block because it is tested after the guard in there has ended.
    RuntimeOperandValue result;
    {
        CurrentNodeGuard position(p_context, p_node);
        if (!position.enter() || !p_context.consumeSteps(1)) {
            return 0;
        }
        RuntimeOperandValue left;
        RuntimeOperandValue right;
        int32_t leftNumber = 0;
        int32_t rightNumber = 0;
        // Both operands are evaluated before any test, left first; "&&" and "||" are a different
        // node kind and do not come here.
        if (!evaluateOperand(p_context, node->m_left, p_scope, left, leftNumber) ||
            !evaluateOperand(p_context, node->m_right, p_scope, right, rightNumber)) {
            return 0;
        }
        int32_t number = 0;
        if (!left.isMade() && !right.isMade() &&
            vek_applyRuntimeIntOperatorNumber(node->m_operator, leftNumber, rightNumber, number)) {
            // For i < 10 with i at 3 the operator gives 1, so the condition is true and no value
            // record was made.
            p_truth = number != 0;
            return 1;
        }
        if (!p_context.applyBinaryOperator(node->m_operator, left.getOrMakeInt(leftNumber),
                                           right.getOrMakeInt(rightNumber), result.make())) {
            return 0;
        }
    }
    // The guard has put the outer position back by now, so an error in the test is reported at the
    // enclosing node. The general way in evaluateCondition behaves the same. The result is certain
    // to be made here, as the other ways out of the block return.
    return testValue(p_context, result.get(), p_truth);
}

}  // namespace runtime_expressions_detail

// The entry for a value that may have been used before. It guards depth and position, charges one
// step, clears p_value and hands over to the node's rule, which comes back here for its
// subexpressions.
bool_t RuntimeContext::evaluateExpression(const ASTNode* p_node, RuntimeScope& p_scope, RuntimeValue& p_value)
{
    using namespace runtime_expressions_detail;
    CurrentNodeGuard position(*this, p_node);
    if (!position.enter() || !consumeSteps(1)) {
        return 0;
    }
    if (p_node == nullptr) {
        return vek_reportRuntimeExpressionError(*this, "Missing expression");
    }
    // Callers such as evaluateSequence pass the same value again and again, and some rules set
    // just a few of its fields.
    resetValue(p_value);
    return findRule(p_node)(*this, p_node, p_scope, p_value);
}

// Does the same as evaluateExpression without clearing p_value first, so the caller must pass a
// value that has just been constructed.
bool_t RuntimeContext::evaluateIntoNewValue(const ASTNode* p_node, RuntimeScope& p_scope, RuntimeValue& p_value)
{
    using namespace runtime_expressions_detail;
    CurrentNodeGuard position(*this, p_node);
    if (!position.enter() || !consumeSteps(1)) {
        return 0;
    }
    if (p_node == nullptr) {
        return vek_reportRuntimeExpressionError(*this, "Missing expression");
    }
    return findRule(p_node)(*this, p_node, p_scope, p_value);
}

bool_t RuntimeContext::evaluateCondition(const ASTNode* p_node, RuntimeScope& p_scope, bool_t& p_truth)
{
    // testValue relies on this for a null pointer, and it also gives p_truth a defined value when
    // the evaluation fails.
    p_truth = 0;
    // The shortcut casts the node to a binary expression, so the kind must be checked here first,
    // and the null check must come before that.
    if (m_takeShortcuts && p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_BINARY_EXPRESSION) {
        return runtime_expressions_detail::testBinaryCondition(*this, p_node, p_scope, p_truth);
    }
    // The value is new on each call, which is what evaluateIntoNewValue requires.
    RuntimeValue value;
    return evaluateIntoNewValue(p_node, p_scope, value) && runtime_expressions_detail::testValue(*this, value, p_truth);
}

bool_t vek_evaluateRuntimeOperand(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                  RuntimeOperandValue& p_value, int32_t& p_number)
{
    return runtime_expressions_detail::evaluateOperand(p_context, p_node, p_scope, p_value, p_number);
}

// Reports at the node now being evaluated and passes on reportError's result, so that a rule can
// return the call directly.
bool_t vek_reportRuntimeExpressionError(RuntimeContext& p_context, const char* p_text)
{
    return p_context.reportError(p_context.m_currentNode, String(p_text));
}

bool_t vek_reportRuntimeQuotedError(RuntimeContext& p_context, const char* p_first, const String& p_name,
                                    const char* p_last)
{
    String text(p_first);
    text += p_name;
    text += p_last;
    return p_context.reportError(p_context.m_currentNode, text);
}

// The type code is 0 here and not VEK_ANSI_C_BUILTIN_TYPE_INT, as a literal's is. Code that needs
// the type should ask vek_getRuntimeNumberType, as testValue does, and not compare the field.
void vek_setRuntimeIntValue(RuntimeValue& p_value, int32_t p_number) { p_value.setInt(p_number, 0); }

}  // namespace vek
