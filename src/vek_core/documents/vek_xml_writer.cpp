#include "vek_core/documents/vek_xml_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_core/documents/vek_xml_json_scan.h"
#include "vek_core/io/vek_text_output.h"

#include <cstdint>
#include <cstring>

const vek::String& vek_getVariableTypeName(const vek::XmlWriter*)
{
    static const vek::String s_name("XmlWriter");
    return s_name;
}

namespace vek {

namespace {

// The entities of the five escaped characters, each padded to eight bytes
// so that one is copied in one step, and their lengths; kEntityOf maps the
// character (all five are below 64) to its entity.
const char kEntities[5][8] = {"&quot;", "&amp;", "&apos;", "&lt;", "&gt;"};
const uint8_t kEntityLengths[5] = {6, 5, 6, 4, 4};
const uint8_t kEntityOf[64] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 4, 0,
};

// The entity of one of the five escaped characters (nothing else comes here).
inline const char* entityOf(char p_character, size_t& p_length)
{
    const unsigned index = kEntityOf[static_cast<unsigned char>(p_character) & 63];
    p_length = kEntityLengths[index];
    return kEntities[index];
}

// The first of the five escaped characters in [p_from, p_end), or p_end.
inline const char* findEscaped(const char* p_from, const char* p_end)
{
    return vek_findFirstOf(p_from, p_end, '"', '&', '\'', '<', '>');
}

// 1 + the index of the entity of each escaped character, 0 for the rest.
constexpr struct EscapeTable {
    uint8_t m_entity[256];
    constexpr EscapeTable() : m_entity()
    {
        const char escaped[5] = {'"', '&', '\'', '<', '>'};
        for (unsigned i = 0; i < 5; ++i) {
            m_entity[static_cast<unsigned char>(escaped[i])] = static_cast<uint8_t>(i + 1);
        }
    }
} kEscapeTable;

// Texts up to this length are escaped byte by byte straight into the
// output; longer ones run from one escaped character to the next.
const size_t kShortXmlText = 64;

// Escapes [p_text, p_end) into p_to byte by byte from the table; returns
// the end of what it wrote. p_to has room for six bytes a byte and two more.
inline char* escapeXmlBytes(char* p_to, const char* p_text, const char* p_end)
{
    for (const char* p = p_text; p < p_end; ++p) {
        const unsigned entity = kEscapeTable.m_entity[static_cast<unsigned char>(*p)];
        if (entity == 0) {
            *p_to++ = *p;
        } else {
            std::memcpy(p_to, kEntities[entity - 1], 8);
            p_to += kEntityLengths[entity - 1];
        }
    }
    return p_to;
}

// Bytes of a long text escaped in one piece of room.
const size_t kXmlChunk = 160;

// Escapes [p_text, p_text + p_length) through the room that p_output has
// for the whole of it (six bytes a byte and sixteen more): sixteen bytes at
// a time are stored whole and the output moves past those before the first
// escaped character. Returns the number of bytes appended, or, without
// that room, SIZE_MAX having appended nothing.
inline size_t escapeXmlChunk(TextOutput& p_output, const char* p_text, size_t p_length)
{
    char* to = p_output.room(p_length * 6 + 16);
    if (to == nullptr) {
        return SIZE_MAX;
    }
    char* const start = to;
    const char* p = p_text;
    const char* end = p_text + p_length;
#if defined(__SSE2__)
    using namespace xml_json_scan;
    while (end - p >= 16) {
        const __m128i chunk = load16(p);
        const int mask = _mm_movemask_epi8(equalAny(chunk, '"', '&', '\'', '<', '>'));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
        if (mask == 0) {
            p += 16;
            to += 16;
            continue;
        }
        const unsigned clean = static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask)));
        p += clean;
        to += clean;
        const unsigned entity = kEscapeTable.m_entity[static_cast<unsigned char>(*p)];
        std::memcpy(to, kEntities[entity - 1], 8);
        to += kEntityLengths[entity - 1];
        ++p;
    }
#endif
    to = escapeXmlBytes(to, p, end);
    const size_t written = static_cast<size_t>(to - start);
    p_output.advance(written);
    return written;
}

// Escapes from one escaped character to the next, each run and entity
// appended on its own.
size_t appendXmlEscapedByRuns(TextOutput& p_output, const char* p_text, size_t p_length)
{
    const char* end = p_text + p_length;
    const char* run = p_text;
    size_t written = p_length;
    for (const char* p = findEscaped(run, end); p < end; p = findEscaped(run, end)) {
        size_t entityLength = 0;
        const char* entity = entityOf(*p, entityLength);
        p_output.append(run, static_cast<size_t>(p - run));
        p_output.append(entity, entityLength);
        written += entityLength - 1;
        run = p + 1;
    }
    p_output.append(run, static_cast<size_t>(end - run));
    return written;
}

// The long path of appendXmlEscaped, and the short one when the output has
// no room: pieces of kXmlChunk bytes, each through escapeXmlChunk where the
// output has the room for it, else by runs.
[[gnu::noinline]] size_t appendXmlEscapedRuns(TextOutput& p_output, const char* p_text, size_t p_length)
{
    size_t written = 0;
    while (p_length > 0) {
        const size_t piece = p_length < kXmlChunk ? p_length : kXmlChunk;
        size_t pieceWritten = escapeXmlChunk(p_output, p_text, piece);
        if (pieceWritten == SIZE_MAX) {
            pieceWritten = appendXmlEscapedByRuns(p_output, p_text, piece);
        }
        written += pieceWritten;
        p_text += piece;
        p_length -= piece;
    }
    return written;
}

