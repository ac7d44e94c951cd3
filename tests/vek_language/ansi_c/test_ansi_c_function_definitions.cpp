#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "vek_test_ansi_c_parser.h"
#include "vek_test_ansi_c_short_json.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_function_definitions {

using vek_test::AnsiCDiagnostic;
using vek_test::AnsiCParse;

namespace {

class AnsiCFunctionDefinitionTest : public vek_test::AnsiCParserFixture {};

}  // namespace

TEST_F(AnsiCFunctionDefinitionTest, DefinitionsBuildTheirTrees)
{
    struct DefinitionCase {
        const char* m_text;
        const char* m_json;
        // The one diagnostic the row gives, or none.
        const char* m_diagnostic = nullptr;
    };
    const DefinitionCase kCases[] = {
        {"int f(void) { return 0; }",
         R"json({"kind":"FunctionDefinition","typeName":<int>,"declarator":{"kind":"FunctionDeclarator","name":$f,)json"
         R"json("pointers":{},"hasPrototype":"true","parameters":[]},)json"
         R"json("body":{"kind":"BlockStatement","body":[{"kind":"ReturnStatement","argument":#0}]}})json"},
        // Old-style declarations type the parameters they name.
        {"int f(a, b) int a; char *b; { return a; }",
         R"json({"kind":"FunctionDefinition","typeName":<int>,"declarator":{"kind":"FunctionDeclarator","name":$f,)json"
         R"json("pointers":{},"parameters":[)json"
         R"json({"kind":"ParameterDeclaration","name":$a,"typeName":<int>,"pointers":{},"staticArray":{}},)json"
         R"json({"kind":"ParameterDeclaration","name":$b,"typeName":<char>,)json"
         R"json("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{}}]},)json"
         R"json("body":{"kind":"BlockStatement","body":[{"kind":"ReturnStatement","argument":$a}]}})json"},
        // A name declared twice takes the last declaration.
        {"int f(a) int a; char a; { }",
         R"json({"kind":"FunctionDefinition","typeName":<int>,"declarator":{"kind":"FunctionDeclarator","name":$f,)json"
         R"json("pointers":{},"parameters":[)json"
         R"json({"kind":"ParameterDeclaration","name":$a,"typeName":<char>,"pointers":{},"staticArray":{}}]},)json"
         R"json("body":{"kind":"BlockStatement","body":[]}})json",
         "error 0008: redeclaration of 'a'"},
        // A declarator with more derived parts than a parameter declaration
        // holds stays whole (b is a pointer to an array, not a pointer).
        {"int f(a, b) int a, (*b)[3]; { }",
         R"json({"kind":"FunctionDefinition","typeName":<int>,"declarator":{"kind":"FunctionDeclarator","name":$f,)json"
         R"json("pointers":{},"parameters":[)json"
         R"json({"kind":"ParameterDeclaration","name":$a,"typeName":<int>,"pointers":{},"staticArray":{}},)json"
         R"json({"kind":"VariableAndOrFunctionDeclaration","typeName":<int>,"declarators":[{"kind":"VariableDeclarator",)json"
         R"json("name":$b,"pointers":{"kind":"Pointers","raw":"*"},"staticArray":{},"init":{},"bitWidth":{},)json"
         R"json("derivedDeclarators":[{"kind":"Pointers","raw":"*"},{"kind":"StaticArray","raw":"[3]","bound":#3}]}]}]},)json"
         R"json("body":{"kind":"BlockStatement","body":[]}})json"},
        // Undeclared old-style parameters stay identifiers.
        {"int f(a) { }",
         R"json({"kind":"FunctionDefinition","typeName":<int>,"declarator":{"kind":"FunctionDeclarator","name":$f,)json"
         R"json("pointers":{},"parameters":[$a]},"body":{"kind":"BlockStatement","body":[]}})json"},
        // A call-shaped line with a body is a definition without a type.
        {"f(x) int x; { }",
         R"json({"kind":"FunctionDefinition","typeName":{},"declarator":{"kind":"FunctionDeclarator","name":$f,)json"
         R"json("pointers":{},"parameters":[)json"
         R"json({"kind":"ParameterDeclaration","name":$x,"typeName":<int>,"pointers":{},"staticArray":{}}]},)json"
         R"json("body":{"kind":"BlockStatement","body":[]}})json"},
    };
    for (const DefinitionCase& row : kCases) {
        AnsiCParse parse(row.m_text);
        ASSERT_TRUE(parse.run()) << row.m_text;
        EXPECT_EQ(vek_test::shortenJson(parse.dumpBody(0)), row.m_json) << row.m_text;
        const std::vector<std::string> expected =
            row.m_diagnostic != nullptr ? std::vector<std::string>{row.m_diagnostic} : std::vector<std::string>{};
        EXPECT_EQ(parse.diagnosticTexts(), expected) << row.m_text;
    }
}

