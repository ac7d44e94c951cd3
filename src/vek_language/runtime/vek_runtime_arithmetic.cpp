// The binary operators of the C script runtime on numbers and function
// values. Integer operators go through the parser's constant arithmetic so
// that constant and run-time expressions compute alike; every fault that C
// leaves undefined becomes a diagnostic before anything is computed.
#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/runtime/vek_runtime_floating.h"

namespace vek {

namespace runtime_arithmetic_detail {

// The operators the general integer path accepts. The logical operators && and || are not among
// them.
constexpr const char* kBinaryOperators[] = {"+",  "-",  "*", "/",  "%",  "<<", ">>", "&",
                                            "|",  "^",  "<", "<=", ">",  ">=", "==", "!="};

// Compares by text, one entry after the other. The integer path asks this before folding, so that
// a failed fold can then be put down to the operand values.
bool_t isBinaryOperator(const String& p_operator)
{
    for (const char* text : kBinaryOperators) {
        if (p_operator == text) {
            return 1;
        }
    }
    return 0;
}

// A null pointer constant: any integer number equal to 0.
bool_t isIntegerZero(const RuntimeValue& p_value)
{
    if (vek_getRuntimeNumberType(p_value) == VEK_ANSI_C_BUILTIN_TYPE_NONE) {
        return 0;
    }
    // Having a number type is not enough: a value whose integer form is not known is no null
    // pointer constant either.
    const AnsiCIntegerConstant integer = p_value.toInteger();
    return integer.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN && integer.m_value == 0;
}

// The width in bits that a shift count is measured against: a size of 4 bytes gives 32, and sizes
// of 8 bytes or more are held at 64.
uint64_t getBitWidth(uint32_t p_type)
{
    const uint64_t size = vek_getAnsiCBuiltinTypeLayout(p_type).m_size;
    return size >= 8 ? 64 : 8 * size;
}

// One floating operator in F's precision; false for an operator without a
// floating form.
template <typename F>
bool_t applyFloatingOperator(const String& p_operator, F p_left, F p_right, F& p_number, bool_t& p_isTruth,
                             bool& p_truth)
{
    // Tells the caller which output was filled: arithmetic sets p_number, a comparison sets
    // p_truth. It is already 1 when an unknown operator returns 0, so the return value has to be
    // looked at first.
    p_isTruth = 0;
    if (p_operator == "+") {
        p_number = p_left + p_right;
    } else if (p_operator == "-") {
        p_number = p_left - p_right;
    } else if (p_operator == "*") {
        p_number = p_left * p_right;
    } else if (p_operator == "/") {
        // The caller refused a zero divisor.
        p_number = p_left / p_right;
    } else {
        p_isTruth = 1;
        // With a NaN on either side only != is true, as usual for IEEE numbers.
        if (p_operator == "<") {
            p_truth = p_left < p_right;
        } else if (p_operator == "<=") {
            p_truth = p_left <= p_right;
        } else if (p_operator == ">") {
            p_truth = p_left > p_right;
        } else if (p_operator == ">=") {
            p_truth = p_left >= p_right;
        } else if (p_operator == "==") {
            p_truth = p_left == p_right;
        } else if (p_operator == "!=") {
            p_truth = p_left != p_right;
        } else {
            return 0;
        }
    }
    return 1;
}

// An operator on two values that promote to int, whose int result needs
// no diagnostic; false leaves the operands to the general path (overflow,
// zero divisors, shifts and unknown operators are found there).
bool_t applyIntOperatorNumber(const String& p_operator, int32_t p_left, int32_t p_right, int32_t& p_result)
{
    const char* text = p_operator.getData();
    const size_t length = p_operator.getLength();
    // Widened so that the sum, difference or product of two 32-bit values cannot overflow here;
    // the largest product is 2 to the power of 62. The range check at the end then decides whether
    // the result is still an int.
    const int64_t left = p_left;
    const int64_t right = p_right;
    int64_t number = 0;
    if (length == 1) {
        switch (text[0]) {
        case '+':
            number = left + right;
            break;
        case '-':
            number = left - right;
            break;
        case '*':
            number = left * right;
            break;
        case '/':
        case '%':
            // The range check below would catch INT32_MIN / -1, which is 2147483648, but not
            // INT32_MIN % -1, which is 0 in 64 bits. Both are left to the general path here.
            if (right == 0 || (right == -1 && left == INT32_MIN)) {
                return 0;
            }
            // Both round toward zero as in C: -7 / 2 is -3 and -7 % 2 is -1.
            number = text[0] == '/' ? left / right : left % right;
            break;
        case '<':
            number = left < right;
            break;
        case '>':
            number = left > right;
            break;
        // The widened operands repeat their sign bit, so the bitwise results stay within int: -1 ^
        // 5 is -6.
        case '&':
            number = left & right;
            break;
        case '|':
            number = left | right;
            break;
        case '^':
            number = left ^ right;
            break;
        default:
            return 0;
        }
    } else if (length == 2 && text[1] == '=') {
        switch (text[0]) {
        case '<':
            number = left <= right;
            break;
        case '>':
            number = left >= right;
            break;
        case '=':
            number = left == right;
            break;
        case '!':
            number = left != right;
            break;
        default:
            return 0;
        }
    } else {
        // The shifts << and >> end here, as their second character is not '='.
        return 0;
    }
    // 2147483647 + 1 gives 2147483648 and is refused. p_result is still untouched then, and the
    // general path can report the overflow.
    if (number < INT32_MIN || number > INT32_MAX) {
        return 0;
    }
    p_result = static_cast<int32_t>(number);
    return 1;
}

// The same as a value.
bool_t applyIntOperator(const String& p_operator, int32_t p_left, int32_t p_right, RuntimeValue& p_result)
{
    int32_t number = 0;
    if (!applyIntOperatorNumber(p_operator, p_left, p_right, number)) {
        return 0;
    }
    p_result.setInt(number, VEK_ANSI_C_BUILTIN_TYPE_INT);
    return 1;
}

}  // namespace runtime_arithmetic_detail

// Opens the int shortcut to other code. A result of 0 means "not computed", not "reported": no
// diagnostic has been issued, and the caller still has to take the general path.
bool_t vek_applyRuntimeIntOperator(const String& p_operator, int32_t p_left, int32_t p_right,
                                   RuntimeValue& p_result)
{
    return runtime_arithmetic_detail::applyIntOperator(p_operator, p_left, p_right, p_result);
}

bool_t vek_applyRuntimeIntOperatorNumber(const String& p_operator, int32_t p_left, int32_t p_right,
                                         int32_t& p_result)
{
    return runtime_arithmetic_detail::applyIntOperatorNumber(p_operator, p_left, p_right, p_result);
}

// Comparisons in C yield an int of 1 or 0, whatever the type of their operands.
RuntimeValue vek_makeRuntimeTruthValue(bool p_truth)
{
    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_INT;
    value.m_intValue = p_truth ? 1 : 0;
    value.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    return value;
}

// Sorts the operands into cases, and the order matters: plain ints, function values, other
// pointers, then integer and floating arithmetic by common type. Faults found here are reported at
// m_currentNode, and p_result is then left alone.
bool_t RuntimeContext::applyBinaryOperator(const String& p_operator, const RuntimeValue& p_left,
                                           const RuntimeValue& p_right, RuntimeValue& p_result)
{
    using namespace runtime_arithmetic_detail;
    // With m_takeShortcuts off, plain ints go through the folding path below as well.
    if (m_takeShortcuts && vek_isRuntimeIntValue(p_left) && vek_isRuntimeIntValue(p_right) &&
        applyIntOperator(p_operator, p_left.m_intValue, p_right.m_intValue, p_result)) {
        return 1;
    }
    // Function designators and function pointers: equality and null tests.
    const bool_t leftIsFunction = p_left.m_declaredSignature != nullptr;
    const bool_t rightIsFunction = p_right.m_declaredSignature != nullptr;
    if (leftIsFunction || rightIsFunction) {
        const bool_t isEquality = p_operator == "==" || p_operator == "!=";
        // Each side must be a function value or an integer zero. So f == g and f != 0 pass, while
        // f == 1 and f < g are reported.
        if (!isEquality || !(leftIsFunction || isIntegerZero(p_left)) ||
            !(rightIsFunction || isIntegerZero(p_right))) {
            return reportError(m_currentNode, String("Function pointers support equality comparisons and null tests"));
        }
        // An integer zero and a function value without a name both give a null name here and count
        // as null pointers. Two null names are equal, a null and a set name differ, and two set
        // names are compared by text, not by address.
        const String* leftName = leftIsFunction ? p_left.m_functionName : nullptr;
        const String* rightName = rightIsFunction ? p_right.m_functionName : nullptr;
        const bool equal =
            (leftName == nullptr && rightName == nullptr) ||
            (leftName != nullptr && rightName != nullptr && *leftName == *rightName);
        p_result = vek_makeRuntimeTruthValue(p_operator == "==" ? equal : !equal);
        return 1;
    }
    // Has to follow the function case, which compares names and must not reach the pointer
    // operator.
    if (p_left.m_isPointer || p_right.m_isPointer) {
        return applyPointerOperator(p_operator, p_left, p_right, p_result);
    }
    const uint32_t leftType = vek_getRuntimeNumberType(p_left);
    const uint32_t rightType = vek_getRuntimeNumberType(p_right);
    // A common type is sought only if both operands are numbers. Otherwise NONE goes on to the
    // rank check, which reports the operands.
    const uint32_t commonType = leftType != VEK_ANSI_C_BUILTIN_TYPE_NONE && rightType != VEK_ANSI_C_BUILTIN_TYPE_NONE
                                    ? vek_convertAnsiCArithmeticTypes(leftType, rightType)
                                    : VEK_ANSI_C_BUILTIN_TYPE_NONE;
    const uint32_t commonRank = vek_getAnsiCBuiltinTypeLayout(commonType).m_rank;
    if (commonRank == VEK_ANSI_C_RANK_NONE) {
        return reportError(m_currentNode, String("Arithmetic requires numeric operands"));
    }
    // The floating types rank above long long, so this one comparison separates integer from
    // floating arithmetic.
    if (commonRank <= VEK_ANSI_C_RANK_LONG_LONG) {
        const AnsiCIntegerConstant left = p_left.toInteger();
        const AnsiCIntegerConstant right = p_right.toInteger();
        if (left.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN || right.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
            // A code of an integer type on a floating payload.
            return reportError(m_currentNode, String("Arithmetic requires numeric operands"));
        }
        // Must come before the fold: a result that is not known could otherwise mean an unknown
        // operator as well as a fault in the values.
        if (!isBinaryOperator(p_operator)) {
            String text("Unsupported binary operator '");
            text += p_operator;
            text += "'";
            return reportError(m_currentNode, text);
        }
        // The operands keep their own types here; commonType has only chosen the integer path. A
        // shift, for one, depends on the promoted type of its left operand alone.
        const AnsiCIntegerConstant result = vek_foldAnsiCIntegerBinaryOperator(p_operator, left, right);
        if (result.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
            p_result = RuntimeValue::fromInteger(result);
            return 1;
        }
        // The fold does not say why it failed, so the reason is worked out from the operands. With
        // a 32-bit left operand, a count of 40 is not below 32 and the count is blamed; if a shift
        // by 3 was refused, the left value is.
        if (p_operator == "<<" || p_operator == ">>") {
            const uint64_t width = getBitWidth(vek_promoteAnsiCIntegerType(left.m_builtinType));
            return reportError(m_currentNode,
                               String(right.m_value < width ? "Invalid signed left shift" : "Invalid int shift count"));
        }
        if ((p_operator == "/" || p_operator == "%") && right.m_value == 0) {
            return reportError(m_currentNode, String("Integer division by zero"));
        }
        // Shifts and zero divisors are dealt with, which leaves results that do not fit, such as
        // INT_MIN / -1.
        return reportError(m_currentNode, String("Signed int arithmetic overflow"));
    }
    // Also covers mixed operands such as 1.5 / 0, and a divisor of -0.0, which compares equal to
    // 0.
    if (p_operator == "/" && vek_getRuntimeNumberPayload(p_right) == 0.0L) {
        return reportError(m_currentNode, String("Double division by zero"));
    }
    // Both payloads are read at the widest precision and then narrowed to the common type, so that
    // the operator rounds as that type does: 16777216 + 1 stays 16777216 in float but is 16777217
    // in double.
    const long double left = vek_getRuntimeNumberPayload(p_left);
    const long double right = vek_getRuntimeNumberPayload(p_right);
    RuntimeValue result;
    bool_t isTruth = 0;
    bool truth = false;
    bool_t known = 0;
    if (commonType == VEK_ANSI_C_BUILTIN_TYPE_FLOAT) {
        float number = 0.0f;
        known = applyFloatingOperator<float>(p_operator, vek_narrowRuntimeFloating<float>(left),
                                             vek_narrowRuntimeFloating<float>(right), number, isTruth, truth);
        // A float result travels in the double payload, which holds it exactly; only
        // m_builtinType, set below, tells it from a double.
        result.m_kind = RUNTIME_C_VALUE_DOUBLE;
        result.m_doubleValue = static_cast<double>(number);
    } else if (commonType == VEK_ANSI_C_BUILTIN_TYPE_DOUBLE) {
        double number = 0.0;
        known = applyFloatingOperator<double>(p_operator, vek_narrowRuntimeFloating<double>(left),
                                              vek_narrowRuntimeFloating<double>(right), number, isTruth, truth);
        result.m_kind = RUNTIME_C_VALUE_DOUBLE;
        result.m_doubleValue = number;
    } else {
        long double number = 0.0L;
        known = applyFloatingOperator<long double>(p_operator, left, right, number, isTruth, truth);
        result.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
        result.m_longDoubleValue = number;
    }
    // Reached by operators without a floating form, such as 5.0 % 2.0 or a shift of a double.
    if (!known) {
        String text("Operator '");
        text += p_operator;
        text += "' requires int operands";
        return reportError(m_currentNode, text);
    }
    result.m_builtinType = commonType;
    // A comparison drops the number and the common type: 1.5 < 2.0 gives the int 1, while 1.5 +
    // 2.0 gives the double 3.5.
    p_result = isTruth ? vek_makeRuntimeTruthValue(truth) : result;
    return 1;
}

}  // namespace vek
