/*
 * Checks what the lexer and the parser hold after initialize alone, with no parse asked for. The
 * token tests turn the parser's token array into plain rows or texts and compare them with
 * written-out lists, so field values, order and count are tested together. The others look at the
 * registered tables and at repeated or refused calls. There the order of steps inside initialize
 * shows: a second call on a parser that has its lexer is refused after the rules were appended
 * again, while a failed expansion leaves no lexer and can be retried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"

namespace test_ansi_c_initialize {

using namespace vek;
using namespace vek_test;

namespace {

class AnsiCInitializeTest : public AnsiCParserFixture {};

// A token's type, its literal fields and its text.
struct TokenRow {
    // The tests pin these codes: 0 for a name, 1 for a keyword, 2 for a punctuator, 3 and 4 for
    // integer and floating numbers, 5 and 6 for character and string literals.
    uint32_t m_type;
    uint32_t m_integerType;
    uint32_t m_floatType;
    uint32_t m_characterType;
    uint32_t m_stringType;
    // A code and not the radix: 1 for decimal, 2 for 0x, 3 for octal, 4 for 0b, and 0 for
    // character and string literals.
    uint32_t m_base;
    uint32_t m_unsigned;
    uint32_t m_longCount;
    std::string m_text;

    // EXPECT_EQ on vectors of rows compares through this operator, so a field added to the struct
    // but not here would go unchecked.
    bool operator==(const TokenRow& p_other) const
    {
        return m_type == p_other.m_type && m_integerType == p_other.m_integerType &&
               m_floatType == p_other.m_floatType && m_characterType == p_other.m_characterType &&
               m_stringType == p_other.m_stringType && m_base == p_other.m_base &&
               m_unsigned == p_other.m_unsigned && m_longCount == p_other.m_longCount && m_text == p_other.m_text;
    }
};

// GoogleTest prints a row through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& p_stream, const TokenRow& p_row)
{
    return p_stream << "{" << p_row.m_type << ", " << p_row.m_integerType << ", " << p_row.m_floatType << ", "
                    << p_row.m_characterType << ", " << p_row.m_stringType << ", " << p_row.m_base << ", "
                    << p_row.m_unsigned << ", " << p_row.m_longCount << ", \"" << p_row.m_text << "\"}";
}

std::vector<TokenRow> tokensOf(const AnsiCParse& p_parse)
{
    std::vector<TokenRow> rows;
    const Array<Token*>& tokens = p_parse.parser()->getTokens();
    for (size_t index = 0; index < tokens.getSize(); ++index) {
        const Token* token = const_cast<Array<Token*>&>(tokens).getData()[index];
        // The values are matched to the fields by position, and eight of them share one type, so
        // reordering the struct would mix them up without a compile error. The text is copied by
        // pointer and length, which lets a row outlive its token.
        rows.push_back({token->m_type, token->m_integerLiteralType, token->m_floatLiteralType,
                        token->m_characterLiteralType, token->m_stringLiteralType, token->m_literalBase,
                        token->m_literalUnsigned, token->m_literalLongCount,
                        std::string(token->m_text.getData(), token->m_text.getLength())});
    }
    return rows;
}

std::vector<std::string> textsOf(const AnsiCParse& p_parse)
{
    std::vector<std::string> texts;
    for (const TokenRow& row : tokensOf(p_parse)) {
        texts.push_back(row.m_text);
    }
    return texts;
}

}  // namespace

// Each literal takes the first row it matches; the rest is the lexer's own
// number recognition.
TEST_F(AnsiCInitializeTest, LiteralsTakeTheirRowsFields)
{
    struct Case {
        const char* m_source;
        TokenRow m_token;
    };
    // For "10UL" the row reads type 3, integer type 4, base 1, unsigned 1, long count 1. Quotes
    // and the L prefix are not part of a literal's text, but number prefixes and suffixes are.
    const Case cases[] = {
        {"0x1F", {3, 1, 0, 0, 0, 2, 0, 0, "0x1F"}},
        {"0XaB", {3, 1, 0, 0, 0, 2, 0, 0, "0XaB"}},
        {"0b101", {3, 1, 0, 0, 0, 4, 0, 0, "0b101"}},
        {"0B1", {3, 1, 0, 0, 0, 4, 0, 0, "0B1"}},
        {"017", {3, 1, 0, 0, 0, 3, 0, 0, "017"}},
        {"'a'", {5, 0, 0, 1, 0, 0, 0, 0, "a"}},
        {"\"s t\"", {6, 0, 0, 0, 1, 0, 0, 0, "s t"}},
        {"L'a'", {5, 0, 0, 2, 0, 0, 0, 0, "a"}},
        {"L\"s\"", {6, 0, 0, 0, 2, 0, 0, 0, "s"}},
        {"1.5L", {4, 0, 3, 0, 0, 1, 0, 1, "1.5L"}},
        {"1.5l", {4, 0, 3, 0, 0, 1, 0, 1, "1.5l"}},
        {"1.5f", {4, 0, 1, 0, 0, 1, 0, 0, "1.5f"}},
        {"2.F", {4, 0, 1, 0, 0, 1, 0, 0, "2.F"}},
        {"1.5", {4, 0, 2, 0, 0, 1, 0, 0, "1.5"}},
        {"1e5", {4, 0, 2, 0, 0, 1, 0, 0, "1e5"}},
        {"1E-5", {4, 0, 2, 0, 0, 1, 0, 0, "1E-5"}},
        {"10L", {3, 3, 0, 0, 0, 1, 0, 1, "10L"}},
        {"10l", {3, 3, 0, 0, 0, 1, 0, 1, "10l"}},
        {"10", {3, 1, 0, 0, 0, 1, 0, 0, "10"}},
        // No digit after the octal prefix, and no octal digit 9: decimal.
        {"0", {3, 1, 0, 0, 0, 1, 0, 0, "0"}},
        {"019", {3, 1, 0, 0, 0, 1, 0, 0, "019"}},
        // No row takes these.
        {"12u", {3, 2, 0, 0, 0, 1, 1, 0, "12u"}},
        {"0x1FL", {3, 3, 0, 0, 0, 2, 0, 1, "0x1FL"}},
        {"10UL", {3, 4, 0, 0, 0, 1, 1, 1, "10UL"}},
    };
    for (const Case& c : cases) {
        AnsiCParse parse(c.m_source);
        ASSERT_TRUE(parse.initialize()) << c.m_source;
        EXPECT_EQ(tokensOf(parse), std::vector<TokenRow>{c.m_token}) << c.m_source;
    }
}

TEST_F(AnsiCInitializeTest, PunctuatorsKeywordsAndComments)
{
    // Tests the longest match: "->*", "<=>" and "<<=" stay one token each. The newline ends the
    // line comment, so i on the next line survives, and \v and \f separate tokens like blanks.
    AnsiCParse parse("a::b->*c<=>d.*e...f<<=g\v\fh // line\ni /* block\n */ j");
    ASSERT_TRUE(parse.initialize());
    EXPECT_EQ(textsOf(parse), (std::vector<std::string>{"a", "::", "b", "->*", "c", "<=>", "d", ".*", "e", "...",
                                                         "f", "<<=", "g", "h", "i", "j"}));
    for (const TokenRow& row : tokensOf(parse)) {
        EXPECT_EQ(row.m_type, row.m_text[0] >= 'a' && row.m_text[0] <= 'z' ? 0u : 2u) << row.m_text;
    }

    const std::string keywords =
        "if else for while do switch case default continue break return goto typedef signed unsigned const volatile "
        "static extern auto register void char short int long float double struct union enum sizeof";
    AnsiCParse words(keywords + " include main");
    ASSERT_TRUE(words.initialize());
    const std::vector<TokenRow> rows = tokensOf(words);
    ASSERT_EQ(rows.size(), 34u);
    for (size_t index = 0; index < rows.size(); ++index) {
        // The first 32 rows are the keywords; "include" and "main" at 32 and 33 are ordinary
        // names.
        EXPECT_EQ(rows[index].m_type, index < 32 ? 1u : 0u) << rows[index].m_text;
    }
}

