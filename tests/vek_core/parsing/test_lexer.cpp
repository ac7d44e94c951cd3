/*
 * Checks how the lexer cuts UTF-8 text into tokens, by type, text, line and column. A test fills
 * the lexer's tables, hands it a reference-counted byte array and reads until readToken returns
 * false. The table tests do this through expectCases, which compares the full list from readAll
 * with the expected one; the others call readToken themselves to look at literal fields,
 * references and cloning. Setup has to come before reading, because a blank or punctuator that is
 * not listed is an ordinary character to the lexer. Failed reads are also checked by the log text
 * of the fixture's CoreSetup.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_lexer {

using namespace vek;
using namespace vek_test;

namespace {

// One token reduced to what the tables compare. The text is an owned copy, so a list of these
// stays valid after the lexer and its input are gone. Line and column start at 0, and the column
// counts characters, not bytes.
struct Lexed {
    uint32_t m_type;
    std::string m_text;
    uint64_t m_line;
    uint64_t m_column;

    bool operator==(const Lexed& p_other) const
    {
        return m_type == p_other.m_type && m_text == p_other.m_text && m_line == p_other.m_line &&
               m_column == p_other.m_column;
    }
};

// GoogleTest finds this through the argument's namespace and prints both lists with it when a
// comparison fails; without it a mismatch would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& p_stream, const Lexed& p_token)
{
    return p_stream << "{" << p_token.m_type << ", \"" << p_token.m_text << "\", " << p_token.m_line << ", "
                    << p_token.m_column << "}";
}

// The caller owns the returned array and has to release it. The length is passed explicitly, so no
// terminating zero enters the input, and a text that stops inside a multi-byte character really
// ends there. An empty text gives an empty array, which is not the same as having no input.
Array<unsigned char>* makeInput(const std::string& p_text)
{
    Array<unsigned char>* input = new Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return input;
}

// Gives the lexer the text (the lexer keeps the only reference).
void setText(Lexer& p_lexer, const std::string& p_text)
{
    Array<unsigned char>* input = makeInput(p_text);
    p_lexer.setInputData(input);
    input->release();
}

// The text is copied by pointer and length, because a token's text points into the input and has
// no terminating zero at its end. p_tokens, when given, receives the raw tokens too, and their
// texts can be read only while the input lives.
std::vector<Lexed> readAll(Lexer& p_lexer, std::vector<Token>* p_tokens = nullptr)
{
    std::vector<Lexed> result;
    Token token;
    while (p_lexer.readToken(token)) {
        result.push_back({token.m_type, std::string(token.m_text.getData(), token.m_text.getLength()),
                          token.m_position.m_line, token.m_position.m_column});
        if (p_tokens != nullptr) {
            p_tokens->push_back(token);
        }
        // Stops a lexer that no longer advances: the list ends at 100001 entries and the
        // comparison fails instead of hanging. Inputs with more tokens than that need their own
        // loop, as in the linear-time test.
        if (result.size() > 100000) {
            break;
        }
    }
    return result;
}

void setUpConfiguration(Lexer& p_lexer)
{
    p_lexer.pushBackWhitespace(" ");
    p_lexer.pushBackWhitespace("\n");
    p_lexer.pushBackWhitespace("\r");
    p_lexer.pushBackPunctuators("[ ] = #");
    p_lexer.pushBackKeywords("");
    p_lexer.setLineCommentBegin("#");
}

// p_kind goes to the string field or the character field depending on p_type; the other one keeps
// its default.
LiteralTypeDescriptor delimited(uint8_t p_delimiter, const char* p_prefix, uint32_t p_type, uint32_t p_kind)
{
    LiteralTypeDescriptor descriptor;
    descriptor.m_type = p_type;
    descriptor.m_openingDelimiter = p_delimiter;
    descriptor.m_closingDelimiter = p_delimiter;
    descriptor.m_prefix = p_prefix;
    if (p_type == VEK_TOKEN_STRING_LITERAL) {
        descriptor.m_stringType = p_kind;
    } else {
        descriptor.m_characterType = p_kind;
    }
    return descriptor;
}

void setUpC(Lexer& p_lexer)
{
    // One call for each blank, because pushBackWhitespace takes its text whole: "ab" would become
    // a single entry of two characters. Punctuators and keywords are split at spaces instead.
    for (const char* blank : {" ", "\t", "\n", "\r", "\v", "\f"}) {
        p_lexer.pushBackWhitespace(blank);
    }
    // The space that ends the first piece keeps ";" apart from "..." once the two literals are
    // joined; without it they would form one punctuator ";...".
    p_lexer.pushBackPunctuators("[ ] ( ) { } . -> ++ -- & * + - ~ ! / % << >> < > <= >= == != ^ | && || ? : ; "
                                "... = *= /= %= += -= <<= >>= &= ^= |= , #");
    p_lexer.pushBackKeywords("if else while int return");
    p_lexer.setLineCommentBegin("//");
    p_lexer.setBlockCommentBegin("/*");
    p_lexer.setBlockCommentEnd("*/");
    // Each quote is registered twice, bare and with the prefix L, and the kinds 1 and 2 tell them
    // apart in the token: L"w" comes out with string type 2, 'c' with character type 1.
    p_lexer.pushBackLiteralTypeDescriptor(delimited('\'', "", VEK_TOKEN_CHARACTER_LITERAL, 1));
    p_lexer.pushBackLiteralTypeDescriptor(delimited('\'', "L", VEK_TOKEN_CHARACTER_LITERAL, 2));
    p_lexer.pushBackLiteralTypeDescriptor(delimited('"', "", VEK_TOKEN_STRING_LITERAL, 1));
    p_lexer.pushBackLiteralTypeDescriptor(delimited('"', "L", VEK_TOKEN_STRING_LITERAL, 2));
}

