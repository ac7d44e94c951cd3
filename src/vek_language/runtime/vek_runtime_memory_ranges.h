// Runs of elements that the memory functions read and write: the children
// of one object from a position, or the object itself, with the union
// checks and activations done once per run where the elements share a
// parent.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_MEMORY_RANGES_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_MEMORY_RANGES_H

#include <cstdint>
#include <memory>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

namespace runtime_memory_detail {

inline bool_t isCharacterArray(const RuntimeType& p_type)
{
    return p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY && p_type.m_elementType != nullptr &&
           p_type.m_elementType->isCharacterType();
}

inline bool_t isCharacterPointee(const std::shared_ptr<RuntimeType>& p_type)
{
    return p_type != nullptr && (p_type->isCharacterType() || isCharacterArray(*p_type));
}

inline bool_t isVoidType(const std::shared_ptr<RuntimeType>& p_type)
{
    return p_type != nullptr && p_type->m_kind == RUNTIME_TYPE_KIND_BASIC && p_type->m_aggregateId == 0 &&
           p_type->m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
}

// No union on the way up from the object has another member active.
inline bool_t isOnActiveUnionPath(const RuntimeVariable& p_object)
{
    const RuntimeVariable* child = &p_object;
    for (const RuntimeVariable* parent = child->m_parent; parent != nullptr; parent = parent->m_parent) {
        if (parent->m_isUnion &&
            (parent->m_activeMember < 0 || static_cast<uint64_t>(parent->m_activeMember) != child->m_indexInParent)) {
            return 0;
        }
        child = parent;
    }
    return 1;
}

// A run of elements: children of m_base from m_first, or m_base itself.
struct ElementRange {
    RuntimeVariable* m_base = nullptr;
    uint64_t m_first = 0;
    uint64_t m_available = 0;
    bool_t m_elements = 0;

    RuntimeVariable& at(uint64_t p_offset) const
    {
        return m_elements ? m_base->m_children.getData()[m_first + p_offset] : *m_base;
    }
};

// Readable elements of a range, checked in order. The base's own path is
// shared by all its children, so it is walked once.
class RangeReader {
public:
    explicit RangeReader(const ElementRange& p_range)
        : m_range(p_range), m_baseActive(isOnActiveUnionPath(*p_range.m_base))
    {
    }

    bool_t isActive(uint64_t p_offset) const
    {
        if (!m_baseActive) {
            return 0;
        }
        if (!m_range.m_elements || !m_range.m_base->m_isUnion) {
            return 1;
        }
        const int64_t active = m_range.m_base->m_activeMember;
        return active >= 0 && static_cast<uint64_t>(active) == m_range.m_first + p_offset;
    }

private:
    const ElementRange& m_range;
    bool_t m_baseActive;
};

// Selects each element of the range for writing in every union above it.
class RangeWriter {
public:
    explicit RangeWriter(const ElementRange& p_range) : m_range(p_range) {}

    RuntimeVariable& activate(uint64_t p_offset)
    {
        RuntimeVariable& element = m_range.at(p_offset);
        if (!m_range.m_elements || m_range.m_base->m_isUnion) {
            element.activateUnionPath();
        } else if (!m_baseDone) {
            // The elements' parent is no union: one walk serves them all.
            m_range.m_base->activateUnionPath();
            m_baseDone = 1;
        }
        return element;
    }

private:
    const ElementRange& m_range;
    bool_t m_baseDone = 0;
};

inline ElementRange toRange(const RuntimeCharacterBuffer& p_buffer)
{
    ElementRange range;
    range.m_base = p_buffer.m_object;
    range.m_first = p_buffer.m_first;
    range.m_available = p_buffer.m_count;
    range.m_elements = p_buffer.m_elements;
    return range;
}

// The elements from a pointer's position to the end of its base object.
inline ElementRange pointerRange(RuntimeVariable& p_base, const RuntimePointer& p_pointer)
{
    ElementRange range;
    range.m_base = &p_base;
    range.m_first = p_pointer.m_index;
    range.m_elements = p_pointer.m_isElementPointer;
    const uint64_t limit = p_pointer.m_isElementPointer ? p_base.m_children.getSize() : 1;
    range.m_available = p_pointer.m_index < limit ? limit - p_pointer.m_index : 0;
    return range;
}

inline bool_t readSize(const RuntimeValue& p_value, uint64_t& p_size)
{
    const AnsiCIntegerConstant integer = p_value.toInteger();
    if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return 0;
    }
    p_size = vek_convertAnsiCIntegerConstant(VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, integer).m_value;
    return 1;
}

// memcpy; the caller has checked the argument count and the two pointers.
bool_t callMemcpy(RuntimeContext& p_context, Array<RuntimeValue>& p_arguments, RuntimeValue& p_result);

}  // namespace runtime_memory_detail

}  // namespace vek

#endif
