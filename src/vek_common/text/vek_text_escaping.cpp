/*
 * Escapes and unescapes XML and JSON text with one pair of routines driven by tables built at
 * compile time. escapeText looks up each byte in slots; unescapeText stops at the format's lead
 * character and compares the escapes in turn. The public functions only choose the table. Working
 * byte by byte keeps multi-byte UTF-8 sequences whole, because the characters replaced are all
 * ASCII.
 */
#include "vek_common/text/vek_text_escaping.h"

#include <initializer_list>

namespace {

// length must match text without its terminator, as both the copying and the comparing rely on it.
struct Escape {
    const char* text;
    size_t length;
    char character;
};

// The escapes of one format, in the order unescaping tries them, and for each
// byte value 1 + the index of its escape (0: copied as it is).
struct EscapeSet {
    // JSON fills all seven places. One more escape needs a larger array, or the constant no longer
    // compiles.
    Escape escapes[7];
    size_t count;
    char lead;
    uint8_t slots[256];
};

constexpr EscapeSet makeEscapeSet(std::initializer_list<Escape> p_escapes, char p_lead)
{
    EscapeSet set{};
    set.lead = p_lead;
    for (const Escape& escape : p_escapes) {
        set.escapes[set.count] = escape;
        // The added 1 keeps 0 free for "no escape": '<', the second XML escape, gets slot 2 and is
        // read back from escapes[1].
        set.slots[static_cast<unsigned char>(escape.character)] = static_cast<uint8_t>(set.count + 1);
        ++set.count;
    }
    return set;
}

constexpr EscapeSet XML_ESCAPES = makeEscapeSet(
    {{"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}}, '&');

constexpr EscapeSet JSON_ESCAPES = makeEscapeSet({{"\\b", 2, '\b'},
                                                  {"\\f", 2, '\f'},
                                                  {"\\n", 2, '\n'},
                                                  {"\\r", 2, '\r'},
                                                  {"\\t", 2, '\t'},
                                                  {"\\\"", 2, '"'},
                                                  {"\\\\", 2, '\\'}},
                                                 '\\');

// Copies in to out, replacing escaped characters; runs between them are
// appended in one piece.
void escapeText(const EscapeSet& p_set, const vek::String& p_in, vek::String& p_out)
{
    // Clearing the output would wipe the input here, so a copy is read instead.
    if (&p_in == &p_out) {
        vek::String copy(p_in);
        escapeText(p_set, copy, p_out);
        return;
    }
    p_out.clear();
    const char* data = p_in.getData();
    size_t length = p_in.getLength();
    size_t runStart = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t slot = p_set.slots[static_cast<unsigned char>(data[i])];
        if (slot == 0) {
            continue;
        }
        const Escape* escape = &p_set.escapes[slot - 1];
        // For "a<b" this appends "a" and then "&lt;"; the "b" follows after the loop.
        p_out.pushBackUTF8SubString(data + runStart, i - runStart);
        p_out.pushBackUTF8SubString(escape->text, escape->length);
        runStart = i + 1;
    }
    p_out.pushBackUTF8SubString(data + runStart, length - runStart);
}

// Copies in to out, replacing each escape that lies wholly within the text;
// scanning resumes after a replaced escape.
void unescapeText(const EscapeSet& p_set, const vek::String& p_in, vek::String& p_out)
{
    if (&p_in == &p_out) {
        vek::String copy(p_in);
        unescapeText(p_set, copy, p_out);
        return;
    }
    p_out.clear();
    const char* data = p_in.getData();
    size_t length = p_in.getLength();
    size_t runStart = 0;
    size_t i = 0;
    while (i < length) {
        if (data[i] != p_set.lead) {
            ++i;
            continue;
        }
        const Escape* found = nullptr;
        for (size_t e = 0; e < p_set.count; ++e) {
            const Escape& escape = p_set.escapes[e];
            // The length is compared first, so an escape cut off by the end of the text is not
            // read past it.
            if (escape.length <= length - i && std::memcmp(data + i, escape.text, escape.length) == 0) {
                found = &escape;
                break;
            }
        }
        if (found == nullptr) {
            // runStart stays put, so an unknown sequence is copied with the run around it.
            ++i;
            continue;
        }
        p_out.pushBackUTF8SubString(data + runStart, i - runStart);
        p_out.pushBackAsciiCharacter(found->character);
        // Skips the whole escape, so its result is not read again: "&amp;lt;" becomes "&lt;", not
        // "<".
        i += found->length;
        runStart = i;
    }
    p_out.pushBackUTF8SubString(data + runStart, length - runStart);
}

}  // namespace

void vek_escapeXmlText(const vek::String& p_in, vek::String& p_out)
{
    escapeText(XML_ESCAPES, p_in, p_out);
}

void vek_unescapeXmlText(const vek::String& p_in, vek::String& p_out)
{
    unescapeText(XML_ESCAPES, p_in, p_out);
}

void vek_escapeJsonText(const vek::String& p_in, vek::String& p_out)
{
    escapeText(JSON_ESCAPES, p_in, p_out);
}

void vek_unescapeJsonText(const vek::String& p_in, vek::String& p_out)
{
    unescapeText(JSON_ESCAPES, p_in, p_out);
}