const uint32_t ID = VEK_TOKEN_IDENTIFIER;
const uint32_t KW = VEK_TOKEN_KEYWORD;
const uint32_t PU = VEK_TOKEN_PUNCTUATOR;
const uint32_t IN = VEK_TOKEN_INTEGER_LITERAL;
const uint32_t FL = VEK_TOKEN_FLOAT_LITERAL;
const uint32_t CH = VEK_TOKEN_CHARACTER_LITERAL;
const uint32_t ST = VEK_TOKEN_STRING_LITERAL;
const uint32_t CO = VEK_TOKEN_COMMENT;
const uint32_t UN = VEK_TOKEN_UNTERMINATED;

struct Case {
    std::string m_input;
    std::vector<Lexed> m_expected;
};

// A new lexer for each row keeps tables and position from leaking into the next one. The setup is
// a plain function pointer, so a lambda passed here must not capture anything. EXPECT_EQ lets the
// remaining rows run after a mismatch, and the printed input tells which row failed.
void expectCases(void (*p_setUp)(Lexer&), const std::vector<Case>& p_cases)
{
    for (const Case& entry : p_cases) {
        Lexer lexer;
        p_setUp(lexer);
        setText(lexer, entry.m_input);
        EXPECT_EQ(readAll(lexer), entry.m_expected) << "input: \"" << entry.m_input << "\"";
    }
}

}  // namespace

// GoogleTest builds a new fixture for each test and destroys it after the body, so m_setup exists
// before a test's first lexer and is still there when the local objects are destroyed.
class LexerTest : public testing::Test {
protected:
    LexerTest() : m_setup(true) {}

    bool logged(const std::string& p_text) const { return m_setup.logText().find(p_text) != std::string::npos; }

    CoreSetup m_setup;
};

