#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"

#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"

namespace vek {

uint32_t vek_computeAnsiCTypeSize(AnsiCParserPrivatePart*, const AnsiCResolvedType&, AnsiCTypeSize&,
                                  const AnsiCAggregateChain*)
{
    return VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
}

uint32_t vek_computeAnsiCStructLayout(AnsiCParserPrivatePart*, const TypeNameASTNode*, AnsiCTypeSize&,
                                      const AnsiCAggregateChain*)
{
    return VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
}

uint32_t vek_evaluateAnsiCSizeof(AnsiCParserPrivatePart*, const SizeofExpressionASTNode*, uint64_t&)
{
    return VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
}

void vek_checkAnsiCEndOfTranslationUnit(AnsiCParserPrivatePart*, TranslationUnitASTNode*) {}

}  // namespace vek
