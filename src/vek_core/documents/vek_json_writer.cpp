#include "vek_core/documents/vek_json_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_core/documents/vek_xml_json_scan.h"
#include "vek_core/io/vek_text_output.h"

#include <cstring>

const vek::String& vek_getVariableTypeName(const vek::JsonWriter*)
{
    static const vek::String s_name("JsonWriter");
    return s_name;
}

namespace vek {

namespace {

// The letter that follows the backslash for one of the seven escaped bytes,
// or 0.
constexpr char escapeLetterOf(char p_character)
{
    switch (p_character) {
        case '\b':
            return 'b';
        case '\f':
            return 'f';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\t':
            return 't';
        case '"':
            return '"';
        case '\\':
            return '\\';
        default:
            return 0;
    }
}

// The first byte in [p_from, p_end) that may need escaping (a control
// byte, a double quote or a backslash), or p_end.
inline const char* findEscapeCandidate(const char* p_from, const char* p_end)
{
    return vek_findControlOrFirstOf(p_from, p_end, '"', '\\');
}

// escapeLetterOf for every byte.
constexpr struct EscapeLetters {
    char m_letter[256];
    constexpr EscapeLetters() : m_letter()
    {
        for (unsigned i = 0; i < 256; ++i) {
            m_letter[i] = escapeLetterOf(static_cast<char>(i));
        }
    }
} kEscapeLetters;

// Texts up to this length are escaped byte by byte straight into the
// output; longer ones run from one escape candidate to the next.
const size_t kShortJsonText = 64;

// The long path of appendJsonEscaped, and the short one when the output
// has no room.
[[gnu::noinline]] size_t appendJsonEscapedRuns(TextOutput& p_output, const char* p_text, size_t p_length)
{
    const char* end = p_text + p_length;
    const char* run = p_text;
    size_t written = p_length;
    for (const char* p = findEscapeCandidate(p_text, end); p < end; p = findEscapeCandidate(p + 1, end)) {
        char letter = escapeLetterOf(*p);
        if (letter != 0) {
            p_output.append(run, static_cast<size_t>(p - run));
            const char pair[2] = {'\\', letter};
            p_output.append(pair, 2);
            run = p + 1;
            ++written;
        }
    }
    p_output.append(run, static_cast<size_t>(end - run));
    return written;
}

// Appends the bytes escaped as vek_escapeJsonText does; returns the number
// of bytes appended.
inline size_t appendJsonEscaped(TextOutput& p_output, const char* p_text, size_t p_length)
{
    char* to = p_length <= kShortJsonText ? p_output.room(p_length * 2) : nullptr;
    if (to == nullptr) {
        return appendJsonEscapedRuns(p_output, p_text, p_length);
    }
    char* const start = to;
    const size_t clean = vek_copyUnmarkedWords(p_text, p_length, to, [](uint64_t p_word) {
        using namespace xml_json_scan;
        const uint64_t control = (p_word - kOnes * 0x20) & ~p_word;
        return (stopMask(p_word, '"', '\\') | control) & kHighBits;
    });
    to += clean;
    const char* end = p_text + p_length;
    for (const char* p = p_text + clean; p < end; ++p) {
        const char letter = kEscapeLetters.m_letter[static_cast<unsigned char>(*p)];
        if (letter == 0) {
            *to++ = *p;
        } else {
            to[0] = '\\';
            to[1] = letter;
            to += 2;
        }
    }
    const size_t written = static_cast<size_t>(to - start);
    p_output.advance(written);
    return written;
}

// Writes a name as "name": and returns the length of the escaped name.
inline size_t appendName(TextOutput& p_output, const String& p_name)
{
    p_output.append('"');
    size_t length = appendJsonEscaped(p_output, p_name.getData(), p_name.getLength());
    p_output.append("\":", 2);
    return length;
}

}  // namespace

JsonWriter::JsonWriter()
    : TextWriter(),
      m_depth(0),
      m_singleLine(0),
      m_pendingSeparator(0),
      m_arrayFlags(),
      m_memberFlags(),
      m_jsonWriterReserved(nullptr)
{
    m_jsonWriterReserved = new JsonWriterCoreReserved(this);
    init_Backwards();
}

JsonWriter::~JsonWriter()
{
    release_Backwards();
    m_jsonWriterReserved->destroy();
    m_jsonWriterReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(JsonWriter, TextWriter, IJsonWriter, VEK_JSON_WRITER_CLASS_GUID)
VEK_DEFINE_OBJECT_COPYING(JsonWriter)

// Unlike the bases' clear, the output array stays attached: only the Object
// part of the bases is cleared (the text writer base itself holds nothing
// else).
void JsonWriter::clear()
{
    release_Backwards();
    Object::clear();
    init_Backwards();
}

void JsonWriter::init_Backwards()
{
    m_depth = 0;
    m_singleLine = 0;
    m_pendingSeparator = 0;
}

void JsonWriter::release_Backwards()
{
    m_arrayFlags.clear();
    m_memberFlags.clear();
}

void JsonWriter::copy_Backwards(const JsonWriter* p_src)
{
    VEK_ASSERT(p_src != NULL);
    TextWriter::copy_Backwards(p_src);
}

size_t JsonWriter::indentation() const
{
    const int32_t levels = m_depth < VEK_MAX_INDENT_LEVELS ? m_depth : VEK_MAX_INDENT_LEVELS;
    return static_cast<size_t>(levels) * TEXT_INDENT_STEP_LENGTH;
}

bool_t JsonWriter::beginElement(const String& p_name, bool_t p_isArray)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr) {
        return 0;
    }
    TextOutput text(*output);
    if (output->getSize() != 0) {
        if (m_pendingSeparator) {
            m_pendingSeparator = 0;
            text.append(", ", 2);
        } else if (m_depth > 0 && m_memberFlags.m_data[m_memberFlags.getSize() - 1] == 1) {
            text.append(", ", 2);
        }
        text.append('\n');
        text.appendBlanks(indentation());
    }
    if (m_depth == 0 || m_arrayFlags.m_data[m_arrayFlags.getSize() - 1] == 0) {
        appendName(text, p_name);
    }
    text.append(p_isArray ? '[' : '{');

