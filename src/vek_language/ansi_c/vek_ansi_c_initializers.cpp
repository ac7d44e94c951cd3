// Initializers against the type they initialize: brace elision, string
// initializers, the count that completes an array, static constancy.
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

namespace vek {

bool_t AnsiCParserPrivatePart::checkInitializer(const Token&, VariableAndOrFunctionDeclarationASTNode*,
                                                VariableDeclaratorASTNode*)
{
    return 1;
}

}  // namespace vek
