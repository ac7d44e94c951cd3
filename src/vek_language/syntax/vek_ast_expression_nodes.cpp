/*
 * Sets defaults, drops references, copies and dumps as JSON for each kind of operand expression
 * node. init_This overwrites child pointers without releasing them, and release_This leaves the
 * old pointers in place, so a node that lives on needs init_This straight after release_This.
 * copy_Backwards also overwrites them unreleased and therefore expects a node that holds no
 * children. printJson writes into an object its caller has already opened, and child nodes go
 * through the shared tree walk instead of direct recursion.
 */
#include "vek_language/syntax/vek_ast_expression_nodes.h"

#include "vek_language/syntax/vek_ast_node_steps.h"

// The header's member macro also declares constructors, assignment, clone, clear, getClassName and
// getKind, while only init_This, release_This, copy_Backwards and printJson are spelled out below.
// Each pair must match: getRootIdentifier picks its static_cast from getKind, so a kind given to
// the wrong class would make that cast invalid.
VEK_DEFINE_AST_NODE_MEMBERS(IdentifierExpressionASTNode, VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(LiteralExpressionASTNode, VEK_AST_NODE_KIND_LITERAL_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(CallExpressionASTNode, VEK_AST_NODE_KIND_CALL_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(ArrayExpressionASTNode, VEK_AST_NODE_KIND_ARRAY_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(SequenceExpressionASTNode, VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(CStyleCastExpressionASTNode, VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(MemberExpressionASTNode, VEK_AST_NODE_KIND_MEMBER_EXPRESSION)
VEK_DEFINE_AST_NODE_MEMBERS(SizeofExpressionASTNode, VEK_AST_NODE_KIND_SIZEOF_EXPRESSION)

namespace vek {

// ---------------------------------------------------------------- IdentifierExpressionASTNode

void IdentifierExpressionASTNode::init_This()
{
    m_name = "";
    m_enumValue = 0;
    m_hasEnumValue = 0;
}

// Holds no child references. The enumeration value and its flag stay as they are until init_This
// resets them.
void IdentifierExpressionASTNode::release_This()
{
    m_name.clear();
}

void IdentifierExpressionASTNode::copy_Backwards(const IdentifierExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_name = p_src.m_name;
    m_enumValue = p_src.m_enumValue;
    m_hasEnumValue = p_src.m_hasEnumValue;
}

void IdentifierExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "IdentifierExpression");
    vek_printASTString(p_writer, "name", m_name);
    // Zero is a valid enumeration value, so the flag decides: a constant equal to 0 dumps
    // "enumValue" 0, and a plain variable name has no such key.
    if (m_hasEnumValue) {
        vek_printASTSigned(p_writer, "enumValue", m_enumValue);
    }
}

// ---------------------------------------------------------------- LiteralExpressionASTNode

void LiteralExpressionASTNode::init_This()
{
    m_literalKind = 0;
    m_integerLiteralType = 0;
    m_floatLiteralType = 0;
    m_characterLiteralType = 0;
    m_stringLiteralType = 0;
    m_numericLiteralBase = 0;
    m_numericLiteralUnsigned = 0;
    m_numericLiteralLongCount = 0;
    m_value = "";
    m_raw = "";
}

// There are no children to give up, but unlike its siblings here this one also zeroes the plain
// fields, so a new classification field belongs in init_This, here, in copy_Backwards and in
// printJson.
void LiteralExpressionASTNode::release_This()
{
    m_value.clear();
    m_raw.clear();
    m_literalKind = 0;
    m_integerLiteralType = 0;
    m_floatLiteralType = 0;
    m_characterLiteralType = 0;
    m_stringLiteralType = 0;
    m_numericLiteralBase = 0;
    m_numericLiteralUnsigned = 0;
    m_numericLiteralLongCount = 0;
}

void LiteralExpressionASTNode::copy_Backwards(const LiteralExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_literalKind = p_src.m_literalKind;
    m_integerLiteralType = p_src.m_integerLiteralType;
    m_floatLiteralType = p_src.m_floatLiteralType;
    m_characterLiteralType = p_src.m_characterLiteralType;
    m_stringLiteralType = p_src.m_stringLiteralType;
    m_numericLiteralBase = p_src.m_numericLiteralBase;
    m_numericLiteralUnsigned = p_src.m_numericLiteralUnsigned;
    m_numericLiteralLongCount = p_src.m_numericLiteralLongCount;
    m_value = p_src.m_value;
    m_raw = p_src.m_raw;
}

// Every classification field is written even when it does not apply, so readers must look at
// "literalKind" first. For 10UL the dump has literalKind 1, numericLiteralBase 1,
// numericLiteralUnsigned 1 and numericLiteralLongCount 1; for a string literal the base is 0.
void LiteralExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "LiteralExpression");
    vek_printASTUnsigned(p_writer, "literalKind", m_literalKind);
    vek_printASTUnsigned(p_writer, "integerLiteralType", m_integerLiteralType);
    vek_printASTUnsigned(p_writer, "floatLiteralType", m_floatLiteralType);
    vek_printASTUnsigned(p_writer, "characterLiteralType", m_characterLiteralType);
    vek_printASTUnsigned(p_writer, "stringLiteralType", m_stringLiteralType);
    vek_printASTUnsigned(p_writer, "numericLiteralBase", m_numericLiteralBase);
    vek_printASTUnsigned(p_writer, "numericLiteralUnsigned", m_numericLiteralUnsigned);
    vek_printASTUnsigned(p_writer, "numericLiteralLongCount", m_numericLiteralLongCount);
    vek_printASTString(p_writer, "value", m_value);
    vek_printASTString(p_writer, "raw", m_raw);
}

// ---------------------------------------------------------------- CallExpressionASTNode

void CallExpressionASTNode::init_This()
{
    // Only the raw pointer needs a default; the argument list is an object with its own
    // constructor.
    m_callee = nullptr;
}

void CallExpressionASTNode::release_This()
{
    // A null callee is accepted. If no release is running on this thread, this call drains the
    // whole callee subtree before it returns; inside another release it only queues the callee.
    vek_releaseASTChild(m_callee);
    vek_releaseASTList(m_arguments, __PRETTY_FUNCTION__);
}

void CallExpressionASTNode::copy_Backwards(const CallExpressionASTNode& p_src)
{
    // The base part brings over the position and the diagnostic, which the class's own members do
    // not cover.
    ASTNode::copy_Backwards(p_src);
    m_callee = vek_shareASTChild(p_src.m_callee);
    vek_copyASTList(m_arguments, p_src.m_arguments, __PRETTY_FUNCTION__);
}

// While a dump is being noted, the callee adds three steps (begin, node, end) and a list of two
// arguments adds eight: begin, three per argument, end. The children's own printJson runs later,
// from the walk's pending list.
void CallExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "CallExpression");
    vek_printASTChild(p_writer, "callee", m_callee);
    vek_printASTList(p_writer, "arguments", m_arguments, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- ArrayExpressionASTNode

void ArrayExpressionASTNode::init_This()
{
}

void ArrayExpressionASTNode::release_This()
{
    // The function name is handed on for the check of list entries, since a null entry ends the
    // process.
    vek_releaseASTList(m_elements, __PRETTY_FUNCTION__);
}

void ArrayExpressionASTNode::copy_Backwards(const ArrayExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    vek_copyASTList(m_elements, p_src.m_elements, __PRETTY_FUNCTION__);
}

void ArrayExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ArrayExpression");
    vek_printASTList(p_writer, "elements", m_elements, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- SequenceExpressionASTNode

void SequenceExpressionASTNode::init_This()
{
}

void SequenceExpressionASTNode::release_This()
{
    vek_releaseASTList(m_expressions, __PRETTY_FUNCTION__);
}

void SequenceExpressionASTNode::copy_Backwards(const SequenceExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    // Order carries meaning here: the operands are kept left to right, and the last one gives the
    // value of a comma expression.
    vek_copyASTList(m_expressions, p_src.m_expressions, __PRETTY_FUNCTION__);
}

void SequenceExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "SequenceExpression");
    vek_printASTList(p_writer, "expressions", m_expressions, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- CStyleCastExpressionASTNode

void CStyleCastExpressionASTNode::init_This()
{
    m_typeName = nullptr;
    m_pointers = nullptr;
    m_argument = nullptr;
}

void CStyleCastExpressionASTNode::release_This()
{
    // Any of the three may be null; for a cast such as (int)x there is no pointer part.
    vek_releaseASTChild(m_typeName);
    vek_releaseASTChild(m_pointers);
    vek_releaseASTChild(m_argument);
}

void CStyleCastExpressionASTNode::copy_Backwards(const CStyleCastExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_typeName = vek_shareASTChild(p_src.m_typeName);
    m_pointers = vek_shareASTChild(p_src.m_pointers);
    m_argument = vek_shareASTChild(p_src.m_argument);
}

void CStyleCastExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "CStyleCastExpression");
    vek_printASTChild(p_writer, "typeName", m_typeName);
    // A null child still prints its key with an empty object, so "pointers" is present for (int)x
    // as well.
    vek_printASTChild(p_writer, "pointers", m_pointers);
    vek_printASTChild(p_writer, "argument", m_argument);
}

// ---------------------------------------------------------------- MemberExpressionASTNode

void MemberExpressionASTNode::init_This()
{
    m_computed = 0;
    m_pointerAccess = 0;
    m_object = nullptr;
    m_property = nullptr;
}

void MemberExpressionASTNode::release_This()
{
    vek_releaseASTChild(m_object);
    vek_releaseASTChild(m_property);
}

void MemberExpressionASTNode::copy_Backwards(const MemberExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    // Both flags are 0 for "a.b"; "a->b" sets only the pointer access and "a[b]" only the computed
    // flag.
    m_computed = p_src.m_computed;
    m_pointerAccess = p_src.m_pointerAccess;
    m_object = vek_shareASTChild(p_src.m_object);
    m_property = vek_shareASTChild(p_src.m_property);
}

void MemberExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "MemberExpression");
    vek_printASTFlag(p_writer, "computed", m_computed);
    vek_printASTFlag(p_writer, "pointerAccess", m_pointerAccess);
    vek_printASTChild(p_writer, "object", m_object);
    vek_printASTChild(p_writer, "property", m_property);
}

