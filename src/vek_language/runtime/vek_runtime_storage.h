// The storage and values of the C script runtime. Every object a script can
// name or point to is a tree of RuntimeVariable records, one per object and
// sub-object; scalars live in the record's cell. Pointers hold an address
// id and an index, never a machine address.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_STORAGE_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_STORAGE_H

#include <cstdint>
#include <cstring>
#include <memory>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

// A data pointer value.
struct RuntimePointer {
    // The designated base object; 0 is the null pointer.
    uint64_t m_objectId = 0;
    // An element pointer: the element's index among the base's children (the
    // count itself is one past the end); otherwise 0, or 1 for one past.
    uint64_t m_index = 0;
    std::shared_ptr<RuntimeType> m_pointeeType;
    bool_t m_isConst = 0;
    bool_t m_isElementPointer = 0;
};

// The scalar part of an object. The fields every int read and store looks
// at come first, so that they share a cache line with the object's links.
struct RuntimeScalarCell {
    // An int cell's value (the same as m_integerBits read as int32).
    int32_t m_intValue = 0;
    // An AnsiCBuiltinTypeEnum; 7 for pointers, arrays and function pointers.
    uint32_t m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    // A bit-field member's width, 1 to 32; otherwise 0.
    uint32_t m_bitWidth = 0;
    bool_t m_isInitialised = 0;
    bool_t m_isPointer = 0;
    bool_t m_isUnsignedBitField = 0;
    // Two's-complement bits cut to the type's size (bit-fields: to their
    // width, then sign-extended when signed).
    uint64_t m_integerBits = 0;
    // Non-zero for a struct or union object, whose members are children.
    uint64_t m_aggregateId = 0;
    // Non-null makes the cell a function pointer.
    std::shared_ptr<RuntimeFunctionSignature> m_declaredSignature;
    // Function pointer: the designated function's name; null for none.
    const String* m_functionName = nullptr;
    std::shared_ptr<RuntimeFunctionSignature> m_functionSignature;
    RuntimePointer m_pointer;
    std::shared_ptr<RuntimeType> m_declaredPointeeType;
    long double m_floatingValue = 0.0L;
    // Keeps the cell, and the records holding one, at the sizes that the
    // run's memory bound counts.
    unsigned char m_reserved[16] = {};

    // Takes the cell's type summary from the object's type.
    void setType(const RuntimeType& p_type);
};

// One object. Copies keep the source's parent links and address id, so
// trees are built in their final place. The links and flags that reads and
// stores check lie next to the cell's first fields.
struct RuntimeVariable {
    RuntimeVariable();
    RuntimeVariable(const RuntimeVariable& p_source);
    RuntimeVariable& operator=(const RuntimeVariable& p_source);
    ~RuntimeVariable();

    // Empties the values of the whole tree.
    void resetStorage(bool_t p_initialised);
    // The same for this object's own cell; the children stay as they are.
    void resetOwnStorage(bool_t p_initialised);
    // Selects this object in every union above it.
    void activateUnionPath();

    RuntimeVariable* m_parent = nullptr;
    bool_t m_isConst = 0;
    bool_t m_isArray = 0;
    bool_t m_isUnion = 0;
    RuntimeScalarCell m_cell;
    uint64_t m_indexInParent = 0;
    // A union: the active member; -1 for none.
    int64_t m_activeMember = -1;
    // A block's automatic variable: its 1-based position in its scope.
    uint64_t m_declarationPosition = 0;
    // 0 until a pointer to the object is made.
    uint64_t m_addressId = 0;
    // Elements in index order or members in declaration order.
    Array<RuntimeVariable> m_children;
    RuntimeType m_type;
};

// A deep copy of an object tree: the value of a struct or union.
struct RuntimeSnapshot {
    RuntimeScalarCell m_cell;
    Array<RuntimeSnapshot> m_children;
    int64_t m_activeMember = -1;
    bool_t m_isArray = 0;
};

// The bytes of the children buffers of an object tree: what its creation
// counted against the run's bound.
uint64_t vek_getRuntimeObjectBytes(const RuntimeVariable& p_object);

// Writes a snapshot of a compatible object back into the tree; the
// object's type, id, links and flags stay.
void vek_restoreRuntimeSnapshot(RuntimeVariable& p_object, const RuntimeSnapshot& p_snapshot);

