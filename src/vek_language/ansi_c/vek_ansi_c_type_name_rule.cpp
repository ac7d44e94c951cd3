// The type-name rule: at the start of a statement, a declaration; inside
// parentheses, a type name (the operand of a cast or of sizeof).
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace {

// A refused declarator or the nesting bound has given the diagnostic.
bool_t declarationFailureReported(AnsiCParserPrivatePart* p_part)
{
    // Callers leave p_message unset when this holds, so that one failure does not produce two
    // messages. Without the C parser's part it is false and the caller's own message is used.
    return p_part != nullptr && (p_part->m_object->isDeclaratorRefused() || p_part->m_object->isNestingExceeded());
}

// A parenthesised type name: the specifiers, or a declaration when the
// declarator has a name.
SyntaxRuleStateEnum parseTypeNameInParentheses(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                                               TypeNameASTNode* p_specifiers, const Token& p_token,
                                               ASTNode*& p_astNode, String*& p_message)
{
    VariableDeclaratorASTNode* declarator = parseDeclarator(p_parser, 1);
    if (declarator == nullptr) {
        // This function takes over the caller's reference to the specifiers: it is released here
        // on failure and otherwise ends up in the resulting node.
        p_specifiers->release();
        if (!declarationFailureReported(p_part)) {
            p_message = new String("invalid declarator in parentheses");
        }
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    if (p_part != nullptr) {
        // The 1 makes this count as a use with declarators, so the tag in "(struct S *)p" is
        // looked up through lookupTagId rather than declared anew in the innermost scope. The
        // result is not needed, since the type name still yields a node after a refused tag.
        p_part->declareTag(p_token, p_specifiers, 1);
    }
    collectDeclaratorParts(declarator);
    if (declarator->m_name != nullptr) {
        // The declaration takes the references to both the specifiers and the declarator, so
        // neither is released here.
        VariableAndOrFunctionDeclarationASTNode* declaration = new VariableAndOrFunctionDeclarationASTNode();
        declaration->m_typeName = p_specifiers;
        declaration->m_declarators.pushBack(declarator);
        p_astNode = declaration;
    } else {
        // For "(int)" the declarator adds nothing and is dropped. For "(int *)" it holds the
        // pointer and is kept on the specifiers as their abstract declarator.
        if (declarator->m_derivedDeclarators.isEmpty()) {
            declarator->release();
        } else {
            p_specifiers->m_abstractDeclarator = declarator;
        }
        p_astNode = p_specifiers;
    }
    return VEK_SYNTAX_RULE_STATE_MATCHED;
}

}  // namespace

SyntaxRuleStateEnum TypeNameAnsiCSyntaxRule::evaluate(IProgramTextParser* p_parser,
                                                      QueueReservedASTNode* p_astNodesQueue,
                                                      uint32_t p_precedenceLevel, ASTNode* p_leftASTNode,
                                                      const String* p_terminator, const Token& p_token,
                                                      ASTNode*& p_astNode, String*& p_message)
{
    // Matches only where nothing has been parsed yet: an empty node queue, precedence 0 and no
    // left operand. In all other places the token is left to the other rules.
    if (p_astNodesQueue == nullptr || !p_astNodesQueue->m_list.isEmpty() || p_precedenceLevel != 0 ||
        p_leftASTNode != nullptr || !startsDeclarationSpecifiers(p_parser, &p_token)) {
        return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (part != nullptr) {
        // Clears a refusal left by an earlier declaration; otherwise declarationFailureReported
        // would treat it as belonging to this one and suppress its message.
        part->m_object->setDeclaratorRefused(0);
    }
    // p_token has already been consumed, so the index goes back by one to let
    // parseDeclarationSpecifiers read the first word itself.
    p_parser->setTokenIndex(p_parser->getTokenIndex() - 1);
    TypeNameASTNode* specifiers = parseDeclarationSpecifiers(p_parser);
    if (specifiers == nullptr) {
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    // A closing parenthesis as terminator marks the operand of a cast or sizeof. The helper takes
    // over the specifiers, hence no release on this path.
    if (p_terminator != nullptr && *p_terminator == ")") {
        return parseTypeNameInParentheses(p_parser, part, specifiers, p_token, p_astNode, p_message);
    }
    String message;
    ASTNode* declaration = parseInitDeclaratorList(p_parser, specifiers, 0, message);
    // The declaration holds its own reference to the specifiers.
    specifiers->release();
    if (declaration == nullptr) {
        if (!declarationFailureReported(part) && !message.isEmpty()) {
            p_message = new String(message);
        }
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    // A declaration without declarators, such as "struct S { int a; };", declares no variable or
    // function, so it skips this check.
    if (part != nullptr && declaration->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION &&
        !static_cast<VariableAndOrFunctionDeclarationASTNode*>(declaration)->m_declarators.isEmpty()) {
        part->checkDeclaration(p_token, static_cast<VariableAndOrFunctionDeclarationASTNode*>(declaration));
    }
    p_astNode = declaration;
    return VEK_SYNTAX_RULE_STATE_COMPLETE;
}

}  // namespace vek
