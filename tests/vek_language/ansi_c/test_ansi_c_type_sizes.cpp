/*
 * Checks the sizes and alignments computed for C types, and the step at the end of a translation
 * unit that completes tentative definitions and records struct sizes. The table tests parse a
 * short C source or build a resolved type by hand, call one function and compare its status;
 * numbers are compared where that status is known. Struct layouts go through checkLayouts, which
 * links tags before laying out a specifier. Later tests fill the parser part's linkage and
 * tentative tables by hand, or let the parse run the same step, then read dimensions, diagnostics
 * and sizes off the nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_test_ansi_c_layouts.h"
#include "vek_test_ansi_c_parser.h"

namespace test_ansi_c_type_sizes {

using namespace vek;
using vek_test::AnsiCParse;
using vek_test::partOf;

namespace {

class AnsiCTypeSizesTest : public vek_test::AnsiCParserFixture {};

// The three outcomes the rows expect: known comes with a size, unavailable means there is no type
// to measure, as for an undeclared name, and invalid means a type without a usable size, such as
// void or an array that overflows 64 bits.
constexpr uint32_t kKnown = VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
constexpr uint32_t kUnavailable = VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
constexpr uint32_t kInvalid = VEK_ANSI_C_INTEGER_CONSTANT_INVALID;

struct LayoutRow {
    const char* m_source;
    // The top-level declaration whose specifier is laid out.
    size_t m_item;
    // The two numbers below are compared for kKnown rows alone, so the zeros in the other rows
    // assert nothing.
    uint32_t m_status;
    uint64_t m_size;
    uint64_t m_alignment;
};

// Lays out each row's specifier with the parser's part, the tags linked.
void checkLayouts(const std::vector<LayoutRow>& p_rows)
{
    for (const LayoutRow& row : p_rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        // A failed ASSERT returns from this helper, not from the calling test, and leaves the
        // remaining rows unchecked; the trace above names the row that stopped it.
        ASSERT_TRUE(c.run());
        vek_test::AnsiCTagLinker(partOf(c)).linkUnit(c.unit());
        TypeNameASTNode* specifier = vek_test::specifierAt(c, row.m_item);
        ASSERT_NE(specifier, nullptr);
        AnsiCTypeSize size = {0, 1};
        EXPECT_EQ(vek_computeAnsiCStructLayout(partOf(c), specifier, size, nullptr), row.m_status);
        if (row.m_status == kKnown) {
            EXPECT_EQ(size.m_size, row.m_size);
            EXPECT_EQ(size.m_alignment, row.m_alignment);
        }
    }
}

TEST_F(AnsiCTypeSizesTest, LaysOutMembersWithoutBitFields)
{
    // Members are placed at the next multiple of their alignment and the total is rounded up to
    // the largest one. In the row with a[2][3] and *p, c takes byte 0, a bytes 4 to 27 and p bytes
    // 32 to 39, giving 40 with alignment 8. In the row with the member "in", that member has size
    // 4 and alignment 2, so it sits at 2, e at 6, and 7 rounds up to 8.
    checkLayouts({
        {"struct { char c; int i; } x;", 0, kKnown, 8, 4},
        {"struct { char c; double d; char e; } x;", 0, kKnown, 24, 8},
        {"union { char c[5]; int i; } x;", 0, kKnown, 8, 4},
        {"struct { long double d; char c; } x;", 0, kKnown, 32, 16},
        {"struct { char a[3]; short s; } x;", 0, kKnown, 6, 2},
        {"struct { void *p; char c[9]; } x;", 0, kKnown, 24, 8},
        {"struct { char c; int a[2][3], *p; } x;", 0, kKnown, 40, 8},
        {"struct { char c; struct { char d; short s; } in; char e; } x;", 0, kKnown, 8, 2},
        {"union { struct { int a; char b; } s; char c[9]; } x;", 0, kKnown, 12, 4},
        {"struct S { struct S *p; };", 0, kKnown, 8, 8},
        {"struct A { int a; char b; }; struct B { char c; struct A a[2]; };", 1, kKnown, 20, 4},
        {"struct A { double d; }; union B { struct A a; char c; };", 1, kKnown, 8, 8},
        // A struct holding itself, directly or through another.
        {"struct S { struct S s; };", 0, kInvalid, 0, 0},
        {"struct A { struct B { struct A a; } b; };", 0, kInvalid, 0, 0},
        {"struct S;", 0, kInvalid, 0, 0},
        {"struct { struct Undefined u; } x;", 0, kInvalid, 0, 0},
        {"struct { void v; } x;", 0, kInvalid, 0, 0},
        {"struct { int f(void); } x;", 0, kInvalid, 0, 0},
        {"struct { int a[0]; } x;", 0, kInvalid, 0, 0},
        // 64-bit overflow of a multiplication, an addition and a rounding.
        {"struct { char a[4294967296][4294967296]; } x;", 0, kInvalid, 0, 0},
        {"struct { long a[2305843009213693952]; } x;", 0, kInvalid, 0, 0},
        {"struct { char a[9223372036854775807]; char b[9223372036854775807]; char c[3]; } x;", 0, kInvalid, 0,
         0},
        {"struct { char a[18446744073709551615]; int i; } x;", 0, kInvalid, 0, 0},
        {"union { char a[9223372036854775807]; char b[9223372036854775807]; } x;", 0, kKnown,
         9223372036854775807ull, 1},
    });
}

TEST_F(AnsiCTypeSizesTest, PacksBitFields)
{
    // A field that would cross a boundary of its declared type moves to the next unit. In the
    // first row a and b fill bits 0 to 7; c would end at bit 38, past 32, so it starts at bit 32
    // and the struct takes 8 bytes. A zero width closes the current unit: after one char, "long
    // long : 0" moves d to byte 8, for a size of 9, while the alignment stays 1 because the field
    // is unnamed.
    checkLayouts({
        {"struct { int a : 3; int b : 5; int c : 30; } x;", 0, kKnown, 8, 4},
        {"struct { char a : 4; char : 0; char b : 4; } x;", 0, kKnown, 2, 1},
        // Unnamed fields take their unit but not its alignment.
        {"struct { char a; int : 4; } x;", 0, kKnown, 2, 1},
        {"struct { char c; int : 0; } x;", 0, kKnown, 4, 1},
        {"struct { char c; long long : 0; char d; } x;", 0, kKnown, 9, 1},
        {"struct { char c; int b : 4; } x;", 0, kKnown, 4, 4},
        {"struct { char c[3]; int b : 9; } x;", 0, kKnown, 8, 4},
        {"struct { unsigned long a : 63; unsigned long b : 2; } x;", 0, kKnown, 16, 8},
        {"struct { short a : 16; char c; short b : 1; } x;", 0, kKnown, 4, 2},
        {"union { char c; int : 20; } x;", 0, kKnown, 3, 1},
        {"union { int a : 3; } x;", 0, kKnown, 4, 4},
        {"struct { int : 3; } x;", 0, kKnown, 1, 1},
        {"struct { int : 0; } x;", 0, kInvalid, 0, 0},
    });
}

TEST_F(AnsiCTypeSizesTest, RefusesBadBitFields)
{
    // A width must be a constant from zero up to the bits of an integer type: 9 is too wide for a
    // char and 65 for a long. Double, pointer and struct members take no width at all. The
    // undeclared n makes the layout invalid, not unavailable as it does for a sizeof operand.
    checkLayouts({
        {"struct { char x : 9; } s;", 0, kInvalid, 0, 0},
        {"struct { long x : 65; } s;", 0, kInvalid, 0, 0},
        {"struct { int x : -1; } s;", 0, kInvalid, 0, 0},
        {"struct { double d : 3; } s;", 0, kInvalid, 0, 0},
        {"struct { int *p : 3; } s;", 0, kInvalid, 0, 0},
        {"struct { struct { int a; } in : 3; } s;", 0, kInvalid, 0, 0},
        {"struct { int x : n; } s;", 0, kInvalid, 0, 0},
        {"union { unsigned char x : 9; } s;", 0, kInvalid, 0, 0},
    });
}

struct TypeRow {
    const char* m_name;
    uint32_t m_builtin;
    // Outermost first: 0 a pointer, else an array of that length; -1 a
    // function.
    std::vector<long long> m_derivations;
    // Copied onto the resolved type. The bit-field row is a plain int apart from this flag, so the
    // flag by itself turns a size of 4 into an invalid result.
    bool m_isBitField;
    // Given by hand instead of counted from m_derivations, so a row with a single pointer can
    // claim 256 or 257 levels and show that the bound accepts the first and refuses the second.
    uint32_t m_depth;
    uint32_t m_status;
    uint64_t m_size;
    uint64_t m_alignment;
};

TEST_F(AnsiCTypeSizesTest, SizesBuiltinAndDerivedTypes)
{
    const uint32_t kInt = VEK_ANSI_C_BUILTIN_TYPE_INT;
    // Order matters in the derivations: {3, 0} is an array of three pointers, 3 * 8 = 24 bytes
    // aligned to 8, and no longer depends on the int beneath. The overflow rows land exactly on
    // 2^64, one past the largest size: 2^62 * 4, 2^61 * 8 and 2^32 * 2^32.
    const std::vector<TypeRow> rows = {
        {"int", kInt, {}, false, 0, kKnown, 4, 4},
        {"long double", VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE, {}, false, 0, kKnown, 16, 16},
        {"unsigned long", VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG, {}, false, 0, kKnown, 8, 8},
        {"void", VEK_ANSI_C_BUILTIN_TYPE_VOID, {}, false, 0, kInvalid, 0, 0},
        {"no type", VEK_ANSI_C_BUILTIN_TYPE_NONE, {}, false, 0, kUnavailable, 0, 0},
        {"void *", VEK_ANSI_C_BUILTIN_TYPE_VOID, {0}, false, 1, kKnown, 8, 8},
        {"int *[3]", kInt, {3, 0}, false, 2, kKnown, 24, 8},
        {"int [2][5]", kInt, {2, 5}, false, 2, kKnown, 40, 4},
        {"int **", kInt, {0, 0}, false, 2, kKnown, 8, 8},
        {"int (*)[0]", kInt, {0, 0, 0}, false, 3, kKnown, 8, 8},
        {"function", kInt, {-1}, false, 1, kInvalid, 0, 0},
        {"bit-field", kInt, {}, true, 0, kInvalid, 0, 0},
        {"256 levels", kInt, {0}, false, 256, kKnown, 8, 8},
        {"257 levels", kInt, {0}, false, 257, kInvalid, 0, 0},
        {"int [2^62]", kInt, {4611686018427387904LL}, false, 1, kInvalid, 0, 0},
        {"int *[2^61]", kInt, {2305843009213693952LL, 0}, false, 2, kInvalid, 0, 0},
        {"char [2^32][2^32]", VEK_ANSI_C_BUILTIN_TYPE_CHAR, {4294967296LL, 4294967296LL}, false, 2, kInvalid, 0,
         0},
    };
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(row.m_name);
        AnsiCResolvedType type;
        type.m_builtinType = row.m_builtin;
        type.m_isBitField = row.m_isBitField;
        type.m_nestingDepth = row.m_depth;
        // Derivations are appended in row order, which keeps the outermost one first in
        // m_derivedTypes.
        for (long long derivation : row.m_derivations) {
            AnsiCDerivedType part;
            part.m_kind = derivation < 0    ? VEK_ANSI_C_DERIVED_FUNCTION
                          : derivation == 0 ? VEK_ANSI_C_DERIVED_POINTER
                                            : VEK_ANSI_C_DERIVED_ARRAY;
            // Pointers and functions carry no length, so the -1 marker must not reach the unsigned
            // field, where it would turn into a huge number.
            part.m_length = derivation > 0 ? static_cast<uint64_t>(derivation) : 0;
            type.m_derivedTypes.pushBack(part);
        }
        AnsiCTypeSize size = {0, 1};
        // No parser part is passed: the rows use built-in types without a tag, so there is no
        // struct definition to lay out.
        EXPECT_EQ(vek_computeAnsiCTypeSize(nullptr, type, size, nullptr), row.m_status);
        if (row.m_status == kKnown) {
            EXPECT_EQ(size.m_size, row.m_size);
            EXPECT_EQ(size.m_alignment, row.m_alignment);
        }
    }
}

TEST_F(AnsiCTypeSizesTest, SizesAnArrayWithoutLengthAsInvalid)
{
    AnsiCResolvedType type;
    type.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    AnsiCDerivedType array;
    // The kind is set and m_length keeps its default, unlike the rows above, where an array gets a
    // positive length.
    array.m_kind = VEK_ANSI_C_DERIVED_ARRAY;
    type.m_derivedTypes.pushBack(array);
    AnsiCTypeSize size = {0, 1};
    EXPECT_EQ(vek_computeAnsiCTypeSize(nullptr, type, size, nullptr), kInvalid);
}

// The sizeof expression initializing the first declarator of item 0.
const SizeofExpressionASTNode* sizeofAt(const AnsiCParse& p_parse)
{
    // Gives null when item 0 has no variable declarator, when it has no initializer or when the
    // initializer is of another kind, so callers assert the result before using it.
    const VariableDeclaratorASTNode* declarator = vek_test::variableDeclaratorAt(p_parse, 0);
    if (declarator == nullptr) {
        return nullptr;
    }
    const ASTNode* init = declarator->m_init;
    // The kind is checked before the static_cast, which does no check of its own.
    return init != nullptr && init->getKind() == VEK_AST_NODE_KIND_SIZEOF_EXPRESSION
               ? static_cast<const SizeofExpressionASTNode*>(init)
               : nullptr;
}

TEST_F(AnsiCTypeSizesTest, EvaluatesSizeofTypeNames)
{
    struct Row {
        const char* m_source;
        uint32_t m_status;
        uint64_t m_size;
    };
    // The parentheses decide between two close forms: int *[3] is three pointers, 24 bytes, and
    // int (*)[3] is one pointer, 8 bytes. The struct row pads c to offset 8 before the double,
    // which gives 16. An undefined struct tag is still a type and so invalid, whereas the
    // undeclared name in the last row gives no type to judge.
    const std::vector<Row> rows = {
        {"unsigned long n = sizeof(int);", kKnown, 4},
        {"unsigned long n = sizeof(char *);", kKnown, 8},
        {"unsigned long n = sizeof(int *[3]);", kKnown, 24},
        {"unsigned long n = sizeof(int (*)[3]);", kKnown, 8},
        {"unsigned long n = sizeof(long double[2]);", kKnown, 32},
        {"unsigned long n = sizeof(struct { char c; double d; });", kKnown, 16},
        {"unsigned long n = sizeof(int[0]);", kInvalid, 0},
        {"unsigned long n = sizeof(void);", kInvalid, 0},
        {"unsigned long n = sizeof(int (void));", kInvalid, 0},
        {"unsigned long n = sizeof(struct Undefined);", kInvalid, 0},
        // No type for an undeclared name.
        {"unsigned long n = sizeof undeclared;", kUnavailable, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        const SizeofExpressionASTNode* node = sizeofAt(c);
        ASSERT_NE(node, nullptr);
        uint64_t size = 0;
        EXPECT_EQ(vek_evaluateAnsiCSizeof(partOf(c), node, size), row.m_status);
        if (row.m_status == kKnown) {
            EXPECT_EQ(size, row.m_size);
        }
    }
}

TEST_F(AnsiCTypeSizesTest, SizeofReturnsAStoredSize)
{
    // The operand is void because computing its size would fail: a known result of 12 can then
    // come from nowhere but the node.
    AnsiCParse c("unsigned long n = sizeof(void);");
    ASSERT_TRUE(c.run());
    // The helper hands out a const view, but this test must write the stored size into the node.
    SizeofExpressionASTNode* node = const_cast<SizeofExpressionASTNode*>(sizeofAt(c));
    ASSERT_NE(node, nullptr);
    node->m_size = 12;
    // Marks m_size as filled in; the evaluation then returns the 12 set above without judging the
    // operand.
    node->m_hasSize = 1;
    uint64_t size = 0;
    EXPECT_EQ(vek_evaluateAnsiCSizeof(partOf(c), node, size), kKnown);
    EXPECT_EQ(size, 12u);
}

// The end-of-unit step over tables filled by hand: the linkage record of
// one declaration's first declarator, the tentative entry of another's.
struct TentativeRow {
    const char* m_source;
    const char* m_name;
    // Both indexes count top-level declarations. They differ where a later declaration supplies
    // the composite type: in "int a[]; int a[10];" the linkage type comes from item 1 and the
    // tentative entry from item 0.
    size_t m_linkageItem;
    size_t m_tentativeItem;
    // The tentative declarator's dimensions afterwards.
    std::vector<unsigned long> m_dimensions;
    // Whether the type is still incomplete at the end of the unit, so that the definition is
    // reported instead of completed.
    bool m_reported;
};

std::vector<unsigned long> dimensionsOf(const VariableDeclaratorASTNode* p_declarator)
{
    // An empty list stands for a declarator without an array summary, which is what the scalar,
    // pointer and struct rows expect. The values are copied into a std::vector so that a row can
    // be compared in one step.
    std::vector<unsigned long> dimensions;
    if (p_declarator->m_staticArray == nullptr ||
        p_declarator->m_staticArray->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY) {
        return dimensions;
    }
    const StaticArrayASTNode* summary = static_cast<const StaticArrayASTNode*>(p_declarator->m_staticArray);
    for (auto it = summary->m_dimensions.begin(); it != summary->m_dimensions.end(); ++it) {
        dimensions.push_back(*it);
    }
    return dimensions;
}

const char* const kIncomplete = "error 000B: tentative definition requires a complete object type at end of "
                                "translation unit";

TEST_F(AnsiCTypeSizesTest, CompletesOrReportsTentativeDefinitions)
{
    // An array still without a length at the end of the unit gets one element, so "int a[][3];"
    // ends as {1, 3}: just the outermost dimension is filled in. A length known from the linkage
    // type wins over that, as in the rows ending in {10} and {4, 2}.
    const std::vector<TentativeRow> rows = {
        {"int a[];", "a", 0, 0, {1}, false},
        {"int a[][3];", "a", 0, 0, {1, 3}, false},
        // The composite's length reaches the first declarator.
        {"int a[]; int a[10];", "a", 1, 0, {10}, false},
        {"int a[][2]; int a[4][2];", "a", 1, 0, {4, 2}, false},
        {"int a[5]; int a[5];", "a", 1, 0, {5}, false},
        {"int x;", "x", 0, 0, {}, false},
        {"struct T t;", "t", 0, 0, {}, true},
        {"struct { int a; } t[];", "t", 0, 0, {1}, false},
        {"struct T { int a; } t;", "t", 0, 0, {}, false},
        {"void *p;", "p", 0, 0, {}, false},
    };
    for (const TentativeRow& row : rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        AnsiCParserPrivatePart* part = partOf(c);
        ASSERT_NE(part, nullptr);
        vek_test::AnsiCTagLinker(part).linkUnit(c.unit());
        VariableDeclaratorASTNode* tentative = vek_test::variableDeclaratorAt(c, row.m_tentativeItem);
        ASSERT_NE(tentative, nullptr);
        AnsiCDeclaredObject object;
        // Builds the resolved type that the linkage record needs from a specifier and its
        // declarator; without it the row has nothing to check.
        ASSERT_TRUE(vek_buildAnsiCDeclaredObject(part, vek_test::specifierAt(c, row.m_linkageItem),
                                                 vek_test::variableDeclaratorAt(c, row.m_linkageItem), object));
        AnsiCLinkageDeclaration linkage;
        linkage.m_resolvedType = object.m_resolvedType;
        // The parse may have left entries of its own, so both tables are emptied and the step sees
        // just the one pair inserted here. Both go in under the same name, which is how the step
        // matches a tentative object with its linkage.
        part->m_linkageTable.clear();
        part->m_tentativeObjects.clear();
        part->m_linkageTable.insert(String(row.m_name), linkage);
        const Token* token = c.parser()->getToken(0);
        ASSERT_NE(token, nullptr);
        part->m_tentativeObjects.insert(String(row.m_name), AnsiCTentativeObject(tentative, *token));
        // A separate unit keeps whatever the step records apart from the parse's own unit. It is
        // counted, so it is dropped with release() and not deleted.
        TranslationUnitASTNode* unit = new TranslationUnitASTNode();
        vek_checkAnsiCEndOfTranslationUnit(part, unit);
        unit->release();

        EXPECT_TRUE(part->m_tentativeObjects.isEmpty());
        EXPECT_EQ(dimensionsOf(tentative), row.m_dimensions);
        // Once, whether the parse's own end of unit reported it already.
        std::vector<vek_test::AnsiCDiagnostic> reports;
        for (const vek_test::AnsiCDiagnostic& diagnostic : c.diagnostics()) {
            if (diagnostic.m_text == kIncomplete) {
                reports.push_back(diagnostic);
            }
        }
        // Must be an ASSERT, since reports[0] is read below and would be out of range on an empty
        // list.
        ASSERT_EQ(reports.size(), row.m_reported ? 1u : 0u);
        if (row.m_reported) {
            EXPECT_EQ(reports[0].m_code, 0x000Bu);
            EXPECT_EQ(reports[0].m_line, 0u);
            EXPECT_EQ(reports[0].m_column, 0u);
            // Besides the diagnostic list, the report is also attached to the declarator it
            // concerns.
            EXPECT_NE(tentative->m_parserLogMessage, nullptr);
        }
    }
}

TEST_F(AnsiCTypeSizesTest, SkipsTentativeObjectsWithoutLinkage)
{
    AnsiCParse c("struct T t;");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    ASSERT_NE(part, nullptr);
    VariableDeclaratorASTNode* tentative = vek_test::variableDeclaratorAt(c, 0);
    ASSERT_NE(tentative, nullptr);
    // The parse already reports this incomplete struct by itself, so the test compares counts
    // before and after instead of expecting no diagnostics.
    const size_t before = c.diagnostics().size();
    const Token* token = c.parser()->getToken(0);
    ASSERT_NE(token, nullptr);
    // Without any linkage declaration the table is only emptied; with one
    // under another name the entry is skipped.
    for (int withOther = 0; withOther < 2; ++withOther) {
        part->m_linkageTable.clear();
        if (withOther) {
            part->m_linkageTable.insert(String("other"), AnsiCLinkageDeclaration());
        }
        // Inserted again on both passes, because the step empties the table.
        part->m_tentativeObjects.insert(String("t"), AnsiCTentativeObject(tentative, *token));
        TranslationUnitASTNode* unit = new TranslationUnitASTNode();
        vek_checkAnsiCEndOfTranslationUnit(part, unit);
        unit->release();
        EXPECT_TRUE(part->m_tentativeObjects.isEmpty());
        EXPECT_EQ(c.diagnostics().size(), before);
    }
}

// The same through the parse, its tables filled by the declaration checks.
TEST_F(AnsiCTypeSizesTest, ParsedTentativeDefinitionsAreCompleted)
{
    struct Row {
        const char* m_source;
        size_t m_item;
        std::vector<unsigned long> m_dimensions;
        // Compared with the parse's whole diagnostic list, so an empty one means that the source
        // gives no diagnostics whatsoever.
        std::vector<vek_test::AnsiCDiagnostic> m_diagnostics;
    };
    // The source excerpt as the diagnostic carries it. It numbers lines from 1, while the
    // diagnostic's own line field holds 0 for the same line.
    const std::string excerpt = "    1 | struct T t;\n      | ";
    // "extern int x[];" is no tentative definition, so its dimension stays 0 instead of becoming
    // 1. In the last row T is defined after t, which is soon enough: completeness is judged at the
    // end of the unit, not at the declaration.
    const std::vector<Row> rows = {
        {"int a[];", 0, {1}, {}},
        {"int a[]; int a[10];", 0, {10}, {}},
        {"int a[][3]; int a[2][3];", 0, {2, 3}, {}},
        {"extern int x[];", 0, {0}, {}},
        // The array comes from the typedef: the declarator gains its summary.
        {"typedef int T[]; T a;", 1, {1}, {}},
        {"struct T t;", 0, {}, {{0x000B, 0, 0, kIncomplete, excerpt}}},
        {"struct T t; struct T { int a; };", 0, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        VariableDeclaratorASTNode* declarator = vek_test::variableDeclaratorAt(c, row.m_item);
        ASSERT_NE(declarator, nullptr);
        EXPECT_EQ(dimensionsOf(declarator), row.m_dimensions);
        EXPECT_EQ(c.diagnostics(), row.m_diagnostics);
    }
}

// The unit's definitions laid out and held: sizes on the nodes, counted
// references in the unit, the dump unchanged.
TEST_F(AnsiCTypeSizesTest, RecordsDefinitionsInTheUnit)
{
    // A pads c to offset 4 and takes 8 bytes. C holds 5 chars or an A, so 8 as well. D contains
    // itself and has no size.
    AnsiCParse c("struct A { char c; int i; }; struct B; union C { char c[5]; struct A a; }; "
                 "struct D { struct D d; };");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    ASSERT_NE(part, nullptr);
    vek_test::AnsiCTagLinker(part).linkUnit(c.unit());
    // Taken before the step runs, so the comparisons below show that recording sizes and
    // references leaves the printed tree as it was.
    const std::string dump = c.dump();
    // A new unit starts with an empty m_typeNames, so what it holds afterwards was added by this
    // one call.
    TranslationUnitASTNode* unit = new TranslationUnitASTNode();
    vek_checkAnsiCEndOfTranslationUnit(part, unit);
    TypeNameASTNode* a = vek_test::specifierAt(c, 0);
    TypeNameASTNode* unionC = vek_test::specifierAt(c, 2);
    TypeNameASTNode* d = vek_test::specifierAt(c, 3);
    ASSERT_TRUE(a != nullptr && unionC != nullptr && d != nullptr);
    EXPECT_EQ(a->m_structSize, 8u);
    EXPECT_EQ(unionC->m_structSize, 8u);
    // A layout that fails leaves 0 on the node, yet the definition is still held by the unit, as
    // the expected list below shows.
    EXPECT_EQ(d->m_structSize, 0u);
    // Every definition with members, in tag order; the forward declaration
    // of B is not one.
    std::vector<TypeNameASTNode*> held;
    for (auto it = unit->m_typeNames.begin(); it != unit->m_typeNames.end(); ++it) {
        held.push_back(*it);
    }
    const std::vector<TypeNameASTNode*> expected = {a, unionC, d};
    EXPECT_EQ(held, expected);
    EXPECT_EQ(c.dump(), dump);
    // The unit's references go with it; the tree still holds the nodes.
    unit->release();
    // Read after the unit is gone: had it dropped more references than it took, this node could
    // already be freed.
    EXPECT_EQ(a->m_structSize, 8u);
    EXPECT_EQ(c.dump(), dump);
}

// "struct S0 { <first> }; struct S1 { struct S0 <member>; }; ..." up to
// S<p_count - 1>.
std::string tagChain(size_t p_count, const std::string& p_first, const std::string& p_member)
{
    // One definition per line in index order, so top-level item i is S<i>. The member text may
    // name several declarators: with "a, b" a level holds two copies of the one before and its
    // size doubles.
    std::string text = "struct S0 { " + p_first + " };\n";
    for (size_t i = 1; i < p_count; ++i) {
        text += "struct S" + std::to_string(i) + " { struct S" + std::to_string(i - 1) + " " + p_member + "; };\n";
    }
    return text;
}

// p_count definitions "struct U<i> { struct <p_tag> a; };".
std::string usersOf(const std::string& p_tag, size_t p_count)
{
    // Appended after a chain, these continue its item numbers: behind 200 chain structs, U0 is
    // item 200 and U499 is item 699.
    std::string text;
    for (size_t i = 0; i < p_count; ++i) {
        text += "struct U" + std::to_string(i) + " { struct " + p_tag + " a; };\n";
    }
    return text;
}

// The parse's own end of unit: sizes recorded on each definition, a tag
// held by value deeper than the type depth bound without one.
TEST_F(AnsiCTypeSizesTest, ParsedUnitsRecordTheirSizes)
{
    struct Row {
        const char* m_name;
        std::string m_source;
        // Expected m_structSize of S<index>.
        std::vector<std::pair<size_t, uint64_t>> m_sizes;
    };
    // In the doubling chain S<i> takes 2^(i+1) bytes: S0 is 2, S10 is 2048 and S62 is 2^63. S63
    // would need 2^64, so it gets 0, and so does S69, which contains it. In the second chain the
    // size stays 4 and depth decides: S256 is 256 levels above S0 and still fits, S257 is one too
    // many.
    const std::vector<Row> rows = {
        // Sizes double per level until they pass 2^64 - 1; laid out once
        // each, or this would take 2^70 steps.
        {"doubling", tagChain(70, "char c[2];", "a, b"),
         {{0, 2}, {1, 4}, {10, 2048}, {62, 9223372036854775808ull}, {63, 0}, {69, 0}}},
        {"nested by value", tagChain(260, "int a;", "a"), {{0, 4}, {100, 4}, {256, 4}, {257, 0}, {259, 0}}},
        // A deep definition held in many places is laid out once per unit.
        {"held in many places", tagChain(200, "int a;", "a") + usersOf("S199", 500), {{200, 4}, {699, 4}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        for (const auto& expected : row.m_sizes) {
            TypeNameASTNode* specifier = vek_test::specifierAt(c, expected.first);
            ASSERT_NE(specifier, nullptr) << expected.first;
            EXPECT_EQ(specifier->m_structSize, expected.second) << "S" << expected.first;
        }
        // These sources consist of struct definitions alone, so equal counts mean that the unit
        // holds as many entries as there are definitions, those that ended with size 0 included.
        EXPECT_EQ(c.unit()->m_typeNames.getSize(), c.unit()->m_body.getSize());
    }
}

}  // namespace

}  // namespace test_ansi_c_type_sizes
