/*
 * Turns stored scalar cells into runtime values and copies whole objects into snapshots. A read
 * rejects an uninitialised cell first, then takes the cell as a function pointer, a data pointer,
 * a floating number or an integer, in that order. A snapshot copy walks the object's children
 * recursively and pays one step for each object visited. Both report errors against the current
 * node and return 0 on failure.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_floating.h"

namespace vek {

namespace runtime_value_reads_detail {

bool_t isFloatingRank(uint32_t p_rank)
{
    return p_rank >= VEK_ANSI_C_RANK_FLOAT && p_rank <= VEK_ANSI_C_RANK_LONG_DOUBLE;
}

bool_t isIntegerRank(uint32_t p_rank) { return p_rank >= VEK_ANSI_C_RANK_CHAR && p_rank <= VEK_ANSI_C_RANK_LONG_LONG; }

}  // namespace runtime_value_reads_detail

bool_t RuntimeContext::readScalar(const RuntimeScalarCell& p_cell, RuntimeValue& p_value)
{
    // The common case first: an initialised plain int.
    if (m_takeShortcuts && p_cell.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT && p_cell.m_isInitialised &&
        !p_cell.m_isPointer &&
        p_cell.m_declaredSignature == nullptr) {
        // This must give the same value as the general path below, since m_takeShortcuts is meant
        // to choose only the route.
        p_value.setInt(p_cell.m_intValue, VEK_ANSI_C_BUILTIN_TYPE_INT);
        return 1;
    }
    const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(p_cell.m_builtinType).m_rank;
    // The messages name families of types, not exact ones: a float cell is reported as a double
    // and a char cell as an int.
    if (!p_cell.m_isInitialised) {
        if (p_cell.m_declaredSignature != nullptr) {
            return reportError(m_currentNode, String("Read of an uninitialized function pointer"));
        }
        if (p_cell.m_isPointer) {
            return reportError(m_currentNode, String("Read of an uninitialized pointer"));
        }
        if (runtime_value_reads_detail::isFloatingRank(rank)) {
            return reportError(m_currentNode, String("Read of an uninitialized double"));
        }
        return reportError(m_currentNode, String("Read of an uninitialized int"));
    }

    if (p_cell.m_declaredSignature != nullptr) {
        // The value is built fresh and assigned whole, so nothing from an earlier p_value
        // survives. Its kind stays NONE, and m_declaredSignature is what marks it as a function.
        RuntimeValue value;
        value.m_kind = RUNTIME_C_VALUE_NONE;
        value.m_functionName = p_cell.m_functionName;
        value.m_declaredSignature = p_cell.m_declaredSignature;
        value.m_functionSignature = p_cell.m_functionSignature;
        p_value = value;
        return 1;
    }
    if (p_cell.m_isPointer) {
        p_value = RuntimeValue(p_cell.m_pointer);
        return 1;
    }
    if (runtime_value_reads_detail::isFloatingRank(rank)) {
        RuntimeValue value;
        value.m_builtinType = p_cell.m_builtinType;
        if (p_cell.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE) {
            value.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
            value.m_longDoubleValue = p_cell.m_floatingValue;
        } else {
            // The cell keeps its number in one wide field for all floating types, so it is cut
            // down to the declared precision here: 0.1 in a float cell reads as about
            // 0.10000000149.
            value.m_kind = RUNTIME_C_VALUE_DOUBLE;
            value.m_doubleValue = p_cell.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_FLOAT
                                      ? static_cast<double>(vek_narrowRuntimeFloating<float>(p_cell.m_floatingValue))
                                      : vek_narrowRuntimeFloating<double>(p_cell.m_floatingValue);
        }
        p_value = value;
        return 1;
    }
    if (!runtime_value_reads_detail::isIntegerRank(rank)) {
        // A cell of no scalar type (void, a struct shape): nothing to read.
        return reportError(m_currentNode, String("Read of an object that holds no scalar value"));
    }
    // A plain int lives in m_intValue and the other integer types in m_integerBits. The int is
    // sign-extended, so -1 becomes 64 one bits.
    const uint64_t raw = p_cell.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT
                             ? static_cast<uint64_t>(static_cast<int64_t>(p_cell.m_intValue))
                             : p_cell.m_integerBits;
    uint32_t type = p_cell.m_builtinType;
    // An unsigned bit-field of up to 31 bits fits int and so promotes to int in C: a 3-bit field
    // holding 7 reads as int 7. A 32-bit field keeps its unsigned type.
    if (p_cell.m_isUnsignedBitField && p_cell.m_bitWidth >= 1 && p_cell.m_bitWidth <= 31) {
        type = VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
    const AnsiCIntegerConstant integer = vek_makeAnsiCIntegerConstant(raw, type);
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(type);
    if (m_takeShortcuts && layout.m_size <= 4 && (layout.m_size < 4 || !layout.m_isUnsigned)) {
        // A value of a type that fits int, in place: what fromInteger makes.
        p_value.setInt(static_cast<int32_t>(vek_wrapAnsiCIntegerToType(integer)), type);
        return 1;
    }
    p_value = RuntimeValue::fromInteger(integer);
    return 1;
}

bool_t RuntimeContext::copyToSnapshot(const RuntimeVariable& p_object, RuntimeSnapshot& p_snapshot)
{
    // Charging each object bounds the work of a large copy: an object with two childless children
    // costs three steps. A failure partway leaves the snapshot partly filled.
    if (!consumeSteps(1)) {
        return 0;
    }
    p_snapshot.m_cell = p_object.m_cell;
    p_snapshot.m_activeMember = p_object.m_activeMember;
    p_snapshot.m_isArray = p_object.m_isArray;
    const size_t count = p_object.m_children.getSize();
    // The children must be sized before the loop, which writes to them by index.
    if (!sizeSnapshotChildren(p_snapshot.m_children, count)) {
        return reportError(m_currentNode, String("Unable to copy struct or union value"));
    }
    for (size_t i = 0; i < count; ++i) {
        if (!copyToSnapshot(p_object.m_children.m_data[i], p_snapshot.m_children.m_data[i])) {
            return 0;
        }
    }
    return 1;
}

bool_t RuntimeContext::copyToHeldSnapshot(const RuntimeVariable& p_object, RuntimeSnapshot& p_snapshot,
                                          RuntimeHeldBytes& p_held)
{
    const uint64_t before = m_objects.m_objectBytes;
    const bool_t copied = copyToSnapshot(p_object, p_snapshot);
    // The growth of the object byte count is added even when the copy failed, so bytes taken by a
    // partial copy are still accounted for. A count going from 1000 to 1240 adds 240.
    p_held.m_bytes += m_objects.m_objectBytes - before;
    return copied;
}

}  // namespace vek
