// One line of C through the rules as one node, the declarators of a
// declaration, one operand, and the fix-ups of lone tag specifiers.
#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_node_steps.h"
#include "vek_language/syntax/vek_ast_operator_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace ansi_c_lines {

bool_t isTagSpecifier(const ASTNode* p_node)
{
    if (p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_TYPE_NAME) {
        return 0;
    }
    const TypeNameASTNode* type = static_cast<const TypeNameASTNode*>(p_node);
    return type->m_isStruct || type->m_isUnion || type->m_isEnum;
}

bool_t isPunctuator(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_type == VEK_TOKEN_PUNCTUATOR && p_token->m_text == p_text;
}

// The operand on the left of an expression node, whose tokens come
// first; null for none.
const ASTNode* leftOperand(const ASTNode* p_node)
{
    switch (p_node->getKind()) {
    case VEK_AST_NODE_KIND_CALL_EXPRESSION:
        return static_cast<const CallExpressionASTNode*>(p_node)->m_callee;
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        return static_cast<const MemberExpressionASTNode*>(p_node)->m_object;
    case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION:
        return static_cast<const AssignmentExpressionASTNode*>(p_node)->m_left;
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION:
        return static_cast<const BinaryExpressionASTNode*>(p_node)->m_left;
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION:
        return static_cast<const LogicalExpressionASTNode*>(p_node)->m_left;
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
        return static_cast<const ConditionalExpressionASTNode*>(p_node)->m_test;
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        return static_cast<const UnaryExpressionASTNode*>(p_node)->m_argument;
    default:
        return nullptr;
    }
}

// The first token of a node among the line's tokens: the earliest position
// along its left operands; the line's last token when none matches.
const Token* findNodeToken(IProgramTextParser* p_parser, const ASTNode* p_node, size_t p_first, size_t p_end)
{
    uint64_t line = p_node->m_line;
    uint64_t column = p_node->m_column;
    for (const ASTNode* node = leftOperand(p_node); node != nullptr; node = leftOperand(node)) {
        if (node->m_line != 0 && (node->m_line < line || (node->m_line == line && node->m_column < column))) {
            line = node->m_line;
            column = node->m_column;
        }
    }
    const Token* last = nullptr;
    for (size_t index = p_first; index < p_end; ++index) {
        const Token* token = p_parser->getToken(index);
        if (token == nullptr) {
            break;
        }
        if (token->m_position.m_line + 1 == line && token->m_position.m_column + 1 == column) {
            return token;
        }
        last = token;
    }
    return last;
}

// The second node of the first queue of a line's result that holds more
// than one; null for none.
const ASTNode* findSecondNode(const ASTNode* p_line)
{
    const List<ASTNode*>* queues = nullptr;
    if (p_line->getKind() == VEK_AST_NODE_KIND_LIST_RESERVED) {
        queues = &static_cast<const ListReservedASTNode*>(p_line)->m_list;
    }
    auto secondOf = [](const ASTNode* p_node) -> const ASTNode* {
        if (p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_QUEUE_RESERVED) {
            return nullptr;
        }
        const List<ASTNode*>& nodes = static_cast<const QueueReservedASTNode*>(p_node)->m_list;
        if (nodes.getSize() < 2) {
            return nullptr;
        }
        auto it = nodes.begin();
        ++it;
        VEK_ASSERT(*it != NULL);
        return *it;
    };
    if (queues == nullptr) {
        return secondOf(p_line);
    }
    for (auto it = queues->begin(); it != queues->end(); ++it) {
        const ASTNode* second = secondOf(*it);
        if (second != nullptr) {
            return second;
        }
    }
    return nullptr;
}

