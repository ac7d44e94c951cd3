// Stores into script objects: the conversion on assignment, initialisation,
// argument passing and return. Every check runs before the cell changes,
// so a refused store leaves the cell as it was.
#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

namespace runtime_stores_detail {

// A null pointer constant: any integer number equal to 0.
bool_t isNullPointerConstant(const RuntimeValue& p_value)
{
    // These values are turned away before their number fields are looked at. A floating 0.0 fails
    // as well, since toInteger gives no known constant for it.
    if (p_value.m_isPointer || p_value.m_declaredSignature != nullptr || p_value.m_aggregate != nullptr) {
        return 0;
    }
    const AnsiCIntegerConstant integer = p_value.toInteger();
    return integer.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN && integer.m_value == 0;
}

// The bits stored for a bit-field of the width: the low bits, sign-extended
// for a signed field, cut to the type's width.
uint64_t cutToBitField(uint64_t p_bits, uint32_t p_width, bool_t p_isUnsigned, uint32_t p_type)
{
    // The width must be 1 to 32, which storeScalar checks, as 0 would make the shift by p_width -
    // 1 invalid. Storing 5 in a signed 3-bit int field: the mask is 7, the bits are 101, the top
    // bit is set, so the result is -3, kept as 0xFFFFFFFD.
    const uint64_t fieldMask = (uint64_t{1} << p_width) - 1;
    uint64_t bits = p_bits & fieldMask;
    if (!p_isUnsigned && ((bits >> (p_width - 1)) & 1) != 0) {
        bits |= ~fieldMask;
    }
    return vek_makeAnsiCIntegerConstant(bits, p_type).m_value;
}

// The snapshot has the object's shape, so a restore stays within both.
bool_t hasSameShape(const RuntimeVariable& p_object, const RuntimeSnapshot& p_snapshot)
{
    // Only the child counts are compared, level by level; scalar types are not. Equal types are
    // established by the aggregate id that assignObject compares first.
    if (p_object.m_children.getSize() != p_snapshot.m_children.getSize()) {
        return 0;
    }
    for (uint64_t index = 0; index < p_object.m_children.getSize(); ++index) {
        if (!hasSameShape(p_object.m_children.m_data[index], p_snapshot.m_children.m_data[index])) {
            return 0;
        }
    }
    return 1;
}

// A whole integer cell: no bit-field, pointer or function pointer.
bool_t isPlainIntCell(const RuntimeScalarCell& p_cell)
{
    if (p_cell.m_declaredSignature != nullptr || p_cell.m_isPointer || p_cell.m_bitWidth != 0) {
        return 0;
    }
    const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(p_cell.m_builtinType).m_rank;
    return rank >= VEK_ANSI_C_RANK_CHAR && rank <= VEK_ANSI_C_RANK_LONG_LONG;
}

// The int converted to a whole integer cell's type.
void storePlainIntNumber(RuntimeScalarCell& p_cell, int32_t p_number)
{
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_cell.m_builtinType);
    // An 8-byte type needs its own case because shifting a 64-bit number by 64 is undefined. For a
    // 1-byte type the mask is 0xFF, so 300 is stored as 44 and -1 as 255.
    const uint64_t mask = layout.m_size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * layout.m_size)) - 1;
    const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(p_number)) & mask;
    p_cell.m_integerBits = bits;
    // Int cells hold their value twice, and both copies have to change together.
    if (p_cell.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT) {
        p_cell.m_intValue = static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
}

// An int value into a whole integer cell (no bit-field, pointer or
// function pointer): the int converted to the cell's type, as the general
// store computes it. False, with the cell unchanged, for anything else.
bool_t storePlainInt(RuntimeScalarCell& p_cell, const RuntimeValue& p_value)
{
    // Both tests come before the first write, so on false the caller can go on to the general
    // store with an untouched cell.
    if (!vek_isRuntimeIntValue(p_value) || !isPlainIntCell(p_cell)) {
        return 0;
    }
    storePlainIntNumber(p_cell, p_value.m_intValue);
    return 1;
}

}  // namespace runtime_stores_detail

