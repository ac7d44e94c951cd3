// Compatible and identical types, compatible signatures.
#include "vek_language/runtime/vek_runtime_type.h"

#include "vek_common/base/vek_log.h"

namespace vek {

namespace runtime_type_compatibility_detail {

// A parameter type that the default argument promotions would change:
// char and short kinds, float, and the int-like, size and difference codes.
bool_t isPromotedParameter(const RuntimeType& p_type)
{
    // Pointers and aggregates are not changed by promotion. Enums are stored as int and fall to
    // the default below.
    if (p_type.m_kind != RUNTIME_TYPE_KIND_BASIC || p_type.m_aggregateId != 0) {
        return 0;
    }
    switch (p_type.m_builtinType) {
        case VEK_ANSI_C_BUILTIN_TYPE_CHAR:
        case VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR:
        case VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR:
        case VEK_ANSI_C_BUILTIN_TYPE_SHORT:
        case VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_SHORT:
        case VEK_ANSI_C_BUILTIN_TYPE_FLOAT:
        case VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T:
        case VEK_ANSI_C_BUILTIN_TYPE_SIZE_T:
        case VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T:
            return 1;
        default:
            return 0;
    }
}

}  // namespace runtime_type_compatibility_detail

bool_t vek_isRuntimeTypeCompatible(const RuntimeType& p_left, const RuntimeType& p_right,
                                   bool_t p_ignoreTopQualifiers)
{
    const RuntimeType* left = &p_left;
    const RuntimeType* right = &p_right;
    bool_t ignoreQualifiers = p_ignoreTopQualifiers;
    // Pointer and array levels are compared one after the other.
    for (;;) {
        // With p_ignoreTopQualifiers, const int matches int.
        if (left->m_kind != right->m_kind || (!ignoreQualifiers && left->m_isConst != right->m_isConst)) {
            return 0;
        }
        switch (left->m_kind) {
            case RUNTIME_TYPE_KIND_POINTER:
            case RUNTIME_TYPE_KIND_ARRAY:
                // A bound of 0 matches any other, so int[] is compatible with int[3], but int[2]
                // is not.
                if (left->m_elementCount != 0 && right->m_elementCount != 0 &&
                    left->m_elementCount != right->m_elementCount) {
                    return 0;
                }
                VEK_ASSERT(left->m_elementType != nullptr && right->m_elementType != nullptr);
                left = left->m_elementType.get();
                right = right->m_elementType.get();
                // Only the first level may differ in const. Further in it counts, so const char *
                // and char * are not compatible even when top qualifiers are ignored.
                ignoreQualifiers = 0;
                break;
            case RUNTIME_TYPE_KIND_FUNCTION:
                return vek_isRuntimeSignatureCompatible(left->m_signature, right->m_signature);
            case RUNTIME_TYPE_KIND_BASIC:
                // Aggregates share the int code and differ by tag id; an enum has id 0 and so
                // matches int.
                return left->m_aggregateId == right->m_aggregateId && left->m_builtinType == right->m_builtinType;
            default:
                return 0;
        }
    }
}

// Stricter than compatibility on the leading array levels: bounds must be equal, so int[] and
// int[3] are not identical. Const on those levels is not compared.
bool_t vek_isRuntimeTypeIdentical(const RuntimeType& p_left, const RuntimeType& p_right)
{
    const RuntimeType* left = &p_left;
    const RuntimeType* right = &p_right;
    while (left->m_kind == RUNTIME_TYPE_KIND_ARRAY && right->m_kind == RUNTIME_TYPE_KIND_ARRAY) {
        if (left->m_elementCount != right->m_elementCount) {
            return 0;
        }
        VEK_ASSERT(left->m_elementType != nullptr && right->m_elementType != nullptr);
        left = left->m_elementType.get();
        right = right->m_elementType.get();
    }
    // Differing kinds, such as an array against a pointer, are refused here. Below a pointer the
    // looser rule holds again, so pointers to int[] and to int[3] still count as identical.
    return vek_isRuntimeTypeCompatible(*left, *right, 1);
}

bool_t vek_isRuntimeSignatureCompatible(const std::shared_ptr<const RuntimeFunctionSignature>& p_left,
                                        const std::shared_ptr<const RuntimeFunctionSignature>& p_right)
{
    using namespace runtime_type_compatibility_detail;
    // Comes before the identity test, so two null signatures are not compatible either.
    if (p_left == nullptr || p_right == nullptr) {
        return 0;
    }
    // Copies of a type share their signature, which makes this a common short way out.
    if (p_left == p_right) {
        return 1;
    }
    // The return type is compared with its top const, unlike the parameters below.
    if (p_left->m_isVariadic != p_right->m_isVariadic ||
        !vek_isRuntimeTypeCompatible(p_left->m_returnType, p_right->m_returnType, 0)) {
        return 0;
    }
    if (p_left->m_hasPrototype && p_right->m_hasPrototype) {
        const List<RuntimeType>& leftTypes = p_left->m_parameterTypes;
        const List<RuntimeType>& rightTypes = p_right->m_parameterTypes;
        auto leftIt = leftTypes.begin();
        auto rightIt = rightTypes.begin();
        for (; leftIt != leftTypes.end() && rightIt != rightTypes.end(); ++leftIt, ++rightIt) {
            // Top const is ignored, so f(const int) matches f(int).
            if (!vek_isRuntimeTypeCompatible(*leftIt, *rightIt, 1)) {
                return 0;
            }
        }
        // Equal counts: both lists ended together.
        return leftIt == leftTypes.end() && rightIt == rightTypes.end();
    }
    // With one prototype, its parameters must be types that a call without a prototype would pass
    // unchanged: int f() matches int f(int), but not int f(char). Two declarations without
    // prototypes need no further test.
    if (p_left->m_hasPrototype || p_right->m_hasPrototype) {
        const List<RuntimeType>& types = p_left->m_hasPrototype ? p_left->m_parameterTypes : p_right->m_parameterTypes;
        for (auto it = types.begin(); it != types.end(); ++it) {
            if (isPromotedParameter(*it)) {
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace vek
