// The script heap: malloc, calloc, realloc and free over a per-run table of
// blocks under a hard limit on the live bytes. A block is an array object
// without elements until a pointer to an object type first uses it; it then
// becomes an array of that type.
#include <cstdint>
#include <memory>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

namespace runtime_heap_detail {

// Bounds the sum of the sizes the script asked for, not a single block. With 400000 bytes live, a
// request for 600000 still fits and one for 600001 gives a null pointer.
constexpr uint64_t kMaxHeapBytes = 1000000;

enum HeapFunctionEnum : uint32_t {
    HEAP_FUNCTION_MALLOC = 0,
    HEAP_FUNCTION_CALLOC = 1,
    HEAP_FUNCTION_REALLOC = 2,
    HEAP_FUNCTION_FREE = 3,
    HEAP_FUNCTION_UNKNOWN = 4,
};

HeapFunctionEnum findHeapFunction(const String& p_name)
{
    if (p_name == "malloc") {
        return HEAP_FUNCTION_MALLOC;
    }
    if (p_name == "calloc") {
        return HEAP_FUNCTION_CALLOC;
    }
    if (p_name == "realloc") {
        return HEAP_FUNCTION_REALLOC;
    }
    if (p_name == "free") {
        return HEAP_FUNCTION_FREE;
    }
    return HEAP_FUNCTION_UNKNOWN;
}

bool_t reportNamed(RuntimeContext& p_context, const char* p_text, const String& p_name)
{
    String message(p_text);
    message += p_name;
    return p_context.reportError(p_context.m_currentNode, message);
}

// The value as a size_t, wrapping as a C conversion does; false when it has
// no integer view.
bool_t readSize(const RuntimeValue& p_value, uint64_t& p_size)
{
    const AnsiCIntegerConstant integer = p_value.toInteger();
    if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return 0;
    }
    // A size of -1 becomes the largest size_t, which is far over the heap limit, so malloc(-1)
    // gives a null pointer and not an error.
    p_size = vek_convertAnsiCIntegerConstant(VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, integer).m_value;
    return 1;
}

std::shared_ptr<RuntimeType> makeVoidType()
{
    std::shared_ptr<RuntimeType> type = std::make_shared<RuntimeType>();
    type->m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_VOID;
    return type;
}

// An id of 0 makes the null pointer. Any other id makes an element pointer at the block's start,
// the form findOldBlock asks for when the pointer comes back to realloc or free.
RuntimeValue makeHeapPointer(uint64_t p_id, std::shared_ptr<RuntimeType> p_pointee)
{
    RuntimePointer pointer;
    pointer.m_objectId = p_id;
    pointer.m_pointeeType = std::move(p_pointee);
    pointer.m_isElementPointer = p_id != 0;
    return RuntimeValue(pointer);
}

// Finds the block that the first argument of realloc or free names: null
// through p_block for a null pointer.
bool_t findOldBlock(RuntimeContext& p_context, const RuntimeValue& p_value, RuntimeHeapBlock*& p_block)
{
    p_block = nullptr;
    // A plain integer is accepted when it is 0, so free(0) works like free of a null pointer.
    if (!p_value.m_isPointer) {
        const AnsiCIntegerConstant integer = p_value.toInteger();
        if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN || integer.m_value != 0) {
            return p_context.reportError(p_context.m_currentNode, String("Heap operation requires a pointer"));
        }
        return 1;
    }
    const RuntimePointer& pointer = p_value.m_pointer;
    if (pointer.m_objectId == 0) {
        return 1;
    }
    auto found = p_context.m_heapBlocks.find(static_cast<unsigned long>(pointer.m_objectId));
    // Three cases fail here: an id no longer in the table, as on a second free; a pointer moved
    // away from the start, such as p + 1; and a pointer that is not an element pointer.
    if (found == p_context.m_heapBlocks.end() || pointer.m_index != 0 || !pointer.m_isElementPointer) {
        return p_context.reportError(p_context.m_currentNode,
                                     String("Heap operation requires the original pointer to a live allocation"));
    }
    // Points into the table, so it is valid until the block is removed.
    p_block = &found->m_second;
    return 1;
}

