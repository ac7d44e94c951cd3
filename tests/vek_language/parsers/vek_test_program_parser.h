// A small test language for the program text parser: the core lexer and
// rules for "int" (a type name), identifiers, numbers, a left-grouping "+",
// a right-grouping "=", a prefix "-", "end" (completes the line), "!" (an
// error with a message) and "?" (an
// error that logs its own diagnostic); the operators ",", "+" and the cast
// "(t)a"; "else" is a keyword no rule takes; the groupers "(" ")", "[" "]" and "{" "}" (an array inside a line,
// a block at a statement's start); the separator ";".
#ifndef VEK_TEST_PROGRAM_PARSER_H
#define VEK_TEST_PROGRAM_PARSER_H

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek_test {

// Takes the keyword "int" alone. Like the other rules here, it either returns NOT_MATCHED with its
// outputs untouched, so that the parser asks the next rule, or sets p_node to a new node and hands
// it over to the parser. It sets no position; the line parser does that.
class TypeNameRule : public vek::SyntaxRule {
public:
    vek::SyntaxRule* clone() override { return new TypeNameRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser*, vek::QueueReservedASTNode*, uint32_t, vek::ASTNode*,
                                      const vek::String*, const vek::Token& p_token, vek::ASTNode*& p_node,
                                      vek::String*&) override
    {
        // The type alone is not enough, since "end" and "else" are keyword tokens too.
        if (p_token.m_type != vek::VEK_TOKEN_KEYWORD || !(p_token.m_text == "int")) {
            return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
        }
        p_node = new vek::TypeNameASTNode();
        return vek::VEK_SYNTAX_RULE_STATE_MATCHED;
    }
};

// Takes any identifier without looking at the nodes before it. Two names in a row are therefore no
// error: "a b" gives a line with two nodes, which a whole parse turns into two statements.
class IdentifierRule : public vek::SyntaxRule {
public:
    vek::SyntaxRule* clone() override { return new IdentifierRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser*, vek::QueueReservedASTNode*, uint32_t, vek::ASTNode*,
                                      const vek::String*, const vek::Token& p_token, vek::ASTNode*& p_node,
                                      vek::String*&) override
    {
        if (p_token.m_type != vek::VEK_TOKEN_IDENTIFIER) {
            return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
        }
        vek::IdentifierExpressionASTNode* node = new vek::IdentifierExpressionASTNode();
        node->m_name = vek::String(p_token.m_text);
        p_node = node;
        return vek::VEK_SYNTAX_RULE_STATE_MATCHED;
    }
};

// Takes integer and float literals and keeps their text as written, without converting it to a
// number.
class NumberRule : public vek::SyntaxRule {
public:
    vek::SyntaxRule* clone() override { return new NumberRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser*, vek::QueueReservedASTNode*, uint32_t, vek::ASTNode*,
                                      const vek::String*, const vek::Token& p_token, vek::ASTNode*& p_node,
                                      vek::String*&) override
    {
        if (p_token.m_type != vek::VEK_TOKEN_INTEGER_LITERAL && p_token.m_type != vek::VEK_TOKEN_FLOAT_LITERAL) {
            return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
        }
        vek::LiteralExpressionASTNode* node = new vek::LiteralExpressionASTNode();
        // The token type is stored directly as the literal kind, so the kind in a JSON dump is the
        // lexer's own number.
        node->m_literalKind = p_token.m_type;
        node->m_value = vek::String(p_token.m_text);
        // The raw text is the same string as the value because nothing in the token is decoded.
        node->m_raw = node->m_value;
        p_node = node;
        return vek::VEK_SYNTAX_RULE_STATE_MATCHED;
    }
};

// The one operand after an operator, parsed at p_precedence: the operand
// with a reference of its own, or null with the rule's error (and maybe its
// message) in p_state.
inline vek::ASTNode* parseOperand(vek::IProgramTextParser* p_parser, uint32_t p_precedence, vek::ASTNode* p_parent,
                                  const vek::String* p_closing, const char* p_operator, vek::String*& p_message)
{
    // Placeholders that parseLine overwrites; the last token is not used afterwards.
    vek::Token* last = nullptr;
    vek::ParserExitReasonEnum reason = vek::VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t next = 0;
    // Starts at the cursor, which stands right after the operator. The closing grouper is passed
    // on so that an operand inside a group also ends at that group's closer.
    vek::ASTNode* line = p_parser->parseLine(p_precedence, p_parent, p_closing, nullptr, last, reason, next);
    // The inner line has already logged its diagnostic, so p_message stays unset. That way an
    // error many operands deep is reported once and not again at every level.
    if (reason == vek::VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN || reason == vek::VEK_PARSER_EXIT_REASON_SYNTAX_ERROR) {
        line->release();
        return nullptr;
    }
    // A line split at commas comes back as a list node, so the cast is valid only after this check
    // on the kind.
    vek::QueueReservedASTNode* queue = line->getKind() == vek::VEK_AST_NODE_KIND_QUEUE_RESERVED
                                           ? static_cast<vek::QueueReservedASTNode*>(line)
                                           : nullptr;
    // The order matters: the null check comes before any access, and the size check before
    // front(). "a + ; b" gives an empty line and "a + b c" one with two nodes; both end with the
    // message.
    if (queue == nullptr || queue->m_list.getSize() != 1 || !queue->m_list.front()->isExpression()) {
        line->release();
        p_message = new vek::String((std::string("expected one operand after '") + p_operator + "'").c_str());
        return nullptr;
    }
    // A completed line is resumed at the index it reports. In the other accepted cases the cursor
    // stays on the token that stopped the operand, so that the outer line sees it: in "a + b + c"
    // the operand b stops at the second "+", which then takes (a+b) as its left side.
    if (reason == vek::VEK_PARSER_EXIT_REASON_LINE_COMPLETED) {
        p_parser->setTokenIndex(next);
    }
    vek::ASTNode* operand = queue->m_list.front();
    // The operand needs its own reference before the line is released, because the line would
    // otherwise take it along.
    operand->addRef();
    line->release();
    return operand;
}

// A binary operator of the test language: it takes the expression before it
// and parses its right operand one level tighter (left-grouping) or at its
// own precedence (right-grouping).
template <uint32_t PRECEDENCE, bool RIGHT_GROUPING>
class BinaryRule : public vek::SyntaxRule {
public:
    // Public so that the operator table can use the same number as the rule; the two must agree on
    // where a line ends.
    static constexpr uint32_t kPrecedence = PRECEDENCE;

    // Just the pointer is kept, and clone() passes it on, so the text has to outlive every copy of
    // the rule. The string literals used here do.
    explicit BinaryRule(const char* p_operator) : m_operator(p_operator) {}
    vek::SyntaxRule* clone() override { return new BinaryRule(m_operator); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser* p_parser, vek::QueueReservedASTNode* p_queue,
                                      uint32_t p_precedence, vek::ASTNode* p_parent, const vek::String* p_closing,
                                      const vek::Token& p_token, vek::ASTNode*& p_node,
                                      vek::String*& p_message) override
    {
        if (p_token.m_type != vek::VEK_TOKEN_PUNCTUATOR || !(p_token.m_text == m_operator)) {
            return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
        }
        // Strictly lower precedence ends the line and leaves the operator to the caller. For "a +
        // b + c" the right side of the first "+" is parsed at 12, and since 11 < 12 it ends at b,
        // giving ((a+b)+c). For "a = b = c" the right side is parsed at 2, and since 2 < 2 is
        // false the second "=" is taken inside it, giving (a=(b=c)).
        if (kPrecedence < p_precedence) {
            return vek::VEK_SYNTAX_RULE_STATE_LINE_END;
        }
        // Without an expression to the left there is nothing to combine. No message is set, so the
        // parser words its own: "+ a" is reported as invalid syntax near '+'.
        if (p_queue->m_list.isEmpty() || !p_queue->m_list.back()->isExpression()) {
            return vek::VEK_SYNTAX_RULE_STATE_ERROR;
        }
        // The right side is parsed before the left one is touched. If it fails, the queue is
        // unchanged, so "a + ; b" still returns a line that holds a.
        vek::ASTNode* right =
            parseOperand(p_parser, RIGHT_GROUPING ? kPrecedence : kPrecedence + 1, p_parent, p_closing, m_operator,
                         p_message);
        if (right == nullptr) {
            return vek::VEK_SYNTAX_RULE_STATE_ERROR;
        }
        vek::BinaryExpressionASTNode* node = new vek::BinaryExpressionASTNode();
        node->m_operator = m_operator;
        // The left expression moves from the queue into the node without a new reference. It has
        // to leave the queue, or it would stand in the tree twice.
        node->m_left = p_queue->m_list.back();
        p_queue->m_list.popBack();
        node->m_right = right;
        p_node = node;
        return vek::VEK_SYNTAX_RULE_STATE_MATCHED;
    }

private:
    const char* m_operator;
};

// "+" groups from the left ("a+b+c" is "(a+b)+c"), "=" from the right.
using PlusRule = BinaryRule<11, false>;
using AssignRule = BinaryRule<2, true>;

// "-" where no operand stands before it: the negation of the operand that
// follows, parsed tighter than "+".
class NegateRule : public vek::SyntaxRule {
public:
    // Higher than the 11 of "+", so "- - a + b" becomes ((-(-a))+b): the operand ends at the "+",
    // and the sum takes the whole negation.
    static constexpr uint32_t kPrecedence = 14;

    vek::SyntaxRule* clone() override { return new NegateRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser* p_parser, vek::QueueReservedASTNode* p_queue,
                                      uint32_t, vek::ASTNode* p_parent, const vek::String* p_closing,
                                      const vek::Token& p_token, vek::ASTNode*& p_node,
                                      vek::String*& p_message) override
    {
        // After an expression the "-" is declined, and since this language has no subtraction, no
        // other rule takes it either. The precedence is not looked at, because a prefix can start
        // an operand at any level.
        if (p_token.m_type != vek::VEK_TOKEN_PUNCTUATOR || !(p_token.m_text == "-") ||
            (!p_queue->m_list.isEmpty() && p_queue->m_list.back()->isExpression())) {
            return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
        }
        // A further "-" is read by this same rule through a nested parseLine call, so each sign in
        // a row adds one level of nesting.
        vek::ASTNode* operand = parseOperand(p_parser, kPrecedence, p_parent, p_closing, "-", p_message);
        if (operand == nullptr) {
            return vek::VEK_SYNTAX_RULE_STATE_ERROR;
        }
        vek::UnaryExpressionASTNode* node = new vek::UnaryExpressionASTNode();
        node->m_operator = "-";
        node->m_argument = operand;
        p_node = node;
        return vek::VEK_SYNTAX_RULE_STATE_MATCHED;
    }
};

// Provides the outcomes the other rules don't: a node that completes the line, an error that hands
// back a message, and an error that logs its own diagnostic.
class SpecialRule : public vek::SyntaxRule {
public:
    vek::SyntaxRule* clone() override { return new SpecialRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser* p_parser, vek::QueueReservedASTNode*, uint32_t,
                                      vek::ASTNode*, const vek::String*, const vek::Token& p_token,
                                      vek::ASTNode*& p_node, vek::String*& p_message) override
    {
        // COMPLETE keeps the node and ends the line without a separator. "a end b" returns both a
        // and end, and the next line starts at b.
        if (p_token.m_type == vek::VEK_TOKEN_KEYWORD && p_token.m_text == "end") {
            vek::IdentifierExpressionASTNode* node = new vek::IdentifierExpressionASTNode();
            node->m_name = "end";
            p_node = node;
            return vek::VEK_SYNTAX_RULE_STATE_COMPLETE;
        }
        if (p_token.m_type == vek::VEK_TOKEN_PUNCTUATOR && p_token.m_text == "!") {
            // Just the text is given here; the parser adds the position and the source line when
            // it logs the message.
            p_message = new vek::String("no '!' here");
            return vek::VEK_SYNTAX_RULE_STATE_ERROR;
        }
        if (p_token.m_type == vek::VEK_TOKEN_PUNCTUATOR && p_token.m_text == "?") {
            // The 2 and 7 are the type and the code. Because they differ from the usual 2 and 10,
            // diagnosticsOf prints them as "(2,7)". No source line is set, so nothing stands
            // between the bar and that pair.
            vek::ParserLogMessage* message = new vek::ParserLogMessage(p_token.m_position, p_token.m_position, 2, 7, 0);
            message->m_text = "own message";
            p_parser->addLogMessage(message);
            // The parser's message list keeps its own reference, so the one from new is given up
            // here. p_message stays null, and the parser adds no second diagnostic.
            message->release();
            return vek::VEK_SYNTAX_RULE_STATE_ERROR;
        }
        return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
};

// Gives the parser a lexer over the text and the test language's tables
// (not initialized).
inline void configureTestLanguage(vek::IProgramTextParser* p_parser, const std::string& p_text)
{
    // Must run before initialize(), which refuses a parser without a lexer or without rules.
    vek::Lexer* lexer = new vek::Lexer();
    lexer->pushBackWhitespace(" ");
    lexer->pushBackWhitespace("\n");
    // A single string lists the tokens, separated by blanks; the keywords below are given in the
    // same way. A character left out here would not reach the rules as a punctuator.
    lexer->pushBackPunctuators("+ = - , ( ) [ ] { } ; ! ?");
    lexer->pushBackKeywords("int end else");
    vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    lexer->setInputData(input);
    // The lexer holds the input and the parser holds the lexer, so both local references are
    // dropped as soon as the object is handed on.
    input->release();
    p_parser->setLexer(lexer);
    lexer->release();
    // The rules are handed over without a release. Each takes different tokens, so their order
    // doesn't change what is parsed, but the clone test compares the order and expects seven of
    // them.
    p_parser->addSyntaxRule(new TypeNameRule());
    p_parser->addSyntaxRule(new IdentifierRule());
    p_parser->addSyntaxRule(new NumberRule());
    p_parser->addSyntaxRule(new PlusRule("+"));
    p_parser->addSyntaxRule(new AssignRule("="));
    p_parser->addSyntaxRule(new NegateRule());
    p_parser->addSyntaxRule(new SpecialRule());
    // No rule takes ",", so the parser splits lines at it by this entry. Its precedence is 0: a
    // line parsed at 0 collects the items in a list, while one parsed at 1 or higher, such as an
    // operand, stops at the comma.
    p_parser->addOperator(vek::OperatorDescriptor("a,b", ",", 1, 0, 0, 0));
    p_parser->addOperator(vek::OperatorDescriptor("a+b", "+", 1, 30, 3, PlusRule::kPrecedence));
    // Shares its "(" with the first grouper below, so the content decides: "(int) a" keeps the
    // group around the type name, while "(a) b" leaves plain a.
    p_parser->addOperator(vek::OperatorDescriptor("(t)a", "(", ")", 1, 41, 9, 13));
    p_parser->addGrouper(vek::GrouperDescriptor("(", ")", 0, 0));
    p_parser->addGrouper(vek::GrouperDescriptor("[", "]", 0, 0));
    p_parser->addGrouper(vek::GrouperDescriptor("{", "}", 32, 1));
    // Makes ";" the separator that ends a statement, and also the point where parsing resumes
    // after a broken one.
    p_parser->addTerminator(";");
}

// Declared ahead because shapeOfList and shapeOf call each other.
std::string shapeOf(const vek::ASTNode* p_node);

// Joins the shapes with single blanks; an empty list gives an empty string, hence "unit[]" and
// "Q[]".
inline std::string shapeOfList(const vek::List<vek::ASTNode*>& p_list)
{
    std::string text;
    for (auto it = p_list.begin(); it != p_list.end(); ++it) {
        text += (text.empty() ? "" : " ") + shapeOf(*it);
    }
    return text;
}

// A short form of a tree: a (identifier), #1 (number), (a+b), T (type
// name), Q[..] and L[..] (line results, "g()" when closed by a grouper),
// S:.. (expression statement), ; (empty statement), {..} (block),
// seq(..), arr(..), unit[..].
inline std::string shapeOf(const vek::ASTNode* p_node)
{
    using namespace vek;
    // A missing child is printed instead of followed, so an incomplete tree fails a comparison and
    // doesn't crash the test.
    if (p_node == nullptr) {
        return "null";
    }
    switch (p_node->getKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return static_cast<const IdentifierExpressionASTNode*>(p_node)->m_name.getData();
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
        return std::string("#") + static_cast<const LiteralExpressionASTNode*>(p_node)->m_value.getData();
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION: {
        const BinaryExpressionASTNode* node = static_cast<const BinaryExpressionASTNode*>(p_node);
        // Parentheses are written for every binary node, so the text shows how the operators were
        // grouped and not just their order. The function calls itself for each level, so it suits
        // shallow trees; the test with 10,000 terms compares a JSON dump instead.
        return "(" + shapeOf(node->m_left) + node->m_operator.getData() + shapeOf(node->m_right) + ")";
    }
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION: {
        const UnaryExpressionASTNode* node = static_cast<const UnaryExpressionASTNode*>(p_node);
        return "(" + std::string(node->m_operator.getData()) + shapeOf(node->m_argument) + ")";
    }
    case VEK_AST_NODE_KIND_TYPE_NAME:
        return "T";
    case VEK_AST_NODE_KIND_QUEUE_RESERVED: {
        const QueueReservedASTNode* node = static_cast<const QueueReservedASTNode*>(p_node);
        // The suffix appears only for a line closed by a grouper: "(int) a" prints as "Q[Q[T]g()
        // a]", where the inner line carries its pair and the outer one does not.
        return "Q[" + shapeOfList(node->m_list) + "]" +
               (node->m_isGrouper
                    ? std::string("g") + node->m_grouperOpen.getData() + node->m_grouperClosed.getData()
                    : std::string());
    }
    case VEK_AST_NODE_KIND_LIST_RESERVED: {
        const ListReservedASTNode* node = static_cast<const ListReservedASTNode*>(p_node);
        return "L[" + shapeOfList(node->m_list) + "]" +
               (node->m_isGrouper
                    ? std::string("g") + node->m_grouperOpen.getData() + node->m_grouperClosed.getData()
                    : std::string());
    }
    case VEK_AST_NODE_KIND_EXPRESSION_STATEMENT:
        return "S:" + shapeOf(static_cast<const ExpressionStatementASTNode*>(p_node)->m_expression);
    case VEK_AST_NODE_KIND_EMPTY_STATEMENT:
        return ";";
    case VEK_AST_NODE_KIND_BLOCK_STATEMENT:
        return "{" + shapeOfList(static_cast<const BlockStatementASTNode*>(p_node)->m_body) + "}";
    case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION:
        return "seq(" + shapeOfList(static_cast<const SequenceExpressionASTNode*>(p_node)->m_expressions) + ")";
    case VEK_AST_NODE_KIND_ARRAY_EXPRESSION:
        return "arr(" + shapeOfList(static_cast<const ArrayExpressionASTNode*>(p_node)->m_elements) + ")";
    case VEK_AST_NODE_KIND_TRANSLATION_UNIT:
        return "unit[" + shapeOfList(static_cast<const TranslationUnitASTNode*>(p_node)->m_body) + "]";
    // Covers kinds the test language does not build, so an unexpected node shows up as a mismatch
    // in the text.
    default:
        return "?";
    }
}

// Each diagnostic as "line:column text | source line" (both from 0), with
// its type and code when they are not 2 and 10.
inline std::vector<std::string> diagnosticsOf(const vek::IProgramTextParser& p_parser)
{
    std::vector<std::string> result;
    const vek::List<vek::ParserLogMessage*>& messages = p_parser.getLogMessages();
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        const vek::ParserLogMessage* message = *it;
        // An empty source line still leaves the bar and its blanks, so the expected texts for "?"
        // have two blanks before "(2,7)".
        std::string text = std::to_string(message->m_start.m_line) + ":" + std::to_string(message->m_start.m_column) +
                           " " + message->m_text.getData() + " | " + message->m_sourceText.getData();
        // One differing number is enough to print both, so a diagnostic without the suffix is
        // known to have type 2 and code 10.
        if (message->m_type != 2 || message->m_code != 10) {
            text += " (" + std::to_string(message->m_type) + "," + std::to_string(message->m_code) + ")";
        }
        result.push_back(text);
    }
    return result;
}

}  // namespace vek_test

#endif
