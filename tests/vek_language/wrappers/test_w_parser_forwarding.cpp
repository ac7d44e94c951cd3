/*
 * Checks the wrappers of the program parsers, first over recording doubles and then over the real
 * parsers. The counting classes derive from a wrapper, override one step, count it and pass it on
 * to the wrapper, so a real parse can show whether the parser's own recursion comes back through
 * the outermost object. For that the order is fixed: initObjectInterface, then the input, then
 * initialize, then parse.
 */
#include <gtest/gtest.h>

#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/language/vek_w_ansi_c_parser.h"
#include "vek_common/language/vek_w_program_parsers.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/parsers/vek_test_program_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace vek {

// The ANSI C parser's part as a double hands it out: its semantic
// operations answer nothing.
class RecordingAnsiCParserPart : public vek_test::RecordingCopyablePart<AnsiCParserReserved> {
public:
// Turns an entry of the operation list into an override that returns nothing<p_ret> applied to its
// arguments. p_args arrives with its parentheses, so an entry with the arguments (a, b) ends in a
// call with (a, b). The override keyword makes the compiler refuse an entry that no longer matches
// a virtual operation of the base.
#define VEK_ANSWER_NOTHING(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return nothing<p_ret> p_args; }
    VEK_ANSI_C_PARSER_RESERVED_OPERATIONS(VEK_ANSWER_NOTHING)
#undef VEK_ANSWER_NOTHING

private:
    // Takes any arguments by const reference and ignores them, so one template serves operations
    // of every signature in the list.
    template <typename R, typename... A>
    static R nothing(const A&...)
    {
        // A void operation drops the return altogether; any other type answers its empty value,
        // such as 0 for a number or null for a pointer. A return type that cannot be built from
        // empty braces, such as a reference, would not compile here.
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }
};

}  // namespace vek

// Makes the part above the one used for AnsiCParserReserved. It has to stay ahead of the doubles:
// a specialization must be declared before the first use that would instantiate the general
// template.
template <>
struct vek_test::RecordingPartOf<vek::AnsiCParserReserved> {
    typedef vek::RecordingAnsiCParserPart Type;
};

namespace test_w_parser_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

// The binary and the text parsers share RecordingParserReader and part after it. The text branch
// is a single line down to RecordingAnsiCParser, so these entries cannot be reordered.
VEK_TEST_RECORDING_DOUBLE(RecordingParserReader, RecordingObject, IReader, VEK_I_READER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingParserBinaryReader, RecordingParserReader, IBinaryReader,
                          VEK_I_BINARY_READER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingProgramBinaryParser, RecordingParserBinaryReader, IProgramBinaryParser,
                          VEK_I_PROGRAM_BINARY_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingParserTextParser, RecordingParserReader, ITextParser,
                          VEK_I_TEXT_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingProgramTextParser, RecordingParserTextParser, IProgramTextParser,
                          VEK_I_PROGRAM_TEXT_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingExecutableProgramTextParser, RecordingProgramTextParser,
                          IExecutableProgramTextParser, VEK_I_EXECUTABLE_PROGRAM_TEXT_PARSER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAnsiCParser, RecordingExecutableProgramTextParser, IAnsiCParser,
                          VEK_I_ANSI_C_PARSER_OPERATIONS)

// Replaces one operation of the parser: the parser's own calls reach it.
class CountingLineParser : public WExecutableProgramTextParser {
public:
    ASTNode* parseLine(uint32_t p_precedence, ASTNode* p_parent, const String* p_closing, const String* p_terminator,
                       Token*& p_lastToken, ParserExitReasonEnum& p_exitReason, size_t& p_nextIndex) override
    {
        // Counted before the call is passed on, so an outer line is counted ahead of the lines
        // nested in it. The three reference parameters go through untouched, because the caller
        // reads the last token, the exit reason and the next index from them.
        ++m_lines;
        return WExecutableProgramTextParser::parseLine(p_precedence, p_parent, p_closing, p_terminator, p_lastToken,
                                                       p_exitReason, p_nextIndex);
    }

    int m_lines = 0;
};

// Counts the blocks an ANSI C parser parses through its outermost object.
class CountingBlockParser : public WAnsiCParser {
public:
    bool_t parseBlock(ASTNode* p_block, const String* p_closing) override
    {
        ++m_blocks;
        return WAnsiCParser::parseBlock(p_block, p_closing);
    }

    int m_blocks = 0;
};

}  // namespace

TEST(ParserWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LanguageSetup setup;
    checkRegisteredWrapper<WProgramBinaryParser, IProgramBinaryParser, RecordingProgramBinaryParser>(
        "WProgramBinaryParser", "getProgramBinaryParserReserved");
    checkRegisteredWrapper<WProgramTextParser, IProgramTextParser, RecordingProgramTextParser>(
        "WProgramTextParser", "getProgramTextParserReserved");
    checkRegisteredWrapper<WExecutableProgramTextParser, IExecutableProgramTextParser,
                         RecordingExecutableProgramTextParser>("WExecutableProgramTextParser",
                                                               "getExecutableProgramTextParserReserved");
    checkRegisteredWrapper<WAnsiCParser, IAnsiCParser, RecordingAnsiCParser>("WAnsiCParser",
                                                                             "getAnsiCParserReserved");
}

// Over the real parser the wrapper is the outermost object: a class derived
// from it replaces the line parser for every line, nested ones included.
TEST(ParserWrapperTest, ADerivedWrapperReplacesTheLineParser)
{
    LanguageSetup setup;
    CountingLineParser* parser = new CountingLineParser();
    // Attaches the real parser with this object as its outermost one; without that link the
    // parser's nested calls would not reach the override.
    parser->initObjectInterface();
    EXPECT_STREQ(parser->getClassName().getData(), "ExecutableProgramTextParser");
    configureTestLanguage(parser, "a; (b); c + d;");
    ASSERT_EQ(parser->initialize(), 1);
    ASSERT_EQ(parser->parse(), 1);
    EXPECT_EQ(shapeOf(parser->getTranslationUnit()), "unit[S:a S:b S:(c+d)]");
    // The tree holds three statements, yet five calls are expected: the other two are lines parsed
    // inside the parse that add no statement of their own.
    EXPECT_EQ(parser->m_lines, 5);
    parser->release();
}

// The parse itself, function bodies and nested blocks all reach a derived
// wrapper's parseBlock.
TEST(ParserWrapperTest, ADerivedAnsiCWrapperSeesEveryBlock)
{
    LanguageSetup setup;
    CountingBlockParser* parser = new CountingBlockParser();
    parser->initObjectInterface();
    const char text[] = "int f(void) { { } } int g;";
    Array<unsigned char>* input = new Array<unsigned char>();
    // Leaves out the terminating zero of the literal: the array is 27 bytes long and 26 are
    // pushed.
    input->pushBack(reinterpret_cast<const unsigned char*>(text), sizeof(text) - 1);
    parser->setData(input);
    // Gives up the test's own reference before initialize and parse have run, so from here on the
    // input depends on what the parser kept in setData.
    input->release();
    ASSERT_EQ(parser->initialize(), 1);
    ASSERT_EQ(parser->parse(), 1);
    // One call for the whole text, one for the body of f and one for the empty block inside it
    // make 3; the declaration of g adds none.
    EXPECT_EQ(parser->m_blocks, 3);
    // An empty log shows that the count comes from a parse without complaints and not from
    // recovery after an error.
    EXPECT_EQ(parser->getLogMessages().getSize(), 0u);
    parser->release();
}

}  // namespace test_w_parser_forwarding