bool_t RuntimeContext::storeScalar(RuntimeScalarCell& p_cell, const RuntimeValue& p_value, RuntimeValue* p_out)
{
    using namespace runtime_stores_detail;
    if (m_takeShortcuts && storePlainInt(p_cell, p_value)) {
        p_cell.m_isInitialised = 1;
        return p_out == nullptr || readScalar(p_cell, *p_out);
    }
    // The signature is tested before m_isPointer because setType leaves that flag 0 for function
    // pointers. Without this order they would be treated as numbers.
    if (p_cell.m_declaredSignature != nullptr) {
        if (p_value.m_declaredSignature != nullptr) {
            if (!vek_isRuntimeSignatureCompatible(p_value.m_declaredSignature, p_cell.m_declaredSignature)) {
                return reportError(m_currentNode, String("Incompatible function pointer types"));
            }
            p_cell.m_functionName = p_value.m_functionName;
            p_cell.m_functionSignature = p_value.m_functionSignature;
        } else if (isNullPointerConstant(p_value)) {
            p_cell.m_functionName = nullptr;
            p_cell.m_functionSignature = nullptr;
        } else {
            return reportError(m_currentNode,
                               String("Expected a compatible function pointer or null pointer constant"));
        }
    } else if (p_cell.m_isPointer) {
        const std::shared_ptr<RuntimeType>& declared = p_cell.m_declaredPointeeType;
        const bool_t pointeeIsConst = declared != nullptr && declared->m_isConst;
        if (p_value.m_isPointer) {
            if (declared == nullptr) {
                return reportError(m_currentNode, String("Incompatible pointer types"));
            }
            // The check may replace the pointee type, so it works on a copy and a refusal leaves
            // the cell's pointer alone.
            RuntimePointer pointer = p_value.m_pointer;
            if (!checkPointerConversion(pointer, *declared)) {
                return 0;
            }
            // Constness is only added here: a pointer to const stays const even when the cell's
            // declared pointee is not.
            pointer.m_isConst = p_value.m_pointer.m_isConst || pointeeIsConst;
            p_cell.m_pointer = pointer;
        } else if (isNullPointerConstant(p_value)) {
            // A new RuntimePointer already has object id 0, which is null, so only the declared
            // type and constness are filled in.
            RuntimePointer pointer;
            pointer.m_pointeeType = declared;
            pointer.m_isConst = pointeeIsConst;
            p_cell.m_pointer = pointer;
        } else {
            return reportError(m_currentNode, String("Expected a compatible pointer or null pointer constant"));
        }
    } else {
        // Converting into a separate value lets both failure returns below happen before the cell
        // is written.
        RuntimeValue converted;
        if (!p_value.convertTo(p_cell.m_builtinType, converted)) {
            return reportError(m_currentNode, String("Numeric value is not representable in the destination type"));
        }
        const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(p_cell.m_builtinType).m_rank;
        if (rank >= VEK_ANSI_C_RANK_FLOAT) {
            // Only the long double kind has its number in m_longDoubleValue; the other floating
            // results are taken from m_doubleValue and widened.
            p_cell.m_floatingValue = converted.m_kind == RUNTIME_C_VALUE_LONG_DOUBLE
                                         ? converted.m_longDoubleValue
                                         : static_cast<long double>(converted.m_doubleValue);
        } else {
            const AnsiCIntegerConstant integer = converted.toInteger();
            if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
                return reportError(m_currentNode, String("Numeric value is not representable in the destination type"));
            }
            uint64_t bits = integer.m_value;
            // Width 0 marks a member that is no bit-field, and its bits are stored whole.
            if (p_cell.m_bitWidth >= 1 && p_cell.m_bitWidth <= 32) {
                bits = cutToBitField(bits, p_cell.m_bitWidth, p_cell.m_isUnsignedBitField, p_cell.m_builtinType);
            }
            p_cell.m_integerBits = bits;
            if (p_cell.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT) {
                p_cell.m_intValue = static_cast<int32_t>(static_cast<uint32_t>(bits));
            }
        }
    }
    p_cell.m_isInitialised = 1;
    // The result is read back from the cell, not copied from p_value, because an assignment yields
    // the value after conversion: storing 300 in an unsigned char gives 44.
    if (p_out != nullptr) {
        return readScalar(p_cell, *p_out);
    }
    return 1;
}

