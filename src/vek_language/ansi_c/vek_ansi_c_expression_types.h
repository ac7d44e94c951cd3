// The C type of an expression, its coarse summary for assignments and
// messages, the scalar test of conditions and assignment compatibility.
// Only vek_checkAnsiCScalarCondition reports.
//
// Other names: expressionType, checkScalarCondition, isNullPointerConstant,
// isAssignmentCompatible, expressionSemanticType, dereferenceSemanticType.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_TYPES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_TYPES_H

#include "vek_common/base/vek_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_type.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

namespace vek {

class AnsiCParser;
class AnsiCParserPrivatePart;
class ASTNode;
class Token;

// What the walks below and the constant evaluation found for one operator
// node, kept while the line that holds it is parsed
// (AnsiCParserPrivatePart::m_expressionTypes): each node is typed and
// evaluated once, from what is kept of its operands.
class AnsiCExpressionTypes {
public:
    AnsiCExpressionTypes() : m_constant() {}

    bool_t m_hasType = 0;
    bool_t m_isTyped = 0;
    AnsiCResolvedType m_type;
    bool_t m_hasSummary = 0;
    AnsiCExpressionType m_summary;
    bool_t m_hasConstant = 0;
    AnsiCIntegerConstant m_constant;
};

// False, leaving the default type, when the expression cannot be typed.
bool_t vek_ansiCExpressionType(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                               AnsiCResolvedType& p_type);
// The same inside an enclosing walk of p_depth levels, which count against
// the bound on the depth walked (about 1200 levels, beyond any parsed
// expression): deeper, the expression is not typed.
bool_t vek_ansiCExpressionTypeBelow(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                    AnsiCResolvedType& p_type, uint32_t p_depth);

// Coded diagnostic 0x000B at the token, on the expression, when its type is known and
// neither arithmetic nor a pointer after decay.
void vek_checkAnsiCScalarCondition(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_expression);

// (void *)0 and (void)0: a cast to plain void or a pointer to it of the
// constant 0.
bool_t vek_isAnsiCNullPointerConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                      const AnsiCResolvedType& p_type);

bool_t vek_isAnsiCAssignmentCompatible(AnsiCParserPrivatePart* p_part, const AnsiCSemanticType& p_targetSummary,
                                       const AnsiCResolvedType& p_target, const ASTNode* p_source,
                                       const AnsiCExpressionType& p_sourceSummary);

// Never fails: unknown when nothing fits. p_part may be null.
AnsiCExpressionType vek_ansiCExpressionSemanticType(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression);

// One pointer level down; unknown from depth 0.
AnsiCExpressionType vek_dereferenceAnsiCSemanticType(const AnsiCExpressionType& p_type);

}  // namespace vek

#endif
