/*
 * Gives two table records their construction, copying, assignment and reset. Both follow one
 * scheme: init_This sets the plain fields, release_This also empties the strings, and copy_This
 * copies every field. The default and copy constructors and the assignment operators are built
 * from these three.
 */
#include "vek_common/language/vek_grouper_descriptor.h"

namespace vek {

GrouperDescriptor::GrouperDescriptor() : m_open(), m_closed()
{
    init_This();
}

GrouperDescriptor::GrouperDescriptor(const String& p_open, const String& p_closed, int32_t p_nodeKind,
                                     bool_t p_isBlock)
    : m_open(p_open), m_closed(p_closed), m_nodeKind(p_nodeKind), m_isBlock(p_isBlock)
{
}

// Delegates to the default constructor, so the plain fields hold defined values before copy_This
// replaces them.
GrouperDescriptor::GrouperDescriptor(const GrouperDescriptor& p_src) : GrouperDescriptor()
{
    copy_This(p_src);
}

GrouperDescriptor& GrouperDescriptor::operator=(const GrouperDescriptor& p_src)
{
    // Without this check, self-assignment would clear the texts that copy_This is about to read.
    if (this != &p_src) {
        release_This();
        copy_This(p_src);
    }
    return *this;
}

// Leaves the texts alone: they are already empty in the default constructor, and release_This
// clears them first.
void GrouperDescriptor::init_This()
{
    m_nodeKind = 0;
    m_isBlock = 0;
}

void GrouperDescriptor::release_This()
{
    m_open.clear();
    m_closed.clear();
    init_This();
}

void GrouperDescriptor::copy_This(const GrouperDescriptor& p_src)
{
    m_open = p_src.m_open;
    m_closed = p_src.m_closed;
    m_nodeKind = p_src.m_nodeKind;
    m_isBlock = p_src.m_isBlock;
}

BuiltinTypeSpecifier::BuiltinTypeSpecifier() : m_name()
{
    init_This();
}

BuiltinTypeSpecifier::BuiltinTypeSpecifier(const String& p_name, bool_t p_allowsUnsigned, bool_t p_allowsSigned,
                                           bool_t p_allowsShort, bool_t p_allowsLong, bool_t p_isObjectType)
    : m_name(p_name),
      m_allowsUnsigned(p_allowsUnsigned),
      m_allowsSigned(p_allowsSigned),
      m_allowsShort(p_allowsShort),
      m_allowsLong(p_allowsLong),
      m_isObjectType(p_isObjectType)
{
}

BuiltinTypeSpecifier::BuiltinTypeSpecifier(const BuiltinTypeSpecifier& p_src) : BuiltinTypeSpecifier()
{
    copy_This(p_src);
}

BuiltinTypeSpecifier& BuiltinTypeSpecifier::operator=(const BuiltinTypeSpecifier& p_src)
{
    if (this != &p_src) {
        release_This();
        copy_This(p_src);
    }
    return *this;
}

// Flags start at 1, not 0 as in GrouperDescriptor, so a default or released record permits every
// modifier.
void BuiltinTypeSpecifier::init_This()
{
    m_allowsUnsigned = 1;
    m_allowsSigned = 1;
    m_allowsShort = 1;
    m_allowsLong = 1;
    m_isObjectType = 1;
}

void BuiltinTypeSpecifier::release_This()
{
    m_name.clear();
    init_This();
}

// A new field has to be added here too, or copied and assigned records would not receive its
// value.
void BuiltinTypeSpecifier::copy_This(const BuiltinTypeSpecifier& p_src)
{
    m_name = p_src.m_name;
    m_allowsUnsigned = p_src.m_allowsUnsigned;
    m_allowsSigned = p_src.m_allowsSigned;
    m_allowsShort = p_src.m_allowsShort;
    m_allowsLong = p_src.m_allowsLong;
    m_isObjectType = p_src.m_isObjectType;
}

}  // namespace vek
