/*
 * Checks the text parser together with a real lexer. initialize reads the lexer to its end and
 * keeps the tokens that are not comments; the cursor and skipToTerminator then move over that
 * list, and deinitialize drops it. The order matters: there are no tokens before initialize, a
 * second initialize is refused, and a lexer that has been read gives nothing more. The parser also
 * holds its lexer, its data and its log messages by reference, which the tests follow through
 * reference counts and a message that counts its deletions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_text_parser.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_text_parser {

using namespace vek;
using namespace vek_test;

namespace {

// Counts the change notices and reaches the protected list.
class ObservingParser : public TextParser {
public:
    bool_t onLexerChanged() override
    {
        ++m_changes;
        return 1;
    }
    // Goes past addLogMessage, which ignores null, to put the list into a state that
    // clearLogMessages refuses with an assert.
    void pushNullMessage() { m_logMessages.pushBack(nullptr); }

    int m_changes = 0;
};

class CountedMessage : public ParserLogMessage {
public:
    // The destructor writes through p_deleted, so the int has to outlive the last reference to the
    // message. In the test it is declared before the parser, which is therefore destroyed first.
    explicit CountedMessage(int* p_deleted) : m_deleted(p_deleted) {}
    ~CountedMessage() override { ++*m_deleted; }

    int* m_deleted;
};

// A lexer over the text: blanks between tokens, the punctuators ";" and
// ",", "#" line comments and double-quoted strings.
Lexer* makeLexer(const std::string& p_text)
{
    Lexer* lexer = new Lexer();
    lexer->pushBackWhitespace(" ");
    lexer->pushBackWhitespace("\n");
    lexer->pushBackPunctuators("; , #");
    lexer->setLineCommentBegin("#");
    Array<unsigned char>* input = new Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    lexer->setInputData(input);
    // From here on the lexer alone keeps the array alive, and the texts of its tokens point into
    // that array.
    input->release();
    return lexer;
}

// The parser keeps the only reference on its lexer.
void giveLexer(TextParser& p_parser, const std::string& p_text)
{
    Lexer* lexer = makeLexer(p_text);
    p_parser.setLexer(lexer);
    lexer->release();
}

// A missing token becomes "<null>", so a wrong index shows up as a failed comparison instead of a
// crash.
std::string textOf(const Token* p_token)
{
    return p_token != nullptr ? std::string(p_token->m_text.getData(), p_token->m_text.getLength()) : "<null>";
}

}  // namespace

class TextParserTest : public testing::Test {
protected:
    TextParserTest() : m_setup(true) {}

    bool logged(const std::string& p_text) const { return m_setup.logText().find(p_text) != std::string::npos; }

    CoreSetup m_setup;
};

TEST_F(TextParserTest, InitializeWithoutLexerKeepsNoTokens)
{
    // A missing lexer is no error: initialize succeeds and leaves an empty list. Before that,
    // parse fails.
    TextParser parser;
    EXPECT_FALSE(parser.isInitialized());
    EXPECT_FALSE(parser.parse());
    EXPECT_TRUE(parser.initialize());
    EXPECT_TRUE(parser.isInitialized());
    EXPECT_EQ(parser.getTokens().getSize(), 0u);
    EXPECT_EQ(parser.getCurrentToken(), nullptr);
}

TEST_F(TextParserTest, InitializeKeepsTheTokensWithoutComments)
{
    TextParser commentsOnly;
    giveLexer(commentsOnly, "# one\n# two");
    EXPECT_TRUE(commentsOnly.initialize());
    EXPECT_EQ(commentsOnly.getTokens().getSize(), 0u);

    TextParser parser;
    giveLexer(parser, "a ; # note\nb");
    ASSERT_TRUE(parser.initialize());
    // The lexer reads four tokens here, but the comment is not stored, so indexes count without it
    // and b is number 2. Its line is still that of the input, 1.
    ASSERT_EQ(parser.getTokens().getSize(), 3u);
    EXPECT_EQ(textOf(parser.getToken(0)), "a");
    EXPECT_EQ(textOf(parser.getToken(1)), ";");
    EXPECT_EQ(textOf(parser.getToken(2)), "b");
    EXPECT_EQ(parser.getToken(2)->m_position.m_line, 1u);
    EXPECT_EQ(parser.getToken(3), nullptr);
    EXPECT_EQ(parser.getCurrentToken(), parser.getToken(0));

    // A second initialize is refused and changes nothing.
    EXPECT_FALSE(parser.initialize());
    EXPECT_TRUE(logged("Already initialized. Cannot initialized"));
    EXPECT_EQ(parser.getTokens().getSize(), 3u);
}

TEST_F(TextParserTest, CursorStaysWithinTheTokens)
{
    TextParser parser;
    giveLexer(parser, "a b c");
    EXPECT_EQ(parser.getToken(0), nullptr);
    ASSERT_TRUE(parser.initialize());
    parser.setTokenIndex(2);
    EXPECT_EQ(textOf(parser.getCurrentToken()), "c");
    // An index past the end is cut to the number of tokens, 3. That value is allowed and means
    // that no current token is left.
    parser.setTokenIndex(99);
    EXPECT_EQ(parser.getTokenIndex(), 3u);
    EXPECT_EQ(parser.getCurrentToken(), nullptr);
    // The returned reference is the cursor itself, so assigning to it moves the parser.
    parser.getMutableTokenIndex() = 1;
    EXPECT_EQ(textOf(parser.getCurrentToken()), "b");

    // Deinitialize keeps the cursor; the lexer, read to its end, gives
    // nothing more, and initialize puts the cursor back to 0.
    EXPECT_TRUE(parser.deinitialize());
    EXPECT_EQ(parser.getTokenIndex(), 1u);
    EXPECT_EQ(parser.getToken(0), nullptr);
    EXPECT_FALSE(parser.deinitialize());
    EXPECT_TRUE(logged("Not initialized. Cannot deinitialize"));
    ASSERT_TRUE(parser.initialize());
    EXPECT_EQ(parser.getTokenIndex(), 0u);
    EXPECT_EQ(parser.getTokens().getSize(), 0u);
}

TEST_F(TextParserTest, SkipToTerminatorStopsAfterPunctuators)
{
    TextParser parser;
    // The indexes are a 0, the quoted text 1, the comma 2, b 3, the first semicolon 4, c 5, the
    // second semicolon 6 and d 7. A skip ends one past the terminator: 5 for the semicolon at 4,
    // and 3 for the comma at 2.
    giveLexer(parser, "a \";\" , b ; c ; d");
    parser.addTerminator(";");
    ASSERT_TRUE(parser.initialize());
    // The quoted ";" is a string, not a punctuator.
    parser.skipToTerminator(nullptr);
    EXPECT_EQ(parser.getTokenIndex(), 5u);
    EXPECT_EQ(textOf(parser.getCurrentToken()), "c");
    parser.setTokenIndex(0);
    String comma(",");
    parser.skipToTerminator(&comma);
    EXPECT_EQ(parser.getTokenIndex(), 3u);
    // No terminator follows d, so the cursor runs to 8, one past the last token, and a further
    // call leaves it there.
    parser.setTokenIndex(7);
    parser.skipToTerminator(nullptr);
    EXPECT_EQ(parser.getTokenIndex(), 8u);
    parser.skipToTerminator(nullptr);
    EXPECT_EQ(parser.getTokenIndex(), 8u);
    parser.clearTerminators();
    parser.setTokenIndex(0);
    parser.skipToTerminator(nullptr);
    EXPECT_EQ(parser.getTokenIndex(), 8u);
}

TEST_F(TextParserTest, TerminatorsAreASet)
{
    TextParser parser;
    String semicolon(";");
    EXPECT_FALSE(parser.isTerminator(semicolon, nullptr));
    // The second argument is an extra terminator for this call alone; it is not added to the set,
    // as the later check with null shows.
    EXPECT_TRUE(parser.isTerminator(semicolon, &semicolon));
    parser.addTerminator("\n");
    parser.addTerminator("\n");
    parser.addTerminator("\r");
    // The second "\n" is not stored again, so two entries remain after three calls.
    EXPECT_EQ(parser.getTerminators().getSize(), 2u);
    EXPECT_TRUE(parser.isTerminator("\r", nullptr));
    EXPECT_FALSE(parser.isTerminator(semicolon, nullptr));
    parser.clearTerminators();
    EXPECT_TRUE(parser.getTerminators().isEmpty());
}

TEST_F(TextParserTest, LogMessagesHoldTheirReferences)
{
    int deleted = 0;
    TextParser parser;
    CountedMessage* message = new CountedMessage(&deleted);
    message->m_type = ParserLogMessage::VEK_PARSER_LOG_ERROR;
    parser.addLogMessage(message);
    // The same message may be listed twice, and each entry takes a reference of its own. The null
    // added next leaves no entry, so the size is 2.
    parser.addLogMessage(message);
    parser.addLogMessage(nullptr);
    EXPECT_EQ(parser.getLogMessages().getSize(), 2u);
    EXPECT_EQ(message->getReferenceCount(), 2u);
    // Gives up the test's own reference; the two entries still keep the message alive.
    message->release();
    EXPECT_EQ(deleted, 0);
    parser.clearLogMessages();
    // Both entries are released, but the message is deleted just once, with the last reference.
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(parser.getLogMessages().isEmpty());

    // deinitialize drops them too.
    ASSERT_TRUE(parser.initialize());
    CountedMessage* second = new CountedMessage(&deleted);
    parser.addLogMessage(second);
    second->release();
    EXPECT_TRUE(parser.deinitialize());
    EXPECT_EQ(deleted, 2);
}

TEST_F(TextParserTest, SetLexerHoldsAReferenceAndTellsTheTopLevel)
{
    ObservingParser parser;
    Lexer* lexer = makeLexer("x");
    parser.setLexer(lexer);
    EXPECT_EQ(parser.m_changes, 1);
    EXPECT_EQ(lexer->getReferenceCount(), 1u);
    // Setting the lexer that is already held gives no notice and takes no further reference.
    parser.setLexer(lexer);
    EXPECT_EQ(parser.m_changes, 1);
    EXPECT_EQ(parser.getLexer(0), lexer);
    EXPECT_EQ(lexer->getReferenceCount(), 1u);
    // With 1 the caller gets a reference of its own and has to release it; with 0, as above, the
    // pointer is only borrowed.
    ILexer* held = parser.getLexer(1);
    EXPECT_EQ(lexer->getReferenceCount(), 2u);
    held->release();
    // Taking the lexer away counts as a change too. The count falls to 0 because only the
    // reference from makeLexer is left, which the last line releases.
    parser.setLexer(nullptr);
    EXPECT_EQ(parser.m_changes, 2);
    EXPECT_EQ(lexer->getReferenceCount(), 0u);
    lexer->release();
}

TEST_F(TextParserTest, CopiesTakeInputLexerAndTerminatorsOnly)
{
    TextParser parser;
    // This array is separate from the one giveLexer puts into the lexer; it serves to show that a
    // copy shares the parser's data pointer.
    Array<unsigned char>* input = new Array<unsigned char>();
    parser.setData(input);
    input->release();
    giveLexer(parser, "a ; b");
    parser.addTerminator(";");
    parser.addTerminator("\n");
    ASSERT_TRUE(parser.initialize());
    ParserLogMessage* message = new ParserLogMessage();
    parser.addLogMessage(message);
    message->release();
    ILexer* lexer = parser.getLexer(0);

    IObject* cloned = parser.clone();
    TextParser* copy = dynamic_cast<TextParser*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isInitialized());
    EXPECT_EQ(copy->getTokens().getSize(), 0u);
    EXPECT_TRUE(copy->getLogMessages().isEmpty());
    EXPECT_EQ(copy->getLexer(0), lexer);
    // giveLexer has released the creator's reference, so 1 means two holders, the parser and its
    // copy. After the copy is released the count is 0 and the parser alone holds the lexer.
    EXPECT_EQ(lexer->getReferenceCount(), 1u);
    EXPECT_EQ(copy->getData(), input);
    // The copy has to list the terminators in the order in which they were added.
    std::vector<std::string> order;
    for (auto it = copy->getTerminators().begin(); it != copy->getTerminators().end(); ++it) {
        order.push_back(it->m_first.getData());
    }
    EXPECT_EQ(order, (std::vector<std::string>{";", "\n"}));
    cloned->release();
    EXPECT_EQ(lexer->getReferenceCount(), 0u);

    // Clearing drops lexer, tokens, terminators and messages.
    parser.clear();
    // The borrowed lexer pointer must not be used from here on, since clear has dropped the last
    // reference to it.
    EXPECT_EQ(parser.getLexer(0), nullptr);
    EXPECT_FALSE(parser.isInitialized());
    EXPECT_TRUE(parser.getTerminators().isEmpty());
    EXPECT_EQ(parser.getData(), nullptr);
}

TEST_F(TextParserTest, CreatedThroughTheCoreFactory)
{
    ITextParser* parser = vek_createObject<ITextParser>();
    ASSERT_NE(parser, nullptr);
    EXPECT_STREQ(parser->getClassName().getData(), "TextParser");
    EXPECT_TRUE(parser->findClassGUID(VEK_TEXT_PARSER_CLASS_GUID));
    EXPECT_TRUE(parser->findClassGUID(VEK_READER_CLASS_GUID));
    EXPECT_EQ(dynamic_cast<ITextParser*>(parser->queryInterface(VEK_TEXT_PARSER_CLASS_GUID)), parser);
    EXPECT_NE(parser->getTextParserReserved(), nullptr);
    parser->release();
}

// EXPECT_EXIT runs each block in a child process and matches the pattern against its standard
// error. The dup2 call sends standard output there as well, so the assert text is found on either
// stream. Exit code 1 means that the process ended by a normal exit, not by a signal.
TEST(TextParserDeathTest, BrokenInvariantsEndTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ObservingParser parser;
            parser.pushNullMessage();
            parser.clearLogMessages();
        },
        testing::ExitedWithCode(1), "assert\\(\\(\\*itm\\) != NULL\\)");
    // Copying from null ends the process; the caller gets no error value to check.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            TextParser parser;
            parser.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    // The reserved part cannot exist without its object, so the constructor itself asserts.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            TextParserCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

}  // namespace test_text_parser
