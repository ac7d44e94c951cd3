// The struct and union definitions a walk over a type is inside, innermost
// first, kept on the stack: a definition met again contains itself.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_AGGREGATE_CHAIN_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_AGGREGATE_CHAIN_H

#include "vek_common/base/vek_types.h"

namespace vek {

class TypeNameASTNode;

struct AnsiCAggregateChain {
    const TypeNameASTNode* m_definition;
    const AnsiCAggregateChain* m_outer;
};

inline bool_t vek_isInAnsiCAggregateChain(const AnsiCAggregateChain* p_chain, const TypeNameASTNode* p_definition)
{
    for (; p_chain != nullptr; p_chain = p_chain->m_outer) {
        if (p_chain->m_definition == p_definition) {
            return 1;
        }
    }
    return 0;
}

}  // namespace vek

#endif