TEST_F(LexerTest, CTokens)
{
    expectCases(setUpC, {
        {"int x = 42;", {{KW, "int", 0, 0}, {ID, "x", 0, 4}, {PU, "=", 0, 6}, {IN, "42", 0, 8}, {PU, ";", 0, 10}}},
        {"a//b\nc", {{ID, "a", 0, 0}, {CO, "//b", 0, 1}, {ID, "c", 1, 0}}},
        {"x/* a\n b */y", {{ID, "x", 0, 0}, {CO, "/* a\n b */", 0, 1}, {ID, "y", 1, 5}}},
        {"/**/z", {{CO, "/**/", 0, 0}, {ID, "z", 0, 4}}},
        {"1e+5", {{FL, "1e+5", 0, 0}}},
        {"1+5", {{IN, "1", 0, 0}, {PU, "+", 0, 1}, {IN, "5", 0, 2}}},
        {".5 a.b", {{FL, ".5", 0, 0}, {ID, "a", 0, 3}, {PU, ".", 0, 4}, {ID, "b", 0, 5}}},
        {"<<=x", {{PU, "<<=", 0, 0}, {ID, "x", 0, 3}}},
        {"a<<<b", {{ID, "a", 0, 0}, {PU, "<<", 0, 1}, {PU, "<", 0, 3}, {ID, "b", 0, 4}}},
        {"'a' L'b'", {{CH, "a", 0, 0}, {CH, "b", 0, 4}}},
        {"\"ab\\\"c\" L\"w\"", {{ST, "ab\\\"c", 0, 0}, {ST, "w", 0, 8}}},
        {"\"abc\nx", {{UN, "abc", 0, 0}, {ID, "x", 1, 0}}},
        {"\"abc", {{UN, "abc", 0, 0}}},
        {"'a", {{UN, "a", 0, 0}}},
        {"/* open", {{UN, "/* open", 0, 0}}},
        {"x /*", {{ID, "x", 0, 0}, {UN, "/*", 0, 2}}},
        {"x //", {{ID, "x", 0, 0}, {CO, "//", 0, 2}}},
        {"// a\r\nb", {{CO, "// a", 0, 0}, {ID, "b", 1, 0}}},
        {"a\r\nb", {{ID, "a", 0, 0}, {ID, "b", 1, 0}}},
        {"a\\ b", {{ID, "a\\ b", 0, 0}}},
        {"ifx if", {{ID, "ifx", 0, 0}, {KW, "if", 0, 4}}},
        {"\xC3\xA9t\xC3\xA9 x", {{ID, "\xC3\xA9t\xC3\xA9", 0, 0}, {ID, "x", 0, 4}}},
        {"x1.5y", {{ID, "x1", 0, 0}, {FL, ".5", 0, 2}, {ID, "y", 0, 4}}},
        {"   \n\t", {}},
        {"", {}},
    });
}

TEST_F(LexerTest, NumbersWithoutDescriptors)
{
    // Only the space is configured, so the number rules get no help from punctuators or
    // descriptors. 0b102 breaks before the 2, which is no binary digit, and the 2 starts a new
    // integer at column 4. 1f splits because the f needs a point or an exponent before it, while
    // 1.5f stays whole.
    expectCases([](Lexer& p_lexer) { p_lexer.pushBackWhitespace(" "); }, {
        {"0x ", {{IN, "0x", 0, 0}}},
        {"0b102", {{IN, "0b10", 0, 0}, {IN, "2", 0, 4}}},
        {".a", {{IN, ".", 0, 0}, {ID, "a", 0, 1}}},
        {"1f", {{IN, "1", 0, 0}, {ID, "f", 0, 1}}},
        {"1.5f 10ul 012", {{FL, "1.5f", 0, 0}, {IN, "10ul", 0, 5}, {IN, "012", 0, 10}}},
    });
    Lexer lexer;
    lexer.pushBackWhitespace(" ");
    setText(lexer, "0x1Fu 1.5L 0x");
    Token token;
    ASSERT_TRUE(lexer.readToken(token));
    // For 0x1Fu the prefix gives base 2, and the u gives both integer type 2 and the unsigned
    // flag.
    EXPECT_EQ(token.m_literalBase, 2u);
    EXPECT_EQ(token.m_integerLiteralType, 2u);
    EXPECT_EQ(token.m_literalUnsigned, 1);
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_EQ(token.m_type, FL);
    EXPECT_EQ(token.m_floatLiteralType, 3u);
    EXPECT_EQ(token.m_literalLongCount, 1);
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_EQ(token.m_type, IN);
    // A bare 0x is returned as an integer token but not classified, so base and integer type are
    // 0, although the same Token object held base 2 two reads earlier.
    EXPECT_EQ(token.m_literalBase, 0u);
    EXPECT_EQ(token.m_integerLiteralType, 0u);
}

TEST_F(LexerTest, DescriptorFieldsReachTheTokens)
{
    Lexer lexer;
    setUpC(lexer);
    // The built-in rules would give 0XfF integer type 1, so the 4 found in the token proves that
    // this descriptor was used. The input's 0X is its alternate prefix.
    LiteralTypeDescriptor hex;
    hex.m_type = 3;
    hex.m_integerType = 4;
    hex.m_base = 2;
    hex.m_prefix = "0x";
    hex.m_alternatePrefix = "0X";
    lexer.pushBackLiteralTypeDescriptor(hex);
    setText(lexer, "0XfF L\"w\" 'c'");
    Token token;
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_EQ(token.m_integerLiteralType, 4u);
    EXPECT_EQ(token.m_literalBase, 2u);
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_EQ(token.m_type, ST);
    EXPECT_EQ(token.m_stringLiteralType, 2u);
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_EQ(token.m_type, CH);
    EXPECT_EQ(token.m_characterLiteralType, 1u);
    // The same Token held string type 2 one read earlier, so 0 here shows that a read resets the
    // fields that do not belong to the new token.
    EXPECT_EQ(token.m_stringLiteralType, 0u);
}

