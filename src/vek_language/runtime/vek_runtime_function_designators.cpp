// Function designators: the value a function's name yields, with the
// signature built once per run from its definition or declaration (a
// block-scope prototype applies only where it is in effect).
#include <memory>

#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_function_designators_detail {

const FunctionDeclaratorASTNode* asFunctionDeclarator(const ASTNode* p_node)
{
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR
               ? static_cast<const FunctionDeclaratorASTNode*>(p_node)
               : nullptr;
}

void makeFunctionValue(const String* p_name, const std::shared_ptr<const RuntimeFunctionSignature>& p_signature,
                       RuntimeValue& p_value)
{
    // Signatures never change once built; the value's fields are not const
    // only because cells share them.
    std::shared_ptr<RuntimeFunctionSignature> signature =
        std::const_pointer_cast<RuntimeFunctionSignature>(p_signature);
    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_NONE;
    value.m_functionName = p_name;
    value.m_declaredSignature = signature;
    value.m_functionSignature = std::move(signature);
    p_value = std::move(value);
}

}  // namespace runtime_function_designators_detail

bool_t RuntimeContext::resolveFunctionDesignator(const String& p_name, RuntimeScope& p_scope, RuntimeValue& p_value)
{
    namespace detail = runtime_function_designators_detail;
    const RuntimeScopedFunction* prototype = nullptr;
    for (RuntimeScope* scope = &p_scope; scope != nullptr && prototype == nullptr; scope = scope->m_parent) {
        prototype = vek_findScopedFunction(p_name, scope->m_lexicalScope, scope->m_visibleDeclarations);
    }
    if (prototype == nullptr) {
        auto cached = m_functionSignatures.find(p_name);
        if (cached != m_functionSignatures.end()) {
            // The table's key lives as long as the run.
            detail::makeFunctionValue(&cached->m_first, cached->m_second, p_value);
            return 1;
        }
    }

    // The name the value carries must outlive it: a key of the run's tables
    // or a name in the syntax tree.
    const String* name = nullptr;
    const TypeNameASTNode* specifiers = nullptr;
    const FunctionDeclaratorASTNode* declarator = nullptr;
    bool_t isDefinition = 0;
    auto definition = m_functionDefinitions.find(p_name);
    if (definition != m_functionDefinitions.end() && definition->m_second != nullptr) {
        name = &definition->m_first;
        specifiers = vek_asAnsiCTypeName(definition->m_second->m_typeName);
        declarator = detail::asFunctionDeclarator(definition->m_second->m_declarator);
        isDefinition = 1;
    } else if (prototype != nullptr) {
        declarator = detail::asFunctionDeclarator(prototype->m_declarator);
        specifiers = prototype->m_specifiers;
        name = declarator != nullptr ? vek_ansiCDeclaredName(declarator->m_name) : nullptr;
    } else {
        auto declaration = m_functionDeclarations.find(p_name);
        if (declaration == m_functionDeclarations.end()) {
            return 0;
        }
        name = &declaration->m_first;
        specifiers = declaration->m_second.m_specifiers;
        declarator = declaration->m_second.m_declarator;
    }

    RuntimeType returnType;
    std::shared_ptr<RuntimeFunctionSignature> signature;
    if (name != nullptr && declarator != nullptr && vek_resolveRuntimeReturnType(specifiers, declarator, returnType)) {
        signature = vek_makeRuntimeFunctionSignature(declarator, returnType, isDefinition);
    }
    if (signature == nullptr) {
        String text("Unsupported signature of '");
        text += p_name;
        text += "'";
        return reportError(m_currentNode, text);
    }
    if (prototype == nullptr) {
        // Only a cache: a refused entry is built again next time.
        m_functionSignatures.insert(p_name, signature);
    }
    detail::makeFunctionValue(name, signature, p_value);
    return 1;
}

}  // namespace vek