    ++m_depth;
    m_singleLine = 1;
    pushFlags(0, p_isArray ? 1 : 0);
    return 1;
}

bool_t JsonWriter::endElement(bool_t p_isArray)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || m_depth <= 0) {
        return 0;
    }
    --m_depth;
    const char closing = p_isArray ? ']' : '}';
    {
        TextOutput text(*output);
        if (m_singleLine) {
            text.append(closing);
            m_singleLine = 0;
        } else {
            text.append('\n');
            text.appendBlanks(indentation());
            text.append(closing);
        }
    }
    m_pendingSeparator = 1;
    popFlags();
    if (m_depth > 0) {
        m_memberFlags.m_data[m_memberFlags.getSize() - 1] = 1;
    }
    return 1;
}

bool_t JsonWriter::writeValue(const String& p_name, const String& p_value, bool_t p_raw, bool_t p_newLine)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || (!p_newLine && !m_singleLine) || m_depth <= 0) {
        return 0;
    }
    TextOutput text(*output);
    unsigned char& memberFlag = m_memberFlags.m_data[m_memberFlags.getSize() - 1];
    if (memberFlag == 1) {
        text.append(", ", 2);
    } else {
        memberFlag = 1;
    }
    if (p_newLine) {
        text.append('\n');
        text.appendBlanks(indentation());
    }
    size_t nameLength = appendName(text, p_name);

    const char* value = p_value.getData();
    const char* end = value + p_value.getLength();
    if (p_raw) {
        text.append(value, p_value.getLength());
        return 1;
    }
    const char* lineFeed = static_cast<const char*>(std::memchr(value, '\n', p_value.getLength()));
    if (lineFeed == nullptr) {
        text.append('"');
        appendJsonEscaped(text, value, p_value.getLength());
        text.append('"');
        return 1;
    }
    // An array of the lines, continuation lines under the first one's text.
    size_t continuation = indentation() + nameLength + 4;
    text.append("[\"", 2);
    const char* lineStart = value;
    for (;;) {
        const char* lineBreak = static_cast<const char*>(std::memchr(lineStart, '\n', static_cast<size_t>(end - lineStart)));
        if (lineBreak == nullptr) {
            lineBreak = static_cast<const char*>(std::memchr(lineStart, '\r', static_cast<size_t>(end - lineStart)));
        }
        if (lineBreak == nullptr) {
            break;
        }
        const char* lineEnd = lineBreak;
        if (*lineBreak == '\n' && lineEnd > lineStart && lineEnd[-1] == '\r') {
            --lineEnd;
        }
        appendJsonEscaped(text, lineStart, static_cast<size_t>(lineEnd - lineStart));
        text.append("\",\n", 3);
        text.appendBlanks(continuation);
        text.append('"');
        lineStart = lineBreak + 1;
    }
    appendJsonEscaped(text, lineStart, static_cast<size_t>(end - lineStart));
    text.append("\"]", 2);
    return 1;
}

bool_t JsonWriter::writeText(const String& p_text, bool_t p_indent)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr || m_depth <= 0) {
        return 0;
    }
    m_singleLine = 0;
    TextOutput text(*output);
    if (p_indent) {
        text.appendBlanks(indentation());
    }
    appendJsonEscaped(text, p_text.getData(), p_text.getLength());
    return 1;
}

bool_t JsonWriter::writeRaw(const String& p_text)
{
    Array<unsigned char>* output = m_data;
    if (output == nullptr) {
        return 0;
    }
    m_singleLine = 0;
    appendOutput(*output, p_text);
    return 1;
}

// The two flag stacks only grow, so that an element that opens and closes
// at the same depth again and again moves no memory.
void JsonWriter::pushFlags(unsigned char p_member, unsigned char p_array)
{
    if (m_memberFlags.getStorageMode() != ARRAY_STORAGE_GROW_ONLY) {
        m_memberFlags.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        m_arrayFlags.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    }
    m_memberFlags.pushBack(p_member);
    m_arrayFlags.pushBack(p_array);
}

void JsonWriter::popFlags()
{
    m_arrayFlags.resize(m_arrayFlags.getSize() - 1);
    m_memberFlags.resize(m_memberFlags.getSize() - 1);
}

JsonWriterReserved* JsonWriter::getJsonWriterReserved()
{
    return m_jsonWriterReserved;
}

}  // namespace vek
