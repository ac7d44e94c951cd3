// Integer constant expressions of the C parser: values, statuses and types
// of parsed expressions, static-initializer constancy, enumerator values and
// array bounds. The names the expressions use are entered in a scope opened
// after the parse, so the rows do not depend on the declaration checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_test_ansi_c_parser.h"

namespace test_ansi_c_constant_expressions {

using namespace vek;
using vek_test::AnsiCParse;
using vek_test::declarationAt;
using vek_test::partOf;
using vek_test::variableDeclaratorAt;

namespace {

class AnsiCConstantExpressionsTest : public vek_test::AnsiCParserFixture {};

constexpr uint32_t K = VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
constexpr uint32_t U = VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
constexpr uint32_t I = VEK_ANSI_C_INTEGER_CONSTANT_INVALID;

constexpr uint32_t kInt = VEK_ANSI_C_BUILTIN_TYPE_INT;
constexpr uint32_t kUnsigned = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT;
constexpr uint32_t kLong = VEK_ANSI_C_BUILTIN_TYPE_LONG;

// The initializer of "int x = <expression>;".
const ASTNode* initializerOf(const AnsiCParse& p_parse)
{
    // Index 0 limits this to the first declarator, which is all the one-line sources here have.
    // The result is null both when there is no declarator and when the declarator has no
    // initializer, so callers test it before use.
    const VariableDeclaratorASTNode* declarator = variableDeclaratorAt(p_parse, 0);
    return declarator != nullptr ? declarator->m_init : nullptr;
}

// The array lengths are pushed outermost first: {2, 3} makes an array of 2 arrays of 3 ints, which
// the row "sizeof sarr2" checks as 2 * 3 * 4 = 24. An empty list leaves a plain int. Parts a
// caller appends afterwards come further in than these.
AnsiCResolvedType intType(bool_t p_static, std::vector<uint64_t> p_arrays)
{
    AnsiCResolvedType type;
    vek_makeAnsiCBuiltinResolvedType(VEK_ANSI_C_BUILTIN_TYPE_INT, type);
    type.m_hasStaticStorage = p_static;
    for (uint64_t length : p_arrays) {
        AnsiCDerivedType array;
        array.m_kind = VEK_ANSI_C_DERIVED_ARRAY;
        array.m_length = length;
        type.m_derivedTypes.pushBack(array);
    }
    return type;
}

// A scope opened after the parse with the names the rows use:
//   A = 3, B = 6 enumeration constants; V one stored without value;
//   obj an automatic int, aarr an automatic int[4];
//   sobj, sst static ints, sp a static int *, sarr a static int[4],
//   sarr2 a static int[2][3]; fn a function returning int.
class NamesScope {
public:
    // Needs a parser whose parse is over and which outlives this object, since the destructor
    // reaches back into its private part. The tests declare it after the AnsiCParse, so it is
    // destroyed first.
    explicit NamesScope(AnsiCParserPrivatePart* p_part) : m_part(p_part)
    {
        // The scope has to be pushed before the first name goes in: every entry below is written
        // to the back() of a scope list, which would otherwise be a scope that the destructor does
        // not pop.
        m_part->pushScope();
        // The first argument is the value and the second tells whether it is valid. V has the flag
        // off, so lookups find the name but its value stays unavailable rather than reading as 0.
        enumerator("A", AnsiCEnumerator(3, 1));
        enumerator("B", AnsiCEnumerator(6, 1));
        enumerator("V", AnsiCEnumerator(0, 0));
        object("obj", intType(0, {}));
        object("aarr", intType(0, {4}));
        object("sobj", intType(1, {}));
        object("sst", intType(1, {}));
        // The static storage belongs to the pointer itself, not to what it points at. That is why
        // "sp" and "&sp->m" are refused as static initializers while "&sobj" is accepted: the
        // first two need the value stored in sp.
        AnsiCResolvedType pointer = intType(1, {});
        AnsiCDerivedType star;
        star.m_kind = VEK_ANSI_C_DERIVED_POINTER;
        pointer.m_derivedTypes.pushBack(star);
        object("sp", pointer);
        object("sarr", intType(1, {4}));
        object("sarr2", intType(1, {2, 3}));
        // Functions are entered in the linkage scopes, not among the declared objects, so fn
        // covers a separate path of name lookup. The derived function part comes first in the
        // type, which makes it a function returning int.
        AnsiCLinkageDeclaration function;
        function.m_isFunction = 1;
        function.m_resolvedType = intType(0, {});
        AnsiCDerivedType call;
        call.m_kind = VEK_ANSI_C_DERIVED_FUNCTION;
        function.m_resolvedType.m_derivedTypes.pushFront(call);
        m_part->m_identifierScopes.back()->pushBack(String("fn"));
        m_part->m_linkageScopes.back()->insert(String("fn"), function);
    }
    ~NamesScope() { m_part->popScope(); }
    // A copy would pop the scope a second time when it is destroyed, so copying is ruled out.
    NamesScope(const NamesScope&) = delete;
    NamesScope& operator=(const NamesScope&) = delete;

private:
    // A name goes into two tables of the innermost scope: the list of identifiers and the table
    // for its kind. Both entries leave together when the scope is popped.
    void enumerator(const char* p_name, const AnsiCEnumerator& p_value)
    {
        m_part->m_identifierScopes.back()->pushBack(String(p_name));
        m_part->m_enumeratorScopes.back()->insert(String(p_name), p_value);
    }
    // The object carries its type in two forms. The semantic one is derived here from the resolved
    // one, so the two cannot disagree.
    void object(const char* p_name, const AnsiCResolvedType& p_type)
    {
        AnsiCDeclaredObject declared;
        declared.m_resolvedType = p_type;
        declared.m_semanticType = vek_toAnsiCSemanticType(p_type);
        m_part->m_identifierScopes.back()->pushBack(String(p_name));
        m_part->m_declaredObjectScopes.back()->insert(String(p_name), declared);
    }