// Ends the block's ids and drops it, its bytes and its record's given back;
// pointers holding them dangle.
void releaseBlock(RuntimeContext& p_context, RuntimeHeapBlock& p_block)
{
    // Copied first, because the object that holds the id goes away with the table entry.
    const unsigned long id = static_cast<unsigned long>(p_block.m_object.m_addressId);
    p_context.m_objects.unregisterVariable(p_block.m_object);
    // Gives back the fixed cost of the record and what the elements were charged when the block
    // got its type. This count is separate from m_heapBytes, which holds the sizes the script
    // asked for.
    p_context.m_objects.m_objectBytes -= kRuntimeHeapBlockBytes + p_block.m_objectBytes;
    p_context.m_heapBytes -= p_block.m_byteSize;
    // Must be last: p_block refers to the entry removed here.
    p_context.m_heapBlocks.remove(id);
}

// A new untyped block registered under the next id, its record counted
// against the memory bound; null when the bound, the heap table or the
// live-object table refuses it.
RuntimeHeapBlock* createBlock(RuntimeContext& p_context, uint64_t p_byteSize, uint64_t p_initialisedBytes)
{
    RuntimeObjectRegistry& registry = p_context.m_objects;
    HashMap<unsigned long, RuntimeHeapBlock>& blocks = p_context.m_heapBlocks;
    // The memory for the record is claimed last, so a refusal by one of the earlier tests has
    // nothing to give back.
    if (registry.m_lastObjectId == UINT64_MAX || !p_context.canGrowTable(blocks.getSize(), blocks.getBucketCount()) ||
        !p_context.holdObjectBytes(kRuntimeHeapBlockBytes)) {
        return nullptr;
    }
    // Ids count upwards and are not handed out again here, even when a later step refuses the
    // block. A dangling pointer therefore does not match a newer block.
    const uint64_t id = ++registry.m_lastObjectId;
    const unsigned long key = static_cast<unsigned long>(id);
    auto found = blocks.end();
    // An insert that fails leaves found at the end, which the next test takes as a refusal.
    if (blocks.insert(key, RuntimeHeapBlock())) {
        found = blocks.find(key);
    }
    if (found == blocks.end()) {
        registry.m_objectBytes -= kRuntimeHeapBlockBytes;
        return nullptr;
    }
    RuntimeHeapBlock& block = found->m_second;
    block.m_object.m_isArray = 1;
    block.m_object.m_addressId = id;
    block.m_byteSize = p_byteSize;
    block.m_initialisedBytes = p_initialisedBytes;
    // A refusal undoes the insert and the record's bytes, so a failed call leaves no trace but the
    // used id.
    if (!p_context.registerObject(block.m_object, id)) {
        blocks.remove(key);
        registry.m_objectBytes -= kRuntimeHeapBlockBytes;
        return nullptr;
    }
    // Counted once nothing can fail any more, so the ways out above need not correct it.
    p_context.m_heapBytes += p_byteSize;
    return &block;
}

// realloc into a new block: the old elements move over when the old block
// was typed; the old block goes last.
bool_t moveBlock(RuntimeContext& p_context, RuntimeHeapBlock& p_old, RuntimeHeapBlock& p_new, RuntimeValue& p_result)
{
    // Holds its own reference to the type, which stays valid whatever happens to the old block.
    const std::shared_ptr<RuntimeType> elementType = p_old.m_object.m_type.m_elementType;
    // An untyped block has no elements to copy. What was initialised in it has already been passed
    // to the new block as a byte count by vek_callHeapFunction.
    if (elementType == nullptr) {
        releaseBlock(p_context, p_old);
        p_result = makeHeapPointer(p_new.m_object.m_addressId, makeVoidType());
        return 1;
    }
    // Gives the new block elements of the old type, so that there is something to copy into.
    if (!p_context.bindHeapBlockType(p_new.m_object, *elementType)) {
        return 0;
    }
    const size_t oldCount = p_old.m_object.m_children.getSize();
    const size_t newCount = p_new.m_object.m_children.getSize();
    // The shorter of the two decides. Shrinking 12 bytes of 4-byte ints to 8 copies two of the
    // three elements; growing them to 20 copies three of five.
    const size_t count = oldCount < newCount ? oldCount : newCount;
    RuntimeVariable* from = p_old.m_object.m_children.getData();
    RuntimeVariable* to = p_new.m_object.m_children.getData();
    for (size_t i = 0; i < count; ++i) {
        // Declared inside the loop, so a snapshot and the bytes held for it last for one element
        // and do not add up over the block.
        RuntimeHeldBytes held(p_context.m_objects);
        RuntimeSnapshot snapshot;
        if (!p_context.copyToHeldSnapshot(from[i], snapshot, held)) {
            return 0;
        }
        vek_restoreRuntimeSnapshot(to[i], snapshot);
    }
    p_result = makeHeapPointer(p_new.m_object.m_addressId, p_new.m_object.m_type.m_elementType);
    // The old block must outlive the loop, which reads its elements.
    releaseBlock(p_context, p_old);
    return 1;
}

}  // namespace runtime_heap_detail

