#include "vek_language/syntax/vek_ast_type_nodes.h"

#include "vek_language/syntax/vek_ast_node_steps.h"

VEK_DEFINE_AST_NODE_MEMBERS(PropertyASTNode, VEK_AST_NODE_KIND_PROPERTY)
VEK_DEFINE_AST_NODE_MEMBERS(TypeNameASTNode, VEK_AST_NODE_KIND_TYPE_NAME)
VEK_DEFINE_AST_NODE_MEMBERS(PointersASTNode, VEK_AST_NODE_KIND_POINTERS)
VEK_DEFINE_AST_NODE_MEMBERS(StaticArrayASTNode, VEK_AST_NODE_KIND_STATIC_ARRAY)

namespace vek {

// ---------------------------------------------------------------- PropertyASTNode

void PropertyASTNode::init_This()
{
    m_key = nullptr;
    m_value = nullptr;
    m_computed = 0;
    m_propertyKind = "";
    m_method = 0;
    m_shorthand = 0;
}

void PropertyASTNode::release_This()
{
    vek_releaseASTChild(m_key);
    vek_releaseASTChild(m_value);
    m_propertyKind.clear();
}

void PropertyASTNode::copy_Backwards(const PropertyASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_key = vek_shareASTChild(p_src.m_key);
    m_value = vek_shareASTChild(p_src.m_value);
    m_computed = p_src.m_computed;
    m_propertyKind = p_src.m_propertyKind;
    m_method = p_src.m_method;
    m_shorthand = p_src.m_shorthand;
}

void PropertyASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "Property");
    vek_printASTChild(p_writer, "key", m_key);
    vek_printASTChild(p_writer, "value", m_value);
    vek_printASTFlag(p_writer, "computed", m_computed);
    vek_printASTString(p_writer, "kind", m_propertyKind);
    vek_printASTFlag(p_writer, "method", m_method);
    vek_printASTFlag(p_writer, "shorthand", m_shorthand);
}

// ---------------------------------------------------------------- TypeNameASTNode

void TypeNameASTNode::init_This()
{
    m_isTypedef = 0;
    m_isStruct = 0;
    m_isUnion = 0;
    m_isEnum = 0;
    m_isStatic = 0;
    m_isConst = 0;
    m_isShort = 0;
    m_isLong = 0;
    m_isSigned = 0;
    m_isUnsigned = 0;
    m_typeSpecifier = "";
    m_structTagName = "";
    m_tagId = 0;
    m_raw = "";
    m_isExtern = 0;
    m_isAuto = 0;
    m_isRegister = 0;
    m_isVolatile = 0;
    m_abstractDeclarator = nullptr;
    m_typedefTypeName = nullptr;
    m_typedefDeclarator = nullptr;
    m_isLongLong = 0;
    m_structSize = 0;
}

void TypeNameASTNode::release_This()
{
    m_typeSpecifier.clear();
    m_structTagName.clear();
    vek_releaseASTList(m_structFields, __PRETTY_FUNCTION__);
    vek_releaseASTChild(m_abstractDeclarator);
    vek_releaseASTChild(m_typedefTypeName);
    vek_releaseASTChild(m_typedefDeclarator);
    m_raw.clear();
}

void TypeNameASTNode::copy_Backwards(const TypeNameASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_isTypedef = p_src.m_isTypedef;
    m_isStruct = p_src.m_isStruct;
    m_isUnion = p_src.m_isUnion;
    m_isEnum = p_src.m_isEnum;
    m_isStatic = p_src.m_isStatic;
    m_isConst = p_src.m_isConst;
    m_isShort = p_src.m_isShort;
    m_isLong = p_src.m_isLong;
    m_isSigned = p_src.m_isSigned;
    m_isUnsigned = p_src.m_isUnsigned;
    m_typeSpecifier = p_src.m_typeSpecifier;
    m_structTagName = p_src.m_structTagName;
    m_tagId = p_src.m_tagId;
    vek_copyASTList(m_structFields, p_src.m_structFields, __PRETTY_FUNCTION__);
    m_raw = p_src.m_raw;
    m_isExtern = p_src.m_isExtern;
    m_isAuto = p_src.m_isAuto;
    m_isRegister = p_src.m_isRegister;
    m_isVolatile = p_src.m_isVolatile;
    m_abstractDeclarator = vek_shareASTChild(p_src.m_abstractDeclarator);
    m_typedefTypeName = vek_shareASTChild(p_src.m_typedefTypeName);
    m_typedefDeclarator = vek_shareASTChild(p_src.m_typedefDeclarator);
    m_isLongLong = p_src.m_isLongLong;
    m_structSize = p_src.m_structSize;
}