    AnsiCParserPrivatePart* m_part;
};

// What a row needs besides the evaluator.
enum Needs {
    kNothing,
    // The types of expressions (casts, conditionals, subscripted arrays).
    kTypes,
    // Sizes.
    kSizes,
    // For sizeof applied to an expression: the type of the operand has to be found before its size
    // can be, as in "sizeof obj".
    kTypesAndSizes,
};

// Whether the parts a row needs have landed: probed on expressions whose
// answer is plain.
bool expressionTypesAvailable()
{
    // A cast of a literal uses no names, so the probe needs no NamesScope. A failed parse or a
    // lost initializer counts as not available, which makes the dependent rows skip instead of
    // fail.
    AnsiCParse c("int x = (int)1;");
    if (!c.run() || initializerOf(c) == nullptr) {
        return false;
    }
    AnsiCResolvedType type;
    return vek_ansiCExpressionType(partOf(c), initializerOf(c), type) != 0;
}

// Only the status is asked for, not the size, so a wrong size still fails in the rows themselves.
// The node kind is tested first because the cast to SizeofExpressionASTNode below is unchecked.
bool sizesAvailable()
{
    AnsiCParse c("int x = sizeof(int);");
    const ASTNode* init = c.run() ? initializerOf(c) : nullptr;
    if (init == nullptr || init->getKind() != VEK_AST_NODE_KIND_SIZEOF_EXPRESSION) {
        return false;
    }
    uint64_t size = 0;
    return vek_evaluateAnsiCSizeof(partOf(c), static_cast<const SizeofExpressionASTNode*>(init), size) ==
           VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
}

// Rows marked kNothing fall to the default and run whatever the two flags say; checkValues(false,
// false, false) relies on this.
bool available(Needs p_needs, bool p_types, bool p_sizes)
{
    switch (p_needs) {
    case kTypes:
        return p_types;
    case kSizes:
        return p_sizes;
    case kTypesAndSizes:
        return p_types && p_sizes;
    default:
        return true;
    }
}

struct ValueCase {
    const char* m_expression;
    // Every row whose status is not K expects the value 0 and the type int, so a failed evaluation
    // must not leave a partial result behind.
    uint32_t m_status;
    // The signed reading in a signed type, the stored value in an unsigned
    // one (vek_wrapAnsiCIntegerToType).
    int64_t m_value;
    // The type after promotions and conversions, not that of the literal written: "'a' << 2L" is
    // int because a shift takes the type of its promoted left operand, "-1 < 0u" is int because a
    // comparison yields int, and "1 ? 'a' : 2L" is long although the int operand is chosen.
    uint32_t m_type;
    Needs m_needs;
};

// Some rows worked out. "(7 & 3) | 8 ^ 1": ^ binds tighter than |, so 3 | 9 = 11. "-1 < 0u"
// converts -1 to 4294967295 and gives 0, while "-1L < 0u" compares as long and gives 1. "1 << 31"
// is 2147483648, too large for int, hence invalid, but fits with 1u. The bytes C3 A9 encode
// U+00E9, 233, which read as a signed char is 233 - 256 = -23. "(int)-3.9" is invalid because the
// operand of the cast is a negation, not a floating literal.
const ValueCase kValueCases[] = {
    // Integer literals take the type of their value.
    {"42", K, 42, kInt, kNothing},
    {"2147483648", K, 2147483648LL, kLong, kNothing},
    {"0xFFFFFFFF", K, 4294967295LL, kUnsigned, kNothing},
    {"99999999999999999999", I, 0, kInt, kNothing},
    {"1.5", I, 0, kInt, kNothing},
    {"\"s\"", I, 0, kInt, kNothing},
    // Negation of a long, and of the smallest int.
    {"-2147483648", K, -2147483648LL, kLong, kNothing},
    {"-2147483647 - 1", K, -2147483648LL, kInt, kNothing},
    {"-(-2147483647 - 1)", I, 0, kInt, kNothing},
    {"-0x80000000", K, 2147483648LL, kUnsigned, kNothing},
    {"-9223372036854775807 - 1", K, INT64_MIN, kLong, kNothing},
    {"-(-9223372036854775807 - 1)", I, 0, kInt, kNothing},
    {"-1", K, -1, kInt, kNothing},
    {"~0", K, -1, kInt, kNothing},
    {"~0u", K, 4294967295LL, kUnsigned, kNothing},
    {"!0", K, 1, kInt, kNothing},
    {"!7L", K, 0, kInt, kNothing},
    // Unary operators work in the promoted type.
    {"+'a'", K, 97, kInt, kNothing},
    {"-'a'", K, -97, kInt, kNothing},
    // Character constants.
    {"'a'", K, 97, kInt, kNothing},
    {"'ab'", K, 'a' * 256 + 'b', kInt, kNothing},
    {"'abcd'", K, 0x61626364, kInt, kNothing},
    {"'abcde'", U, 0, kInt, kNothing},
    {"'\\xff'", K, -1, kInt, kNothing},
    {"'\\377'", K, -1, kInt, kNothing},
    {"'\\n'", K, 10, kInt, kNothing},
    {"'\\0'", K, 0, kInt, kNothing},
    {"'\\''", K, 39, kInt, kNothing},
    {"'\\q'", K, 'q', kInt, kNothing},
    // A code point below 0x100 is a byte too; above it stays as it is.
    {"'\xC3\xA9'", K, -23, kInt, kNothing},
    {"'\xE2\x82\xAC'", K, 0x20AC, kInt, kNothing},
    {"L'a'", K, 97, VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T, kNothing},
    {"L'\xE2\x82\xAC'", K, 0x20AC, VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T, kNothing},
    {"L'ab'", U, 0, kInt, kNothing},
    // Binary operators fold with the usual conversions.
    {"10 - 3 * 2", K, 4, kInt, kNothing},
    {"(7 & 3) | 8 ^ 1", K, 11, kInt, kNothing},
    {"2147483647 + 1", I, 0, kInt, kNothing},
    {"4294967295u + 1", K, 0, kUnsigned, kNothing},
    {"0xFFFFFFFFu * 2", K, 4294967294LL, kUnsigned, kNothing},
    {"1 + 2L", K, 3, kLong, kNothing},
    {"-1 < 0u", K, 0, kInt, kNothing},
    {"-1L < 0u", K, 1, kInt, kNothing},
    {"3 == 3", K, 1, kInt, kNothing},
    {"1 / 0", I, 0, kInt, kNothing},
    {"1 % 0", I, 0, kInt, kNothing},
    {"1 << 31", I, 0, kInt, kNothing},
    {"1u << 31", K, 2147483648LL, kUnsigned, kNothing},
    {"1 << 32", I, 0, kInt, kNothing},
    {"'a' << 2L", K, 388, kInt, kNothing},
    // Short circuits leave the right operand alone.
    {"0 && (1 / 0)", K, 0, kInt, kNothing},
    {"1 || (1 / 0)", K, 1, kInt, kNothing},
    {"1 && (1 / 0)", I, 0, kInt, kNothing},
    {"0 || (1 / 0)", I, 0, kInt, kNothing},
    {"0 && obj", K, 0, kInt, kNothing},
    {"2 && 3L", K, 1, kInt, kNothing},
    {"0 || 0u", K, 0, kInt, kNothing},
    // Names: enumeration constants only.
    {"A", K, 3, kInt, kNothing},
    {"A * 2 + B", K, 12, kInt, kNothing},
    {"V", U, 0, kInt, kNothing},
    {"V + 1", U, 0, kInt, kNothing},
    {"1 + V", U, 0, kInt, kNothing},
    {"V + obj", I, 0, kInt, kNothing},
    {"obj + V", I, 0, kInt, kNothing},
    {"V && (1 / 0)", I, 0, kInt, kNothing},
    {"-V", U, 0, kInt, kNothing},
    {"obj", I, 0, kInt, kNothing},
    {"fn", I, 0, kInt, kNothing},
    {"undeclared", I, 0, kInt, kNothing},
    // Not constant expressions at all.
    {"&sobj", I, 0, kInt, kNothing},
    {"*sp", I, 0, kInt, kNothing},
    {"obj++", I, 0, kInt, kNothing},
    {"obj = 1", I, 0, kInt, kNothing},
    {"fn(1)", I, 0, kInt, kNothing},
    {"(1, 2)", I, 0, kInt, kNothing},
    {"sarr[1]", I, 0, kInt, kNothing},
    // Casts: floating literals truncated and range-checked, everything else
    // converted.
    {"(int)3.9", K, 3, kInt, kTypes},
    {"(int)-3.9", I, 0, kInt, kTypes},
    {"(int)3.9f", K, 3, kInt, kTypes},
    {"(short)-0.5", I, 0, kInt, kTypes},
    {"(int)2147483647.9", K, 2147483647, kInt, kTypes},
    {"(int)2147483648.0", I, 0, kInt, kTypes},
    {"(unsigned char)255.9", K, 255, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR, kTypes},
    {"(unsigned char)256.0", I, 0, kInt, kTypes},
    {"(unsigned char)300.0", I, 0, kInt, kTypes},
    {"(unsigned)4294967295.5", K, 4294967295LL, kUnsigned, kTypes},
    {"(unsigned long)1.8e19", K, static_cast<int64_t>(18000000000000000000ULL), VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG,
     kTypes},
    // 2^64 after rounding to double: out of range.
    {"(unsigned long)18446744073709551615.0", I, 0, kInt, kTypes},
    {"(long)9223372036854775807.0", I, 0, kInt, kTypes},
    {"(long)9.2e18", K, 9200000000000000000LL, kLong, kTypes},
    {"(int)1e999", I, 0, kInt, kTypes},
    {"(int)1e999L", I, 0, kInt, kTypes},
    // A float literal is read as a float: 16777217 rounds to 2^24.
    {"(long)16777217.0f", K, 16777216, kLong, kTypes},
    {"(long)16777217.0", K, 16777217, kLong, kTypes},
    {"(char)'a'", K, 97, VEK_ANSI_C_BUILTIN_TYPE_CHAR, kTypes},
    {"(unsigned char)-1", K, 255, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR, kTypes},
    {"(signed char)200", K, -56, VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR, kTypes},
    {"(long)-1 < 0u", K, 1, kInt, kTypes},
    {"(unsigned)-1", K, 4294967295LL, kUnsigned, kTypes},
    {"(float)1", I, 0, kInt, kTypes},
    {"(int *)0", I, 0, kInt, kTypes},
    {"(int)V", U, 0, kInt, kTypes},
    {"(int)obj", I, 0, kInt, kTypes},
    // Conditionals: only the chosen operand, in the type of the whole.
    {"1 ? 2 : obj", K, 2, kInt, kTypes},
    {"0 ? obj : 5", K, 5, kInt, kTypes},
    {"obj ? 1 : 2", I, 0, kInt, kTypes},
    {"0 ? 1 : 2u", K, 2, kUnsigned, kTypes},
    {"1 ? 'a' : 2L", K, 97, kLong, kTypes},
    {"1 ? -1 : 0u", K, 4294967295LL, kUnsigned, kTypes},
    {"V ? 1 : 2", U, 0, kInt, kTypes},
    {"1 ? 1 : 1.0", I, 0, kInt, kTypes},
    {"1 ? 1 / 0 : 2", I, 0, kInt, kTypes},
    // sizeof has type size_t.
    {"sizeof(int)", K, 4, VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, kSizes},
    {"sizeof(char)", K, 1, VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, kSizes},
    {"sizeof(long) == 8", K, 1, kInt, kSizes},
    {"sizeof obj", K, 4, VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, kTypesAndSizes},
    {"sizeof sarr2", K, 24, VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, kTypesAndSizes},
    {"sizeof undeclared", U, 0, kInt, kTypesAndSizes},
};

// Runs the rows the landed parts allow; the count of rows left out.
size_t checkValues(bool p_withTypes, bool p_withSizes, bool p_needingThem)
{
    // Rows are parted by p_needingThem into those that need only the evaluator and those that need
    // more. A row of the other half is passed over without being counted; only a row of the wanted
    // half whose parts are missing counts as skipped.
    size_t skipped = 0;
    for (const ValueCase& row : kValueCases) {
        const bool needsMore = row.m_needs != kNothing;
        if (needsMore != p_needingThem) {
            continue;
        }
        if (!available(row.m_needs, p_withTypes, p_withSizes)) {
            ++skipped;
            continue;
        }
        SCOPED_TRACE(row.m_expression);
        AnsiCParse c(std::string("int x = ") + row.m_expression + ";");
        // The parse has to succeed even for rows such as "undeclared" or "1 / 0". Diagnostics it
        // may leave are not looked at here, since only the evaluator's answer matters.
        EXPECT_TRUE(c.run());
        const ASTNode* init = initializerOf(c);
        EXPECT_NE(init, nullptr);
        // The function returns a count, and the ASSERT macros of GoogleTest work only in functions
        // returning void. The null case is therefore left by hand after the EXPECT has recorded
        // it.
        if (init == nullptr) {
            continue;
        }
        AnsiCParserPrivatePart* part = partOf(c);
        // The names must stay open while the evaluator runs, because it looks them up through the
        // part. Each row has a parse and a scope of its own, so nothing carries over to the next.
        NamesScope names(part);
        const AnsiCIntegerConstant value = vek_evaluateAnsiCIntegerConstant(part, init);
        EXPECT_EQ(value.m_status, row.m_status);
        // The comparison goes through the value's own type, so equal bits can read differently:
        // "~0" must give -1 as int and "~0u" 4294967295 as unsigned int.
        EXPECT_EQ(vek_wrapAnsiCIntegerToType(value), row.m_value);
        EXPECT_EQ(value.m_builtinType, row.m_type);
    }
    return skipped;
}

TEST_F(AnsiCConstantExpressionsTest, ValuesOfConstantExpressions)
{
    // With both flags off only rows marked kNothing run, and none of those can be skipped, so a
    // count other than 0 means the selection itself is broken.
    EXPECT_EQ(checkValues(false, false, false), 0u);
}

TEST_F(AnsiCConstantExpressionsTest, ValuesThroughExpressionTypesAndSizes)
{
    const bool types = expressionTypesAvailable();
    const bool sizes = sizesAvailable();
    const size_t skipped = checkValues(types, sizes, true);
    if (skipped > 0) {
        // The skip comes after the loop, so the rows that could run have been checked by then. A
        // failure among them still fails the test, as GoogleTest reports a skip only when nothing
        // failed.
        GTEST_SKIP() << skipped << " rows wait for " << (types ? "" : "the expression types ")
                     << (sizes ? "" : "the type sizes");
    }
}

TEST_F(AnsiCConstantExpressionsTest, NodesThatAreNoExpressionsAreInvalid)
{
    AnsiCParse c("int x = 1;");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    // A null node is a permitted argument and must answer with a status; an absent expression
    // therefore needs no test of its own before the call.
    const AnsiCIntegerConstant none = vek_evaluateAnsiCIntegerConstant(part, nullptr);
    EXPECT_EQ(none.m_status, I);
    // The declarator node itself.
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(part, variableDeclaratorAt(c, 0)).m_status, I);
    // Neither mode takes a missing initializer for a constant one.
    EXPECT_FALSE(vek_isAnsiCStaticInitializerConstant(part, nullptr, 0));
    EXPECT_FALSE(vek_isAnsiCStaticInitializerConstant(part, nullptr, 1));