// A function declarator first among the derived parts becomes the
// declarator itself, carrying the name and the outer parts in order.
ASTNode* liftFunctionDeclarator(VariableDeclaratorASTNode* p_declarator)
{
    List<ASTNode*>& parts = p_declarator->m_derivedDeclarators;
    if (parts.isEmpty() || parts.front() == nullptr ||
        parts.front()->getKind() != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        collectDeclaratorParts(p_declarator);
        return p_declarator;
    }
    FunctionDeclaratorASTNode* function = static_cast<FunctionDeclaratorASTNode*>(parts.front());
    function->addRef();
    if (function->m_name == nullptr) {
        function->m_name = p_declarator->m_name;
        p_declarator->m_name = nullptr;
    }
    bool_t first = 1;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (first) {
            first = 0;
            continue;
        }
        ASTNode* part = *it;
        VEK_ASSERT(part != NULL);
        part->addRef();
        function->m_derivedDeclarators.pushBack(part);
        if (function->m_pointers == nullptr && part->getKind() == VEK_AST_NODE_KIND_POINTERS) {
            part->addRef();
            function->m_pointers = part;
        }
    }
    p_declarator->release();
    return function;
}

}  // namespace ansi_c_lines

ASTNode* AnsiCParserPrivatePart::parseAndUnfoldLine(bool_t p_asStatement, uint32_t p_precedence, ASTNode* p_parent,
                                                    const String* p_closing, const String* p_terminator,
                                                    Token*& p_lastToken, ParserExitReasonEnum& p_exitReason,
                                                    size_t& p_nextIndex)
{
    IProgramTextParser* parser = m_object->getOuterAnsiCParser();
    const size_t firstIndex = parser->getTokenIndex();
    const Token* current = parser->getCurrentToken();
    const Token first = current != nullptr ? *current : Token();
    ASTNode* astNode =
        parser->parseLine(p_precedence, p_parent, p_closing, p_terminator, p_lastToken, p_exitReason, p_nextIndex);
    VEK_ASSERT(astNode != NULL);
    if (astNode->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
        wrapLoneTagSpecifier(static_cast<QueueReservedASTNode*>(astNode));
        if (current != nullptr) {
            declareTagOnlyDeclaration(parser, first, astNode);
        }
    }
    // One statement is one node: a second one in a queue is an error, not
    // something to drop (a line that failed has been reported already).
    const bool_t failed = p_exitReason == VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN ||
                          p_exitReason == VEK_PARSER_EXIT_REASON_SYNTAX_ERROR || m_object->isNestingExceeded();
    const ASTNode* second = failed ? nullptr : ansi_c_lines::findSecondNode(astNode);
    if (second != nullptr) {
        const Token* token = ansi_c_lines::findNodeToken(parser, second, firstIndex, p_nextIndex);
        if (token != nullptr) {
            m_object->reportTokenError(*token, vek_formatAtToken("unexpected token '%.*s'", *token));
        }
        astNode->release();
        p_exitReason = VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN;
        return nullptr;
    }
    if (astNode->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED &&
        !static_cast<QueueReservedASTNode*>(astNode)->m_list.isEmpty()) {
        ASTNode* result = static_cast<QueueReservedASTNode*>(astNode)->m_list.front();
        VEK_ASSERT(result != NULL);
        result->addRef();
        astNode->release();
        return p_asStatement ? vek_asStatement(result, 1) : result;
    }
    if (astNode->getKind() == VEK_AST_NODE_KIND_LIST_RESERVED) {
        SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
        ListReservedASTNode* list = static_cast<ListReservedASTNode*>(astNode);
        for (auto it = list->m_list.begin(); it != list->m_list.end(); ++it) {
            ASTNode* node = *it;
            VEK_ASSERT(node != NULL);
            if (node->getKind() != VEK_AST_NODE_KIND_QUEUE_RESERVED) {
                continue;
            }
            QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(node);
            if (!queue->m_list.isEmpty()) {
                ASTNode* element = queue->m_list.front();
                VEK_ASSERT(element != NULL);
                element->addRef();
                sequence->m_expressions.pushBack(element);
            }
        }
        if (!sequence->m_expressions.isEmpty()) {
            sequence->m_line = sequence->m_expressions.front()->m_line;
            sequence->m_column = sequence->m_expressions.front()->m_column;
        }
        astNode->release();
        return p_asStatement ? vek_asStatement(sequence, 1) : sequence;
    }
    astNode->release();
    return p_asStatement ? new EmptyStatementASTNode() : nullptr;
}