// The rules, the tables and ";" are in place after initialize.
TEST_F(AnsiCInitializeTest, TablesAreRegistered)
{
    AnsiCParse parse("x;");
    ASSERT_TRUE(parse.initialize());
    IAnsiCParser* parser = parse.parser();
    EXPECT_EQ(parser->getSyntaxRules().getSize(), 5u);
    EXPECT_EQ(parser->getOperators().getSize(), 48u);
    EXPECT_EQ(parser->getGroupers().getSize(), 3u);
    EXPECT_EQ(parser->getBuiltinTypes().getSize(), 7u);
    EXPECT_TRUE(parser->isTerminator(String(";"), nullptr));
    EXPECT_EQ(parser->getTokens().getSize(), 2u);
}

TEST_F(AnsiCInitializeTest, EmptyInputGivesNoTokens)
{
    AnsiCParse parse("");
    ASSERT_TRUE(parse.initialize());
    EXPECT_EQ(parse.parser()->getTokens().getSize(), 0u);
    EXPECT_EQ(parse.parser()->getSourceSpans()->getSize(), 0u);
    EXPECT_TRUE(parse.diagnostics().empty());
}

// A parser that has its lexer neither expands again nor clears its
// messages; the text parser refuses the second tokenizing.
TEST_F(AnsiCInitializeTest, SecondInitializeKeepsTheExpansion)
{
    const IncludeSources sources = {{"a.h", "int a;"}};
    AnsiCParse parse("#include \"a.h\"\nint b;", &sources);
    ASSERT_TRUE(parse.initialize());
    IAnsiCParser* parser = parse.parser();
    const size_t spans = parser->getSourceSpans()->getSize();
    EXPECT_EQ(spans, 3u);
    ParserLogMessage* kept = new ParserLogMessage();
    parser->addLogMessage(kept);
    // Gives up the test's own reference; the count of 1 further down shows that the message is
    // still in the list after the refused call.
    kept->release();
    EXPECT_FALSE(parse.initialize());
    EXPECT_EQ(parse.includeRequests().size(), 1u);
    EXPECT_EQ(parser->getSourceSpans()->getSize(), spans);
    EXPECT_EQ(parser->getLogMessages().getSize(), 1u);
    EXPECT_EQ(m_setup.countInLog("Already initialized. Cannot initialized"), 1u);
    // The rules were appended again.
    EXPECT_EQ(parser->getSyntaxRules().getSize(), 10u);
}

