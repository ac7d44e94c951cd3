// Identifiers: typedef names left to the type-name rule, statement labels
// inside function bodies, identifier expressions.
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_function_context.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"

namespace vek {

namespace ansi_c_identifier_rule {

// What a typedef name followed by its next tokens is.
enum TypedefUseEnum : uint32_t {
    // A declaration or a type name: the type-name rule's.
    TYPEDEF_USE_TYPE_NAME,
    // An operand, possibly a label.
    TYPEDEF_USE_LABEL_OR_OPERAND,
    // An operand only.
    TYPEDEF_USE_OPERAND,
};

// A null token matches no text, so the next token can be passed without a test of its own. Only
// the text is compared, not the token type.
bool_t hasText(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_text == p_text;
}

// The cursor already stands on p_next, the token after the name, and nothing is consumed here.
// That token mostly decides: T x and T * p are type names, while T = 1 with no terminator may be
// an operand or a label. Only a parenthesis needs a second token.
TypedefUseEnum classifyTypedefUse(IProgramTextParser* p_parser, const Token& p_next, const String* p_terminator)
{
    if (p_next.m_type == VEK_TOKEN_IDENTIFIER || hasText(&p_next, "*")) {
        return TYPEDEF_USE_TYPE_NAME;
    }
    if (p_terminator != nullptr) {
        // A name directly before the awaited closing parenthesis, as in the cast (T), names a
        // type.
        if (*p_terminator == ")" && hasText(&p_next, ")")) {
            return TYPEDEF_USE_TYPE_NAME;
        }
        if (!hasText(&p_next, "(")) {
            return TYPEDEF_USE_OPERAND;
        }
    } else if (!hasText(&p_next, "(")) {
        return TYPEDEF_USE_LABEL_OR_OPERAND;
    }
    // A parenthesised declarator: "(" then "*" or a name.
    const Token* after = p_parser->getToken(p_parser->getTokenIndex() + 1);
    // The cursor is at the parenthesis, so index + 1 is the token inside it. T (*f) and T (x) come
    // out as type names, T (1) as an operand.
    if (after != nullptr && (after->m_type == VEK_TOKEN_IDENTIFIER || hasText(after, "*"))) {
        return TYPEDEF_USE_TYPE_NAME;
    }
    return TYPEDEF_USE_LABEL_OR_OPERAND;
}

// p_format must hold one %.*s: it takes the length and then the data, so the token's text need not
// end in a null character.
String formatAtToken(const char* p_format, const Token& p_token)
{
    String text;
    text.assignFormat(p_format, static_cast<int>(p_token.m_text.getLength()), p_token.m_text.getData());
    return text;
}

}  // namespace ansi_c_identifier_rule

SyntaxRuleStateEnum IdentifierAnsiCSyntaxRule::evaluate(IProgramTextParser* p_parser,
                                                        QueueReservedASTNode* p_astNodesQueue,
                                                        uint32_t p_precedenceLevel, ASTNode* p_leftASTNode,
                                                        const String* p_terminator, const Token& p_token,
                                                        ASTNode*& p_astNode, String*& p_message)
{
    namespace rule = ansi_c_identifier_rule;
    if (p_token.m_type != VEK_TOKEN_IDENTIFIER) {
        return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    const Token* next = p_parser->getCurrentToken();
    const String name(p_token.m_text);
    bool_t labelAllowed = 1;
    // A typedef name that is the last token has nothing after it to classify by and is taken as an
    // identifier.
    if (part != nullptr && name.getSize() > 1 && next != nullptr && part->isTypedefName(name)) {
        const rule::TypedefUseEnum use = rule::classifyTypedefUse(p_parser, *next, p_terminator);
        if (use == rule::TYPEDEF_USE_TYPE_NAME) {
            return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
        }
        labelAllowed = use == rule::TYPEDEF_USE_LABEL_OR_OPERAND;
    }
    // A label has to begin its statement: no terminator awaited, no left operand, level 0, nothing
    // queued yet. Without these tests a name inside an expression that happens to stand before a
    // colon would be taken for one.
    if (labelAllowed && p_terminator == nullptr && p_leftASTNode == nullptr && p_precedenceLevel == 0 &&
        p_astNodesQueue != nullptr && p_astNodesQueue->m_list.isEmpty() && rule::hasText(next, ":")) {
        AnsiCFunctionContext* context = part != nullptr ? part->getCurrentFunctionContext() : nullptr;
        if (context == nullptr) {
            p_message = new String("labels are only allowed in a function body");
            return VEK_SYNTAX_RULE_STATE_ERROR;
        }
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
        // pushBack fails when the name is already in the set; the duplicate is reported and
        // parsing goes on. The name goes in before its statement is parsed, so a: a: x; reports
        // the inner a. part is not null here, as context came from it.
        if (!context->m_labels.pushBack(name)) {
            part->m_object->reportTokenDiagnostic(p_token, rule::formatAtToken("duplicate label '%.*s'", p_token));
        }
        LabeledStatementASTNode* labeled = new LabeledStatementASTNode();
        // Token positions count from 0, node positions from 1.
        labeled->m_line = p_token.m_position.m_line + 1;
        labeled->m_column = p_token.m_position.m_column + 1;
        IdentifierExpressionASTNode* label = new IdentifierExpressionASTNode();
        label->m_name = name;
        label->m_line = labeled->m_line;
        label->m_column = labeled->m_column;
        labeled->m_name = label;
        ASTNode* body = parseSubStatement(p_parser);
        if (body == nullptr) {
            labeled->release();
            p_message = new String("expected a statement after label");
            return VEK_SYNTAX_RULE_STATE_ERROR;
        }
        labeled->m_body = body;
        p_astNode = labeled;
        return VEK_SYNTAX_RULE_STATE_COMPLETE;
    }
    IdentifierExpressionASTNode* identifier = new IdentifierExpressionASTNode();
    identifier->m_name = name;
    // An enumeration constant whose value was accepted carries it.
    const AnsiCEnumerator* enumerator = part != nullptr ? part->lookupEnumerator(name) : nullptr;
    if (enumerator != nullptr && enumerator->m_isValid) {
        identifier->m_hasEnumValue = 1;
        // The value is cut to its low 32 bits through unsigned types, which keeps a small negative
        // value: -1 becomes 0xFFFFFFFFFFFFFFFF, then 0xFFFFFFFF, then -1 again.
        const uint64_t bits = static_cast<uint64_t>(enumerator->m_value);
        identifier->m_enumValue = static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
    p_astNode = identifier;
    return VEK_SYNTAX_RULE_STATE_MATCHED;
}

}  // namespace vek