// Follows the object side only and never looks at the property, so a[i].b gives a, not i: the
// outer object is the member node a[i], whose object is the identifier a. A chain that starts with
// a call, as in f().b, gives null. Each access level costs one nested call, and the caller must
// not release the result.
IdentifierExpressionASTNode* MemberExpressionASTNode::getRootIdentifier() const
{
    if (m_object == nullptr) {
        return nullptr;
    }
    if (m_object->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return static_cast<IdentifierExpressionASTNode*>(m_object);
    }
    if (m_object->getKind() == VEK_AST_NODE_KIND_MEMBER_EXPRESSION) {
        return static_cast<const MemberExpressionASTNode*>(m_object)->getRootIdentifier();
    }
    return nullptr;
}

// ---------------------------------------------------------------- SizeofExpressionASTNode

void SizeofExpressionASTNode::init_This()
{
    m_typeName = nullptr;
    m_pointers = nullptr;
    m_argument = nullptr;
    // The flag, not a size of 0, says that the size is unknown.
    m_size = 0;
    m_hasSize = 0;
}

void SizeofExpressionASTNode::release_This()
{
    // "sizeof(t)" leaves the argument null and "sizeof a" leaves the type name null, so at least
    // one of these calls has nothing to release.
    vek_releaseASTChild(m_typeName);
    vek_releaseASTChild(m_pointers);
    vek_releaseASTChild(m_argument);
}

void SizeofExpressionASTNode::copy_Backwards(const SizeofExpressionASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_typeName = vek_shareASTChild(p_src.m_typeName);
    m_pointers = vek_shareASTChild(p_src.m_pointers);
    m_argument = vek_shareASTChild(p_src.m_argument);
    m_size = p_src.m_size;
    m_hasSize = p_src.m_hasSize;
}

void SizeofExpressionASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "SizeofExpression");
    vek_printASTChild(p_writer, "typeName", m_typeName);
    vek_printASTChild(p_writer, "pointers", m_pointers);
    vek_printASTChild(p_writer, "argument", m_argument);
    // Without a computed size the key is left out, so a reader can't mistake the default 0 for a
    // result.
    if (m_hasSize) {
        vek_printASTUnsigned(p_writer, "size", m_size);
    }
}

}  // namespace vek
