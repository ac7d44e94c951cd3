#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_position.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_text_position {

namespace {

// The text in an exactly sized heap block without a terminating NUL, so the
// sanitizer build catches any read past its end.
class Source {
public:
    explicit Source(const std::string& p_text) : m_size(p_text.size()), m_data(new char[p_text.size() + (p_text.empty() ? 1 : 0)])
    {
        p_text.copy(m_data.get(), m_size);
    }
    const char* begin() const { return m_data.get(); }
    const char* end() const { return m_data.get() + m_size; }
    vek::TextPosition at(size_t p_offset) const { return vek::TextPosition(0, 0, begin(), end(), begin() + p_offset); }

private:
    size_t m_size;
    std::unique_ptr<char[]> m_data;
};

std::string text(const vek::String& p_string)
{
    return std::string(p_string.getData(), p_string.getLength());
}

std::string lineAt(const vek::TextPosition& p_position)
{
    vek::String line("stale");
    p_position.getLineText(line);
    return text(line);
}

std::string caret(const vek::TextPosition& p_from, const vek::TextPosition& p_target, const char* p_token)
{
    vek::String line("stale");
    p_from.buildCaretLine(p_target, vek::String(p_token), line);
    return text(line);
}

}  // namespace

TEST(TextPosition, ConstructionAndReset)
{
    vek::TextPosition none;
    EXPECT_EQ(none.m_line, 0u);
    EXPECT_EQ(none.m_column, 0u);
    EXPECT_EQ(none.m_begin, nullptr);
    EXPECT_EQ(none.m_end, nullptr);
    EXPECT_EQ(none.m_current, nullptr);

    const char source[] = "abc";
    vek::TextPosition position(4, 7, source, source + 3, source + 2);
    EXPECT_EQ(position.m_line, 4u);
    EXPECT_EQ(position.m_column, 7u);
    EXPECT_EQ(position.m_begin, source);
    EXPECT_EQ(position.m_end, source + 3);
    EXPECT_EQ(position.m_current, source + 2);

    position.reset();
    EXPECT_EQ(position.m_line, 0u);
    EXPECT_EQ(position.m_column, 0u);
    EXPECT_EQ(position.m_current, nullptr);
    EXPECT_EQ(position.m_begin, source);
    EXPECT_EQ(position.m_end, source + 3);
}

TEST(TextPosition, LineTextAroundTheCurrentPosition)
{
    // Offsets: "first" 0-4, LF 5, "second line" 6-16, LF 17, LF 18, "last" 19-22, end 23.
    Source source("first\nsecond line\n\nlast");
    struct Case {
        size_t offset;
        const char* line;
    };
    const Case cases[] = {
        {0, "first"}, {3, "first"}, {5, "first"}, {6, "second line"}, {16, "second line"},
        {17, "second line"}, {18, ""}, {19, "last"}, {22, "last"}, {23, "last"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineAt(source.at(c.offset)), c.line) << "offset " << c.offset;
    }

    Source single("one line");
    EXPECT_EQ(lineAt(single.at(8)), "one line");
    Source feeds("\n\n");
    EXPECT_EQ(lineAt(feeds.at(1)), "");
    EXPECT_EQ(lineAt(feeds.at(2)), "");
    Source empty("");
    EXPECT_EQ(lineAt(empty.at(0)), "");
}

TEST(TextPosition, LineTextOfPositionsWithoutUsableText)
{
    Source source("abc\ndef");
    vek::TextPosition noCurrent(3, 1, source.begin(), source.end(), nullptr);
    EXPECT_EQ(lineAt(noCurrent), "");
    EXPECT_EQ(lineAt(vek::TextPosition()), "");

    testing::internal::CaptureStdout();
    EXPECT_EQ(lineAt(vek::TextPosition(0, 0, source.begin(), source.end(), source.end() + 1)), "");
    EXPECT_EQ(lineAt(vek::TextPosition(0, 0, source.begin() + 2, source.end(), source.begin() + 1)), "");
    EXPECT_EQ(lineAt(vek::TextPosition(0, 0, nullptr, nullptr, source.begin())), "");
    EXPECT_EQ(lineAt(vek::TextPosition(0, 0, source.end(), source.begin(), source.begin() + 3)), "");
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Text position lies outside its text"), std::string::npos) << log;
}

