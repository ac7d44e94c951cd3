// The records of a program text parser's grouper and builtin-type tables.
#ifndef VEK_COMMON_LANGUAGE_VEK_GROUPER_DESCRIPTOR_H
#define VEK_COMMON_LANGUAGE_VEK_GROUPER_DESCRIPTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// A pair of texts that enclose a group, such as parentheses or braces.
// Default: empty texts, node kind 0, no block.
class GrouperDescriptor {
public:
    GrouperDescriptor();
    GrouperDescriptor(const String& p_open, const String& p_closed, int32_t p_nodeKind, bool_t p_isBlock);
    GrouperDescriptor(const GrouperDescriptor& p_src);
    GrouperDescriptor& operator=(const GrouperDescriptor& p_src);
    ~GrouperDescriptor() {}

    void init_This();
    void release_This();
    void copy_This(const GrouperDescriptor& p_src);

    String m_open;
    String m_closed;
    // The node kind the group's contents form inside a line: 32 gathers
    // them into an array expression, 0 gives them no node of their own.
    int32_t m_nodeKind;
    // The opening text starts a statement block.
    bool_t m_isBlock;
};

// A builtin type name and the modifiers that may qualify it. Default: an
// empty name and all five flags 1.
class BuiltinTypeSpecifier {
public:
    BuiltinTypeSpecifier();
    BuiltinTypeSpecifier(const String& p_name, bool_t p_allowsUnsigned, bool_t p_allowsSigned, bool_t p_allowsShort,
                         bool_t p_allowsLong, bool_t p_isObjectType);
    BuiltinTypeSpecifier(const BuiltinTypeSpecifier& p_src);
    BuiltinTypeSpecifier& operator=(const BuiltinTypeSpecifier& p_src);
    ~BuiltinTypeSpecifier() {}

    void init_This();
    void release_This();
    void copy_This(const BuiltinTypeSpecifier& p_src);

    String m_name;
    bool_t m_allowsUnsigned;
    bool_t m_allowsSigned;
    bool_t m_allowsShort;
    bool_t m_allowsLong;
    // Stored and copied; no parsing decision reads it.
    bool_t m_isObjectType;
};

}  // namespace vek

#endif
