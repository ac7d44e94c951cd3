// The five syntax rules of C, asked in this order for every token: the
// expression rule, the statement rule, identifiers, literals, type names.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_SYNTAX_RULES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_SYNTAX_RULES_H

#include "vek_common/language/vek_syntax_rule.h"

// The operation every C rule overrides.
#define VEK_ANSI_C_SYNTAX_RULE_MEMBERS(p_class)                                                                   \
public:                                                                                                          \
    SyntaxRule* clone() override { return new p_class(); }                                                       \
    SyntaxRuleStateEnum evaluate(IProgramTextParser* p_parser, QueueReservedASTNode* p_astNodesQueue,            \
                                 uint32_t p_precedenceLevel, ASTNode* p_leftASTNode, const String* p_terminator, \
                                 const Token& p_token, ASTNode*& p_astNode, String*& p_message) override;

namespace vek {

// Operators by precedence climbing, casts, sizeof, calls, subscripts,
// members, ?: (vek_ansi_c_expression_rule.cpp).
class OperatorAnsiCSyntaxRule : public SyntaxRule {
    VEK_ANSI_C_SYNTAX_RULE_MEMBERS(OperatorAnsiCSyntaxRule)
};

// Every statement keyword (vek_ansi_c_statement_rule.cpp).
class KeywordAnsiCSyntaxRule : public SyntaxRule {
    VEK_ANSI_C_SYNTAX_RULE_MEMBERS(KeywordAnsiCSyntaxRule)
};

// Identifiers and labels (vek_ansi_c_identifier_rule.cpp).
class IdentifierAnsiCSyntaxRule : public SyntaxRule {
    VEK_ANSI_C_SYNTAX_RULE_MEMBERS(IdentifierAnsiCSyntaxRule)
};

// Numbers, characters and strings, adjacent strings joined
// (vek_ansi_c_literal_rule.cpp).
class LiteralAnsiCSyntaxRule : public SyntaxRule {
    VEK_ANSI_C_SYNTAX_RULE_MEMBERS(LiteralAnsiCSyntaxRule)
};

// Declarations and parenthesised type names (vek_ansi_c_type_name_rule.cpp).
class TypeNameAnsiCSyntaxRule : public SyntaxRule {
    VEK_ANSI_C_SYNTAX_RULE_MEMBERS(TypeNameAnsiCSyntaxRule)
};

}  // namespace vek

#endif