bool vek_callHeapFunction(RuntimeContext& p_context, const String& p_name, Array<RuntimeValue>& p_arguments,
                          RuntimeValue& p_result)
{
    namespace detail = runtime_heap_detail;
    const detail::HeapFunctionEnum function = detail::findHeapFunction(p_name);
    if (function == detail::HEAP_FUNCTION_UNKNOWN) {
        return detail::reportNamed(p_context, "Unknown heap function ", p_name);
    }
    const size_t arity =
        (function == detail::HEAP_FUNCTION_CALLOC || function == detail::HEAP_FUNCTION_REALLOC) ? 2 : 1;
    if (p_arguments.getSize() != arity) {
        return detail::reportNamed(p_context, "Wrong number of arguments for ", p_name);
    }
    const RuntimeValue* arguments = p_arguments.getData();

    // Stays null for malloc and calloc, and for realloc or free of a null pointer. This is what
    // makes realloc(NULL, n) act as malloc and free(NULL) do nothing.
    RuntimeHeapBlock* oldBlock = nullptr;
    if (function == detail::HEAP_FUNCTION_REALLOC || function == detail::HEAP_FUNCTION_FREE) {
        if (!detail::findOldBlock(p_context, arguments[0], oldBlock)) {
            return 0;
        }
    }
    if (function == detail::HEAP_FUNCTION_FREE) {
        if (oldBlock != nullptr) {
            detail::releaseBlock(p_context, *oldBlock);
        }
        // free yields no value, which the kind marks.
        p_result = RuntimeValue();
        p_result.m_kind = RUNTIME_C_VALUE_NONE;
        return 1;
    }

    uint64_t byteSize = 0;
    // For calloc this is the element count, multiplied by the element size below.
    const RuntimeValue& sizeArgument = function == detail::HEAP_FUNCTION_REALLOC ? arguments[1] : arguments[0];
    if (!detail::readSize(sizeArgument, byteSize)) {
        return p_context.reportError(p_context.m_currentNode, String("Allocation size must be an integer"));
    }
    // Stays 0 for malloc, so its elements start out uninitialised.
    uint64_t initialisedBytes = 0;
    if (function == detail::HEAP_FUNCTION_CALLOC) {
        uint64_t elementSize = 0;
        if (!detail::readSize(arguments[1], elementSize)) {
            return p_context.reportError(p_context.m_currentNode, String("Allocation element size must be an integer"));
        }
        // An overflowing product asks for nothing.
        byteSize = (elementSize != 0 && byteSize > UINT64_MAX / elementSize) ? 0 : byteSize * elementSize;
        // calloc's whole block counts as initialised, and this count is applied when the block
        // gets its type.
        initialisedBytes = byteSize;
    } else if (oldBlock != nullptr) {
        // The smaller of the new size and what was initialised before. With 100 such bytes,
        // shrinking to 40 keeps 40, and growing to 200 keeps 100 and leaves the added part
        // uninitialised.
        initialisedBytes = byteSize < oldBlock->m_initialisedBytes ? byteSize : oldBlock->m_initialisedBytes;
    }

    // The old block's bytes count as free for its replacement.
    const uint64_t oldBytes = oldBlock != nullptr ? oldBlock->m_byteSize : 0;
    const uint64_t otherBytes = p_context.m_heapBytes >= oldBytes ? p_context.m_heapBytes - oldBytes : 0;
    // With 900000 bytes live, 600000 of them in the old block, the others hold 300000 and 700000
    // are available. Both blocks exist during the move, so m_heapBytes may pass the limit until
    // the old one is released.
    const uint64_t available = otherBytes < detail::kMaxHeapBytes ? detail::kMaxHeapBytes - otherBytes : 0;
    RuntimeHeapBlock* newBlock = nullptr;
    // A size of 0 creates no block, so malloc(0) and a calloc whose product overflows both give a
    // null pointer.
    if (byteSize != 0 && byteSize <= available) {
        // oldBlock is used again after this insert, so the table has to keep its entries in place
        // when it grows.
        newBlock = detail::createBlock(p_context, byteSize, initialisedBytes);
    }

    if (oldBlock == nullptr) {
        p_result = newBlock != nullptr ? detail::makeHeapPointer(newBlock->m_object.m_addressId, detail::makeVoidType())
                                       : detail::makeHeapPointer(0, detail::makeVoidType());
        // A refused allocation is a success with a null pointer, which the script can test for as
        // in C.
        return 1;
    }
    if (newBlock == nullptr) {
        // realloc to 0 bytes frees; a refused growth keeps the old block.
        if (byteSize == 0) {
            detail::releaseBlock(p_context, *oldBlock);
        }
        p_result = detail::makeHeapPointer(0, detail::makeVoidType());
        return 1;
    }
    return detail::moveBlock(p_context, *oldBlock, *newBlock, p_result);
}

