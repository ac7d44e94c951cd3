// Object trees of the C script runtime: one record per object and sub-object,
// shaped from a type under the nesting, array, budget and memory limits, and
// the member lists of struct and union types, built once per run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_memory_headroom.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace runtime_script_objects_detail {

// Objects lie at depths 0 to 127.
constexpr uint64_t kMaxObjectDepth = 128;
constexpr uint64_t kMaxArrayElements = 1000000;
constexpr uint32_t kMaxBitWidth = 32;
// Bytes held in smaller amounts than this since the last look do not ask
// for the process's headroom: asking costs more than they risk.
constexpr uint64_t kUncheckedObjectBytes = uint64_t(1) << 20;
// What a look leaves free besides the buffer: the unchecked bytes that may
// follow, with the allocators' overhead on many small ones, and what the
// rest of the process takes meanwhile.
constexpr uint64_t kHeadroomReserve = uint64_t(16) << 20;

// Sizes p_records (empty) to exactly p_count records, counted against the
// bound; false with nothing sized or counted.
template <typename T>
bool_t sizeRecords(RuntimeContext& p_context, Array<T>& p_records, uint64_t p_count)
{
    if (p_count == 0) {
        return 1;
    }
    if (p_count > SIZE_MAX / sizeof(T)) {
        return 0;
    }
    const uint64_t bytes = p_count * sizeof(T);
    if (!p_context.holdObjectBytes(bytes)) {
        return 0;
    }
    p_records.setAllocator(vek_getRuntimeObjectAllocator());
    // The children never change their number: a buffer of exactly it.
    p_records.setStorageMode(ARRAY_STORAGE_FITTED, 0);
    if (!p_records.resize(static_cast<size_t>(p_count))) {
        p_context.m_objects.m_objectBytes -= bytes;
        return 0;
    }
    return 1;
}

bool_t isVoidType(const RuntimeType& p_type)
{
    return p_type.m_kind == RUNTIME_TYPE_KIND_BASIC && p_type.m_aggregateId == 0 &&
           p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
}

// A scalar of one of the integer classes (char through long long, and the
// parser's further codes).
bool_t isIntegerScalar(const RuntimeType& p_type)
{
    if (p_type.m_kind != RUNTIME_TYPE_KIND_BASIC || p_type.m_aggregateId != 0) {
        return 0;
    }
    const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(p_type.m_builtinType).m_rank;
    return rank >= VEK_ANSI_C_RANK_CHAR && rank <= VEK_ANSI_C_RANK_LONG_LONG;
}

String quotedMessage(const char* p_before, const String& p_name)
{
    String text(p_before);
    text += p_name;
    text.pushBackAsciiCharacter('\'');
    return text;
}

// Appends the named members of one member declaration to p_fields.
bool_t addMemberFields(RuntimeContext& p_context, const VariableAndOrFunctionDeclarationASTNode& p_member,
                       List<RuntimeField>& p_fields)
{
    const TypeNameASTNode* specifiers = vek_asAnsiCTypeName(p_member.m_typeName);
    for (auto it = p_member.m_declarators.begin(); it != p_member.m_declarators.end(); ++it) {
        const VariableDeclaratorASTNode* declarator = vek_asAnsiCVariableDeclarator(*it);
        if (declarator == nullptr) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Unsupported member declaration in struct or union"));
        }
        const String* name = vek_ansiCDeclaredName(declarator->m_name);
        if (name == nullptr) {
            // An unnamed bit-field only pads.
            continue;
        }
        const bool_t isBitField = declarator->m_bitWidth != nullptr;
        RuntimeField field;
        field.m_name = *name;
        const bool_t specifiersUsable = p_member.m_typeName == nullptr || specifiers != nullptr;
        if (!specifiersUsable || !vek_resolveRuntimeDeclaratorType(specifiers, declarator, field.m_type, isBitField) ||
            isVoidType(field.m_type)) {
            return p_context.reportError(p_context.m_currentNode, quotedMessage("Unsupported type of member '", *name));
        }
        if (isBitField) {
            const int32_t width = declarator->m_bitWidthValue;
            if (!declarator->m_hasBitWidthValue || width < 1 || width > static_cast<int32_t>(kMaxBitWidth) ||
                !isIntegerScalar(field.m_type)) {
                return p_context.reportError(p_context.m_currentNode, quotedMessage("Unsupported bit-field '", *name));
            }
            field.m_bitWidth = static_cast<uint32_t>(width);
        }
        p_fields.pushBack(field);
    }
    return 1;
}

