// memcpy and memset: character storage byte by byte, other storage whole
// object by whole object. Every check runs, and every source element is
// staged, before the first destination element changes.
#include <cstdint>
#include <memory>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_memory_ranges.h"

namespace vek {

namespace runtime_memory_detail {

// A pointer into a typed heap block sees the block's element type.
void takeHeapElementType(RuntimeContext& p_context, RuntimePointer& p_pointer)
{
    // When the block already has an element type, it replaces whatever pointee the pointer
    // carried. A pointer outside the heap, or into a block without an element type, keeps its
    // pointee, and typeHeapSide deals with it next.
    auto found = p_context.m_heapBlocks.find(static_cast<unsigned long>(p_pointer.m_objectId));
    if (found != p_context.m_heapBlocks.end() && found->m_second.m_object.m_type.m_elementType != nullptr) {
        p_pointer.m_pointeeType = found->m_second.m_object.m_type.m_elementType;
    }
}

// Types an untyped heap block behind a void pointer after the other side's
// pointee.
bool_t typeHeapSide(RuntimeContext& p_context, RuntimePointer& p_pointer, const std::shared_ptr<RuntimeType>& p_other)
{
    // Nothing needs typing for object id 0, for a pointee that is not void, or for an id with no
    // heap block. These count as success, so callMemcpy goes on to its own checks.
    if (p_pointer.m_objectId == 0 || !isVoidType(p_pointer.m_pointeeType) ||
        p_context.m_heapBlocks.find(static_cast<unsigned long>(p_pointer.m_objectId)) == p_context.m_heapBlocks.end()) {
        return 1;
    }
    RuntimeType chosen;
    // With no usable type on the other side either, the block is taken as unsigned char, which
    // steers the copy towards byte mode.
    if (p_other == nullptr || isVoidType(p_other)) {
        chosen.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR;
    } else if (isCharacterArray(*p_other)) {
        // Takes the element, not the array: against a char[8] pointee the block is typed by char,
        // so its length is not tied to multiples of 8.
        chosen = *p_other->m_elementType;
    } else {
        chosen = *p_other;
    }
    return p_context.checkPointerConversion(p_pointer, chosen);
}

// The caller must have checked that p_count fits both ranges, since nothing here tests bounds. The
// first loop only reads and the second only writes, so a bad byte found at any position leaves the
// destination untouched.
bool_t copyBytes(RuntimeContext& p_context, const ElementRange& p_destination, const ElementRange& p_source,
                 uint64_t p_count)
{
    Array<unsigned char> staged;
    if (!staged.resize(static_cast<size_t>(p_count))) {
        return p_context.reportError(p_context.m_currentNode, String("Unable to stage memcpy source bytes"));
    }
    unsigned char* bytes = staged.getData();
    const RangeReader reader(p_source);
    for (uint64_t i = 0; i < p_count; ++i) {
        const RuntimeVariable& byte = p_source.at(i);
        if (!reader.isActive(i) || !byte.m_cell.m_isInitialised) {
            const String message("memcpy source contains an uninitialized byte or inactive union member");
            return p_context.reportError(p_context.m_currentNode, message);
        }
        // Only the low eight bits are staged: a cell holding 0x1FF yields 0xFF.
        bytes[i] = static_cast<unsigned char>(byte.m_cell.m_integerBits & 0xFFu);
    }
    // Activating an element can switch the active member of a union above it, so no element is
    // activated until the last source byte has been staged.
    RangeWriter writer(p_destination);
    for (uint64_t i = 0; i < p_count; ++i) {
        RuntimeVariable& byte = writer.activate(i);
        byte.m_cell.m_isInitialised = 1;
        byte.m_cell.m_integerBits = bytes[i];
    }
    return 1;
}

// Same two passes as copyBytes, with a snapshot per object in place of a byte. The caller has
// already matched the types and bounds.
bool_t copyObjects(RuntimeContext& p_context, const ElementRange& p_destination, const ElementRange& p_source,
                   uint64_t p_count)
{
    // The staging and its copies count until the copy is done.
    RuntimeHeldBytes held(p_context.m_objects);
    Array<RuntimeSnapshot> staged;
    if (!p_context.sizeSnapshotChildren(staged, p_count)) {
        return p_context.reportError(p_context.m_currentNode, String("Unable to stage memcpy source objects"));
    }
    // Accounts for the staging array itself. This is an assignment, so it has to precede the loop
    // that passes held on to copyToHeldSnapshot.
    held.m_bytes = p_count * sizeof(RuntimeSnapshot);
    RuntimeSnapshot* snapshots = staged.getData();
    const RangeReader reader(p_source);
    for (uint64_t i = 0; i < p_count; ++i) {
        if (!reader.isActive(i)) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("memcpy source refers to an inactive union member"));
        }
        if (!p_context.copyToHeldSnapshot(p_source.at(i), snapshots[i], held)) {
            return 0;
        }
    }
    RangeWriter writer(p_destination);
    for (uint64_t i = 0; i < p_count; ++i) {
        vek_restoreRuntimeSnapshot(writer.activate(i), snapshots[i]);
    }
    return 1;
}

