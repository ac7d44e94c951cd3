#include "vek_core/documents/vek_xml_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_core/io/vek_text_output.h"

#include <cstring>

const vek::String& vek_getVariableTypeName(const vek::XmlWriter*)
{
    static const vek::String s_name("XmlWriter");
    return s_name;
}

namespace vek {

namespace {

// The entity of one of the five escaped characters, or null.
inline const char* entityOf(char p_character, size_t& p_length)
{
    switch (p_character) {
        case '"':
            p_length = 6;
            return "&quot;";
        case '&':
            p_length = 5;
            return "&amp;";
        case '\'':
            p_length = 6;
            return "&apos;";
        case '<':
            p_length = 4;
            return "&lt;";
        case '>':
            p_length = 4;
            return "&gt;";
        default:
            return nullptr;
    }
}

// Appends the bytes with the five characters replaced by their entities;
// the same text as vek_escapeXmlText, without a String in between.
void appendXmlEscaped(Array<unsigned char>& p_output, const char* p_text, size_t p_length)
{
    const char* end = p_text + p_length;
    const char* run = p_text;
    for (const char* p = p_text; p < end; ++p) {
        size_t entityLength = 0;
        const char* entity = entityOf(*p, entityLength);
        if (entity != nullptr) {
            appendOutput(p_output, run, static_cast<size_t>(p - run));
            appendOutput(p_output, entity, entityLength);
            run = p + 1;
        }
    }
    appendOutput(p_output, run, static_cast<size_t>(end - run));
}

void escapeXmlInto(const String& p_text, String& p_escaped)
{
    const char* text = p_text.getData();
    size_t length = p_text.getLength();
    const char* run = text;
    for (const char* p = text; p < text + length; ++p) {
        size_t entityLength = 0;
        const char* entity = entityOf(*p, entityLength);
        if (entity != nullptr) {
            p_escaped.pushBackUTF8SubString(run, static_cast<size_t>(p - run));
            p_escaped.pushBackUTF8SubString(entity, entityLength);
            run = p + 1;
        }
    }
    p_escaped.pushBackUTF8SubString(run, static_cast<size_t>(text + length - run));
}

// Removes one step of four blanks; the text stays NUL-terminated.
void shortenIndentation(String& p_indentation)
{
    uint64_t size = p_indentation.getSize() - TEXT_INDENT_STEP_LENGTH;
    p_indentation.resize(size);
    p_indentation.getData()[size - 1] = 0;
}

// The next line feed in [p_from, p_end), or without one the next carriage
// return; null when there is neither.
const char* findLineBreak(const char* p_from, const char* p_end)
{
    size_t count = static_cast<size_t>(p_end - p_from);
    const void* lineFeed = std::memchr(p_from, '\n', count);
    if (lineFeed != nullptr) {
        return static_cast<const char*>(lineFeed);
    }
    return static_cast<const char*>(std::memchr(p_from, '\r', count));
}

}  // namespace

XmlWriter::XmlWriter()
    : TextWriter(),
      m_openNames(),
      m_depth(0),
      m_indentation(),
      m_startTagOpen(0),
      m_declarationOpen(0),
      m_xmlWriterReserved(nullptr)
{
    m_xmlWriterReserved = new XmlWriterCoreReserved(this);
    init_Backwards();
}

XmlWriter::~XmlWriter()
{
    release_Backwards();
    m_xmlWriterReserved->destroy();
    m_xmlWriterReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(XmlWriter, TextWriter, IXmlWriter, VEK_XML_WRITER_CLASS_GUID)
VEK_DEFINE_OBJECT_COPYING(XmlWriter)

// Unlike the bases' clear, the output array stays attached: only the Object
// part of the bases is cleared (the text writer base itself holds nothing
// else).
void XmlWriter::clear()
{
    release_Backwards();
    Object::clear();
    init_Backwards();
}

void XmlWriter::init_Backwards()
{
    m_depth = 0;
    m_startTagOpen = 0;
    m_declarationOpen = 0;
}

void XmlWriter::release_Backwards()
{
    m_openNames.clear();
    m_indentation.clear();
}

void XmlWriter::copy_Backwards(const XmlWriter* p_src)
{
    VEK_ASSERT(p_src != NULL);
    TextWriter::copy_Backwards(p_src);
}

void XmlWriter::closePendingStartTag(Array<unsigned char>& p_output)
{
    if (!m_startTagOpen) {
        return;
    }
    if (m_declarationOpen) {
        appendOutput(p_output, "?>", 2);
        m_declarationOpen = 0;
    } else {
        appendOutput(p_output, ">", 1);
    }
    m_startTagOpen = 0;
}

bool_t XmlWriter::beginElement(const String& p_name, bool_t p_isDeclaration)
{
    Array<unsigned char>* output = getData(0);
    if (output == nullptr) {
        return 0;
    }
    if (output->getSize() != 0) {
        closePendingStartTag(*output);
        appendOutput(*output, "\n", 1);
        appendOutput(*output, m_indentation);
    }
    if (p_isDeclaration) {
        appendOutput(*output, "<?", 2);
    } else {
        appendOutput(*output, "<", 1);
    }
    String escapedName;
    escapeXmlInto(p_name, escapedName);
    appendOutput(*output, escapedName);

    ++m_depth;
    m_startTagOpen = 1;
    m_declarationOpen = p_isDeclaration ? 1 : 0;
    m_indentation.pushBackUTF8SubString(TEXT_INDENT_STEP, TEXT_INDENT_STEP_LENGTH);
    m_openNames.pushBack(escapedName);
    return 1;
}

bool_t XmlWriter::writeAttribute(const String& p_name, const String& p_value)
{
    Array<unsigned char>* output = getData(0);
    if (output == nullptr || !m_startTagOpen || m_depth == 0) {
        return 0;
    }
    appendOutput(*output, " ", 1);
    appendXmlEscaped(*output, p_name.getData(), p_name.getLength());
    appendOutput(*output, "=\"", 2);
    appendXmlEscaped(*output, p_value.getData(), p_value.getLength());
    appendOutput(*output, "\"", 1);
    return 1;
}

bool_t XmlWriter::writeText(const String& p_text, bool_t p_indent)
{
    Array<unsigned char>* output = getData(0);
    if (output == nullptr || m_depth == 0) {
        return 0;
    }
    closePendingStartTag(*output);
    if (p_indent) {
        appendOutput(*output, m_indentation);
    }
    appendOutput(*output, p_text);
    return 1;
}

bool_t XmlWriter::writeQuotedText(const String& p_text, bool_t p_indent, const char* p_firstLineBreak)
{
    Array<unsigned char>* output = getData(0);
    if (output == nullptr || m_depth == 0) {
        return 0;
    }
    closePendingStartTag(*output);
    if (p_indent) {
        appendOutput(*output, m_indentation);
    }
    const char* text = p_text.getData();
    const char* end = text + p_text.getLength();
    // A break position outside the text cannot be used: the text's own
    // first break is taken instead.
    const char* lineBreak = p_firstLineBreak;
    if (lineBreak != nullptr && (lineBreak < text || lineBreak >= end)) {
        lineBreak = findLineBreak(text, end);
    }
    const char* lineStart = text;
    while (lineBreak != nullptr) {
        const char* lineEnd = lineBreak;
        if (*lineBreak == '\n' && lineEnd > lineStart && lineEnd[-1] == '\r') {
            --lineEnd;
        }
        appendOutput(*output, "\"", 1);
        appendXmlEscaped(*output, lineStart, static_cast<size_t>(lineEnd - lineStart));
        appendOutput(*output, "\"\n", 2);
        if (p_indent) {
            appendOutput(*output, m_indentation);
        }
        lineStart = lineBreak + 1;
        lineBreak = findLineBreak(lineStart, end);
    }
    appendOutput(*output, "\"", 1);
    appendXmlEscaped(*output, lineStart, static_cast<size_t>(end - lineStart));
    appendOutput(*output, "\"", 1);
    return 1;
}

bool_t XmlWriter::writeRaw(const String& p_text)
{
    Array<unsigned char>* output = getData(0);
    if (output == nullptr) {
        return 0;
    }
    closePendingStartTag(*output);
    appendOutput(*output, p_text);
    return 1;
}

bool_t XmlWriter::endElement(bool_t p_breakLine)
{
    Array<unsigned char>* output = getData(0);
    if (output == nullptr || m_depth == 0) {
        return 0;
    }
    --m_depth;
    shortenIndentation(m_indentation);
    if (m_startTagOpen) {
        if (m_declarationOpen) {
            appendOutput(*output, "?>", 2);
            m_declarationOpen = 0;
        } else {
            appendOutput(*output, " />", 3);
        }
        m_startTagOpen = 0;
    } else {
        if (p_breakLine) {
            appendOutput(*output, "\n", 1);
            appendOutput(*output, m_indentation);
        }
        appendOutput(*output, "</", 2);
        appendOutput(*output, m_openNames.back());
        appendOutput(*output, ">", 1);
    }
    m_openNames.popBack();
    return 1;
}

XmlWriterReserved* XmlWriter::getXmlWriterReserved()
{
    return m_xmlWriterReserved;
}

}  // namespace vek
