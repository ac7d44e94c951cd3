// Syntax-tree nodes of the operand expressions: identifiers, literals,
// calls, lists, member access, casts and sizeof.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_EXPRESSION_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_EXPRESSION_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(IdentifierExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(LiteralExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(CallExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(ArrayExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(SequenceExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(CStyleCastExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(MemberExpressionASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(SizeofExpressionASTNode)

namespace vek {

// Kind 27: an identifier, also a label name or a member name.
class IdentifierExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(IdentifierExpressionASTNode)

    String m_name;
    // Value of the enumeration constant it names, valid when the flag is set.
    int32_t m_enumValue;
    bool_t m_hasEnumValue;
};

// Kind 28: a constant or string literal, with the lexer's classification.
class LiteralExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(LiteralExpressionASTNode)

    // 0 new, 1 integer, floating or character constant, 2 string literal.
    uint32_t m_literalKind;
    uint32_t m_integerLiteralType;
    // 1 float, 2 double, 3 long double.
    uint32_t m_floatLiteralType;
    // 1 plain, 2 wide.
    uint32_t m_characterLiteralType;
    // 1 plain, 2 wide.
    uint32_t m_stringLiteralType;
    // 1 decimal, 2 hexadecimal, 3 octal, 4 binary; 0 for characters and strings.
    uint32_t m_numericLiteralBase;
    uint8_t m_numericLiteralUnsigned;
    // Number of long suffix letters.
    uint8_t m_numericLiteralLongCount;
    // The text as written (string contents concatenated).
    String m_value;
    // The source form.
    String m_raw;
};

// Kind 31: a function call.
class CallExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(CallExpressionASTNode)

    ASTNode* m_callee;
    List<ASTNode*> m_arguments;
};

// Kind 32: expressions between braces (an initializer list).
class ArrayExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(ArrayExpressionASTNode)

    List<ASTNode*> m_elements;
};

// Kind 33: the operands of the comma operator, left to right.
class SequenceExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(SequenceExpressionASTNode)

    List<ASTNode*> m_expressions;
};

// Kind 38: a parenthesised type name and its operand.
class CStyleCastExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(CStyleCastExpressionASTNode)

    ASTNode* m_typeName;
    // Absent without pointer declarators.
    ASTNode* m_pointers;
    ASTNode* m_argument;
};

// Kind 41: "a.b", "a->b" and the subscript "a[b]".
class MemberExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(MemberExpressionASTNode)

    // The identifier at the root of an access chain (no reference taken), or
    // null when the chain starts with anything else.
    virtual IdentifierExpressionASTNode* getRootIdentifier() const;

    // A subscript.
    bool_t m_computed;
    // An access through "->".
    bool_t m_pointerAccess;
    ASTNode* m_object;
    ASTNode* m_property;
};

// Kind 43: "sizeof(t)" fills the type name, "sizeof a" the argument.
class SizeofExpressionASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(SizeofExpressionASTNode)

    ASTNode* m_typeName;
    ASTNode* m_pointers;
    ASTNode* m_argument;
    // Size in bytes, valid when the flag is set.
    uint64_t m_size;
    bool_t m_hasSize;
};

}  // namespace vek

#endif