void wrapLoneTagSpecifier(QueueReservedASTNode* p_queue)
{
    if (p_queue == nullptr || p_queue->m_list.getSize() != 1 ||
        !ansi_c_lines::isTagSpecifier(p_queue->m_list.front())) {
        return;
    }
    ASTNode* specifier = p_queue->m_list.front();
    VariableAndOrFunctionDeclarationASTNode* declaration = new VariableAndOrFunctionDeclarationASTNode();
    // The queue's reference moves to the declaration.
    declaration->m_typeName = specifier;
    declaration->m_line = specifier->m_line;
    declaration->m_column = specifier->m_column;
    p_queue->m_list.front() = declaration;
}

void declareTagOnlyDeclaration(IProgramTextParser* p_parser, const Token& p_token, ASTNode* p_node)
{
    AnsiCParserReserved* reserved = vek_getAnsiCParserReserved(p_parser);
    if (reserved == nullptr || p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_QUEUE_RESERVED) {
        return;
    }
    QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(p_node);
    if (queue->m_list.getSize() != 1) {
        return;
    }
    ASTNode* node = queue->m_list.front();
    if (node == nullptr || node->getKind() != VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
        return;
    }
    VariableAndOrFunctionDeclarationASTNode* declaration = static_cast<VariableAndOrFunctionDeclarationASTNode*>(node);
    if (ansi_c_lines::isTagSpecifier(declaration->m_typeName) && declaration->m_declarators.isEmpty()) {
        reserved->checkDeclaration(p_token, declaration);
    }
}

