// Pointer arithmetic and pointer comparisons: an integer offset moves a
// pointer within its object (up to one past the end), and two pointers
// into one object compare and subtract by position. Every index sum is
// checked before it is formed.
#include <cstdint>
#include <limits>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

namespace runtime_pointer_arithmetic_detail {

bool_t isIntegerReading(const AnsiCIntegerConstant& p_value)
{
    return p_value.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
}

bool_t isOrdering(const String& p_operator)
{
    return p_operator == "<" || p_operator == "<=" || p_operator == ">" || p_operator == ">=";
}

// The object a resolved pointer designates for equality: the element (or
// the base itself), then the first element for as long as it is an array.
// Null for a position one past the end, which equals nothing else.
const RuntimeVariable* comparedObject(const RuntimeVariable& p_base, const RuntimePointer& p_pointer)
{
    const RuntimeVariable* object = &p_base;
    if (p_pointer.m_isElementPointer) {
        if (p_pointer.m_index >= p_base.m_children.getSize()) {
            return nullptr;
        }
        object = &p_base.m_children.m_data[p_pointer.m_index];
    } else if (p_pointer.m_index != 0) {
        return nullptr;
    }
    while (object->m_isArray && !object->m_children.isEmpty()) {
        object = &object->m_children.m_data[0];
    }
    return object;
}

}  // namespace runtime_pointer_arithmetic_detail

bool_t RuntimeContext::applyPointerOperator(const String& p_operator, const RuntimeValue& p_left,
                                            const RuntimeValue& p_right, RuntimeValue& p_result)
{
    namespace detail = runtime_pointer_arithmetic_detail;
    const bool_t isAdditive = p_operator == "+" || p_operator == "-";
    const AnsiCIntegerConstant leftInteger = p_left.toInteger();
    const AnsiCIntegerConstant rightInteger = p_right.toInteger();

    // A pointer and an integer offset (the offset may stand first with +).
    const RuntimeValue* pointerValue = nullptr;
    const AnsiCIntegerConstant* offsetValue = nullptr;
    if (isAdditive && p_left.m_isPointer && detail::isIntegerReading(rightInteger)) {
        pointerValue = &p_left;
        offsetValue = &rightInteger;
    } else if (p_operator == "+" && p_right.m_isPointer && detail::isIntegerReading(leftInteger)) {
        pointerValue = &p_right;
        offsetValue = &leftInteger;
    }
    if (pointerValue != nullptr) {
        const bool_t isUnsigned = vek_getAnsiCBuiltinTypeLayout(offsetValue->m_builtinType).m_isUnsigned != 0;
        const int64_t wrapped = vek_wrapAnsiCIntegerToType(*offsetValue);
        if ((isUnsigned && (offsetValue->m_value >> 63) != 0) || wrapped == std::numeric_limits<int64_t>::min()) {
            return reportError(m_currentNode, String("Pointer or array subscript out of bounds"));
        }
        const int64_t offset = p_operator == "-" ? -wrapped : wrapped;
        const RuntimePointer& pointer = pointerValue->m_pointer;
        RuntimeVariable* base = resolvePointer(pointer, 0);
        if (base == nullptr) {
            return 0;
        }
        const uint64_t limit = pointer.m_isElementPointer ? static_cast<uint64_t>(base->m_children.getSize()) : 1;
        // m_index lies within 0..limit (resolvePointer checked it).
        uint64_t index = pointer.m_index;
        if (offset < 0) {
            // -(offset + 1) is representable, so the magnitude is formed
            // without overflow.
            const uint64_t magnitude = static_cast<uint64_t>(-(offset + 1)) + 1;
            if (magnitude > index) {
                return reportError(m_currentNode, String("Pointer or array subscript out of bounds"));
            }
            index -= magnitude;
        } else {
            const uint64_t magnitude = static_cast<uint64_t>(offset);
            if (magnitude > limit - index) {
                return reportError(m_currentNode, String("Pointer or array subscript out of bounds"));
            }
            index += magnitude;
        }
        RuntimePointer moved = pointer;
        moved.m_index = index;
        p_result = RuntimeValue(moved);
        return 1;
    }

    // Comparisons and differences: pointers, and 0 as a null pointer
    // constant for equality.
    const bool_t isEquality = p_operator == "==" || p_operator == "!=";
    const bool_t leftUsable =
        p_left.m_isPointer || (isEquality && detail::isIntegerReading(leftInteger) && leftInteger.m_value == 0);
    const bool_t rightUsable =
        p_right.m_isPointer || (isEquality && detail::isIntegerReading(rightInteger) && rightInteger.m_value == 0);
    if (!leftUsable || !rightUsable) {
        return reportError(m_currentNode,
                           String("Pointer operation requires compatible pointers or an integer offset"));
    }
    const RuntimePointer nullPointer;
    const RuntimePointer& left = p_left.m_isPointer ? p_left.m_pointer : nullPointer;
    const RuntimePointer& right = p_right.m_isPointer ? p_right.m_pointer : nullPointer;
    const RuntimeVariable* leftBase = nullptr;
    const RuntimeVariable* rightBase = nullptr;
    if (left.m_objectId != 0 && (leftBase = resolvePointer(left, 0)) == nullptr) {
        return 0;
    }
    if (right.m_objectId != 0 && (rightBase = resolvePointer(right, 0)) == nullptr) {
        return 0;
    }
    const bool_t isDifference = p_operator == "-";
    if (!isEquality && !isDifference && !detail::isOrdering(p_operator)) {
        String text("Unsupported pointer operator '");
        text += p_operator;
        text += "'";
        return reportError(m_currentNode, text);
    }
    const bool_t bothNull = left.m_objectId == 0 && right.m_objectId == 0;
    const bool_t sameObject =
        left.m_objectId == right.m_objectId && left.m_isElementPointer == right.m_isElementPointer;
    if (!isEquality) {
        if (bothNull || !sameObject) {
            return reportError(m_currentNode,
                               String("Pointer ordering and subtraction require pointers into the same object"));
        }
        if (isDifference) {
            // Both indices lie within one object's child count, so the
            // difference fits; the conversion is modular, never undefined.
            const uint64_t bits = left.m_index - right.m_index;
            p_result = RuntimeValue::fromInteger(vek_makeAnsiCIntegerConstant(bits, VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T));
            return 1;
        }
        bool truth = false;
        if (p_operator == "<") {
            truth = left.m_index < right.m_index;
        } else if (p_operator == "<=") {
            truth = left.m_index <= right.m_index;
        } else if (p_operator == ">") {
            truth = left.m_index > right.m_index;
        } else {
            truth = left.m_index >= right.m_index;
        }
        p_result = vek_makeRuntimeTruthValue(truth);
        return 1;
    }

    bool equal = false;
    if (bothNull) {
        equal = true;
    } else if (left.m_objectId == 0 || right.m_objectId == 0) {
        equal = false;
    } else if (sameObject) {
        equal = left.m_index == right.m_index;
    } else {
        const RuntimeVariable* leftObject = detail::comparedObject(*leftBase, left);
        const RuntimeVariable* rightObject = detail::comparedObject(*rightBase, right);
        equal = leftObject != nullptr && leftObject == rightObject;
    }
    p_result = vek_makeRuntimeTruthValue(p_operator == "==" ? equal : !equal);
    return 1;
}

}  // namespace vek