    // An empty character constant, which the lexer does not make.
    LiteralExpressionASTNode* empty = new LiteralExpressionASTNode();
    // The node is built by hand and given no text. It is tried with both character literal types,
    // because an evaluator that read the first character without testing the length would go wrong
    // in either.
    empty->m_literalKind = 1;
    empty->m_characterLiteralType = 1;
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(part, empty).m_status, I);
    empty->m_characterLiteralType = 2;
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(part, empty).m_status, I);
    // No tree took this node over, so the test still owns it and has to give it up itself.
    empty->release();

    // Without the private part names are not constants; literals still are.
    AnsiCParse named("int x = A + 1;");
    ASSERT_TRUE(named.run());
    NamesScope names(partOf(named));
    // A is 3 in the scope, so the sum is 4. The next line evaluates the same tree without the
    // part: the name can no longer be looked up and the whole sum turns invalid.
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(partOf(named), initializerOf(named)).m_value, 4u);
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(nullptr, initializerOf(named)).m_status, I);
    AnsiCParse cast("int x = (int)2 + 'b';");
    ASSERT_TRUE(cast.run());
    // The cast is what fails here without the part. The character constant beside it would do, as
    // the next case shows with 'b' - 1 = 98 - 1 = 97.
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(nullptr, initializerOf(cast)).m_status, I);
    AnsiCParse literal("int x = 'b' - 1;");
    ASSERT_TRUE(literal.run());
    EXPECT_EQ(vek_evaluateAnsiCIntegerConstant(nullptr, initializerOf(literal)).m_value, 97u);
}

