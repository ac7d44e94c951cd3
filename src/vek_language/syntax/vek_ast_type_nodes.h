// Syntax-tree nodes of C types: declaration specifiers, pointer prefixes,
// array suffixes and key-value pairs (enumerators).
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_TYPE_NODES_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_TYPE_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

VEK_DECLARE_AST_NODE_TYPE_NAME(PropertyASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(TypeNameASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(PointersASTNode)
VEK_DECLARE_AST_NODE_TYPE_NAME(StaticArrayASTNode)

namespace vek {

// Kind 4: a key and value pair; the C parser fills only the key and value.
class PropertyASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(PropertyASTNode)

    ASTNode* m_key;
    // Null when no value is given.
    ASTNode* m_value;
    bool_t m_computed;
    // Printed as a second "kind" member.
    String m_propertyKind;
    bool_t m_method;
    bool_t m_shorthand;
};

// Kind 5: declaration specifiers, or the type name of a cast or sizeof.
class TypeNameASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(TypeNameASTNode)

    bool_t m_isTypedef;
    bool_t m_isStruct;
    bool_t m_isUnion;
    bool_t m_isEnum;
    bool_t m_isStatic;
    bool_t m_isConst;
    bool_t m_isShort;
    bool_t m_isLong;
    bool_t m_isSigned;
    bool_t m_isUnsigned;
    // Base type word: a built-in type, a typedef name, or "struct", "union", "enum".
    String m_typeSpecifier;
    String m_structTagName;
    // 1, 2, 3 ... in registration order; 0 = none.
    uint64_t m_tagId;
    // Member declarations, or an enum's enumerators.
    List<ASTNode*> m_structFields;
    // The specifier words as written, joined by one blank.
    String m_raw;
    bool_t m_isExtern;
    bool_t m_isAuto;
    bool_t m_isRegister;
    bool_t m_isVolatile;
    // Unnamed declarator of a cast or sizeof type name.
    ASTNode* m_abstractDeclarator;
    // Not printed: the definition of a typedef name used as base type.
    ASTNode* m_typedefTypeName;
    ASTNode* m_typedefDeclarator;
    // A second "long" (m_isLong stays set).
    bool_t m_isLongLong;
    // Not printed: size of a struct or union, 0 until computed.
    uint64_t m_structSize;
};

// Kind 6: the pointer prefix of one declarator, all its levels.
class PointersASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(PointersASTNode)

    // Not printed: 1 per const level, in source order.
    List<unsigned char> m_constQualifiers;
    // Per level "*" then " const", " volatile"; levels joined by one blank.
    String m_raw;
    // Not printed: 1 per volatile level.
    List<unsigned char> m_volatileQualifiers;
};

// Kind 7: one array suffix, or the summary of a declarator's suffixes.
class StaticArrayASTNode : public ASTNode {
    VEK_DECLARE_AST_NODE_MEMBERS(StaticArrayASTNode)

    // Not printed: the constant sizes.
    List<unsigned long> m_dimensions;
    String m_raw;
    // Null for "[]" and in a summary.
    ASTNode* m_bound;
};

}  // namespace vek

// The members of a type name but its member declarations, for a type name
// the dump writes in full elsewhere; any other node in full.
void vek_printTypeNameWithoutFields(vek::IJsonWriter* p_writer, const vek::ASTNode* p_node);

#endif
