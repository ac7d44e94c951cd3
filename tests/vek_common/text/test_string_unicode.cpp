/*
 * Checks how text moves between UTF-8, code points, UTF-16 and wide characters, from
 * single-character decoding up to whole strings, views and printed output. Many tests walk a table
 * of inputs with hand-computed results, and a helper turns strings or unit arrays into standard
 * types, so that a mismatch compares and prints plainly. Offsets into a string are byte offsets,
 * while counts and columns are in characters, and the tables pin down where the two differ. The
 * tests share nothing but constant data, but inside a test later lines often build on the string
 * or array the earlier ones left.
 */
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_test_printing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_string_unicode {

namespace {

using vek::String;
using vek::WrappedString;

// Copies by pointer and length rather than up to a NUL, so stray zero bytes inside a string would
// show up as a difference.
std::string text(const String& p_string)
{
    return std::string(p_string.getData(), p_string.getLength());
}

// "aé€😀": characters of 1, 2, 3 and 4 bytes at offsets 0, 1, 3 and 6.
const char kMixed[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

// Walks the decoder through the edges of each sequence length. Malformed input yields U+FFFD and
// still consumes at least one byte, so a loop over non-empty text always advances.
TEST(Utf8, DecodeWellFormedAndInvalidSequences)
{
    struct Case {
        std::string bytes;
        // Passed separately from the size of bytes, so a row can hide bytes that are present: E2
        // 82 AC with 2 available must decode as cut short.
        size_t available;
        uint32_t codePoint;
        // For a bad sequence this is the length of the part that was still valid, not the length
        // the lead byte promised. F0 9F 41 80 consumes 2, which leaves 41 to be decoded next as
        // "A" instead of being swallowed.
        size_t consumed;
    };
    const Case cases[] = {
        {"A", 1, 0x41, 1},
        {"\xC3\xA9", 2, 0xE9, 2},
        {"\xC0\x80", 2, 0xFFFD, 1},          // C0 never leads
        {"\x80", 1, 0xFFFD, 1},              // a lone continuation byte
        {"\xC2", 1, 0xFFFD, 1},              // cut short
        {"\xE0\x80\x80", 3, 0xFFFD, 1},      // second byte below A0
        {"\xE0\xA0\x80", 3, 0x800, 3},
        {"\xED\xA0\x80", 3, 0xFFFD, 1},      // an encoded surrogate
        {"\xED\x9F\xBF", 3, 0xD7FF, 3},
        {"\xE2\x82", 2, 0xFFFD, 2},          // third byte missing
        {"\xE2\x82\x41", 3, 0xFFFD, 2},      // third byte wrong
        {"\xE2\x82\xAC", 2, 0xFFFD, 2},      // available length cuts it
        {"\xF4\x90\x80\x80", 4, 0xFFFD, 1},  // above U+10FFFF
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF, 4},
        {"\xF0\x8F\xBF\xBF", 4, 0xFFFD, 1},  // overlong
        {"\xF0\x9F\x98\x80", 4, 0x1F600, 4},
        {"\xF0\x9F\x98", 3, 0xFFFD, 3},
        {"\xF0\x9F\x41\x80", 4, 0xFFFD, 2},
        {"\xF5\x80\x80\x80", 4, 0xFFFD, 1},
        {"\xFF", 1, 0xFFFD, 1},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a decoder that forgets to store its result fails.
        uint32_t codePoint = 0;
        EXPECT_EQ(vek_decodeUTF8Character(c.bytes.data(), c.available, codePoint), c.consumed) << c.bytes;
        EXPECT_EQ(codePoint, c.codePoint) << c.bytes;
    }
    // With no input the count is 0, the one case without progress, so a caller that advances by
    // the count has to test for the end itself. The code point is still set to U+FFFD.
    uint32_t codePoint = 0;
    EXPECT_EQ(vek_decodeUTF8Character(nullptr, 4, codePoint), 0u);
    EXPECT_EQ(codePoint, 0xFFFDu);
    codePoint = 0;
    EXPECT_EQ(vek_decodeUTF8Character("A", 0, codePoint), 0u);
    EXPECT_EQ(codePoint, 0xFFFDu);

    // From a C string: the NUL ends the available bytes.
    struct CStringCase {
        const char* text;
        uint32_t codePoint;
    };
    // This form returns the code point and stores the same value, where the length-based form
    // returns the byte count. In the second row the literal's own NUL cuts the three-byte sequence
    // short.
    const CStringCase cStrings[] = {
        {"\xC3\xA9x", 0xE9}, {"\xE2\x82", 0xFFFD}, {"\xF0\x9F\x98\x80", 0x1F600}, {"z", 0x7A}, {nullptr, 0xFFFD},
    };
    for (const CStringCase& c : cStrings) {
        uint32_t stored = 0;
        EXPECT_EQ(vek_decodeUTF8CharacterFromCString(c.text, stored), c.codePoint);
        EXPECT_EQ(stored, c.codePoint);
    }
}

// A selector after a character sets a flag bit in the code point. Both flags lie above 10FFFF, the
// highest code point, so they cannot collide with the character: U+263A followed by U+FE0F gives
// 0x40263A.
TEST(Utf8, VariationSelectorsMarkTheBaseCharacter)
{
    struct Case {
        std::string bytes;
        uint32_t codePoint;
        // Covers the base character alone, even when a selector was recognised. The first row
        // consumes 3 of its 6 bytes, so the selector is still ahead of a caller that advances by
        // this count.
        size_t consumed;
    };
    // The literal before "abc" is split because a hex escape takes in every hex digit that
    // follows, and a, b and c are such digits.
    const Case cases[] = {
        {"\xE2\x98\xBA\xEF\xB8\x8F", 0x263A | 0x400000, 3},  // U+FE0F: emoji presentation
        {"\xE2\x98\xBA\xEF\xB8\x8E", 0x263A | 0x200000, 3},  // U+FE0E: text presentation
        {"A\xEF\xB8\x8F", 0x41 | 0x400000, 1},
        {"\xE2\x98\xBA\xEF\xB8", 0x263A, 3},  // selector cut short
        {"\xE2\x98\xBA" "abc", 0x263A, 3},
        {"\xE2\x98\xBA", 0x263A, 3},
    };
    for (const Case& c : cases) {
        uint32_t codePoint = 0;
        EXPECT_EQ(vek_decodeUTF8CharacterWithVariation(c.bytes.data(), c.bytes.size(), codePoint), c.consumed);
        EXPECT_EQ(codePoint, c.codePoint) << std::hex << codePoint;
    }
}

// The rows sit on both sides of the points where the encoded length grows: 7F and E9, 7FF and 800,
// FFFF and 10000. Values that are not valid characters come out as the three bytes of U+FFFD.
TEST(Utf8, Encode)
{
    struct Case {
        uint32_t codePoint;
        std::string bytes;
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xEF\xBF\xBD"},  // surrogates become U+FFFD
        {0xDFFF, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        char bytes[4] = {0, 0, 0, 0};
        size_t count = vek_encodeUTF8Character(c.codePoint, bytes);
        // The length comes from the returned count because a four-byte character fills the buffer
        // and leaves no room for a NUL.
        EXPECT_EQ(std::string(bytes, count), c.bytes) << std::hex << c.codePoint;
        // Starts with all bits set, so the four-byte comparison below also proves that unused
        // bytes are cleared: E9 must give C3 A9 00 00.
        uint32_t packed = 0xFFFFFFFF;
        EXPECT_EQ(vek_encodeUTF8CharacterToInt(c.codePoint, packed), count);
        char expected[4] = {0, 0, 0, 0};
        std::memcpy(expected, c.bytes.data(), c.bytes.size());
        // Compares memory, not the integer's value, so the first encoded byte must be at the
        // lowest address whatever the byte order of the machine.
        EXPECT_EQ(std::memcmp(&packed, expected, 4), 0) << std::hex << c.codePoint;
    }
}

TEST(StringCodePoints, CountingAndStepping)
{
    // A nonzero argument leaves CR and LF out of the count, so just a and b remain; with 0 all
    // four characters count.
    EXPECT_EQ(String("a\r\nb").countCharacters(1), 2u);
    EXPECT_EQ(String("a\r\nb").countCharacters(0), 4u);
    EXPECT_EQ(String(kMixed).countCharacters(0), 4u);
    // C0 and 80 are two separate errors, so with x the total is 3. On the next line E2 82 is one
    // truncated sequence, so the total is 2.
    EXPECT_EQ(String("\xC0\x80" "x").countCharacters(0), 3u);  // each invalid sequence counts once
    EXPECT_EQ(String("\xE2\x82" "x").countCharacters(0), 2u);
    EXPECT_EQ(String().countCharacters(1), 0u);

    String s(kMixed);
    struct Step {
        size_t offset;
        size_t next;
        size_t previous;
        size_t bytes;
    };
    // Offset 10 is the end of the text and 99 lies past it; both act as the end, with no character
    // there, no step forward and a step back to 6. At offset 0 the step back stays at 0.
    const Step steps[] = {
        {0, 1, 0, 1}, {1, 3, 0, 2}, {3, 6, 1, 3}, {6, 10, 3, 4}, {10, 10, 6, 0}, {99, 10, 6, 0},
    };
    for (const Step& c : steps) {
        EXPECT_EQ(s.getNextCharacterOffset(c.offset), c.next) << c.offset;
        EXPECT_EQ(s.getPreviousCharacterOffset(c.offset), c.previous) << c.offset;
        size_t count = 99;
        const char* character = s.getCharacterAt(c.offset, count);
        EXPECT_EQ(count, c.bytes) << c.offset;
        // The result points into the string's own buffer and carries no terminator of its own, so
        // the count is needed to know where the character stops. At the end it is null.
        EXPECT_EQ(character, c.bytes == 0 ? nullptr : s.getData() + c.offset);
        // The start is limited to 10 because std::string::substr throws for a position past the
        // end, which the row with 99 would trigger.
        EXPECT_EQ(text(s.getCharacterAsString(c.offset)), std::string(kMixed).substr(c.offset < 10 ? c.offset : 10, c.bytes));
    }
    // Bytes that do not decode as one character step back a single byte.
    EXPECT_EQ(String("a\x80\x80").getPreviousCharacterOffset(3), 2u);
    EXPECT_EQ(String("\x80\x80").getPreviousCharacterOffset(2), 1u);
    // The last 80 is one continuation byte too many for the four-byte character before it, so just
    // that byte is stepped over.
    EXPECT_EQ(String("\xF0\x9F\x98\x80\x80").getPreviousCharacterOffset(5), 4u);

    struct CountCase {
        size_t count;
        bool fromEnd;
        size_t offset;
    };
    // Counting from the end walks back over whole characters: three of them take 4, 3 and 2 bytes,
    // so 10 becomes 1. A count larger than the text stops at the far end.
    const CountCase counts[] = {{0, false, 0}, {2, false, 3}, {4, false, 10}, {99, false, 10},
                                {0, true, 10}, {1, true, 6}, {3, true, 1}, {99, true, 0}};
    for (const CountCase& c : counts) {
        EXPECT_EQ(s.getOffsetOfCharacterCount(c.count, c.fromEnd), c.offset) << c.count << c.fromEnd;
    }

    // Both outputs start with other text, to show that a split replaces it.
    String head("old");
    String tail("old");
    s.splitAtCharacterCount(2, &head, &tail, 0);
    EXPECT_EQ(head, "a\xC3\xA9");
    EXPECT_EQ(tail, "\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The last argument makes the count run from the end, so the cut falls before the final
    // character, at offset 6. A null output is skipped.
    s.splitAtCharacterCount(1, &head, nullptr, 1);
    EXPECT_EQ(head, "a\xC3\xA9\xE2\x82\xAC");
    s.splitAtCharacterCount(9, &head, &tail, 0);
    EXPECT_EQ(head, kMixed);
    EXPECT_TRUE(tail.isEmpty());
    String own(kMixed);
    // The source is also the output here, so the split must not lose the text before the tail has
    // been taken from it.
    own.splitAtCharacterCount(1, nullptr, &own, 0);
    EXPECT_EQ(own, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(StringCodePoints, EditingByCharacter)
{
    String s("a\xC3\xA9" "b");
    // The offset is in bytes but the whole character goes: both bytes of é are removed, which
    // leaves "ab".
    EXPECT_TRUE(s.deleteCharacterAt(1));
    EXPECT_EQ(s, "ab");
    EXPECT_FALSE(s.deleteCharacterAt(2));
    // Deletes just when the byte at the offset equals the given character. Offset 1 holds b, so
    // asking for a changes nothing.
    EXPECT_FALSE(s.deleteAsciiCharacterAt('a', 1));
    EXPECT_TRUE(s.deleteAsciiCharacterAt('b', 1));
    EXPECT_EQ(s, "a");
    String high("\xE9");
    EXPECT_FALSE(high.deleteAsciiCharacterAt('\xE9', 0));  // not ASCII
    EXPECT_EQ(high.getLength(), 1u);

    String built;
    // The casts exercise both argument widths. A 16-bit surrogate is not kept to be paired with a
    // later call; D800 on its own becomes U+FFFD at once.
    built.pushBackCodePoint(static_cast<uint32_t>(0x41));
    built.pushBackCodePoint(static_cast<uint16_t>(0xE9));
    built.pushBackCodePoint(static_cast<uint32_t>(0x1F600));
    built.pushBackCodePoint(static_cast<uint16_t>(0xD800));
    EXPECT_EQ(built, "A\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");
    // The position is a byte offset, here between A and é. An offset past the end is refused
    // rather than clamped, as the last check shows.
    EXPECT_TRUE(built.insertCodePoint(0x20AC, 1));
    EXPECT_EQ(built, "A\xE2\x82\xAC\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");
    EXPECT_FALSE(built.insertCodePoint(0x20AC, 99));
}

TEST(StringCodePoints, Lines)
{
    // a b \n c d \r \n e f \r g
    String s("ab\ncd\r\nef\rg");
    struct Case {
        size_t offset;
        size_t lineStart;
        size_t column;
        size_t lineEnd;
    };
    // A line break belongs to the line it ends: offset 2 is the LF itself and still has line start
    // 0 and column 2. Offset 4 is the d, one character after its line start at 3. Offset 50 is
    // treated as the end, 11.
    const Case cases[] = {
        {0, 0, 0, 2}, {2, 0, 2, 2}, {4, 3, 1, 6},  // CR LF ends at the LF
        {8, 7, 1, 9},                               // a lone CR ends the line
        {10, 10, 0, 11}, {11, 10, 1, 11}, {50, 10, 1, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.getLineStartOffset(c.offset), c.lineStart) << c.offset;
        EXPECT_EQ(s.getColumnOfOffset(c.offset), c.column) << c.offset;
        EXPECT_EQ(s.getLineEndOffset(c.offset), c.lineEnd) << c.offset;
    }
    String wide("x\n\xC3\xA9\xE2\x82\xACy");
    // The line starts at 2 and y is at 7, so 5 bytes lie between them but just 2 characters.
    EXPECT_EQ(wide.getColumnOfOffset(7), 2u);  // é and € are one column each
    EXPECT_EQ(wide.getLineStartOffset(7), 2u);
}

TEST(StringCodePoints, WhiteSpace)
{
    struct Case {
        const char* text;
        bool white;
    };
    // One character that is not white space makes the whole range fail, while an empty range
    // passes because nothing in it fails.
    const Case cases[] = {
        {" \t\n\r\v\f", true},
        {"\xC2\x85\xC2\xA0\xE1\x9A\x80", true},             // U+0085, U+00A0, U+1680
        {"\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9", true},  // U+2000, U+200A, U+2028, U+2029
        {"\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80", true},     // U+202F, U+205F, U+3000
        {"\xE2\x80\x8B", false},                            // U+200B is not white space
        {"\xE1\xA0\x8E", false},                            // U+180E neither
        {" a", false},
        {"\x1F", false},
        {"", true},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.isWhiteSpace(0, s.getLength()), c.white) << c.text;
    }
    // The second argument is an end offset, not a length: 1 to 3 covers the two blanks, and 1 to 4
    // takes in the b as well.
    String mixed("a  b");
    EXPECT_TRUE(mixed.isWhiteSpace(1, 3));
    EXPECT_FALSE(mixed.isWhiteSpace(1, 4));
    EXPECT_TRUE(mixed.isWhiteSpace(1, 1));
    EXPECT_FALSE(mixed.isWhiteSpace(3, 99));  // the end is clamped
}

std::vector<int> units(const vek::Array<int16_t>& p_array)
{
    std::vector<int> result;
    for (size_t i = 0; i < p_array.getSize(); ++i) {
        // The elements are signed, so going through uint16_t keeps D83D from turning into a
        // negative int.
        result.push_back(static_cast<uint16_t>(const_cast<vek::Array<int16_t>&>(p_array).getData()[i]));
    }
    return result;
}

TEST(StringUtf16, RoundTripsAndSurrogates)
{
    vek::Array<int16_t> array;
    String mixed(kMixed);
    // Fills the caller's array and returns a pointer into it, so the pointer is good only while
    // the array keeps that content. The closing 0 counts in the array's size.
    int16_t* data = mixed.toUTF16(array);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, array.getData());
    // The last character needs a surrogate pair: 1F600 less 10000 is F600, whose upper bits 3D
    // give D83D and whose lower ten bits 200 give DE00.
    EXPECT_EQ(units(array), (std::vector<int>{0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00, 0}));
    EXPECT_EQ(String(reinterpret_cast<const uint16_t*>(data)), mixed);

    // The array is reused from here on, so the checks also show that each conversion replaces the
    // old units. Even an empty string produces the terminator.
    String(String("\xF0\x90\x80\x80")).toUTF16(array);
    EXPECT_EQ(units(array), (std::vector<int>{0xD800, 0xDC00, 0}));
    String().toUTF16(array);
    EXPECT_EQ(units(array), std::vector<int>{0});
    String("\xC0").toUTF16(array);
    EXPECT_EQ(units(array), (std::vector<int>{0xFFFD, 0}));

    struct Case {
        std::vector<uint16_t> input;
        std::string expected;
    };
    // An unpaired high surrogate is replaced without consuming the unit after it. In the row with
    // D83D twice, the second one is therefore still free to pair with DE00.
    const Case cases[] = {
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{0xD83D, 0x0041}, "\xEF\xBF\xBD" "A"},  // high surrogate without its pair
        {{0x0041, 0xD83D}, "A\xEF\xBF\xBD"},     // trailing high surrogate
        {{0xDE00, 0x0042}, "\xEF\xBF\xBD" "B"},  // lone low surrogate
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {{0x00E9, 0xFFFF}, "\xC3\xA9\xEF\xBF\xBF"},
    };
    for (const Case& c : cases) {
        String appended("x");
        appended.appendUTF16(c.input.data(), c.input.size());
        EXPECT_EQ(text(appended), "x" + c.expected);
        // The constructor without a count reads up to a 0 unit, so it needs a terminated copy; the
        // counted forms take the input as it is.
        std::vector<uint16_t> terminated = c.input;
        terminated.push_back(0);
        EXPECT_EQ(text(String(terminated.data())), c.expected);
        EXPECT_EQ(text(String(c.input.data(), c.input.size())), c.expected);
    }

    String unchanged("same");
    unchanged.appendUTF16(nullptr);
    unchanged.appendUTF16(nullptr, 3);
    const uint16_t one[] = {0x41, 0};
    unchanged.appendUTF16(one, 0);
    EXPECT_EQ(unchanged, "same");
    // The cast selects the UTF-16 constructor, since a bare nullptr would match several pointer
    // types.
    EXPECT_TRUE(String(static_cast<const uint16_t*>(nullptr)).isEmpty());
}

TEST(StringUtf16, OperatorsAndComparisons)
{
    const uint16_t ab[] = {'a', 0xE9, 0};  // "aé"
    const uint16_t b[] = {'b', 0};
    String s("x");
    s += ab;
    EXPECT_EQ(s, "xa\xC3\xA9");
    s = b;
    EXPECT_EQ(s, "b");
    EXPECT_EQ(String("<") + ab, "<a\xC3\xA9");
    EXPECT_EQ(ab + String(">"), "a\xC3\xA9>");

    String same("a\xC3\xA9");
    String shorter("z");
    EXPECT_TRUE(same == ab);
    EXPECT_TRUE(ab == same);
    EXPECT_FALSE(same != ab);
    EXPECT_TRUE(shorter < ab);  // shorter UTF-8 text first
    EXPECT_TRUE(ab > shorter);
    EXPECT_TRUE(shorter <= ab);
    EXPECT_TRUE(ab >= shorter);
    EXPECT_TRUE(same >= ab);
    EXPECT_TRUE(same <= ab);
    EXPECT_FALSE(same < ab);
    // Lengths are compared in UTF-8 bytes, not in UTF-16 units: ab has 2 units but 3 bytes, and
    // "zzzz" has 4, so it is greater.
    EXPECT_TRUE(String("zzzz") > ab);
    EXPECT_TRUE(ab != shorter);

    // The view stops after 3 of the 7 bytes, so it equals "aé" although "tail" follows directly in
    // memory.
    WrappedString wrapped("a\xC3\xA9tail", 3);
    EXPECT_TRUE(wrapped == ab);
    EXPECT_TRUE(ab == wrapped);
    EXPECT_TRUE(WrappedString("z") < ab);
    EXPECT_TRUE(ab > WrappedString("z"));
    EXPECT_TRUE(ab < WrappedString("zzzz"));
    EXPECT_TRUE(wrapped <= ab && wrapped >= ab && !(wrapped != ab) && !(wrapped < ab) && !(wrapped > ab));
    EXPECT_TRUE(ab <= wrapped && ab >= wrapped && !(ab != wrapped) && !(ab < wrapped) && !(ab > wrapped));

    vek::Array<int16_t> array;
    wrapped.toUTF16(array);  // only the wrapped bytes
    EXPECT_EQ(units(array), (std::vector<int>{'a', 0xE9, 0}));
}

TEST(StringWide, RoundTripsAndOperators)
{
    vek::Array<wchar_t> array;
    wchar_t* data = String(kMixed).toWide(array);
    ASSERT_NE(data, nullptr);
    // Four characters and the terminator. This holds where wchar_t has 32 bits and U+1F600 needs
    // no surrogate pair.
    ASSERT_EQ(array.getSize(), 5u);
    EXPECT_EQ(std::wstring(data), std::wstring(L"a\u00E9\u20AC\U0001F600"));
    EXPECT_EQ(String(data), kMixed);
    String("\xE2\x82x").toWide(array);
    EXPECT_EQ(std::wstring(array.getData()), std::wstring(L"\uFFFDx"));
    String().toWide(array);
    ASSERT_EQ(array.getSize(), 1u);
    EXPECT_EQ(array.getData()[0], 0);

    // A surrogate, a value above 10FFFF and a negative value each become one U+FFFD, and the valid
    // k after them is kept.
    const wchar_t invalid[] = {0xD800, 0x110000, static_cast<wchar_t>(-1), L'k'};
    String s;
    s.appendWide(invalid, 4);
    EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDk");
    EXPECT_EQ(String(invalid, 4), s);
    s.appendWide(nullptr);
    s.appendWide(L"", 0);
    EXPECT_EQ(String(invalid, 4), s);

    s = L"w\u00F6rd";
    EXPECT_EQ(s, "w\xC3\xB6rd");
    s += L"!";
    EXPECT_EQ(s, "w\xC3\xB6rd!");
    EXPECT_EQ(String("<") + L"\u00F6", "<\xC3\xB6");
    EXPECT_EQ(L"\u00F6" + String(">"), "\xC3\xB6>");

    String word("w\xC3\xB6rd");
    EXPECT_TRUE(word == L"w\u00F6rd");
    EXPECT_TRUE(L"w\u00F6rd" == word);
    EXPECT_TRUE(word != L"word");  // same count of characters, more bytes
    EXPECT_TRUE(L"word" < word);
    EXPECT_TRUE(word > L"word");
    EXPECT_TRUE(word >= L"w\u00F6rd" && word <= L"w\u00F6rd");
    // Both texts have 5 bytes here, so the bytes decide. At the second one 6F is below C3, which
    // holds only if bytes compare as unsigned values.
    EXPECT_TRUE(L"wordy" <= word && word >= L"wordy");
    EXPECT_FALSE(L"wordy" > word);

    WrappedString wrapped(word);
    EXPECT_TRUE(wrapped == L"w\u00F6rd");
    EXPECT_TRUE(L"w\u00F6rd" == wrapped);
    EXPECT_TRUE(wrapped > L"word" && L"word" < wrapped && wrapped != L"word" && L"word" != wrapped);
    EXPECT_TRUE(wrapped >= L"w\u00F6rd" && wrapped <= L"w\u00F6rd" && L"w\u00F6rd" >= wrapped && L"w\u00F6rd" <= wrapped);
    EXPECT_FALSE(wrapped < L"word" || L"word" > wrapped);
    WrappedString(kMixed, 3).toWide(array);
    EXPECT_EQ(std::wstring(array.getData()), std::wstring(L"a\u00E9"));
}

// Runs the string's printWide in a child whose standard output is a pipe;
// returns the bytes written and whether printWide reported success.
std::string printWideInChild(const String& p_string, const char* p_locale, bool_t& p_success)
{
    // Printing happens in a child process, so the redirected output and the changed locale vanish
    // with it and the test program keeps its own.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "<pipe failed>";
    }
    // Text still buffered at the fork would be copied into the child and end up in the pipe in
    // front of the expected output.
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], 1);
        if (p_locale != nullptr) {
            std::setlocale(LC_ALL, p_locale);
        }
        bool_t printed = p_string.printWide();
        // _exit does not flush stdio buffers, so without this the printed text would be lost.
        // _exit is used because exit would also run the exit handlers the child inherited from the
        // test program.
        std::fflush(stdout);
        _exit(printed ? 0 : 3);
    }
    // The parent must give up its write end, or read would never report the end of the data and
    // the loop below would hang.
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t count;
    // The pipe is drained before waiting for the child; the other way round, a child blocked on a
    // full pipe would never exit.
    while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) {
        output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal counts as a failure, just like one that exits with 3.
    p_success = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return output;
}

