// Byte access for the C library: the character buffer behind a pointer, C
// strings, strlen and strcmp, and the dispatch of memcpy.
#include <cstdint>
#include <memory>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_memory_ranges.h"

namespace vek {

namespace runtime_memory_strings_detail {

// Serves strlen, strcmp and memcpy on runtime objects. Calls are checked for name, argument count
// and pointer arguments; memcpy is then passed on, while the other two first copy their strings
// out. That copy rests on a buffer description, an object with a first index and a count, so
// reading stops at the end of the object even without a terminator. Each byte read consumes a
// step, which lets a long string stop the script like any other work.
bool_t reportNamed(RuntimeContext& p_context, const char* p_text, const String& p_name)
{
    String message(p_text);
    message += p_name;
    return p_context.reportError(p_context.m_currentNode, message);
}

}  // namespace runtime_memory_strings_detail

bool_t RuntimeContext::resolveCharacterBuffer(const RuntimeValue& p_pointer, RuntimeCharacterBuffer& p_buffer)
{
    const RuntimePointer& pointer = p_pointer.m_pointer;
    const std::shared_ptr<RuntimeType>& pointee = pointer.m_pointeeType;
    if (p_pointer.m_isPointer && pointee != nullptr && pointee->isCharacterType()) {
        RuntimeVariable* base = resolvePointer(pointer, 0);
        if (base == nullptr) {
            return 0;
        }
        // A pointer that is not into an array stands for a single character, so its limit is 1.
        const uint64_t limit = pointer.m_isElementPointer ? base->m_children.getSize() : 1;
        p_buffer.m_object = base;
        p_buffer.m_first = pointer.m_index;
        // Index 3 in an array of 8 leaves 5 bytes. Index 8, one past the end, leaves 0, and the
        // test keeps the unsigned subtraction from wrapping.
        p_buffer.m_count = pointer.m_index < limit ? limit - pointer.m_index : 0;
        p_buffer.m_elements = pointer.m_isElementPointer;
        return 1;
    }
    // A pointer to a whole character array, such as &text, covers the array from its first
    // element.
    if (p_pointer.m_isPointer && pointee != nullptr && runtime_memory_detail::isCharacterArray(*pointee)) {
        RuntimeVariable* array = resolvePointer(pointer, 1);
        if (array == nullptr) {
            return 0;
        }
        p_buffer.m_object = array;
        p_buffer.m_first = 0;
        p_buffer.m_count = array->m_children.getSize();
        p_buffer.m_elements = 1;
        return 1;
    }
    return reportError(m_currentNode, String("C byte access requires a character buffer"));
}

// Appends to p_text without clearing it, so callers pass an empty text. After a failure it may
// hold the chunks already moved.
bool_t RuntimeContext::readCString(const RuntimeValue& p_pointer, String& p_text)
{
    namespace detail = runtime_memory_detail;
    RuntimeCharacterBuffer buffer;
    if (!resolveCharacterBuffer(p_pointer, buffer)) {
        return 0;
    }
    const detail::ElementRange range = detail::toRange(buffer);
    const detail::RangeReader reader(range);
    // Bytes go to the text a chunk at a time.
    char chunk[256];
    size_t used = 0;
    for (uint64_t i = 0; i < range.m_available; ++i) {
        if (!consumeSteps(1)) {
            return 0;
        }
        const RuntimeVariable& byte = range.at(i);
        // Checked before the value is read, so a zero in a byte that was never written does not
        // end the string.
        if (!reader.isActive(i) || !byte.m_cell.m_isInitialised) {
            return reportError(m_currentNode,
                               String("C string contains an uninitialized byte or inactive union member"));
        }
        // Only the low 8 bits count: a stored -1 reads as 0xFF.
        const char value = static_cast<char>(static_cast<unsigned char>(byte.m_cell.m_integerBits & 0xFFu));
        if (value == 0) {
            p_text.pushBackUTF8SubString(chunk, used);
            return 1;
        }
        chunk[used++] = value;
        // Emptying a full chunk at once keeps used below 256 for the next write.
        if (used == sizeof(chunk)) {
            p_text.pushBackUTF8SubString(chunk, used);
            used = 0;
        }
    }
    // Also the result for a buffer with no bytes left, where the loop does not run.
    return reportError(m_currentNode, String("C string has no terminator within its buffer bounds"));
}

bool_t RuntimeContext::callStringFunction(const String& p_name, Array<RuntimeValue>& p_arguments,
                                          RuntimeValue& p_result)
{
    namespace detail = runtime_memory_detail;
    const RuntimeValue* arguments = p_arguments.getData();
    const size_t count = p_arguments.getSize();
    // The arity also tells the functions apart later on: 1 is strlen, 2 is strcmp and 3 is memcpy.
    size_t arity = 0;
    size_t pointers = 0;
    if (p_name == "strlen") {
        arity = 1;
        pointers = 1;
    } else if (p_name == "strcmp") {
        arity = 2;
        pointers = 2;
    } else if (p_name == "memcpy") {
        arity = 3;
        pointers = 2;
    } else {
        return runtime_memory_strings_detail::reportNamed(*this, "Unknown string function ", p_name);
    }
    // The count is compared first, so the loop never reads an argument that was not passed. The
    // third argument of memcpy is not checked here.
    bool_t valid = count == arity;
    for (size_t i = 0; valid && i < pointers; ++i) {
        valid = arguments[i].m_isPointer;
    }
    if (!valid) {
        return runtime_memory_strings_detail::reportNamed(*this, "Invalid arguments for ", p_name);
    }

    if (arity == 3) {
        return detail::callMemcpy(*this, p_arguments, p_result);
    }
    String left;
    if (!readCString(arguments[0], left)) {
        return 0;
    }
    if (arity == 1) {
        p_result = RuntimeValue::fromInteger(
            vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(left.getLength()), VEK_ANSI_C_BUILTIN_TYPE_SIZE_T));
        return 1;
    }
    // Both strings are read to their ends before comparing, so an unterminated second string fails
    // even if the first bytes already differ.
    String right;
    if (!readCString(arguments[1], right)) {
        return 0;
    }
    // Bytes compare as unsigned characters; the texts hold no zero byte.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(left.getData());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(right.getData());
    const size_t leftLength = left.getLength();
    const size_t rightLength = right.getLength();
    int32_t sign = 0;
    for (size_t i = 0; sign == 0 && i < leftLength && i < rightLength; ++i) {
        sign = a[i] < b[i] ? -1 : (a[i] > b[i] ? 1 : 0);
    }
    // Equal up to the shorter length, so the shorter string comes first: "ab" against "abc" gives
    // -1.
    if (sign == 0 && leftLength != rightLength) {
        sign = leftLength < rightLength ? -1 : 1;
    }
    p_result = RuntimeValue(sign);
    return 1;
}

}  // namespace vek
