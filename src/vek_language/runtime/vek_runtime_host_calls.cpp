// The host side of calls: a script's argument values as host values, the
// native call, and its result back in the script's terms.
#include <cstdint>
#include <memory>
#include <utility>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_library.h"

namespace vek {

namespace runtime_host_calls_detail {

// Carries a script's call out to a native function and brings the result back.
// vek_callRuntimeHostFunction turns the arguments into an array of host values and a parallel
// array of cells, runs the native function on the values, settles the cells it may have written,
// and shapes the result by the declared return type. An int pointer gives the native side direct
// access to script storage, so the cell behind it is checked before its address is handed out.
// String results live in the context, one buffer per function name. A step that fails ends the
// call with 0.
bool_t reportWritableIntRequired(RuntimeContext& p_context)
{
    return p_context.reportError(p_context.m_currentNode,
                                 String("Host reference arguments require writable int storage"));
}

// A pointer argument: a C string, or the int cell it designates.
bool_t convertPointer(RuntimeContext& p_context, const RuntimeValue& p_argument, RuntimeCValue& p_value,
                      RuntimeScalarCell*& p_cell)
{
    const RuntimeType* pointee = p_argument.m_pointer.m_pointeeType.get();
    // Pointers to pointers, to structs and to unions stop here, as does a pointer without a
    // pointee type: what remains are pointers to basic types.
    if (pointee == nullptr || pointee->m_kind != RUNTIME_TYPE_KIND_BASIC || pointee->m_aggregateId != 0) {
        return reportWritableIntRequired(p_context);
    }
    // Tested before the const check below, so a const char * is accepted while a const int * is
    // refused. The text is read here and p_cell stays null, so nothing is settled for a string
    // afterwards.
    if (pointee->isCharacterType()) {
        p_value.m_kind = RUNTIME_C_VALUE_STRING;
        return p_context.readCString(p_argument, p_value.m_string);
    }
    // The type must be int exactly, since the host receives the address of an int. A pointer to
    // unsigned int or to long is refused.
    if (pointee->m_builtinType != VEK_ANSI_C_BUILTIN_TYPE_INT || p_argument.m_pointer.m_isConst) {
        return reportWritableIntRequired(p_context);
    }
    p_value.m_kind = RUNTIME_C_VALUE_INT_REFERENCE;
    // Object id 0 is passed on without being resolved. The value keeps the reference kind,
    // m_intReference stays as the caller's fresh RuntimeCValue left it, and the null cell makes
    // the settling step pass over it.
    if (p_argument.m_pointer.m_objectId == 0) {
        return 1;
    }
    RuntimeVariable* object = p_context.resolvePointer(p_argument.m_pointer, 1);
    if (object == nullptr) {
        return 0;
    }
    // The host writes the int itself: only a plain, writable int cell will
    // do, whatever casts made the pointer.
    const RuntimeScalarCell& cell = object->m_cell;
    // The earlier checks looked at the type the pointer claims, these look at the object it
    // reaches. An int * cast from the address of an unsigned int passes the first and is stopped
    // here, as are const objects, arrays, pointers and bit-fields.
    if (object->m_isConst || object->m_isArray || !object->m_children.isEmpty() || cell.m_isPointer ||
        cell.m_declaredSignature != nullptr || cell.m_aggregateId != 0 || cell.m_bitWidth != 0 ||
        cell.m_builtinType != VEK_ANSI_C_BUILTIN_TYPE_INT) {
        return reportWritableIntRequired(p_context);
    }
    // The host's write goes straight into the cell and would not switch a union to this member, so
    // the member has to be the active one already.
    if (!vek_isRuntimeUnionPathActive(*object)) {
        return p_context.reportError(p_context.m_currentNode,
                                     String("Host reference points to an inactive union member"));
    }
    // Both addresses are borrowed from the live object: the host writes through the first,
    // vek_settleRuntimeIntReferences uses the second. The object has to stay in place until that
    // has run.
    p_value.m_intReference = &object->m_cell.m_intValue;
    p_cell = &object->m_cell;
    return 1;
}

bool_t isConstCharPointer(const RuntimeType& p_type)
{
    // The const that counts is the pointee's, so a plain char * return type does not qualify. The
    // element type must be char itself; signed char and unsigned char are refused too.
    if (p_type.m_kind != RUNTIME_TYPE_KIND_POINTER || p_type.m_elementType == nullptr) {
        return 0;
    }
    const RuntimeType& pointee = *p_type.m_elementType;
    return pointee.m_kind == RUNTIME_TYPE_KIND_BASIC && pointee.m_aggregateId == 0 &&
           pointee.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_CHAR && pointee.m_isConst;
}

// The text goes into this function's own read-only buffer, which replaces
// the previous one (its bytes given back); the result points to its first
// character.
bool_t storeHostString(RuntimeContext& p_context, const String& p_name, const String& p_text, RuntimeValue& p_result)
{
    // One step for each unit of length and one more for the end, so "abc" costs 4. The charge
    // comes first: when it is refused, the function's previous buffer is still in place.
    if (!p_context.consumeSteps(static_cast<uint64_t>(p_text.getLength()) + 1)) {
        return 0;
    }
    auto previous = p_context.m_hostStrings.find(p_name);
    if (previous != p_context.m_hostStrings.end()) {
        // The byte count is worked out from the old variable, so both it and the unregistering
        // must come before the removal. A script pointer kept from an earlier call of the same
        // function refers to the buffer that goes away here.
        p_context.m_objects.unregisterVariable(previous->m_second);
        p_context.m_objects.m_objectBytes -= kRuntimeObjectRecordBytes + vek_getRuntimeObjectBytes(previous->m_second);
        p_context.m_hostStrings.remove(previous);
    }
    RuntimeVariable* buffer = nullptr;
    if (!p_context.m_hostStrings.insert(p_name, RuntimeVariable(), &buffer)) {
        buffer = nullptr;
    }
    // An insert that yields no address is not yet an error: the entry is looked up by name, and
    // only its absence is reported.
    if (buffer == nullptr) {
        auto inserted = p_context.m_hostStrings.find(p_name);
        if (inserted == p_context.m_hostStrings.end()) {
            return p_context.reportError(p_context.m_currentNode, String("Unable to allocate host string"));
        }
        buffer = &inserted->m_second;
    }
    if (!p_context.fillStringLiteralObject(*buffer, p_text)) {
        // No half-built buffer stays behind; it never had an address id.
        p_context.m_hostStrings.remove(p_name);
        return 0;
    }
    return p_context.readObject(*buffer, p_result, 1);
}

// The host's result in terms of the declared return type.
bool_t shapeResult(RuntimeContext& p_context, const String& p_name, const RuntimeType& p_returnType,
                   RuntimeValue& p_result)
{
    // Checked before the string case, so whatever a host leaves in the result of a void function
    // is dropped instead of being refused.
    if (p_returnType.m_kind == RUNTIME_TYPE_KIND_BASIC && p_returnType.m_aggregateId == 0 &&
        p_returnType.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID) {
        p_result = RuntimeValue();
        p_result.m_kind = RUNTIME_C_VALUE_NONE;
        return 1;
    }
    if (p_result.m_kind == RUNTIME_C_VALUE_STRING) {
        if (!isConstCharPointer(p_returnType)) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Host string results require a const char * return type"));
        }
        // storeHostString writes its outcome into p_result, so the text moves to a variable of its
        // own and is not passed as a reference into the value being overwritten.
        const String text(std::move(p_result.m_string));
        return storeHostString(p_context, p_name, text, p_result);
    }
    // A host may answer with another numeric kind than the declared one, such as an int for a
    // function declared double. The conversion goes into a separate value, so p_result changes
    // only once it has succeeded.
    if (p_returnType.m_kind == RUNTIME_TYPE_KIND_BASIC && p_returnType.m_aggregateId == 0) {
        RuntimeValue converted;
        if (!p_result.convertTo(p_returnType.m_builtinType, converted)) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Host return value is not representable in the declared type"));
        }
        p_result = std::move(converted);
    }
    return 1;
}

}  // namespace runtime_host_calls_detail