TEST_F(LexerTest, PunctuatorRuns)
{
    // A run matching no punctuator gives an empty identifier at the
    // character after it; at the end of the input it gives nothing.
    expectCases([](Lexer& p_lexer) { p_lexer.pushBackPunctuators("->"); }, {
        {"-x", {{ID, "", 0, 1}, {ID, "x", 0, 1}}},
        {"-", {}},
        {"->-", {{PU, "->", 0, 0}}},
    });
    // A run is cut by the longest listed punctuator first: four points give "..." and then ".",
    // while two points are not listed as such and fall apart into single ones.
    expectCases([](Lexer& p_lexer) { p_lexer.pushBackPunctuators(". ..."); }, {
        {"..x", {{PU, ".", 0, 0}, {PU, ".", 0, 1}, {ID, "x", 0, 2}}},
        {"...x", {{PU, "...", 0, 0}, {ID, "x", 0, 3}}},
        {"....", {{PU, "...", 0, 0}, {PU, ".", 0, 3}}},
    });
}

TEST_F(LexerTest, BlockCommentClosingWindow)
{
    auto setUp = [](Lexer& p_lexer) {
        p_lexer.pushBackPunctuators("/ *");
        p_lexer.setBlockCommentBegin("/*");
        p_lexer.setBlockCommentEnd("!");
    };
    // A one-character closing marker closes only right after the opening one.
    expectCases(setUp, {
        {"/*!x", {{CO, "/*!", 0, 0}, {ID, "x", 0, 3}}},
        {"/*a!x", {{UN, "/*a!x", 0, 0}}},
    });
}

TEST_F(LexerTest, PositionsCountCharactersAndLineEnds)
{
    Lexer lexer;
    lexer.pushBackWhitespace(" ");
    lexer.pushBackWhitespace("\n");
    // The literal is split before the d because a hex escape takes all hex digits that follow it,
    // and d is one. In bytes, c is at 4, the three-byte character at 6 to 8, d at 9, e at 11 and f
    // at 15, and the input ends at 16; the pointer checks below rest on this count.
    setText(lexer, "a\rb c\n\xE2\x82\xAC" "d e\n  f");
    std::vector<Token> tokens;
    std::vector<Lexed> lexed = readAll(lexer, &tokens);
    // A lone CR is an ordinary character; a character of three bytes counts once.
    std::vector<Lexed> expected = {{ID, "a\rb", 0, 0}, {ID, "c", 0, 4}, {ID, "\xE2\x82\xAC" "d", 1, 0},
                                   {ID, "e", 1, 3}, {ID, "f", 2, 2}};
    EXPECT_EQ(lexed, expected);
    ASSERT_EQ(tokens.size(), 5u);
    const char* begin = tokens[0].m_position.m_begin;
    EXPECT_EQ(tokens[1].m_position.m_current, begin + 4);
    EXPECT_EQ(tokens[4].m_position.m_end, begin + 16);
    // The text points at the input's own bytes, not at a copy, and m_current marks the same place,
    // the first byte of the token.
    EXPECT_EQ(tokens[4].m_text.getData(), begin + 15);
    EXPECT_EQ(tokens[4].m_position.m_current, begin + 15);
}

TEST_F(LexerTest, MalformedInput)
{
    struct Bad {
        std::string m_input;
        std::vector<Lexed> m_before;
    };
    // A token under way when a bad byte is met is lost: ab directly followed by the byte FF gives
    // nothing, but with a blank between them ab has already been returned. A character cut off by
    // the end of the input counts as bad too, even after an opening quote, where no unterminated
    // token is given.
    const std::vector<Bad> cases = {
        {"ab\xFF" "cd", {}},
        {"ab \xFF", {{ID, "ab", 0, 0}}},
        {"ab \xC3", {{ID, "ab", 0, 0}}},
        {"[s] k = \xE2\x82", {{PU, "[", 0, 0}, {ID, "s", 0, 1}, {PU, "]", 0, 2}, {ID, "k", 0, 4}, {PU, "=", 0, 6}}},
        {"\"abc\xF0\x9F", {}},
        {"\x80", {}},
    };
    for (const Bad& entry : cases) {
        Lexer lexer;
        setUpConfiguration(lexer);
        setText(lexer, entry.m_input);
        EXPECT_EQ(readAll(lexer), entry.m_before) << entry.m_input;
        Token token;
        // The failure lasts: a further read does not step over the bad byte to go on with the cd
        // of the first row.
        EXPECT_FALSE(lexer.readToken(token));
    }
    EXPECT_TRUE(logged("WARN  core"));
    EXPECT_TRUE(logged("Invalid utf-8 character, unable to proceed"));
}