struct StaticCase {
    const char* m_expression;
    // 0 asks whether the value of the expression is constant, 1 whether its address is. The two
    // often differ: "sobj" and "*&sobj" are refused as values and accepted as addresses, and
    // "&sobj" is the other way round because an address has no address of its own.
    bool_t m_addressMode;
    bool m_accepted;
    Needs m_needs;
};

// Being constant does not require a known value: "V" is accepted although it has none, and "sizeof
// obj" although obj is automatic, since its operand is not read. A known left side decides which
// operands count, so "1 || obj" passes and "1 && obj" does not. In "&sobj ? 1 : obj" the condition
// is constant but has no known integer value, so both operands must be constant and obj spoils it.
const StaticCase kStaticCases[] = {
    // Addresses of objects with static storage and of functions.
    {"&sobj", 0, true, kNothing},
    {"&obj", 0, false, kNothing},
    {"&aarr", 0, false, kNothing},
    {"&sarr[2]", 0, true, kNothing},
    {"&sarr[A]", 0, true, kNothing},
    {"&sarr[obj]", 0, false, kNothing},
    {"&aarr[1]", 0, false, kNothing},
    {"&sst.m", 0, true, kNothing},
    {"&sp->m", 0, false, kNothing},
    {"&*sarr", 0, true, kNothing},
    {"&fn", 0, true, kNothing},
    {"fn", 0, true, kNothing},
    {"sarr", 0, true, kNothing},
    {"aarr", 0, false, kNothing},
    {"\"text\"", 0, true, kNothing},
    {"(long)&sobj", 0, true, kNothing},
    {"&sobj + 1", 0, true, kNothing},
    // Values of objects never are constant.
    {"sobj", 0, false, kNothing},
    {"obj", 0, false, kNothing},
    {"sp", 0, false, kNothing},
    {"*&sobj", 0, false, kNothing},
    {"sarr[1]", 0, false, kNothing},
    {"obj + 1", 0, false, kNothing},
    {"-obj", 0, false, kNothing},
    {"undeclared", 0, false, kNothing},
    // Arithmetic constants and enumerators.
    {"1", 0, true, kNothing},
    {"1.5", 0, true, kNothing},
    {"A * 2", 0, true, kNothing},
    {"V", 0, true, kNothing},
    {"~A", 0, true, kNothing},
    {"sizeof(int)", 0, true, kNothing},
    {"sizeof obj", 0, true, kNothing},
    {"(char)A", 0, true, kNothing},
    // Logical and conditional operators look at a known left side first.
    {"0 && obj", 0, true, kNothing},
    {"1 || obj", 0, true, kNothing},
    {"1 && obj", 0, false, kNothing},
    {"obj || 1", 0, false, kNothing},
    {"1 ? 2 : obj", 0, true, kNothing},
    {"0 ? 2 : obj", 0, false, kNothing},
    {"sobj ? 1 : 2", 0, false, kNothing},
    {"&sobj ? 1 : 2", 0, true, kNothing},
    {"&sobj ? 1 : obj", 0, false, kNothing},
    // Lists: every element a value.
    {"{1, &sobj, \"s\"}", 0, true, kNothing},
    {"{1, obj}", 0, false, kNothing},
    {"{{1}, {A}}", 0, true, kNothing},
    // Anything else.
    {"fn(1)", 0, false, kNothing},
    {"obj = 1", 0, false, kNothing},
    {"(1, 2)", 0, false, kNothing},
    {"sobj++", 0, false, kNothing},
    // Address mode itself.
    {"sobj", 1, true, kNothing},
    {"obj", 1, false, kNothing},
    {"sarr", 1, true, kNothing},
    {"fn", 1, true, kNothing},
    {"\"text\"", 1, true, kNothing},
    {"1", 1, false, kNothing},
    {"undeclared", 1, true, kNothing},
    {"*sp", 1, false, kNothing},
    {"*&sobj", 1, true, kNothing},
    {"sobj + 1", 1, false, kNothing},
    {"(int)1", 1, false, kNothing},
    {"{1}", 1, false, kNothing},
    {"&sobj", 1, false, kNothing},
    {"sizeof(int)", 1, false, kNothing},
    // These need the types of the operands.
    {"sarr2[1]", 0, true, kTypes},
    {"&sarr2[1][2]", 0, true, kTypes},
    {"&sarr2[obj][2]", 0, false, kTypes},
    {"&1[sarr]", 0, true, kTypes},
    {"&obj[sarr]", 0, false, kTypes},
    {"*fn", 0, true, kTypes},
    {"*sarr2", 0, true, kTypes},
    {"*sp", 0, false, kTypes},
};