bool_t vek_convertRuntimeHostArguments(RuntimeContext& p_context, const Array<RuntimeValue>& p_arguments,
                                       Array<RuntimeCValue>& p_values, Array<RuntimeScalarCell*>& p_cells)
{
    const size_t count = p_arguments.getSize();
    // Both arrays get one slot per argument, so an index means the same argument in each. After a
    // failure they may be filled only in part and must not be used.
    if (!p_values.resize(count) || !p_cells.resize(count)) {
        return p_context.reportError(p_context.m_currentNode, String("Unable to allocate host function arguments"));
    }
    for (size_t index = 0; index < count; ++index) {
        const RuntimeValue& argument = p_arguments.m_data[index];
        RuntimeCValue& value = p_values.m_data[index];
        p_cells.m_data[index] = nullptr;
        if (argument.m_aggregate != nullptr || argument.m_declaredSignature != nullptr) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Host functions require scalar values or writable int references"));
        }
        if (!argument.m_isPointer) {
            // Copies only the RuntimeCValue part of the argument; what RuntimeValue adds for the
            // script side stays behind.
            value = static_cast<const RuntimeCValue&>(argument);
            continue;
        }
        // convertPointer sets only the fields it needs, so it has to start from an empty value.
        value = RuntimeCValue();
        if (!runtime_host_calls_detail::convertPointer(p_context, argument, value, p_cells.m_data[index])) {
            return 0;
        }
    }
    return 1;
}