// A scalar or pointer: an object without children.
bool_t isPlainScalar(const RuntimeType& p_type)
{
    return p_type.m_kind == RUNTIME_TYPE_KIND_POINTER ||
           (p_type.m_kind == RUNTIME_TYPE_KIND_BASIC && p_type.m_aggregateId == 0);
}

bool_t refuseArray(RuntimeContext& p_context)
{
    return p_context.reportError(p_context.m_currentNode,
                                 String("Unable to allocate script array within the runtime limit"));
}

// The p_count elements of a scalar array, counted and charged as one
// creation each. The first is made from the type; the rest are copies of
// it, made in their slots in one pass over the buffer.
bool_t createScalarElements(RuntimeContext& p_context, RuntimeVariable& p_array, const RuntimeType& p_elementType,
                            uint64_t p_count, uint64_t p_depth)
{
    if (p_count > SIZE_MAX / sizeof(RuntimeVariable)) {
        return refuseArray(p_context);
    }
    const uint64_t bytes = p_count * sizeof(RuntimeVariable);
    if (!p_context.holdObjectBytes(bytes)) {
        return refuseArray(p_context);
    }
    Allocator* allocator = vek_getRuntimeObjectAllocator();
    RuntimeVariable* elements =
        static_cast<RuntimeVariable*>(vek_allocateWithAllocator(allocator, static_cast<size_t>(bytes)));
    if (elements == nullptr) {
        p_context.m_objects.m_objectBytes -= bytes;
        return refuseArray(p_context);
    }
    const size_t count = static_cast<size_t>(p_count);
    RuntimeVariable* first = new (elements) RuntimeVariable();
    first->m_parent = &p_array;
    size_t made = 1;
    bool_t created = p_context.createScriptObject(*first, p_elementType, p_depth);
    if (created && p_context.m_zeroFillScalarElements) {
        first->resetStorage(1);
    }
    for (; created && made < count; ++made) {
        if (!p_context.consumeSteps(1)) {
            // Linked, as a creation refused at its step leaves it.
            RuntimeVariable* refused = new (elements + made) RuntimeVariable();
            refused->m_parent = &p_array;
            refused->m_indexInParent = made;
            ++made;
            created = 0;
            break;
        }
        RuntimeVariable* element = new (elements + made) RuntimeVariable(*first);
        element->m_indexInParent = made;
    }
    // A failed creation leaves the rest as fresh records.
    for (size_t i = made; i < count; ++i) {
        new (elements + i) RuntimeVariable();
    }
    p_array.m_children.attach(elements, count);
    p_array.m_children.setAllocator(allocator);
    p_array.m_children.setStorageMode(ARRAY_STORAGE_FITTED, 0);
    return created;
}

}  // namespace runtime_script_objects_detail

