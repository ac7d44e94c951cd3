// Type levels, character types and sizes.
#include "vek_language/runtime/vek_runtime_type.h"

#include <utility>

#include "vek_common/base/vek_log.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Builds and measures types held as a chain of levels, where the object itself is the outermost
// level and each m_elementType leads one level inward. Deriving moves the old value into a new
// shared inner level and resets this one, so no tag id, bound or signature of the old type stays
// on the new level; an array's bound is therefore set after the call. The size query walks the
// same chain from the outside in.
void RuntimeType::derive(RuntimeTypeKindEnum p_kind, bool_t p_isConst)
{
    std::shared_ptr<RuntimeType> inner = std::make_shared<RuntimeType>(std::move(*this));
    *this = RuntimeType();
    m_kind = p_kind;
    m_isConst = p_isConst;
    m_elementType = std::move(inner);
}

bool_t RuntimeType::isCharacterType() const
{
    return m_kind == RUNTIME_TYPE_KIND_BASIC && m_aggregateId == 0 &&
           vek_getAnsiCBuiltinTypeLayout(m_builtinType).m_rank == VEK_ANSI_C_RANK_CHAR;
}

uint64_t vek_getRuntimeTypeSize(RuntimeContext& p_context, const RuntimeType& p_type)
{
    // The array levels multiply down to the first level that is no array.
    uint64_t count = 1;
    const RuntimeType* level = &p_type;
    while (level->m_kind == RUNTIME_TYPE_KIND_ARRAY) {
        VEK_ASSERT(level->m_elementType != nullptr);
        const uint64_t bound = level->m_elementCount;
        // A bound of 0 marks an incomplete array at any level. Dividing before multiplying keeps
        // the product from wrapping.
        if (bound == 0 || count > UINT64_MAX / bound) {
            return 0;
        }
        count *= bound;
        level = level->m_elementType.get();
    }
    uint64_t size = 0;
    if (level->m_kind == RUNTIME_TYPE_KIND_POINTER) {
        size = 8;
    } else if (level->m_kind == RUNTIME_TYPE_KIND_BASIC) {
        if (level->m_aggregateId == 0) {
            size = vek_getAnsiCBuiltinTypeLayout(level->m_builtinType).m_size;
        } else {
            auto found = p_context.m_aggregateDefinitions.find(level->m_aggregateId);
            if (found != p_context.m_aggregateDefinitions.end() && found->m_second != nullptr) {
                size = found->m_second->m_structSize;
            }
        }
    }
    // Function levels and aggregates without a definition leave size at 0, and testing that first
    // also keeps the division valid. For int[3][4] the count is 12 and the result 48.
    if (size == 0 || count > UINT64_MAX / size) {
        return 0;
    }
    return count * size;
}

}  // namespace vek
