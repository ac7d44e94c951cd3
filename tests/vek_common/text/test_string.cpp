/*
 * Checks vek::String and the free functions for bytes, enclosed text and paths that go with it.
 * Most tests run a local table of cases through one operation and compare the outcome with plain
 * std::string or literal values, using text() and items() to convert and expectValid() to check
 * the size, terminator and buffer rules. Two themes recur: texts of up to 63 bytes fit in the
 * object's own 64-byte buffer while longer ones go to the heap, and a string may be source and
 * target of the same call. Each test builds its own strings, so the tests do not depend on each
 * other.
 */
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_test_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_string {

namespace {

using vek::String;

// Copies by length, so that NUL bytes inside the string take part in the comparison instead of
// ending it.
std::string text(const String& p_string)
{
    return std::string(p_string.getData(), p_string.getLength());
}

// Turns the list into a standard vector, which can be compared with a braced list in one step,
// order included.
std::vector<std::string> items(const vek::List<String>& p_list)
{
    std::vector<std::string> result;
    for (auto it = p_list.begin(); it != p_list.end(); ++it) {
        result.push_back(text(*it));
    }
    return result;
}

// Checks the invariants every string keeps.
void expectValid(const String& p_string)
{
    // The size counts the final NUL, so even an empty string has size 1. ASSERT leaves this helper
    // before the next line could index with 0 - 1.
    ASSERT_GE(p_string.getSize(), 1u);
    EXPECT_EQ(p_string.getData()[p_string.getSize() - 1], 0);
    // Capacity 64 exactly while the text is in the object's own buffer.
    const char* object = reinterpret_cast<const char*>(&p_string);
    // The text is inline when its address falls within the bytes of the object itself.
    bool inlineBuffer = p_string.getData() >= object && p_string.getData() < object + sizeof(String);
    EXPECT_EQ(inlineBuffer, p_string.getCapacity() == 64);
    EXPECT_GE(p_string.getCapacity(), p_string.getSize());
}

TEST(String, ConstructionSizesAndBuffers)
{
    struct Case {
        const char* text;
        // Length 0 asks the constructor to measure the text up to its NUL. With a null text the
        // length is ignored.
        size_t length;
        std::string expected;
        // Either the 64 inline bytes or, once the size with its NUL passes 64, twice that size.
        uint64_t capacity;
    };
    std::string s63(63, 'x');
    std::string s64(64, 'y');
    const Case cases[] = {
        {nullptr, 0, "", 64},
        {nullptr, 5, "", 64},
        {"", 0, "", 64},
        {"abc", 0, "abc", 64},      // measured
        {"abcdef", 3, "abc", 64},   // cut
        {"a\0b", 3, std::string("a\0b", 3), 64},
        {s63.c_str(), 0, s63, 64},  // still inline: size 64
        {s64.c_str(), 0, s64, 130}, // heap: twice the size 65
    };
    for (const Case& c : cases) {
        String s(c.text, c.length);
        EXPECT_EQ(text(s), c.expected);
        EXPECT_EQ(s.getSize(), c.expected.size() + 1);
        EXPECT_EQ(s.getLength(), c.expected.size());
        EXPECT_EQ(s.getCapacity(), c.capacity);
        EXPECT_EQ(s.isEmpty(), c.expected.empty());
        expectValid(s);
    }

    // A std::string is accepted too, and an empty one gives an empty string.
    String fromStd(std::string("std text"));
    EXPECT_EQ(fromStd, "std text");
    EXPECT_TRUE(String(std::string()).isEmpty());

    String defaulted;
    EXPECT_EQ(defaulted.getSize(), 1u);
    EXPECT_EQ(defaulted.getCapacity(), 64u);
    EXPECT_STREQ(defaulted.getData(), "");
}

TEST(String, CopyAndMove)
{
    String shortText("short");
    String longText(std::string(99, 'l'));  // size 100
    String shortCopy(shortText);
    String longCopy(longText);
    EXPECT_EQ(shortCopy, shortText);
    EXPECT_EQ(shortCopy.getCapacity(), 64u);
    EXPECT_EQ(longCopy, longText);
    EXPECT_EQ(longCopy.getCapacity(), 200u);
    // A copy gets a block of its own, sized from the text: 2 * 100 = 200. Writing to one string
    // cannot alter the other.
    EXPECT_NE(longCopy.getData(), longText.getData());
    EXPECT_EQ(longCopy.getReferenceCount(), 0u);

    // A heap buffer moves over; the source is left empty and usable.
    const char* buffer = longCopy.getData();
    // The cast makes an rvalue, which selects the move constructor. The same address afterwards
    // proves that the block was handed over and not copied.
    String moved(static_cast<String&&>(longCopy));
    EXPECT_EQ(moved.getData(), buffer);
    EXPECT_EQ(moved, longText);
    EXPECT_TRUE(longCopy.isEmpty());
    EXPECT_EQ(longCopy.getCapacity(), 64u);
    longCopy += "again";
    EXPECT_EQ(longCopy, "again");

    // The target starts with 72 characters on the heap, so the move has to replace an existing
    // block with the incoming one.
    String target("old heap text that is definitely longer than sixty-four bytes, yes it is");
    target = static_cast<String&&>(moved);
    EXPECT_EQ(target.getData(), buffer);
    // An inline text has no block to hand over, so its bytes are copied, and the target gives up
    // its heap block for its own buffer.
    target = static_cast<String&&>(shortCopy);
    EXPECT_EQ(target, "short");
    EXPECT_EQ(target.getCapacity(), 64u);
    expectValid(target);
}

TEST(String, AssignmentKeepsOrReturnsToBuffers)
{
    String heap(std::string(80, 'h'));
    // 80 letters and the NUL are 81 bytes, doubled to 162.
    ASSERT_EQ(heap.getCapacity(), 162u);
    heap = String("ten chars!");
    EXPECT_EQ(heap, "ten chars!");
    EXPECT_EQ(heap.getCapacity(), 64u);  // back inline

    String big(std::string(149, 'b'));  // capacity 300
    ASSERT_EQ(big.getCapacity(), 300u);
    String hundred(std::string(100, 'c'));
    // Size 101 is too long for the inline buffer but fits the 300 bytes already there, so no new
    // block is needed.
    big = hundred;
    EXPECT_EQ(big, hundred);
    EXPECT_EQ(big.getCapacity(), 300u);  // kept
    big = String(std::string(400, 'd'));
    EXPECT_EQ(big.getCapacity(), 802u);  // twice the size 401
    EXPECT_EQ(text(big), std::string(400, 'd'));

    String inlineTarget("x");
    inlineTarget = hundred;
    // Leaving the inline buffer follows the doubling rule: 2 * 101 = 202.
    EXPECT_EQ(inlineTarget.getCapacity(), 202u);

    const String& sameString = big;
    // Source and target are one object, so releasing or overwriting the target's block first would
    // destroy the text to be copied.
    big = sameString;  // self-assignment changes nothing
    EXPECT_EQ(text(big), std::string(400, 'd'));

    // Null and zero-length texts clear.
    big.assign("abc", 0);
    EXPECT_TRUE(big.isEmpty());
    EXPECT_EQ(big.getCapacity(), 64u);
    String other("value");
    // The cast picks the overload for C strings; a bare nullptr would not name the type.
    other = static_cast<const char*>(nullptr);
    EXPECT_TRUE(other.isEmpty());
    other.assign(nullptr, 4);
    EXPECT_TRUE(other.isEmpty());
    // Plain assignment measures up to the first NUL and keeps 4 bytes, whereas assign() with a
    // length takes all 8, the NUL included.
    other = "with\0nul";
    EXPECT_EQ(other.getLength(), 4u);
    other.assign("with\0nul", 8);
    EXPECT_EQ(other.getLength(), 8u);
}

TEST(String, AssignmentFromItsOwnText)
{
    std::string source(100, 'a');
    // The last 30 letters give way to 29 characters, so the text is 99 long and the tail from
    // offset 70 is easy to recognise.
    source.replace(70, 30, "the tail of the text is kept.");
    String s(source);
    s = s.getData() + 70;  // heap text to a short one: copied before the block goes
    EXPECT_EQ(text(s), source.substr(70));
    EXPECT_EQ(s.getCapacity(), 64u);

    String longer(std::string(200, 'z'));
    longer.getData()[10] = 'q';
    // Source and destination overlap in one buffer: bytes 10 to 89 become bytes 0 to 79. The 'q'
    // at offset 10 has to arrive first.
    longer.assign(longer.getData() + 10, 80);
    EXPECT_EQ(text(longer), std::string("q").append(79, 'z'));
    expectValid(longer);

    // A length past the end of its own text is cut there.
    String tail("abcdef");
    // Only 4 characters follow offset 2, so the requested 100 are cut to "cdef" rather than read
    // past the end.
    tail.assign(tail.getData() + 2, 100);
    EXPECT_EQ(text(tail), "cdef");
    expectValid(tail);
}

TEST(String, ClearAndResize)
{
    String s(std::string(100, 'r'));
    s.resize(10);  // never shrinks the capacity, writes no NUL
    EXPECT_EQ(s.getSize(), 10u);
    EXPECT_EQ(s.getCapacity(), 202u);
    // The argument of resize() counts the NUL, so size 10 leaves 9 letters. Index 9 still holds an
    // 'r' until the caller terminates the text by hand.
    s.getData()[9] = 0;
    EXPECT_EQ(text(s), std::string(9, 'r'));
    s.clear();
    EXPECT_EQ(s.getSize(), 1u);
    EXPECT_EQ(s.getCapacity(), 64u);
    EXPECT_STREQ(s.getData(), "");
    // One byte more than the inline buffer holds, so the string moves to a heap block of 2 * 65
    // bytes.
    s.resize(65);
    EXPECT_EQ(s.getCapacity(), 130u);
    EXPECT_EQ(s.getData()[0], 0);  // the old text came along
}

// Length decides first, and only texts of equal length are compared byte by byte. This is not
// dictionary order: "zz" sorts before "aaa". Code that lists strings by these operators gets the
// short ones first.
TEST(String, OrderIsLengthThenBytes)
{
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    const Case cases[] = {
        {"b", "aa", -1},         // any one-letter text before any two-letter one
        {"zz", "aaa", -1},
        {"ab", "ba", -1},
        {"abc", "abc", 0},
        {"\xff", "a", 1},        // bytes are unsigned
        {"", "a", -1},
        {"", "", 0},
        {std::string("a\0c", 3), std::string("a\0b", 3), 1},
    };
    for (const Case& c : cases) {
        // For the empty text the length is 0 and the constructor measures instead, which gives the
        // same result because data() points at a NUL.
        String a(c.a.data(), c.a.size());
        String b(c.b.data(), c.b.size());
        SCOPED_TRACE(c.a + " vs " + c.b);
        // The result must be exactly -1, 0 or 1, not merely a value with the right sign.
        EXPECT_EQ(vek_compareBytes(c.a.data(), c.a.size(), c.b.data(), c.b.size()), c.expected);
        EXPECT_EQ(a == b, c.expected == 0);
        EXPECT_EQ(a != b, c.expected != 0);
        EXPECT_EQ(a < b, c.expected < 0);
        EXPECT_EQ(a <= b, c.expected <= 0);
        EXPECT_EQ(a > b, c.expected > 0);
        EXPECT_EQ(a >= b, c.expected >= 0);
        // C strings end at the first NUL, so the case with embedded NULs would compare other
        // texts. Looking at b is enough, as the only case with a NUL in a has one in b too.
        if (c.b.find('\0') == std::string::npos) {
            const char* bText = c.b.c_str();
            const char* aText = c.a.c_str();
            EXPECT_EQ(a == bText, c.expected == 0);
            EXPECT_EQ(a != bText, c.expected != 0);
            EXPECT_EQ(a < bText, c.expected < 0);
            EXPECT_EQ(a <= bText, c.expected <= 0);
            EXPECT_EQ(a > bText, c.expected > 0);
            EXPECT_EQ(a >= bText, c.expected >= 0);
            EXPECT_EQ(aText == b, c.expected == 0);
            EXPECT_EQ(aText != b, c.expected != 0);
            EXPECT_EQ(aText < b, c.expected < 0);
            EXPECT_EQ(aText <= b, c.expected <= 0);
            EXPECT_EQ(aText > b, c.expected > 0);
            EXPECT_EQ(aText >= b, c.expected >= 0);
        }
    }
    // A null text compares as the empty one.
    EXPECT_TRUE(String() == static_cast<const char*>(nullptr));
    EXPECT_TRUE(static_cast<const char*>(nullptr) < String("a"));
}

TEST(String, AppendingGrowsByDoubling)
{
    String s(std::string(63, 'a'));
    ASSERT_EQ(s.getCapacity(), 64u);
    // 63 letters and the NUL fill the inline buffer exactly, so one more byte forces the move to
    // the heap.
    s.pushBackAsciiCharacter('b');
    EXPECT_EQ(s.getCapacity(), 130u);
    EXPECT_EQ(text(s), std::string(63, 'a') + "b");

    // One byte at a time: a new capacity only when the size passes the old one.
    String grown;
    // Collects each capacity once, starting with the inline one, so the list shows when the buffer
    // was replaced.
    std::vector<uint64_t> capacities{grown.getCapacity()};
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        char c = static_cast<char>('a' + i % 26);
        grown.pushBackAsciiCharacter(c);
        expected += c;
        if (grown.getCapacity() != capacities.back()) {
            capacities.push_back(grown.getCapacity());
        }
    }
    EXPECT_EQ(text(grown), expected);
    // Each step is twice the first size that no longer fits: 65 gives 130, 131 gives 262, 263
    // gives 526 and 527 gives 1054. The final size of 1001 still fits the last one.
    EXPECT_EQ(capacities, (std::vector<uint64_t>{64, 130, 262, 526, 1054}));
    expectValid(grown);
}

TEST(String, AppendForms)
{
    String s("a");
    s.pushBackUTF8String("bc");
    // Null and empty texts append nothing.
    s.pushBackUTF8String(nullptr);
    s.pushBackUTF8String("");
    s.pushBackUTF8SubString("defgh", 2);
    s.pushBackUTF8SubString(nullptr, 3);
    // Length 0 means nothing to append; the text is not measured as it is in the constructor.
    s.pushBackUTF8SubString("x", 0);
    s += String("f");
    s += "g";
    s += String();
    EXPECT_EQ(s, "abcdefg");
    s.pushBackUTF8SubString("\0z", 2);  // lengths carry NUL bytes along
    EXPECT_EQ(s.getLength(), 9u);

    // Appending a string to itself repeats it, inline and on the heap, and a
    // part of its own text survives the growth of the buffer.
    String twice("abc");
    twice += twice;
    EXPECT_EQ(twice, "abcabc");
    String longTwice(std::string(60, 'w'));
    // The size grows from 61 to 121, so the text moves from the inline buffer to the heap while it
    // is also the source.
    longTwice += longTwice;
    EXPECT_EQ(text(longTwice), std::string(120, 'w'));
    String part("0123456789012345678901234567890123456789012345678901234567");
    // The source points into the inline buffer, and 58 + 40 characters no longer fit there. The 40
    // bytes must still be read correctly once the text has moved.
    part.pushBackUTF8SubString(part.getData() + 10, 40);
    EXPECT_EQ(text(part), "0123456789012345678901234567890123456789012345678901234567"
                          "0123456789012345678901234567890123456789");
    expectValid(part);
    String heapPart(std::string(100, 'p'));
    heapPart += heapPart;  // size 201 of 202: the next append moves the block
    // Marks the start of the text, so the appended copy can be recognised by a second 'q' at index
    // 200.
    heapPart.getData()[0] = 'q';
    // The size would reach 351 with a capacity of 202, so the block is replaced while the source
    // pointer still refers to the old one.
    heapPart.pushBackUTF8SubString(heapPart.getData(), 150);
    EXPECT_EQ(text(heapPart), std::string("q").append(199, 'p').append("q").append(149, 'p'));

    EXPECT_EQ(String("ab") + String("cd"), "abcd");
    EXPECT_EQ(String("ab") + "cd", "abcd");
    EXPECT_EQ("ab" + String("cd"), "abcd");
    EXPECT_EQ(String("ab") + static_cast<const char*>(nullptr), "ab");
    // Both operands are inline, but the sum has size 101 and needs the heap.
    String longSum = String(std::string(50, 'l')) + String(std::string(50, 'r'));
    EXPECT_EQ(text(longSum), std::string(50, 'l') + std::string(50, 'r'));
    expectValid(longSum);
}

TEST(String, InsertingAndDeleting)
{
    String s("abc");
    EXPECT_TRUE(s.insertAsciiCharacter('X', 3));  // at the length: appends
    EXPECT_EQ(s, "abcX");
    EXPECT_FALSE(s.insertAsciiCharacter('Y', 5));  // beyond: nothing
    EXPECT_EQ(s, "abcX");
    EXPECT_TRUE(s.insertAsciiCharacter('0', 0));
    EXPECT_EQ(s, "0abcX");

    EXPECT_TRUE(s.insertString(String("--"), 1));
    EXPECT_EQ(s, "0--abcX");
    // An empty insertion changes nothing and reports false, just like a position beyond the
    // length.
    EXPECT_FALSE(s.insertString(String(), 1));
    EXPECT_FALSE(s.insertString(String("zz"), 8));
    EXPECT_EQ(s, "0--abcX");
    EXPECT_TRUE(s.insertString(s, 1));  // a string into itself goes in as a copy
    EXPECT_EQ(s, "00--abcX--abcX");

    String wide(std::string(62, 'm'));
    // Inserting in the middle shifts the second half while the buffer grows: 65 characters and the
    // NUL make 66 bytes, doubled to 132.
    EXPECT_TRUE(wide.insertString(String("123"), 31));
    EXPECT_EQ(text(wide), std::string(31, 'm') + "123" + std::string(31, 'm'));
    EXPECT_EQ(wide.getCapacity(), 132u);

    struct Case {
        size_t position;
        size_t count;
        bool changed;
        const char* expected;
    };
    // A range must lie wholly inside the text and must not be empty. With length 6, position 2 and
    // count 4 end exactly at 6 and are deleted; count 5 would end at 7, so nothing happens, not
    // even a partial deletion.
    const Case cases[] = {
        {2, 10, false, "abcdef"},  // passes the end
        {2, 4, true, "ab"},
        {2, 5, false, "abcdef"},
        {0, 0, false, "abcdef"},
        {6, 0, false, "abcdef"},
        {7, 1, false, "abcdef"},
        {0, 6, true, ""},
        {1, 1, true, "acdef"},
    };
    for (const Case& c : cases) {
        String t("abcdef");
        EXPECT_EQ(t.deleteRange(c.position, c.count), c.changed) << c.position << "," << c.count;
        EXPECT_EQ(t, c.expected) << c.position << "," << c.count;
        expectValid(t);
    }
}

TEST(String, FindCharacter)
{
    struct Case {
        const char* text;
        char character;
        bool fromEnd;
        // When set, the search steps over bracketed parts, and only characters outside them count.
        bool brackets;
        bool found;
        size_t position;
    };
    // In "x[a,{b,c}],y" the commas at 3 and 6 lie inside brackets, so the search goes on to the
    // one at 10. In "f(a)b)" the ')' at 3 is found because it brings the depth back to 0.
    // Positions count from the start in both directions.
    const Case cases[] = {
        {"f(a)b)", ')', false, true, true, 3},   // the one that closes the bracket
        {"f(a)b)", '(', false, true, false, 0},  // an opening bracket is never found
        {"f(a)b)", ')', false, false, true, 3},
        {"f(a)b)", ')', true, false, true, 5},
        {"a(b)c", '(', true, true, true, 1},     // backwards: mirror image
        {"a(b)c", ')', true, true, false, 0},
        {"a)b", ')', false, true, true, 1},      // a closing bracket at depth 0 is found
        {"a(b", '(', true, true, true, 1},
        {"a)b,c", ',', false, true, true, 3},    // ... and otherwise skipped
        {"a,(b,c),d", ',', false, true, true, 1},
        {"a,(b,c),d", ',', true, true, true, 7},
        {"(a,b)", ',', false, true, false, 0},
        {"x[a,{b,c}],y", ',', false, true, true, 10},
        {"/abc", '/', true, false, true, 0},
        {"/abc", '/', true, true, true, 0},
        {"x", 'y', true, false, false, 0},
        {"x", 'y', true, true, false, 0},
        {"", 'a', false, false, false, 0},
        {"abca", 'a', false, false, true, 0},
        {"abca", 'a', true, false, true, 3},
    };
    for (const Case& c : cases) {
        String s(c.text);
        // No case expects 999, so a call that reports success without setting the position fails
        // the check below.
        size_t position = 999;
        EXPECT_EQ(s.findCharacter(c.character, c.fromEnd, c.brackets, position), c.found)
            << c.text << " " << c.character << " " << c.fromEnd << c.brackets;
        if (c.found) {
            EXPECT_EQ(position, c.position) << c.text << " " << c.character;
        }
    }

    String lines("a\rb\r\rc");
    int replaced = 0;
    // Each call replaces one character and reports whether it found any, so the caller loops for
    // all of them. The loop ends because the new character differs from the one searched for.
    while (lines.replaceCharacter('\r', '\n', 0, 0)) {
        ++replaced;
    }
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(lines, "a\nb\n\nc");
    // With the third argument set the last match is taken, so the first two line breaks stay.
    EXPECT_TRUE(lines.replaceCharacter('\n', '|', 1, 0));
    EXPECT_EQ(lines, "a\nb\n|c");
}

TEST(String, FindString)
{
    struct Case {
        std::string text;
        std::string search;
        bool fromEnd;
        bool found;
        size_t position;
    };
    // A backward search returns the last match but still counts from the start: 3 in "abcabc". It
    // also looks past a NUL at which the forward search ends.
    const Case cases[] = {
        {"hello world", "o", false, true, 4},
        {"hello world", "o", true, true, 7},
        {"abcabc", "abc", false, true, 0},
        {"abcabc", "abc", true, true, 3},
        {"abc", "abcd", false, false, 0},
        {"abc", "abcd", true, false, 0},
        {"abc", "abc", true, true, 0},
        {"abc", "x", true, false, 0},
        {std::string("a\0bc", 4), "bc", false, false, 0},  // forward stops at a NUL
        {std::string("a\0bc", 4), "bc", true, true, 2},
    };
    for (const Case& c : cases) {
        String s(c.text.data(), c.text.size());
        size_t position = 999;
        EXPECT_EQ(s.findString(String(c.search.c_str()), c.fromEnd, position), c.found) << c.search;
        if (c.found) {
            EXPECT_EQ(position, c.position) << c.search;
        }
    }
}

TEST(String, SplitAndReplaceAtStrings)
{
    String before("untouched");
    String after("untouched");
    // When the separator is missing, neither output is written, so callers keep what they had.
    EXPECT_FALSE(String("key=value").splitAtString(String("::"), &before, &after, 0));
    EXPECT_EQ(before, "untouched");
    EXPECT_EQ(after, "untouched");
    EXPECT_TRUE(String("key=value").splitAtString(String("="), &before, &after, 0));
    EXPECT_EQ(before, "key");
    EXPECT_EQ(after, "value");
    // The last argument selects the final separator, so the split happens at index 3 and the first
    // '=' stays in the front part.
    EXPECT_TRUE(String("a=b=c").splitAtString(String("="), &before, &after, 1));
    EXPECT_EQ(before, "a=b");
    EXPECT_EQ(after, "c");
    // Either output may be null when that part is not wanted.
    EXPECT_TRUE(String("a::").splitAtString(String("::"), &before, nullptr, 0));
    EXPECT_EQ(before, "a");
    EXPECT_TRUE(String("::b").splitAtString(String("::"), &before, &after, 0));
    EXPECT_TRUE(before.isEmpty());
    EXPECT_EQ(after, "b");

    // The string itself may receive a part.
    String path("dir/sub/file");
    // The result overwrites the string being split, so the part has to be taken out before the old
    // text goes.
    EXPECT_TRUE(path.splitAtString(String("/"), nullptr, &path, 0));
    EXPECT_EQ(path, "sub/file");
    EXPECT_TRUE(path.splitAtString(String("/"), &path, &after, 0));
    EXPECT_EQ(path, "sub");
    EXPECT_EQ(after, "file");

    struct Case {
        const char* text;
        const char* search;
        std::string replacement;
        bool fromEnd;
        bool replaced;
        std::string expected;
    };
    // Makes a text of 72 characters, so that the replacement has to move a short inline string to
    // the heap.
    std::string longReplacement(70, 'R');
    const Case cases[] = {
        {"a-b-c", "-", "+", false, true, "a+b-c"},
        {"a-b-c", "-", "+", true, true, "a-b+c"},
        {"a-b-c", "-", "<->", false, true, "a<->b-c"},
        {"a<->b", "<->", "", false, true, "ab"},
        {"a-b-c", "x", "+", false, false, "a-b-c"},
        {"abc", "abc", "xyz", false, true, "xyz"},
        {"a-b", "-", longReplacement, false, true, "a" + longReplacement + "b"},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.replaceString(String(c.search), String(c.replacement.c_str()), c.fromEnd), c.replaced) << c.text;
        EXPECT_EQ(text(s), c.expected) << c.text;
        expectValid(s);
    }
    String self("x-y");
    // The replacement is the string itself and goes in as it was before the call: "x", then "x-y",
    // then "y". The inserted '-' is not replaced again.
    EXPECT_TRUE(self.replaceString(String("-"), self, 0));
    EXPECT_EQ(self, "xx-yy");
}