bool_t RuntimeContext::createScriptObject(RuntimeVariable& p_variable, const RuntimeType& p_type, uint64_t p_depth)
{
    namespace detail = runtime_script_objects_detail;
    if (!consumeSteps(1)) {
        return 0;
    }
    if (p_depth >= detail::kMaxObjectDepth) {
        return reportError(m_currentNode, String("Runtime aggregate nesting limit exceeded"));
    }
    if (detail::isVoidType(p_type) || p_type.m_kind == RUNTIME_TYPE_KIND_FUNCTION ||
        (p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY && p_type.m_elementType == nullptr)) {
        return reportError(m_currentNode, String("Unsupported script object type"));
    }
    p_variable.m_type = p_type;
    p_variable.m_cell.setType(p_type);
    p_variable.m_isConst = p_type.m_isConst;
    p_variable.m_isArray = p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY;
    // A fresh shape: no children left from an earlier one, whose bytes go
    // back.
    if (p_variable.m_children.m_capacity != 0) {
        m_objects.m_objectBytes -= vek_getRuntimeObjectBytes(p_variable);
    }
    p_variable.m_children.clear();

    if (p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY) {
        const uint64_t count = p_type.m_elementCount;
        if (count == 0) {
            return reportError(m_currentNode, String("Runtime requires a complete array type"));
        }
        const uint64_t limit = m_stepsLeft < detail::kMaxArrayElements ? m_stepsLeft : detail::kMaxArrayElements;
        const RuntimeType& elementType = *p_type.m_elementType;
        if (detail::isPlainScalar(elementType)) {
            if (count > limit) {
                return reportError(m_currentNode, String("Unable to allocate script array within the runtime limit"));
            }
            return detail::createScalarElements(*this, p_variable, elementType, count, p_depth + 1);
        }
        if (count > limit || !sizeObjectChildren(p_variable.m_children, count)) {
            return reportError(m_currentNode, String("Unable to allocate script array within the runtime limit"));
        }
        RuntimeVariable* elements = p_variable.m_children.getData();
        for (uint64_t i = 0; i < count; ++i) {
            RuntimeVariable& element = elements[i];
            element.m_parent = &p_variable;
            element.m_indexInParent = i;
            if (!createScriptObject(element, elementType, p_depth + 1)) {
                return 0;
            }
        }
        return 1;
    }
    if (p_type.m_kind == RUNTIME_TYPE_KIND_POINTER || p_type.m_aggregateId == 0) {
        return 1;
    }

    const RuntimeAggregate* aggregate = getAggregateLayout(p_type.m_aggregateId);
    if (aggregate == nullptr) {
        return 0;
    }
    const uint64_t count = aggregate->m_fields.getSize();
    if (count > m_stepsLeft || !sizeObjectChildren(p_variable.m_children, count)) {
        return reportError(m_currentNode, String("Unable to allocate struct or union within the runtime limit"));
    }
    p_variable.m_isUnion = aggregate->m_isUnion;
    RuntimeVariable* members = p_variable.m_children.getData();
    uint64_t index = 0;
    for (auto it = aggregate->m_fields.begin(); it != aggregate->m_fields.end(); ++it, ++index) {
        const RuntimeField& field = *it;
        RuntimeVariable& member = members[index];
        member.m_parent = &p_variable;
        member.m_indexInParent = index;
        if (!createScriptObject(member, field.m_type, p_depth + 1)) {
            return 0;
        }
        member.m_cell.m_bitWidth = field.m_bitWidth;
    }
    return 1;
}

namespace runtime_script_objects_detail {

// Buffers from this size on (a large array's records) ask for huge pages,
// so that their first touch costs a fault per 2 MiB instead of per 4 KiB.
constexpr size_t kHugePageBufferBytes = size_t(4) << 20;

void* allocateObjectMemory(size_t p_size)
{
    void* block = vek_allocateMemory(p_size);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (block != nullptr && p_size >= kHugePageBufferBytes) {
        // The advice covers the whole huge pages within the block; it is
        // only advice, so a refusal changes nothing.
        constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
        const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + p_size) & ~(kHugePage - 1);
        if (end > first) {
            madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
        }
    }
#endif
    return block;
}

}  // namespace runtime_script_objects_detail

Allocator* vek_getRuntimeObjectAllocator()
{
    static Allocator s_allocator = {runtime_script_objects_detail::allocateObjectMemory, vek_reallocateMemory,
                                    vek_freeMemory};
    return &s_allocator;
}

