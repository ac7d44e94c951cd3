// Function definitions: the old-style parameter declarations after a
// declarator, then the body, parsed with its function context current.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_function_context.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Unity builds join sources: the helpers keep a namespace of their own.
namespace function_definitions {
namespace {

// The node with one more holder (null stays null).
ASTNode* shareNode(ASTNode* p_node)
{
    if (p_node != nullptr) {
        p_node->addRef();
    }
    return p_node;
}

const Token* currentToken(IProgramTextParser* p_parser)
{
    return p_parser->getToken(p_parser->getTokenIndex());
}

bool_t isPunctuator(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_type == VEK_TOKEN_PUNCTUATOR && p_token->m_text == p_text;
}

// The name of an identifier node, or null for any other node.
const String* identifierName(const ASTNode* p_node)
{
    if (p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return nullptr;
    }
    return &static_cast<const IdentifierExpressionASTNode*>(p_node)->m_name;
}

const String* declaratorName(const ASTNode* p_node)
{
    if (p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        return nullptr;
    }
    return identifierName(static_cast<const VariableDeclaratorASTNode*>(p_node)->m_name);
}

// The name a parameter-list entry stands for, null for kinds that never match.
const String* parameterName(const ASTNode* p_parameter)
{
    switch (p_parameter->getKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return identifierName(p_parameter);
    case VEK_AST_NODE_KIND_PARAMETER_DECLARATION:
        return identifierName(static_cast<const ParameterDeclarationASTNode*>(p_parameter)->m_name);
    case VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION: {
        const VariableAndOrFunctionDeclarationASTNode* declaration =
            static_cast<const VariableAndOrFunctionDeclarationASTNode*>(p_parameter);
        if (declaration->m_declarators.getSize() != 1) {
            return nullptr;
        }
        return declaratorName(declaration->m_declarators.front());
    }
    case VEK_AST_NODE_KIND_VARIABLE_DECLARATOR:
        return declaratorName(p_parameter);
    default:
        return nullptr;
    }
}

// The entry of the first parameter of each name. Typing a parameter keeps
// its name, so the entries stay valid while the declarations are applied.
typedef HashMap<String, ASTNode**> ParameterEntries;

void findParameterEntries(FunctionDeclaratorASTNode* p_function, ParameterEntries& p_entries)
{
    for (auto it = p_function->m_parameters.begin(); it != p_function->m_parameters.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        const String* name = parameterName(*it);
        if (name != nullptr) {
            p_entries.insert(*name, &*it);
        }
    }
}

// A parameter declaration holds the leading array suffixes and one pointer
// prefix after them: (*p)[3], (*f)() or *(*q) say more.
bool_t fitsParameterDeclaration(const VariableDeclaratorASTNode* p_declarator)
{
    auto it = p_declarator->m_derivedDeclarators.begin();
    while (it != p_declarator->m_derivedDeclarators.end() && (*it)->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
        ++it;
    }
    if (it != p_declarator->m_derivedDeclarators.end() && (*it)->getKind() == VEK_AST_NODE_KIND_POINTERS) {
        ++it;
    }
    return it == p_declarator->m_derivedDeclarators.end();
}

// The typed parameter; a declarator with more derived parts than a
// parameter declaration holds stays whole, as in a prototype.
ASTNode* newTypedParameter(ASTNode* p_typeName, VariableDeclaratorASTNode* p_declarator)
{
    if (!fitsParameterDeclaration(p_declarator)) {
        VariableAndOrFunctionDeclarationASTNode* declaration = new VariableAndOrFunctionDeclarationASTNode();
        declaration->m_line = p_declarator->m_line;
        declaration->m_column = p_declarator->m_column;
        declaration->m_typeName = shareNode(p_typeName);
        declaration->m_declarators.pushBack(shareNode(p_declarator));
        return declaration;
    }
    ParameterDeclarationASTNode* parameter = new ParameterDeclarationASTNode();
    parameter->m_line = p_declarator->m_line;
    parameter->m_column = p_declarator->m_column;
    parameter->m_name = shareNode(p_declarator->m_name);
    parameter->m_typeName = shareNode(p_typeName);
    parameter->m_pointers = shareNode(p_declarator->m_pointers);
    parameter->m_staticArray = shareNode(p_declarator->m_staticArray);
    return parameter;
}

// Puts the typed declaration in place of the first parameter of that name;
// false when none has it.
bool_t replaceParameter(const ParameterEntries& p_entries, const String& p_name, ASTNode* p_typeName,
                        VariableDeclaratorASTNode* p_declarator)
{
    auto found = p_entries.find(p_name);
    if (found == p_entries.end()) {
        return 0;
    }
    ASTNode** entry = found->m_second;
    ASTNode* parameter = newTypedParameter(p_typeName, p_declarator);
    ASTNode* old = *entry;
    *entry = parameter;
    old->release();
    return 1;
}

// Types the parameters the declarations of one line name.
bool_t applyDeclarationLine(const ParameterEntries& p_entries, QueueReservedASTNode* p_line)
{
    for (auto it = p_line->m_list.begin(); it != p_line->m_list.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        if ((*it)->getKind() != VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            return 0;
        }
        VariableAndOrFunctionDeclarationASTNode* declaration =
            static_cast<VariableAndOrFunctionDeclarationASTNode*>(*it);
        if (declaration->m_typeName == nullptr) {
            return 0;
        }
        for (auto d = declaration->m_declarators.begin(); d != declaration->m_declarators.end(); ++d) {
            const String* name = declaratorName(*d);
            // A parameter takes no initializer (nor bit-field width).
            if (name == nullptr || name->isEmpty() ||
                static_cast<VariableDeclaratorASTNode*>(*d)->m_init != nullptr ||
                static_cast<VariableDeclaratorASTNode*>(*d)->m_bitWidth != nullptr) {
                return 0;
            }
            // A name declared twice is replaced again: it matches the
            // declaration it became.
            if (!replaceParameter(p_entries, *name, declaration->m_typeName,
                                  static_cast<VariableDeclaratorASTNode*>(*d))) {
                return 0;
            }
        }
    }
    return 1;
}

bool_t parseDeclarationLines(IProgramTextParser* p_parser, FunctionDeclaratorASTNode* p_declarator)
{
    ParameterEntries entries;
    findParameterEntries(p_declarator, entries);
    for (;;) {
        const Token* token = currentToken(p_parser);
        if (isPunctuator(token, "{")) {
            return 1;
        }
        if (token == nullptr || !startsDeclarationSpecifiers(p_parser, token)) {
            return 0;
        }
        Token* lastToken = nullptr;
        ParserExitReasonEnum exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t nextIndex = 0;
        ASTNode* line = p_parser->parseLine(0, nullptr, nullptr, nullptr, lastToken, exitReason, nextIndex);
        VEK_ASSERT(line != NULL);
        const bool_t applied = exitReason != VEK_PARSER_EXIT_REASON_SYNTAX_ERROR &&
                               line->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED &&
                               applyDeclarationLine(entries, static_cast<QueueReservedASTNode*>(line));
        line->release();
        if (!applied) {
            return 0;
        }
        p_parser->setTokenIndex(nextIndex);
    }
}

// Every goto to a label the body never defined, also repeated ones.
void reportUndefinedLabels(AnsiCParserPrivatePart* p_part, const AnsiCFunctionContext& p_context)
{
    for (auto it = p_context.m_gotoLabels.begin(); it != p_context.m_gotoLabels.end(); ++it) {
        if (!p_context.m_labels.contains(String(it->m_text))) {
            String text;
            text.assignFormat("undefined label '%.*s'", static_cast<int>(it->m_text.getLength()),
                              it->m_text.getData());
            p_part->m_object->reportTokenDiagnostic(*it, text);
        }
    }
}

// Without a prototype, a function's parameters are names: a call-shaped
// line with other arguments (f(1) { }) defines nothing.
bool_t hasParameterNames(const FunctionDeclaratorASTNode* p_declarator)
{
    if (p_declarator->m_hasPrototype) {
        return 1;
    }
    for (auto it = p_declarator->m_parameters.begin(); it != p_declarator->m_parameters.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        if ((*it)->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
            return 0;
        }
    }
    return 1;
}

// The return type the body's return statements are checked against: its
// summary (of class other when the function returns a function pointer)
// and its resolved form.
void setReturnType(AnsiCParserPrivatePart* p_part, TypeNameASTNode* p_specifiers,
                   FunctionDeclaratorASTNode* p_declarator, AnsiCFunctionContext& p_context)
{
    p_context.m_returnType = vek_buildAnsiCPointerDeclaratorSemanticType(p_part, p_specifiers, p_declarator);
    const List<ASTNode*>& parts = p_declarator->m_derivedDeclarators;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (*it != nullptr && (*it)->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            p_context.m_returnType.m_kind = VEK_ANSI_C_TYPE_CLASS_OTHER;
        }
    }
    AnsiCResolvedType& type = p_context.m_resolvedReturnType;
    vek_resolveAnsiCDeclaratorType(p_part, p_specifiers, &parts, type);
    if (parts.isEmpty()) {
        // The declarator's pointers are outermost, in front of a typedef
        // name's own derivations.
        vek_prependAnsiCPointerDerivations(type.m_derivedTypes, vek_getAnsiCDeclaratorPointers(p_declarator));
    }
}

// The body at the cursor ("{", or just after a consumed one).
bool_t parseBody(IProgramTextParser* p_parser, TypeNameASTNode* p_specifiers, FunctionDeclaratorASTNode* p_declarator,
                 FunctionDefinitionASTNode*& p_definition)
{
    // Function definitions do not nest.
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (part == nullptr || part->getCurrentFunctionContext() != nullptr) {
        return 0;
    }
    FunctionDefinitionASTNode* definition = new FunctionDefinitionASTNode();
    definition->m_typeName = shareNode(p_specifiers);
    definition->m_declarator = shareNode(p_declarator);
    BlockStatementASTNode* body = new BlockStatementASTNode();
    const Token* bodyToken = currentToken(p_parser);
    if (bodyToken == nullptr) {
        // An already consumed brace at the end of the tokens.
        bodyToken = p_parser->getToken(p_parser->getTokenIndex() - 1);
    }
    VEK_ASSERT(bodyToken != NULL);
    const Token start = *bodyToken;
    body->m_line = start.m_position.m_line + 1;
    body->m_column = start.m_position.m_column + 1;
    if (isPunctuator(bodyToken, "{")) {
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
    }
    part->checkFunctionDefinition(start, definition);
    part->declareFunctionParameters(p_declarator);
    part->setPendingFunctionDeclarator(start, p_declarator);

    AnsiCFunctionContext context;
    setReturnType(part, p_specifiers, p_declarator, context);
    part->setCurrentFunctionContext(&context);
    const String closing("}");
    const bool_t parsed = p_parser->parseBlock(body, &closing);
    part->setCurrentFunctionContext(nullptr);
    if (!parsed) {
        body->release();
        definition->release();
        return 0;
    }
    // A body cut off by the nesting bound may define its labels later on.
    if (!part->m_object->isNestingExceeded()) {
        reportUndefinedLabels(part, context);
    }
    definition->m_body = body;
    p_definition = definition;
    return 1;
}

}  // namespace
}  // namespace function_definitions