TEST(TextPosition, CaretLineUnderTheToken)
{
    // "foo bar baz;" starts at offset 11; "bar" is 4 bytes into that line.
    Source source("int x = 1;\nfoo bar baz;\nend");
    vek::TextPosition target = source.at(15);
    struct Case {
        size_t from;
        const char* token;
        const char* caret;
    };
    const Case cases[] = {
        {11, "bar", "    ^~~"},
        {13, "bar", "    ^~~"},  // from inside the line: counted from its start
        {11, "b", "    ^"},
        {11, "", "    ^"},
        {14, "bar baz", "    ^~~~~~~"},
        {0, "bar", "               ^~~"},  // from an earlier line: every byte up to the target
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caret(source.at(c.from), target, c.token), c.caret) << "from " << c.from << " token " << c.token;
    }
    EXPECT_EQ(lineAt(target), "foo bar baz;");
    // A target at the very end of the text.
    EXPECT_EQ(caret(source.at(24), source.at(27), "x"), "   ^");
}

TEST(TextPosition, NoCaretLineUnlessTheTargetLiesAhead)
{
    Source source("abc def\nghi");
    Source other("abc def\nghi");
    vek::TextPosition from = source.at(2);
    struct Case {
        const char* label;
        vek::TextPosition from;
        vek::TextPosition target;
    };
    const Case cases[] = {
        {"same place", from, source.at(2)},
        {"target before", from, source.at(1)},
        {"target without text", from, vek::TextPosition(1, 2, nullptr, nullptr, nullptr)},
        {"from without current", vek::TextPosition(0, 0, source.begin(), source.end(), nullptr), source.at(5)},
        {"from without text", vek::TextPosition(), source.at(5)},
        {"target past the end", from, vek::TextPosition(0, 0, source.begin(), source.end() + 4, source.end() + 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caret(c.from, c.target, "tok"), "") << c.label;
    }
    // A target in another buffer is either behind or beyond this text.
    vek::TextPosition elsewhere = other.at(5);
    EXPECT_EQ(caret(from, elsewhere, "tok"), "");
}

TEST(TextPosition, OutputMayBeTheToken)
{
    Source source("    x");
    vek::String token("xyz");
    source.at(0).buildCaretLine(source.at(4), token, token);
    EXPECT_EQ(text(token), "    ^~~");
}

}  // namespace test_text_position

namespace test_text_position {

// A long line is shown only around the position, so a diagnostic on it
// costs a bounded amount however long the line is.
TEST(TextPosition, ALongLineIsShownAroundThePosition)
{
    const size_t reach = vek::TextPosition::VEK_TEXT_LINE_REACH;
    std::string line;
    for (size_t index = 0; index < 6 * reach; ++index) {
        line += static_cast<char>('a' + index % 26);
    }
    const Source source("x\n" + line + "\ny");
    const size_t middle = 2 + 3 * reach;
    EXPECT_EQ(lineAt(source.at(middle)), line.substr(3 * reach - reach, 2 * reach));
    // Near the line's ends the window stops at them.
    EXPECT_EQ(lineAt(source.at(2 + 10)), line.substr(0, 10 + reach));
    EXPECT_EQ(lineAt(source.at(2 + line.size() - 1)), line.substr(line.size() - 1 - reach));
    // The caret counts from the window's start.
    EXPECT_EQ(caret(source.at(middle), source.at(middle + 3), "ab"), std::string(reach + 3, ' ') + "^~");
}

}  // namespace test_text_position
