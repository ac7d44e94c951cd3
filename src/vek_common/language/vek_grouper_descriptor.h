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

inline GrouperDescriptor::GrouperDescriptor() : m_open(), m_closed()
{
    init_This();
}

inline GrouperDescriptor::GrouperDescriptor(const String& p_open, const String& p_closed, int32_t p_nodeKind,
                                     bool_t p_isBlock)
    : m_open(p_open), m_closed(p_closed), m_nodeKind(p_nodeKind), m_isBlock(p_isBlock)
{
}

inline GrouperDescriptor::GrouperDescriptor(const GrouperDescriptor& p_src) : GrouperDescriptor()
{
    copy_This(p_src);
}

inline GrouperDescriptor& GrouperDescriptor::operator=(const GrouperDescriptor& p_src)
{
    if (this != &p_src) {
        release_This();
        copy_This(p_src);
    }
    return *this;
}

inline void GrouperDescriptor::init_This()
{
    m_nodeKind = 0;
    m_isBlock = 0;
}

inline void GrouperDescriptor::release_This()
{
    m_open.clear();
    m_closed.clear();
    init_This();
}

inline void GrouperDescriptor::copy_This(const GrouperDescriptor& p_src)
{
    m_open = p_src.m_open;
    m_closed = p_src.m_closed;
    m_nodeKind = p_src.m_nodeKind;
    m_isBlock = p_src.m_isBlock;
}

inline BuiltinTypeSpecifier::BuiltinTypeSpecifier() : m_name()
{
    init_This();
}

inline BuiltinTypeSpecifier::BuiltinTypeSpecifier(const String& p_name, bool_t p_allowsUnsigned, bool_t p_allowsSigned,
                                           bool_t p_allowsShort, bool_t p_allowsLong, bool_t p_isObjectType)
    : m_name(p_name),
      m_allowsUnsigned(p_allowsUnsigned),
      m_allowsSigned(p_allowsSigned),
      m_allowsShort(p_allowsShort),
      m_allowsLong(p_allowsLong),
      m_isObjectType(p_isObjectType)
{
}

inline BuiltinTypeSpecifier::BuiltinTypeSpecifier(const BuiltinTypeSpecifier& p_src) : BuiltinTypeSpecifier()
{
    copy_This(p_src);
}

inline BuiltinTypeSpecifier& BuiltinTypeSpecifier::operator=(const BuiltinTypeSpecifier& p_src)
{
    if (this != &p_src) {
        release_This();
        copy_This(p_src);
    }
    return *this;
}

inline void BuiltinTypeSpecifier::init_This()
{
    m_allowsUnsigned = 1;
    m_allowsSigned = 1;
    m_allowsShort = 1;
    m_allowsLong = 1;
    m_isObjectType = 1;
}

inline void BuiltinTypeSpecifier::release_This()
{
    m_name.clear();
    init_This();
}

inline void BuiltinTypeSpecifier::copy_This(const BuiltinTypeSpecifier& p_src)
{
    m_name = p_src.m_name;
    m_allowsUnsigned = p_src.m_allowsUnsigned;
    m_allowsSigned = p_src.m_allowsSigned;
    m_allowsShort = p_src.m_allowsShort;
    m_allowsLong = p_src.m_allowsLong;
    m_isObjectType = p_src.m_isObjectType;
}

}  // namespace vek

#endif