// Reads element 0 of both ranges, so each must have at least one. callMemcpy ensures this by
// rejecting a count above m_available after a zero length has returned early.
bool_t rangesOverlap(const ElementRange& p_left, const ElementRange& p_right, uint64_t p_count)
{
    // Catches two ranges that start at the same object, including two that are each a whole base
    // object and have no positions to compare.
    if (&p_left.at(0) == &p_right.at(0)) {
        return 1;
    }
    // With a shared base the positions decide. For a count of 4, starts 0 and 3 overlap (0 < 7 and
    // 3 < 4), while starts 0 and 4 only touch (4 < 4 fails).
    if (p_left.m_base != p_right.m_base) {
        return 0;
    }
    // Both ranges lie within one child array, so the sums cannot wrap.
    return p_left.m_first < p_right.m_first + p_count && p_right.m_first < p_left.m_first + p_count;
}

bool_t callMemcpy(RuntimeContext& p_context, Array<RuntimeValue>& p_arguments, RuntimeValue& p_result)
{
    const RuntimeValue* arguments = p_arguments.getData();
    uint64_t length = 0;
    if (!readSize(arguments[2], length)) {
        return p_context.reportError(p_context.m_currentNode, String("memcpy length must be an integer"));
    }
    // Local copies, because the typing steps below may change the pointee while the arguments stay
    // as passed.
    RuntimePointer destination = arguments[0].m_pointer;
    RuntimePointer source = arguments[1].m_pointer;
    // A zero length still requires both pointers to resolve, but skips the typing, const, bounds
    // and overlap checks. The result is the first argument unchanged.
    if (length == 0) {
        if (p_context.resolvePointer(destination, 0) == nullptr || p_context.resolvePointer(source, 0) == nullptr) {
            return 0;
        }
        p_result = arguments[0];
        return 1;
    }
    takeHeapElementType(p_context, destination);
    takeHeapElementType(p_context, source);
    // The order matters when both sides are void: the destination is typed first, and the source
    // is then matched against the destination's pointee as it stands after that call.
    if (!typeHeapSide(p_context, destination, source.m_pointeeType) ||
        !typeHeapSide(p_context, source, destination.m_pointeeType)) {
        return 0;
    }
    if (destination.m_isConst) {
        return p_context.reportError(p_context.m_currentNode, String("memcpy destination is read-only"));
    }

    ElementRange to;
    ElementRange from;
    uint64_t count = 0;
    // Both sides must be characters or character arrays. A char buffer against an int object goes
    // to the other branch and fails its type comparison.
    const bool_t byteMode = isCharacterPointee(destination.m_pointeeType) && isCharacterPointee(source.m_pointeeType);
    if (byteMode) {
        RuntimeCharacterBuffer toBuffer;
        RuntimeCharacterBuffer fromBuffer;
        if (!p_context.resolveCharacterBuffer(RuntimeValue(destination), toBuffer) ||
            !p_context.resolveCharacterBuffer(RuntimeValue(source), fromBuffer)) {
            return 0;
        }
        to = toRange(toBuffer);
        from = toRange(fromBuffer);
        count = length;
    } else {
        RuntimeVariable* toBase = p_context.resolvePointer(destination, 0);
        if (toBase == nullptr) {
            return 0;
        }
        RuntimeVariable* fromBase = p_context.resolvePointer(source, 0);
        if (fromBase == nullptr) {
            return 0;
        }
        to = pointerRange(*toBase, destination);
        from = pointerRange(*fromBase, source);
        // A null destination pointee gives size 0, and the size test below then stops before the
        // modulo and before the pointee is dereferenced.
        const uint64_t size = destination.m_pointeeType != nullptr
                                  ? vek_getRuntimeTypeSize(p_context, *destination.m_pointeeType)
                                  : 0;
        if (size == 0 || length % size != 0 || source.m_pointeeType == nullptr ||
            !vek_isRuntimeTypeIdentical(*destination.m_pointeeType, *source.m_pointeeType)) {
            const String message("memcpy requires character buffers or whole objects of compatible types");
            return p_context.reportError(p_context.m_currentNode, message);
        }
        // From here the count is in elements, not bytes: 12 bytes of a 4-byte type are 3 objects,
        // while 10 bytes were refused above because 10 % 4 is 2.
        count = length / size;
    }
    if (count > to.m_available || count > from.m_available) {
        return p_context.reportError(p_context.m_currentNode, String("memcpy range exceeds a buffer's bounds"));
    }
    if (rangesOverlap(to, from, count)) {
        return p_context.reportError(p_context.m_currentNode, String("memcpy source and destination overlap"));
    }
    // Charged per element and before any write, so a refusal leaves the destination as it was.
    if (!p_context.consumeSteps(count)) {
        return 0;
    }
    if (!(byteMode ? copyBytes(p_context, to, from, count) : copyObjects(p_context, to, from, count))) {
        return 0;
    }
    p_result = RuntimeValue(destination);
    return 1;
}
}  // namespace runtime_memory_detail