// A value between evaluation steps. Pointer, function and aggregate values
// have kind none.
struct RuntimeValue : RuntimeCValue {
    RuntimeValue() = default;
    explicit RuntimeValue(int32_t p_value);
    explicit RuntimeValue(const RuntimePointer& p_pointer);
    RuntimeValue(const RuntimeValue& p_source) = default;
    RuntimeValue(RuntimeValue&& p_source) = default;
    RuntimeValue& operator=(const RuntimeValue& p_source) = default;
    // Takes over the source's shared parts; the string is copied.
    RuntimeValue& operator=(RuntimeValue&& p_source);

    // Back to the default value, in place: the same as assigning
    // RuntimeValue() without building one.
    void reset()
    {
        m_kind = RUNTIME_C_VALUE_INT;
        m_intValue = 0;
        m_doubleValue = 0.0;
        if (m_string.getLength() != 0) {
            m_string.clear();
        }
        m_intReference = nullptr;
        m_longValue = 0;
        m_unsignedLongValue = 0;
        // All bits zero: 0.0L, stored without the x87 unit, whose store a
        // later copy of the value could not take over.
        std::memset(static_cast<void*>(&m_longDoubleValue), 0, sizeof(m_longDoubleValue));
        m_builtinType = 0;
        m_pointer.m_objectId = 0;
        m_pointer.m_index = 0;
        if (m_pointer.m_pointeeType != nullptr) {
            m_pointer.m_pointeeType.reset();
        }
        m_pointer.m_isConst = 0;
        m_pointer.m_isElementPointer = 0;
        m_functionName = nullptr;
        if (m_declaredSignature != nullptr) {
            m_declaredSignature.reset();
        }
        if (m_functionSignature != nullptr) {
            m_functionSignature.reset();
        }
        if (m_aggregate != nullptr) {
            m_aggregate.reset();
        }
        m_isPointer = 0;
    }
    // The value becomes the int number with the type code p_type, as
    // fromInteger gives it for a value that fits int.
    void setInt(int32_t p_number, uint32_t p_type)
    {
        reset();
        m_intValue = p_number;
        m_builtinType = p_type;
    }

    // The value converted to a builtin type; this value is unchanged.
    bool_t convertTo(uint32_t p_type, RuntimeValue& p_out) const;
    AnsiCIntegerConstant toInteger() const;
    static RuntimeValue fromInteger(const AnsiCIntegerConstant& p_value);

    RuntimePointer m_pointer;
    const String* m_functionName = nullptr;
    // Non-null makes the value a function value.
    std::shared_ptr<RuntimeFunctionSignature> m_declaredSignature;
    std::shared_ptr<RuntimeFunctionSignature> m_functionSignature;
    std::shared_ptr<RuntimeSnapshot> m_aggregate;
    bool_t m_isPointer = 0;
};

// A number held as an int whose type promotes to int (char, short, int,
// wchar_t, or no code of its own): m_intValue is its value as an int.
inline bool_t vek_isRuntimeIntValue(const RuntimeValue& p_value)
{
    if (p_value.m_kind != RUNTIME_C_VALUE_INT || p_value.m_isPointer || p_value.m_declaredSignature != nullptr ||
        p_value.m_aggregate != nullptr) {
        return 0;
    }
    if (p_value.m_builtinType == 0 || p_value.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT) {
        return 1;
    }
    const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_value.m_builtinType);
    return layout.m_rank >= VEK_ANSI_C_RANK_CHAR && layout.m_rank <= VEK_ANSI_C_RANK_INT &&
           (layout.m_size < 4 || layout.m_isUnsigned == 0);
}

// The builtin code of a number value (its own code, else its kind's); 0 for
// a value that is no number.
uint32_t vek_getRuntimeNumberType(const RuntimeValue& p_value);
// A number's payload by its kind, exact for every integer payload.
long double vek_getRuntimeNumberPayload(const RuntimeValue& p_value);
// The int 1 or 0 of a comparison.
RuntimeValue vek_makeRuntimeTruthValue(bool p_truth);

// One heap allocation of a run.
struct RuntimeHeapBlock {
    // An array object whose address id is the block's id.
    RuntimeVariable m_object;
    uint64_t m_byteSize = 0;
    uint64_t m_initialisedBytes = 0;
    // The run's object bytes that the elements hold, given back with the
    // block.
    uint64_t m_objectBytes = 0;
};

}  // namespace vek

#endif
