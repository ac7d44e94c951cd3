// Every message of the parser's diagnostic codes 0x0001 to 0x000E, each
// from a source that raises it, with the code, the stored text, the
// position (line and column from 0) and the excerpt; then valid code that
// must give none (scopes, composites, linkage, initializers, bit-fields).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"

namespace test_ansi_c_diagnostics_table {

using namespace vek_test;

namespace {

// What the excerpt of a message holds.
enum Excerpt {
    // "%5d | " with the line, then "\n      | ".
    NUMBERED,
    // The token's source line alone (the line parser's syntax errors).
    LINE,
    // Nothing (include errors).
    NO_EXCERPT
};

// One diagnostic a source must raise. Lines and columns count from 0, while the excerpt prints the
// line from 1; excerptOf does that conversion, so rows state only the kind of excerpt.
struct Expected {
    uint32_t m_code;
    const char* m_text;
    uint64_t m_line;
    uint64_t m_column;
    Excerpt m_excerpt;
};

// A source with its diagnostics in the order they are raised, which need not be the order of their
// positions.
struct Row {
    std::string m_source;
    // Empty: the source must give no diagnostic.
    std::vector<Expected> m_expected;
};

// Line p_line (from 0) of p_source, without its line feed.
std::string sourceLine(const std::string& p_source, uint64_t p_line)
{
    std::stringstream lines(p_source);
    std::string line;
    for (uint64_t index = 0; index <= p_line; ++index) {
        // A line past the end of the source gives an empty string rather than the last line that
        // could be read.
        if (!std::getline(lines, line)) {
            return std::string();
        }
    }
    return line;
}

// Rebuilds the excerpt from the source and the expected line, without calling the parser, so a
// wrong line in the message shows up as a wrong excerpt too.
std::string excerptOf(const std::string& p_source, const Expected& p_expected)
{
    switch (p_expected.m_excerpt) {
        case NUMBERED: {
            // Sixteen bytes hold the widest 32-bit int, 11 characters, with " | " and the
            // terminator; snprintf would cut off anything longer.
            char number[16];
            std::snprintf(number, sizeof(number), "%5d | ", static_cast<int>(p_expected.m_line + 1));
            return number + sourceLine(p_source, p_expected.m_line) + "\n      | ";
        }
        case LINE:
            return sourceLine(p_source, p_expected.m_line);
        case NO_EXCERPT:
            break;
    }
    return std::string();
}

// The text with its line feeds shown as "\\n".
std::string oneLine(const std::string& p_text)
{
    // Excerpts and sources contain line feeds, which would break up a failure report; written out,
    // each row stays on one line.
    std::string line;
    for (char character : p_text) {
        line += character == '\n' ? std::string("\\n") : std::string(1, character);
    }
    return line;
}

// Used only for the text of a failure. An empty list prints as "none", so a source that should
// have been silent, or should not have been, is easy to spot.
std::string rowsText(const std::vector<AnsiCDiagnostic>& p_rows)
{
    std::stringstream text;
    for (const AnsiCDiagnostic& row : p_rows) {
        std::stringstream one;
        one << row;
        text << oneLine(one.str()) << " ";
    }
    return p_rows.empty() ? "none" : text.str();
}

// Parses the source (initialize and parse, whatever either answers) and
// compares every diagnostic.
void checkRow(const Row& p_row, const IncludeSources* p_includes = nullptr)
{
    SCOPED_TRACE(p_row.m_source);
    // Each row gets a parse of its own, so tags, typedef names and messages of one source can't
    // affect the next. p_includes may stay null for sources that include nothing.
    AnsiCParse parse(p_row.m_source, p_includes);
    // parse() runs only after a successful initialize(). Diagnostics are compared in either case,
    // since a failed initialize() can already have logged one, as an unresolved include does.
    if (parse.initialize()) {
        parse.parse();
    }
    std::vector<AnsiCDiagnostic> expected;
    for (const Expected& row : p_row.m_expected) {
        // The source text is needed here because the excerpt is derived, not stored in the row.
        expected.push_back({row.m_code, row.m_line, row.m_column, row.m_text, excerptOf(p_row.m_source, row)});
    }
    const std::vector<AnsiCDiagnostic> reported = parse.diagnostics();
    // Compares the whole lists, so a missing message, an extra one or a changed order fails just
    // as a wrong field does.
    if (reported != expected) {
        // A nonfatal failure: the caller's loop goes on, and one run shows every row that differs.
        ADD_FAILURE() << "source: " << oneLine(p_row.m_source) << "\n  reported: " << rowsText(reported)
                      << "\n  expected: " << rowsText(expected);
    }
}

// Shared by the four bit-field rows of the Tags test: too wide for int, zero for a named field,
// too wide for char, and a float field.
const char* const kBitFieldWidth =
    "bit-field width must be a nonnegative integer constant within the type's width, and nonzero for a named field";

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class AnsiCDiagnosticsTableTest : public AnsiCParserFixture {};

}  // namespace

// A repeated or conflicting specifier is reported at the later word: the second const of "const
// const int x;" is at column 6, and the third long of "long long long x;" at column 10, since two
// are allowed. Combinations that are wrong as a whole, such as "short long", are reported at the
// start of the declaration.
TEST_F(AnsiCDiagnosticsTableTest, SpecifiersAndDeclarators)
{
    // Parameter errors point to the start of the parameter, not to its name: in "int f(int a, int
    // a);" the second parameter begins at 6 + 7 = 13. Only the redeclaration row carries the
    // "error 0008: " prefix inside its text, so the prefix has to be written out in m_text where
    // it is expected.
    const Row rows[] = {
        {"const const int x;", {{0x0001, "duplicate type specifier or qualifier 'const'", 0, 6, NUMBERED}}},
        {"int * const const p;", {{0x0001, "duplicate pointer qualifier 'const'", 0, 12, NUMBERED}}},
        {"unsigned unsigned x;", {{0x0002, "duplicate type specifier or qualifier 'unsigned'", 0, 9, NUMBERED}}},
        {"long long long x;", {{0x0002, "duplicate type specifier or qualifier 'long'", 0, 10, NUMBERED}}},
        {"static extern int x;", {{0x0003, "multiple storage class specifiers near 'extern'", 0, 7, NUMBERED}}},
        {"unsigned float f;", {{0x0004, "invalid modifiers for type 'float'", 0, 0, NUMBERED}}},
        {"short long x;", {{0x0005, "incompatible type specifiers in declaration", 0, 0, NUMBERED}}},
        {"int char c;", {{0x0006, "type specifier 'char' follows 'int'", 0, 4, NUMBERED}}},
        {"int f(static int a);", {{0x000B, "parameter storage class must be register", 0, 6, NUMBERED}}},
        {"int f(void v);", {{0x000B, "void parameter must appear alone and without a name", 0, 6, NUMBERED}}},
        {"int f(int a, int a);", {{0x0008, "error 0008: redeclaration of parameter 'a'", 0, 13, NUMBERED}}},
        // Valid: register is the one storage class of a parameter.
        {"int f(register int a);", {}},
        {"int f(void);", {}},
    };
    // Every row is run even after one fails, because checkRow reports without stopping the test.
    for (const Row& row : rows) {
        checkRow(row);
    }
}

// Where a declarator follows the tag, the position is at that declarator: "enum E e;" gives column
// 7 and "union S *p;" column 8, the star. Where only a semicolon follows, as in the member,
// enumerator and bit-field rows, it is the start of the declaration, even if the cause lies inside
// the braces.
TEST_F(AnsiCDiagnosticsTableTest, Tags)
{
    // The limits are tested from both sides. After A = 2147483647 the implied B would be
    // 2147483648, beyond int; A = -2147483647 - 1 is the lowest int, and B then becomes
    // -2147483647. A width of 32 fits an int and 33 does not, and 9 is too wide for a char of 8
    // bits. An incomplete struct is refused as a member but accepted behind a pointer.
    const Row rows[] = {
        {"enum E e;", {{0x0007, "error 0007: forward declaration of enum tag 'E' is not supported", 0, 7, NUMBERED}}},
        {"enum E;", {{0x0007, "error 0007: forward declaration of enum tag 'E' is not supported", 0, 0, NUMBERED}}},
        {"struct S;\nunion S *p;", {{0x0008, "error 0008: conflicting declaration of union tag 'S'", 1, 8, NUMBERED}}},
        {"struct S { int a; };\nstruct S { int b; };",
         {{0x0008, "error 0008: redefinition of struct tag 'S' in the same scope", 1, 0, NUMBERED}}},
        {"struct T { int a; int a; };", {{0x0008, "error 0008: duplicate member 'a'", 0, 0, NUMBERED}}},
        {"struct T { int f(void); };", {{0x000B, "member cannot have function type", 0, 0, NUMBERED}}},
        {"struct U;\nstruct T { struct U u; };", {{0x000B, "member requires a complete object type", 1, 0, NUMBERED}}},
        {"enum { A, A };", {{0x0008, "error 0008: redeclaration of enumerator 'A'", 0, 0, NUMBERED}}},
        {"enum { A = 2147483647, B };",
         {{0x000E, "error 000E: enumerator 'B' requires a constant value representable as int", 0, 0, NUMBERED}}},
        {"enum { A = 2147483648 };",
         {{0x000E, "error 000E: enumerator 'A' requires a constant value representable as int", 0, 0, NUMBERED}}},
        // Bit-field widths out of the type's range, zero for a named field,
        // negative, or on a type that takes none.
        {"struct T { int a : 33; };", {{0x000E, kBitFieldWidth, 0, 0, NUMBERED}}},
        {"struct T { int a : 0; };", {{0x000E, kBitFieldWidth, 0, 0, NUMBERED}}},
        {"struct T { char c : 9; };", {{0x000E, kBitFieldWidth, 0, 0, NUMBERED}}},
        {"struct T { float f : 1; };", {{0x000E, kBitFieldWidth, 0, 0, NUMBERED}}},
        // Valid: one tag declared twice, completed later, an enum tag that is
        // visible, widths in range, a zero-width unnamed field, the most
        // negative int as an enumerator.
        {"struct S;\nstruct S;\nstruct S { int a; };\nstruct S s;", {}},
        {"struct T *p;\nstruct T { int x; };", {}},
        {"enum E { A };\nenum E e;", {}},
        {"struct T { int a : 32; int : 0; unsigned b : 1; };", {}},
        {"enum { A = -2147483647 - 1, B };", {}},
        // A tag of an outer scope hidden by an inner definition.
        {"struct S { int a; };\nvoid f(void) { struct S { char c; } s; s.c = 1; }", {}},
    };
    for (const Row& row : rows) {
        checkRow(row);
    }
}

// Errors of a declaration are reported where it starts, so "void f(void) { " puts a local one at
// column 15, and a second "int x;" after it at 22. Errors found on a function definition are
// reported at the opening brace of its body: column 12 after "int f(void) ", column 17 after "int
// f(c) char c; ".
TEST_F(AnsiCDiagnosticsTableTest, DeclarationsAndLinkage)
{
    // The two rows with "f(c) char c;" belong together. A parameter declared in the old style is
    // promoted when passed, so char counts as int: the definition conflicts with the prototype
    // f(char) and agrees with f(int). An incomplete type in a file-scope object is judged at the
    // end of the translation unit, as the struct may still be completed: "struct S s;" before the
    // definition of S is valid, while U, never completed, is reported at its declaration.
    const Row rows[] = {
        {"auto int x;", {{0x000B, "storage class is invalid for this declaration", 0, 0, NUMBERED}}},
        {"register int y;", {{0x000B, "storage class is invalid for this declaration", 0, 0, NUMBERED}}},
        {"void f(void) { static int g(void); }",
         {{0x000B, "storage class is invalid for this declaration", 0, 15, NUMBERED}}},
        {"int f(a, b);", {{0x000B, "identifier-only parameter list requires a function definition", 0, 0, NUMBERED}}},
        {"void f(void) { extern int x = 1; }",
         {{0x000B, "block-scope extern declaration cannot have an initializer", 0, 15, NUMBERED}}},
        {"void v;", {{0x000B, "object declaration requires a complete object type", 0, 0, NUMBERED}}},
        {"struct U;\nvoid f(void) { struct U u; }",
         {{0x000B, "object declaration requires a complete object type", 1, 15, NUMBERED}}},
        {"extern int a[2][];", {{0x000B, "array element requires a complete object type", 0, 0, NUMBERED}}},
        {"typedef int F(void)[2];",
         {{0x000B, "function cannot return an array or function type", 0, 0, NUMBERED}}},
        {"int f(void)[2] { }", {{0x000B, "function cannot return an array or function type", 0, 15,
                                 NUMBERED}}},
        {"struct U;\nstruct U s;",
         {{0x000B, "error 000B: tentative definition requires a complete object type at end of translation unit", 1,
           0, NUMBERED}}},
        {"void f(void) { int x; int x; }", {{0x0008, "error 0008: redeclaration of 'x'", 0, 22, NUMBERED}}},
        {"typedef int T;\nint T;", {{0x0008, "error 0008: redeclaration of 'T'", 1, 0, NUMBERED}}},
        {"int x;\ntypedef int x;", {{0x0008, "error 0008: redeclaration of 'x'", 1, 0, NUMBERED}}},
        {"int f(int);\ndouble f(int);", {{0x0008, "error 0008: conflicting declaration of 'f'", 1, 0, NUMBERED}}},
        {"int f(void) { return 0; }\nint f(void) { return 1; }",
         {{0x0008, "error 0008: conflicting definition of 'f'", 1, 12, NUMBERED}}},
        {"int f(char);\nint f(c) char c; { return c; }",
         {{0x0008, "error 0008: conflicting definition of 'f'", 1, 17, NUMBERED}}},
        {"int a[0];", {{0x000E, "error 000E: array bound requires a positive integer constant expression", 0, 0,
                        NUMBERED}}},
        {"int a[-1];", {{0x000E, "error 000E: array bound requires a positive integer constant expression", 0, 0,
                         NUMBERED}}},
        // Valid: a typedef name in use, hidden by an object of an inner
        // scope; tentative definitions; composites of arrays and
        // prototypes; internal linkage taken over by later declarations.
        {"typedef int T;\nT x;\nT *p = &x;", {}},
        {"typedef int T;\nvoid f(void) { int T; T = 1; }", {}},
        {"int x;\nint x;", {}},
        {"struct S s;\nstruct S { int a; };", {}},
        {"void f(void) { static int x; }", {}},
        {"int a[];\nint a[10];", {}},
        {"int f();\nint f(int);\nint g(void) { return f(1); }", {}},
        {"static int g(void);\nint g(void);", {}},
        {"static int h;\nextern int h;", {}},
        {"int f(int);\nint f(c) char c; { return c; }", {}},
    };
    for (const Row& row : rows) {
        checkRow(row);
    }

    // Typedef names each passing through the one before: 256 of them are
    // accepted, the 257th is too deep and is not entered.
    std::string chain = "typedef int T0;\n";
    for (int index = 1; index <= 257; ++index) {
        chain += "typedef T" + std::to_string(index - 1) + " T" + std::to_string(index) + ";\n";
    }
    // Cuts the chain just before its last declaration, leaving T0 to T256, the deepest chain that
    // gives no message.
    checkRow({chain.substr(0, chain.find("typedef T256 T257;")), {}});
    checkRow({chain, {{0x000B, "type nested deeper than 256 levels", 257, 0, NUMBERED}}});
}

// Initializer errors carry code 0x0009 and point to the start of the declaration, not to the value
// at fault: the surplus 3 in "{ 1, 2, 3 }" is reported at column 0, and the static local in g at
// column 16, after "void g(int y) { ".
TEST_F(AnsiCDiagnosticsTableTest, Initializers)
{
    // The string rows differ by one character: "abcd" has four and can't fit char [3], while "abc"
    // fills it exactly and loses only its terminator. The variable y may initialize an automatic
    // object but not a static one, which needs a constant. The self-containing struct gives two
    // messages, and the one at column 32 comes before the one at column 0 because the member is
    // checked first.
    const Row rows[] = {
        {"int a[2] = { 1, 2, 3 };", {{0x0009, "error 0009: too many initializers for 'int [2]'", 0, 0, NUMBERED}}},
        {"int x = { 1, 2 };", {{0x0009, "error 0009: too many initializers for 'int'", 0, 0, NUMBERED}}},
        {"int *q = 1.5;", {{0x0009, "error 0009: cannot convert 'double' to 'int *' in initialization", 0, 0,
                            NUMBERED}}},
        {"int a[2] = { };", {{0x0009, "error 0009: expected an initializer inside braces", 0, 0, NUMBERED}}},
        {"char s[3] = \"abcd\";",
         {{0x0009, "error 0009: string initializer is too long for 'char [3]'", 0, 0, NUMBERED}}},
        {"struct I x = { 1 };", {{0x0009, "error 0009: initializer requires a complete aggregate type", 0, 0,
                                  NUMBERED}}},
        // The member check refuses the struct first; the initializer then
        // meets the struct inside itself.
        {"struct S { int a; struct S b; } s = { 1, { 2 } };",
         {{0x000B, "member requires a complete object type", 0, 32, NUMBERED},
          {0x0009, "error 0009: aggregate contains itself by value", 0, 0, NUMBERED}}},
        {"int f(void);\nint n = f();",
         {{0x0009, "error 0009: initializer for an object with static storage duration must be constant", 1, 0,
           NUMBERED}}},
        {"void g(int y) { static int x = y; }",
         {{0x0009, "error 0009: initializer for an object with static storage duration must be constant", 0, 16,
           NUMBERED}}},
        // Valid: the null character dropped, counts completing [], brace
        // elision, a member from a value of its own type, constants.
        {"char s[3] = \"abc\";\nchar t[] = { \"abc\" };", {}},
        {"int a[] = { 1, 2, 3 };\nint m[2][2] = { 1, 2, 3, 4 };", {}},
        {"struct P { int x, y; } q[2] = { 1, 2, 3, 4 };", {}},
        {"struct P { int x, y; } p;\nstruct Q { struct P a; int b; };\nvoid f(void) { struct Q q = { p, 1 }; }",
         {}},
        {"int x = { 1 };\nint *p = 0;\nint y = sizeof(int) * 2;", {}},
        {"void f(int y) { int x = y; }", {}},
    };
    for (const Row& row : rows) {
        checkRow(row);
    }
}

// Most messages point to the operator: the star in "return p * 2;" is at column 14 + 7 + 2 = 23,
// and the question mark in "c ? p : 1" at 18. The cast is different: it is reported at its
// operand, column 30, behind "(float)".
TEST_F(AnsiCDiagnosticsTableTest, ExpressionsAndCalls)
{
    // Call errors use code 0x000C and point to the opening parenthesis, even when a single
    // argument has the wrong type. The text names the callee if it is a plain identifier, also for
    // a function pointer as in h(); (*h)() has no such name and is an "indirect call". A variadic
    // function accepts extra arguments, and k(), declared without a prototype, has no argument
    // count to check against.
    const Row rows[] = {
        {"int a[2];\nint f(void) { return a[1.0]; }",
         {{0x000B, "subscript requires a pointer to a complete object and an integer", 1, 22, NUMBERED}}},
        {"struct S { int a; } s;\nint f(void) { return s.b; }",
         {{0x000B, "member access requires a declared struct or union member", 1, 22, NUMBERED}}},
        {"int *p;\nint f(void) { return p * 2; }", {{0x000B, "invalid operands for '*'", 1, 23, NUMBERED}}},
        {"int f(void) { return 5 % 2.0; }", {{0x000B, "invalid operands for '%'", 0, 23, NUMBERED}}},
        {"const int c = 1;\nvoid f(void) { c = 2; }",
         {{0x000B, "operator '=' requires a modifiable lvalue", 1, 17, NUMBERED}}},
        {"struct S *s;\nvoid f(void) { s++; }",
         {{0x000B, "increment and decrement require an arithmetic operand or pointer to a complete object type", 1,
           16, NUMBERED}}},
        {"int *p;\nvoid f(void) { p = 1.5; }", {{0x000B, "cannot assign 'double' to 'int *'", 1, 17, NUMBERED}}},
        {"int *p;\nfloat f(void) { return (float)p; }",
         {{0x000B, "invalid cast between operand and destination types", 1, 30, NUMBERED}}},
        {"struct U;\nvoid f(void) { sizeof(struct U); }",
         {{0x000B, "sizeof requires a complete object type other than a bit-field", 1, 15, NUMBERED}}},
        {"void f(void) { &5; }", {{0x000B, "invalid operand for unary '&'", 0, 15, NUMBERED}}},
        {"int *p;\nvoid f(int c) { c ? p : 1; }",
         {{0x000B, "incompatible second and third operands of conditional expression", 1, 18, NUMBERED}}},
        {"int x;\nvoid f(void) { x(); }",
         {{0x000C, "called expression requires a function or function pointer", 1, 16, NUMBERED}}},
        {"int g(int, int);\nvoid f(void) { g(1); }",
         {{0x000C, "too few arguments in call to 'g'", 1, 16, NUMBERED}}},
        {"int g(int);\nvoid f(void) { g(1, 2); }",
         {{0x000C, "too many arguments in call to 'g'", 1, 16, NUMBERED}}},
        {"int (*h)(int);\nvoid f(void) { (*h)(); }",
         {{0x000C, "too few arguments in indirect call", 1, 19, NUMBERED}}},
        {"int (*h)(int);\nvoid f(void) { h(); }", {{0x000C, "too few arguments in call to 'h'", 1, 16, NUMBERED}}},
        {"int g(int);\nint *p;\nvoid f(void) { g(p); }",
         {{0x000C, "argument 1 in call to 'g' has type 'int *', expected 'int'", 2, 16, NUMBERED}}},
        // Valid: pointer arithmetic and comparisons with null, a[i] and i[a],
        // casts to void and integers, a variadic call, a function declared
        // without a prototype, undeclared operands (no check runs).
        {"int *p;\nint a[2];\nvoid f(void) { p + 1; 1 + p; p - p; p == 0; a[1]; 1[a]; (void)p; (long)p; }", {}},
        {"int printf(const char *, ...);\nint k();\nvoid f(void) { printf(\"%d\", 1, 2); k(1, 2); }", {}},
        {"void f(int c, int *p) { c ? p : 0; c ? 1 : 2.0; !p; }", {}},
        {"void f(void) { undeclared(1) + nothing * 2; }", {}},
    };
    for (const Row& row : rows) {
        checkRow(row);
    }
}

// Code 0x000E marks case labels and 0x000D return statements. Positions are at the keyword, such
// as the second case at 16 + 13 + 10 = 39, except for the if condition, which is reported at its
// expression: column 15 + 4 = 19.
TEST_F(AnsiCDiagnosticsTableTest, Statements)
{
    // The char row guards the promotion: reduced to 8 bits, 257 would become 1 and clash with the
    // next label. The if message has the "error 000B: " prefix and the switch message has none, so
    // the two texts can't be written alike.
    const Row rows[] = {
        {"struct S { int a; } s;\nvoid f(void) { if (s) ; }",
         {{0x000B, "error 000B: condition requires a scalar expression", 1, 19, NUMBERED}}},
        {"void f(void) { switch (1.5) { } }",
         {{0x000B, "switch requires an integer controlling expression", 0, 15, NUMBERED}}},
        {"int x;\nvoid f(void) { switch (x) { case x: ; } }",
         {{0x000E, "case label requires an integer constant expression", 1, 28, NUMBERED}}},
        {"void f(int x) { switch (x) { case 1: ; case 1: ; } }",
         {{0x000E, "duplicate case value", 0, 39, NUMBERED}}},
        {"void f(void) { return 1; }", {{0x000D, "void function cannot return a value", 0, 15, NUMBERED}}},
        {"int *p;\nint f(void) { return p; }",
         {{0x000D, "cannot return 'int *' from a function returning 'int'", 1, 14, NUMBERED}}},
        // Valid: a char switch promotes to int, so 257 and 1 differ; a bare
        // return from an int function; undeclared conditions stay silent.
        {"void f(char c) { switch (c) { case 257: ; case 1: ; } }", {}},
        {"int f(void) { return; }", {}},
        {"void f(void) { if (undeclared) ; while (1) ; }", {}},
    };
    for (const Row& row : rows) {
        checkRow(row);
    }
}

// Every message here has code 0x000A, so the text, position and kind of excerpt tell them apart.
// The two label rows at the end are the only ones with a numbered excerpt; the others store the
// bare source line.
TEST_F(AnsiCDiagnosticsTableTest, SyntaxAndLabels)
{
    // One mistake can give two messages, the inner one first: the stray z at column 34, then the
    // while statement at column 15 that failed with it. An unclosed bracket is reported at its
    // opening: "f(1;" at column 16 and "a[1;" at 18. A missing operand is reported at the
    // operator, and a missing closing brace at the last token of the input, column 13.
    const Row rows[] = {
        // The while statement fails with the line.
        {"void f(void) { while (c) x = 1, y z; }",
         {{0x000A, "unexpected token 'z'", 0, 34, LINE}, {0x000A, "invalid 'while' statement", 0, 15, LINE}}},
        {"struct {} s;", {{0x000A, "invalid syntax near 'struct'", 0, 0, LINE}}},
        {"{ ; }", {{0x000A, "expected a declaration or function definition", 0, 0, LINE}}},
        {"void f(void) {", {{0x000A, "expected '}' before end of input", 0, 13, LINE}}},
        // The body left over is read as a line of its own.
        {"int f(a) int a, c; { }",
         {{0x000A, "expected a function body", 0, 0, LINE}, {0x000A, "unexpected token '}'", 0, 21, LINE}}},
        {"int x = ;", {{0x000A, "expected an operand after '='", 0, 0, LINE}}},
        {"int x", {{0x000A, "expected ';' after declaration", 0, 0, LINE}}},
        {"int f(int, void);", {{0x000A, "expected a declarator", 0, 0, LINE}}},
        {"void f(void) { a: }", {{0x000A, "expected a statement after label", 0, 15, LINE}}},
        {"a: ;", {{0x000A, "labels are only allowed in a function body", 0, 0, LINE}}},
        {"void f(void) { sizeof(int (5)); }", {{0x000A, "invalid declarator in parentheses", 0, 22, LINE}}},
        {"void f(int a) { a ? a; }", {{0x000A, "incomplete expression with '?'", 0, 18, LINE}}},
        {"int f(int a) { f(1; }", {{0x000A, "expected ')'", 0, 16, LINE}}},
        {"void f(int *a) { a[1; }", {{0x000A, "expected ']'", 0, 18, LINE}}},
        {"void f(int a) { a + ; }", {{0x000A, "expected an operand after '+'", 0, 18, LINE}}},
        {"void f(int *a) { a[]; }", {{0x000A, "expected an expression in subscript", 0, 18, LINE}}},
        {"while (x) ;", {{0x000A, "'while' is only allowed in a function body", 0, 0, LINE}}},
        {"void f(int a) { if a) ; }", {{0x000A, "invalid 'if' statement", 0, 16, LINE}}},
        {"void f(void) { case 1: ; }", {{0x000A, "case and default labels require an enclosing switch", 0, 15, LINE}}},
        {"void f(void) { break; }", {{0x000A, "'break' requires an enclosing loop or switch", 0, 15, LINE}}},
        {"void f(int c) { switch (c) { continue; } }",
         {{0x000A, "'continue' requires an enclosing loop", 0, 29, LINE}}},
        {"void f(void) {\n    goto done;\n}", {{0x000A, "undefined label 'done'", 1, 9, NUMBERED}}},
        {"void f(void) { a: ; a: ; }", {{0x000A, "duplicate label 'a'", 0, 20, NUMBERED}}},
    };
    for (const Row& row : rows) {
        checkRow(row);
    }
}

// The headers come from a map of names to texts handed to the parse, so no files are read. Their
// names are used exactly as quoted in the directive, which is why n1 needs no extension.
TEST_F(AnsiCDiagnosticsTableTest, Includes)
{
    // a.h and b.h include each other to form the circle, while c.h is a plain header that must be
    // accepted.
    IncludeSources sources = {{"a.h", "#include \"b.h\"\n"}, {"b.h", "#include \"a.h\"\n"}, {"c.h", "int c;\n"}};
    // A chain one deeper than the 64 nested includes allowed.
    for (int index = 1; index <= 65; ++index) {
        // Headers n1 to n64 each include the next, and n65 holds a declaration to end the chain.
        // Entering n65 would be the 65th level.
        sources["n" + std::to_string(index)] =
            index < 65 ? "#include \"n" + std::to_string(index + 1) + "\"\n" : "int deepest;\n";
    }
    // The expected line equals the number of headers entered before the error: a.h and b.h give 2,
    // and n1 to n64 give 64. It is no line of the one-line source, and these messages carry no
    // excerpt. Column 0 is the start of the directive.
    const Row rows[] = {
        {"#include \"x.h\"", {{0x000A, "C header 'x.h' was not found", 0, 0, NO_EXCERPT}}},
        {"#include \"c.h", {{0x000A, "Invalid quoted C include", 0, 0, NO_EXCERPT}}},
        {"#include \"a.h\"", {{0x000A, "Circular C include of 'a.h'", 2, 0, NO_EXCERPT}}},
        {"#include \"n1\"", {{0x000A, "C include nesting limit exceeded", 64, 0, NO_EXCERPT}}},
        {"#include \"c.h\"\nint d = 1;", {}},
    };
    for (const Row& row : rows) {
        // The same map serves all rows; each source reaches only the headers it names, so the
        // circular pair doesn't disturb the valid row with c.h.
        checkRow(row, &sources);
    }
}

}  // namespace test_ansi_c_diagnostics_table