// A failed expansion leaves no lexer: the next initialize expands again and
// starts with an empty message list.
TEST_F(AnsiCInitializeTest, FailedExpansionIsTriedAgain)
{
    IncludeSources sources;
    AnsiCParse parse("#include \"a.h\"\nint b;", &sources);
    EXPECT_FALSE(parse.initialize());
    EXPECT_FALSE(parse.initialize());
    EXPECT_EQ(parse.includeRequests().size(), 2u);
    // Two failures but one message, because the second call emptied the list before it expanded
    // again.
    EXPECT_EQ(parse.diagnosticTexts(), std::vector<std::string>{"C header 'a.h' was not found"});
    EXPECT_EQ(parse.parser()->getLexer(0), nullptr);
}

TEST_F(AnsiCInitializeTest, NoInputIsRefused)
{
    IAnsiCParser* parser = vek_createObject<IAnsiCParser>();
    ASSERT_NE(parser, nullptr);
    EXPECT_FALSE(parser->initialize());
    EXPECT_EQ(parser->getLexer(0), nullptr);
    // The refusal comes before the rules are appended, unlike the second initialize above, which
    // ends with ten.
    EXPECT_EQ(parser->getSyntaxRules().getSize(), 0u);
    parser->release();
    EXPECT_EQ(m_setup.countInLog("No input data. Unable to initialize AnsiC parser"), 1u);
}

}  // namespace test_ansi_c_initialize
