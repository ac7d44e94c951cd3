// The unary operators of C scripts: address and indirection, logical not,
// increments and decrements through the checked arithmetic, and the
// arithmetic operators on promoted integers and on floating values.
#include <cstdint>
#include <utility>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/runtime/vek_runtime_floating.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_unary_detail {

// A null node is accepted, so callers can pass an argument unchecked. The stored kind is tested
// before the cast, which would be invalid for another node type.
const UnaryExpressionASTNode* asUnary(const ASTNode* p_node, const char* p_operator)
{
    if (p_node == nullptr || p_node->getStoredKind() != VEK_AST_NODE_KIND_UNARY_EXPRESSION) {
        return nullptr;
    }
    const UnaryExpressionASTNode* unary = static_cast<const UnaryExpressionASTNode*>(p_node);
    return unary->m_operator == p_operator ? unary : nullptr;
}

[[gnu::noinline]] bool_t reportIndirection(RuntimeContext& p_context)
{
    return vek_reportRuntimeExpressionError(p_context, "Indirection requires a pointer");
}

[[gnu::noinline]] void setPointerValue(RuntimeValue& p_value, const RuntimePointer& p_pointer)
{
    p_value = RuntimeValue(p_pointer);
}

[[gnu::noinline]] bool_t evaluateAddressOf(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                           RuntimeValue& p_value)
{
    const ASTNode* argument = static_cast<const UnaryExpressionASTNode*>(p_node)->m_argument;
    // The address of a function is the function value itself.
    if (argument != nullptr && argument->getStoredKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        const String& name = static_cast<const IdentifierExpressionASTNode*>(argument)->m_name;
        // The variable lookup comes first, so a variable that shares a function's name hides it
        // and its address is taken further down. A name that is neither falls through to
        // evaluateAddress.
        if (vek_findNamedVariable(p_context, argument, name, p_scope) == nullptr &&
            p_context.resolveFunctionDesignator(name, p_scope, p_value)) {
            return 1;
        }
    }
    // &*p is p, without an access check.
    if (const UnaryExpressionASTNode* indirection = asUnary(argument, "*")) {
        // Only p is evaluated, never the object it points to, so &*p yields p even where reading
        // *p would fail. The result must still be a pointer or a function value.
        if (!p_context.evaluateExpression(indirection->m_argument, p_scope, p_value)) {
            return 0;
        }
        return p_value.m_isPointer || p_value.m_declaredSignature != nullptr ? 1 : reportIndirection(p_context);
    }
    RuntimePointer pointer;
    if (!p_context.evaluateAddress(argument, p_scope, pointer)) {
        return 0;
    }
    setPointerValue(p_value, pointer);
    return 1;
}

[[gnu::noinline]] bool_t readThroughPointer(RuntimeContext& p_context, RuntimeValue& p_operand, RuntimeValue& p_value)
{
    // A function value is marked by its signature, and indirection on it gives the same value, so
    // *f and **f both end as f. The operand is moved from, so the caller must not use it
    // afterwards.
    if (p_operand.m_declaredSignature != nullptr) {
        p_value = std::move(p_operand);
        return 1;
    }
    if (!p_operand.m_isPointer) {
        return reportIndirection(p_context);
    }
    RuntimeVariable* object = p_context.resolvePointer(p_operand.m_pointer, 1);
    // A null object ends the read with 0 and no further message here. The pointer's const flag
    // goes along with the read, where stepObject passes 0.
    return object != nullptr && p_context.readObject(*object, p_value, p_operand.m_pointer.m_isConst);
}

[[gnu::noinline]] bool_t evaluateIndirection(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                             RuntimeValue& p_value)
{
    RuntimeValue operand;
    return p_context.evaluateExpression(static_cast<const UnaryExpressionASTNode*>(p_node)->m_argument, p_scope,
                                        operand) &&
           readThroughPointer(p_context, operand, p_value);
}

// Read, add or subtract 1, store; the old value for a postfix operator.
[[gnu::noinline]] bool_t stepObject(RuntimeContext& p_context, const UnaryExpressionASTNode* p_node,
                                    RuntimeVariable& p_target, RuntimeValue& p_value)
{
    RuntimeValue current;
    if (!p_context.readObject(p_target, current, 0)) {
        return 0;
    }
    static const String s_plus("+");
    static const String s_minus("-");
    static const RuntimeValue s_one(1);
    RuntimeValue next;
    const String& text = p_node->m_operator;
    // vek_findRuntimeUnaryRule sends only ++ and -- here, so whatever is not ++ is taken as a
    // decrement.
    const bool_t increment = text.getLength() == 2 && text.getData()[0] == '+' && text.getData()[1] == '+';
    // The step is an ordinary binary + or - with an int 1, so it meets the same checks as that
    // expression written out, and nothing is stored if it fails.
    if (!p_context.applyBinaryOperator(increment ? s_plus : s_minus, current, s_one, next)) {
        return 0;
    }
    // A prefix operator takes its value from the assignment, not from next, which has the type of
    // the arithmetic: for a char c, c + 1 is an int in C, while ++c has the type of c.
    if (!p_node->m_postfix) {
        return p_context.assignObject(p_target, next, &p_value);
    }
    if (!p_context.assignObject(p_target, next, nullptr)) {
        return 0;
    }
    // The old value is handed out only after the store succeeded. With i at 5, i++ stores 6 and
    // yields 5, while ++i yields 6.
    p_value = std::move(current);
    return 1;
}