// At statement level a call-shaped line without a body stays a call.
TEST_F(AnsiCFunctionDefinitionTest, CallShapedLineWithoutBodyIsACall)
{
    AnsiCParse parse("void g(void) { f(a, b); }");
    ASSERT_TRUE(parse.run());
    EXPECT_EQ(vek_test::shortenJson(parse.dumpBody(0)),
              R"json({"kind":"FunctionDefinition","typeName":<void>,"declarator":{"kind":"FunctionDeclarator",)json"
              R"json("name":$g,"pointers":{},"hasPrototype":"true","parameters":[]},)json"
              R"json("body":{"kind":"BlockStatement","body":[{"kind":"ExpressionStatement",)json"
              R"json("expression":{"kind":"CallExpression","callee":$f,"arguments":[$a,$b]}}]}})json");
    EXPECT_TRUE(parse.diagnostics().empty());
}

// Only a list of names makes a call-shaped line a definition: with other
// arguments it stays a call, and the body after it is not the call's.
TEST_F(AnsiCFunctionDefinitionTest, CallShapedLineWithOtherArgumentsDefinesNothing)
{
    struct CallCase {
        const char* m_text;
        const char* m_call;
        AnsiCDiagnostic m_first;
    };
    const CallCase kCases[] = {
        {"f(1) { }", R"json({"kind":"ExpressionStatement","expression":{"kind":"CallExpression","callee":$f,)json"
                     R"json("arguments":[#1]}})json",
         {0x000A, 0, 5, "unexpected token '{'", "f(1) { }"}},
        {"f(a + b) { return 0; }",
         R"json({"kind":"ExpressionStatement","expression":{"kind":"CallExpression","callee":$f,)json"
         R"json("arguments":[{"kind":"BinaryExpression","operator":"+","left":$a,"right":$b}]}})json",
         {0x000A, 0, 9, "unexpected token '{'", "f(a + b) { return 0; }"}},
    };
    for (const CallCase& row : kCases) {
        AnsiCParse parse(row.m_text);
        ASSERT_TRUE(parse.run()) << row.m_text;
        EXPECT_EQ(vek_test::shortenJson(parse.dumpBody(0)), row.m_call) << row.m_text;
        const std::vector<AnsiCDiagnostic> diagnostics = parse.diagnostics();
        ASSERT_FALSE(diagnostics.empty()) << row.m_text;
        EXPECT_EQ(diagnostics[0], row.m_first) << row.m_text;
    }
}

// The refusal is the first diagnostic; what the recovery reports after it
// is the block parser's.
TEST_F(AnsiCFunctionDefinitionTest, RefusedDefinitions)
{
    const char* const kTexts[] = {
        // c is not a parameter.
        "int f(a) int a, c; { }",
        // A parameter takes no initializer.
        "int f(a) int a = 1; { }",
        // Definitions do not nest.
        "int f(void) { int g(void) { return 1; } return 0; }",
    };
    for (const char* text : kTexts) {
        AnsiCParse parse(text);
        ASSERT_TRUE(parse.run()) << text;
        const std::vector<std::string> messages = parse.diagnosticTexts();
        ASSERT_FALSE(messages.empty()) << text;
        EXPECT_EQ(messages[0], "expected a function body") << text;
    }
}

