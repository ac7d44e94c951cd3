#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"

namespace vek {

AnsiCIntegerConstant vek_evaluateAnsiCIntegerConstant(AnsiCParserPrivatePart*, const ASTNode*)
{
    return {VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
}

AnsiCIntegerConstant vek_evaluateAnsiCBinaryConstant(AnsiCParserPrivatePart*, const String&, const ASTNode*,
                                                     const ASTNode*)
{
    return {VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
}

bool_t vek_isAnsiCStaticInitializerConstant(AnsiCParserPrivatePart*, const ASTNode*, bool_t)
{
    return 1;
}

}  // namespace vek