TEST(String, SplitAtCharacterAndSubStrings)
{
    String before;
    String after;
    // With the last argument set, the comma at 3 is skipped because it is inside the brackets, and
    // the split is at 6. The next call clears it and splits at 3.
    EXPECT_TRUE(String("f(a,b),c").splitAtCharacter(',', &before, &after, 0, 1));
    EXPECT_EQ(before, "f(a,b)");
    EXPECT_EQ(after, "c");
    EXPECT_TRUE(String("f(a,b),c").splitAtCharacter(',', &before, &after, 0, 0));
    EXPECT_EQ(before, "f(a");
    EXPECT_EQ(after, "b),c");
    EXPECT_TRUE(String("a.b.c").splitAtCharacter('.', &before, &after, 1, 0));
    EXPECT_EQ(before, "a.b");
    EXPECT_EQ(after, "c");
    EXPECT_FALSE(String("abc").splitAtCharacter('.', &before, &after, 0, 0));
    // Still the value from the previous split, because a failed one writes nothing.
    EXPECT_EQ(before, "a.b");

    // The part before the character is returned and the rest goes to the pointer; the "After" form
    // below swaps the two roles.
    EXPECT_EQ(String::getSubStringBeforeCharacter(String("name.tar.gz"), '.', &after, 0, 0), "name");
    EXPECT_EQ(after, "tar.gz");
    EXPECT_EQ(String::getSubStringAfterCharacter(String("name.tar.gz"), '.', &before, 1, 0), "gz");
    EXPECT_EQ(before, "name.tar");
    EXPECT_TRUE(String::getSubStringBeforeCharacter(String("none"), '.', nullptr, 0, 0).isEmpty());
    EXPECT_TRUE(String::getSubStringAfterCharacter(String("none"), '.', nullptr, 0, 0).isEmpty());
    String own("left:right");
    // The source also receives the remainder, so "left" must be copied out before own becomes
    // "right".
    EXPECT_EQ(String::getSubStringBeforeCharacter(own, ':', &own, 0, 0), "left");
    EXPECT_EQ(own, "right");
}