// Appends the bytes with the five characters replaced by their entities;
// the same text as vek_escapeXmlText, without a String in between. Returns
// the number of bytes appended (p_length exactly when nothing was escaped).
inline size_t appendXmlEscaped(TextOutput& p_output, const char* p_text, size_t p_length)
{
    // An entity takes at most six bytes and is copied as eight.
    char* to = p_length <= kShortXmlText ? p_output.room(p_length * 6 + 2) : nullptr;
    if (to == nullptr) {
        return appendXmlEscapedRuns(p_output, p_text, p_length);
    }
    char* const start = to;
    const size_t clean = vek_copyUnmarkedWords(p_text, p_length, to, [](uint64_t p_word) {
        return xml_json_scan::stopMask(p_word, '"', '&', '\'', '<', '>') & xml_json_scan::kHighBits;
    });
    to = escapeXmlBytes(to + clean, p_text + clean, p_text + p_length);
    const size_t written = static_cast<size_t>(to - start);
    p_output.advance(written);
    return written;
}

void escapeXmlInto(const String& p_text, String& p_escaped)
{
    const char* text = p_text.getData();
    const char* end = text + p_text.getLength();
    const char* run = text;
    for (const char* p = findEscaped(run, end); p < end; p = findEscaped(run, end)) {
        size_t entityLength = 0;
        const char* entity = entityOf(*p, entityLength);
        p_escaped.pushBackUTF8SubString(run, static_cast<size_t>(p - run));
        p_escaped.pushBackUTF8SubString(entity, entityLength);
        run = p + 1;
    }
    p_escaped.pushBackUTF8SubString(run, static_cast<size_t>(end - run));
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
}

void XmlWriter::copy_Backwards(const XmlWriter* p_src)
{
    VEK_ASSERT(p_src != NULL);
    TextWriter::copy_Backwards(p_src);
}

void XmlWriter::closePendingStartTag(TextOutput& p_output)
{
    if (!m_startTagOpen) {
        return;
    }
    if (m_declarationOpen) {
        p_output.append("?>", 2);
        m_declarationOpen = 0;
    } else {
        p_output.append('>');
    }
    m_startTagOpen = 0;
}

size_t XmlWriter::indentation() const
{
    return static_cast<size_t>(m_depth) * TEXT_INDENT_STEP_LENGTH;
}

bool_t XmlWriter::beginElement(const String& p_name, bool_t p_isDeclaration)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr) {
        return 0;
    }
    TextOutput text(*output);
    if (output->getSize() != 0) {
        closePendingStartTag(text);
        text.append('\n');
        text.appendBlanks(indentation());
    }
    if (p_isDeclaration) {
        text.append("<?", 2);
    } else {
        text.append('<');
    }
    // Escaping only lengthens a name: the same length means nothing was
    // escaped.
    if (appendXmlEscaped(text, p_name.getData(), p_name.getLength()) == p_name.getLength()) {
        m_openNames.push(p_name.getData(), p_name.getLength());
    } else {
        String escapedName;
        escapeXmlInto(p_name, escapedName);
        m_openNames.push(escapedName.getData(), escapedName.getLength());
    }

    ++m_depth;
    m_startTagOpen = 1;
    m_declarationOpen = p_isDeclaration ? 1 : 0;
    return 1;
}

bool_t XmlWriter::writeAttribute(const String& p_name, const String& p_value)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || !m_startTagOpen || m_depth == 0) {
        return 0;
    }
    TextOutput text(*output);
    text.append(' ');
    appendXmlEscaped(text, p_name.getData(), p_name.getLength());
    text.append("=\"", 2);
    appendXmlEscaped(text, p_value.getData(), p_value.getLength());
    text.append('"');
    return 1;
}

bool_t XmlWriter::writeText(const String& p_text, bool_t p_indent)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || m_depth == 0) {
        return 0;
    }
    TextOutput text(*output);
    closePendingStartTag(text);
    if (p_indent) {
        text.appendBlanks(indentation());
    }
    text.append(p_text);
    return 1;
}

bool_t XmlWriter::writeQuotedText(const String& p_text, bool_t p_indent, const char* p_firstLineBreak)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || m_depth == 0) {
        return 0;
    }
    TextOutput out(*output);
    closePendingStartTag(out);
    const size_t indent = p_indent ? indentation() : 0;
    out.appendBlanks(indent);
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
        out.append('"');
        appendXmlEscaped(out, lineStart, static_cast<size_t>(lineEnd - lineStart));
        out.append("\"\n", 2);
        out.appendBlanks(indent);
        lineStart = lineBreak + 1;
        lineBreak = findLineBreak(lineStart, end);
    }
    out.append('"');
    appendXmlEscaped(out, lineStart, static_cast<size_t>(end - lineStart));
    out.append('"');
    return 1;
}

bool_t XmlWriter::writeRaw(const String& p_text)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr) {
        return 0;
    }
    TextOutput text(*output);
    closePendingStartTag(text);
    text.append(p_text);
    return 1;
}

bool_t XmlWriter::endElement(bool_t p_breakLine)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || m_depth == 0) {
        return 0;
    }
    --m_depth;
    {
        TextOutput text(*output);
        if (m_startTagOpen) {
            if (m_declarationOpen) {
                text.append("?>", 2);
                m_declarationOpen = 0;
            } else {
                text.append(" />", 3);
            }
            m_startTagOpen = 0;
        } else {
            if (p_breakLine) {
                text.append('\n');
                text.appendBlanks(indentation());
            }
            text.append("</", 2);
            text.append(m_openNames.backData(), m_openNames.backLength());
            text.append('>');
        }
    }
    m_openNames.pop();
    return 1;
}

XmlWriterReserved* XmlWriter::getXmlWriterReserved()
{
    return m_xmlWriterReserved;
}

}  // namespace vek
