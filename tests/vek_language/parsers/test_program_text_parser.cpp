/*
 * Checks how the program text parser turns source text into syntax trees, using the small rule set
 * and operator tables from the test helpers. Most tests build a parser over a short text, run
 * either one line or a whole parse, and compare a compact printout of the tree and the list of
 * diagnostics with expected strings. Others cover depth limits, deep trees on a small stack,
 * repeated parses, refused calls, cloning and rules that misbehave. A parser must get its lexer
 * and rules before it is initialized, and be initialized before it parses. Parsers and line
 * results are reference counted, so the tests release them by hand.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <functional>

#include <string>
#include <typeinfo>
#include <vector>

#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/documents/vek_json_writer.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/parsers/vek_test_parser_texts.h"
#include "vek_language/parsers/vek_test_program_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/syntax/vek_test_ast_nodes.h"
#include "vek_language/object/vek_test_language_setup.h"

namespace test_program_text_parser {

using namespace vek;
using namespace vek_test;

namespace {

// A configured, initialized parser of the test language over the text.
ProgramTextParser* makeParser(const std::string& p_text)
{
    // The caller owns the returned parser and must release it.
    ProgramTextParser* parser = new ProgramTextParser();
    // The lexer and the rules have to be in place first, because initialize() returns 0 while
    // either is missing.
    configureTestLanguage(parser, p_text);
    EXPECT_EQ(parser->initialize(), 1);
    return parser;
}

// Runs the work on a thread whose stack holds 512 KB.
void onSmallStack(const std::function<void()>& p_work)
{
    // The size has to be set in the attributes before the thread is created, since a running
    // thread cannot change its stack. gtest's ASSERT macros return from this helper only, so after
    // a failure the calling test goes on.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
    pthread_t thread;
    // pthread takes a plain function pointer, and a lambda converts to one only when it captures
    // nothing. The work therefore travels through the void* argument and is cast back inside.
    void* (*run)(void*) = [](void* p_function) -> void* {
        (*static_cast<const std::function<void()>*>(p_function))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&p_work)), 0);
    // The join keeps p_work valid: the thread holds just a pointer to the caller's function
    // object, often a temporary, which must live until the work has run. It also makes results
    // written through captured references visible to the caller.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Counts occurrences by searching again one character after the last hit, so overlapping ones
// count too: "aa" is found twice in "aaa".
size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// One line from the first token: its shape, diagnostics, exit reason, next
// index and where the cursor stands.
TEST(ProgramTextParserTest, ParseLineCases)
{
    // Declared before the parser so that the setup is still in place when the parser is released;
    // locals are destroyed in reverse order.
    LanguageSetup setup;
    struct Case {
        const char* source;
        uint32_t precedence;
        // Null means that no closing grouper is passed at all; the loop then hands parseLine a
        // null pointer, not an empty string.
        const char* closing;
        const char* shape;
        std::vector<std::string> diagnostics;
        ParserExitReasonEnum reason;
        // The index parseLine reports for going on, which can differ from where it leaves the
        // cursor. In "a ; b" the separator is token 1: the cursor stays on it at 1, while next is
        // 2, just past it.
        size_t next;
        size_t cursor;
    };
    // After an error the line is skipped up to a place to resume. In "a else b ; c" the separator
    // is token 3 and next is 4, past it. In "a else b } c" the brace is token 3 and next is 3, so
    // the brace is left for the enclosing block. The cursor is 2 in both, right after the "else"
    // that failed. A group around one node is unwrapped, as in "(a) b", but "(int) a" keeps its
    // group because a cast may start there.
    const Case cases[] = {
        {"", 0, nullptr, "Q[]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 0, 0},
        {"a , b", 0, nullptr, "L[Q[a] Q[b]]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 3, 3},
        {"a , b", 1, nullptr, "Q[a]", {}, VEK_PARSER_EXIT_REASON_PRECEDENCE, 2, 1},
        {", a", 0, nullptr, "Q[]", {"0:0 unexpected token ',' | , a"}, VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 2, 1},
        {"(a) b", 0, nullptr, "Q[a b]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 4, 4},
        {"(a, b)", 0, nullptr, "Q[seq(a b)]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 5, 5},
        {"[a]", 0, nullptr, "Q[a]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 3, 3},
        {"(int) a", 0, nullptr, "Q[Q[T]g() a]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 4, 4},
        {"[int] a", 0, nullptr, "Q[T a]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 4, 4},
        {"{1, 2}", 0, nullptr, "Q[arr(#1 #2)]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 5, 5},
        {"{1}", 0, nullptr, "Q[arr(#1)]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 3, 3},
        {"a (b)", 0, nullptr, "Q[a]", {"0:2 unexpected token '(' | a (b)"}, VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN,
         4, 2},
        {"a ) b", 0, ")", "Q[a]g()", {}, VEK_PARSER_EXIT_REASON_CLOSER, 2, 1},
        {"a ; b", 0, nullptr, "Q[a]", {}, VEK_PARSER_EXIT_REASON_SEPARATOR, 2, 1},
        {"a else b ; c", 0, nullptr, "Q[a]", {"0:2 unexpected token 'else' | a else b ; c"},
         VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 4, 2},
        {"a else b } c", 0, nullptr, "Q[a]", {"0:2 unexpected token 'else' | a else b } c"},
         VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 3, 2},
        {"! a ; b", 0, nullptr, "Q[]", {"0:0 no '!' here | ! a ; b"}, VEK_PARSER_EXIT_REASON_SYNTAX_ERROR, 3, 1},
        {"a ? b", 0, nullptr, "Q[a]", {"0:2 own message |  (2,7)"}, VEK_PARSER_EXIT_REASON_SYNTAX_ERROR, 3, 2},
        {"+ a", 0, nullptr, "Q[]", {"0:0 invalid syntax near '+' | + a"}, VEK_PARSER_EXIT_REASON_SYNTAX_ERROR, 2, 1},
        {"a + b + c", 0, nullptr, "Q[((a+b)+c)]", {}, VEK_PARSER_EXIT_REASON_END_OF_TOKENS, 5, 5},
        {"a + (b + c) ; d", 0, nullptr, "Q[(a+(b+c))]", {}, VEK_PARSER_EXIT_REASON_SEPARATOR, 8, 7},
        {"a + ; b", 0, nullptr, "Q[a]", {"0:2 expected one operand after '+' | a + ; b"},
         VEK_PARSER_EXIT_REASON_SYNTAX_ERROR, 3, 2},
        {"a end b", 0, nullptr, "Q[a end]", {}, VEK_PARSER_EXIT_REASON_LINE_COMPLETED, 2, 2},
        {"a\nb else c", 0, nullptr, "Q[a b]", {"1:2 unexpected token 'else' | b else c"},
         VEK_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ProgramTextParser* parser = makeParser(c.source);
        const String closing(c.closing != nullptr ? c.closing : "");
        // A non-null marker that is never dereferenced. It proves that parseLine writes the last
        // token itself, and sets it to null when the tokens run out.
        Token* last = reinterpret_cast<Token*>(parser);
        ParserExitReasonEnum reason = VEK_PARSER_EXIT_REASON_SYNTAX_ERROR;
        // No case expects 99, so an output left unwritten makes the comparison fail.
        size_t next = 99;
        ASTNode* line =
            parser->parseLine(c.precedence, nullptr, c.closing != nullptr ? &closing : nullptr, nullptr, last, reason,
                              next);
        EXPECT_EQ(shapeOf(line), c.shape);
        EXPECT_EQ(diagnosticsOf(*parser), c.diagnostics);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(parser->getTokenIndex(), c.cursor);
        // Just the end of the tokens leaves no stopping token; with every other reason the line
        // ended at some token, which must be reported.
        if (c.reason == VEK_PARSER_EXIT_REASON_END_OF_TOKENS) {
            EXPECT_EQ(last, nullptr);
        } else {
            EXPECT_NE(last, nullptr);
        }
        // parseLine hands its result to the caller with a reference, even after an error, so each
        // case has to release it. The parser does not free it.
        line->release();
        parser->release();
    }
}

// Statements of a whole text: the tree, the diagnostics and the error state.
TEST(ProgramTextParserTest, ParseCases)
{
    LanguageSetup setup;
    struct Case {
        const char* source;
        const char* shape;
        std::vector<std::string> diagnostics;
    };
    // A line with several nodes becomes several statements, so "a b;" gives S:a and S:b, while
    // commas build one sequence. At the start of a statement "{" opens a block, not an array,
    // which is why "{1, 2;}" holds a sequence statement. After an unexpected token the nodes read
    // before it are kept: "{ a else b; c; } d;" loses just "else b" and goes on with c inside the
    // same block. A stray "}" at the top level ends the parse, so "a } b;" never reaches b.
    const Case cases[] = {
        {"", "unit[]", {}},
        {";", "unit[;]", {}},
        {"a;", "unit[S:a]", {}},
        {"a + 1; b", "unit[S:(a+#1) S:b]", {}},
        {"a, b;", "unit[S:seq(a b)]", {}},
        {"a b;", "unit[S:a S:b]", {}},
        {"{ a; b; } c;", "unit[{S:a S:b} S:c]", {}},
        {"{ a; { b; } } ;", "unit[{S:a {S:b}} ;]", {}},
        // A statement needs its separator before the closing brace.
        {"{1, 2};", "unit[{S:seq(#1 #2)}]", {"0:5 unexpected token '}' | {1, 2};"}},
        {"{1, 2;};", "unit[{S:seq(#1 #2)} ;]", {}},
        {"{ a;", "unit[{S:a}]", {}},
        {"a } b;", "unit[S:a]", {"0:2 unexpected token '}' | a } b;"}},
        {"{ a else b; c; } d;", "unit[{S:a S:c} S:d]", {"0:4 unexpected token 'else' | { a else b; c; } d;"}},
        {"{ a else b } d;", "unit[{S:a} S:d]", {"0:4 unexpected token 'else' | { a else b } d;"}},
        {"{ a ) }", "unit[{S:a}]", {"0:4 unexpected token ')' | { a ) }"}},
        {"(int) a;", "unit[Q[T]g() S:a]", {}},
        {"a = b = c + d;", "unit[S:(a=(b=(c+d)))]", {}},
        {"- - a + b;", "unit[S:((-(-a))+b)]", {}},
        // A broken statement leaves an empty one.
        {"a;\n! b;\nc; ?", "unit[S:a ; S:c ;]", {"1:0 no '!' here | ! b;", "2:3 own message |  (2,7)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ProgramTextParser* parser = makeParser(c.source);
        // parse() returns 1 even for texts with errors; those show up in the diagnostics and in
        // the unit's error state.
        ASSERT_EQ(parser->parse(), 1);
        // The unit belongs to the parser and is not released here, so it may not be used after the
        // parser's release below.
        TranslationUnitASTNode* unit = parser->getTranslationUnit();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(shapeOf(unit), c.shape);
        EXPECT_EQ(diagnosticsOf(*parser), c.diagnostics);
        // The error state is a flag, not a count: the case with two diagnostics also expects 1.
        EXPECT_EQ(unit->m_errorState, c.diagnostics.empty() ? 0 : 1);
        EXPECT_STREQ(unit->m_sourceType.getData(), "ANSI C");
        parser->release();
    }
}

// The tree as JSON, and the positions the line parser gives the nodes.
TEST(ProgramTextParserTest, TheTreeDumpsAsJson)
{
    LanguageSetup setup;
    ProgramTextParser* parser = makeParser("x;\n  a + 1, {2};");
    ASSERT_EQ(parser->parse(), 1);
    const TranslationUnitASTNode* unit = parser->getTranslationUnit();
    // The kind 3 is the lexer's token type, which the number rule copies into the node. The value
    // and the raw text are equal because that rule stores the token text in both.
    const std::string literal1 =
        R"({"kind":"LiteralExpression","literalKind":3,"integerLiteralType":0,"floatLiteralType":0,)"
        R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":0,"numericLiteralUnsigned":0,)"
        R"("numericLiteralLongCount":0,"value":"1","raw":"1"})";
    std::string literal2 = literal1;
    // The replaced piece "1","raw":"1" is 13 characters long with its quotes, so the value and the
    // raw text change together and the rest of the literal stays.
    literal2.replace(literal2.find("\"1\",\"raw\":\"1\""), 13, "\"2\",\"raw\":\"2\"");
    // The outer key is empty because the root is written as a member without a name. "ANSIC"
    // stands without its blank here and gets it back in the comparison below.
    const std::string expected =
        R"({"":{"kind":"TranslationUnit","body":[)"
        R"({"kind":"ExpressionStatement","expression":{"kind":"IdentifierExpression","name":"x"}},)"
        R"({"kind":"ExpressionStatement","expression":{"kind":"SequenceExpression","expressions":[)"
        R"({"kind":"BinaryExpression","operator":"+","left":{"kind":"IdentifierExpression","name":"a"},"right":)" +
        literal1 + R"(},{"kind":"ArrayExpression","elements":[)" + literal2 +
        R"(]}]}}],"sourceType":"ANSIC","errorState":"false"}})";
    // writeJson yields a member, a key with its value, and not a whole document. The added braces
    // make it an object.
    const std::string dump = compactJson("{" + writeJson(*unit) + "}");
    // The blanks inside "ANSI C" are the only ones compact keeps.
    EXPECT_EQ(dump, std::string(expected).replace(expected.find("ANSIC"), 5, "ANSI C"));

    // These static casts rely on the tree's shape, which the JSON comparison above has checked:
    // the last statement holds a sequence whose first item is the "+" node and whose last is the
    // array.
    ASTNode* second = static_cast<ExpressionStatementASTNode*>(unit->m_body.back())->m_expression;
    SequenceExpressionASTNode* sequence = static_cast<SequenceExpressionASTNode*>(second);
    BinaryExpressionASTNode* plus = static_cast<BinaryExpressionASTNode*>(sequence->m_expressions.front());
    EXPECT_EQ(plus->m_left->m_line, 2u);
    EXPECT_EQ(plus->m_left->m_column, 3u);
    EXPECT_EQ(plus->m_line, 2u);  // the token that completed it: "+"
    EXPECT_EQ(plus->m_column, 5u);
    EXPECT_EQ(sequence->m_expressions.back()->m_line, 2u);  // the "{"
    EXPECT_EQ(sequence->m_expressions.back()->m_column, 10u);
    parser->release();
}

// Groups, blocks and the operands rules parse nest at most 256 deep
// together: deeper, the opening token (or the operator that asked for the
// operand) gets the diagnostic, and the parse ends without exhausting the
// stack.
TEST(ProgramTextParserTest, NestingIsBounded)
{
    LanguageSetup setup;
    struct Case {
        std::string source;
        const char* diagnostic;
        const char* shape;
    };
    // The kinds of nesting share one budget. With 100 braces before them, 154 parentheses still
    // fit, and the next one, at column 3 + 100 + 154 = 257, is refused. In the "-a=" case the
    // operand of "-" ends before the "=", so each piece adds one lasting level: after 100 groups
    // and 154 pieces the "-" at column 3 + 100 + 3 * 154 = 565 fails. A null diagnostic means that
    // none is expected, and a null shape is not compared.
    const Case cases[] = {
        {std::string(100000, '(') + "a", "0:254 groups, blocks and operands nested deeper than 256 levels at '(' | ",
         "unit[;]"},
        {std::string(100000, '{') + "a", "0:255 groups, blocks and operands nested deeper than 256 levels at '{' | ",
         nullptr},
        {"b; " + std::string(100, '{') + std::string(50000, '(') + "a; c;",
         "0:257 groups, blocks and operands nested deeper than 256 levels at '(' | ", nullptr},
        {std::string(254, '(') + "a" + std::string(254, ')') + ";", nullptr, "unit[S:a]"},
        // The 255th "=" asks for the 257th level.
        {"a" + repeated("=a", 5000) + ";",
         "0:509 groups, blocks and operands nested deeper than 256 levels at '=' | ", nullptr},
        {std::string(5000, '-') + "a;", "0:254 groups, blocks and operands nested deeper than 256 levels at '-' | ",
         nullptr},
        {"b; " + std::string(100, '(') + repeated("-a=", 5000) + "a;",
         "0:565 groups, blocks and operands nested deeper than 256 levels at '-' | ", nullptr},
        {"a" + repeated("=a", 250) + ";", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Just the first characters go into the trace, since some sources are 100,000 characters
        // long.
        SCOPED_TRACE(c.source.substr(0, 8));
        ProgramTextParser* parser = makeParser(c.source);
        ASSERT_EQ(parser->parse(), 1);
        const std::vector<std::string> diagnostics = diagnosticsOf(*parser);
        if (c.diagnostic == nullptr) {
            EXPECT_TRUE(diagnostics.empty());
            EXPECT_EQ(parser->getTranslationUnit()->m_errorState, 0);
        } else {
            // One diagnostic for the whole text: while the hundreds of open levels unwind, none of
            // them may add its own. The assertion also guards the access to element 0 below.
            ASSERT_EQ(diagnostics.size(), 1u);
            // Only the start is compared, because the source line that follows the bar would
            // repeat the huge text.
            EXPECT_EQ(diagnostics[0].substr(0, std::string(c.diagnostic).size()), c.diagnostic);
            EXPECT_EQ(parser->getTranslationUnit()->m_errorState, 1);
        }
        if (c.shape != nullptr) {
            EXPECT_EQ(shapeOf(parser->getTranslationUnit()), c.shape);
        }
        parser->release();
    }
}

// A left-grouping chain nests in the tree, not in the parser: the dump of a
// 10,000-term chain is linear in the tree and, like releasing it, runs on a
// stack far too small for one frame per level.
TEST(ProgramTextParserTest, DeepTreesDumpAndGoOnASmallStack)
{
    LanguageSetup setup;
    constexpr size_t kTerms = 10000;
    // Each "+" parses its right operand one level tighter and so returns at the next "+". The
    // parser's own depth stays the same however long the chain is, well below the nesting limit.
    ProgramTextParser* parser = makeParser("a" + repeated("+a", kTerms - 1) + ";");
    ASSERT_EQ(parser->parse(), 1);
    EXPECT_TRUE(diagnosticsOf(*parser).empty());
    // Borrowed from the parser's tree and used without a reference of its own, so it is valid
    // until the parser is released at the end.
    const ASTNode* chain =
        static_cast<ExpressionStatementASTNode*>(parser->getTranslationUnit()->m_body.front())->m_expression;
    std::string dump;
    // With 9,999 nested nodes, 512 KB leaves about 52 bytes for each level, so a writer that
    // called itself once per node would overflow.
    onSmallStack([&] { dump = writeJson(*chain); });
    const std::string leaf = R"({"kind":"IdentifierExpression","name":"a"})";
    // The chain leans left, so the text opens 9,999 times with the operator and "left" before it
    // reaches the first leaf. Then each level adds its right leaf and closes its brace.
    const std::string expected = repeated(R"({"kind":"BinaryExpression","operator":"+","left":)", kTerms - 1) +
                                 leaf + repeated(R"(,"right":)" + leaf + "}", kTerms - 1);
    EXPECT_EQ(compactJson("{" + dump + "}"), "{\"\":" + expected + "}");
    // Seven lines a term, none indented deeper than 32 levels.
    EXPECT_LT(dump.size(), kTerms * 7 * (4 * JsonWriter::VEK_MAX_INDENT_LEVELS + 48));
    // This release also frees the parser's tree, so taking the deep chain apart has to fit the
    // small stack as well.
    onSmallStack([&] { parser->release(); });
}

// Every parse starts at the first token with a new tree and no earlier
// diagnostics; a tree kept by the caller outlives the next parse.
TEST(ProgramTextParserTest, ParseTwice)
{
    LanguageSetup setup;
    // The stray "else" yields one diagnostic in each run, which shows whether the second parse
    // clears the first one's.
    ProgramTextParser* parser = makeParser("a else; b;");
    ASSERT_EQ(parser->parse(), 1);
    TranslationUnitASTNode* first = parser->getTranslationUnit();
    // Without this reference the second parse would free the first tree when the parser drops it.
    first->addRef();
    ASSERT_EQ(parser->parse(), 1);
    TranslationUnitASTNode* second = parser->getTranslationUnit();
    EXPECT_NE(second, first);
    // The count is 0 while the test's reference still keeps the tree alive, so it tells the
    // references beyond the last one. The tree may still be read below, until first->release().
    EXPECT_EQ(first->getReferenceCount(), 0u);
    EXPECT_EQ(shapeOf(first), "unit[S:a S:b]");
    EXPECT_EQ(shapeOf(second), "unit[S:a S:b]");
    // Two here would mean that the diagnostic of the first parse was kept.
    EXPECT_EQ(diagnosticsOf(*parser).size(), 1u);
    EXPECT_EQ(second->m_errorState, 1);
    first->release();

    // Deinitialized: the tree stays, parse is refused and keeps it.
    EXPECT_EQ(parser->deinitialize(), 1);
    EXPECT_EQ(parser->parse(), 0);
    // The refused parse must not drop the tree, so the pointer is still the one from the second
    // run.
    EXPECT_EQ(parser->getTranslationUnit(), second);
    parser->release();
    EXPECT_EQ(countOf(setup.logText(), "Parser is not initialized"), 1u);
}

// Walks through the calls a parser refuses, in the order in which its requirements become
// fulfilled, and then counts the messages in the log. Each refused call returns 0 and leaves the
// parser usable.
TEST(ProgramTextParserTest, RefusalsAreLogged)
{
    LanguageSetup setup;
    ProgramTextParser* parser = new ProgramTextParser();
    EXPECT_EQ(parser->initialize(), 0);
    ILexer* lexer = vek_createObject<ILexer>();
    // The parser takes its own reference, so the test can release the lexer at once.
    parser->setLexer(lexer);
    lexer->release();
    EXPECT_EQ(parser->initialize(), 0);
    BlockStatementASTNode* block = new BlockStatementASTNode();
    // A proper block, refused just because the parser is not initialized. Together with the
    // parse() below it accounts for the two "not initialized" messages.
    EXPECT_EQ(parser->parseBlock(block, nullptr), 0);
    IfStatementASTNode* other = new IfStatementASTNode();
    // An if statement has no body list for a block's statements. This call and the null one are
    // refused for their node, not for the missing initialization, so the node is checked first.
    EXPECT_EQ(parser->parseBlock(other, nullptr), 0);
    EXPECT_EQ(parser->parseBlock(nullptr, nullptr), 0);
    EXPECT_EQ(parser->parse(), 0);
    EXPECT_EQ(parser->getTranslationUnit(), nullptr);
    // One rule is enough for initialize(). The rule is handed over to the parser, so unlike the
    // lexer it is not released here.
    parser->addSyntaxRule(new IdentifierRule());
    EXPECT_EQ(parser->initialize(), 1);
    EXPECT_EQ(parser->initialize(), 0);
    // An empty token array: an empty unit.
    EXPECT_EQ(parser->parse(), 1);
    // The lexer was given no input, so there are no tokens; the parse succeeds and still creates a
    // unit.
    EXPECT_EQ(shapeOf(parser->getTranslationUnit()), "unit[]");
    EXPECT_EQ(parser->getTranslationUnit()->m_errorState, 0);
    block->release();
    other->release();
    parser->release();
    const std::string log = setup.logText();
    const std::string signature = "virtual bool_t vek::ProgramTextParser::";
    EXPECT_EQ(countOf(log, "No lexer associated to parser"), 1u);
    EXPECT_EQ(countOf(log, "No rules associated to parser"), 1u);
    EXPECT_EQ(countOf(log, "Parser is not initialized"), 2u);
    EXPECT_EQ(countOf(log, "Unable to parse, AST node for this block is NULL"), 1u);
    EXPECT_EQ(countOf(log, "Unable to parse, AST node for this block doesn't have a valid body"), 1u);
    EXPECT_EQ(countOf(log, "Already initialized. Cannot initialized"), 1u);
    EXPECT_EQ(countOf(log, " language "), 6u) << log;
}

// A copy holds fresh rules of the same classes in the same order, equal
// tables, the same lexer and separators, no tree, and is not initialized.
TEST(ProgramTextParserTest, ACopyHoldsFreshRules)
{
    LanguageSetup setup;
    ProgramTextParser* source = new ProgramTextParser();
    configureTestLanguage(source, "a + b; c;");
    ExecutableProgramTextParser* executable = new ExecutableProgramTextParser();
    configureTestLanguage(executable, "a;");
    // Cloned before either parser is initialized or has parsed. The second pair checks that
    // cloning through the base keeps the derived class.
    IObject* clones[] = {source->clone(), executable->clone()};
    ProgramTextParser* sources[] = {source, executable};
    for (int index = 0; index < 2; ++index) {
        // clone() returns the general object interface, so the parser type has to be recovered and
        // checked at run time.
        ProgramTextParser* copy = dynamic_cast<ProgramTextParser*>(clones[index]);
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->getClassName().getData(), sources[index]->getClassName().getData());
        std::vector<SyntaxRule*> sourceRules;
        std::vector<SyntaxRule*> copyRules;
        for (auto it = sources[index]->getSyntaxRules().begin(); it != sources[index]->getSyntaxRules().end(); ++it) {
            sourceRules.push_back(*it);
        }
        for (auto it = copy->getSyntaxRules().begin(); it != copy->getSyntaxRules().end(); ++it) {
            copyRules.push_back(*it);
        }
        // Seven is the number of rules configureTestLanguage adds. The sizes are asserted first
        // because the loop below indexes both vectors.
        ASSERT_EQ(copyRules.size(), 7u);
        ASSERT_EQ(sourceRules.size(), 7u);
        for (size_t at = 0; at < 7; ++at) {
            EXPECT_NE(copyRules[at], sourceRules[at]);
            // typeid looks up the dynamic class only through a reference to a polymorphic object;
            // applied to the pointers it would compare SyntaxRule* with itself. "+" and "=" are
            // different template instances, so swapping them would be noticed too.
            const SyntaxRule& copied = *copyRules[at];
            const SyntaxRule& original = *sourceRules[at];
            EXPECT_EQ(typeid(copied), typeid(original));
        }
        EXPECT_EQ(copy->getOperators().getSize(), 3u);
        // The one operator that starts with "(" is the cast; the plain group is counted among the
        // groupers.
        EXPECT_EQ(copy->findOperators(String("("))->getSize(), 1u);
        EXPECT_EQ(copy->getGroupers().getSize(), 3u);
        EXPECT_EQ(copy->getClosingGroupers().getSize(), 3u);
        // The lexer is shared, not cloned, so the copy works on the same input text.
        EXPECT_EQ(copy->getLexer(0), sources[index]->getLexer(0));
        EXPECT_EQ(copy->isTerminator(String(";"), nullptr), 1);
        EXPECT_EQ(copy->isInitialized(), 0);
        EXPECT_EQ(copy->getTranslationUnit(), nullptr);
    }
    // Both sources go away before the copy is used, so a rule, table or lexer that the copy had
    // merely borrowed would now be gone.
    source->release();
    executable->release();
    // The copy's rules outlive the source.
    ProgramTextParser* copy = static_cast<ProgramTextParser*>(dynamic_cast<ProgramTextParser*>(clones[0]));
    // The copy needs an initialization of its own, since that state is not copied.
    ASSERT_EQ(copy->initialize(), 1);
    ASSERT_EQ(copy->parse(), 1);
    EXPECT_EQ(shapeOf(copy->getTranslationUnit()), "unit[S:(a+b) S:c]");
    clones[0]->release();
    clones[1]->release();
}

// The module's identity table has the language GUIDs; here the core base's
// and the base part the query answers.
TEST(ProgramTextParserTest, IsACoreTextParser)
{
    LanguageSetup setup;
    ExecutableProgramTextParser* parser = new ExecutableProgramTextParser();
    EXPECT_EQ(parser->findClassGUID(VEK_TEXT_PARSER_CLASS_GUID), 1);
    // The expected pointer is cast step by step through the base parser, because the query must
    // return the object interface of exactly that part.
    EXPECT_EQ(parser->queryInterface(VEK_PROGRAM_TEXT_PARSER_CLASS_GUID),
              static_cast<IObject*>(static_cast<ProgramTextParser*>(parser)));
    parser->release();
}

}  // namespace test_program_text_parser

namespace test_program_text_parser {

namespace {

// Answers MATCHED without a node.
class NodelessRule : public vek::SyntaxRule {
public:
    vek::SyntaxRule* clone() override { return new NodelessRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser*, vek::QueueReservedASTNode*, uint32_t, vek::ASTNode*,
                                      const vek::String*, const vek::Token&, vek::ASTNode*&, vek::String*&) override
    {
        // The node output stays null although the answer promises one, which breaks the contract
        // the parser asserts.
        return vek::VEK_SYNTAX_RULE_STATE_MATCHED;
    }
};

}  // namespace

// Consumes two more tokens, then declines.
class GreedyRule : public vek::SyntaxRule {
public:
    vek::SyntaxRule* clone() override { return new GreedyRule(); }
    vek::SyntaxRuleStateEnum evaluate(vek::IProgramTextParser* p_parser, vek::QueueReservedASTNode*, uint32_t,
                                      vek::ASTNode*, const vek::String*, const vek::Token&, vek::ASTNode*&,
                                      vek::String*&) override
    {
        // From the "a" of "a + b; c;" this jumps over "+" and "b". If the move were kept, the
        // rules after this one would continue at the wrong token.
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 2);
        return vek::VEK_SYNTAX_RULE_STATE_NOT_MATCHED;
    }
};

// A rule that moved the cursor and declined leaves the next rule at the
// token after the current one.
TEST(ProgramTextParserTest, ADecliningRuleDoesNotDisturbTheNext)
{
    LanguageSetup setup;
    ProgramTextParser* parser = new ProgramTextParser();
    configureTestLanguage(parser, "a + b; c;");
    // At the front, so that this rule is asked before the ones that do take the token.
    parser->getSyntaxRules().pushFront(new GreedyRule());
    ASSERT_EQ(parser->initialize(), 1);
    ASSERT_EQ(parser->parse(), 1);
    EXPECT_EQ(shapeOf(parser->getTranslationUnit()), "unit[S:(a+b) S:c]");
    EXPECT_TRUE(diagnosticsOf(*parser).empty());
    parser->release();
}

// Broken rules are programming errors, so the parser ends the process with an assertion and exit
// code 1 instead of logging a diagnostic.
TEST(ProgramTextParserDeathTest, BrokenRulesEndTheProcess)
{
    // The body runs in a child process, so nothing in it needs to be released. Its dup2 call sends
    // standard output to standard error, the stream gtest matches the pattern against. The
    // nodeless rule is asked first, so the single token "a" already reaches the assertion.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            ProgramTextParser* parser = new ProgramTextParser();
            configureTestLanguage(parser, "a");
            parser->getSyntaxRules().pushFront(new NodelessRule());
            parser->initialize();
            parser->parse();
        },
        testing::ExitedWithCode(1),
        "vek::ProgramTextParser::parseLine\\(.*\\).*assert\\(currASTNode != NULL\\)");
    // The null goes straight into the rule list. No lexer and no initialization are needed,
    // because clone() meets the null while it copies the rules.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            ProgramTextParser* parser = new ProgramTextParser();
            parser->getSyntaxRules().pushBack(nullptr);
            parser->clone();
        },
        testing::ExitedWithCode(1),
        "void vek::ProgramTextParser::copy_Backwards\\(const vek::ProgramTextParser ?\\*\\).*"
        "assert\\(\\(\\*itr\\) != NULL\\)");
}

}  // namespace test_program_text_parser
