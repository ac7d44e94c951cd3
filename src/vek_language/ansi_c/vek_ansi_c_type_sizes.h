// Sizes and alignments of C types, the layout of struct and union
// definitions with bit-fields, the value of sizeof and the checks at the
// end of a translation unit. Statuses as for integer constants: 0 known,
// 1 unavailable, 2 invalid. The size computations never report.
//
// Other names: computeTypeSize, computeStructLayout, evaluateSizeof,
// checkEndOfTranslationUnit.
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

// Invalid for a bit-field, a function, an array without length, void, an
// incomplete or self-containing aggregate, a type nested deeper than
// VEK_ANSI_C_MAX_TYPE_DEPTH and a size past 2^64 - 1.
uint32_t vek_computeAnsiCTypeSize(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type,
                                  AnsiCTypeSize& p_size, const AnsiCAggregateChain* p_chain);

// Members in order with bit-fields packed into units of their type's size;
// p_part may be null: the specifier is then laid out as it is (tags and
// typedef names unresolved).
uint32_t vek_computeAnsiCStructLayout(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifier,
                                      AnsiCTypeSize& p_size, const AnsiCAggregateChain* p_chain);

// A size already stored on the node is returned as it is.
uint32_t vek_evaluateAnsiCSizeof(AnsiCParserPrivatePart* p_part, const SizeofExpressionASTNode* p_sizeof,
                                 uint64_t& p_size);

// Lays out the unit's aggregate definitions (m_structSize, and a counted
// reference each in the unit's m_typeNames), completes tentative arrays of
// unknown length (to the composite's length, else 1) and reports tentative
// objects that stay incomplete; empties the tentative-object table.
void vek_checkAnsiCEndOfTranslationUnit(AnsiCParserPrivatePart* p_part, TranslationUnitASTNode* p_unit);

}  // namespace vek

#endif
