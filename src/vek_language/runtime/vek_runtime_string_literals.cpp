#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

RuntimeVariable* RuntimeContext::getStringLiteralObject(const LiteralExpressionASTNode*) { return nullptr; }
bool_t RuntimeContext::fillStringLiteralObject(RuntimeVariable&, const String&) { return 0; }
bool_t RuntimeContext::applyStringInitializer(const LiteralExpressionASTNode*, RuntimeVariable&) { return 0; }

}  // namespace vek
