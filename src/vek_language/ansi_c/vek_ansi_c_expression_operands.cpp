// The operand forms of the expression rule: casts, member access and
// subscripts, calls (and the definition a call-shaped line may start), and
// sizeof with a type name or an operand.
#include "vek_common/base/vek_log.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_step.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/syntax/vek_ast_node_steps.h"

namespace vek {
namespace ansi_c_expression {

namespace {

// The pointer part of a type name's abstract declarator, or null.
ASTNode* abstractPointers(TypeNameASTNode* p_typeName)
{
    // Only a variable declarator carries m_pointers, so its kind is tested before the cast. Null
    // simply means that the type name has no pointer part.
    ASTNode* declarator = p_typeName->m_abstractDeclarator;
    if (declarator == nullptr || declarator->getKind() != VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        return nullptr;
    }
    return static_cast<VariableDeclaratorASTNode*>(declarator)->m_pointers;
}

// The bracketed part of a call: one argument per comma item. False when an
// item holds more than one node (its others would be lost).
bool_t collectArguments(ASTNode* p_bracket, List<ASTNode*>& p_arguments)
{
    // The bracket comes in two shapes: a single queue when it is not split by commas, or a list
    // with one queue per item. "f()" gives an empty queue, which adds no argument and still counts
    // as valid; "f(a b)" gives a queue of two and returns false.
    if (p_bracket->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
        QueueReservedASTNode* groupASTNode = static_cast<QueueReservedASTNode*>(p_bracket);
        if (!groupASTNode->m_list.isEmpty()) {
            // Shared rather than moved, because the caller releases the bracket right after this
            // and goes on using the arguments.
            p_arguments.pushBack(vek_shareASTChild(groupASTNode->m_list.front()));
        }
        return groupASTNode->m_list.getSize() <= 1;
    }
    bool_t single = 1;
    ListReservedASTNode* list = static_cast<ListReservedASTNode*>(p_bracket);
    for (auto it = list->m_list.begin(); it != list->m_list.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        VEK_ASSERT((*it)->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED);
        QueueReservedASTNode* item = static_cast<QueueReservedASTNode*>(*it);
        if (!item->m_list.isEmpty()) {
            p_arguments.pushBack(vek_shareASTChild(item->m_list.front()));
            // One bad item is enough to make the result false, but the loop goes on collecting the
            // rest.
            single = single && item->m_list.getSize() == 1;
        }
    }
    return single;
}

// Every argument of a call is one expression: a type name or a
// declaration in parentheses is none.
bool_t areCallArguments(bool_t p_single, const List<ASTNode*>& p_arguments)
{
    if (!p_single) {
        return 0;
    }
    // Runs on the first node of each item, so p_single has to rule out items with more nodes
    // before this result means anything.
    for (auto it = p_arguments.begin(); it != p_arguments.end(); ++it) {
        if (!(*it)->isExpression()) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

bool_t ExpressionStep::isCastGroup(ASTNode* p_last) const
{
    if (p_last == nullptr || p_last->getKind() != VEK_AST_NODE_KIND_QUEUE_RESERVED) {
        return 0;
    }
    const QueueReservedASTNode* group = static_cast<const QueueReservedASTNode*>(p_last);
    // "(int)" qualifies and "(x)" does not, as the first element must be a type name. The empty
    // and null tests guard the access to its kind.
    if (!group->m_isGrouper || group->m_grouperOpen != "(" || group->m_grouperClosed != ")" ||
        group->m_list.isEmpty() || group->m_list.front() == nullptr ||
        group->m_list.front()->getKind() != VEK_AST_NODE_KIND_TYPE_NAME) {
        return 0;
    }
    // The shape alone is not enough: the operators registered for "(" must include a cast.
    return vek_hasCastOperator(m_parser->findOperators(group->m_grouperOpen));
}

// "(type) operand": the group stands last in the queue and the current
// token is the operand's first.
SyntaxRuleStateEnum ExpressionStep::cast()
{
    // Nothing is tested here, so isCastGroup must have accepted the last node before this is
    // called.
    QueueReservedASTNode* group = static_cast<QueueReservedASTNode*>(last());
    TypeNameASTNode* typeName = static_cast<TypeNameASTNode*>(group->m_list.front());
    ASTNode* pointers = nullptr;
    // The pointer part of "(int *)" can stand in one of two places: as a second element of the
    // group, or inside the type name's abstract declarator.
    if (group->m_list.getSize() == 2) {
        ASTNode* second = group->m_list.back();
        pointers = second->getKind() == VEK_AST_NODE_KIND_POINTERS ? second : nullptr;
    } else {
        pointers = abstractPointers(typeName);
    }
    // The operand's first token has already been consumed as the current one, so the index goes
    // back by one for parseFragment to read it again.
    m_parser->setTokenIndex(m_parser->getTokenIndex() - 1);
    // The cast is checked at its operand's first token.
    const Token* first = m_parser->getToken(m_parser->getTokenIndex());
    const Token operandToken = first != nullptr ? *first : m_token;
    // The operand may itself be a cast, as in "(int)(char)x", so this is asked before the
    // recursion. Nothing has been taken from the queue yet, so there is nothing to release.
    if (!mayNest()) {
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    ParserExitReasonEnum reason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t next = 0;
    // Parsing at the unary level keeps the cast tighter than binary operators: "(int)a + b"
    // converts a only.
    ASTNode* operand = parseFragment(kUnaryLevel, m_terminator, reason, next);
    if (reason == VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN || reason == VEK_PARSER_EXIT_REASON_SYNTAX_ERROR) {
        // Reported by the operand's line.
        operand->release();
        return VEK_SYNTAX_RULE_STATE_ERROR;
    }
    // Stays null if the operand turns out empty. The node is built all the same, and
    // vek_checkAnsiCCast says nothing about a missing operand.
    ASTNode* argument = nullptr;
    if (operand->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
        QueueReservedASTNode* operandQueue = static_cast<QueueReservedASTNode*>(operand);
        if (!operandQueue->m_list.isEmpty()) {
            argument = vek_shareASTChild(operandQueue->m_list.front());
        }
    }
    operand->release();
    CStyleCastExpressionASTNode* node = new DepthNode<CStyleCastExpressionASTNode>();
    // The type name and the pointers belong to the group that is still in the queue, so both must
    // be shared before takeLast()->release() below lets the group go.
    node->m_typeName = vek_shareASTChild(typeName);
    node->m_pointers = vek_shareASTChild(pointers);
    node->m_argument = argument;
    takeLast()->release();
    return built(node, depthOf(argument), &operandToken);
}

// "a.b", "a->b" and "a[b]" (the bracketed part read already).
SyntaxRuleStateEnum ExpressionStep::member(const OperatorDescriptor& p_operator, ASTNode* p_bracket)
{
    if (p_operator.m_code == kCodeMember) {
        const uint64_t index = m_parser->getTokenIndex();
        const Token* name = m_parser->getToken(index);
        IdentifierExpressionASTNode* property = new IdentifierExpressionASTNode();
        property->m_name = String(name->m_text);
        property->m_line = name->m_position.m_line + 1;
        property->m_column = name->m_position.m_column + 1;
        // Steps over the member's name, which has been used up here and must not be read as the
        // next operand.
        m_parser->setTokenIndex(index + 1);
        MemberExpressionASTNode* node = new DepthNode<MemberExpressionASTNode>();
        node->m_object = takeLast();
        node->m_property = property;
        node->m_computed = 0;
        // m_token is still the operator itself, which is how "->" is told from ".".
        node->m_pointerAccess = String(m_token.m_text) == "->";
        return built(node, depthOf(node->m_object));
    }
    if (p_operator.m_code == kCodeSubscript) {
        MemberExpressionASTNode* node = new DepthNode<MemberExpressionASTNode>();
        node->m_object = takeLast();
        node->m_property = singleExpression(p_bracket);
        node->m_computed = 1;
        node->m_pointerAccess = 0;
        // Covers "a[]" and other contents that are not one expression. The object has already left
        // the queue and sits in the node, so releasing the node has to take care of it.
        if (node->m_property == nullptr) {
            node->release();
            return fail(new String("expected an expression in subscript"));
        }
        return built(node, deeper(depthOf(node->m_object), node->m_property));
    }
    // Neither operator applies, so a bracket that was read in advance has to be released before
    // giving up.
    if (p_bracket != nullptr) {
        p_bracket->release();
    }
    return VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
}

SyntaxRuleStateEnum ExpressionStep::call(ASTNode* p_bracket)
{
    // The arguments are collected before the bracket is released, and the callee is taken before
    // the test below, which needs to see whether anything else stood in the queue.
    List<ASTNode*> arguments;
    const bool_t single = collectArguments(p_bracket, arguments);
    p_bracket->release();
    ASTNode* callee = takeLast();
    CallExpressionASTNode* node = new DepthNode<CallExpressionASTNode>();
    // A line that starts like a call of a name may define that function
    // (old style, without specifiers).
    if (m_part != nullptr && callee->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION &&
        m_queue->m_list.isEmpty() && m_level == 0) {
        // The callee and the arguments move into the declarator, so from here on releasing it
        // covers them. For "f(a, b)" it holds the name f and the parameters a and b.
        FunctionDeclaratorASTNode* declarator = new FunctionDeclaratorASTNode();
        declarator->m_line = callee->m_line;
        declarator->m_column = callee->m_column;
        declarator->m_name = callee;
        declarator->m_parameters.swap(arguments);
        FunctionDefinitionASTNode* definition = nullptr;
        // False means an error in the definition. True with a null definition means that the line
        // is an ordinary call after all.
        if (!parseFunctionDefinition(m_parser, nullptr, declarator, definition)) {
            declarator->release();
            node->release();
            return VEK_SYNTAX_RULE_STATE_ERROR;
        }
        if (definition != nullptr) {
            declarator->release();
            node->release();
            m_node = definition;
            // A definition ends its line.
            return VEK_SYNTAX_RULE_STATE_COMPLETE;
        }
        // Back to a call: the name and the arguments are taken from the declarator again, before
        // it is released.
        node->m_callee = vek_shareASTChild(declarator->m_name);
        vek_copyASTList(node->m_arguments, declarator->m_parameters, __func__);
        declarator->release();
    } else {
        node->m_callee = callee;
        node->m_arguments.swap(arguments);
    }
    // Has to wait until a definition is ruled out: a parameter list such as "(int a)" holds no
    // expressions and would be refused here.
    if (!areCallArguments(single, node->m_arguments)) {
        node->release();
        return failAtToken("invalid syntax near '%.*s'");
    }
    return built(node, deepestOf(depthOf(node->m_callee), node->m_arguments));
}

// "sizeof (type)" or "sizeof operand".
SyntaxRuleStateEnum ExpressionStep::sizeofOperator()
{
    SizeofExpressionASTNode* node = new DepthNode<SizeofExpressionASTNode>();
    const uint64_t index = m_parser->getTokenIndex();
    const Token* open = m_parser->getToken(index);
    // Only a parenthesis followed by the start of a type selects the type form. "sizeof (x)" with
    // a variable x is parsed as an operand below, parentheses included.
    if (open != nullptr && open->m_type == VEK_TOKEN_PUNCTUATOR && String(open->m_text) == "(" &&
        startsDeclarationSpecifiers(m_parser, m_parser->getToken(index + 1))) {
        // Skips the "(", so the fragment starts at the type and ends at the matching ")".
        m_parser->setTokenIndex(index + 1);
        if (!mayNest()) {
            node->release();
            return VEK_SYNTAX_RULE_STATE_ERROR;
        }
        static const String s_closing(")");
        ParserExitReasonEnum reason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t next = 0;
        ASTNode* group = parseFragment(0, &s_closing, reason, next);
        // Accepts a type name alone or one followed by its pointers. Anything else leaves both
        // fields of the node null, which the test below turns into an error.
        if (reason == VEK_PARSER_EXIT_REASON_CLOSER && group->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
            const List<ASTNode*>& elements = static_cast<QueueReservedASTNode*>(group)->m_list;
            const uint64_t size = elements.getSize();
            ASTNode* first = size > 0 ? elements.front() : nullptr;
            if (first != nullptr && first->getKind() == VEK_AST_NODE_KIND_TYPE_NAME &&
                (size == 1 || (size == 2 && elements.back()->getKind() == VEK_AST_NODE_KIND_POINTERS))) {
                node->m_typeName = vek_shareASTChild(first);
                node->m_pointers = vek_shareASTChild(
                    size == 2 ? elements.back() : abstractPointers(static_cast<TypeNameASTNode*>(first)));
                // Parsing resumes at the position that parseFragment handed back, and only once
                // the type has been accepted.
                m_parser->setTokenIndex(next);
            }
        }
        group->release();
    } else {
        node->m_argument = parseRightOperand(kUnaryLevel);
    }
    // The common failure exit of both forms: no usable type between the parentheses, or no operand
    // after the keyword.
    if (node->m_typeName == nullptr && node->m_argument == nullptr) {
        node->release();
        return failAtToken("incomplete expression with '%.*s'");
    }
    return built(node, depthOf(node->m_argument));
}

}  // namespace ansi_c_expression
}  // namespace vek