[[gnu::noinline]] bool_t evaluateStep(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                      RuntimeValue& p_value)
{
    const UnaryExpressionASTNode* unary = static_cast<const UnaryExpressionASTNode*>(p_node);
    // The lvalue is resolved once and the same object is then read and written, so side effects in
    // the operand happen once: a[i++]++ moves i by one.
    RuntimeVariable* target = p_context.resolveWritableLvalue(unary->m_argument, p_scope);
    return target != nullptr && stepObject(p_context, unary, *target, p_value);
}

// Unary +, - and ~ on a value already evaluated.
[[gnu::noinline]] bool_t applyArithmetic(RuntimeContext& p_context, const String& p_operator, RuntimeValue& p_operand,
                                         RuntimeValue& p_value)
{
    const uint32_t type = vek_getRuntimeNumberType(p_operand);
    const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(type).m_rank;
    // The NONE rank must be ruled out before the integer test below, which has only an upper
    // bound.
    if (rank == VEK_ANSI_C_RANK_NONE) {
        return vek_reportRuntimeExpressionError(p_context, "Unary operator requires a numeric operand");
    }
    if (rank <= VEK_ANSI_C_RANK_LONG_LONG) {
        // Integers are promoted before the operator is applied. For an unsigned char holding 1,
        // promoted is int and ~ gives -2, not 254.
        const uint32_t promoted = vek_promoteAnsiCIntegerType(type);
        const AnsiCIntegerConstant x = vek_convertAnsiCIntegerConstant(promoted, p_operand.toInteger());
        if (x.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
            return vek_reportRuntimeExpressionError(p_context, "Unary operator requires a numeric operand");
        }
        // Negation is done as 0 - x in the promoted type, so negating the smallest int meets the
        // same overflow handling as that subtraction.
        if (p_operator == "-") {
            return p_context.applyBinaryOperator(p_operator,
                                                 RuntimeValue::fromInteger(vek_makeAnsiCIntegerConstant(0, promoted)),
                                                 RuntimeValue::fromInteger(x), p_value);
        }
        p_value = RuntimeValue::fromInteger(p_operator == "~" ? vek_makeAnsiCIntegerConstant(~x.m_value, promoted) : x);
        return 1;
    }
    if (p_operator == "~") {
        return vek_reportRuntimeExpressionError(p_context, "Operator '~' requires an int operand");
    }
    if (p_operator == "+") {
        p_value = std::move(p_operand);
        return 1;
    }
    // The sign is flipped directly, not by 0 - x as for integers: negating 0.0 has to give -0.0,
    // while 0.0 - 0.0 gives 0.0.
    const long double negated = -vek_getRuntimeNumberPayload(p_operand);
    RuntimeValue value;
    value.m_builtinType = type;
    if (type == VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE) {
        value.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
        value.m_longDoubleValue = negated;
    } else {
        // float and double share m_doubleValue, and m_builtinType tells them apart. A float is
        // narrowed first, so the double that stores it carries only float precision.
        value.m_kind = RUNTIME_C_VALUE_DOUBLE;
        value.m_doubleValue = type == VEK_ANSI_C_BUILTIN_TYPE_FLOAT
                                  ? static_cast<double>(vek_narrowRuntimeFloating<float>(negated))
                                  : vek_narrowRuntimeFloating<double>(negated);
    }
    p_value = std::move(value);
    return 1;
}

[[gnu::noinline]] bool_t evaluateArithmetic(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                            RuntimeValue& p_value)
{
    const UnaryExpressionASTNode* unary = static_cast<const UnaryExpressionASTNode*>(p_node);
    RuntimeValue operand;
    return p_context.evaluateExpression(unary->m_argument, p_scope, operand) &&
           applyArithmetic(p_context, unary->m_operator, operand, p_value);
}

[[gnu::noinline]] bool_t evaluateNot(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                     RuntimeValue& p_value)
{
    bool_t truth = 0;
    if (!p_context.evaluateCondition(static_cast<const UnaryExpressionASTNode*>(p_node)->m_argument, p_scope, truth)) {
        return 0;
    }
    // The result is an int whatever the operand's type: !7 gives 0.
    vek_setRuntimeIntValue(p_value, truth ? 0 : 1);
    return 1;
}

// Has the signature of the other rules, so the finder can return it instead of null. The error is
// thus raised when the expression is evaluated, not when its rule is looked up.
[[gnu::noinline]] bool_t reportUnsupportedOperator(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope&,
                                                   RuntimeValue&)
{
    return vek_reportRuntimeQuotedError(p_context, "Unsupported unary operator '",
                                        static_cast<const UnaryExpressionASTNode*>(p_node)->m_operator,
                                        "' in C script");
}

}  // namespace runtime_unary_detail

// Chooses by the operator text alone and does not return null. p_unary must be a unary node, as
// the cast is unchecked. An empty operator reaches the unsupported rule without data[0] being
// read.
RuntimeExpressionRule* vek_findRuntimeUnaryRule(const ASTNode* p_unary)
{
    using namespace runtime_unary_detail;
    // Told apart by length and characters.
    const String& text = static_cast<const UnaryExpressionASTNode*>(p_unary)->m_operator;
    const char* data = text.getData();
    if (text.getLength() == 1) {
        switch (data[0]) {
        case '&':
            return &evaluateAddressOf;
        case '*':
            return &evaluateIndirection;
        case '!':
            return &evaluateNot;
        case '+':
        case '-':
        case '~':
            return &evaluateArithmetic;
        default:
            break;
        }
    } else if (text.getLength() == 2 && data[0] == data[1] && (data[0] == '+' || data[0] == '-')) {
        return &evaluateStep;
    }
    return &reportUnsupportedOperator;
}

}  // namespace vek
