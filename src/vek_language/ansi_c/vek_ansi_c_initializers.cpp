// Initializers against the type they initialize: brace elision, string
// initializers, the count that completes an array, static constancy.
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_initializer_rules.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_initializers {

constexpr uint32_t kInitializerCode = 0x0009;

// The count becomes the declarator's first dimension: appended to an empty
// summary, written over a 0, a known one kept.
void completeFirstDimension(VariableDeclaratorASTNode* p_declarator, uint64_t p_count)
{
    if (p_declarator->m_staticArray == nullptr) {
        p_declarator->m_staticArray = new StaticArrayASTNode();
    } else if (p_declarator->m_staticArray->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY) {
        return;
    }
    List<unsigned long>& dimensions = static_cast<StaticArrayASTNode*>(p_declarator->m_staticArray)->m_dimensions;
    if (dimensions.isEmpty()) {
        dimensions.pushBack(static_cast<unsigned long>(p_count));
    } else if (dimensions.front() == 0) {
        dimensions.front() = static_cast<unsigned long>(p_count);
    }
}

}  // namespace c_initializers

bool_t AnsiCParserPrivatePart::checkInitializer(const Token& p_token,
                                                VariableAndOrFunctionDeclarationASTNode* p_declaration,
                                                VariableDeclaratorASTNode* p_declarator)
{
    if (p_declaration == nullptr || p_declarator == nullptr || p_declarator->m_init == nullptr) {
        return 1;
    }
    const TypeNameASTNode* specifiers = vek_asAnsiCTypeName(p_declaration->m_typeName);
    const AnsiCSemanticType summary = vek_buildAnsiCDeclaratorSemanticType(this, specifiers, p_declarator);
    AnsiCResolvedType type;
    if (!vek_resolveAnsiCDeclaratorType(this, specifiers, &p_declarator->m_derivedDeclarators, type)) {
        // Nested too deep: the declaration check reports the type, and the
        // walk over it would not be bounded.
        return 1;
    }
    AnsiCInitializerContext context(this);
    uint64_t count = 0;
    if (!vek_checkAnsiCInitializerForType(context, summary, type, p_declarator->m_init, nullptr, &count)) {
        return m_object->reportCodedDiagnostic(p_token, p_declarator, c_initializers::kInitializerCode,
                                               context.m_message);
    }
    if (count != 0 && !type.m_derivedTypes.isEmpty() &&
        type.m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_ARRAY && type.m_derivedTypes.front().m_length == 0) {
        c_initializers::completeFirstDimension(p_declarator, count);
    }
    const bool_t isStatic = getScopeDepth() == 1 || (specifiers != nullptr && specifiers->m_isStatic);
    if (isStatic && !vek_isAnsiCStaticInitializerConstant(this, p_declarator->m_init, 0)) {
        return m_object->reportCodedDiagnostic(
            p_token, p_declarator, c_initializers::kInitializerCode,
            String("initializer for an object with static storage duration must be constant"));
    }
    return 1;
}

}  // namespace vek