// A buffer, with the reserve, takes at most half of the process's headroom,
// so that what comes after still fits.
bool_t RuntimeContext::holdObjectBytes(uint64_t p_bytes)
{
    namespace detail = runtime_script_objects_detail;
    const uint64_t held = m_objects.m_objectBytes;
    if (held > m_objectByteLimit || p_bytes > m_objectByteLimit - held) {
        return 0;
    }
    const uint64_t unchecked = m_uncheckedObjectBytes + p_bytes;
    if (unchecked >= detail::kUncheckedObjectBytes) {
        if (p_bytes + detail::kHeadroomReserve > vek_getMemoryHeadroom() / 2) {
            return 0;
        }
        m_uncheckedObjectBytes = 0;
    } else {
        m_uncheckedObjectBytes = unchecked;
    }
    m_objects.m_objectBytes = held + p_bytes;
    return 1;
}

bool_t RuntimeContext::canGrowTable(uint64_t p_size, uint64_t p_bucketCount)
{
    namespace detail = runtime_script_objects_detail;
    if (p_size + 1 <= p_bucketCount * 7 / 10) {
        return 1;
    }
    const uint64_t bytes = 2 * p_bucketCount * sizeof(void*);
    return bytes < detail::kUncheckedObjectBytes || bytes + detail::kHeadroomReserve <= vek_getMemoryHeadroom() / 2;
}

bool_t RuntimeContext::sizeObjectChildren(Array<RuntimeVariable>& p_children, uint64_t p_count)
{
    return runtime_script_objects_detail::sizeRecords(*this, p_children, p_count);
}

bool_t RuntimeContext::sizeSnapshotChildren(Array<RuntimeSnapshot>& p_children, uint64_t p_count)
{
    return runtime_script_objects_detail::sizeRecords(*this, p_children, p_count);
}

bool_t RuntimeContext::holdObjectRecord(const RuntimeType& p_type, uint64_t& p_ownerBytes)
{
    if (!holdObjectBytes(kRuntimeObjectRecordBytes)) {
        return refuseObject(p_type);
    }
    p_ownerBytes += kRuntimeObjectRecordBytes;
    return 1;
}

bool_t RuntimeContext::refuseObject(const RuntimeType& p_type)
{
    if (p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY) {
        return reportError(m_currentNode, String("Unable to allocate script array within the runtime limit"));
    }
    if (p_type.m_kind != RUNTIME_TYPE_KIND_POINTER && p_type.m_aggregateId != 0) {
        return reportError(m_currentNode, String("Unable to allocate struct or union within the runtime limit"));
    }
    return reportError(m_currentNode, String("Unable to allocate script object within the runtime limit"));
}

bool_t RuntimeContext::createOwnedScriptObject(RuntimeVariable& p_variable, const RuntimeType& p_type,
                                               uint64_t& p_ownerBytes)
{
    const uint64_t before = m_objects.m_objectBytes;
    const bool_t created = createScriptObject(p_variable, p_type, 0);
    p_ownerBytes += m_objects.m_objectBytes - before;
    return created;
}

RuntimeAggregate* RuntimeContext::getAggregateLayout(uint64_t p_aggregateId)
{
    namespace detail = runtime_script_objects_detail;
    const unsigned long id = static_cast<unsigned long>(p_aggregateId);
    auto cached = m_aggregateLayouts.find(id);
    if (cached != m_aggregateLayouts.end()) {
        return cached->m_second;
    }
    auto found = m_aggregateDefinitions.find(id);
    const TypeNameASTNode* definition = found != m_aggregateDefinitions.end() ? found->m_second : nullptr;
    if (definition == nullptr) {
        reportError(m_currentNode, String("Aggregate object requires a complete struct or union definition"));
        return nullptr;
    }
    std::unique_ptr<RuntimeAggregate> aggregate(new RuntimeAggregate());
    aggregate->m_isUnion = definition->m_isUnion;
    for (auto it = definition->m_structFields.begin(); it != definition->m_structFields.end(); ++it) {
        const VariableAndOrFunctionDeclarationASTNode* member = vek_asAnsiCDeclaration(*it);
        if (member != nullptr && !detail::addMemberFields(*this, *member, aggregate->m_fields)) {
            return nullptr;
        }
    }
    // The id was looked up above: the entry is new.
    m_aggregateLayouts.insert(id, aggregate.get());
    return aggregate.release();
}

}  // namespace vek