TEST_F(AnsiCConstantExpressionsTest, StaticInitializersAreConstants)
{
    const bool types = expressionTypesAvailable();
    size_t skipped = 0;
    for (const StaticCase& row : kStaticCases) {
        // Sizes are passed as present because no row here depends on them: "sizeof(int)" is
        // constant whatever its size turns out to be.
        if (!available(row.m_needs, types, true)) {
            ++skipped;
            continue;
        }
        // The mode is part of the trace because several expressions, such as "sobj" and "sarr",
        // occur in the table once for each mode.
        SCOPED_TRACE(std::string(row.m_expression) + (row.m_addressMode ? " (address)" : " (value)"));
        // The variable is an int even where the initializer is an address or a list. The
        // initializer node is handed straight to the check, so whether it suits the declared type
        // plays no part.
        AnsiCParse c(std::string("int x = ") + row.m_expression + ";");
        EXPECT_TRUE(c.run());
        const ASTNode* init = initializerOf(c);
        ASSERT_NE(init, nullptr);
        AnsiCParserPrivatePart* part = partOf(c);
        NamesScope names(part);
        EXPECT_EQ(vek_isAnsiCStaticInitializerConstant(part, init, row.m_addressMode) != 0, row.m_accepted);
    }
    if (skipped > 0) {
        GTEST_SKIP() << skipped << " rows wait for the expression types";
    }
}

