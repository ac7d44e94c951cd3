/*
 * Pins down how the XML and JSON escape functions and their inverses treat text, byte for byte.
 * Table tests hand a function pointer and input/output pairs to one shared runner, which tries
 * each pair against a fresh, a filled and an aliased output. The tables fix what stays unchanged
 * as much as what is replaced: unknown, incomplete and numeric escapes come back as they were. A
 * seeded random test then checks that unescaping an escaped string restores the original bytes.
 */
#include "vek_common/text/vek_text_escaping.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace test_text_escaping {

namespace {

using Transform = void (*)(const vek::String&, vek::String&);

// Held as std::string rather than const char* so that a case can carry a NUL byte with an explicit
// length.
struct Case {
    std::string in;
    std::string out;
};

std::string toStd(const vek::String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

// Runs every case into a fresh output, into an output that already holds text,
// and in place.
void expectCases(Transform p_transform, std::initializer_list<Case> p_cases)
{
    for (const Case& c : p_cases) {
        vek::String in(c.in);
        vek::String out;
        p_transform(in, out);
        EXPECT_EQ(toStd(out), c.out) << "input: " << c.in;

        // Leftover content would show in the comparison if the function appended to its output or
        // kept the old length.
        vek::String used("previous text that is long enough to live in a heap buffer of its own ....");
        p_transform(in, used);
        EXPECT_EQ(toStd(used), c.out) << "input: " << c.in;

        // Input and output are one object here. Escaping grows the text ("a<b" goes from 3 to 6
        // bytes), so a function that wrote over bytes it had yet to read would fail.
        vek::String same(c.in);
        p_transform(same, same);
        EXPECT_EQ(toStd(same), c.out) << "input: " << c.in;
    }
}

TEST(XmlEscaping, Escapes)
{
    // The NUL case passes explicit lengths because a plain literal would end at the NUL: 3 bytes
    // go in, and '<' becoming four bytes gives 6.
    expectCases(&vek_escapeXmlText, {
                                        {"", ""},
                                        {"a<b", "a&lt;b"},
                                        {"plain text", "plain text"},
                                        {"\"&'<>", "&quot;&amp;&apos;&lt;&gt;"},
                                        {"x&amp;", "x&amp;amp;"},
                                        {"\xc3\xa9\t\n", "\xc3\xa9\t\n"},
                                        {std::string("a\0<", 3), std::string("a\0&lt;", 6)},
                                    });
}

TEST(XmlEscaping, Unescapes)
{
    expectCases(&vek_unescapeXmlText, {
                                          {"", ""},
                                          {"a&lt;b", "a<b"},
                                          {"x&amp;", "x&"},
                                          {"&amp;lt;", "&lt;"},  // a replaced '&' starts no new escape
                                          {"&quot;&apos;&gt;&lt;&amp;", "\"'><&"},
                                          {"&&lt;", "&<"},
                                          {"&", "&"},
                                          {"a&", "a&"},
                                          {"&am", "&am"},
                                          {"&lt", "&lt"},
                                          {"&#60;&#x3c;", "&#60;&#x3c;"},
                                          {"&AMP;&nbsp;", "&AMP;&nbsp;"},
                                      });
}

TEST(JsonEscaping, Escapes)
{
    // Only two-character escapes are expected: '/', 0x01, 0x1f, 0x7f and the UTF-8 bytes pass
    // through unchanged.
    expectCases(&vek_escapeJsonText, {
                                         {"", ""},
                                         {"a\tb", "a\\tb"},
                                         {"\b\f\n\r\t\"\\", "\\b\\f\\n\\r\\t\\\"\\\\"},
                                         {"/\x01\x1f\x7f\xc3\xa9", "/\x01\x1f\x7f\xc3\xa9"},
                                         {"say \"hi\"", "say \\\"hi\\\""},
                                     });
}

TEST(JsonEscaping, Unescapes)
{
    expectCases(&vek_unescapeJsonText, {
                                           {"", ""},
                                           {"a\\tb", "a\tb"},
                                           {"\\b\\f\\n\\r\\t\\\"\\\\", "\b\f\n\r\t\"\\"},
                                           {"\\u0041", "\\u0041"},
                                           {"\\/", "\\/"},
                                           {"\\\\n", "\\n"},  // the escaped backslash starts no new escape
                                           {"\\", "\\"},
                                           {"ab\\", "ab\\"},
                                           {"\\x\\n", "\\x\n"},
                                       });
}

TEST(TextEscaping, RoundTripsArbitraryBytes)
{
    // Escape characters, pieces of escapes and a NUL byte.
    const char characters[] = "<>&\"';lt gt amp quot apos\\bfnrtu/\b\f\n\r\t\x01\xff";
    // sizeof counts the literal's terminating NUL, which is how the NUL byte gets into the pool.
    const std::string pool(characters, sizeof(characters));
    std::mt19937 random(99);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<size_t> lengths(0, 120);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        size_t length = lengths(random);
        for (size_t i = 0; i < length; ++i) text.push_back(pool[pick(random)]);
        vek::String original(text);

        vek::String escaped;
        vek::String back;
        vek_escapeXmlText(original, escaped);
        vek_unescapeXmlText(escaped, back);
        ASSERT_EQ(toStd(back), text);
        // '&' is missing from this set because the escapes themselves begin with it.
        EXPECT_EQ(toStd(escaped).find_first_of("<>\"'"), std::string::npos);

        vek_escapeJsonText(original, escaped);
        vek_unescapeJsonText(escaped, back);
        ASSERT_EQ(toStd(back), text);
    }
}

}  // namespace

}  // namespace test_text_escaping