// Each goto to a missing label is reported at its label, after the body;
// the definition stays.
TEST_F(AnsiCFunctionDefinitionTest, UndefinedLabelsReportedPerGoto)
{
    AnsiCParse parse("void f(void) {\n"
                     "    goto done;\n"
                     "    goto done;\n"
                     "    goto here;\n"
                     "here:\n"
                     "    return;\n"
                     "}\n"
                     "void g(void) { done: return; }\n");
    ASSERT_TRUE(parse.run());
    // (code, line, column from 0, text): the label g defines does not count.
    std::vector<std::tuple<uint32_t, uint64_t, uint64_t, std::string>> rows;
    for (const AnsiCDiagnostic& row : parse.diagnostics()) {
        rows.emplace_back(row.m_code, row.m_line, row.m_column, row.m_text);
    }
    const std::vector<std::tuple<uint32_t, uint64_t, uint64_t, std::string>> expected = {
        {0x000A, 1, 9, "undefined label 'done'"},
        {0x000A, 2, 9, "undefined label 'done'"},
    };
    EXPECT_EQ(rows, expected);
    ASSERT_EQ(parse.unit()->m_body.getSize(), 2u);
    EXPECT_EQ(parse.unit()->m_body.front()->getKind(), vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
}

// Old-style parameters declared together share their declaration's type:
// a structure is written once with the first of them, the others name it
// without its members, and typing them takes time in proportion to the text.
TEST_F(AnsiCFunctionDefinitionTest, SharedParameterTypesDumpInProportion)
{
    AnsiCParse small("int f(a, x, b) struct s { int m; } a, b; int x; { }");
    ASSERT_TRUE(small.run());
    EXPECT_EQ(vek_test::shortenJson(small.dumpBody(0)),
              R"json({"kind":"FunctionDefinition","typeName":<int>,"declarator":{"kind":"FunctionDeclarator",)json"
              R"json("name":$f,"pointers":{},"parameters":[{"kind":"ParameterDeclaration","name":$a,)json"
              R"json("typeName":{"kind":"TypeName","isTypedef":"false","isStruct":"true","isUnion":"false",)json"
              R"json("isEnum":"false","isStatic":"false","isConst":"false","isShort":"false","isLong":"false",)json"
              R"json("isSigned":"false","isUnsigned":"false","typeSpecifier":"struct","structTagName":"s",)json"
              R"json("tagId":1,)json"
              R"json("structFields":[{"kind":"VariableAndOrFunctionDeclaration","typeName":<int>,"declarators":[)json"
              R"json({"kind":"VariableDeclarator","name":$m,"pointers":{},"staticArray":{},"init":{},)json"
              R"json("bitWidth":{}}]}],"raw":"struct s","abstractDeclarator":{}},"pointers":{},"staticArray":{}},)json"
              R"json({"kind":"ParameterDeclaration","name":$x,"typeName":<int>,"pointers":{},"staticArray":{}},)json"
              R"json({"kind":"ParameterDeclaration","name":$b,)json"
              R"json("typeName":{"kind":"TypeName","isTypedef":"false","isStruct":"true","isUnion":"false",)json"
              R"json("isEnum":"false","isStatic":"false","isConst":"false","isShort":"false","isLong":"false",)json"
              R"json("isSigned":"false","isUnsigned":"false","typeSpecifier":"struct","structTagName":"s",)json"
              R"json("tagId":1,)json"
              R"json("raw":"struct s","abstractDeclarator":{}},"pointers":{},"staticArray":{}}]},)json"
              R"json("body":{"kind":"BlockStatement","body":[]}})json");
    EXPECT_TRUE(small.diagnostics().empty());

    // 4,000 parameters (1,000 in the shorter run) of one structure type with
    // 250 members, every other one a pointer to an array: written with each
    // parameter, the members alone would take 6,000 times the text.
    const size_t parameters = vek_test::wholeSetCount(4000, 1000);
    std::string names;
    std::string declarators;
    std::string members;
    for (size_t index = 0; index < parameters; ++index) {
        const std::string name = "p" + std::to_string(index);
        names += (index == 0 ? "" : ", ") + name;
        declarators += (index == 0 ? "" : ", ") + (index % 2 == 0 ? name : "(*" + name + ")[2]");
    }
    for (int index = 0; index < 250; ++index) {
        members += "int m" + std::to_string(index) + "; ";
    }
    const std::string source = "int f(" + names + ") struct { " + members + "} " + declarators + "; { }";
    const auto start = std::chrono::steady_clock::now();
    AnsiCParse large(source);
    ASSERT_TRUE(large.run());
    EXPECT_TRUE(large.diagnostics().empty());
    EXPECT_LT(large.dump().size(), 256 * source.size());
    // About 11 s under the sanitizers; a dump repeating the members with
    // each parameter would take far longer. The bound leaves room for load.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0);
}

}  // namespace test_ansi_c_function_definitions