bool_t RuntimeContext::checkPointerConversion(RuntimePointer& p_pointer, const RuntimeType& p_destinationPointee)
{
    // A null pointer designates no object, so it converts to any pointee type.
    if (p_pointer.m_objectId == 0) {
        return 1;
    }
    // Returning before the heap lookup keeps an untyped block untyped while it is passed as a
    // pointer to void. The pointer also keeps its own pointee type, so a later conversion back is
    // checked against that type.
    if (p_destinationPointee.m_kind == RUNTIME_TYPE_KIND_BASIC &&
        p_destinationPointee.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID) {
        return 1;
    }
    auto block = m_heapBlocks.find(static_cast<unsigned long>(p_pointer.m_objectId));
    if (block != m_heapBlocks.end()) {
        RuntimeVariable& storage = block->m_second.m_object;
        // An untyped block takes the type of its first use.
        if (storage.m_type.m_elementType == nullptr && !bindHeapBlockType(storage, p_destinationPointee)) {
            return 0;
        }
        // For a heap block the element type of the storage counts, whatever type the pointer
        // carried. Once a block has been bound as int, each later conversion to a non-void pointee
        // is checked against int. Pointers to other objects are judged by their own pointee type.
        p_pointer.m_pointeeType = storage.m_type.m_elementType;
    }
    if (p_pointer.m_pointeeType == nullptr ||
        !vek_isRuntimeTypeCompatible(*p_pointer.m_pointeeType, p_destinationPointee, 1)) {
        return reportError(m_currentNode, String("Incompatible pointer types"));
    }
    return 1;
}

bool_t RuntimeContext::assignObject(RuntimeVariable& p_object, const RuntimeValue& p_value, RuntimeValue* p_out)
{
    using namespace runtime_stores_detail;
    if (p_object.m_isArray) {
        return reportError(m_currentNode, String("Array value requires an initializer list"));
    }
    // This has to come before the store: switching the active member resets this object, and would
    // wipe a value already written. A struct value is not affected, as its snapshot is a separate
    // copy.
    p_object.activateUnionPath();
    // The pointer test is needed because setType copies the aggregate id for pointer types too; a
    // pointer cell belongs on the scalar path.
    if (!p_object.m_cell.m_isPointer && p_object.m_cell.m_aggregateId != 0) {
        const std::shared_ptr<RuntimeSnapshot>& snapshot = p_value.m_aggregate;
        // A value that is no aggregate has a null snapshot, so that test must stay in front of the
        // ones that read through it.
        if (snapshot == nullptr || snapshot->m_isArray ||
            snapshot->m_cell.m_aggregateId != p_object.m_cell.m_aggregateId || !hasSameShape(p_object, *snapshot)) {
            return reportError(m_currentNode, String("Assignment requires a compatible struct or union value"));
        }
        vek_restoreRuntimeSnapshot(p_object, *snapshot);
        if (p_out != nullptr) {
            *p_out = p_value;
        }
        return 1;
    }
    return storeScalar(p_object.m_cell, p_value, p_out);
}

bool_t RuntimeContext::assignInt(RuntimeVariable& p_object, int32_t p_number, RuntimeValue* p_out)
{
    using namespace runtime_stores_detail;
    // What assignObject does with the int's value when the object is a
    // whole integer cell: the union path selected and the int stored.
    if (m_takeShortcuts && !p_object.m_isArray && p_object.m_cell.m_aggregateId == 0 &&
        isPlainIntCell(p_object.m_cell)) {
        // The same order as in assignObject, since the reset done by a union switch would clear
        // the number.
        p_object.activateUnionPath();
        storePlainIntNumber(p_object.m_cell, p_number);
        p_object.m_cell.m_isInitialised = 1;
        return p_out == nullptr || readScalar(p_object.m_cell, *p_out);
    }
    // Everything else takes the general path: bit-fields are cut to width, floating cells get the
    // converted number, and a pointer accepts only 0, as a null pointer constant.
    RuntimeValue value;
    value.setInt(p_number, VEK_ANSI_C_BUILTIN_TYPE_INT);
    return assignObject(p_object, value, p_out);
}

}  // namespace vek
