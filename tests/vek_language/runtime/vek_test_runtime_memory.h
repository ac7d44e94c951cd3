// Helpers of the heap and memory-function tests: values, types, objects
// registered under their own ids, and pointers made by hand.
#ifndef VEK_TEST_RUNTIME_MEMORY_H
#define VEK_TEST_RUNTIME_MEMORY_H

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_test_runtime.h"

namespace vek_test_runtime_memory {

using vek::RuntimePointer;
using vek::RuntimeType;
using vek::RuntimeValue;
using vek::RuntimeVariable;

// Builds by hand the values, type records and objects that tests of the runtime's memory code work
// on. The type builders return shared records that nest into one another, and ObjectStore turns
// such a record into an object of the context. A test enters the object to get its id, wraps that
// id in a pointer with pointerValue, and passes it on in an array made by args. The helpers report
// a failed step through EXPECT, so the test goes on after it.
constexpr uint32_t kVoid = vek::VEK_ANSI_C_BUILTIN_TYPE_VOID;
constexpr uint32_t kChar = vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR;
constexpr uint32_t kUChar = vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR;
constexpr uint32_t kInt = vek::VEK_ANSI_C_BUILTIN_TYPE_INT;
constexpr uint32_t kLong = vek::VEK_ANSI_C_BUILTIN_TYPE_LONG;
constexpr uint32_t kDouble = vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
constexpr uint32_t kSizeT = vek::VEK_ANSI_C_BUILTIN_TYPE_SIZE_T;

// A negative p_value goes in as its 64-bit two's complement pattern: -1 is passed as
// 0xFFFFFFFFFFFFFFFF together with the type code.
inline RuntimeValue integer(int64_t p_value, uint32_t p_type = kInt)
{
    return RuntimeValue::fromInteger(vek::vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(p_value), p_type));
}

inline RuntimeValue doubleValue(double p_value)
{
    RuntimeValue value;
    value.m_kind = vek::RUNTIME_C_VALUE_DOUBLE;
    value.m_doubleValue = p_value;
    value.m_builtinType = kDouble;
    return value;
}

// Returned as a shared record, so it can go straight into arrayOf or pointerTo as their element
// type.
inline std::shared_ptr<RuntimeType> basic(uint32_t p_code, bool p_isConst = false)
{
    std::shared_ptr<RuntimeType> type = std::make_shared<RuntimeType>();
    type->m_builtinType = p_code;
    type->m_isConst = p_isConst;
    return type;
}

// The element record is shared and not copied, so a later change to it shows through the array
// type too.
inline std::shared_ptr<RuntimeType> arrayOf(const std::shared_ptr<RuntimeType>& p_element, uint64_t p_count)
{
    std::shared_ptr<RuntimeType> type = std::make_shared<RuntimeType>();
    type->m_kind = vek::RUNTIME_TYPE_KIND_ARRAY;
    type->m_elementType = p_element;
    type->m_elementCount = p_count;
    return type;
}

inline std::shared_ptr<RuntimeType> pointerTo(const std::shared_ptr<RuntimeType>& p_pointee)
{
    std::shared_ptr<RuntimeType> type = std::make_shared<RuntimeType>();
    type->m_kind = vek::RUNTIME_TYPE_KIND_POINTER;
    type->m_elementType = p_pointee;
    return type;
}

// Neither the id nor the index is checked against the live objects, so a test can also build a
// pointer that no object stands behind.
inline RuntimeValue pointerValue(uint64_t p_id, uint64_t p_index, const std::shared_ptr<RuntimeType>& p_pointee,
                                 bool p_isElement = true, bool p_isConst = false)
{
    RuntimePointer pointer;
    pointer.m_objectId = p_id;
    pointer.m_index = p_index;
    pointer.m_pointeeType = p_pointee;
    pointer.m_isElementPointer = p_isElement;
    pointer.m_isConst = p_isConst;
    return RuntimeValue(pointer);
}

inline vek::Array<RuntimeValue> args(std::initializer_list<RuntimeValue> p_values)
{
    vek::Array<RuntimeValue> values;
    for (const RuntimeValue& value : p_values) {
        values.pushBack(value);
    }
    return values;
}

// There is no bounds check: p_index must be below the number of children.
inline RuntimeVariable& child(RuntimeVariable& p_object, size_t p_index)
{
    return p_object.m_children.getData()[p_index];
}

// Objects that live as long as the test, each under its own id.
class ObjectStore {
public:
    explicit ObjectStore(vek::RuntimeContext& p_context) : m_context(p_context) {}

    // A new object of the type, uninitialised.
    RuntimeVariable& make(const RuntimeType& p_type)
    {
        // A deque keeps references to its elements valid when it grows at the end, so objects
        // handed out earlier stay usable after further calls.
        m_objects.emplace_back();
        RuntimeVariable& object = m_objects.back();
        EXPECT_TRUE(m_context.createScriptObject(object, p_type, 0));
        return object;
    }

    // The object's new id in the live-object table.
    uint64_t enter(RuntimeVariable& p_object)
    {
        // Takes the next id from the context's own counter, so it differs from the ids that
        // counter gave before.
        const uint64_t id = ++m_context.m_objects.m_lastObjectId;
        p_object.m_addressId = id;
        EXPECT_TRUE(m_context.registerObject(p_object, id));
        return id;
    }

    // A character array holding the bytes, each initialised.
    RuntimeVariable& bytes(const std::string& p_bytes, uint64_t p_size = 0)
    {
        // Size 0 means one element more than the text, for the terminating zero: "abc" gives 4
        // elements. With p_size 2, just 'a' and 'b' are stored.
        const uint64_t size = p_size != 0 ? p_size : p_bytes.size() + 1;
        RuntimeVariable& array = make(*arrayOf(basic(kChar), size));
        array.resetStorage(1);
        for (size_t i = 0; i < p_bytes.size() && i < size; ++i) {
            // The cast stops sign extension: a byte 0xFF is stored as 255 and not as a negative
            // number's bits.
            child(array, i).m_cell.m_integerBits = static_cast<unsigned char>(p_bytes[i]);
        }
        return array;
    }

    // An int array holding the values, each initialised.
    RuntimeVariable& ints(std::initializer_list<int32_t> p_values)
    {
        RuntimeVariable& array = make(*arrayOf(basic(kInt), p_values.size()));
        size_t i = 0;
        for (int32_t value : p_values) {
            // Goes through the context's own store instead of writing the cell's bits directly.
            EXPECT_TRUE(m_context.storeScalar(child(array, i++).m_cell, integer(value), nullptr));
        }
        return array;
    }

private:
    // Held by reference, so the context must outlive the store.
    vek::RuntimeContext& m_context;
    std::deque<RuntimeVariable> m_objects;
};

// Reads an array back as text, with '?' for an uninitialised element; a stored '?' byte looks the
// same.
inline std::string elementBytes(RuntimeVariable& p_array)
{
    std::string bytes;
    for (size_t i = 0; i < p_array.m_children.getSize(); ++i) {
        RuntimeVariable& element = child(p_array, i);
        bytes.push_back(element.m_cell.m_isInitialised ? static_cast<char>(element.m_cell.m_integerBits) : '?');
    }
    return bytes;
}

}  // namespace vek_test_runtime_memory

#endif