TEST(String, SplitByCharacter)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Empty pieces are dropped, and one blank after a delimiter is skipped. In "a, " the blank
    // goes first, which leaves an empty piece, so only "a" remains.
    const Case cases[] = {
        {"a, b,,c,", {"a", "b", "c"}},
        {"abc", {"abc"}},
        {"", {""}},  // without a delimiter the whole text, even empty
        {",a", {"a"}},
        {"a, ", {"a"}},
        {"a,  b", {"a", " b"}},  // one blank is skipped
        {",,,", {}},
    };
    for (const Case& c : cases) {
        vek::List<String> parts;
        String(c.text).splitByCharacter(',', parts);
        EXPECT_EQ(items(parts), c.pieces) << c.text;
    }
    vek::List<String> kept;
    // The pieces are added behind what the list already holds; a caller that wants only the new
    // ones must start with an empty list.
    kept.pushBack(String("old"));
    String("x;y").splitByCharacter(';', kept);
    EXPECT_EQ(items(kept), (std::vector<std::string>{"old", "x", "y"}));
    vek::List<String> nulDelimiter;
    // A NUL delimiter matches nothing, not even the terminator, so the whole text is one piece.
    String("a,b").splitByCharacter('\0', nulDelimiter);
    EXPECT_EQ(items(nulDelimiter), std::vector<std::string>{"a,b"});
}

