// Steps the node classes share: releasing and sharing children, walking
// node lists, and writing members to a JSON writer. The syntax tree logs
// under the common module's name.
#ifndef VEK_LANGUAGE_SYNTAX_VEK_AST_NODE_STEPS_H
#define VEK_LANGUAGE_SYNTAX_VEK_AST_NODE_STEPS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/documents/vek_i_json_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/syntax/vek_ast_node.h"

// A null list entry: the broken invariant, reported for p_function.
#define VEK_AST_CHECK_ENTRY(p_node, p_function)                              \
    do {                                                                     \
        if ((p_node) == nullptr) {                                           \
            vek_assertionFailed("common", (p_function), "node != NULL");     \
        }                                                                    \
    } while (0)

// Gives up one reference on a child, when there is one. Releases made while
// a node is being destroyed wait on this thread's list and are made by the
// outermost call, one after the other: destroying a tree takes no stack in
// proportion to its depth.
void vek_releaseASTChild(vek::ASTNode* p_child);

// The child with one more reference (null stays null).
template <typename T>
inline T* vek_shareASTChild(T* p_child)
{
    if (p_child != nullptr) {
        p_child->addRef();
    }
    return p_child;
}

// Releases every element in order, then empties the list.
template <typename T>
inline void vek_releaseASTList(vek::List<T*>& p_list, const char* p_function)
{
    for (auto it = p_list.begin(); it != p_list.end(); ++it) {
        VEK_AST_CHECK_ENTRY(*it, p_function);
        vek_releaseASTChild(*it);
    }
    p_list.clear();
}

// Appends every element of the source with one more reference, in order.
template <typename T>
inline void vek_copyASTList(vek::List<T*>& p_destination, const vek::List<T*>& p_source, const char* p_function)
{
    for (auto it = p_source.begin(); it != p_source.end(); ++it) {
        VEK_AST_CHECK_ENTRY(*it, p_function);
        (*it)->addRef();
        p_destination.pushBack(*it);
    }
}

// The dump. Called on a writer, the helpers below write to it; while a node
// is dumped they note the writes instead, and its children are dumped one
// after the other from this thread's list of pending writes: a dump takes no
// stack in proportion to the depth of the tree.

// One value member: quoted unless p_raw, on a line of its own.
void vek_printASTValue(vek::IJsonWriter* p_writer, const char* p_key, const vek::String& p_value, bool_t p_raw);

// A quoted string member.
inline void vek_printASTString(vek::IJsonWriter* p_writer, const char* p_key, const vek::String& p_value)
{
    vek_printASTValue(p_writer, p_key, p_value, 0);
}

// A flag as the quoted word "true" or "false".
inline void vek_printASTFlag(vek::IJsonWriter* p_writer, const char* p_key, bool_t p_value)
{
    vek_printASTValue(p_writer, p_key, p_value ? "true" : "false", 0);
}

// An unquoted decimal number.
inline void vek_printASTUnsigned(vek::IJsonWriter* p_writer, const char* p_key, uint64_t p_value)
{
    vek::String text;
    text.assignFormat("%llu", static_cast<unsigned long long>(p_value));
    vek_printASTValue(p_writer, p_key, text, 1);
}

inline void vek_printASTSigned(vek::IJsonWriter* p_writer, const char* p_key, int32_t p_value)
{
    vek::String text;
    text.assignFormat("%d", p_value);
    vek_printASTValue(p_writer, p_key, text, 1);
}

// A child as a named object, empty when the child is absent.
void vek_printASTChild(vek::IJsonWriter* p_writer, const char* p_key, const vek::ASTNode* p_child);

// A node list as a named array of unnamed objects; a null entry is the
// broken invariant, reported for p_function.
void vek_printASTList(vek::IJsonWriter* p_writer, const char* p_key, const vek::List<vek::ASTNode*>& p_list,
                      const char* p_function);

// The same, each entry's members written by p_print, given p_context,
// instead of its own printJson (a list of nodes the tree holds in full
// elsewhere).
void vek_printASTListWith(vek::IJsonWriter* p_writer, const char* p_key, const vek::List<vek::ASTNode*>& p_list,
                          const char* p_function, void (*p_print)(vek::IJsonWriter*, const vek::ASTNode*, void*),
                          void* p_context);

// A child as a named object whose members p_print writes instead of its
// own printJson; empty when the child is absent.
void vek_printASTChildWith(vek::IJsonWriter* p_writer, const char* p_key, const vek::ASTNode* p_child,
                           void (*p_print)(vek::IJsonWriter*, const vek::ASTNode*));

// Defines, at file scope, the members every node class has in the same
// form: the class-name overload, construction, copy, assignment,
// destruction, clone, clear, getClassName and getKind.
#define VEK_DEFINE_AST_NODE_MEMBERS(p_class, p_kind)                                  \
    const vek::String& vek_getVariableTypeName(const vek::p_class*)                   \
    {                                                                                 \
        static const vek::String s_name(#p_class);                                    \
        return s_name;                                                                \
    }                                                                                 \
    vek::p_class::p_class() : vek::ASTNode()                                          \
    {                                                                                 \
        m_storedKind = vek::p_kind;                                                   \
        init_This();                                                                  \
    }                                                                                 \
    vek::p_class::p_class(const vek::p_class& p_src) : vek::p_class()                 \
    {                                                                                 \
        copy_Backwards(p_src);                                                        \
    }                                                                                 \
    vek::p_class& vek::p_class::operator=(const vek::p_class& p_src)                  \
    {                                                                                 \
        if (this != &p_src) {                                                         \
            /* The source may be a child that clear destroys: copy it first. */       \
            const p_class source(p_src);                                              \
            p_class::clear();                                                         \
            ASTNode::clear();                                                         \
            copy_Backwards(source);                                                   \
        }                                                                             \
        return *this;                                                                 \
    }                                                                                 \
    vek::p_class::~p_class()                                                          \
    {                                                                                 \
        release_This();                                                               \
    }                                                                                 \
    vek::p_class* vek::p_class::clone() const                                         \
    {                                                                                 \
        return new p_class(*this);                                                    \
    }                                                                                 \
    void vek::p_class::clear()                                                        \
    {                                                                                 \
        release_This();                                                               \
        init_This();                                                                  \
    }                                                                                 \
    const vek::String& vek::p_class::getClassName() const                             \
    {                                                                                 \
        return vek_getVariableTypeName(static_cast<const vek::p_class*>(nullptr));    \
    }                                                                                 \
    vek::ASTNodeKindEnum vek::p_class::getKind() const                                \
    {                                                                                 \
        return vek::p_kind;                                                           \
    }

#endif
