// Literals: numbers and characters as the lexer classified them, strings
// with the adjacent ones joined.
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"

namespace vek {

namespace ansi_c_literal_rule {

const uint32_t kWideString = 2;

// One piece of a joined literal as it reads in the source: L"text".
void appendQuotedPiece(String& p_raw, const Token& p_token)
{
    if (p_token.m_stringLiteralType == kWideString) {
        p_raw.pushBackAsciiCharacter('L');
    }
    p_raw.pushBackAsciiCharacter('"');
    p_raw.pushBackUTF8SubString(p_token.m_text.getData(), p_token.m_text.getLength());
    p_raw.pushBackAsciiCharacter('"');
}

}  // namespace ansi_c_literal_rule

SyntaxRuleStateEnum LiteralAnsiCSyntaxRule::evaluate(IProgramTextParser* p_parser, QueueReservedASTNode*, uint32_t,
                                                     ASTNode*, const String*, const Token& p_token,
                                                     ASTNode*& p_astNode, String*&)
{
    namespace rule = ansi_c_literal_rule;
    if (p_token.m_type == VEK_TOKEN_INTEGER_LITERAL || p_token.m_type == VEK_TOKEN_FLOAT_LITERAL ||
        p_token.m_type == VEK_TOKEN_CHARACTER_LITERAL) {
        LiteralExpressionASTNode* literal = new LiteralExpressionASTNode();
        literal->m_literalKind = 1;
        literal->m_integerLiteralType = p_token.m_integerLiteralType;
        literal->m_floatLiteralType = p_token.m_floatLiteralType;
        literal->m_characterLiteralType = p_token.m_characterLiteralType;
        literal->m_stringLiteralType = p_token.m_stringLiteralType;
        literal->m_numericLiteralBase = p_token.m_literalBase;
        literal->m_numericLiteralUnsigned = p_token.m_literalUnsigned;
        literal->m_numericLiteralLongCount = p_token.m_literalLongCount;
        literal->m_value = String(p_token.m_text);
        literal->m_raw = literal->m_value;
        p_astNode = literal;
        return VEK_SYNTAX_RULE_STATE_MATCHED;
    }
    if (p_token.m_type != VEK_TOKEN_STRING_LITERAL) {
        return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
    LiteralExpressionASTNode* literal = new LiteralExpressionASTNode();
    literal->m_literalKind = 2;
    literal->m_integerLiteralType = 0;
    literal->m_floatLiteralType = 0;
    literal->m_characterLiteralType = 0;
    literal->m_numericLiteralBase = 0;
    literal->m_numericLiteralUnsigned = 0;
    literal->m_numericLiteralLongCount = 0;
    literal->m_stringLiteralType = p_token.m_stringLiteralType;
    literal->m_value = String(p_token.m_text);
    const Token* next = p_parser->getCurrentToken();
    if (next == nullptr || next->m_type != VEK_TOKEN_STRING_LITERAL) {
        literal->m_raw = literal->m_value;
        p_astNode = literal;
        return VEK_SYNTAX_RULE_STATE_MATCHED;
    }
    // Adjacent pieces join; one wide piece makes the whole literal wide.
    rule::appendQuotedPiece(literal->m_raw, p_token);
    while (next != nullptr && next->m_type == VEK_TOKEN_STRING_LITERAL) {
        literal->m_raw.pushBackAsciiCharacter(' ');
        rule::appendQuotedPiece(literal->m_raw, *next);
        if (next->m_stringLiteralType == rule::kWideString) {
            literal->m_stringLiteralType = rule::kWideString;
        }
        literal->m_value.pushBackUTF8SubString(next->m_text.getData(), next->m_text.getLength());
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
        next = p_parser->getCurrentToken();
    }
    p_astNode = literal;
    return VEK_SYNTAX_RULE_STATE_MATCHED;
}

}  // namespace vek
