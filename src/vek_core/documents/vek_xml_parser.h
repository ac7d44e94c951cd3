// Reads UTF-8 XML text into a tree of XmlElement nodes.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_PARSER_H
#define VEK_CORE_DOCUMENTS_VEK_XML_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/documents/vek_xml_element.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/parsing/vek_text_parser.h"

namespace vek {
class XmlParser;
}  // namespace vek

// "XmlParser", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::XmlParser*);

namespace vek {

class XmlParser;

class XmlParserCoreReserved final : public CopyableObjectPartReserved<XmlParser, XmlParserReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// A small scanner, not a conforming XML processor: it knows start tags, end
// tags, self-closing tags, "<?...?>" declarations, attributes in double
// quotes and character data. Entities stay as written. Only the blank
// separates the parts of a tag. Mismatched end tags are not errors: an
// unclosed element extends to the end of the input and a foreign end tag
// becomes a child flagged as an end tag. Each element keeps the last
// non-empty run of text before one of its tags.
//
// A comment, a CDATA section or another "<!" declaration (a document type)
// is an element without attributes or children, named by its opening
// ("!--", "![CDATA[", "!DOCTYPE"), whose text is what it encloses as
// written: up to "-->", up to "]]>", or up to the ">" outside quoted
// literals and the internal subset. One that does not end runs to the end
// of the input. A "<?" declaration ended with ">" alone is an open element
// like a start tag.
//
// The tree holds views into the input bytes and copies none. Nesting is
// limited to VEK_XML_MAX_DEPTH open elements (comments, CDATA sections and
// document types open none): deeper input stops the parse, which then fails.
// A byte that starts no UTF-8 character also stops it (the elements
// completed before stay; parse still succeeds). Both are logged and added
// to the log messages with their position.
class XmlParser : public TextParser, public IXmlParser {
public:
    static constexpr uint32_t VEK_XML_MAX_DEPTH = 512;

    XmlParser();
    ~XmlParser() override;

    VEK_OBJECT_IDENTITY(XmlParser)
    // init_Backwards: no root. release_Backwards drops the reference on the root.
    VEK_OBJECT_CLEARING(XmlParser)
    // copy_Backwards copies the TextParser part; the tree is never copied.
    VEK_OBJECT_COPYING(XmlParser)

    // ITextParser: replaces the tree; false without input or when the
    // nesting limit was passed.
    bool_t parse() override;

    // IXmlParser.
    XmlElement* getRootElement() override;
    XmlParserReserved* getXmlParserReserved() override;

private:
    // Scans from p_cursor to the next complete element and returns it with
    // one reference for the caller, or null; sets p_done when the input is
    // used up or the scan had to stop, and p_closed (returning null) when it
    // met p_parent's end tag. p_parent is null at the top level.
    struct OpenElement;
    XmlElement* parseElement(const char*& p_cursor, const char* p_end, bool_t& p_done, OpenElement* p_parent,
                             bool_t& p_closed);
    // The same for a comment, CDATA section or declaration from p_start
    // (the "!" after "<"): the element, or null after a byte that starts no
    // UTF-8 character.
    XmlElement* parseMarkup(const char* p_start, const char*& p_cursor, const char* p_end, bool_t& p_done);
    // The first p_terminator at or past p_at; else p_end, or the start of
    // the character the input cuts. Null after a byte that starts no UTF-8
    // character (reported).
    const char* findTerminator(const char* p_at, const char* p_end, const char* p_terminator, size_t p_length);
    // The same for the ">" that ends a "<!" declaration: past quoted
    // literals and a "[...]" internal subset with its comments and
    // processing instructions.
    const char* findDeclarationEnd(const char* p_at, const char* p_end);
    // Past the character at p_at (not ASCII): p_at itself when the input
    // cuts it, null for a byte that starts none (reported).
    const char* skipCharacter(const char* p_at, const char* p_end);
    // Logs the stop at p_at, adds it to the log messages and ends the scan.
    void reportError(const char* p_at, int32_t p_code, const char* p_message);

    XmlElement* m_root;
    XmlParserReserved* m_xmlParserReserved;
    // Scan state of the running parse.
    const char* m_begin;
    const char* m_end;
    uint32_t m_depth;
    bool_t m_depthExceeded;
    // Completed children of the open elements, each with its reference,
    // innermost element's last.
    Array<XmlElement*> m_completedChildren;
};

}  // namespace vek

#endif