bool_t parseKAndRFunctionDeclarationList(IProgramTextParser* p_parser, FunctionDeclaratorASTNode* p_declarator)
{
    if (p_parser == nullptr || p_declarator == nullptr) {
        return 0;
    }
    // The declarations of the list do not outlive it.
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (part != nullptr) {
        part->pushScope();
    }
    const Token* token = function_definitions::currentToken(p_parser);
    bool_t result = 1;
    if (token != nullptr && !function_definitions::isPunctuator(token, "{") &&
        startsDeclarationSpecifiers(p_parser, token)) {
        result = function_definitions::parseDeclarationLines(p_parser, p_declarator);
    }
    if (part != nullptr) {
        part->popScope();
    }
    return result;
}

bool_t parseFunctionDefinition(IProgramTextParser* p_parser, TypeNameASTNode* p_specifiers,
                               FunctionDeclaratorASTNode* p_declarator, FunctionDefinitionASTNode*& p_definition)
{
    p_definition = nullptr;
    if (p_parser == nullptr || p_declarator == nullptr) {
        return 0;
    }
    const Token* token = function_definitions::currentToken(p_parser);
    if (token == nullptr || !function_definitions::hasParameterNames(p_declarator)) {
        return 1;
    }
    const uint64_t index = p_parser->getTokenIndex();
    const bool_t atBrace = function_definitions::isPunctuator(token, "{");
    const bool_t afterBrace = index > 0 && function_definitions::isPunctuator(p_parser->getToken(index - 1), "{");
    if (!atBrace && !afterBrace) {
        if (!startsDeclarationSpecifiers(p_parser, token)) {
            return 1;
        }
        // Old-style declarations were read and the parameters typed: only a
        // body may follow.
        return parseKAndRFunctionDeclarationList(p_parser, p_declarator) &&
               function_definitions::isPunctuator(function_definitions::currentToken(p_parser), "{") &&
               function_definitions::parseBody(p_parser, p_specifiers, p_declarator, p_definition);
    }
    return function_definitions::parseBody(p_parser, p_specifiers, p_declarator, p_definition);
}

}  // namespace vek