// Turns an untyped block into an array of the given type. The type comes by value because it is
// changed here on its way to becoming the array's type.
bool_t RuntimeContext::bindHeapBlockType(RuntimeVariable& p_storage, RuntimeType p_elementType)
{
    auto found = m_heapBlocks.find(static_cast<unsigned long>(p_storage.m_addressId));
    // The storage must be a block's own object, found under its id and at the same address;
    // another object with that id is refused.
    if (p_storage.m_addressId == 0 || found == m_heapBlocks.end() || &found->m_second.m_object != &p_storage) {
        return reportError(m_currentNode, String("Heap operation requires the original pointer to a live allocation"));
    }
    const uint64_t elementSize = vek_getRuntimeTypeSize(*this, p_elementType);
    if (elementSize == 0) {
        return reportError(m_currentNode, String("Heap pointer requires a complete object type"));
    }
    RuntimeHeapBlock& block = found->m_second;
    // The block itself is writable even when its first use is through a pointer to const, so the
    // elements must not take over that const.
    p_elementType.m_isConst = 0;
    RuntimeType arrayType = std::move(p_elementType);
    arrayType.derive(RUNTIME_TYPE_KIND_ARRAY, 0);
    // Rounds down: 10 bytes make two 4-byte elements, and the last 2 bytes belong to none.
    arrayType.m_elementCount = block.m_byteSize / elementSize;
    if (arrayType.m_elementCount == 0) {
        // Smaller than one element: typed, but without storage.
        p_storage.m_type = arrayType;
        p_storage.m_cell.setType(arrayType);
        p_storage.m_isArray = 1;
        p_storage.m_children.clear();
        return 1;
    }
    // The block's m_objectBytes goes along so that the cost of the elements is kept with the
    // block, where releaseBlock finds the amount to give back.
    if (!createOwnedScriptObject(p_storage, arrayType, block.m_objectBytes)) {
        return 0;
    }
    // Also rounds down, so an element that is covered in part stays uninitialised: 6 initialised
    // bytes cover one 4-byte element.
    uint64_t initialisedCount = block.m_initialisedBytes / elementSize;
    const uint64_t count = p_storage.m_children.getSize();
    if (initialisedCount > count) {
        initialisedCount = count;
    }
    RuntimeVariable* elements = p_storage.m_children.getData();
    // Runs for the initialised elements at the front. That is the whole array after calloc and
    // none of it after malloc.
    for (uint64_t i = 0; i < initialisedCount; ++i) {
        elements[i].resetStorage(1);
    }
    return 1;
}

}  // namespace vek
