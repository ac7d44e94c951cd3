// String: searching, splitting, replacing, wildcards, case and enclosed text.
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

#include <cctype>
#include <cstdlib>

namespace vek {

namespace {

// Searches, splits, replaces and matches text by bytes, not by code points. The split and replace
// methods first ask a find method for a position and then cut or move bytes around it; when
// nothing is found they return 0 and leave their outputs untouched. m_size includes the
// terminating NUL, so the text length is m_size - 1 throughout. A method whose output may be the
// string itself works from a copy. The functions for enclosed text pair an opening character with
// its matching closing one and hand the content on to the split and range parsing.
inline bool isOpeningBracket(char p_character)
{
    return p_character == '(' || p_character == '[' || p_character == '{';
}

inline bool isClosingBracket(char p_character)
{
    return p_character == ')' || p_character == ']' || p_character == '}';
}

// Forward: text inside brackets is skipped; a closing bracket is found at
// the depth it returns to, an opening one never.
bool findOutsideBrackets(const char* p_data, size_t p_length, char p_character, size_t& p_position)
{
    // One counter serves all three bracket kinds, so "(" can be closed by "]". In "f(a,b),c" a
    // search for a comma passes the one at 3, where the depth is 1, and returns 6.
    uint32_t depth = 0;
    for (size_t i = 0; i < p_length; ++i) {
        char c = p_data[i];
        if (isOpeningBracket(c)) {
            ++depth;
        } else if (isClosingBracket(c)) {
            if (depth == 0) {
                if (c == p_character) {
                    p_position = i;
                    return true;
                }
                // An unmatched closing bracket is skipped without lowering the depth, which is
                // unsigned and would wrap.
                continue;
            }
            --depth;
        }
        if (c == p_character && depth == 0) {
            p_position = i;
            return true;
        }
    }
    return false;
}

// The mirror image, from the last character to the first.
bool findOutsideBracketsFromEnd(const char* p_data, size_t p_length, char p_character, size_t& p_position)
{
    uint32_t depth = 0;
    // The test comes before the decrement, so the body sees p_length - 1 down to 0 and an empty
    // range ends at once.
    for (size_t i = p_length; i-- > 0;) {
        char c = p_data[i];
        if (isClosingBracket(c)) {
            ++depth;
        } else if (isOpeningBracket(c)) {
            // Read backwards, an opening bracket ends a group. At depth 0 it has no partner, so it
            // can be the match itself but must not lower the depth.
            if (depth == 0) {
                if (c == p_character) {
                    p_position = i;
                    return true;
                }
                continue;
            }
            --depth;
        }
        if (c == p_character && depth == 0) {
            p_position = i;
            return true;
        }
    }
    return false;
}

// Leftmost occurrence of a byte range in another.
const char* findBytes(const char* p_data, size_t p_length, const char* p_search, size_t p_searchLength)
{
    // An empty piece matches at the start, which lets "**" in a wildcard pattern act like a single
    // star.
    if (p_searchLength == 0) {
        return p_data;
    }
    if (p_searchLength > p_length) {
        return nullptr;
    }
    return static_cast<const char*>(memmem(p_data, p_length, p_search, p_searchLength));
}

// Position of the closing character that matches the opening one at
// p_opening, or -1.
ptrdiff_t findMatchingClosing(const char* p_data, size_t p_length, size_t p_opening, char p_openingCharacter,
                              char p_closingCharacter)
{
    // Counts only the two given characters, starting behind the opening one: in "a(b(c)d)" with
    // p_opening 1, the inner pair raises and lowers the depth and the result is 7.
    uint32_t depth = 0;
    for (size_t i = p_opening + 1; i < p_length; ++i) {
        char c = p_data[i];
        // The closing character is tested first, so when both characters are the same, as with
        // quotes, the next occurrence is the match.
        if (c == p_closingCharacter) {
            if (depth == 0) {
                return static_cast<ptrdiff_t>(i);
            }
            --depth;
        } else if (c == p_openingCharacter) {
            ++depth;
        }
    }
    return -1;
}

}  // namespace

bool_t String::findCharacterOutsideBrackets(char p_character, bool_t p_fromEnd, size_t& p_position) const
{
    size_t length = m_size - 1;
    return p_fromEnd ? findOutsideBracketsFromEnd(m_data, length, p_character, p_position)
                     : findOutsideBrackets(m_data, length, p_character, p_position);
}

// Overwrites one byte, the first match or the last with p_fromEnd; the length does not change.
bool_t String::replaceCharacter(char p_search, char p_replacement, bool_t p_fromEnd, bool_t p_matchBrackets)
{
    size_t position;
    if (!findCharacter(p_search, p_fromEnd, p_matchBrackets, position)) {
        return 0;
    }
    m_data[position] = p_replacement;
    return 1;
}

// Finds the first occurrence, or the last one with p_fromEnd. An empty search text is found at 0
// going forward and at the end of the text going backward. p_position is written only on success.
bool_t String::findString(const String& p_text, bool_t p_fromEnd, size_t& p_position) const
{
    size_t length = m_size - 1;
    size_t searchLength = p_text.m_size - 1;
    if (searchLength > length) {
        return 0;
    }
    if (!p_fromEnd) {
        // NUL-terminated search: it ends at an embedded NUL.
        const char* found = std::strstr(m_data, p_text.m_data);
        if (found == nullptr) {
            return 0;
        }
        p_position = static_cast<size_t>(found - m_data);
        return 1;
    }
    if (searchLength == 0) {
        p_position = length;
        return 1;
    }
    const char first = p_text.m_data[0];
    // Starts at the last place where the search text still fits: length 5 and search length 2 give
    // 3 as the first index. The first byte is compared before memcmp to pass over most mismatches
    // cheaply.
    for (size_t i = length - searchLength + 1; i-- > 0;) {
        if (m_data[i] == first && std::memcmp(m_data + i, p_text.m_data, searchLength) == 0) {
            p_position = i;
            return 1;
        }
    }
    return 0;
}

bool_t String::splitAtString(const String& p_separator, String* p_before, String* p_after, bool_t p_fromEnd) const
{
    size_t position;
    if (!findString(p_separator, p_fromEnd, position)) {
        return 0;
    }
    // Writing one output would destroy the bytes the other is still to be cut from, so a copy is
    // split instead. The copy is a new object, so the recursion goes one level deep.
    if (p_before == this || p_after == this) {
        String copy(*this);
        return copy.splitAtString(p_separator, p_before, p_after, p_fromEnd);
    }
    // Taken before any output is written, since p_separator may be the same string as p_before.
    size_t end = position + p_separator.m_size - 1;
    if (p_before != nullptr) {
        p_before->assign(m_data, position);
    }
    if (p_after != nullptr) {
        p_after->assign(m_data + end, m_size - 1 - end);
    }
    return 1;
}

// Replaces a single occurrence. For "abcd" with "bc" replaced by "xyz", the position is 1 and the
// tail is 5 - 1 - 2 = 2 bytes, "d" and the NUL; the size grows to 6 and the tail moves from 3 to
// 4.
bool_t String::replaceString(const String& p_search, const String& p_replacement, bool_t p_fromEnd)
{
    // The buffer is resized and shifted below, so a replacement that lives in it must be copied
    // first.
    if (&p_replacement == this) {
        String copy(p_replacement);
        return replaceString(p_search, copy, p_fromEnd);
    }
    size_t position;
    if (!findString(p_search, p_fromEnd, position)) {
        return 0;
    }
    // Both lengths are read before the resize; p_search may be this string, and it is not read
    // again afterwards.
    size_t searchLength = p_search.m_size - 1;
    size_t replacementLength = p_replacement.m_size - 1;
    uint64_t oldSize = m_size;
    uint64_t tail = oldSize - position - searchLength;  // the text after the match and the NUL
    // Growing makes room before the tail moves up. Shrinking moves the tail down first, because a
    // resize would cut it off. The ranges can overlap, hence memmove.
    if (replacementLength > searchLength) {
        resize(oldSize + replacementLength - searchLength);
        std::memmove(m_data + position + replacementLength, m_data + position + searchLength, tail);
    } else if (replacementLength < searchLength) {
        std::memmove(m_data + position + replacementLength, m_data + position + searchLength, tail);
        resize(oldSize - (searchLength - replacementLength));
    }
    if (replacementLength != 0) {
        std::memcpy(m_data + position, p_replacement.m_data, replacementLength);
    }
    return 1;
}

// The character itself goes to neither side: "a=b" split at "=" gives "a" and "b". Either output
// may be null.
bool_t String::splitAtCharacter(char p_character, String* p_before, String* p_after, bool_t p_fromEnd,
                                bool_t p_matchBrackets) const
{
    size_t position;
    if (!findCharacter(p_character, p_fromEnd, p_matchBrackets, position)) {
        return 0;
    }
    if (p_before == this || p_after == this) {
        String copy(*this);
        return copy.splitAtCharacter(p_character, p_before, p_after, p_fromEnd, p_matchBrackets);
    }
    if (p_before != nullptr) {
        p_before->assign(m_data, position);
    }
    if (p_after != nullptr) {
        // m_size less the NUL, the character and the part before it: for "a=b" that is 4 - 2 - 1 =
        // 1.
        p_after->assign(m_data + position + 1, m_size - 2 - position);
    }
    return 1;
}

// Without a match the result is empty, not the whole text, and p_after is left as it was.
String String::getSubStringBeforeCharacter(const String& p_text, char p_character, String* p_after, bool_t p_fromEnd,
                                           bool_t p_matchBrackets)
{
    String before;
    p_text.splitAtCharacter(p_character, &before, p_after, p_fromEnd, p_matchBrackets);
    return before;
}

// As with the part before, a missing character gives an empty result and leaves p_before
// unchanged.
String String::getSubStringAfterCharacter(const String& p_text, char p_character, String* p_before, bool_t p_fromEnd,
                                          bool_t p_matchBrackets)
{
    String after;
    p_text.splitAtCharacter(p_character, p_before, &after, p_fromEnd, p_matchBrackets);
    return after;
}

// Appends to p_parts without clearing it. Empty pieces are dropped and one space behind each
// delimiter is skipped, so "a, b,,c," gives "a", "b" and "c".
void String::splitByCharacter(char p_character, List<String>& p_parts) const
{
    const char* piece = m_data;
    // strchr would find the terminating NUL when asked for 0, so 0 is treated as a delimiter that
    // does not occur. The whole string is then one part, even when it is empty.
    const char* delimiter = p_character != 0 ? std::strchr(piece, p_character) : nullptr;
    if (delimiter == nullptr) {
        p_parts.pushBack(*this);
        return;
    }
    while (delimiter != nullptr) {
        if (delimiter > piece) {
            p_parts.pushBack(String(piece, static_cast<size_t>(delimiter - piece)));
        }
        piece = delimiter + 1;
        if (*piece == ' ') {
            ++piece;
        }
        // A delimiter at the end of the text adds no empty last part.
        if (*piece == 0) {
            return;
        }
        delimiter = std::strchr(piece, p_character);
    }
    p_parts.pushBack(String(piece));
}

// A star stands for any run of bytes, also an empty one; no other character is special. For
// "abcbd" and "a*b*d", the prefix "a" is taken, "b" is found at the start of "bcbd", and "d" must
// end the remaining "cbd".
bool_t String::matchWildcard(const String& p_pattern) const
{
    if (*this == p_pattern) {
        return 1;
    }
    const char* pattern = p_pattern.m_data;
    size_t patternLength = p_pattern.m_size - 1;
    const char* star = static_cast<const char*>(std::memchr(pattern, '*', patternLength));
    // Without a star only equal text could match, and that was tested above.
    if (star == nullptr) {
        return 0;
    }
    // The first piece is a prefix of the text.
    size_t pieceLength = static_cast<size_t>(star - pattern);
    size_t length = m_size - 1;
    if (pieceLength > length || (pieceLength != 0 && std::memcmp(m_data, pattern, pieceLength) != 0)) {
        return 0;
    }
    const char* text = m_data + pieceLength;
    size_t textLength = length - pieceLength;
    const char* rest = star + 1;
    size_t restLength = patternLength - pieceLength - 1;

    // Pieces between stars: leftmost occurrence, in order.
    for (;;) {
        star = static_cast<const char*>(std::memchr(rest, '*', restLength));
        if (star == nullptr) {
            break;
        }
        pieceLength = static_cast<size_t>(star - rest);
        const char* found = findBytes(text, textLength, rest, pieceLength);
        if (found == nullptr) {
            return 0;
        }
        // Matched bytes are used up, so pieces cannot overlap: "a*a" does not match "a". Taking
        // the leftmost place leaves the most text for the pieces that follow.
        size_t consumed = static_cast<size_t>(found - text) + pieceLength;
        text += consumed;
        textLength -= consumed;
        rest = star + 1;
        restLength -= pieceLength + 1;
    }
    // The pattern ends in a star, which takes whatever text is left.
    if (restLength == 0) {
        return 1;
    }
    // The last piece ends the text.
    return restLength <= textLength && std::memcmp(text + textLength - restLength, rest, restLength) == 0;
}

// Works byte by byte up to the first NUL. The cast to unsigned char is needed because toupper is
// undefined for negative values other than EOF, which bytes from 0x80 up become where char is
// signed.
void String::makeUpperCase()
{
    for (char* c = m_data; *c != 0; ++c) {
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
}

void String::makeLowerCase()
{
    for (char* c = m_data; *c != 0; ++c) {
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
}

// Reads the number behind the first opening character, so "a[12]" gives 12. A missing pair gives
// 0, as does content that does not start with a number.
long String::getEnclosedInteger(char p_opening, char p_closing) const
{
    size_t length = m_size - 1;
    const char* opening = static_cast<const char*>(std::memchr(m_data, p_opening, length));
    if (opening == nullptr) {
        return 0;
    }
    size_t position = static_cast<size_t>(opening - m_data);
    if (findMatchingClosing(m_data, length, position, p_opening, p_closing) < 0) {
        return 0;
    }
    return std::strtol(opening + 1, nullptr, 10);
}

// "3..7" gives 3 and 7, "5" gives 5 for both ends, and a side without text becomes -2: "..7" gives
// -2 and 7, "3.." gives 3 and -2. strtol stops at the first dot, so the left number needs no copy.
IndexRange String::parseIndexRange() const
{
    IndexRange range;
    size_t length = m_size - 1;
    const char* dots = findBytes(m_data, length, "..", 2);
    if (dots == nullptr) {
        range.m_first = static_cast<int32_t>(std::strtol(m_data, nullptr, 10));
        range.m_last = range.m_first;
        return range;
    }
    range.m_first = dots == m_data ? -2 : static_cast<int32_t>(std::strtol(m_data, nullptr, 10));
    range.m_last = dots + 2 == m_data + length ? -2 : static_cast<int32_t>(std::strtol(dots + 2, nullptr, 10));
    return range;
}

// The search uses the length, so it also goes past embedded NULs. In UTF-8 the backslash byte does
// not occur inside a longer sequence, so no other character is changed.
void String::convertBackslashesToSlashes()
{
    char* c = m_data;
    char* end = m_data + m_size - 1;
    while ((c = static_cast<char*>(std::memchr(c, '\\', static_cast<size_t>(end - c)))) != nullptr) {
        *c++ = '/';
    }
}

void String::ensureTrailingSlash()
{
    char last = m_size > 1 ? m_data[m_size - 2] : 0;
    // A trailing backslash is enough, as the conversion below turns it into a slash. An empty
    // string becomes "/".
    if (last != '/' && last != '\\') {
        pushBackAsciiCharacter('/');
    }
    convertBackslashesToSlashes();
}

}  // namespace vek

// Returns the text between the first opening character and its match: "f(a(b))" gives "a(b)" and
// "f" as p_before. The result is empty when a bracket is missing or nothing lies between the two,
// and p_before is then not written.
vek::String vek_getEnclosedSubString(const vek::String& p_text, char p_opening, char p_closing, vek::String* p_before)
{
    const char* data = p_text.getData();
    size_t length = p_text.getLength();
    const char* opening = static_cast<const char*>(std::memchr(data, p_opening, length));
    if (opening == nullptr) {
        return vek::String();
    }
    size_t start = static_cast<size_t>(opening - data);
    ptrdiff_t closing = vek::findMatchingClosing(data, length, start, p_opening, p_closing);
    if (closing < 0 || static_cast<size_t>(closing) == start + 1) {
        return vek::String();
    }
    vek::String result(data + start + 1, static_cast<size_t>(closing) - start - 1);
    if (p_before != nullptr) {
        p_before->assign(data, start);
    }
    return result;
}

// The text before the opening character must equal p_name. "tex[a,1..3]" with the name "tex" and
// square brackets returns "a" and the range 1 to 3.
vek::String vek_getEnclosedSubStringWithRange(const vek::String& p_text, const vek::String& p_name, char p_opening,
                                              char p_closing, vek::IndexRange* p_range)
{
    vek::String before;
    vek::String content = vek_getEnclosedSubString(p_text, p_opening, p_closing, &before);
    if (content.isEmpty() || before != p_name) {
        return vek::String();
    }
    vek::String head;
    vek::String range;
    if (!content.splitAtCharacter(',', &head, &range, 0, 0)) {
        if (p_range != nullptr) {
            // Content without a comma gets -2 for both ends, the same values parseIndexRange gives
            // for "..".
            p_range->m_first = -2;
            p_range->m_last = -2;
        }
        return content;
    }
    // With nothing behind the comma, p_range keeps the caller's values.
    if (!range.isEmpty() && p_range != nullptr) {
        *p_range = range.parseIndexRange();
    }
    return head;
}
