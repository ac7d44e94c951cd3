// Appends XML text to a byte array: elements, attributes, text.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_WRITER_H
#define VEK_CORE_DOCUMENTS_VEK_XML_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/documents/vek_i_xml_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_text_output.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {
class XmlWriter;
}  // namespace vek

// "XmlWriter", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::XmlWriter*);

namespace vek {

class XmlWriter;

class XmlWriterCoreReserved final : public CopyableObjectPartReserved<XmlWriter, XmlWriterReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Keeps the names of the open elements (escaped, innermost last), their
// number (four blanks of indentation each) and whether the last start tag
// still lacks its ">". The caller decides the order of everything; the
// writer never checks that all elements were closed.
class XmlWriter : public TextWriter, public IXmlWriter {
public:
    XmlWriter();
    ~XmlWriter() override;

    VEK_OBJECT_IDENTITY(XmlWriter)
    // init_Backwards: no open element, no open start tag. release_Backwards
    // forgets the open names and the indentation.
    VEK_OBJECT_CLEARING(XmlWriter)
    // copy_Backwards copies the TextWriter part; the open elements are not
    // copied.
    VEK_OBJECT_COPYING(XmlWriter)

    // IXmlWriter.
    bool_t beginElement(const String& p_name, bool_t p_isDeclaration) override;
    bool_t writeAttribute(const String& p_name, const String& p_value) override;
    bool_t writeText(const String& p_text, bool_t p_indent) override;
    bool_t writeQuotedText(const String& p_text, bool_t p_indent, const char* p_firstLineBreak) override;
    bool_t writeRaw(const String& p_text) override;
    bool_t endElement(bool_t p_breakLine) override;
    XmlWriterReserved* getXmlWriterReserved() override;

private:
    // Appends "?>" or ">" when a start tag is still open.
    void closePendingStartTag(TextOutput& p_output);
    // Four blanks per open element.
    size_t indentation() const;

    TextNameStack m_openNames;
    uint32_t m_depth;
    bool_t m_startTagOpen;
    bool_t m_declarationOpen;
    XmlWriterReserved* m_xmlWriterReserved;
};

}  // namespace vek

#endif
