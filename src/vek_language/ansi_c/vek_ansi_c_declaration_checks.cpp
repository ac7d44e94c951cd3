// What a declaration or a function definition declares in the current
// scope: storage classes, complete types, redeclarations and linkage.
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

namespace vek {

bool_t AnsiCParserPrivatePart::checkDeclaration(const Token&, VariableAndOrFunctionDeclarationASTNode*)
{
    return 1;
}

bool_t AnsiCParserPrivatePart::checkFunctionDefinition(const Token&, FunctionDefinitionASTNode*)
{
    return 1;
}

}  // namespace vek
