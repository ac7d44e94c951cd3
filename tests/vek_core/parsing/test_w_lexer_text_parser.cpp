// The lexer and text parser wrappers over the core classes: the same calls
// give the same tokens, and the steps reach the class's own part.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/parsing/vek_w_lexer.h"
#include "vek_common/parsing/vek_w_text_parser.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_text_parser.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_w_lexer_text_parser {

using namespace vek;
using namespace vek_test;

namespace {

const char kText[] = "if x = 1; # note\nelse y, \"str\" 2.5 ;";

Array<unsigned char>* makeInput(const std::string& p_text)
{
    Array<unsigned char>* input = new Array<unsigned char>();
    input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return input;
}

std::string textOf(const Token* p_token)
{
    return p_token != nullptr ? std::string(p_token->m_text.getData(), p_token->m_text.getLength()) : "<null>";
}

void configure(ILexer* p_lexer)
{
    p_lexer->pushBackWhitespace(" ");
    p_lexer->pushBackWhitespace("\n");
    p_lexer->pushBackPunctuators("; , = #");
    p_lexer->pushBackKeywords("if else");
    p_lexer->setLineCommentBegin("#");
    p_lexer->setBlockCommentBegin("/*");
    p_lexer->setBlockCommentEnd("*/");
    Array<unsigned char>* input = makeInput(kText);
    p_lexer->setInputData(input);
    input->release();
}

// The lexer's tables and every token with its type and position.
std::string lexAll(ILexer* p_lexer)
{
    configure(p_lexer);
    std::string out = std::to_string(p_lexer->getKeywords().getSize()) + " " +
                      std::to_string(p_lexer->getPunctuators().getSize()) + " " +
                      std::to_string(p_lexer->getWhitespaces().getSize()) + " " +
                      p_lexer->getBlockCommentEnd().getData() + " " +
                      std::to_string(p_lexer->getInputData()->getSize()) + ":";
    Token token;
    for (int n = 0; n < 100 && p_lexer->readToken(token); ++n) {
        out += " " + std::to_string(token.m_type) + "'" + textOf(&token) + "'@" +
               std::to_string(token.m_position.m_line) + "." + std::to_string(token.m_position.m_column);
    }
    return out;
}

// The text parser's cursor, terminators, tokens and messages over a lexer
// of kText.
std::string runParser(ITextParser* p_parser)
{
    Lexer* lexer = new Lexer();
    configure(lexer);
    Array<unsigned char>* input = makeInput(kText);
    p_parser->setData(input);
    input->release();
    p_parser->setLexer(lexer);
    lexer->release();
    p_parser->addTerminator(";");
    std::string out;
    auto add = [&out](const std::string& p_text) { out += p_text + " "; };
    add(std::to_string(p_parser->getLexer(0) == lexer));
    add(std::to_string(p_parser->isTerminator(";", nullptr)));
    add(std::to_string(p_parser->initialize()));
    add(std::to_string(p_parser->isInitialized()));
    add(std::to_string(p_parser->getTokens().getSize()));
    add(textOf(p_parser->getToken(1)));
    p_parser->skipToTerminator(nullptr);
    add(std::to_string(p_parser->getTokenIndex()));
    add(textOf(p_parser->getCurrentToken()));
    const String comma(",");
    p_parser->skipToTerminator(&comma);
    add(textOf(p_parser->getCurrentToken()));
    p_parser->setTokenIndex(1000);
    add(std::to_string(p_parser->getMutableTokenIndex()));
    ParserLogMessage* message = new ParserLogMessage();
    p_parser->addLogMessage(message);
    message->release();
    add(std::to_string(p_parser->getLogMessages().getSize()));
    add(std::to_string(p_parser->parse()));
    add(std::to_string(p_parser->deinitialize()));
    add(std::to_string(p_parser->getTokens().getSize()) + "/" + std::to_string(p_parser->getLogMessages().getSize()));
    add(std::to_string(p_parser->getData()->getSize()));
    return out;
}

}  // namespace

class LexerParserWrapperTest : public testing::Test {
protected:
    CoreSetup m_setup{true};
};

TEST_F(LexerParserWrapperTest, WrappedAndBareLexersGiveTheSameTokens)
{
    Lexer* bare = new Lexer();
    WLexer wrapper;
    wrapper.initObjectInterface();
    const std::string expected = lexAll(bare);
    EXPECT_NE(expected.find("'else'@1.0"), std::string::npos) << expected;
    EXPECT_NE(expected.find("'# note'"), std::string::npos) << expected;
    EXPECT_EQ(lexAll(&wrapper), expected);
    bare->release();
}

TEST_F(LexerParserWrapperTest, WrappedAndBareTextParsersAgree)
{
    TextParser* bare = new TextParser();
    WTextParser wrapper;
    wrapper.initObjectInterface();
    const std::string expected = runParser(bare);
    EXPECT_EQ(expected.substr(0, 8), "1 1 1 1 ") << expected;
    EXPECT_EQ(runParser(&wrapper), expected);
    bare->release();
}

// The lexer's steps: release empties its tables (not the whitespace) and
// lets the input go; the copy takes the source's tables.
TEST_F(LexerParserWrapperTest, LexerStepsReachTheLexersPart)
{
    WLexer wrapper;
    wrapper.initObjectInterface();
    configure(&wrapper);
    wrapper.release_Backwards();
    wrapper.init_Backwards();
    EXPECT_TRUE(wrapper.getKeywords().isEmpty());
    EXPECT_TRUE(wrapper.getPunctuators().isEmpty());
    EXPECT_EQ(wrapper.getWhitespaces().getSize(), 2u);
    EXPECT_TRUE(wrapper.getLineCommentBegin().isEmpty());
    EXPECT_EQ(wrapper.getInputData(), nullptr);

    Lexer* source = new Lexer();
    configure(source);
    wrapper.copy_Backwards(source);
    EXPECT_EQ(wrapper.getKeywords().getSize(), 2u);
    EXPECT_STREQ(wrapper.getBlockCommentBegin().getData(), "/*");
    EXPECT_EQ(wrapper.getInputData(), source->getInputData());
    source->release();
}

// The text parser's steps: release lets the lexer and the tokens go and
// keeps the input (the reader's part).
TEST_F(LexerParserWrapperTest, TextParserStepsReachTheTextParsersPart)
{
    WTextParser wrapper;
    wrapper.initObjectInterface();
    runParser(&wrapper);
    ASSERT_TRUE(wrapper.initialize());
    wrapper.release_Backwards();
    wrapper.init_Backwards();
    EXPECT_EQ(wrapper.getLexer(0), nullptr);
    EXPECT_EQ(wrapper.isInitialized(), 0);
    EXPECT_TRUE(wrapper.getTokens().isEmpty());
    EXPECT_TRUE(wrapper.getTerminators().isEmpty());
    EXPECT_NE(wrapper.getData(), nullptr);

    TextParser* source = new TextParser();
    Lexer* lexer = new Lexer();
    source->setLexer(lexer);
    lexer->release();
    wrapper.copy_Backwards(source);
    EXPECT_EQ(wrapper.getLexer(0), lexer);
    source->release();
}

}  // namespace test_w_lexer_text_parser
