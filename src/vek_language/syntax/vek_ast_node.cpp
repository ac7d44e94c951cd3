/*
 * Implements the base node: its position, its owned diagnostic and the default answers for kind,
 * class name and JSON output. release_This drops the diagnostic but keeps the pointer, so clear
 * runs init_This next. A dump calls beginJson, printJson and endJson in that order.
 */
#include "vek_language/syntax/vek_ast_node.h"

#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_language/syntax/vek_ast_node_steps.h"

const vek::String& vek_getVariableTypeName(const vek::ASTNode*)
{
    static const vek::String s_name("ASTNode");
    return s_name;
}

namespace vek {

ASTNode::ASTNode()
    : RefCountedData(), m_storedKind(VEK_AST_NODE_KIND_UNKNOWN), m_parserLogMessage(nullptr), m_line(0), m_column(0)
{
    init_This();
}

// Delegating first leaves the stored kind unknown; copy_Backwards does not carry it over.
ASTNode::ASTNode(const ASTNode& p_src) : ASTNode()
{
    copy_Backwards(p_src);
}

ASTNode& ASTNode::operator=(const ASTNode& p_src)
{
    if (this != &p_src) {
        // The qualified call skips a derived clear, so only the base members are reset. Without
        // the self check, the diagnostic would be released before being shared again.
        ASTNode::clear();
        copy_Backwards(p_src);
    }
    return *this;
}

ASTNode::~ASTNode()
{
    release_This();
}

ASTNode* ASTNode::clone() const
{
    return new ASTNode(*this);
}

void ASTNode::clear()
{
    release_This();
    init_This();
}

const String& ASTNode::getClassName() const
{
    return vek_getVariableTypeName(static_cast<const ASTNode*>(nullptr));
}

ASTNodeKindEnum ASTNode::getKind() const
{
    return VEK_AST_NODE_KIND_UNKNOWN;
}

bool_t ASTNode::isExpression() const
{
    const int32_t kind = getKind();
    // The range test comes first because a negative or too large shift is undefined; kind 27, for
    // example, tests bit 27 of the mask.
    return kind >= 0 && kind < VEK_AST_NODE_KIND_EMPTY_STATEMENT && ((VEK_AST_NODE_EXPRESSION_KINDS >> kind) & 1) != 0;
}

void ASTNode::beginJson(IJsonWriter* p_writer) const
{
    p_writer->beginElement("", 0);
}

void ASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "Unknown");
}

void ASTNode::endJson(IJsonWriter* p_writer) const
{
    p_writer->endElement(0);
}

void ASTNode::init_This()
{
    m_parserLogMessage = nullptr;
    m_line = 0;
    m_column = 0;
}

void ASTNode::release_This()
{
    if (m_parserLogMessage != nullptr) {
        m_parserLogMessage->release();
    }
}

void ASTNode::copy_Backwards(const ASTNode& p_src)
{
    m_parserLogMessage = vek_shareASTChild(p_src.m_parserLogMessage);
    m_line = p_src.m_line;
    m_column = p_src.m_column;
}

}  // namespace vek
