// The node classes as a table for the syntax-tree tests: how to make,
// fill, copy and assign each one, and its fresh JSON dump.
#ifndef VEK_TEST_AST_NODES_H
#define VEK_TEST_AST_NODES_H

#include <functional>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek_test {

// The leaves a fill hands to a node; the test keeps one reference on each.
class Children {
public:
    Children() = default;
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    ~Children()
    {
        for (vek::ASTNode* node : m_nodes) {
            node->release();
        }
    }

    // A new identifier named x0, x1 ... with one reference for the test.
    vek::ASTNode* leaf()
    {
        vek::IdentifierExpressionASTNode* node = new vek::IdentifierExpressionASTNode();
        node->m_name.assignFormat("x%zu", m_nodes.size());
        return keep(node);
    }
    template <typename T>
    T* keep(T* p_node)
    {
        p_node->addRef();
        m_nodes.push_back(p_node);
        return p_node;
    }
    // Holders besides the test of every leaf, in order of creation.
    std::vector<uint32_t> counts() const
    {
        std::vector<uint32_t> result;
        for (vek::ASTNode* node : m_nodes) {
            result.push_back(node->getReferenceCount());
        }
        return result;
    }
    size_t size() const { return m_nodes.size(); }

private:
    std::vector<vek::ASTNode*> m_nodes;
};

struct NodeClass {
    const char* m_className;
    vek::ASTNodeKindEnum m_kind;
    // The dump of a new node as compact JSON, members in order.
    const char* m_freshJson;
    std::function<vek::ASTNode*()> m_make;
    // Sets every child member and fills every node list with new leaves.
    std::function<void(vek::ASTNode&, Children&)> m_fill;
    // Puts a null entry into a node list; empty for classes without one.
    std::function<void(vek::ASTNode&)> m_addNullEntry;
    std::function<vek::ASTNode*(const vek::ASTNode&)> m_copy;
    std::function<void(vek::ASTNode&, const vek::ASTNode&)> m_assign;
};

template <typename T>
NodeClass nodeClass(const char* p_className, vek::ASTNodeKindEnum p_kind, const char* p_freshJson,
                    std::function<void(T&, Children&)> p_fill, std::function<void(T&)> p_addNullEntry = nullptr)
{
    NodeClass result;
    result.m_className = p_className;
    result.m_kind = p_kind;
    result.m_freshJson = p_freshJson;
    result.m_make = [] { return new T(); };
    result.m_fill = [p_fill](vek::ASTNode& p_node, Children& p_children) {
        if (p_fill) {
            p_fill(static_cast<T&>(p_node), p_children);
        }
    };
    if (p_addNullEntry) {
        result.m_addNullEntry = [p_addNullEntry](vek::ASTNode& p_node) { p_addNullEntry(static_cast<T&>(p_node)); };
    }
    result.m_copy = [](const vek::ASTNode& p_node) { return new T(static_cast<const T&>(p_node)); };
    result.m_assign = [](vek::ASTNode& p_node, const vek::ASTNode& p_src) {
        static_cast<T&>(p_node) = static_cast<const T&>(p_src);
    };
    return result;
}

