// Token steps the C rules share: an expected punctuator, one statement as
// the body of a control statement or label, the start of declaration
// specifiers.
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"

namespace vek {

namespace ansi_c_tokens {

bool_t isPunctuator(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_type == VEK_TOKEN_PUNCTUATOR && p_token->m_text == p_text;
}

}  // namespace ansi_c_tokens

// Moves on by one token on a match and leaves the index alone otherwise, so a caller can try one
// punctuator after another at the same place.
bool_t acceptPunctuator(IProgramTextParser* p_parser, const char* p_punctuator)
{
    if (!ansi_c_tokens::isPunctuator(p_parser->getCurrentToken(), p_punctuator)) {
        return 0;
    }
    p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
    return 1;
}

// Returns a node the caller owns, or null. A body in braces goes to parseBlock, anything else is
// parsed as one line.
ASTNode* parseStatement(IProgramTextParser* p_parser)
{
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    const Token* start = p_parser->getCurrentToken();
    // Bodies nest through parseLine and parseBlock, which count the levels;
    // past the bound the statement is not started at all.
    if (part != nullptr && start != nullptr && !part->m_object->enterNestingLevel(*start)) {
        return nullptr;
    }
    if (acceptPunctuator(p_parser, "{")) {
        BlockStatementASTNode* block = new BlockStatementASTNode();
        block->m_line = start->m_position.m_line + 1;
        block->m_column = start->m_position.m_column + 1;
        const String closing("}");
        if (!p_parser->parseBlock(block, &closing)) {
            block->release();
            return nullptr;
        }
        return block;
    }
    if (start == nullptr || ansi_c_tokens::isPunctuator(start, "}") || part == nullptr) {
        // Without the C parser's part there is no line unfolding.
        return nullptr;
    }
    Token* lastToken = nullptr;
    ParserExitReasonEnum exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t nextIndex = 0;
    ASTNode* node = part->parseAndUnfoldLine(1, 0, nullptr, nullptr, nullptr, lastToken, exitReason, nextIndex);
    // These two exits mean the statement ended properly. The token index is set from nextIndex
    // only then, and the node is passed on as it is, even when it is null.
    if (exitReason == VEK_PARSER_EXIT_REASON_SEPARATOR || exitReason == VEK_PARSER_EXIT_REASON_LINE_COMPLETED) {
        p_parser->setTokenIndex(nextIndex);
        return node;
    }
    // On any other exit the partial node still belongs to this function and has to be released.
    if (node != nullptr) {
        node->release();
    }
    return nullptr;
}

// Looks at one token and consumes nothing, so it can be used to choose between a declaration and
// an expression.
bool_t startsDeclarationSpecifiers(IProgramTextParser* p_parser, const Token* p_token)
{
    if (p_token == nullptr) {
        return 0;
    }
    // An identifier counts only while it names a typedef: "T * p;" starts a declaration if T is
    // one, and otherwise reads as a multiplication.
    if (p_token->m_type == VEK_TOKEN_IDENTIFIER) {
        AnsiCParserReserved* reserved = vek_getAnsiCParserReserved(p_parser);
        if (reserved == nullptr || p_token->m_text.getLength() == 0) {
            return 0;
        }
        return reserved->isTypedefName(String(p_token->m_text));
    }
    if (p_token->m_type != VEK_TOKEN_KEYWORD) {
        return 0;
    }
    // Storage classes, qualifiers and type words can come in any order in C, so each of them may
    // open a declaration. Other keywords, such as return or sizeof, give 0.
    static const char* const kWords[] = {"typedef",  "static", "extern", "auto", "register", "const", "volatile",
                                         "signed",   "unsigned", "short", "long", "void", "char", "int",
                                         "float",    "double", "struct", "union", "enum"};
    for (const char* word : kWords) {
        if (p_token->m_text == word) {
            return 1;
        }
    }
    return 0;
}

}  // namespace vek
