// Sizes and alignments of C types, the layout of struct and union
// definitions with bit-fields, the value of sizeof and the checks at the
// end of a translation unit. Statuses as for integer constants: 0 known,
// 1 unavailable, 2 invalid.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_TYPE_SIZES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_TYPE_SIZES_H

#include "vek_common/base/vek_types.h"
#include "vek_language/ansi_c/vek_ansi_c_aggregate_chain.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"

#include <cstdint>

namespace vek {

class AnsiCParserPrivatePart;
class SizeofExpressionASTNode;
class TranslationUnitASTNode;
class TypeNameASTNode;

// Callers start it as {0, 1}.
struct AnsiCTypeSize {
    uint64_t m_size;
    uint64_t m_alignment;
};

uint32_t vek_computeAnsiCTypeSize(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type,
                                  AnsiCTypeSize& p_size, const AnsiCAggregateChain* p_chain);

// p_part may be null: the specifier is then laid out as it is.
uint32_t vek_computeAnsiCStructLayout(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifier,
                                      AnsiCTypeSize& p_size, const AnsiCAggregateChain* p_chain);

uint32_t vek_evaluateAnsiCSizeof(AnsiCParserPrivatePart* p_part, const SizeofExpressionASTNode* p_sizeof,
                                 uint64_t& p_size);

// Lays out the unit's aggregate definitions into the unit node and
// completes or reports its tentative definitions.
void vek_checkAnsiCEndOfTranslationUnit(AnsiCParserPrivatePart* p_part, TranslationUnitASTNode* p_unit);

}  // namespace vek

#endif
