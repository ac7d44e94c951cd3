// Base of the syntax-tree nodes: position, attached diagnostic, kind and
// the JSON dump protocol.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_NODE_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_NODE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node_kind.h"

namespace vek {
class ASTNode;
class IJsonWriter;
class ParserLogMessage;
}  // namespace vek

// Declares the class-name overload of a node class.
#define VEK_DECLARE_AST_NODE_TYPE_NAME(p_class) \
    namespace vek {                              \
    class p_class;                               \
    }                                            \
    const vek::String& vek_getVariableTypeName(const vek::p_class*);

VEK_DECLARE_AST_NODE_TYPE_NAME(ASTNode)

// The members every node class declares besides its own data.
#define VEK_DECLARE_AST_NODE_MEMBERS(p_class)                \
public:                                                      \
    p_class();                                               \
    p_class(const p_class& p_src);                           \
    p_class& operator=(const p_class& p_src);                \
    ~p_class() override;                                     \
    p_class* clone() const override;                         \
    void clear() override;                                   \
    const String& getClassName() const override;             \
    ASTNodeKindEnum getKind() const override;                \
    void printJson(IJsonWriter* p_writer) const override;    \
    void init_This();                                        \
    void release_This();                                     \
    void copy_Backwards(const p_class& p_src);

namespace vek {

// Reference-counted: a new node has count 0 and one holder. Every node
// pointer a node holds (member or list element) is an owned reference;
// copies share children; nothing points back to a parent. Node lists never
// hold null: a null entry met while printing, copying or releasing ends the
// process.
class ASTNode : public RefCountedData {
public:
    ASTNode();
    ASTNode(const ASTNode& p_src);
    // Clears this node, then copies the source (nothing for self-assignment).
    ASTNode& operator=(const ASTNode& p_src);
    ~ASTNode() override;

    // A new node (count 0) sharing the children of this one.
    ASTNode* clone() const override;
    // The class's own members back to their defaults; a derived class
    // leaves the position and the diagnostic alone.
    virtual void clear();
    // The class name without namespace.
    virtual const String& getClassName() const;
    virtual ASTNodeKindEnum getKind() const;
    // The same without the virtual call: the kind the class stored when the
    // node was made, else getKind's answer.
    ASTNodeKindEnum getStoredKind() const { return m_storedKind != VEK_AST_NODE_KIND_UNKNOWN ? m_storedKind : getKind(); }
    virtual bool_t isExpression() const;
    // Opens the node's unnamed JSON object.
    virtual void beginJson(IJsonWriter* p_writer) const;
    // Writes "kind" and the class's members into the open object.
    virtual void printJson(IJsonWriter* p_writer) const;
    virtual void endJson(IJsonWriter* p_writer) const;

    void init_This();
    void release_This();
    void copy_Backwards(const ASTNode& p_src);

    // Set once by the constructor of a class with a kind of its own; never
    // copied or cleared.
    ASTNodeKindEnum m_storedKind;
    // Owned reference; null when the node carries no diagnostic.
    ParserLogMessage* m_parserLogMessage;
    // Line and column of the node's first token, from 1; 0 = no position.
    uint64_t m_line;
    uint64_t m_column;
};

}  // namespace vek

#endif
