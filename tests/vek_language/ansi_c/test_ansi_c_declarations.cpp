/*
 * Parses short C texts and checks the tree and diagnostics that come back for declarations, from
 * specifiers and declarators to type names in casts and sizeof. Table tests hand a text to a parse
 * object, run it, and compare an exact JSON dump of part of the first declaration, or the list of
 * codes and messages, with the row's expectation. The remaining tests read source positions and
 * node fields directly, or build very deep texts to pin where the nesting limits stop the parser.
 * A text must be run before its tree or diagnostics are read, and a run is expected to succeed
 * even when the text has a syntax error, so the diagnostics carry the verdict.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_test_ansi_c_parser.h"
#include "vek_test_whole_sets.h"

namespace test_ansi_c_declarations {

using vek_test::AnsiCDiagnostic;
using vek_test::AnsiCParse;
using vek_test::repeated;

namespace {

// Adds nothing to the shared parser fixture; the derived type gives these tests their own suite
// name in gtest.
class AnsiCDeclarationTest : public vek_test::AnsiCParserFixture {};

// The text's first top-level declaration, or null.
const vek::VariableAndOrFunctionDeclarationASTNode* firstDeclaration(const AnsiCParse& p_parse)
{
    // The pointer leads into the tree reached through p_parse, so callers must finish with it
    // while that parse is in scope. The helpers below turn it into a string before they return.
    const vek::TranslationUnitASTNode* unit = p_parse.unit();
    // The order of the three tests matters: front() is reached only with a unit that exists and
    // has a statement. The kind test then guards the static_cast below, which checks nothing at
    // run time.
    if (unit == nullptr || unit->m_body.isEmpty() ||
        unit->m_body.front()->getKind() != vek::VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
        // Null covers three cases alike: no unit, an empty unit, and a first statement of another
        // kind. Callers cannot tell them apart.
        return nullptr;
    }
    return static_cast<const vek::VariableAndOrFunctionDeclarationASTNode*>(unit->m_body.front());
}

// The dump of its first declarator.
std::string firstDeclarator(const AnsiCParse& p_parse)
{
    // Goes through firstDeclaration, so a text whose first statement is not a declaration ends in
    // the fallback string too.
    const vek::VariableAndOrFunctionDeclarationASTNode* declaration = firstDeclaration(p_parse);
    if (declaration == nullptr || declaration->m_declarators.isEmpty()) {
        // A plain phrase that no expected JSON equals, so a missing declarator shows up as a
        // readable mismatch in the caller instead of a crash in the test program.
        return "no declarator";
    }
    // Dumps the first declarator alone: for "int x, y;" the result would describe x and say
    // nothing of y.
    return vek_test::dumpJson(declaration->m_declarators.front());
}

// The dump of its specifiers.
std::string firstSpecifiers(const AnsiCParse& p_parse)
{
    // The specifiers belong to the whole declaration, not to one declarator, so unlike
    // firstDeclarator this needs no check for an empty declarator list.
    const vek::VariableAndOrFunctionDeclarationASTNode* declaration = firstDeclaration(p_parse);
    return declaration == nullptr ? "no declaration" : vek_test::dumpJson(declaration->m_typeName);
}

// (code, text) of every diagnostic, in order.
std::vector<std::pair<uint32_t, std::string>> codedTexts(const AnsiCParse& p_parse)
{
    // Keeps parser order and drops line and column, so a table row can be written as plain pairs.
    // Positions are tested separately, from the full diagnostics.
    std::vector<std::pair<uint32_t, std::string>> rows;
    for (const AnsiCDiagnostic& row : p_parse.diagnostics()) {
        rows.emplace_back(row.m_code, row.m_text);
    }
    return rows;
}

// One table row: the C text, the exact dump expected for the chosen part, and an optional message.
// Rows that stop after the JSON get a null m_diagnostic from the default, which means that no
// diagnostic at all may appear.
struct DumpCase {
    const char* m_text;
    // Compared as text, not as parsed JSON, so key order, spacing and the presence of optional
    // keys all count. A change in the dump format means changing these strings.
    const char* m_json;
    // The one diagnostic the declaration checks give for the row, or none.
    const char* m_diagnostic = nullptr;
};

// Each text parses with only the row's diagnostic, and the part of its
// first declaration dumps as the row's JSON.
template <size_t N>
void expectFirstDeclarationParts(const DumpCase (&p_cases)[N], std::string (*p_part)(const AnsiCParse&))
{
    // N is deduced from the array argument, so a new row is picked up without a count to maintain.
    // The part to dump comes in as a function pointer, which lets the declarator and specifier
    // tables share this loop.
    for (const DumpCase& row : p_cases) {
        // A new parse for each row keeps rows independent. The tag numbers show it: the struct,
        // union and enum rows of the specifier table each expect "tagId":1.
        AnsiCParse c(row.m_text);
        // A failed ASSERT returns from this helper, so the remaining rows are skipped, while the
        // EXPECT checks below let the loop go on. The macro needs a function returning void, which
        // is why the result is not reported by a return value.
        ASSERT_TRUE(c.run()) << row.m_text;
        // Becomes a list of one message or an empty list, so a single comparison catches a
        // missing, a changed and an unexpected extra diagnostic.
        const std::vector<std::string> expected =
            row.m_diagnostic != nullptr ? std::vector<std::string>{row.m_diagnostic} : std::vector<std::string>{};
        EXPECT_EQ(c.diagnosticTexts(), expected) << row.m_text;
        EXPECT_EQ(p_part(c), row.m_json) << row.m_text;
    }
}

}  // namespace

// derivedDeclarators is read from the name outwards. "int *a[3]" lists the array and then the
// pointer, since a is an array of pointers; "int (*p)[3]" lists the pointer and then the array.
// The flat pointers and staticArray fields cannot show that order. For "int (*f(void))(int)" the
// node itself is the function f, and its list describes what f returns: a pointer to a function
// taking int.
TEST_F(AnsiCDeclarationTest, DeclaratorsListTheirPartsFromTheNameOutwards)
{
    // Some keys appear only when they apply: "int ((x))" has no derivedDeclarators, as parentheses
    // add no part, and "int h()" has no hasPrototype, while f(void) has it with an empty parameter
    // list. Consecutive stars share one Pointers entry, as in "* const * volatile", but "[10][2 +
    // 1][]" gives three array entries beside a joined summary whose bound is empty. A size that is
    // not a plain literal prints as "[expression]", with its tree kept under bound.
    const DumpCase kCases[] = {
        {"int *a[3];",
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"a"},)"
         R"("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{"kind":"StaticArray","raw":"[3]",)"
         R"("bound":{}},"init":{},"bitWidth":{},"derivedDeclarators":[{"kind":"StaticArray","raw":"[3]",)"
         R"("bound":{"kind":"LiteralExpression","literalKind":1,"integerLiteralType":1,"floatLiteralType":0,)"
         R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,)"
         R"("numericLiteralLongCount":0,"value":"3","raw":"3"}},{"kind":"Pointers","raw":"*"}]})"
        },
        {"int (*p)[3];",
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"p"},)"
         R"("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{},"init":{},"bitWidth":{},)"
         R"("derivedDeclarators":[{"kind":"Pointers","raw":"*"},{"kind":"StaticArray","raw":"[3]",)"
         R"("bound":{"kind":"LiteralExpression","literalKind":1,"integerLiteralType":1,"floatLiteralType":0,)"
         R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,)"
         R"("numericLiteralLongCount":0,"value":"3","raw":"3"}}]})"
        },
        {"int (*f(void))(int);",
         R"({"kind":"FunctionDeclarator","name":{"kind":"IdentifierExpression","name":"f"},)"
         R"("pointers":{"kind":"Pointers","raw":"*"},"hasPrototype":"true","parameters":[],)"
         R"("derivedDeclarators":[{"kind":"Pointers","raw":"*"},{"kind":"FunctionDeclarator","name":{},)"
         R"("pointers":{},"hasPrototype":"true","parameters":[{"kind":"VariableAndOrFunctionDeclaration",)"
         R"("typeName":{"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false",)"
         R"("isEnum":"false","isStatic":"false","isConst":"false","isShort":"false","isLong":"false",)"
         R"("isSigned":"false","isUnsigned":"false","typeSpecifier":"int","structTagName":"","structFields":[],)"
         R"("raw":"int","abstractDeclarator":{}},"declarators":[{"kind":"VariableDeclarator","name":{},)"
         R"("pointers":{},"staticArray":{},"init":{},"bitWidth":{}}]}]}]})"
        },
        {"int * const * volatile p;",
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"p"},)"
         R"("pointers":{"kind":"Pointers","raw":"* const * volatile"},"staticArray":{},"init":{},"bitWidth":{},)"
         R"("derivedDeclarators":[{"kind":"Pointers","raw":"* const * volatile"}]})"
        },
        {"char a[10][2 + 1][];",
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"a"},"pointers":{},)"
         R"("staticArray":{"kind":"StaticArray","raw":"[10][expression][]","bound":{}},"init":{},"bitWidth":{},)"
         R"("derivedDeclarators":[{"kind":"StaticArray","raw":"[10]","bound":{"kind":"LiteralExpression",)"
         R"("literalKind":1,"integerLiteralType":1,"floatLiteralType":0,"characterLiteralType":0,)"
         R"("stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,"numericLiteralLongCount":0,)"
         R"("value":"10","raw":"10"}},{"kind":"StaticArray","raw":"[expression]",)"
         R"("bound":{"kind":"BinaryExpression","operator":"+","left":{"kind":"LiteralExpression",)"
         R"("literalKind":1,"integerLiteralType":1,"floatLiteralType":0,"characterLiteralType":0,)"
         R"("stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,"numericLiteralLongCount":0,)"
         R"("value":"2","raw":"2"},"right":{"kind":"LiteralExpression","literalKind":1,"integerLiteralType":1,)"
         R"("floatLiteralType":0,"characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":1,)"
         R"("numericLiteralUnsigned":0,"numericLiteralLongCount":0,"value":"1","raw":"1"}}},)"
         R"({"kind":"StaticArray","raw":"[]","bound":{}}]})",
         "array element requires a complete object type"},
        {"int ((x));",
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"x"},"pointers":{},)"
         R"("staticArray":{},"init":{},"bitWidth":{}})"
        },
        {"int (*fp)(int, char *, ...);",
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"fp"},)"
         R"("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{},"init":{},"bitWidth":{},)"
         R"("derivedDeclarators":[{"kind":"Pointers","raw":"*"},{"kind":"FunctionDeclarator","name":{},)"
         R"("pointers":{},"hasPrototype":"true","isVariadic":"true",)"
         R"("parameters":[{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"int","structTagName":"","structFields":[],"raw":"int","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{},"pointers":{},"staticArray":{},"init":{},)"
         R"("bitWidth":{}}]},{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"char","structTagName":"","structFields":[],"raw":"char","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{},"pointers":{"kind":"Pointers","raw":"*"},)"
         R"("staticArray":{},"init":{},"bitWidth":{},"derivedDeclarators":[{"kind":"Pointers","raw":"*"}]}]}]}]})"
        },
        {"int g(a, b);",
         R"({"kind":"FunctionDeclarator","name":{"kind":"IdentifierExpression","name":"g"},"pointers":{},)"
         R"("parameters":[{"kind":"IdentifierExpression","name":"a"},{"kind":"IdentifierExpression",)"
         R"("name":"b"}]})",
         "identifier-only parameter list requires a function definition"},
        {"int h();",
         R"({"kind":"FunctionDeclarator","name":{"kind":"IdentifierExpression","name":"h"},"pointers":{},)"
         R"("parameters":[]})"
        },
        {"int k(unsigned n, const char s[], void (*)(int));",
         R"({"kind":"FunctionDeclarator","name":{"kind":"IdentifierExpression","name":"k"},"pointers":{},)"
         R"("hasPrototype":"true","parameters":[{"kind":"VariableAndOrFunctionDeclaration",)"
         R"("typeName":{"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false",)"
         R"("isEnum":"false","isStatic":"false","isConst":"false","isShort":"false","isLong":"false",)"
         R"("isSigned":"false","isUnsigned":"true","typeSpecifier":"int","structTagName":"","structFields":[],)"
         R"("raw":"unsigned","abstractDeclarator":{}},"declarators":[{"kind":"VariableDeclarator",)"
         R"("name":{"kind":"IdentifierExpression","name":"n"},"pointers":{},"staticArray":{},"init":{},)"
         R"("bitWidth":{}}]},{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"true","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"char","structTagName":"","structFields":[],"raw":"const char",)"
         R"("abstractDeclarator":{}},"declarators":[{"kind":"VariableDeclarator",)"
         R"("name":{"kind":"IdentifierExpression","name":"s"},"pointers":{},"staticArray":{"kind":"StaticArray",)"
         R"("raw":"[]","bound":{}},"init":{},"bitWidth":{},"derivedDeclarators":[{"kind":"StaticArray",)"
         R"("raw":"[]","bound":{}}]}]},{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"void","structTagName":"","structFields":[],"raw":"void","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{},"pointers":{"kind":"Pointers","raw":"*"},)"
         R"("staticArray":{},"init":{},"bitWidth":{},"derivedDeclarators":[{"kind":"Pointers","raw":"*"},)"
         R"({"kind":"FunctionDeclarator","name":{},"pointers":{},"hasPrototype":"true",)"
         R"("parameters":[{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"int","structTagName":"","structFields":[],"raw":"int","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{},"pointers":{},"staticArray":{},"init":{},)"
         R"("bitWidth":{}}]}]}]}]}]})"
        },
    };
    expectFirstDeclarationParts(kCases, &firstDeclarator);
}

// The type recorded can differ from the words written: "long long" has typeSpecifier "int" with
// both isLong and isLongLong set, while raw keeps the source words. For a tagged type raw stops
// before the body, as in "struct point", and the members go to structFields. The star of "struct s
// *next" is absent here because it belongs to the declarator.
TEST_F(AnsiCDeclarationTest, SpecifiersRecordWordsTagsAndBodies)
{
    // Enumerators are stored in structFields as Property nodes, and a value is kept only where the
    // text gives one: GREEN holds 2, while BLUE stays {} rather than a computed 3. The unnamed
    // bit-field "int : 0" still produces a declarator, with an empty name and a bitWidth of 0.
    // Keys such as isExtern, isVolatile and isLongLong are printed only in rows that use them,
    // unlike isStatic or isConst, which show "false".
    const DumpCase kCases[] = {
        {"static const unsigned long int x;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"true","isConst":"true","isShort":"false","isLong":"true","isSigned":"false",)"
         R"("isUnsigned":"true","typeSpecifier":"int","structTagName":"","structFields":[],)"
         R"("raw":"static const unsigned long int","abstractDeclarator":{}})"
        },
        {"long long x;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"true","isLongLong":"true",)"
         R"("isSigned":"false","isUnsigned":"false","typeSpecifier":"int","structTagName":"","structFields":[],)"
         R"("raw":"long long","abstractDeclarator":{}})"
        },
        {"extern volatile signed char c;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"true",)"
         R"("isUnsigned":"false","typeSpecifier":"char","structTagName":"","structFields":[],)"
         R"("raw":"extern volatile signed char","isExtern":"true","isVolatile":"true","abstractDeclarator":{}})"
        },
        {"typedef double D;",
         R"({"kind":"TypeName","isTypedef":"true","isStruct":"false","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
         R"("isUnsigned":"false","typeSpecifier":"double","structTagName":"","structFields":[],)"
         R"("raw":"typedef double","abstractDeclarator":{}})"
        },
        {"struct point { int x, y; unsigned flag : 1; int : 0; } p;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"true","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
         R"("isUnsigned":"false","typeSpecifier":"struct","structTagName":"point","tagId":1,)"
         R"("structFields":[{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"int","structTagName":"","structFields":[],"raw":"int","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"x"},)"
         R"("pointers":{},"staticArray":{},"init":{},"bitWidth":{}},{"kind":"VariableDeclarator",)"
         R"("name":{"kind":"IdentifierExpression","name":"y"},"pointers":{},"staticArray":{},"init":{},)"
         R"("bitWidth":{}}]},{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"true",)"
         R"("typeSpecifier":"int","structTagName":"","structFields":[],"raw":"unsigned",)"
         R"("abstractDeclarator":{}},"declarators":[{"kind":"VariableDeclarator",)"
         R"("name":{"kind":"IdentifierExpression","name":"flag"},"pointers":{},"staticArray":{},"init":{},)"
         R"("bitWidth":{"kind":"LiteralExpression","literalKind":1,"integerLiteralType":1,"floatLiteralType":0,)"
         R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,)"
         R"("numericLiteralLongCount":0,"value":"1","raw":"1"}}]},{"kind":"VariableAndOrFunctionDeclaration",)"
         R"("typeName":{"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false",)"
         R"("isEnum":"false","isStatic":"false","isConst":"false","isShort":"false","isLong":"false",)"
         R"("isSigned":"false","isUnsigned":"false","typeSpecifier":"int","structTagName":"","structFields":[],)"
         R"("raw":"int","abstractDeclarator":{}},"declarators":[{"kind":"VariableDeclarator","name":{},)"
         R"("pointers":{},"staticArray":{},"init":{},"bitWidth":{"kind":"LiteralExpression","literalKind":1,)"
         R"("integerLiteralType":1,"floatLiteralType":0,"characterLiteralType":0,"stringLiteralType":0,)"
         R"("numericLiteralBase":1,"numericLiteralUnsigned":0,"numericLiteralLongCount":0,"value":"0",)"
         R"("raw":"0"}}]}],"raw":"struct point","abstractDeclarator":{}})"
        },
        {"union u { int i; float *f; } v;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"true","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
         R"("isUnsigned":"false","typeSpecifier":"union","structTagName":"u","tagId":1,)"
         R"("structFields":[{"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName",)"
         R"("isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false",)"
         R"("isConst":"false","isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false",)"
         R"("typeSpecifier":"int","structTagName":"","structFields":[],"raw":"int","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"i"},)"
         R"("pointers":{},"staticArray":{},"init":{},"bitWidth":{}}]},)"
         R"({"kind":"VariableAndOrFunctionDeclaration","typeName":{"kind":"TypeName","isTypedef":"false",)"
         R"("isStruct":"false","isUnion":"false","isEnum":"false","isStatic":"false","isConst":"false",)"
         R"("isShort":"false","isLong":"false","isSigned":"false","isUnsigned":"false","typeSpecifier":"float",)"
         R"("structTagName":"","structFields":[],"raw":"float","abstractDeclarator":{}},)"
         R"("declarators":[{"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"f"},)"
         R"("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{},"init":{},"bitWidth":{},)"
         R"("derivedDeclarators":[{"kind":"Pointers","raw":"*"}]}]}],"raw":"union u","abstractDeclarator":{}})"
        },
        {"enum color { RED, GREEN = 2, BLUE, } c;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"false","isUnion":"false","isEnum":"true",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
         R"("isUnsigned":"false","typeSpecifier":"enum","structTagName":"color","tagId":1,)"
         R"("structFields":[{"kind":"Property","key":{"kind":"IdentifierExpression","name":"RED"},"value":{},)"
         R"("computed":"false","kind":"","method":"false","shorthand":"false"},{"kind":"Property",)"
         R"("key":{"kind":"IdentifierExpression","name":"GREEN"},"value":{"kind":"LiteralExpression",)"
         R"("literalKind":1,"integerLiteralType":1,"floatLiteralType":0,"characterLiteralType":0,)"
         R"("stringLiteralType":0,"numericLiteralBase":1,"numericLiteralUnsigned":0,"numericLiteralLongCount":0,)"
         R"("value":"2","raw":"2"},"computed":"false","kind":"","method":"false","shorthand":"false"},)"
         R"({"kind":"Property","key":{"kind":"IdentifierExpression","name":"BLUE"},"value":{},)"
         R"("computed":"false","kind":"","method":"false","shorthand":"false"}],"raw":"enum color",)"
         R"("abstractDeclarator":{}})"
        },
        {"struct s *next;",
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"true","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"false","isSigned":"false",)"
         R"("isUnsigned":"false","typeSpecifier":"struct","structTagName":"s","tagId":1,"structFields":[],)"
         R"("raw":"struct s","abstractDeclarator":{}})"
        },
    };
    // Same loop as the declarator table, with the other dump function. No row here names a
    // diagnostic, so each text must parse without one.
    expectFirstDeclarationParts(kCases, &firstSpecifiers);
}

// Fixes both the code and the wording, because similar messages can differ in code: a repeated
// 'const' gives 0x1, a repeated 'long' or 'unsigned' gives 0x2. Accepted neighbours sit beside
// refused forms to mark the edge, such as "long double" next to "long long double", and a register
// parameter next to a static one.
TEST_F(AnsiCDeclarationTest, SpecifierAndDeclaratorDiagnostics)
{
    // The same type that codedTexts returns, so the two lists compare directly and {} stands for a
    // text with no diagnostics.
    typedef std::vector<std::pair<uint32_t, std::string>> Rows;
    // Near-identical texts can fail at different stages. A named void parameter parses and is then
    // refused with 0xB, but "int f(int, void)" is refused as syntax with 0xA. An empty body is
    // accepted for the tagged "struct S {}" and refused for the untagged "struct {}".
    const struct {
        const char* m_text;
        // Order matters when a text gives two entries: "int f(a, a)" reports the repeated name
        // before the identifier-only list, and "enum E { A = }" reports the failed enum before the
        // stray '}'.
        Rows m_rows;
    } kCases[] = {
        {"long long long x;", {{0x2, "duplicate type specifier or qualifier 'long'"}}},
        {"unsigned unsigned x;", {{0x2, "duplicate type specifier or qualifier 'unsigned'"}}},
        {"const volatile const int x;", {{0x1, "duplicate type specifier or qualifier 'const'"}}},
        {"short long x;", {{0x5, "incompatible type specifiers in declaration"}}},
        {"signed unsigned char c;", {{0x5, "incompatible type specifiers in declaration"}}},
        {"long long double d;", {{0x5, "incompatible type specifiers in declaration"}}},
        {"long double d;", {}},
        {"unsigned float f;", {{0x4, "invalid modifiers for type 'float'"}}},
        {"short char c;", {{0x4, "invalid modifiers for type 'char'"}}},
        {"short unsigned void *v;", {{0x4, "invalid modifiers for type 'void'"}}},
        {"int char c;", {{0x6, "type specifier 'char' follows 'int'"}}},
        {"int struct S { int a; } s;", {{0x6, "type specifier 'struct' follows 'int'"}}},
        {"static extern int x;", {{0x3, "multiple storage class specifiers near 'extern'"}}},
        {"int * const const p;", {{0x1, "duplicate pointer qualifier 'const'"}}},
        {"int * volatile const volatile * p;", {{0x1, "duplicate pointer qualifier 'volatile'"}}},
        {"int f(void x);", {{0xB, "void parameter must appear alone and without a name"}}},
        {"int f(static int x);", {{0xB, "parameter storage class must be register"}}},
        {"int f(register int x);", {}},
        {"int f(a, a);",
         {{0x8, "error 0008: redeclaration of parameter 'a'"},
          {0xB, "identifier-only parameter list requires a function definition"}}},
        {"int f(void);", {}},
        {"struct S {} *s;", {}},
        {"enum E { A, B, } e;", {}},
        // Malformed declarators and tag specifiers fail the statement.
        {"int f(int, void);", {{0xA, "expected a declarator"}}},
        {"int f(void, int);", {{0xA, "expected a declarator"}}},
        {"int f(...);", {{0xA, "expected a declarator"}}},
        {"int f(int x, ...;", {{0xA, "expected a declarator"}}},
        {"int a[3;", {{0xA, "expected a declarator"}}},
        {"int (x;", {{0xA, "expected a declarator"}}},
        {"struct {} s;", {{0xA, "invalid syntax near 'struct'"}}},
        {"enum {} e;", {{0xA, "invalid syntax near 'enum'"}}},
        {"enum E { A = } e;", {{0xA, "invalid syntax near 'enum'"}, {0xA, "unexpected token '}'"}}},
        {"struct S { int a } s;", {{0xA, "invalid syntax near 'struct'"}, {0xA, "unexpected token '}'"}}},
    };
    for (const auto& row : kCases) {
        AnsiCParse c(row.m_text);
        // Holds for the malformed rows as well, so a true result must not be read as a text free
        // of errors.
        ASSERT_TRUE(c.run()) << row.m_text;
        // Compares the complete list, so a follow-on error after the expected one fails the row. A
        // mismatch does not stop the loop.
        EXPECT_EQ(codedTexts(c), row.m_rows) << row.m_text;
    }
}

// Checks what the code and message tables leave out: where a diagnostic points, and what remains
// in the tree once a specifier has been rejected.
TEST_F(AnsiCDeclarationTest, DiagnosticsPointAtTheWordAndKeepTheFirstStorageClass)
{
    // The harmless first line moves the faults to later lines, so a line number stuck at 0 would
    // be noticed.
    AnsiCParse c("int x;\nstatic extern int y;\nint * const const p;");
    ASSERT_TRUE(c.run());
    const std::vector<AnsiCDiagnostic> rows = c.diagnostics();
    // Must stop the test on a wrong count, as the lines below index rows 0 and 1.
    ASSERT_EQ(rows.size(), 2u);
    // Lines and columns from 0.
    EXPECT_EQ(rows[0].m_line, 1u);
    // "static " takes columns 0 to 6, so 'extern', the second storage class, starts at 7.
    EXPECT_EQ(rows[0].m_column, 7u);
    EXPECT_EQ(rows[1].m_line, 2u);
    // In "int * const const p;" the star is at column 4, the first const covers 6 to 10, and the
    // repeated one starts at 12. The position is that of the duplicate, not of the word it
    // repeats.
    EXPECT_EQ(rows[1].m_column, 12u);
    const vek::TranslationUnitASTNode* unit = c.unit();
    // Both faulty declarations stay in the tree, unlike the syntax errors that make the parser
    // abandon a statement. The count also makes the two iterator steps below valid.
    ASSERT_EQ(unit->m_body.getSize(), 3u);
    // Starts at "int x;", so one step leads to the storage class case and a second to the pointer
    // case.
    auto it = unit->m_body.begin();
    ++it;
    // Unchecked cast that relies on the text above: if its second or third line stopped being a
    // declaration, the cast type would have to change too.
    const auto* second = static_cast<const vek::VariableAndOrFunctionDeclarationASTNode*>(*it);
    const auto* specifiers = static_cast<const vek::TypeNameASTNode*>(second->m_typeName);
    // The first storage class wins: static stays set and the rejected extern leaves no flag
    // behind.
    EXPECT_TRUE(specifiers->m_isStatic);
    EXPECT_FALSE(specifiers->m_isExtern);
    // The specifier diagnostic stays on the node; the pointer one does not.
    EXPECT_NE(specifiers->m_parserLogMessage, nullptr);
    ++it;
    const auto* third = static_cast<const vek::VariableAndOrFunctionDeclarationASTNode*>(*it);
    // The cast to a variable declarator fits because p is a pointer to int and not a function. The
    // star in the text is also what gives m_pointers something to point at for the check at the
    // end.
    const auto* declarator = static_cast<const vek::VariableDeclaratorASTNode*>(third->m_declarators.front());
    EXPECT_EQ(declarator->m_parserLogMessage, nullptr);
    EXPECT_EQ(declarator->m_pointers->m_parserLogMessage, nullptr);
}

// Covers type names that declare nothing, where the declarator part has no name and is stored
// under abstractDeclarator instead of in a declarator list.
TEST_F(AnsiCDeclarationTest, TypeNamesInCastsAndSizeof)
{
    // One expression carries four type names: a bare int, an array of pointers under sizeof, and a
    // long cast applied to the result of an unsigned char * cast.
    AnsiCParse c("int f(void) { return (int) 1 + sizeof(char *[4]) + (long) (unsigned char *) 0; }");
    ASSERT_TRUE(c.run());
    EXPECT_TRUE(c.diagnostics().empty());
    // Searched for fragments rather than compared whole, so the test does not depend on how the
    // surrounding function and operators are dumped.
    const std::string dump = c.dump();
    // Each fragment is looked for on its own, so their order here means nothing. The array needs
    // two: the summary shows "[4]" with an empty bound, and the size expression appears in the
    // separate derived entry.
    const char* kFragments[] = {
        // (int): the specifiers alone.
        R"("raw":"int","abstractDeclarator":{}},"pointers":{},"argument":{"kind":"LiteralExpression")",
        // char *[4]: array of pointers, the parts summarised.
        R"("raw":"char","abstractDeclarator":{"kind":"VariableDeclarator","name":{},)"
        R"("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{"kind":"StaticArray","raw":"[4]","bound":{}},)",
        R"({"kind":"StaticArray","raw":"[4]","bound":{"kind":"LiteralExpression")",
        R"("raw":"unsigned char","abstractDeclarator":{"kind":"VariableDeclarator","name":{},)"
        R"("pointers":{"kind":"Pointers","raw":"*"},"staticArray":{},"init":{},"bitWidth":{},)"
        R"("derivedDeclarators":[{"kind":"Pointers","raw":"*"}]}})",
        R"("raw":"long","abstractDeclarator":{}})",
    };
    for (const char* fragment : kFragments) {
        // Prints the fragment and the full dump on failure, since a failed search alone would not
        // show what the parser produced.
        EXPECT_NE(dump.find(fragment), std::string::npos) << fragment << "\n" << dump;
    }
}

// 100,000 levels of each (10,000 in the shorter run) end at the bound.
TEST_F(AnsiCDeclarationTest, DeepRecursionStopsAtTheNestingBound)
{
    // The level count changes with the run, but both values are far beyond 256, so the expected
    // result is the same.
    const size_t kDepth = vek_test::wholeSetCount(100000, 10000);
    // Only the start of the message is fixed; what follows "at " depends on where the text hit the
    // bound.
    const std::string kNesting = "groups, blocks and operands nested deeper than 256 levels at ";
    // Reaches the bound through different recursive paths: parenthesised declarators, parameter
    // lists, struct and union bodies, and enum values holding sizeof of another enum. The last one
    // crosses between expressions and type specifiers at each level, so it tests that the depth is
    // counted across both.
    const std::string kTexts[] = {
        "int " + repeated("(", kDepth) + "x" + repeated(")", kDepth) + ";",
        "void f(" + repeated("int (", kDepth) + "int" + repeated(")", kDepth) + ");",
        repeated("struct s { ", kDepth) + "int a;" + repeated(" } m;", kDepth) + " x;",
        repeated("union u { ", kDepth) + "int a;" + repeated(" } m;", kDepth) + " x;",
        "int x[" + repeated("sizeof(enum { A = ", kDepth) + "1" + repeated(" })", kDepth) + "];",
    };
    for (const std::string& text : kTexts) {
        AnsiCParse c(text);
        // Failure messages show just the first 40 characters, because the texts are huge: the enum
        // one repeats 21 characters per level, about 2.1 million at 100,000 levels.
        ASSERT_TRUE(c.run()) << text.substr(0, 40);
        const std::vector<AnsiCDiagnostic> rows = c.diagnostics();
        // Exactly one diagnostic is allowed: neither the levels being left nor the unread closing
        // brackets may add their own.
        ASSERT_EQ(rows.size(), 1u) << text.substr(0, 40);
        EXPECT_EQ(rows[0].m_code, 0xAu);
        // A prefix comparison: compare returns 0 when the message begins with kNesting, whatever
        // token follows.
        EXPECT_EQ(rows[0].m_text.compare(0, kNesting.size(), kNesting), 0) << rows[0].m_text;
        // Dumping walks whatever tree is left after the failure, so this also checks that the
        // remains can still be traversed.
        EXPECT_FALSE(c.dump().empty());
    }
    // A hundred levels of each stay well inside the bound.
    const std::string kShallow[] = {
        "int " + repeated("(", 100) + "x" + repeated(")", 100) + ";",
        "void f(" + repeated("int (", 50) + "int" + repeated(")", 50) + ");",
        repeated("struct { ", 100) + "int a;" + repeated(" } m;", 100),
    };
    for (const std::string& text : kShallow) {
        AnsiCParse c(text);
        ASSERT_TRUE(c.run()) << text.substr(0, 40);
        // Checks the diagnostics because the result of run() is also true for texts that were cut
        // off.
        EXPECT_TRUE(c.diagnostics().empty()) << text.substr(0, 40);
    }
}

// Deep declarators of 100,000 levels (10,000 in the shorter run) and just
// past the bound.
TEST_F(AnsiCDeclarationTest, DeclaratorsOverTwoHundredFiftySixLevelsAreRefused)
{
    const size_t deep = vek_test::wholeSetCount(100000, 10000);
    // The third text shows that parts add up across parentheses: 200 stars outside and 56 inside
    // make 256, and the single [1] is the 257th. The fourth puts 257 stars in an unnamed
    // parameter, so the limit holds there too. The trailing "int ok;" is the statement that must
    // survive.
    const std::string kTexts[] = {
        "int " + repeated("*", deep) + "p; int ok;",
        "int a" + repeated("[1]", deep) + "; int ok;",
        "int " + repeated("*", 200) + "(" + repeated("*", 56) + "p)[1]; int ok;",
        "void f(int " + repeated("*", 257) + "); int ok;",
        "int g(void)" + repeated("[1]", 300) + "; int ok;",
    };
    // Runs parallel to kTexts and names the token at which each text goes over. The mixed case
    // expects '[' because its stars just fill the limit. A new text needs its token at the same
    // index.
    const char* kTokens[] = {"*", "[", "[", "*", "["};
    // The loop length comes from kTokens, so a text added without a token would go untested.
    for (size_t index = 0; index < sizeof(kTokens) / sizeof(kTokens[0]); ++index) {
        AnsiCParse c(kTexts[index]);
        ASSERT_TRUE(c.run()) << index;
        const std::vector<AnsiCDiagnostic> rows = c.diagnostics();
        // One diagnostic even for the function followed by 300 array bounds: the depth error
        // replaces any complaint about the type itself.
        ASSERT_EQ(rows.size(), 1u) << index;
        EXPECT_EQ(rows[0].m_code, 0xAu);
        EXPECT_EQ(rows[0].m_text, std::string("declarator nested deeper than 256 levels at '") + kTokens[index] + "'");
        // The statement is abandoned, the next one parsed.
        const vek::TranslationUnitASTNode* unit = c.unit();
        // Guards the back() call below, which needs a non-empty body.
        ASSERT_FALSE(unit->m_body.isEmpty()) << index;
        // Looks at the last statement only, so it holds whether or not the abandoned one leaves
        // something before it.
        EXPECT_NE(vek_test::dumpJson(unit->m_body.back()).find("\"name\":\"ok\""), std::string::npos) << index;
    }
    // 256 levels are still a declarator.
    AnsiCParse c("extern int " + repeated("*", 128) + "p" + repeated("[2]", 128) + ";");
    ASSERT_TRUE(c.run());
    EXPECT_TRUE(c.diagnostics().empty());
}

}  // namespace test_ansi_c_declarations
