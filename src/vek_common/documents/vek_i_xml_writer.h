// Appends XML text to the writer's byte array.
#ifndef VEK_COMMON_DOCUMENTS_VEK_I_XML_WRITER_H
#define VEK_COMMON_DOCUMENTS_VEK_I_XML_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IXmlWriter, in order (vek_operation_lists.h).
#define VEK_I_XML_WRITER_OPERATIONS(X)                                                                         \
    /* A line feed and the indentation first unless the output is empty,                                       \
       then "<" (or "<?" for a declaration) and the name; the start tag stays                                  \
       open for attributes. */                                                                                 \
    X(bool_t, beginElement, (const String& p_name, bool_t p_isDeclaration), (p_name, p_isDeclaration), )       \
    /* Needs an open start tag. */                                                                             \
    X(bool_t, writeAttribute, (const String& p_name, const String& p_value), (p_name, p_value), )              \
    /* Needs an open element. */                                                                               \
    X(bool_t, writeText, (const String& p_text, bool_t p_indent), (p_text, p_indent), )                        \
    /* Each line in double quotes, later lines on lines of their own.                                          \
       p_firstLineBreak points at the text's first line feed (or, without                                      \
       one, its first carriage return), or is null for a one-line text. */                                     \
    X(bool_t, writeQuotedText, (const String& p_text, bool_t p_indent, const char* p_firstLineBreak), (p_text, \
      p_indent, p_firstLineBreak), )                                                                           \
    X(bool_t, writeRaw, (const String& p_text), (p_text), )                                                    \
    /* " />" (or "?>") when the start tag is still open, else the end tag,                                     \
       on a line of its own with p_breakLine. */                                                               \
    X(bool_t, endElement, (bool_t p_breakLine), (p_breakLine), )                                               \
    X(XmlWriterReserved*, getXmlWriterReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(XmlWriterReserved, XmlWriter, CopyablePartSteps)

// The output is the writer's array (getData / setData, also met as
// getOutput / setOutput).
//
// Every operation returns false and writes nothing without an output array.
// Names and attribute values are escaped ('"', '&', '\'', '<', '>'); text
// given to writeText and writeRaw is written as it is. Elements nest four
// blanks per level; the text never ends with a line feed.
class IXmlWriter : public virtual ITextWriter {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_XML_WRITER_CLASS_GUID; }

    VEK_I_XML_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IXmlWriter* vek_createObject<vek::IXmlWriter>()
{
    return vek_createCoreObjectFromSlot<vek::IXmlWriter>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_XML_WRITER, "XmlWriter");
}

#endif