TEST_F(LexerTest, WithoutInputEveryReadFails)
{
    Lexer lexer;
    Token token;
    EXPECT_FALSE(lexer.readToken(token));
    EXPECT_TRUE(logged("Unable to read token. Input data is NULL"));
    lexer.setInputData(nullptr);
    EXPECT_FALSE(lexer.readToken(token));
}

TEST_F(LexerTest, EmptyAndBlankInputsEndQuietly)
{
    // An empty array is valid input, so reaching its end must leave no message, unlike reading
    // with no input at all. The second read checks that the end can be reached more than once.
    for (const char* text : {"", "   ", "\n\r\n"}) {
        Lexer lexer;
        setUpConfiguration(lexer);
        setText(lexer, text);
        Token token;
        EXPECT_FALSE(lexer.readToken(token));
        EXPECT_FALSE(lexer.readToken(token));
    }
    EXPECT_FALSE(logged("Invalid utf-8"));
    EXPECT_FALSE(logged("Input data is NULL"));
}

TEST_F(LexerTest, NewInputRestartsReading)
{
    Lexer lexer;
    setUpConfiguration(lexer);
    Array<unsigned char>* input = makeInput("one two");
    lexer.setInputData(input);
    // The count leaves out the creator's own reference, so the 1 here is the lexer's. The test
    // keeps its reference until the last line, which is why the array can still be asked for its
    // count after the lexer has let go.
    EXPECT_EQ(input->getReferenceCount(), 1u);
    Token token;
    ASSERT_TRUE(lexer.readToken(token));
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_FALSE(lexer.readToken(token));
    // Setting the same array again rewinds to its start. The count must stay at 1, or the array
    // would never be freed.
    lexer.setInputData(input);
    EXPECT_EQ(input->getReferenceCount(), 1u);
    ASSERT_TRUE(lexer.readToken(token));
    EXPECT_EQ(std::string(token.m_text.getData(), token.m_text.getLength()), "one");
    EXPECT_EQ(lexer.getInputData(), input);
    lexer.setInputData(nullptr);
    EXPECT_EQ(input->getReferenceCount(), 0u);
    input->release();
}

TEST_F(LexerTest, TablesFromTexts)
{
    Lexer lexer;
    lexer.pushBackKeywords("a  b");
    // Two spaces in a row enclose an empty entry, so the three keywords are a, the empty text and
    // b.
    EXPECT_EQ(lexer.getKeywords().getSize(), 3u);
    EXPECT_TRUE(lexer.getKeywords().contains(""));
    lexer.pushBackPunctuators("<= \xE2\x86\x92");
    EXPECT_EQ(lexer.getPunctuators().getSize(), 2u);
    lexer.pushBackWhitespace("ab");
    EXPECT_TRUE(lexer.getWhitespaces().contains("ab"));

    // Replacing the punctuators rebuilds their characters.
    HashMap<String, unsigned char> punctuators;
    // The 7 shows that the map's values are kept as given. With "<=" gone, "<" belongs to no
    // punctuator and is read as an identifier.
    punctuators.insert("+", 7);
    lexer.setPunctuators(punctuators);
    setText(lexer, "<+");
    std::vector<Lexed> expected = {{ID, "<", 0, 0}, {PU, "+", 0, 1}};
    EXPECT_EQ(readAll(lexer), expected);
    EXPECT_EQ(lexer.getPunctuators().find("+")->m_second, 7);

    // A malformed entry is logged, but the entry after it is still taken.
    lexer.pushBackPunctuators("\xE2\x82 ok");
    EXPECT_TRUE(logged("Invalid utf-8 character, unable to proceed"));
    EXPECT_TRUE(lexer.getPunctuators().contains("ok"));
    lexer.clearPunctuators();
    lexer.clearKeywords();
    lexer.clearWhitespaces();
    EXPECT_TRUE(lexer.getPunctuators().isEmpty());
    EXPECT_TRUE(lexer.getKeywords().isEmpty());
    EXPECT_TRUE(lexer.getWhitespaces().isEmpty());
}