TEST(String, MatchWildcard)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // '*' stands for any run of characters, also an empty one, and the pattern must cover the
    // whole text. For "abab" and "*ab" it is not enough to stop at the first "ab": the match has
    // to reach the end. "a*b*b" needs two separate b's, so "ab" fails.
    const Case cases[] = {
        {"abc", "a*", true},     {"abc", "*c", true},       {"abc", "a*c", true},    {"abc", "*", true},
        {"abc", "abc", true},    {"abc", "b*", false},      {"abc", "*b", false},    {"aXbYc", "a*b*c", true},
        {"aXbYc", "a*Y*", true}, {"aXbYc", "a*Y*b", false}, {"abc", "abcd", false},  {"abc", "ab", false},
        {"abc", "a**c", true},   {"", "*", true},           {"", "a*", false},       {"abab", "*ab", true},
        {"abcab", "a*b*b", true}, {"ab", "a*b*b", false},   {"abc", "abc*", true},   {"abc", "*abc", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String(c.text).matchWildcard(String(c.pattern)), c.matches) << c.text << " ~ " << c.pattern;
    }
}

TEST(String, CaseConversionStopsAtTheFirstNul)
{
    // The byte e9 is no ASCII letter and stays as it is in both directions.
    String s("aBc1\xe9z", 6);
    s.makeUpperCase();
    EXPECT_EQ(s, "ABC1\xe9Z");
    s.makeLowerCase();
    EXPECT_EQ(s, "abc1\xe9z");
    String withNul("ab\0cd", 5);
    withNul.makeUpperCase();
    // The letters behind the NUL stay in lower case, although they belong to the string's length.
    EXPECT_EQ(text(withNul), std::string("AB\0cd", 5));
}