// The text of a coded diagnostic as it is stored.
std::string enumeratorMessage(const char* p_name)
{
    // Stored texts are compared whole, code and severity included, so a change to the wording of
    // this diagnostic has to be made here too.
    return std::string("error 000E: enumerator '") + p_name + "' requires a constant value representable as int";
}

// For an invalid enumerator m_value must be 0, so that no half-computed value stays in the table.
struct EnumeratorValue {
    const char* m_name;
    bool m_isValid;
    int64_t m_value;
};

TEST_F(AnsiCConstantExpressionsTest, EnumeratorsTakeTheirValueExpressions)
{
    // Values: written ones, running ones, ones built on earlier constants,
    // the int range, and what follows a refused or unavailable value.
    AnsiCParse c("enum E { A = 3, B, C = A * 2 + B, D = -2147483647 - 1, F = 'ab', G = 2147483647, H, J, "
                 "K = 2147483648, L, M = 1 / 0, N = 0x7FFFFFFF - 1, P, Q = 'abcde', R, S = -1u, T = (1, 2) } e;");
    ASSERT_TRUE(c.run());
    const VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(c, 0);
    ASSERT_NE(declaration, nullptr);
    TypeNameASTNode* specifier = static_cast<TypeNameASTNode*>(declaration->m_typeName);
    ASSERT_TRUE(specifier != nullptr && specifier->m_isEnum);
    AnsiCParserPrivatePart* part = partOf(c);
    // The enumerators are declared a second time by the direct call below. A fresh scope keeps
    // them apart from those the parse may have entered already.
    part->pushScope();
    // Diagnostics of the parse come first in the list. Remembering their number lets the test cut
    // them off and compare only what declareEnumerators adds.
    const size_t before = c.diagnostics().size();
    const Token* token = c.parser()->getToken(0);
    ASSERT_NE(token, nullptr);
    // One refused value is enough for a false result, yet the call must go on to the end of the
    // list: the lookups below expect every name to be there.
    EXPECT_FALSE(part->declareEnumerators(*token, specifier));
    // Traced: A = 3, so B = 4 and C = 3 * 2 + 4 = 10. F = 97 * 256 + 98 = 24930. H would be
    // 2147483647 + 1 and leaves the range of int. N starts the count again with a written value,
    // 2147483646, and P reaches the largest int without passing it. S is 4294967295, not
    // representable as int.
    const EnumeratorValue values[] = {
        {"A", true, 3},
        {"B", true, 4},
        {"C", true, 10},
        {"D", true, -2147483648LL},
        {"F", true, 'a' * 256 + 'b'},
        {"G", true, 2147483647},
        // Past the largest int: refused, and the next stays silent.
        {"H", false, 0},
        {"J", false, 0},
        {"K", false, 0},
        {"L", false, 0},
        {"M", false, 0},
        {"N", true, 2147483646},
        {"P", true, 2147483647},
        // Unavailable: silent, and so is the next.
        {"Q", false, 0},
        {"R", false, 0},
        {"S", false, 0},
        {"T", false, 0},
    };
    for (const EnumeratorValue& row : values) {
        const AnsiCEnumerator* found = part->lookupEnumerator(String(row.m_name));
        // A refused or unavailable enumerator is still found by name, only marked invalid. Later
        // uses of it can then stay silent instead of being reported as undeclared.
        ASSERT_NE(found, nullptr) << row.m_name;
        EXPECT_EQ(found->m_isValid != 0, row.m_isValid) << row.m_name;
        EXPECT_EQ(found->m_value, row.m_value) << row.m_name;
    }
    std::vector<std::string> texts = c.diagnosticTexts();
    texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(before));
    // Nine enumerators have no value but only five are reported. J, L and R merely follow one
    // without a value, and Q is unavailable rather than wrong. S is reported despite following R
    // because it has an expression of its own.
    const std::vector<std::string> expected = {enumeratorMessage("H"), enumeratorMessage("K"),
                                               enumeratorMessage("M"), enumeratorMessage("S"),
                                               enumeratorMessage("T")};
    EXPECT_EQ(texts, expected);
    part->popScope();
}

