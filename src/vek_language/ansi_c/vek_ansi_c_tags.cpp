// Struct, union and enum tags: ids, definitions and the member checks.
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

namespace vek {

bool_t AnsiCParserPrivatePart::declareTag(const Token&, TypeNameASTNode*, bool_t)
{
    return 1;
}

}  // namespace vek