ASTNode* parseInitDeclaratorList(IProgramTextParser* p_parser, TypeNameASTNode* p_specifiers, bool_t p_memberList,
                                 String& p_message)
{
    VEK_ASSERT(p_specifiers != NULL);
    VariableAndOrFunctionDeclarationASTNode* declaration = new VariableAndOrFunctionDeclarationASTNode();
    p_specifiers->addRef();
    declaration->m_typeName = p_specifiers;
    declaration->m_line = p_specifiers->m_line;
    declaration->m_column = p_specifiers->m_column;
    if (ansi_c_lines::isTagSpecifier(p_specifiers) && acceptPunctuator(p_parser, ";")) {
        return declaration;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (part != nullptr && !p_memberList) {
        const Token* current = p_parser->getCurrentToken();
        part->declareTag(current != nullptr ? *current : Token(), p_specifiers, 1);
    }
    HashMap<String, AnsiCDeclaredObject> pending;
    HashMap<String, AnsiCDeclaredObject>* previous = nullptr;
    const bool_t installed = part != nullptr && !p_memberList;
    if (installed) {
        previous = part->setPendingDeclarations(&pending);
    }
    ASTNode* result = nullptr;
    bool_t failed = 0;
    do {
        const bool_t abstractAllowed = p_memberList && ansi_c_lines::isPunctuator(p_parser->getCurrentToken(), ":");
        VariableDeclaratorASTNode* variable = parseDeclarator(p_parser, abstractAllowed);
        if (variable == nullptr) {
            p_message = "expected a declarator";
            failed = 1;
            break;
        }
        if (p_memberList && acceptPunctuator(p_parser, ":")) {
            ASTNode* width = parseOperand(p_parser, 2, nullptr);
            if (width == nullptr) {
                p_message = "expected a bit-field width";
                variable->release();
                failed = 1;
                break;
            }
            variable->m_bitWidth = width;
        }
        ASTNode* declarator = ansi_c_lines::liftFunctionDeclarator(variable);
        // The declaration holds the declarator's only reference.
        declaration->m_declarators.pushBack(declarator);
        if (declarator->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            FunctionDeclaratorASTNode* function = static_cast<FunctionDeclaratorASTNode*>(declarator);
            const Token* current = p_parser->getCurrentToken();
            const bool_t startsBody = ansi_c_lines::isPunctuator(current, "{") ||
                                      (!function->m_hasPrototype && startsDeclarationSpecifiers(p_parser, current));
            if (!p_memberList && declaration->m_declarators.getSize() == 1 && startsBody) {
                FunctionDefinitionASTNode* definition = nullptr;
                if (!parseFunctionDefinition(p_parser, p_specifiers, function, definition) || definition == nullptr) {
                    p_message = "expected a function body";
                    failed = 1;
                    break;
                }
                result = definition;
                break;
            }
        } else if (!p_memberList) {
            // The declarator's object enters the pending map here, for the
            // declarators and initializers that follow.
            if (acceptPunctuator(p_parser, "=")) {
                ASTNode* init = parseOperand(p_parser, 1, nullptr);
                if (init == nullptr) {
                    p_message = "expected an operand after '='";
                    failed = 1;
                    break;
                }
                static_cast<VariableDeclaratorASTNode*>(declarator)->m_init = init;
            }
        }
    } while (acceptPunctuator(p_parser, ","));
    if (!failed && result == nullptr) {
        if (acceptPunctuator(p_parser, ";")) {
            result = declaration;
        } else {
            p_message = "expected ';' after declaration";
            failed = 1;
        }
    }
    if (result != declaration) {
        declaration->release();
    }
    if (installed) {
        part->setPendingDeclarations(previous);
    }
    return failed ? nullptr : result;
}

ASTNode* parseOperand(IProgramTextParser* p_parser, uint32_t p_precedence, const String* p_terminator)
{
    const Token* current = p_parser->getCurrentToken();
    if (current == nullptr || ansi_c_lines::isPunctuator(current, "}")) {
        return nullptr;
    }
    // Operands nest through parseLine, which counts the levels; the check
    // here stops before the operand is started.
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    if (part != nullptr) {
        const uint64_t index = p_parser->getTokenIndex();
        const Token* asking = index > 0 ? p_parser->getToken(index - 1) : current;
        if (!part->m_object->enterNestingLevel(asking != nullptr ? *asking : *current)) {
            return nullptr;
        }
    }
    Token* lastToken = nullptr;
    ParserExitReasonEnum exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t nextIndex = 0;
    ASTNode* line = p_parser->parseLine(p_precedence, nullptr, p_terminator, nullptr, lastToken, exitReason, nextIndex);
    VEK_ASSERT(line != NULL);
    if (exitReason == VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN || exitReason == VEK_PARSER_EXIT_REASON_SYNTAX_ERROR) {
        line->release();
        return nullptr;
    }
    return singleExpression(line);
}

ASTNode* singleExpression(ASTNode* p_node)
{
    if (p_node == nullptr) {
        return nullptr;
    }
    ASTNode* result = nullptr;
    if (p_node->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
        QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(p_node);
        if (queue->m_list.getSize() == 1 && queue->m_list.front() != nullptr && queue->m_list.front()->isExpression()) {
            result = queue->m_list.front();
            result->addRef();
        }
    } else if (p_node->getKind() == VEK_AST_NODE_KIND_LIST_RESERVED) {
        SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
        ListReservedASTNode* list = static_cast<ListReservedASTNode*>(p_node);
        for (auto it = list->m_list.begin(); it != list->m_list.end(); ++it) {
            ASTNode* element = singleExpression(vek_shareASTChild(*it));
            if (element == nullptr) {
                sequence->release();
                sequence = nullptr;
                break;
            }
            sequence->m_expressions.pushBack(element);
        }
        if (sequence != nullptr && !sequence->m_expressions.isEmpty()) {
            sequence->m_line = sequence->m_expressions.front()->m_line;
            sequence->m_column = sequence->m_expressions.front()->m_column;
        }
        result = sequence;
    }
    p_node->release();
    return result;
}

}  // namespace vek