TEST(StringWide, PrintWideWritesTheTextNotAFormat)
{
    bool_t success = 0;
    EXPECT_EQ(printWideInChild(String("50% of %s\n"), nullptr, success), "50% of %s\n");
    EXPECT_TRUE(success);
    // Needs a C.UTF-8 locale on the machine; if setlocale fails, the child stays in the locale it
    // inherited.
    EXPECT_EQ(printWideInChild(String("\xC3\xA9t\xC3\xA9"), "C.UTF-8", success), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(success);
    // The C locale cannot write é: reported, not hidden.
    printWideInChild(String("\xC3\xA9"), nullptr, success);
    EXPECT_FALSE(success);
}

TEST(WrappedString, ViewsOrderLikeStrings)
{
    const char* source = "abcdef";
    WrappedString abc(source, 3);
    // The view keeps the caller's pointer instead of copying, so the source must outlive it.
    EXPECT_EQ(abc.getData(), source);
    EXPECT_EQ(abc.getLength(), 3u);
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc < "abcd");
    EXPECT_TRUE("abcd" > abc);
    EXPECT_TRUE(abc < WrappedString("abcd"));

    // Emptiness goes by length alone: a null view equals "", a zero-length view of real text and a
    // null C string.
    WrappedString empty;
    EXPECT_EQ(empty.getData(), nullptr);
    EXPECT_EQ(empty.getLength(), 0u);
    EXPECT_TRUE(empty == "");
    EXPECT_TRUE(empty == WrappedString(source, 0));
    EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
    EXPECT_TRUE(String(empty).isEmpty());

    String owner("owned text");
    WrappedString view(owner);
    EXPECT_EQ(view.getData(), owner.getData());
    EXPECT_EQ(view.getLength(), owner.getLength());
    WrappedString copy(view);
    WrappedString assigned;
    // Copying and assigning views passes on the pointer, so all three still look at owner's buffer
    // and depend on it staying alive and unchanged.
    assigned = copy;
    EXPECT_EQ(assigned.getData(), owner.getData());
    EXPECT_EQ(String(WrappedString(source, 4)), "abcd");

    // The same order as String, for any pair and every operator.
    const char* texts[] = {"", "b", "aa", "ab", "ba", "\xFF", "abc"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            String sa(a);
            String sb(b);
            WrappedString wa(a);
            WrappedString wb(b);
            EXPECT_EQ(wa == wb, sa == sb) << a << " " << b;
            EXPECT_EQ(wa != wb, sa != sb) << a << " " << b;
            EXPECT_EQ(wa < wb, sa < sb) << a << " " << b;
            EXPECT_EQ(wa <= wb, sa <= sb) << a << " " << b;
            EXPECT_EQ(wa > wb, sa > sb) << a << " " << b;
            EXPECT_EQ(wa >= wb, sa >= sb) << a << " " << b;
            EXPECT_EQ(wa < b, sa < b) << a << " " << b;
            EXPECT_EQ(wa >= b, sa >= b) << a << " " << b;
            EXPECT_EQ(a < wb, a < sb) << a << " " << b;
            EXPECT_EQ(a >= wb, a >= sb) << a << " " << b;
            EXPECT_EQ(sa == wb, sa == sb) << a << " " << b;  // a String views itself
            EXPECT_EQ(wa < sb, sa < sb) << a << " " << b;
        }
    }
}

}  // namespace

}  // namespace test_string_unicode