// Every node class, in kind order.
inline const std::vector<NodeClass>& nodeClasses()
{
    using namespace vek;
    static const std::vector<NodeClass> s_classes = {
        nodeClass<ASTNode>("ASTNode", VEK_AST_NODE_KIND_UNKNOWN, R"({"kind":"Unknown"})", nullptr),
        nodeClass<QueueReservedASTNode>(
            "QueueReservedASTNode", VEK_AST_NODE_KIND_QUEUE_RESERVED,
            R"({"kind":"QueueReserved","list":[],"isGrouper":"false","grouperOpen":"","grouperClosed":""})",
            [](QueueReservedASTNode& n, Children& c) {
                n.m_list.pushBack(c.leaf());
                n.m_list.pushBack(c.leaf());
            },
            [](QueueReservedASTNode& n) { n.m_list.pushBack(nullptr); }),
        nodeClass<ListReservedASTNode>(
            "ListReservedASTNode", VEK_AST_NODE_KIND_LIST_RESERVED,
            R"({"kind":"ListReserved","list":[],"isGrouper":"false","grouperOpen":"","grouperClosed":""})",
            [](ListReservedASTNode& n, Children& c) { n.m_list.pushBack(c.leaf()); },
            [](ListReservedASTNode& n) { n.m_list.pushBack(nullptr); }),
        nodeClass<TranslationUnitASTNode>(
            "TranslationUnitASTNode", VEK_AST_NODE_KIND_TRANSLATION_UNIT,
            R"({"kind":"TranslationUnit","body":[],"sourceType":"","errorState":"false"})",
            [](TranslationUnitASTNode& n, Children& c) {
                n.m_body.pushBack(c.leaf());
                n.m_body.pushBack(c.leaf());
                n.m_typeNames.pushBack(c.keep(new TypeNameASTNode()));
            },
            [](TranslationUnitASTNode& n) { n.m_body.pushBack(nullptr); }),
        nodeClass<PropertyASTNode>(
            "PropertyASTNode", VEK_AST_NODE_KIND_PROPERTY,
            R"({"kind":"Property","key":{},"value":{},"computed":"false","kind":"","method":"false",)"
            R"("shorthand":"false"})",
            [](PropertyASTNode& n, Children& c) {
                n.m_key = c.leaf();
                n.m_value = c.leaf();
            }),
        nodeClass<TypeNameASTNode>(
            "TypeNameASTNode", VEK_AST_NODE_KIND_TYPE_NAME,
            R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false",)"
            R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
            R"("isUnsigned":"false","typeSpecifier":"","structTagName":"","structFields":[],"raw":"",)"
            R"("abstractDeclarator":{}})",
            [](TypeNameASTNode& n, Children& c) {
                n.m_structFields.pushBack(c.leaf());
                n.m_abstractDeclarator = c.leaf();
                n.m_typedefTypeName = c.leaf();
                n.m_typedefDeclarator = c.leaf();
            },
            [](TypeNameASTNode& n) { n.m_structFields.pushBack(nullptr); }),
        nodeClass<PointersASTNode>("PointersASTNode", VEK_AST_NODE_KIND_POINTERS, R"({"kind":"Pointers","raw":""})",
                                   nullptr),
        nodeClass<StaticArrayASTNode>("StaticArrayASTNode", VEK_AST_NODE_KIND_STATIC_ARRAY,
                                      R"({"kind":"StaticArray","raw":"","bound":{}})",
                                      [](StaticArrayASTNode& n, Children& c) { n.m_bound = c.leaf(); }),
        nodeClass<VariableAndOrFunctionDeclarationASTNode>(
            "VariableAndOrFunctionDeclarationASTNode", VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION,
            R"({"kind":"VariableAndOrFunctionDeclaration","typeName":{},"declarators":[]})",
            [](VariableAndOrFunctionDeclarationASTNode& n, Children& c) {
                n.m_typeName = c.leaf();
                n.m_declarators.pushBack(c.leaf());
            },
            [](VariableAndOrFunctionDeclarationASTNode& n) { n.m_declarators.pushBack(nullptr); }),
        nodeClass<ParameterDeclarationASTNode>(
            "ParameterDeclarationASTNode", VEK_AST_NODE_KIND_PARAMETER_DECLARATION,
            R"({"kind":"ParameterDeclaration","name":{},"typeName":{},"pointers":{},"staticArray":{}})",
            [](ParameterDeclarationASTNode& n, Children& c) {
                n.m_name = c.leaf();
                n.m_typeName = c.leaf();
                n.m_pointers = c.leaf();
                n.m_staticArray = c.leaf();
            }),
        nodeClass<VariableDeclaratorASTNode>(
            "VariableDeclaratorASTNode", VEK_AST_NODE_KIND_VARIABLE_DECLARATOR,
            R"({"kind":"VariableDeclarator","name":{},"pointers":{},"staticArray":{},"init":{},"bitWidth":{}})",
            [](VariableDeclaratorASTNode& n, Children& c) {
                n.m_name = c.leaf();
                n.m_pointers = c.leaf();
                n.m_staticArray = c.leaf();
                n.m_init = c.leaf();
                n.m_bitWidth = c.leaf();
                n.m_derivedDeclarators.pushBack(c.leaf());
            },
            [](VariableDeclaratorASTNode& n) { n.m_derivedDeclarators.pushBack(nullptr); }),
        nodeClass<FunctionDeclaratorASTNode>(
            "FunctionDeclaratorASTNode", VEK_AST_NODE_KIND_FUNCTION_DECLARATOR,
            R"({"kind":"FunctionDeclarator","name":{},"pointers":{},"parameters":[]})",
            [](FunctionDeclaratorASTNode& n, Children& c) {
                n.m_name = c.leaf();
                n.m_pointers = c.leaf();
                n.m_parameters.pushBack(c.leaf());
                n.m_derivedDeclarators.pushBack(c.leaf());
            },
            [](FunctionDeclaratorASTNode& n) { n.m_derivedDeclarators.pushBack(nullptr); }),
        nodeClass<FunctionDefinitionASTNode>(
            "FunctionDefinitionASTNode", VEK_AST_NODE_KIND_FUNCTION_DEFINITION,
            R"({"kind":"FunctionDefinition","typeName":{},"declarator":{},"body":{}})",
            [](FunctionDefinitionASTNode& n, Children& c) {
                n.m_typeName = c.leaf();
                n.m_declarator = c.leaf();
                n.m_body = c.leaf();
            }),
        nodeClass<IfTestASTNode>("IfTestASTNode", VEK_AST_NODE_KIND_IF_TEST,
                                 R"({"kind":"IfTest","test":{},"consequent":{}})",
                                 [](IfTestASTNode& n, Children& c) {
                                     n.m_test = c.leaf();
                                     n.m_consequent = c.leaf();
                                 }),
        nodeClass<SwitchCaseASTNode>(
            "SwitchCaseASTNode", VEK_AST_NODE_KIND_SWITCH_CASE, R"({"kind":"SwitchCase","test":{},"consequent":[]})",
            [](SwitchCaseASTNode& n, Children& c) {
                n.m_test = c.leaf();
                n.m_consequent.pushBack(c.leaf());
            },
            [](SwitchCaseASTNode& n) { n.m_consequent.pushBack(nullptr); }),
        nodeClass<BlockStatementASTNode>(
            "BlockStatementASTNode", VEK_AST_NODE_KIND_BLOCK_STATEMENT, R"({"kind":"BlockStatement","body":[]})",
            [](BlockStatementASTNode& n, Children& c) {
                n.m_body.pushBack(c.leaf());
                n.m_body.pushBack(c.leaf());
                n.m_body.pushBack(c.leaf());
            },
            [](BlockStatementASTNode& n) { n.m_body.pushBack(nullptr); }),
        nodeClass<ExpressionStatementASTNode>(
            "ExpressionStatementASTNode", VEK_AST_NODE_KIND_EXPRESSION_STATEMENT,
            R"({"kind":"ExpressionStatement","expression":{}})",
            [](ExpressionStatementASTNode& n, Children& c) { n.m_expression = c.leaf(); }),
        nodeClass<IfStatementASTNode>(
            "IfStatementASTNode", VEK_AST_NODE_KIND_IF_STATEMENT, R"({"kind":"IfStatement","tests":[]})",
            [](IfStatementASTNode& n, Children& c) {
                n.m_tests.pushBack(c.leaf());
                n.m_tests.pushBack(c.leaf());
            },
            [](IfStatementASTNode& n) { n.m_tests.pushBack(nullptr); }),
        nodeClass<ForStatementASTNode>("ForStatementASTNode", VEK_AST_NODE_KIND_FOR_STATEMENT,
                                       R"({"kind":"ForStatement","init":{},"test":{},"update":{},"body":{}})",
                                       [](ForStatementASTNode& n, Children& c) {
                                           n.m_init = c.leaf();
                                           n.m_test = c.leaf();
                                           n.m_update = c.leaf();
                                           n.m_body = c.leaf();
                                       }),
        nodeClass<WhileStatementASTNode>("WhileStatementASTNode", VEK_AST_NODE_KIND_WHILE_STATEMENT,
                                         R"({"kind":"WhileStatement","test":{},"body":{}})",
                                         [](WhileStatementASTNode& n, Children& c) {
                                             n.m_test = c.leaf();
                                             n.m_body = c.leaf();
                                         }),
        nodeClass<DoWhileStatementASTNode>("DoWhileStatementASTNode", VEK_AST_NODE_KIND_DO_WHILE_STATEMENT,
                                           R"({"kind":"DoWhileStatement","body":{},"test":{}})",
                                           [](DoWhileStatementASTNode& n, Children& c) {
                                               n.m_body = c.leaf();
                                               n.m_test = c.leaf();
                                           }),
        nodeClass<SwitchStatementASTNode>(
            "SwitchStatementASTNode", VEK_AST_NODE_KIND_SWITCH_STATEMENT,
            R"({"kind":"SwitchStatement","discriminant":{},"cases":[],"body":{}})",
            [](SwitchStatementASTNode& n, Children& c) {
                n.m_discriminant = c.leaf();
                n.m_cases.pushBack(c.leaf());
                n.m_cases.pushBack(c.leaf());
                n.m_body = c.leaf();
            },
            [](SwitchStatementASTNode& n) { n.m_cases.pushBack(nullptr); }),
        nodeClass<LabeledStatementASTNode>("LabeledStatementASTNode", VEK_AST_NODE_KIND_LABELED_STATEMENT,
                                           R"({"kind":"LabeledStatement","name":{},"body":{}})",
                                           [](LabeledStatementASTNode& n, Children& c) {
                                               n.m_name = c.leaf();
                                               n.m_body = c.leaf();
                                           }),
        nodeClass<GotoStatementASTNode>("GotoStatementASTNode", VEK_AST_NODE_KIND_GOTO_STATEMENT,
                                        R"({"kind":"GotoStatement","label":{}})",
                                        [](GotoStatementASTNode& n, Children& c) { n.m_label = c.leaf(); }),
        nodeClass<BreakStatementASTNode>("BreakStatementASTNode", VEK_AST_NODE_KIND_BREAK_STATEMENT,
                                         R"({"kind":"BreakStatement"})", nullptr),
        nodeClass<ContinueStatementASTNode>("ContinueStatementASTNode", VEK_AST_NODE_KIND_CONTINUE_STATEMENT,
                                            R"({"kind":"ContinueStatement"})", nullptr),
        nodeClass<ReturnStatementASTNode>("ReturnStatementASTNode", VEK_AST_NODE_KIND_RETURN_STATEMENT,
                                          R"({"kind":"ReturnStatement","argument":{}})",
                                          [](ReturnStatementASTNode& n, Children& c) { n.m_argument = c.leaf(); }),
        nodeClass<IdentifierExpressionASTNode>("IdentifierExpressionASTNode",
                                               VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION,
                                               R"({"kind":"IdentifierExpression","name":""})", nullptr),
        nodeClass<LiteralExpressionASTNode>(
            "LiteralExpressionASTNode", VEK_AST_NODE_KIND_LITERAL_EXPRESSION,
            R"({"kind":"LiteralExpression","literalKind":0,"integerLiteralType":0,"floatLiteralType":0,)"
            R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":0,"numericLiteralUnsigned":0,)"
            R"("numericLiteralLongCount":0,"value":"","raw":""})",
            nullptr),
        nodeClass<AssignmentExpressionASTNode>(
            "AssignmentExpressionASTNode", VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION,
            R"({"kind":"AssignmentExpression","operator":"","left":{},"right":{}})",
            [](AssignmentExpressionASTNode& n, Children& c) {
                n.m_left = c.leaf();
                n.m_right = c.leaf();
            }),
        nodeClass<CallExpressionASTNode>(
            "CallExpressionASTNode", VEK_AST_NODE_KIND_CALL_EXPRESSION,
            R"({"kind":"CallExpression","callee":{},"arguments":[]})",
            [](CallExpressionASTNode& n, Children& c) {
                n.m_callee = c.leaf();
                n.m_arguments.pushBack(c.leaf());
                n.m_arguments.pushBack(c.leaf());
            },
            [](CallExpressionASTNode& n) { n.m_arguments.pushBack(nullptr); }),
        nodeClass<ArrayExpressionASTNode>(
            "ArrayExpressionASTNode", VEK_AST_NODE_KIND_ARRAY_EXPRESSION, R"({"kind":"ArrayExpression","elements":[]})",
            [](ArrayExpressionASTNode& n, Children& c) { n.m_elements.pushBack(c.leaf()); },
            [](ArrayExpressionASTNode& n) { n.m_elements.pushBack(nullptr); }),
        nodeClass<SequenceExpressionASTNode>(
            "SequenceExpressionASTNode", VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION,
            R"({"kind":"SequenceExpression","expressions":[]})",
            [](SequenceExpressionASTNode& n, Children& c) {
                n.m_expressions.pushBack(c.leaf());
                n.m_expressions.pushBack(c.leaf());
            },
            [](SequenceExpressionASTNode& n) { n.m_expressions.pushBack(nullptr); }),
        nodeClass<UnaryExpressionASTNode>("UnaryExpressionASTNode", VEK_AST_NODE_KIND_UNARY_EXPRESSION,
                                          R"({"kind":"UnaryExpression","operator":"","argument":{}})",
                                          [](UnaryExpressionASTNode& n, Children& c) { n.m_argument = c.leaf(); }),
        nodeClass<BinaryExpressionASTNode>("BinaryExpressionASTNode", VEK_AST_NODE_KIND_BINARY_EXPRESSION,
                                           R"({"kind":"BinaryExpression","operator":"","left":{},"right":{}})",
                                           [](BinaryExpressionASTNode& n, Children& c) {
                                               n.m_left = c.leaf();
                                               n.m_right = c.leaf();
                                           }),
        nodeClass<ConditionalExpressionASTNode>(
            "ConditionalExpressionASTNode", VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION,
            R"({"kind":"ConditionalExpression","test":{},"consequent":{},"alternate":{}})",
            [](ConditionalExpressionASTNode& n, Children& c) {
                n.m_test = c.leaf();
                n.m_consequent = c.leaf();
                n.m_alternate = c.leaf();
            }),
        nodeClass<CStyleCastExpressionASTNode>(
            "CStyleCastExpressionASTNode", VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION,
            R"({"kind":"CStyleCastExpression","typeName":{},"pointers":{},"argument":{}})",
            [](CStyleCastExpressionASTNode& n, Children& c) {
                n.m_typeName = c.leaf();
                n.m_pointers = c.leaf();
                n.m_argument = c.leaf();
            }),
        nodeClass<MemberExpressionASTNode>(
            "MemberExpressionASTNode", VEK_AST_NODE_KIND_MEMBER_EXPRESSION,
            R"({"kind":"MemberExpression","computed":"false","pointerAccess":"false","object":{},"property":{}})",
            [](MemberExpressionASTNode& n, Children& c) {
                n.m_object = c.leaf();
                n.m_property = c.leaf();
            }),
        nodeClass<LogicalExpressionASTNode>("LogicalExpressionASTNode", VEK_AST_NODE_KIND_LOGICAL_EXPRESSION,
                                            R"({"kind":"LogicalExpression","operator":"","left":{},"right":{}})",
                                            [](LogicalExpressionASTNode& n, Children& c) {
                                                n.m_left = c.leaf();
                                                n.m_right = c.leaf();
                                            }),
        nodeClass<SizeofExpressionASTNode>(
            "SizeofExpressionASTNode", VEK_AST_NODE_KIND_SIZEOF_EXPRESSION,
            R"({"kind":"SizeofExpression","typeName":{},"pointers":{},"argument":{}})",
            [](SizeofExpressionASTNode& n, Children& c) {
                n.m_typeName = c.leaf();
                n.m_pointers = c.leaf();
                n.m_argument = c.leaf();
            }),
        nodeClass<EmptyStatementASTNode>("EmptyStatementASTNode", VEK_AST_NODE_KIND_EMPTY_STATEMENT,
                                         R"({"kind":"EmptyStatement"})", nullptr),
    };
    return s_classes;
}

// The writer's text for beginJson, printJson and endJson on the node.
inline std::string writeJson(const vek::ASTNode& p_node)
{
    vek::Array<unsigned char>* output = new vek::Array<unsigned char>();
    vek::JsonWriter* writer = new vek::JsonWriter();
    writer->setData(output);
    p_node.beginJson(writer);
    p_node.printJson(writer);
    p_node.endJson(writer);
    std::string text(reinterpret_cast<const char*>(output->getData()), output->getSize());
    writer->release();
    output->release();
    return text;
}

}  // namespace vek_test

#endif
