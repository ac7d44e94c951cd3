/*
 * Builds, copies, resets and restores the object trees that hold a script's data, and converts
 * script values to and from typed integer constants. A cell's type summary is filled by setType,
 * while the resets empty only its values. A union's m_activeMember has to agree with what its
 * children hold, so resets choose it and activateUnionPath moves it before a member is written.
 * Integers travel as two's-complement bits with a type code, and toInteger and fromInteger
 * translate between that form and the value's field for its kind.
 */
#include "vek_language/runtime/vek_runtime_storage.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "vek_common/base/vek_log.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"

namespace vek {

namespace runtime_storage_detail {

bool_t isIntegerRank(uint32_t p_rank) { return p_rank >= VEK_ANSI_C_RANK_CHAR && p_rank <= VEK_ANSI_C_RANK_LONG_LONG; }

}  // namespace runtime_storage_detail

// Sorts the type into three forms: a function pointer has m_declaredSignature set and m_isPointer
// 0, a data pointer has m_isPointer 1, and anything else has neither. Both are cleared before the
// early returns, since a cell given a new type would otherwise keep its old form.
void RuntimeScalarCell::setType(const RuntimeType& p_type)
{
    m_builtinType = p_type.m_builtinType;
    m_aggregateId = p_type.m_aggregateId;
    m_isUnsignedBitField = p_type.m_isUnsignedBitField;
    m_declaredSignature.reset();
    m_declaredPointeeType.reset();
    m_isPointer = 0;
    if (p_type.m_kind != RUNTIME_TYPE_KIND_POINTER) {
        return;
    }
    const std::shared_ptr<RuntimeType>& pointee = p_type.m_elementType;
    if (pointee != nullptr && pointee->m_kind == RUNTIME_TYPE_KIND_FUNCTION) {
        m_declaredSignature = pointee->m_signature;
        return;
    }
    m_isPointer = 1;
    m_declaredPointeeType = pointee;
    m_pointer.m_pointeeType = pointee;
    m_pointer.m_isConst = pointee != nullptr ? pointee->m_isConst : 0;
}

RuntimeVariable::RuntimeVariable() {}

RuntimeVariable::RuntimeVariable(const RuntimeVariable& p_source)
    : m_parent(p_source.m_parent),
      m_isConst(p_source.m_isConst),
      m_isArray(p_source.m_isArray),
      m_isUnion(p_source.m_isUnion),
      m_cell(p_source.m_cell),
      m_indexInParent(p_source.m_indexInParent),
      m_activeMember(p_source.m_activeMember),
      m_declarationPosition(p_source.m_declarationPosition),
      m_addressId(p_source.m_addressId),
      m_type(p_source.m_type)
{
    // A scalar's empty children stay as the new array made them.
    if (p_source.m_children.m_data != nullptr) {
        m_children.copy(p_source.m_children);
    }
}

RuntimeVariable& RuntimeVariable::operator=(const RuntimeVariable& p_source)
{
    if (&p_source == this) {
        return *this;
    }
    // The source may live inside this tree: everything is read from it
    // before the old children go.
    Array<RuntimeVariable> children(p_source.m_children);
    m_type = p_source.m_type;
    m_cell = p_source.m_cell;
    m_parent = p_source.m_parent;
    m_indexInParent = p_source.m_indexInParent;
    m_declarationPosition = p_source.m_declarationPosition;
    m_addressId = p_source.m_addressId;
    m_activeMember = p_source.m_activeMember;
    m_isConst = p_source.m_isConst;
    m_isArray = p_source.m_isArray;
    m_isUnion = p_source.m_isUnion;
    // The old children pass to the local array and are destroyed on return, after the last read of
    // p_source. After an assignment such as v = v.child, a reference to that child is therefore no
    // longer valid.
    m_children.swap(children);
    return *this;
}

RuntimeVariable::~RuntimeVariable()
{
    // Children first; the shared parts of the cell and the type go with the
    // members afterwards.
    if (m_children.m_data != nullptr) {
        m_children.clear();
    }
}

namespace runtime_storage_detail {

// The values of one object's own cell, as resetStorage leaves them.
inline void resetCellValues(RuntimeScalarCell& p_cell, bool_t p_initialised)
{
    p_cell.m_intValue = 0;
    p_cell.m_integerBits = 0;
    // All bits zero: 0.0L, stored without the x87 unit.
    std::memset(static_cast<void*>(&p_cell.m_floatingValue), 0, sizeof(p_cell.m_floatingValue));
    p_cell.m_pointer.m_objectId = 0;
    p_cell.m_pointer.m_index = 0;
    // An emptied pointer cell keeps its declared pointee type and constness; only the target goes.
    p_cell.m_pointer.m_pointeeType = p_cell.m_declaredPointeeType;
    p_cell.m_pointer.m_isConst = p_cell.m_declaredPointeeType != nullptr ? p_cell.m_declaredPointeeType->m_isConst : 0;
    p_cell.m_pointer.m_isElementPointer = 0;
    p_cell.m_functionName = nullptr;
    if (p_cell.m_functionSignature != nullptr) {
        p_cell.m_functionSignature.reset();
    }
    p_cell.m_isInitialised = p_initialised;
}

}  // namespace runtime_storage_detail

void RuntimeVariable::resetStorage(bool_t p_initialised)
{
    runtime_storage_detail::resetCellValues(m_cell, p_initialised);
    const size_t count = m_children.getSize();
    // A union reset as initialised selects member 0 and marks only that one initialised. With
    // three members, resetStorage(1) gives active member 0 and leaves members 1 and 2
    // uninitialised, while resetStorage(0) gives -1 and initialises none.
    m_activeMember = (m_isUnion && count != 0 && p_initialised) ? 0 : -1;
    for (size_t i = 0; i < count; ++i) {
        RuntimeVariable& child = m_children.m_data[i];
        const bool_t initialised = p_initialised && (!m_isUnion || i == 0);
        // A scalar child in place; others through their own tree.
        if (child.m_children.m_size == 0) {
            runtime_storage_detail::resetCellValues(child.m_cell, initialised);
            // The record has no children, so -1 is also what its own resetStorage would choose.
            child.m_activeMember = -1;
        } else {
            child.resetStorage(initialised);
        }
    }
}

void RuntimeVariable::resetOwnStorage(bool_t p_initialised)
{
    runtime_storage_detail::resetCellValues(m_cell, p_initialised);
    m_activeMember = (m_isUnion && m_children.getSize() != 0 && p_initialised) ? 0 : -1;
}

// Works from the root down, because switching an outer union resets everything below the new
// member, including the choice of an inner union. In the other order that reset would undo the
// inner selection. A member that is already active is not reset, so its siblings in a nested
// struct keep their values.
void RuntimeVariable::activateUnionPath()
{
    if (m_parent == nullptr) {
        return;
    }
    m_parent->activateUnionPath();
    if (!m_parent->m_isUnion) {
        return;
    }
    if (m_parent->m_activeMember < 0 || static_cast<uint64_t>(m_parent->m_activeMember) != m_indexInParent) {
        resetStorage(0);
        m_parent->m_activeMember = static_cast<int64_t>(m_indexInParent);
    }
}

uint64_t vek_getRuntimeObjectBytes(const RuntimeVariable& p_object)
{
    const size_t count = p_object.m_children.m_size;
    // Counts capacity, not size, so reserved but unused slots are included; the root record itself
    // is not. With capacity equal to size, an array of 3 structs of 2 scalars counts 3 + 3 * 2 = 9
    // records.
    uint64_t bytes = static_cast<uint64_t>(p_object.m_children.m_capacity) * sizeof(RuntimeVariable);
    for (size_t i = 0; i < count; ++i) {
        bytes += vek_getRuntimeObjectBytes(p_object.m_children.m_data[i]);
    }
    return bytes;
}

void vek_restoreRuntimeSnapshot(RuntimeVariable& p_object, const RuntimeSnapshot& p_snapshot)
{
    // The whole cell is replaced, including its type summary and bit width. The snapshot must
    // therefore come from an object of the same type, which the caller has to check first.
    p_object.m_cell = p_snapshot.m_cell;
    p_object.m_activeMember = p_snapshot.m_activeMember;
    // The trees have the same shape; a shorter snapshot restores only the
    // children it has.
    size_t count = p_object.m_children.getSize();
    if (p_snapshot.m_children.getSize() < count) {
        count = p_snapshot.m_children.getSize();
    }
    for (size_t i = 0; i < count; ++i) {
        vek_restoreRuntimeSnapshot(p_object.m_children.m_data[i], p_snapshot.m_children.m_data[i]);
    }
}

RuntimeValue::RuntimeValue(int32_t p_value) { m_intValue = p_value; }

RuntimeValue::RuntimeValue(const RuntimePointer& p_pointer)
{
    m_kind = RUNTIME_C_VALUE_NONE;
    m_pointer = p_pointer;
    m_isPointer = 1;
}

// The source's number fields, function name and m_isPointer stay set while its shared pointers
// become null. A moved-from pointer value thus still claims to be a pointer but has no pointee
// type, so reset or assign it before reading it again.
RuntimeValue& RuntimeValue::operator=(RuntimeValue&& p_source)
{
    if (&p_source == this) {
        return *this;
    }
    static_cast<RuntimeCValue&>(*this) = static_cast<const RuntimeCValue&>(p_source);
    m_pointer = std::move(p_source.m_pointer);
    m_functionName = p_source.m_functionName;
    m_declaredSignature = std::move(p_source.m_declaredSignature);
    m_functionSignature = std::move(p_source.m_functionSignature);
    m_aggregate = std::move(p_source.m_aggregate);
    m_isPointer = p_source.m_isPointer;
    return *this;
}

AnsiCIntegerConstant RuntimeValue::toInteger() const
{
    const AnsiCIntegerConstant invalid{VEK_ANSI_C_INTEGER_CONSTANT_INVALID, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
    if (m_isPointer || m_declaredSignature != nullptr || m_aggregate != nullptr) {
        return invalid;
    }
    uint64_t bits = 0;
    uint32_t type = m_builtinType;
    switch (m_kind) {
    case RUNTIME_C_VALUE_INT:
        // Sign-extended to 64 bits first, so that a negative number is right for a type code of
        // any width: -1 as int is cut to 0xFFFFFFFF when the constant is made.
        bits = static_cast<uint64_t>(static_cast<int64_t>(m_intValue));
        if (type == 0) {
            type = VEK_ANSI_C_BUILTIN_TYPE_INT;
        }
        break;
    case RUNTIME_C_VALUE_LONG:
        bits = static_cast<uint64_t>(m_longValue);
        if (type == 0) {
            type = VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
        }
        break;
    case RUNTIME_C_VALUE_UNSIGNED_LONG:
        bits = m_unsignedLongValue;
        if (type == 0) {
            type = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG;
        }
        break;
    default:
        return invalid;
    }
    // A number kind whose code names no integer type is no integer.
    if (!runtime_storage_detail::isIntegerRank(vek_getAnsiCBuiltinTypeLayout(type).m_rank)) {
        return invalid;
    }
    return vek_makeAnsiCIntegerConstant(bits, type);
}

RuntimeValue RuntimeValue::fromInteger(const AnsiCIntegerConstant& p_value)
{
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_value.m_builtinType);
    VEK_ASSERT(runtime_storage_detail::isIntegerRank(layout.m_rank));
    // Masked again, so that a hand-made constant reads within its type.
    const AnsiCIntegerConstant value = vek_makeAnsiCIntegerConstant(p_value.m_value, p_value.m_builtinType);
    RuntimeValue result;
    result.m_builtinType = p_value.m_builtinType;
    // A 4-byte unsigned type is left out because 4294967295 does not fit int32, so it takes the
    // unsigned long kind below. An unsigned char 200 stays 200 as an int, and a signed char with
    // bits 0xC8 becomes -56.
    if (layout.m_size <= 4 && (layout.m_size < 4 || !layout.m_isUnsigned)) {
        // char, short, int and wchar_t: the value fits int32 once wrapped.
        result.m_kind = RUNTIME_C_VALUE_INT;
        result.m_intValue = static_cast<int32_t>(vek_wrapAnsiCIntegerToType(value));
    } else if (layout.m_isUnsigned) {
        result.m_kind = RUNTIME_C_VALUE_UNSIGNED_LONG;
        result.m_unsignedLongValue = value.m_value;
    } else {
        result.m_kind = RUNTIME_C_VALUE_LONG;
        result.m_longValue = vek_wrapAnsiCIntegerToType(value);
    }
    return result;
}

}  // namespace vek
