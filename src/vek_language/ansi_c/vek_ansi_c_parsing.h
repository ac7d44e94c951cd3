// The parsing steps the C syntax rules, the block parser and the
// declaration parsers share. "The parser" is the outermost object the rules
// are given; the ANSI C state is reached through vek_getAnsiCParserPrivatePart
// (none for another parser: every check that needs it is skipped).
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_PARSING_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_PARSING_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class ASTNode;
class FunctionDeclaratorASTNode;
class FunctionDefinitionASTNode;
class IProgramTextParser;
class QueueReservedASTNode;
class Token;
class TypeNameASTNode;
class VariableDeclaratorASTNode;

// Tokens (vek_ansi_c_tokens.cpp).

// Consumes the current token when it is that punctuator.
bool_t acceptPunctuator(IProgramTextParser* p_parser, const char* p_punctuator);
// One statement (a braced block, or one line), or null with nothing
// consumed at the end or before "}".
ASTNode* parseStatement(IProgramTextParser* p_parser);
// The token (may be null) can begin declaration specifiers.
bool_t startsDeclarationSpecifiers(IProgramTextParser* p_parser, const Token* p_token);

// Lines (vek_ansi_c_lines.cpp).

// The declarators of a declaration after its specifiers (not null): the
// declaration, or the function definition a body made of it, or null with
// p_message set.
ASTNode* parseInitDeclaratorList(IProgramTextParser* p_parser, TypeNameASTNode* p_specifiers, bool_t p_memberList,
                                 String& p_message);
// One expression at the precedence level up to p_terminator (may be null),
// or null.
ASTNode* parseOperand(IProgramTextParser* p_parser, uint32_t p_precedence, const String* p_terminator);
// The one expression of a line's result (consumed), or null.
ASTNode* singleExpression(ASTNode* p_node);
// A line that is a lone struct, union or enum specifier becomes a
// declaration without declarators.
void wrapLoneTagSpecifier(QueueReservedASTNode* p_queue);
// Such a declaration is checked like any other (its tag recorded).
void declareTagOnlyDeclaration(IProgramTextParser* p_parser, const Token& p_token, ASTNode* p_node);

// Declarations (vek_ansi_c_specifiers.cpp, vek_ansi_c_declarators.cpp).

// Storage classes, qualifiers, type words, a typedef name or a struct,
// union or enum specifier; null when none starts here (cursor unchanged) or
// a tag specifier is malformed.
TypeNameASTNode* parseDeclarationSpecifiers(IProgramTextParser* p_parser);
// After the keyword: true with p_node a new specifier, or false.
bool_t parseStructOrUnionSpecifier(IProgramTextParser* p_parser, const Token& p_keyword, const String& p_keywordText,
                                   bool_t p_isUnion, TypeNameASTNode*& p_node);
// A declarator, its derived parts from the name outwards; null on failure
// with everything built released.
VariableDeclaratorASTNode* parseDeclarator(IProgramTextParser* p_parser, bool_t p_abstractAllowed);
// Fills the declarator's leading array parts and first pointer part from
// its derived parts.
void collectDeclaratorParts(VariableDeclaratorASTNode* p_declarator);

// Function definitions (vek_ansi_c_function_definitions.cpp).

// Reads an old-style declaration list and the body: true with p_definition
// (a body was read), true without (nothing follows that belongs to a
// definition), or false (also for old-style declarations without a body).
bool_t parseFunctionDefinition(IProgramTextParser* p_parser, TypeNameASTNode* p_specifiers,
                               FunctionDeclaratorASTNode* p_declarator, FunctionDefinitionASTNode*& p_definition);
bool_t parseKAndRFunctionDeclarationList(IProgramTextParser* p_parser, FunctionDeclaratorASTNode* p_declarator);

// Statements (vek_ansi_c_statement_rule.cpp).

// Nothing before the punctuator, or one expression ended by it; on failure
// the expression read, if any, is handed out for the caller to release.
bool_t parseExpressionUntil(IProgramTextParser* p_parser, const char* p_punctuator, ASTNode*& p_expression);
// "(" expression ")", or null.
ASTNode* parseParenthesizedCondition(IProgramTextParser* p_parser, bool_t p_checkScalar);
// The statement of a label or the body of a compound statement's keyword:
// parseStatement, refusing a declaration (null, with it released).
ASTNode* parseSubStatement(IProgramTextParser* p_parser);

}  // namespace vek

#endif