TEST(String, EnclosedText)
{
    String before("untouched");
    // The inner pair is counted, so the text ends at the bracket that matches the first one and
    // not at the first ')'.
    EXPECT_EQ(vek_getEnclosedSubString(String("f(a(b)c)d"), '(', ')', &before), "a(b)c");
    EXPECT_EQ(before, "f");
    before = "untouched";
    // Missing, unclosed and empty brackets all give an empty result and leave the output alone, so
    // a caller cannot tell them apart. In "f(a(b)" the only ')' closes the inner bracket.
    for (const char* failing : {"no brackets", "f(a", "f()", "f(a(b)"}) {
        EXPECT_TRUE(vek_getEnclosedSubString(String(failing), '(', ')', &before).isEmpty()) << failing;
        EXPECT_EQ(before, "untouched") << failing;
    }
    // Opening and closing character may be the same, as with quotes; then the next one ends the
    // text.
    EXPECT_EQ(vek_getEnclosedSubString(String("say \"hi\" now"), '"', '"', nullptr), "hi");

    EXPECT_EQ(String("item[42]").getEnclosedInteger('[', ']'), 42);
    EXPECT_EQ(String("item[-7]x").getEnclosedInteger('[', ']'), -7);
    // Without a complete pair of brackets the result is 0.
    EXPECT_EQ(String("item[42").getEnclosedInteger('[', ']'), 0);
    EXPECT_EQ(String("item").getEnclosedInteger('[', ']'), 0);

    struct RangeCase {
        const char* text;
        int32_t first;
        int32_t last;
    };
    // An end that is left out comes back as -2, and a single number sets both ends. Since "-3..-1"
    // is accepted as well, negative values are ordinary input, and -2 alone does not prove that an
    // end was missing.
    const RangeCase ranges[] = {{"2..5", 2, 5}, {"..5", -2, 5}, {"2..", 2, -2}, {"7", 7, 7}, {"-3..-1", -3, -1}};
    for (const RangeCase& c : ranges) {
        vek::IndexRange range = String(c.text).parseIndexRange();
        EXPECT_EQ(range.m_first, c.first) << c.text;
        EXPECT_EQ(range.m_last, c.last) << c.text;
    }

    struct WithRangeCase {
        const char* text;
        const char* result;
        int32_t first;
        int32_t last;
    };
    // The comma that separates the range is the one outside inner brackets, so "a(b),1..2" splits
    // after "a(b)". Without a comma both ends become -2; on a wrong name or empty brackets the
    // range is not written.
    const WithRangeCase withRange[] = {
        {"list(items,2..5)", "items", 2, 5},
        {"list(items)", "items", -2, -2},
        {"list(items,)", "items", 100, 100},  // empty range: untouched
        {"other(items)", "", 100, 100},
        {"list()", "", 100, 100},
        {"list(a(b),1..2)", "a(b)", 1, 2},
    };
    for (const WithRangeCase& c : withRange) {
        // Start values that no case parses, which separates an untouched range from one set to -2.
        vek::IndexRange range{100, 100};
        EXPECT_EQ(vek_getEnclosedSubStringWithRange(String(c.text), String("list"), '(', ')', &range), c.result)
            << c.text;
        EXPECT_EQ(range.m_first, c.first) << c.text;
        EXPECT_EQ(range.m_last, c.last) << c.text;
    }
    // A null range is allowed; the range text is still cut off the result.
    EXPECT_EQ(vek_getEnclosedSubStringWithRange(String("list(items,1..2)"), String("list"), '(', ')', nullptr), "items");
}