// Identifiers get the value of an enumeration constant that has one. The
// enumerators are entered by the tag handling during the parse.
TEST_F(AnsiCConstantExpressionsTest, IdentifiersCarryEnumeratorValues)
{
    // B is -3 + 1 = -2. X does not fit an int and Y counts on from it, so neither carries a value;
    // e is a variable, not an enumerator.
    AnsiCParse c("enum E { A = -3, B, X = 2147483648, Y } e; int v[] = { A, B, X, Y, e };");
    ASSERT_TRUE(c.run());
    const VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(c, 0);
    ASSERT_NE(declaration, nullptr);
    // A tag id of 0 shows that the specifier never went through the tag handling. No enumerators
    // exist then, and the flags below would fail for a reason this test is not about.
    if (static_cast<const TypeNameASTNode*>(declaration->m_typeName)->m_tagId == 0) {
        GTEST_SKIP() << "waits for the tag handling, which enters the enumerators";
    }
    const VariableDeclaratorASTNode* declarator = variableDeclaratorAt(c, 1);
    ASSERT_TRUE(declarator != nullptr && declarator->m_init != nullptr &&
                declarator->m_init->getKind() == VEK_AST_NODE_KIND_ARRAY_EXPRESSION);
    const List<ASTNode*>& elements = static_cast<const ArrayExpressionASTNode*>(declarator->m_init)->m_elements;
    struct Flag {
        bool m_has;
        int32_t m_value;
    };
    const Flag flags[] = {{true, -3}, {true, -2}, {false, 0}, {false, 0}, {false, 0}};
    // The size must be settled first, because the loop uses the position of each element as an
    // index into the five flags.
    ASSERT_EQ(elements.getSize(), 5u);
    size_t index = 0;
    for (auto it = elements.begin(); it != elements.end(); ++it, ++index) {
        ASSERT_EQ((*it)->getKind(), VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) << index;
        const IdentifierExpressionASTNode* identifier = static_cast<const IdentifierExpressionASTNode*>(*it);
        EXPECT_EQ(identifier->m_hasEnumValue != 0, flags[index].m_has) << index;
        EXPECT_EQ(identifier->m_enumValue, flags[index].m_value) << index;
    }
}

struct BoundCase {
    const char* m_declaration;
    // Tells whether the check passes without a diagnostic, which is not the same as the bound
    // being known: "int a[V];" is sound and still gets no dimension.
    bool m_sound;
    // The dimension of each array part, "-" for none.
    const char* m_dimensions;
    // The array lengths of the resolved type.
    const char* m_lengths;
    Needs m_needs;
};

// Pointer and function parts are passed over, so the text holds one entry for each array part in
// declarator order. An entry is never empty, which is why an empty text can stand for "no comma
// yet".
std::string partDimensions(const VariableDeclaratorASTNode* p_declarator)
{
    std::string text;
    for (auto it = p_declarator->m_derivedDeclarators.begin(); it != p_declarator->m_derivedDeclarators.end(); ++it) {
        if ((*it)->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY) {
            continue;
        }
        const List<unsigned long>& dimensions = static_cast<const StaticArrayASTNode*>(*it)->m_dimensions;
        text += text.empty() ? "" : ",";
        text += dimensions.isEmpty() ? "-" : std::to_string(dimensions.front());
    }
    return text;
}

// An array without a usable bound has length 0 in the type but no dimension at all in its
// declarator part. "int a[V * 2][3];" therefore reads "0,3" here and "-,3" in partDimensions.
std::string typeLengths(const AnsiCResolvedType& p_type)
{
    std::string text;
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        if (it->m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
            text += text.empty() ? "" : ",";
            text += std::to_string(it->m_length);
        }
    }
    return text;
}