bool_t RuntimeContext::callMemset(Array<RuntimeValue>& p_arguments, RuntimeValue& p_result)
{
    namespace detail = runtime_memory_detail;
    const RuntimeValue* arguments = p_arguments.getData();
    // The size test comes first, so arguments[0] is not read from a shorter list.
    if (p_arguments.getSize() != 3 || !arguments[0].m_isPointer) {
        return reportError(m_currentNode, String("memset requires a destination pointer, a byte value and a length"));
    }
    const AnsiCIntegerConstant value = arguments[1].toInteger();
    uint64_t length = 0;
    if (value.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN || !detail::readSize(arguments[2], length)) {
        return reportError(m_currentNode, String("memset value and length must be integers"));
    }
    // Only the low byte counts, as in C: -1 fills with 0xFF, and 256 becomes 0 and so passes as a
    // zero fill for numeric storage.
    const uint64_t fill = value.m_value & 0xFFu;
    const RuntimePointer& pointer = arguments[0].m_pointer;
    RuntimeVariable* base = resolvePointer(pointer, 0);
    if (base == nullptr) {
        return 0;
    }
    detail::ElementRange range = detail::pointerRange(*base, pointer);
    // Returns ahead of the const and bounds checks, so a zero length succeeds on read-only storage
    // or at the end of an array, provided the pointer resolved.
    if (length == 0) {
        p_result = arguments[0];
        return 1;
    }
    if (pointer.m_isConst) {
        return reportError(m_currentNode, String("memset destination is read-only"));
    }
    // Must precede range.at(0) below, which would otherwise reach past the last element.
    if (range.m_available == 0) {
        return reportError(m_currentNode, String("memset range exceeds its destination bounds"));
    }
    // pointerRange counts such an array as one object. For a char[8] the range is rewritten from
    // one whole array to its 8 elements, so the type and size below are those of a char.
    if (!pointer.m_isElementPointer && base->m_isArray && detail::isCharacterArray(base->m_type)) {
        // A pointer to a whole character array fills its elements.
        range.m_first = 0;
        range.m_available = base->m_children.getSize();
        range.m_elements = 1;
        if (range.m_available == 0) {
            return reportError(m_currentNode, String("memset range exceeds its destination bounds"));
        }
    }
    const RuntimeType& type = range.at(0).m_type;
    const bool_t isCharacter = type.isCharacterType();
    if (!isCharacter) {
        // Aggregates, arrays and void fail this test, and even numeric types accept only a zero
        // fill, because cells hold values rather than raw bytes.
        const bool_t numeric = type.m_kind == RUNTIME_TYPE_KIND_BASIC && type.m_aggregateId == 0 &&
                               type.m_builtinType != VEK_ANSI_C_BUILTIN_TYPE_VOID;
        if (fill != 0 || !numeric) {
            return reportError(m_currentNode,
                               String("memset requires a character buffer or a zero fill of numeric storage"));
        }
    }
    const uint64_t size = vek_getRuntimeTypeSize(*this, type);
    // The zero test guards both divisions. With 4-byte elements and 5 available, 10 is refused for
    // splitting an object and 24 for needing 6.
    if (size == 0 || length % size != 0 || length / size > range.m_available) {
        return reportError(m_currentNode,
                           String("memset range exceeds its destination bounds or splits a numeric object"));
    }
    const uint64_t count = length / size;
    if (!consumeSteps(count)) {
        return 0;
    }
    detail::RangeWriter writer(range);
    for (uint64_t i = 0; i < count; ++i) {
        RuntimeVariable& element = writer.activate(i);
        // Characters store the fill directly. Numeric elements get here only with a fill of 0 and
        // are reset instead.
        if (element.m_type.isCharacterType()) {
            element.m_cell.m_isInitialised = 1;
            element.m_cell.m_integerBits = fill;
        } else {
            element.resetStorage(1);
        }
    }
    p_result = arguments[0];
    return 1;
}

}  // namespace vek