TEST(String, PathParts)
{
    struct Case {
        const char* path;
        const char* directory;   // vek_getDirectoryFromPath
        const char* fileName;    // vek_getFileNameFromPath
        const char* fileDirectory;
        const char* lastDirectory;
        const char* parent;
    };
    // Directories keep their final separator, while the last directory name has none:
    // "dir/sub/file.txt" gives "sub" with the parent "dir/". A path that ends in a slash has an
    // empty file name. "(untouched)" marks outputs that are not written because there is no
    // separator to split at.
    const Case cases[] = {
        {"dir/sub/file.txt", "dir/sub/", "file.txt", "dir/sub/", "sub", "dir/"},
        {"file.txt", "", "file.txt", "(untouched)", "", "(untouched)"},
        {"/a/", "/a/", "", "/a/", "a", "/"},
        {"/", "/", "", "/", "", "(untouched)"},
        {"c:\\dir\\file", "c:\\dir\\", "file", "c:\\dir\\", "dir", "c:\\"},
        {"a\\b/c", "a\\", "b/c", "a\\", "a", "(untouched)"},  // a backslash is looked for first
    };
    for (const Case& c : cases) {
        String path(c.path);
        EXPECT_EQ(vek_getDirectoryFromPath(path), c.directory) << c.path;
        String directory("(untouched)");
        EXPECT_EQ(vek_getFileNameFromPath(path, &directory), c.fileName) << c.path;
        EXPECT_EQ(directory, c.fileDirectory) << c.path;
        String parent("(untouched)");
        EXPECT_EQ(vek_getLastDirectoryNameFromPath(path, &parent), c.lastDirectory) << c.path;
        EXPECT_EQ(parent, c.parent) << c.path;
    }
    String self("x/y/z");
    // The path is its own directory output, so the file name has to be taken before the path is
    // shortened to "x/y/".
    EXPECT_EQ(vek_getFileNameFromPath(self, &self), "z");
    EXPECT_EQ(self, "x/y/");

    EXPECT_TRUE(vek_isAbsolutePath(String("/usr")));
    EXPECT_FALSE(vek_isAbsolutePath(String("usr/")));
    EXPECT_FALSE(vek_isAbsolutePath(String()));

    struct SlashCase {
        const char* text;
        const char* converted;
        const char* trailing;
    };
    // Adding the trailing slash also converts backslashes: "x\y" becomes "x/y/". A final backslash
    // counts as the slash, so "a\" does not get a second one, and an empty text becomes "/".
    const SlashCase slashes[] = {
        {"a", "a", "a/"}, {"a/", "a/", "a/"}, {"a\\", "a/", "a/"}, {"", "", "/"}, {"x\\y", "x/y", "x/y/"},
    };
    for (const SlashCase& c : slashes) {
        String converted(c.text);
        converted.convertBackslashesToSlashes();
        EXPECT_EQ(converted, c.converted);
        String trailing(c.text);
        trailing.ensureTrailingSlash();
        EXPECT_EQ(trailing, c.trailing);
    }
}

