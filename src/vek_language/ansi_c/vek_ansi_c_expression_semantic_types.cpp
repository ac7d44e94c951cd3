#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"

namespace vek {

AnsiCExpressionType vek_ansiCExpressionSemanticType(AnsiCParserPrivatePart*, const ASTNode*)
{
    return AnsiCExpressionType();
}

AnsiCExpressionType vek_dereferenceAnsiCSemanticType(const AnsiCExpressionType&)
{
    return AnsiCExpressionType();
}

}  // namespace vek