TEST_F(LexerTest, ClearKeepsWhitespaceAndCloneDropsIt)
{
    Lexer lexer;
    setUpC(lexer);
    Array<unsigned char>* input = makeInput("if x");
    lexer.setInputData(input);
    input->release();
    Token token;
    ASSERT_TRUE(lexer.readToken(token));

    IObject* cloned = lexer.clone();
    Lexer* clone = dynamic_cast<Lexer*>(cloned);
    ASSERT_NE(clone, nullptr);
    // The clone starts without blanks, so the space has to be added again before it reads;
    // otherwise the space in "if x" would be an ordinary character.
    EXPECT_TRUE(clone->getWhitespaces().isEmpty());
    EXPECT_EQ(clone->getKeywords().getSize(), lexer.getKeywords().getSize());
    EXPECT_EQ(clone->getPunctuators().getSize(), lexer.getPunctuators().getSize());
    EXPECT_STREQ(clone->getBlockCommentEnd().getData(), "*/");
    EXPECT_EQ(clone->getInputData(), input);
    // The test's own reference was released above, so a count of 1 stands for two holders: the
    // lexer and its clone.
    EXPECT_EQ(input->getReferenceCount(), 1u);
    // The clone reads the shared input from its start.
    clone->pushBackWhitespace(" ");
    std::vector<Lexed> expected = {{KW, "if", 0, 0}, {ID, "x", 0, 3}};
    EXPECT_EQ(readAll(*clone), expected);
    cloned->release();

    lexer.clear();
    // These are the six blanks that setUpC added.
    EXPECT_EQ(lexer.getWhitespaces().getSize(), 6u);
    EXPECT_TRUE(lexer.getKeywords().isEmpty());
    EXPECT_TRUE(lexer.getPunctuators().isEmpty());
    EXPECT_TRUE(lexer.getLineCommentBegin().isEmpty());
    EXPECT_EQ(lexer.getInputData(), nullptr);
}

TEST_F(LexerTest, CreatedThroughTheCoreFactory)
{
    ILexer* lexer = vek_createObject<ILexer>();
    ASSERT_NE(lexer, nullptr);
    EXPECT_STREQ(lexer->getClassName().getData(), "Lexer");
    EXPECT_TRUE(lexer->findClassGUID(VEK_LEXER_CLASS_GUID));
    EXPECT_TRUE(lexer->findClassGUID(VEK_OBJECT_CLASS_GUID));
    // The result is cast back before it is compared, because a pointer to another base of the same
    // object may hold a different address.
    EXPECT_EQ(dynamic_cast<ILexer*>(lexer->queryInterface(VEK_LEXER_CLASS_GUID)), lexer);
    lexer->release();
}

// Long tokens cost time in proportion to their length.
TEST_F(LexerTest, LongTokensAreReadInLinearTime)
{
    const size_t size = 1 << 20;
    struct Long {
        void (*m_setUp)(Lexer&);
        std::string m_input;
        size_t m_tokens;
    };
    // The 1048576 "<" pair up into 524288 "<<" tokens, and the x adds one. A run of "-" matches
    // nothing, so it gives a single empty identifier before the x. The x characters after "1e"
    // stay in the number's token, because an exponent without digits does not end it.
    const std::vector<Long> cases = {
        {setUpC, std::string(size, '7'), 1},
        {setUpC, "1e" + std::string(size, 'x'), 1},
        {setUpC, std::string(size, '<') + "x", size / 2 + 1},
        {[](Lexer& p_lexer) { p_lexer.pushBackPunctuators("->"); }, std::string(size, '-') + "x", 2},
        {setUpC, std::string(size, 'w'), 1},
        {setUpC, "\"" + std::string(size, 's'), 1},
    };
    for (const Long& entry : cases) {
        Lexer lexer;
        entry.m_setUp(lexer);
        setText(lexer, entry.m_input);
        auto start = std::chrono::steady_clock::now();
        size_t count = 0;
        Token token;
        while (lexer.readToken(token)) {
            ++count;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(count, entry.m_tokens);
        // A quadratic scan of 1 MiB would take hours; the bound leaves room for loaded machines.
        EXPECT_LT(seconds, 30.0);
    }
}

}  // namespace test_lexer