TEST(String, DirectoryHierarchy)
{
    struct Case {
        const char* path;
        std::vector<std::string> directories;
    };
    // There is one entry for each slash, holding the text before it, from the shortest to the
    // longest. "/a/b/c.txt" has slashes at 0, 2 and 4, so the leading one gives an empty entry.
    // Whatever follows the last slash is left out.
    const Case cases[] = {
        {"/a/b/c.txt", {"", "/a", "/a/b"}},
        {"a/b/c.txt", {"a", "a/b"}},
        {"/a/b/", {"", "/a", "/a/b"}},
        {"file.txt", {}},
        {"a/file.txt", {"a"}},
    };
    for (const Case& c : cases) {
        vek::List<String> directories;
        vek_getDirectoryHierarchy(String(c.path), directories);
        EXPECT_EQ(items(directories), c.directories) << c.path;
    }
}

TEST(String, SharedConstants)
{
    const String* empty[2] = {nullptr, nullptr};
    const String* null[2] = {nullptr, nullptr};
    // The two threads ask for the constants in opposite order, so either may be the first to reach
    // one. Each thread writes only its own array elements, so no lock is needed.
    std::thread first([&] {
        empty[0] = &String::getEmptyString();
        null[0] = &String::getNullString();
    });
    std::thread second([&] {
        null[1] = &String::getNullString();
        empty[1] = &String::getEmptyString();
    });
    // Both threads must have finished before the arrays are read; join() also makes their writes
    // visible here.
    first.join();
    second.join();
    // Equal addresses show that all callers share one object, not just equal text.
    EXPECT_EQ(empty[0], empty[1]);
    EXPECT_EQ(null[0], null[1]);
    EXPECT_TRUE(empty[0]->isEmpty());
    // The null string is not empty: it holds the four letters "null".
    EXPECT_EQ(*null[0], "null");
}

}  // namespace

}  // namespace test_string
