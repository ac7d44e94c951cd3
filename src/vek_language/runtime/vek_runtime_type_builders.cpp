#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

bool_t vek_resolveRuntimeBaseType(const TypeNameASTNode*, const PointersASTNode*, const StaticArrayASTNode*,
                                  RuntimeType&, bool_t) { return 0; }
bool_t vek_applyRuntimeDerivedDeclarators(const List<ASTNode*>&, RuntimeType&) { return 0; }
bool_t vek_resolveRuntimeDeclaratorType(const TypeNameASTNode*, const VariableDeclaratorASTNode*, RuntimeType&,
                                        bool_t) { return 0; }
bool_t vek_resolveRuntimeReturnType(const TypeNameASTNode*, const FunctionDeclaratorASTNode*, RuntimeType&)
{
    return 0;
}
std::shared_ptr<RuntimeFunctionSignature> vek_makeRuntimeFunctionSignature(const FunctionDeclaratorASTNode*,
                                                                           const RuntimeType&, bool_t)
{
    return nullptr;
}
bool_t vek_resolveRuntimeParameterType(const ASTNode*, RuntimeType&, const ASTNode*&) { return 0; }

}  // namespace vek