TEST_F(AnsiCConstantExpressionsTest, ArrayBoundsAreConstantExpressions)
{
    // With A = 3 and B = 6: "a[A][B - 1]" is 3 by 5, "'a' - 96" is 97 - 96 = 1, and "0x10 >> 2" is
    // 16 / 4 = 4. "A - 3" is constant but 0, so it is refused just like the negative "-A". In "int
    // a[2][obj];" the sound first bound keeps its dimension although the second is refused.
    const BoundCase cases[] = {
        {"int a[A * 2];", true, "6", "6", kNothing},
        {"int a[A][B - 1];", true, "3,5", "3,5", kNothing},
        {"int a['a' - 96];", true, "1", "1", kNothing},
        {"int a[0x10 >> 2];", true, "4", "4", kNothing},
        {"int a[1 ? 7 : obj];", true, "7", "7", kTypes},
        {"int a[(int)2.5];", true, "2", "2", kTypes},
        {"int a[sizeof(int)];", true, "4", "4", kSizes},
        {"int a[sizeof(long) / sizeof(int)];", true, "2", "2", kSizes},
        // Not positive, or not constant.
        {"int a[A - 3];", false, "-", "0", kNothing},
        {"int a[-A];", false, "-", "0", kNothing},
        {"int a[obj];", false, "-", "0", kNothing},
        {"int a[2][obj];", false, "2,-", "2,0", kNothing},
        {"int a[1 / 0];", false, "-", "0", kNothing},
        {"int a[fn(1)];", false, "-", "0", kNothing},
        {"int a[(int)-2.5];", false, "-", "0", kTypes},
        // Unavailable: no diagnostic and no dimension.
        {"int a[V];", true, "-", "0", kNothing},
        {"int a[V * 2][3];", true, "-,3", "0,3", kNothing},
        {"int a['abcde'];", true, "-", "0", kNothing},
    };
    const bool types = expressionTypesAvailable();
    const bool sizes = sizesAvailable();
    const std::string message = "error 000E: array bound requires a positive integer constant expression";
    size_t skipped = 0;
    for (const BoundCase& row : cases) {
        if (!available(row.m_needs, types, sizes)) {
            ++skipped;
            continue;
        }
        SCOPED_TRACE(row.m_declaration);
        // The parse sees the declaration before A, B and the others exist, so its own verdict on
        // the bounds may differ. The explicit calls below, made with the names in scope, are the
        // ones under test.
        AnsiCParse c(row.m_declaration);
        ASSERT_TRUE(c.run());
        VariableDeclaratorASTNode* declarator = variableDeclaratorAt(c, 0);
        ASSERT_NE(declarator, nullptr);
        AnsiCParserPrivatePart* part = partOf(c);
        NamesScope names(part);
        // The resolved type evaluates the bounds itself before any check.
        const TypeNameASTNode* specifiers =
            static_cast<const TypeNameASTNode*>(declarationAt(c, 0)->m_typeName);
        AnsiCResolvedType type;
        vek_resolveAnsiCDeclaratorType(part, specifiers, &declarator->m_derivedDeclarators, type);
        EXPECT_EQ(typeLengths(type), row.m_lengths);

        const size_t before = c.diagnostics().size();
        const Token* token = c.parser()->getToken(0);
        ASSERT_NE(token, nullptr);
        // The check works on the declarator itself, whose dimensions are read back on the next
        // line. It must report at most once for a row, also when only one of two bounds is bad.
        EXPECT_EQ(vek_checkAnsiCArrayBounds(part->m_object, part, *token, declarator) != 0, row.m_sound);
        EXPECT_EQ(partDimensions(declarator), row.m_dimensions);
        std::vector<std::string> texts = c.diagnosticTexts();
        texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(texts, row.m_sound ? std::vector<std::string>() : std::vector<std::string>{message});
        // The type must come out the same once the check has run over the declarator. Passing the
        // filled type in again also shows that resolving starts afresh: "6" must not grow into
        // "6,6".
        vek_resolveAnsiCDeclaratorType(part, specifiers, &declarator->m_derivedDeclarators, type);
        EXPECT_EQ(typeLengths(type), row.m_lengths);
    }
    if (skipped > 0) {
        GTEST_SKIP() << skipped << " rows wait for the expression types or the type sizes";
    }
}

// Chains as deep as the parser lets them be: no level walks every path
// below it (only its own operands, and the type of its own subtree).
TEST_F(AnsiCConstantExpressionsTest, DeepExpressionsEvaluateInTime)
{
    struct DeepCase {
        std::string m_expression;
        uint64_t m_value;
    };
    // Below the parser's bound of 256 nested groups and operands.
    const size_t levels = 200;
    std::string casts;
    std::string conditionals = "1";
    std::string logicals = "1";
    std::string alternates;
    // Each round wraps the text so far in one more level: after two rounds the conditionals read
    // "((1 ? 1 : 0) ? 1 : 0)". Evaluating an operand twice at each level would double the work 200
    // times over, and the test would never end.
    for (size_t index = 0; index < levels; ++index) {
        casts += "(long)";
        conditionals = "(" + conditionals + " ? 1 : 0)";
        logicals = "(" + logicals + " && 1)";
    }
    // These nest to the right without parentheses, each alternate holding the next conditional.
    // All 250 conditions are 0, so the evaluation has to walk to the very end to find the 5.
    for (size_t index = 0; index < 250; ++index) {
        alternates += "0 ? 0 : ";
    }
    const DeepCase cases[] = {{casts + "7", 7}, {conditionals, 1}, {logicals, 1}, {alternates + "5", 5}};
    const bool types = expressionTypesAvailable();
    for (const DeepCase& row : cases) {
        AnsiCParse c("int x = " + row.m_expression + ";");
        ASSERT_TRUE(c.run());
        const ASTNode* init = initializerOf(c);
        ASSERT_NE(init, nullptr) << ::testing::PrintToString(c.diagnosticTexts());
        AnsiCParserPrivatePart* part = partOf(c);
        const AnsiCIntegerConstant value = vek_evaluateAnsiCIntegerConstant(part, init);
        // Casts and conditionals need the expression types, while && does not, so the logical
        // chain is checked in any case. Without the types the other rows are still evaluated,
        // which at least shows that they finish.
        if (types || row.m_expression == logicals) {
            EXPECT_EQ(value.m_status, K);
            EXPECT_EQ(value.m_value, row.m_value);
        }
        // Constancy has to hold for every chain whether or not the types are there, and it is a
        // second walk over the same depth with the same danger of repeated work.
        EXPECT_TRUE(vek_isAnsiCStaticInitializerConstant(part, init, 0));
    }
}

}  // namespace

}  // namespace test_ansi_c_constant_expressions
