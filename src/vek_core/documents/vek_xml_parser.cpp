/*
 * Builds an element tree in one forward pass over the bytes that getData() returns. parse() sets
 * up the scan state and calls parseElement() until the input is used up, hanging each result under
 * a root element that has no name. parseElement() calls itself for the content of an open element
 * and hands "<!" constructs to parseMarkup(), which finds their end through findTerminator() and
 * findDeclarationEnd(). A cursor passed by reference carries the position between these calls, and
 * a shared done flag unwinds the recursion when the input ends or an error stops the scan. Names,
 * texts and attribute values are views, so the input must outlive the tree.
 */
#include "vek_core/documents/vek_xml_parser.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_core/documents/vek_xml_json_arena.h"
#include "vek_core/documents/vek_xml_json_diagnostic.h"
#include "vek_core/documents/vek_xml_json_scan.h"

#include <cstring>

const vek::String& vek_getVariableTypeName(const vek::XmlParser*)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const vek::String s_name("XmlParser");
    return s_name;
}

namespace vek {

namespace {

// Scanner states inside a tag.
enum class TagState { TAG_NAME, ATTRIBUTE_NAME, BEFORE_VALUE, VALUE };

const char kXmlUtf8Error[] = "Not a valid utf-8 format. Unable to parse xml";

// Copies no bytes. p_start must not lie past p_end, since the difference is cast to an unsigned
// length.
inline WrappedString viewOf(const char* p_start, const char* p_end)
{
    return WrappedString(p_start, static_cast<size_t>(p_end - p_start));
}

inline bool_t startsWith(const char* p_at, const char* p_end, const char* p_prefix, size_t p_length)
{
    // The length is tested first, so that memcmp does not read past p_end when fewer than p_length
    // bytes are left.
    return static_cast<size_t>(p_end - p_at) >= p_length && std::memcmp(p_at, p_prefix, p_length) == 0 ? 1 : 0;
}

// Whether the scan stopped on an ASCII byte (a terminator it looked for),
// not at the end of the input or at a character the input cuts.
inline bool_t stoppedOnAscii(const char* p_stop, const char* p_end)
{
    return p_stop < p_end && static_cast<unsigned char>(*p_stop) < 0x80 ? 1 : 0;
}

}  // namespace

XmlParser::XmlParser()
    : TextParser(),
      m_root(nullptr),
      m_xmlParserReserved(nullptr),
      m_begin(nullptr),
      m_end(nullptr),
      m_depth(0),
      m_depthExceeded(0),
      m_completedChildren()
{
    m_completedChildren.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    m_xmlParserReserved = new XmlParserCoreReserved(this);
    init_Backwards();
}

XmlParser::~XmlParser()
{
    release_Backwards();
    // The reserved part is given up through its own destroy(), not with delete.
    m_xmlParserReserved->destroy();
    m_xmlParserReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(XmlParser, TextParser, IXmlParser, VEK_XML_PARSER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(XmlParser, TextParser)
VEK_DEFINE_OBJECT_COPYING(XmlParser)

void XmlParser::init_Backwards()
{
    m_root = nullptr;
}

void XmlParser::release_Backwards()
{
    // parse() and the destructor both come here. Clearing the pointer makes a second call
    // harmless, and a parser that has not parsed yet has nothing to release.
    if (m_root != nullptr) {
        m_root->release();
        m_root = nullptr;
    }
}

void XmlParser::copy_Backwards(const XmlParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    TextParser::copy_Backwards(p_src);
}

XmlElement* XmlParser::getRootElement()
{
    // No reference is added for the caller. The result is null before the first parse and after a
    // parse without input, and the next parse() releases the tree it points to.
    return m_root;
}

XmlParserReserved* XmlParser::getXmlParserReserved()
{
    return m_xmlParserReserved;
}

bool_t XmlParser::parse()
{
    // The whole tree is cut from one arena; the previous tree, released
    // in its scope, leaves its pages to it.
    DocumentArena::Scope arenaScope;
    // The old tree goes before the input is checked, so a parse without input leaves no root
    // rather than a stale one.
    release_Backwards();
    clearLogMessages();
    Array<unsigned char>* input = getData();
    if (input == nullptr) {
        VEK_LOG_WARN("Unable to parse. Input data is NULL");
        return 0;
    }
    // This root stands for the document, not for its outermost tag: for "<?xml?><a>" both the
    // declaration and "a" become its children.
    m_root = new XmlElement();
    const char* cursor = reinterpret_cast<const char*>(input->getData());
    const char* end = cursor + input->getSize();
    // Both ends of the input are kept for reportError(), which hands them on together with the
    // place of the error.
    m_begin = cursor;
    m_end = end;
    m_depth = 0;
    m_depthExceeded = 0;
    // Empty input skips the loop and succeeds with a root that has no children.
    bool_t done = cursor == end ? 1 : 0;
    while (!done) {
        bool_t closed = 0;
        XmlElement* element = parseElement(cursor, end, done, nullptr, closed);
        if (element != nullptr) {
            m_root->pushBack(element->getName(), element);
            // The reference that parseElement() returned is dropped once the root has the element.
            element->release();
        }
    }
    // After a failure for depth the root stays set and holds what was built up to that point.
    return m_depthExceeded ? 0 : 1;
}

void XmlParser::reportError(const char* p_at, int32_t p_code, const char* p_message)
{
    // This records the error and leaves the scan state alone. Each caller has to end the scan
    // itself, by setting the done flag or by returning null to a method that does.
    vek_addTextParseError(*this, m_begin, m_end, p_at, p_code, p_message);
}

// The element whose children are being scanned, its name, and the text
// its children found last: the element's own text when it ends (set once,
// while the element is still in the cache).
struct XmlParser::OpenElement {
    XmlElement* m_element;
    WrappedString m_name;
    WrappedString m_text;
};

// One call handles one tag and, for an open element, all of its content through recursion. It
// passes over the text before the tag, tries the short ways out ("<!" and the parent's plain end
// tag), scans the tag with a small state machine, then collects children. p_cursor is written just
// before a return, while cur does the moving.
XmlElement* XmlParser::parseElement(const char*& p_cursor, const char* p_end, bool_t& p_done, OpenElement* p_parent,
                                     bool_t& p_closed)
{
    const char* cur = p_cursor;

    // Text up to the next "<": kept for the parent, skipped at the top level.
    const char* textStart = cur;
    for (;;) {
        cur = vek_findScanStop(cur, p_end, '<');
        if (cur >= p_end) {
            p_cursor = p_end;
            p_done = 1;
            return nullptr;
        }
        unsigned char c = static_cast<unsigned char>(*cur);
        if (c < 0x80) {
            if (c == '<') {
                break;
            }
            // A stop on some other ASCII byte is just stepped over; "<" alone ends the text.
            ++cur;
            continue;
        }
        uint32_t length = static_cast<uint32_t>(vek_utf8LengthAt(cur, p_end));
        if (length == 0) {
            VEK_LOG_WARN("%s", kXmlUtf8Error);
            reportError(cur, VEK_TEXT_ERROR_INVALID_UTF8, kXmlUtf8Error);
            p_cursor = p_end;
            p_done = 1;
            return nullptr;
        }
        // A character cut off by the end of the input ends the scan quietly, unlike an invalid
        // byte, which is reported.
        if (length > static_cast<size_t>(p_end - cur)) {
            p_cursor = p_end;
            p_done = 1;
            return nullptr;
        }
        cur += length;
    }
    // A later run replaces an earlier one, and white space counts: in "<a>hi<b/> </a>" the text of
    // "a" is first "hi" and ends up as a single blank. An empty run leaves the earlier text in
    // place.
    if (p_parent != nullptr && cur > textStart) {
        p_parent->m_text = viewOf(textStart, cur);
    }
    ++cur;
    if (cur < p_end && *cur == '!') {
        return parseMarkup(cur, p_cursor, p_end, p_done);
    }
    // The parent's own end tag in its plain form ("</name>") closes it at
    // once; any other end tag takes the scan below.
    if (p_parent != nullptr && cur < p_end && *cur == '/') {
        // This way out creates no element for the end tag. A name must be present and be followed
        // directly by ">", so "</a >" and "</>" go through the full scan.
        const char* nameEnd = vek_findScanStop(cur + 1, p_end, ' ', '?', '>', '/');
        if (nameEnd < p_end && *nameEnd == '>' && nameEnd > cur + 1 && viewOf(cur + 1, nameEnd) == p_parent->m_name) {
            cur = nameEnd + 1;
            if (cur >= p_end) {
                p_done = 1;
            }
            p_cursor = cur;
            p_closed = 1;
            return nullptr;
        }
    }

    XmlElement* element = new XmlElement();
    TagState state = TagState::TAG_NAME;
    // The character that closes a tag without content. It becomes "?" once the tag proves to be a
    // declaration, so a "/" inside "<?...?>" is then ordinary.
    char closeCharacter = '/';
    // The open token (name, attribute name or value) starts here; null when
    // none is open.
    const char* token = nullptr;
    WrappedString attributeName;
    bool_t selfClosing = 0;

    for (;;) {
        // Characters that only extend the open token (or are skipped before
        // a value) go at word speed.
        if (state == TagState::VALUE) {
            // The close character is not looked for here, so the "/" in "a/b" stays part of the
            // value.
            cur = vek_findScanStop(cur, p_end, '"', '>');
        } else if (state == TagState::TAG_NAME) {
            // With no token open the scan must not jump ahead: the first character of the name has
            // to be seen below to set the token.
            if (token != nullptr) {
                cur = vek_findScanStop(cur, p_end, ' ', '?', '>', closeCharacter);
            }
        } else if (state == TagState::ATTRIBUTE_NAME) {
            if (token != nullptr) {
                cur = vek_findScanStop(cur, p_end, '=', ' ', '>', closeCharacter);
            }
        } else {
            cur = vek_findScanStop(cur, p_end, '"', '>', closeCharacter);
        }
        if (cur >= p_end) {
            // Cut inside the tag: the element as far as it came.
            p_cursor = p_end;
            p_done = 1;
            return element;
        }
        unsigned char c = static_cast<unsigned char>(*cur);
        if (c >= 0x80) {
            uint32_t length = static_cast<uint32_t>(vek_utf8LengthAt(cur, p_end));
            if (length == 0) {
                VEK_LOG_WARN("%s", kXmlUtf8Error);
                reportError(cur, VEK_TEXT_ERROR_INVALID_UTF8, kXmlUtf8Error);
                element->release();
                p_cursor = p_end;
                p_done = 1;
                return nullptr;
            }
            if (length > static_cast<size_t>(p_end - cur)) {
                p_cursor = p_end;
                p_done = 1;
                return element;
            }
            // Never a delimiter: it extends the open token (skipped before a value).
            if (token == nullptr && state != TagState::BEFORE_VALUE) {
                token = cur;
            }
            cur += length;
            continue;
        }
        bool_t startTagComplete = 0;
        switch (state) {
            case TagState::TAG_NAME:
                if (c == ' ') {
                    if (token != nullptr) {
                        element->setName(viewOf(token, cur));
                        token = nullptr;
                    }
                    state = TagState::ATTRIBUTE_NAME;
                } else if (c == '?' && !element->isDeclaration()) {
                    element->setDeclaration(1);
                    closeCharacter = '?';
                    token = nullptr;
                } else if (c == '>') {
                    if (token != nullptr) {
                        element->setName(viewOf(token, cur));
                        token = nullptr;
                    }
                    startTagComplete = 1;
                } else if (c == static_cast<unsigned char>(closeCharacter)) {
                    if (token != nullptr) {
                        element->setName(viewOf(token, cur));
                        token = nullptr;
                    }
                    // The name is stored just above, so its length tells the two uses of "/"
                    // apart. In "<br/>" the name is already "br" and the tag closes itself; in
                    // "</br>" it is still empty, so the element is flagged as an end tag and the
                    // name follows.
                    if (element->getName().getLength() != 0) {
                        selfClosing = 1;
                    } else {
                        element->setEndTag(1);
                    }
                } else if (token == nullptr) {
                    token = cur;
                }
                break;
            case TagState::ATTRIBUTE_NAME:
                if (c == '=' || c == ' ' || c == '>' || c == static_cast<unsigned char>(closeCharacter)) {
                    if (token != nullptr) {
                        // The name is kept while blanks are skipped, so in 'a = "1"' the "=" still
                        // finds "a". A name that gets no quoted value is not inserted.
                        attributeName = viewOf(token, cur);
                        token = nullptr;
                    }
                    if (c == '=') {
                        state = TagState::BEFORE_VALUE;
                    } else if (c == '>') {
                        startTagComplete = 1;
                    } else if (c != ' ') {
                        selfClosing = 1;
                    }
                } else if (token == nullptr) {
                    token = cur;
                }
                break;
            case TagState::BEFORE_VALUE:
                if (c == '"') {
                    // The value starts after the quote. For an empty value the closing quote comes
                    // next and the view has length zero.
                    token = cur + 1;
                    state = TagState::VALUE;
                } else if (c == '>') {
                    startTagComplete = 1;
                } else if (c == static_cast<unsigned char>(closeCharacter)) {
                    selfClosing = 1;
                }
                break;
            case TagState::VALUE:
                if (c == '"') {
                    element->m_attributes.insert(attributeName, viewOf(token, cur));
                    token = nullptr;
                    state = TagState::ATTRIBUTE_NAME;
                } else if (c == '>') {
                    // A ">" before the closing quote ends the tag, and the unfinished attribute is
                    // dropped.
                    token = nullptr;
                    startTagComplete = 1;
                }
                break;
        }
        ++cur;

        if (selfClosing) {
            // Past the close character and one more character (the ">").
            if (cur < p_end) {
                uint32_t length = static_cast<uint32_t>(vek_utf8LengthAt(cur, p_end));
                if (length == 0) {
                    VEK_LOG_WARN("%s", kXmlUtf8Error);
                    reportError(cur, VEK_TEXT_ERROR_INVALID_UTF8, kXmlUtf8Error);
                    element->release();
                    p_cursor = p_end;
                    p_done = 1;
                    return nullptr;
                }
                // The step covers a whole UTF-8 character, so the cursor cannot land inside one; a
                // character cut by the input moves it to the end.
                cur = length > static_cast<size_t>(p_end - cur) ? p_end : cur + length;
            }
            if (cur >= p_end) {
                p_done = 1;
            }
            p_cursor = cur;
            return element;
        }
        if (startTagComplete) {
            break;
        }
    }

    if (cur >= p_end) {
        p_done = 1;
    }
    // An end tag has no content, and after the last byte there is none to read, so neither one
    // opens a level.
    if (element->isEndTag() || p_done) {
        p_cursor = cur;
        return element;
    }
    // Tested before the level is counted: with 512 elements open, the next one that would take
    // children is refused, while self-closing tags still pass. The limit also bounds the
    // recursion.
    if (m_depth >= VEK_XML_MAX_DEPTH) {
        String message = String::format("Nesting deeper than %u elements. Unable to parse xml", VEK_XML_MAX_DEPTH);
        VEK_LOG_WARN("%s", message.getData());
        reportError(cur - 1, VEK_TEXT_ERROR_TOO_DEEP, message.getData());
        m_depthExceeded = 1;
        element->release();
        p_cursor = p_end;
        p_done = 1;
        return nullptr;
    }

    // The children, up to the element's own end tag. They wait on the
    // stack of completed children and join the element together when it
    // ends, so that its children map is made in one piece.
    ++m_depth;
    // All open elements share one stack, so each remembers where its own part begins, as an index
    // because the array may move while it grows. For "<a><b/><c><d/></c></a>", "c" starts at 1,
    // above "b"; it takes "d", cuts the stack back to 1 and is then pushed by "a".
    const size_t firstChild = m_completedChildren.getSize();
    OpenElement open = {element, element->getName(), WrappedString()};
    for (;;) {
        bool_t closed = 0;
        XmlElement* child = parseElement(cur, p_end, p_done, &open, closed);
        if (closed) {
            break;
        }
        if (child != nullptr) {
            // Reached by end tags that missed the quick check, such as "</a >". An end tag with
            // another name falls through and is kept as a child.
            if (child->isEndTag() && child->getName() == open.m_name) {
                child->release();
                break;
            }
            m_completedChildren.pushBack(child);
        }
        // Tested after the push, because a call can return an element and set the done flag
        // together.
        if (p_done) {
            break;
        }
    }
    if (open.m_text.getLength() != 0) {
        element->setText(open.m_text);
    }
    element->adoptChildren(m_completedChildren.getData() + firstChild, m_completedChildren.getSize() - firstChild);
    // The entries are dropped without a release, since their references went to the element with
    // adoptChildren().
    m_completedChildren.resize(firstChild);
    --m_depth;
    p_cursor = cur;
    return element;
}

const char* XmlParser::skipCharacter(const char* p_at, const char* p_end)
{
    size_t length = vek_utf8LengthAt(p_at, p_end);
    if (length == 0) {
        VEK_LOG_WARN("%s", kXmlUtf8Error);
        reportError(p_at, VEK_TEXT_ERROR_INVALID_UTF8, kXmlUtf8Error);
        return nullptr;
    }
    // Returning p_at unchanged marks a cut character, so callers must compare the result with what
    // they passed or they would loop forever.
    return length > static_cast<size_t>(p_end - p_at) ? p_at : p_at + length;
}

const char* XmlParser::findTerminator(const char* p_at, const char* p_end, const char* p_terminator, size_t p_length)
{
    const char* cur = p_at;
    for (;;) {
        cur = vek_findScanStop(cur, p_end, p_terminator[0]);
        if (cur >= p_end) {
            return p_end;
        }
        if (static_cast<unsigned char>(*cur) >= 0x80) {
            const char* next = skipCharacter(cur, p_end);
            if (next == nullptr || next == cur) {
                return next;
            }
            cur = next;
            continue;
        }
        if (startsWith(cur, p_end, p_terminator, p_length)) {
            return cur;
        }
        // Advances by one byte, not by the terminator's length, so overlapping starts are found:
        // in "--->" the first dash fails and the second one matches "-->".
        ++cur;
    }
}

// Tracks bracket depth and jumps over quoted literals, comments and processing instructions whole.
// In '<!DOCTYPE a [<!ENTITY b ">">]>' the quoted ">" is skipped, the next one is passed because a
// bracket is open, and the last one, after "]", is returned.
const char* XmlParser::findDeclarationEnd(const char* p_at, const char* p_end)
{
    const char* cur = p_at;
    uint32_t brackets = 0;
    for (;;) {
        cur = vek_findScanStop(cur, p_end, '>', '"', '\'', '[', ']', '<');
        if (cur >= p_end) {
            return p_end;
        }
        char c = *cur;
        if (static_cast<unsigned char>(c) >= 0x80) {
            const char* next = skipCharacter(cur, p_end);
            if (next == nullptr || next == cur) {
                return next;
            }
            cur = next;
            continue;
        }
        // A literal, or a comment or processing instruction of the
        // internal subset, that does not end ends the declaration with it.
        const char* close = cur;
        // By default the scan steps over the one byte it stopped on; the branches below move close
        // to the end of a longer construct.
        size_t closeLength = 1;
        if (c == '>') {
            if (brackets == 0) {
                return cur;
            }
        } else if (c == '"' || c == '\'') {
            const char quote[1] = {c};
            close = findTerminator(cur + 1, p_end, quote, 1);
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            // Stops at zero, because an unsigned wrap would leave the count non-zero and no later
            // ">" could end the declaration.
            brackets -= brackets != 0 ? 1 : 0;
        } else if (brackets != 0 && startsWith(cur, p_end, "<!--", 4)) {
            // The search starts after the opening, so that its dashes cannot count as part of
            // "-->".
            close = findTerminator(cur + 4, p_end, "-->", 3);
            closeLength = 3;
        } else if (brackets != 0 && startsWith(cur, p_end, "<?", 2)) {
            close = findTerminator(cur + 2, p_end, "?>", 2);
            closeLength = 2;
        }
        if (close == nullptr || !stoppedOnAscii(close, p_end)) {
            return close;
        }
        cur = close + closeLength;
    }
}

// For "<!--a-->" p_start is at "!", nameEnd at "a" and bodyEnd at the first closing dash. That
// gives the name "!--", the text "a" and a cursor three bytes past bodyEnd.
XmlElement* XmlParser::parseMarkup(const char* p_start, const char*& p_cursor, const char* p_end, bool_t& p_done)
{
    const char* nameEnd = nullptr;
    const char* bodyEnd = nullptr;
    size_t closeLength = 3;
    if (startsWith(p_start, p_end, "!--", 3)) {
        nameEnd = p_start + 3;
        bodyEnd = findTerminator(nameEnd, p_end, "-->", 3);
    } else if (startsWith(p_start, p_end, "![CDATA[", 8)) {
        nameEnd = p_start + 8;
        bodyEnd = findTerminator(nameEnd, p_end, "]]>", 3);
    } else {
        // The keyword runs up to white space, "[" or ">".
        nameEnd = p_start + 1;
        for (;;) {
            nameEnd = vek_findScanStop(nameEnd, p_end, ' ', '\t', '\n', '\r', '[', '>');
            if (stoppedOnAscii(nameEnd, p_end) || nameEnd >= p_end) {
                break;
            }
            const char* next = skipCharacter(nameEnd, p_end);
            if (next == nullptr) {
                p_cursor = p_end;
                p_done = 1;
                return nullptr;
            }
            if (next == nameEnd) {
                break;
            }
            nameEnd = next;
        }
        // When the input ends or is cut inside the keyword there is no body to search, so the body
        // is left empty.
        bodyEnd = stoppedOnAscii(nameEnd, p_end) ? findDeclarationEnd(nameEnd, p_end) : nameEnd;
        closeLength = 1;
    }
    // The invalid byte was already reported by skipCharacter(). No element exists yet, so there is
    // nothing to release.
    if (bodyEnd == nullptr) {
        p_cursor = p_end;
        p_done = 1;
        return nullptr;
    }
    XmlElement* element = new XmlElement();
    element->setName(viewOf(p_start, nameEnd));
    if (bodyEnd > nameEnd) {
        element->setText(viewOf(nameEnd, bodyEnd));
    }
    // Without a terminator the rest of the input counts as used, including a cut character at its
    // end, and the done flag follows from that.
    p_cursor = stoppedOnAscii(bodyEnd, p_end) ? bodyEnd + closeLength : p_end;
    if (p_cursor >= p_end) {
        p_done = 1;
    }
    return element;
}

}  // namespace vek
