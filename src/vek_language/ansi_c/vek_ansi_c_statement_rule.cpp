// The statement rule: a statement keyword at the start of a line becomes the
// whole statement, its nested statements parsed through parseSubStatement.
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_function_context.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Unity builds join sources: the helpers keep a namespace of their own.
namespace statement_rule {
namespace {

// STATEMENT_KEYWORD_NONE stands for a keyword that begins no statement. "else" has no entry
// because parseIfStatement consumes it itself.
enum StatementKeywordEnum : uint32_t {
    STATEMENT_KEYWORD_NONE,
    STATEMENT_KEYWORD_IF,
    STATEMENT_KEYWORD_FOR,
    STATEMENT_KEYWORD_WHILE,
    STATEMENT_KEYWORD_DO,
    STATEMENT_KEYWORD_SWITCH,
    STATEMENT_KEYWORD_RETURN,
    STATEMENT_KEYWORD_GOTO,
    STATEMENT_KEYWORD_BREAK,
    STATEMENT_KEYWORD_CONTINUE,
    STATEMENT_KEYWORD_CASE,
    STATEMENT_KEYWORD_DEFAULT,
};

// Reported when the controlling expression of a switch has a known type that is not an integer
// type.
constexpr uint32_t kSwitchTypeCode = 0x000B;
// Shared by two reports on case labels: a value that is no integer constant expression, and a
// value used before in the same switch.
constexpr uint32_t kCaseValueCode = 0x000E;
// Shared by both return checks: a value in a void function, and a value whose type does not suit
// the return type.
constexpr uint32_t kReturnCode = 0x000D;

// Compares the whole text with each table entry in turn. A keyword without an entry, such as
// "int", answers STATEMENT_KEYWORD_NONE, which lets the rule decline it.
StatementKeywordEnum findStatementKeyword(const Token& p_token)
{
    static const struct {
        const char* m_text;
        StatementKeywordEnum m_keyword;
    } kKeywords[] = {
        {"if", STATEMENT_KEYWORD_IF},         {"for", STATEMENT_KEYWORD_FOR},
        {"while", STATEMENT_KEYWORD_WHILE},   {"do", STATEMENT_KEYWORD_DO},
        {"switch", STATEMENT_KEYWORD_SWITCH}, {"return", STATEMENT_KEYWORD_RETURN},
        {"goto", STATEMENT_KEYWORD_GOTO},     {"break", STATEMENT_KEYWORD_BREAK},
        {"continue", STATEMENT_KEYWORD_CONTINUE}, {"case", STATEMENT_KEYWORD_CASE},
        {"default", STATEMENT_KEYWORD_DEFAULT},
    };
    for (const auto& entry : kKeywords) {
        if (p_token.m_text == entry.m_text) {
            return entry.m_keyword;
        }
    }
    return STATEMENT_KEYWORD_NONE;
}

// p_format must contain exactly one "%.*s", which takes the length and then the characters, so the
// token text needs no terminating null. The caller owns the new string.
String* newMessageAtToken(const char* p_format, const Token& p_token)
{
    String* text = new String();
    text->assignFormat(p_format, static_cast<int>(p_token.m_text.getLength()), p_token.m_text.getData());
    return text;
}

// Can answer null, as at the end of the text, so callers test the pointer before they use it.
const Token* currentToken(IProgramTextParser* p_parser)
{
    return p_parser->getToken(p_parser->getTokenIndex());
}

// Looks without consuming; a caller that acts on the match has to advance the token index itself.
bool_t isCurrentKeyword(IProgramTextParser* p_parser, const char* p_keyword)
{
    const Token* token = currentToken(p_parser);
    return token != nullptr && token->m_type == VEK_TOKEN_KEYWORD && token->m_text == p_keyword;
}

void placeAtToken(ASTNode* p_node, const Token& p_token)
{
    p_node->m_line = p_token.m_position.m_line + 1;
    p_node->m_column = p_token.m_position.m_column + 1;
}

// For paths where the expression is optional or may have failed, so that null is an ordinary
// input.
void releaseNode(ASTNode* p_node)
{
    if (p_node != nullptr) {
        p_node->release();
    }
}

// A loop body: the loop depth is one higher while it is parsed.
ASTNode* parseLoopBody(IProgramTextParser* p_parser, AnsiCFunctionContext* p_context)
{
    // The context is shared by the whole function body, so the count has to come back down even
    // when the body fails. parseJump reads it: inside two nested loops it is 2, and at 0 a
    // "continue" is refused.
    ++p_context->m_loopDepth;
    ASTNode* body = parseSubStatement(p_parser);
    --p_context->m_loopDepth;
    return body;
}

// Each statement parser answers the node, or null with everything it built
// released; a specific refusal sets p_message.

ASTNode* parseIfStatement(IProgramTextParser* p_parser, const Token& p_keyword)
{
    // A chain becomes one flat list instead of nested nodes: "if (a) x; else if (b) y; else z;"
    // gives three entries, with the tests a and b and a last one without a test.
    IfStatementASTNode* node = new IfStatementASTNode();
    const Token* testToken = &p_keyword;
    for (;;) {
        IfTestASTNode* test = new IfTestASTNode();
        placeAtToken(test, *testToken);
        // The entry joins the list before it is filled, so on failure releasing the statement also
        // covers a half-built entry.
        node->m_tests.pushBack(test);
        test->m_test = parseParenthesizedCondition(p_parser, 1);
        if (test->m_test == nullptr) {
            node->release();
            return nullptr;
        }
        test->m_consequent = parseSubStatement(p_parser);
        if (test->m_consequent == nullptr) {
            node->release();
            return nullptr;
        }
        // An "else" goes to the nearest "if": a nested if statement is parsed to its end inside
        // parseSubStatement and takes the "else" before this check sees it.
        if (!isCurrentKeyword(p_parser, "else")) {
            return node;
        }
        // Entries after the first are placed at their "else", not at the "if" that may follow it.
        testToken = currentToken(p_parser);
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
        if (!isCurrentKeyword(p_parser, "if")) {
            break;
        }
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
    }
    // m_test is left unset here, which is what marks the final "else" branch.
    IfTestASTNode* otherwise = new IfTestASTNode();
    placeAtToken(otherwise, *testToken);
    node->m_tests.pushBack(otherwise);
    otherwise->m_consequent = parseSubStatement(p_parser);
    if (otherwise->m_consequent == nullptr) {
        node->release();
        return nullptr;
    }
    return node;
}

ASTNode* parseWhileStatement(IProgramTextParser* p_parser, AnsiCFunctionContext* p_context)
{
    WhileStatementASTNode* node = new WhileStatementASTNode();
    node->m_test = parseParenthesizedCondition(p_parser, 1);
    if (node->m_test != nullptr) {
        node->m_body = parseLoopBody(p_parser, p_context);
    }
    // One check covers both failures: a refused condition skips the body, so m_body is still null
    // here.
    if (node->m_body == nullptr) {
        node->release();
        return nullptr;
    }
    return node;
}

ASTNode* parseDoStatement(IProgramTextParser* p_parser, AnsiCFunctionContext* p_context)
{
    DoWhileStatementASTNode* node = new DoWhileStatementASTNode();
    // The raised loop depth covers the body only, and is back to its old value before the
    // condition is parsed.
    node->m_body = parseLoopBody(p_parser, p_context);
    bool_t complete = 0;
    if (node->m_body != nullptr && isCurrentKeyword(p_parser, "while")) {
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
        node->m_test = parseParenthesizedCondition(p_parser, 1);
        // The statement is complete only with the closing semicolon. If any earlier step fails,
        // the flag stays 0 and the node is released with whatever it holds by then.
        complete = node->m_test != nullptr && acceptPunctuator(p_parser, ";");
    }
    if (!complete) {
        node->release();
        return nullptr;
    }
    return node;
}

// The clauses and the body of a for statement, inside its scope.
bool_t parseForClauses(IProgramTextParser* p_parser, AnsiCFunctionContext* p_context, ForStatementASTNode* p_node)
{
    // A declaration is read as a whole statement, including its semicolon, so none is accepted
    // here. The other branch consumes the semicolon through parseExpressionUntil. Either way the
    // next token begins the test clause.
    if (startsDeclarationSpecifiers(p_parser, currentToken(p_parser))) {
        p_node->m_init = parseStatement(p_parser);
        if (p_node->m_init == nullptr ||
            p_node->m_init->getKind() != VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            return 0;
        }
    } else if (!parseExpressionUntil(p_parser, ";", p_node->m_init)) {
        return 0;
    }
    // The token is copied before the clause is parsed, so that a diagnostic about the test can
    // point at its start. At the end of the text an empty token takes its place.
    const Token* testToken = currentToken(p_parser);
    const Token test = testToken != nullptr ? *testToken : Token();
    // The clauses must be read in this order, each with its own closing punctuator. Empty ones
    // succeed and leave null, so "for (;;)" is accepted with neither test nor update.
    if (!parseExpressionUntil(p_parser, ";", p_node->m_test) ||
        !parseExpressionUntil(p_parser, ")", p_node->m_update)) {
        return 0;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (part != nullptr) {
        // The check only reports; an unsuitable test does not fail the statement, and the body is
        // parsed all the same.
        vek_checkAnsiCScalarCondition(part->m_object, test, p_node->m_test);
    }
    p_node->m_body = parseLoopBody(p_parser, p_context);
    return p_node->m_body != nullptr;
}

ASTNode* parseForStatement(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                           AnsiCFunctionContext* p_context)
{
    // Tested before the node is made and the scope is pushed, so this early return has nothing to
    // undo.
    if (!acceptPunctuator(p_parser, "(")) {
        return nullptr;
    }
    ForStatementASTNode* node = new ForStatementASTNode();
    // The names the init clause declares end with the statement.
    p_part->pushScope();
    // The result is kept instead of being returned at once, because the scope has to be popped on
    // success and on failure alike.
    const bool_t parsed = parseForClauses(p_parser, p_context, node);
    p_part->popScope();
    if (!parsed) {
        node->release();
        return nullptr;
    }
    return node;
}

// The promoted type of an integer controlling expression; anything else
// typed is reported.
void setControllingType(AnsiCParserPrivatePart* p_part, const Token& p_keyword, SwitchStatementASTNode* p_node,
                        AnsiCSwitchContext& p_context)
{
    AnsiCResolvedType type;
    // With no type to be had, nothing is reported and the controlling type stays as the context
    // was constructed; case labels are still evaluated.
    if (!vek_ansiCExpressionType(p_part, p_node->m_discriminant, type)) {
        return;
    }
    if (vek_isAnsiCIntegerType(type)) {
        // Labels are compared in the promoted type, so a switch on a char takes its case values as
        // int.
        p_context.m_controllingType = vek_promoteAnsiCIntegerType(type.m_builtinType);
        return;
    }
    p_part->m_object->reportDiagnostic(p_keyword, p_node, kSwitchTypeCode,
                                       String("switch requires an integer controlling expression"));
}

ASTNode* parseSwitchStatement(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                              AnsiCFunctionContext* p_context, const Token& p_keyword)
{
    // The scalar check is turned off because setControllingType applies a stricter one: a pointer
    // is scalar but cannot control a switch.
    ASTNode* discriminant = parseParenthesizedCondition(p_parser, 0);
    if (discriminant == nullptr) {
        return nullptr;
    }
    SwitchStatementASTNode* node = new SwitchStatementASTNode();
    node->m_discriminant = discriminant;
    // The context lives on the stack and is reachable through m_currentSwitch only while the body
    // is parsed. The pointer must therefore be put back before this function returns.
    AnsiCSwitchContext context(node);
    setControllingType(p_part, p_keyword, node, context);
    // Saving the enclosing switch makes nesting work: labels in an inner body go to the inner
    // switch, and labels after it belong to the outer one again. The pointer is restored before
    // the body is tested, so a failure restores it too.
    AnsiCSwitchContext* enclosing = p_context->m_currentSwitch;
    p_context->m_currentSwitch = &context;
    node->m_body = parseSubStatement(p_parser);
    p_context->m_currentSwitch = enclosing;
    if (node->m_body == nullptr) {
        node->release();
        return nullptr;
    }
    return node;
}

// The label's value in the controlling type, checked against the
// switch's earlier labels.
void evaluateCaseValue(AnsiCParserPrivatePart* p_part, const Token& p_keyword, AnsiCSwitchContext& p_context,
                       SwitchCaseASTNode* p_node)
{
    // There are three outcomes. An invalid expression is reported, a known value is stored, and
    // any other status leaves the label silently without a value and out of the duplicate check.
    const AnsiCIntegerConstant value = vek_evaluateAnsiCIntegerConstant(p_part, p_node->m_test);
    if (value.m_status == VEK_ANSI_C_INTEGER_CONSTANT_INVALID) {
        p_part->m_object->reportDiagnostic(p_keyword, p_node, kCaseValueCode,
                                           String("case label requires an integer constant expression"));
        return;
    }
    if (value.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        return;
    }
    // Converting first makes duplicates visible that are written differently: with a 32-bit
    // unsigned controlling type, "case -1" and "case 4294967295" are the same label.
    const AnsiCIntegerConstant converted = vek_convertAnsiCIntegerConstant(p_context.m_controllingType, value);
    // A negative value is wrapped to its type and then widened to 64 bits, so a signed -1 is
    // stored as 0xFFFFFFFFFFFFFFFF. Other values are stored as they are.
    p_node->m_caseValue = vek_isAnsiCNegativeIntegerConstant(converted.m_value, converted.m_builtinType)
                              ? static_cast<uint64_t>(vek_wrapAnsiCIntegerToType(converted))
                              : converted.m_value;
    p_node->m_hasCaseValue = 1;
    // pushBack answers false for a value that the switch already holds. The duplicate is only
    // reported; the node keeps its value and the parse goes on.
    if (!p_context.m_caseValues.pushBack(static_cast<unsigned long>(converted.m_value))) {
        p_part->m_object->reportDiagnostic(p_keyword, p_node, kCaseValueCode, String("duplicate case value"));
    }
}

// Builds the label together with the one statement that follows it. p_message is set only when no
// switch encloses the label; the other failures leave it alone, and evaluateKeyword then supplies
// its general text.
ASTNode* parseCaseOrDefault(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                            AnsiCFunctionContext* p_context, const Token& p_keyword, bool_t p_isDefault,
                            String*& p_message)
{
    AnsiCSwitchContext* context = p_context->m_currentSwitch;
    if (context == nullptr) {
        p_message = new String("case and default labels require an enclosing switch");
        return nullptr;
    }
    SwitchStatementASTNode* switchStatement = context->m_switchStatement;
    SwitchCaseASTNode* node = new SwitchCaseASTNode();
    if (p_isDefault) {
        // A second "default" in the same switch fails the statement, unlike a duplicate case
        // value, which is merely reported.
        if (context->m_hasDefault) {
            node->release();
            return nullptr;
        }
    } else {
        const String colon(":");
        // Level 2: neither a comma nor an assignment belongs to the label.
        node->m_test = parseOperand(p_parser, 2, &colon);
        if (node->m_test == nullptr) {
            node->release();
            return nullptr;
        }
        evaluateCaseValue(p_part, p_keyword, *context, node);
    }
    if (!acceptPunctuator(p_parser, ":")) {
        node->release();
        return nullptr;
    }
    // The node ends up in two places, the case list of the switch and the statement tree through
    // the return value, and needs a reference for each.
    node->addRef();
    // The label is listed before its statement is parsed, which keeps the list in source order: in
    // "case 1: case 2: x;" the second label is parsed inside the first one's statement and would
    // otherwise come first.
    switchStatement->m_cases.pushBack(node);
    // Set before the nested statement is parsed, so that "default: default: x;" is caught at the
    // inner label.
    context->m_hasDefault = context->m_hasDefault || p_isDefault;
    // A label must be followed by a statement, and parseSubStatement refuses a declaration in that
    // place.
    ASTNode* statement = parseSubStatement(p_parser);
    if (statement == nullptr) {
        // The switch keeps the label.
        node->release();
        return nullptr;
    }
    // Only one statement is attached. In "case 1: a(); b();" the call of b is not part of
    // m_consequent but a later statement of the switch body.
    node->m_consequent.pushBack(statement);
    return node;
}

ASTNode* parseJump(IProgramTextParser* p_parser, AnsiCFunctionContext* p_context, bool_t p_isBreak,
                   String*& p_message)
{
    // "break" may leave a loop or a switch, "continue" needs a loop. A switch does not change the
    // loop depth, so "continue" inside a switch that stands in a loop passes.
    if (p_isBreak && p_context->m_loopDepth == 0 && p_context->m_currentSwitch == nullptr) {
        p_message = new String("'break' requires an enclosing loop or switch");
        return nullptr;
    }
    if (!p_isBreak && p_context->m_loopDepth == 0) {
        p_message = new String("'continue' requires an enclosing loop");
        return nullptr;
    }
    // The semicolon is checked before a node is made, so this failure has nothing to release.
    if (!acceptPunctuator(p_parser, ";")) {
        return nullptr;
    }
    if (p_isBreak) {
        return new BreakStatementASTNode();
    }
    return new ContinueStatementASTNode();
}

// A value returned must suit the function's return type.
void checkReturnValue(AnsiCParserPrivatePart* p_part, const AnsiCFunctionContext& p_context, const Token& p_keyword,
                      ReturnStatementASTNode* p_node)
{
    // Any value is wrong in a void function, so the type comparison is skipped and only one
    // diagnostic is given. In both cases the return statement itself is still built.
    if (p_context.m_returnType.m_kind == VEK_ANSI_C_TYPE_CLASS_VOID) {
        p_part->m_object->reportDiagnostic(p_keyword, p_node, kReturnCode,
                                           String("void function cannot return a value"));
        return;
    }
    const AnsiCExpressionType value = vek_ansiCExpressionSemanticType(p_part, p_node->m_argument);
    // The check receives the argument node as well as its type, so the expression itself can count
    // and not just what it evaluates to.
    if (vek_isAnsiCAssignmentCompatible(p_part, p_context.m_returnType, p_context.m_resolvedReturnType,
                                        p_node->m_argument, value)) {
        return;
    }
    String text;
    text.assignFormat("cannot return '%s' from a function returning '%s'", value.m_text.getData(),
                      p_context.m_returnType.m_text.getData());
    p_part->m_object->reportDiagnostic(p_keyword, p_node, kReturnCode, text);
}

ASTNode* parseReturnStatement(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                              const AnsiCFunctionContext& p_context, const Token& p_keyword)
{
    ASTNode* argument = nullptr;
    // On failure the argument may still be set, when an expression was read but no semicolon
    // followed; it belongs to this function and is released here.
    if (!parseExpressionUntil(p_parser, ";", argument)) {
        releaseNode(argument);
        return nullptr;
    }
    ReturnStatementASTNode* node = new ReturnStatementASTNode();
    node->m_argument = argument;
    // A bare "return;" succeeds with a null argument and skips the value check.
    if (argument != nullptr) {
        checkReturnValue(p_part, p_context, p_keyword, node);
    }
    return node;
}

ASTNode* parseGotoStatement(IProgramTextParser* p_parser, AnsiCFunctionContext* p_context)
{
    const Token* label = currentToken(p_parser);
    // The label must be an identifier. Neither this return nor the one for the semicolon has a
    // node to release.
    if (label == nullptr || label->m_type != VEK_TOKEN_IDENTIFIER) {
        return nullptr;
    }
    p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
    if (!acceptPunctuator(p_parser, ";")) {
        return nullptr;
    }
    IdentifierExpressionASTNode* name = new IdentifierExpressionASTNode();
    name->m_name = String(label->m_text);
    placeAtToken(name, *label);
    GotoStatementASTNode* node = new GotoStatementASTNode();
    node->m_label = name;
    // Labels never defined are reported when the body is complete.
    p_context->m_gotoLabels.pushBack(*label);
    return node;
}

// The statement a keyword at the start of a line begins.
SyntaxRuleStateEnum evaluateKeyword(IProgramTextParser* p_parser, const Token& p_token, ASTNode*& p_astNode,
                                    String*& p_message)
{
    const StatementKeywordEnum keyword = findStatementKeyword(p_token);
    // Declining leaves the keyword to other rules and sets no message, whereas the errors below
    // claim the statement as failed.
    if (keyword == STATEMENT_KEYWORD_NONE) {
        return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    // Past this check both part and context are known to be set, since the context comes from the
    // part. The statement parsers rely on that and use the two without testing them.
    AnsiCFunctionContext* context = part != nullptr ? part->getCurrentFunctionContext() : nullptr;
    if (context == nullptr) {
        p_message = newMessageAtToken("'%.*s' is only allowed in a function body", p_token);
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    ASTNode* node = nullptr;
    // Filled only by the label and jump parsers, for refusals that have a reason of their own.
    String* message = nullptr;
    switch (keyword) {
    case STATEMENT_KEYWORD_IF:
        node = parseIfStatement(p_parser, p_token);
        break;
    case STATEMENT_KEYWORD_WHILE:
        node = parseWhileStatement(p_parser, context);
        break;
    case STATEMENT_KEYWORD_DO:
        node = parseDoStatement(p_parser, context);
        break;
    case STATEMENT_KEYWORD_FOR:
        node = parseForStatement(p_parser, part, context);
        break;
    case STATEMENT_KEYWORD_SWITCH:
        node = parseSwitchStatement(p_parser, part, context, p_token);
        break;
    case STATEMENT_KEYWORD_CASE:
    case STATEMENT_KEYWORD_DEFAULT:
        node = parseCaseOrDefault(p_parser, part, context, p_token, keyword == STATEMENT_KEYWORD_DEFAULT, message);
        break;
    case STATEMENT_KEYWORD_BREAK:
    case STATEMENT_KEYWORD_CONTINUE:
        node = parseJump(p_parser, context, keyword == STATEMENT_KEYWORD_BREAK, message);
        break;
    case STATEMENT_KEYWORD_RETURN:
        node = parseReturnStatement(p_parser, part, *context, p_token);
        break;
    case STATEMENT_KEYWORD_GOTO:
        node = parseGotoStatement(p_parser, context);
        break;
    // Already answered above; the case is listed so that the switch names every enumerator.
    case STATEMENT_KEYWORD_NONE:
        break;
    }
    if (node == nullptr) {
        // A specific refusal wins; otherwise the text is general, such as "invalid 'while'
        // statement". In both cases the string passes to the caller.
        p_message = message != nullptr ? message : newMessageAtToken("invalid '%.*s' statement", p_token);
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    // The statement is placed here once for all kinds, at its keyword; the parsers above place
    // only the inner nodes they create.
    placeAtToken(node, p_token);
    p_astNode = node;
    return VEK_SYNTAX_RULE_STATE_COMPLETE;
}

}  // namespace
}  // namespace statement_rule

// The keyword must already be consumed when this is called, because the statement parsers start
// reading at the token after it. A keyword in the middle of an expression, with a left operand, a
// terminator or a higher precedence level, is declined as not matched.
SyntaxRuleStateEnum KeywordAnsiCSyntaxRule::evaluate(IProgramTextParser* p_parser,
                                                     QueueReservedASTNode* p_astNodesQueue,
                                                     uint32_t p_precedenceLevel, ASTNode* p_leftASTNode,
                                                     const String* p_terminator, const Token& p_token,
                                                     ASTNode*& p_astNode, String*& p_message)
{
    // Statements only start lines.
    if (p_parser == nullptr || p_token.m_type != VEK_TOKEN_KEYWORD || p_astNodesQueue == nullptr ||
        !p_astNodesQueue->m_list.isEmpty() || p_precedenceLevel != 0 || p_leftASTNode != nullptr ||
        p_terminator != nullptr) {
        return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
    return statement_rule::evaluateKeyword(p_parser, p_token, p_astNode, p_message);
}

// Success with a null p_expression means the clause was empty. On failure p_expression may hold an
// expression that was not followed by the punctuator; it belongs to the caller, which has to
// release it or keep it in a node that it releases.
bool_t parseExpressionUntil(IProgramTextParser* p_parser, const char* p_punctuator, ASTNode*& p_expression)
{
    p_expression = nullptr;
    if (p_parser == nullptr) {
        return 0;
    }
    if (acceptPunctuator(p_parser, p_punctuator)) {
        return 1;
    }
    const String terminator(p_punctuator);
    // Level 0 is the lowest, so commas and assignments belong to the expression, as in "for (i =
    // 0, j = 1; ...)". Case labels use level 2 to keep them out.
    p_expression = parseOperand(p_parser, 0, &terminator);
    return p_expression != nullptr && acceptPunctuator(p_parser, p_punctuator);
}

// A declaration or a bare type name cannot be the body of a statement, so "if (a) int b;" is
// refused: the parsed node is released and null is answered. The caller owns any other statement.
ASTNode* parseSubStatement(IProgramTextParser* p_parser)
{
    ASTNode* statement = parseStatement(p_parser);
    if (statement != nullptr && (statement->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION ||
                                 statement->getKind() == VEK_AST_NODE_KIND_TYPE_NAME)) {
        statement->release();
        return nullptr;
    }
    return statement;
}

// Answers the expression between the parentheses, owned by the caller, or null. p_checkScalar asks
// for a diagnostic on an unsuitable type, which does not change the answer.
ASTNode* parseParenthesizedCondition(IProgramTextParser* p_parser, bool_t p_checkScalar)
{
    if (p_parser == nullptr || !acceptPunctuator(p_parser, "(")) {
        return nullptr;
    }
    const Token* first = statement_rule::currentToken(p_parser);
    // Copied before the operand is parsed, so that the scalar diagnostic points at the first token
    // after the opening parenthesis.
    const Token token = first != nullptr ? *first : Token();
    const String closing(")");
    ASTNode* condition = parseOperand(p_parser, 0, &closing);
    if (condition != nullptr && !acceptPunctuator(p_parser, ")")) {
        condition->release();
        return nullptr;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (p_checkScalar && part != nullptr) {
        vek_checkAnsiCScalarCondition(part->m_object, token, condition);
    }
    return condition;
}

}  // namespace vek