namespace {

void printTypeNameMembers(IJsonWriter* p_writer, const TypeNameASTNode& p_node, bool_t p_withFields)
{
    vek_printASTString(p_writer, "kind", "TypeName");
    vek_printASTFlag(p_writer, "isTypedef", p_node.m_isTypedef);
    vek_printASTFlag(p_writer, "isStruct", p_node.m_isStruct);
    vek_printASTFlag(p_writer, "isUnion", p_node.m_isUnion);
    vek_printASTFlag(p_writer, "isEnum", p_node.m_isEnum);
    vek_printASTFlag(p_writer, "isStatic", p_node.m_isStatic);
    vek_printASTFlag(p_writer, "isConst", p_node.m_isConst);
    vek_printASTFlag(p_writer, "isShort", p_node.m_isShort);
    vek_printASTFlag(p_writer, "isLong", p_node.m_isLong);
    if (p_node.m_isLongLong) {
        vek_printASTFlag(p_writer, "isLongLong", p_node.m_isLongLong);
    }
    vek_printASTFlag(p_writer, "isSigned", p_node.m_isSigned);
    vek_printASTFlag(p_writer, "isUnsigned", p_node.m_isUnsigned);
    vek_printASTString(p_writer, "typeSpecifier", p_node.m_typeSpecifier);
    vek_printASTString(p_writer, "structTagName", p_node.m_structTagName);
    if (p_node.m_tagId != 0) {
        vek_printASTUnsigned(p_writer, "tagId", p_node.m_tagId);
    }
    if (p_withFields) {
        vek_printASTList(p_writer, "structFields", p_node.m_structFields, __PRETTY_FUNCTION__);
    }
    vek_printASTString(p_writer, "raw", p_node.m_raw);
    if (p_node.m_isExtern) {
        vek_printASTFlag(p_writer, "isExtern", p_node.m_isExtern);
    }
    if (p_node.m_isAuto) {
        vek_printASTFlag(p_writer, "isAuto", p_node.m_isAuto);
    }
    if (p_node.m_isRegister) {
        vek_printASTFlag(p_writer, "isRegister", p_node.m_isRegister);
    }
    if (p_node.m_isVolatile) {
        vek_printASTFlag(p_writer, "isVolatile", p_node.m_isVolatile);
    }
    vek_printASTChild(p_writer, "abstractDeclarator", p_node.m_abstractDeclarator);
}

}  // namespace

void TypeNameASTNode::printJson(IJsonWriter* p_writer) const
{
    printTypeNameMembers(p_writer, *this, 1);
}

// ---------------------------------------------------------------- PointersASTNode

void PointersASTNode::init_This()
{
    m_raw = "";
}

void PointersASTNode::release_This()
{
    m_raw.clear();
    m_constQualifiers.clear();
    m_volatileQualifiers.clear();
}

void PointersASTNode::copy_Backwards(const PointersASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_constQualifiers.clear();
    for (unsigned char qualifier : p_src.m_constQualifiers) {
        m_constQualifiers.pushBack(qualifier);
    }
    m_volatileQualifiers.clear();
    for (unsigned char qualifier : p_src.m_volatileQualifiers) {
        m_volatileQualifiers.pushBack(qualifier);
    }
    m_raw = p_src.m_raw;
}

void PointersASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "Pointers");
    vek_printASTString(p_writer, "raw", m_raw);
}

// ---------------------------------------------------------------- StaticArrayASTNode

void StaticArrayASTNode::init_This()
{
    m_raw = "";
    m_bound = nullptr;
}

void StaticArrayASTNode::release_This()
{
    vek_releaseASTChild(m_bound);
    m_raw.clear();
    m_dimensions.clear();
}

void StaticArrayASTNode::copy_Backwards(const StaticArrayASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_dimensions.clear();
    for (unsigned long dimension : p_src.m_dimensions) {
        m_dimensions.pushBack(dimension);
    }
    m_raw = p_src.m_raw;
    m_bound = vek_shareASTChild(p_src.m_bound);
}

void StaticArrayASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "StaticArray");
    vek_printASTString(p_writer, "raw", m_raw);
    vek_printASTChild(p_writer, "bound", m_bound);
}

}  // namespace vek

void vek_printTypeNameWithoutFields(vek::IJsonWriter* p_writer, const vek::ASTNode* p_node)
{
    if (p_node->getKind() != vek::VEK_AST_NODE_KIND_TYPE_NAME) {
        p_node->printJson(p_writer);
        return;
    }
    vek::printTypeNameMembers(p_writer, *static_cast<const vek::TypeNameASTNode*>(p_node), 0);
}
