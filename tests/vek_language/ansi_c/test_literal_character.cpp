/*
 * Checks vek_decodeLiteralCharacter, which reads one character of a C literal's body from a cursor
 * that it advances, up to a given end. A table pairs byte strings with the expected value and the
 * bytes consumed, covering plain bytes, escapes and multi-byte sequences. Further tests cut
 * sequences short with an earlier end, and run the decoder in a child process with nothing left to
 * read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_core/vek_test_core_setup.h"
#include "vek_language/ansi_c/vek_literal_character.h"

namespace test_literal_character {

namespace {

struct Case {
    std::string m_bytes;
    uint32_t m_value;
    size_t m_consumed;
};

}  // namespace

// One call over each byte string: the value and how far the cursor moved.
TEST(LiteralCharacterTest, DecodesOneCharacterOfAConstantBody)
{
    // Hex digits accumulate in 32 bits, so \x123456789 keeps its last eight digits although all
    // eleven bytes are consumed. Octal stops after three digits: \1012 gives 65 and leaves the 2.
    // Continuation bytes add six bits each whatever the lead byte announces, so C1 followed by
    // three 80 bytes gives 1 << 18 = 0x40000.
    const Case cases[] = {
        {"A", 65, 1},
        {"AB", 65, 1},
        {"\\n", 10, 2},
        {"\\a", 7, 2},
        {"\\b", 8, 2},
        {"\\f", 12, 2},
        {"\\r", 13, 2},
        {"\\t", 9, 2},
        {"\\v", 11, 2},
        {"\\x41", 65, 4},
        {"\\xG", 0, 2},
        {"\\x", 0, 2},
        {"\\xfF", 255, 4},
        {"\\x123456789", 0x23456789, 11},
        {"\\1012", 65, 4},
        {"\\0", 0, 2},
        {"\\08", 0, 2},
        {"\\777", 511, 4},
        {"\\8", 56, 2},
        {"\\9", 57, 2},
        {"\\'", 39, 2},
        {"\\\"", 34, 2},
        {"\\?", 63, 2},
        {"\\\\", 92, 2},
        {"\\q", 113, 2},
        {"\\", 92, 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xE2\x82\xAC!", 0x20AC, 3},
        {"\xC3" "A", 3, 1},
        {"\xC3", 3, 1},
        {"\x80", 128, 1},
        {"\xBF\xBF", 191, 1},
        {"\xC1\x80\x80\x80", 0x40000, 4},
        {"\xFF\x80", 0x1C0, 2},
        {std::string(1, '\0'), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.m_bytes));
        const char* cursor = c.m_bytes.data();
        const char* end = cursor + c.m_bytes.size();
        EXPECT_EQ(vek_decodeLiteralCharacter(cursor, end), c.m_value);
        EXPECT_EQ(static_cast<size_t>(cursor - c.m_bytes.data()), c.m_consumed);
    }
}

// The end bounds every look-ahead, not only the first byte.
TEST(LiteralCharacterTest, StopsAtTheEndInsideAnEscape)
{
    const std::string text = "\\x41\\101\xC3\xA9";
    const char* cursor = text.data();
    // The end falls after \x4, so the one digit in range gives 4 although a 1 follows in memory.
    EXPECT_EQ(vek_decodeLiteralCharacter(cursor, text.data() + 3), 4u);
    EXPECT_EQ(cursor, text.data() + 3);
    cursor = text.data() + 4;
    EXPECT_EQ(vek_decodeLiteralCharacter(cursor, text.data() + 6), 1u);
    EXPECT_EQ(cursor, text.data() + 6);
    cursor = text.data() + 8;
    EXPECT_EQ(vek_decodeLiteralCharacter(cursor, text.data() + 9), 3u);
    EXPECT_EQ(cursor, text.data() + 9);
}

TEST(LiteralCharacterDeathTest, ACursorAtTheEndEndsTheProcess)
{
    const char text[] = "A";
    // EXPECT_EXIT matches its pattern against the child's stderr, so dup2 sends stdout there too.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::CoreSetup setup(false, false);
            const char* cursor = text + 1;
            vek_decodeLiteralCharacter(cursor, text + 1);
        },
        testing::ExitedWithCode(1),
        "uint32_t vek_decodeLiteralCharacter\\(const char ?\\*&, const char ?\\*\\).*assert\\(p_cursor < p_end\\)");
}

}  // namespace test_literal_character
