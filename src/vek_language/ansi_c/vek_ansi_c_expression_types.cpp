#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"

namespace vek {

bool_t vek_ansiCExpressionType(AnsiCParserPrivatePart*, const ASTNode*, AnsiCResolvedType&)
{
    return 0;
}

void vek_checkAnsiCScalarCondition(AnsiCParser*, const Token&, ASTNode*) {}

bool_t vek_isAnsiCNullPointerConstant(AnsiCParserPrivatePart*, const ASTNode*, const AnsiCResolvedType&)
{
    return 0;
}

bool_t vek_isAnsiCAssignmentCompatible(AnsiCParserPrivatePart*, const AnsiCSemanticType&, const AnsiCResolvedType&,
                                       const ASTNode*, const AnsiCExpressionType&)
{
    return 1;
}

}  // namespace vek