void vek_settleRuntimeIntReferences(const Array<RuntimeScalarCell*>& p_cells)
{
    for (size_t index = 0; index < p_cells.getSize(); ++index) {
        RuntimeScalarCell* cell = p_cells.m_data[index];
        if (cell != nullptr) {
            cell->m_isInitialised = 1;
            // The bits are the int's 32 bits with zeros above, not a sign extension: a host that
            // wrote -1 leaves 0x00000000FFFFFFFF. Going through uint32_t first is what keeps the
            // upper half clear.
            cell->m_integerBits = static_cast<uint64_t>(static_cast<uint32_t>(cell->m_intValue));
        }
    }
}

bool_t vek_callRuntimeHostFunction(RuntimeContext& p_context, const String& p_name,
                                   const RuntimeCHostBinding& p_binding,
                                   const std::shared_ptr<RuntimeFunctionSignature>& p_signature,
                                   const Array<RuntimeValue>& p_arguments, RuntimeValue& p_result)
{
    Array<RuntimeCValue> values;
    Array<RuntimeScalarCell*> cells;
    if (!vek_convertRuntimeHostArguments(p_context, p_arguments, values, cells)) {
        return 0;
    }
    // Copied: a host that rebinds its own name must not pull the binding
    // from under this call.
    const RuntimeCHostBinding binding = p_binding;
    RuntimeCValue result;
    String error;
    // A null function counts as a failed call. The host's own error text is preferred; the general
    // message with the function's name is used only when that text is empty.
    if (binding.m_function == nullptr || !binding.m_function(binding.m_userData, &values, &result, &error)) {
        if (!error.isEmpty()) {
            return p_context.reportError(p_context.m_currentNode, error);
        }
        String message("Host function '");
        message += p_name;
        message += "' failed";
        return p_context.reportError(p_context.m_currentNode, message);
    }
    // Done before the result is looked at, so the script's ints are consistent even when the
    // result is then refused.
    vek_settleRuntimeIntReferences(cells);
    // Such a result would be a bare address with no script object behind it.
    if (result.m_kind == RUNTIME_C_VALUE_INT_REFERENCE) {
        return p_context.reportError(p_context.m_currentNode,
                                     String("Host function returned a borrowed int reference"));
    }
    p_result = RuntimeValue();
    // Only the host part is assigned; the script-side fields keep the defaults from the reset
    // above.
    static_cast<RuntimeCValue&>(p_result) = std::move(result);
    // Without a signature there is no declared type to shape by, so the value goes back in the
    // kind the host chose.
    if (p_signature == nullptr) {
        return 1;
    }
    return runtime_host_calls_detail::shapeResult(p_context, p_name, p_signature->m_returnType, p_result);
}

}  // namespace vek
