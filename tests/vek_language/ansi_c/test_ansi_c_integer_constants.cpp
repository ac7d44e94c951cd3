// The C data model and integer constants: the layout table, promotion and
// the usual arithmetic conversions, literal values and types, conversion
// of constants, and folding under every binary operator with its faults.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"

namespace test_ansi_c_integer_constants {

using namespace vek;

namespace {

// Known means that value and type can be used. The other two statuses travel through conversions
// and folds unchanged.
constexpr uint32_t kKnown = VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
constexpr uint32_t kUnavailable = VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
constexpr uint32_t kInvalid = VEK_ANSI_C_INTEGER_CONSTANT_INVALID;

// Doubles as the answer for "no type": conversions with a non-arithmetic operand and literals that
// fit no type give this code.
constexpr uint32_t kNone = VEK_ANSI_C_BUILTIN_TYPE_NONE;
constexpr uint32_t kVoid = VEK_ANSI_C_BUILTIN_TYPE_VOID;
constexpr uint32_t kChar = VEK_ANSI_C_BUILTIN_TYPE_CHAR;
constexpr uint32_t kSChar = VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR;
constexpr uint32_t kUChar = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR;
constexpr uint32_t kShort = VEK_ANSI_C_BUILTIN_TYPE_SHORT;
constexpr uint32_t kUShort = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_SHORT;
constexpr uint32_t kInt = VEK_ANSI_C_BUILTIN_TYPE_INT;
constexpr uint32_t kUInt = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT;
constexpr uint32_t kLong = VEK_ANSI_C_BUILTIN_TYPE_LONG;
constexpr uint32_t kULong = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG;
constexpr uint32_t kLLong = VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
constexpr uint32_t kULLong = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG;
constexpr uint32_t kFloat = VEK_ANSI_C_BUILTIN_TYPE_FLOAT;
constexpr uint32_t kDouble = VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
constexpr uint32_t kLDouble = VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE;
constexpr uint32_t kWChar = VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T;
constexpr uint32_t kSize = VEK_ANSI_C_BUILTIN_TYPE_SIZE_T;
constexpr uint32_t kPtrdiff = VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T;

constexpr uint64_t kAllOnes = UINT64_MAX;
// The bit pattern of the smallest 64-bit signed value, held unsigned. Read as unsigned long it is
// 2^63, one more than kInt64Max.
constexpr uint64_t kInt64Min = uint64_t{1} << 63;
constexpr uint64_t kInt64Max = kInt64Min - 1;

// A constant as the record holds it (status, stored bits, type).
AnsiCIntegerConstant constant(uint64_t p_value, uint32_t p_type, uint32_t p_status = kKnown)
{
    // The value is the bit pattern in the width of the type and is not sign-extended: -1 is
    // 0xFFFFFFFF as an int, 0xFF as a signed char and kAllOnes as a long.
    return AnsiCIntegerConstant{p_status, p_value, p_type};
}

// Value and type are compared for constants that are not known too, so what a fault leaves in
// those fields is part of the tested behaviour.
void expectConstant(const AnsiCIntegerConstant& p_actual, uint32_t p_status, uint64_t p_value, uint32_t p_type)
{
    EXPECT_EQ(p_actual.m_status, p_status);
    EXPECT_EQ(p_actual.m_value, p_value);
    EXPECT_EQ(p_actual.m_builtinType, p_type);
}

// An operator over two constants and the constant it folds to.
struct FoldRow {
    const char* m_operator;
    AnsiCIntegerConstant m_left;
    AnsiCIntegerConstant m_right;
    AnsiCIntegerConstant m_result;
};

// Both fold functions have this signature, so one runner serves both tables.
typedef AnsiCIntegerConstant (*FoldFunction)(const String&, const AnsiCIntegerConstant&,
                                             const AnsiCIntegerConstant&);

// Taking the table by reference to an array lets the compiler deduce N, and the range loop needs
// no separate count.
template <size_t N>
void expectFolds(const FoldRow (&p_rows)[N], FoldFunction p_fold)
{
    for (const FoldRow& row : p_rows) {
        // Prints bits and type codes, so a failing -1 in int appears as 4294967295 with its type
        // in parentheses.
        SCOPED_TRACE(testing::Message() << row.m_left.m_value << " (" << row.m_left.m_builtinType << ") '"
                                        << row.m_operator << "' " << row.m_right.m_value << " ("
                                        << row.m_right.m_builtinType << ")");
        expectConstant(p_fold(String(row.m_operator), row.m_left, row.m_right), row.m_result.m_status,
                       row.m_result.m_value, row.m_result.m_builtinType);
    }
}

// An integer literal node as the lexer and the literal rule leave it: the
// classifier's type code follows the suffixes, value and raw are the text.
void fillIntegerLiteral(LiteralExpressionASTNode& p_node, const std::string& p_text, uint32_t p_base,
                        uint8_t p_unsigned, uint8_t p_longCount)
{
    p_node.m_literalKind = 1;
    // Gives 1 without a suffix, 2 for u, 3 for L, 4 for UL, 5 for LL and 6 for ULL. For "12ul"
    // that is 1 + 2 * 1 + 1 = 4. The result is never 0, which marks a literal that is not an
    // integer.
    p_node.m_integerLiteralType = 1 + 2 * p_longCount + p_unsigned;
    p_node.m_numericLiteralBase = p_base;
    p_node.m_numericLiteralUnsigned = p_unsigned;
    p_node.m_numericLiteralLongCount = p_longCount;
    // Passing the length avoids a search for the terminating null in the million-digit texts.
    p_node.m_value = String(p_text.data(), p_text.size());
    p_node.m_raw = p_node.m_value;
}

// The same base codes that the lexer stores in its tokens, not the radixes 10, 16, 8 and 2.
constexpr uint32_t kDecimal = 1;
constexpr uint32_t kHexadecimal = 2;
constexpr uint32_t kOctal = 3;
constexpr uint32_t kBinary = 4;

}  // namespace

// Fixes the data model that the other tests build on: int has 4 bytes, long and pointer
// differences 8, long double 16. A change here shifts literal types, overflow limits and shift
// widths.
TEST(AnsiCBuiltinTypesTest, LayoutOfEveryCode)
{
    struct Row {
        uint32_t m_code;
        uint64_t m_size;
        uint64_t m_alignment;
        // Orders the arithmetic types for the conversions. long and long long have the same size
        // but ranks 4 and 5, so the rank and not the size tells them apart; size_t and ptrdiff_t
        // share the rank of long, and wchar_t that of int.
        uint32_t m_rank;
        uint8_t m_isUnsigned;
    };
    // Codes past the last known one, here 19, 1000 and UINT32_MAX, must give the same row as no
    // type: size 0, alignment 1, rank 0. The alignment of 1 keeps it usable as a divisor even
    // where the size is 0.
    const Row rows[] = {
        {kNone, 0, 1, 0, 0},     {kVoid, 0, 1, 0, 0},      {kChar, 1, 1, 1, 0},      {kSChar, 1, 1, 1, 0},
        {kUChar, 1, 1, 1, 1},    {kShort, 2, 2, 2, 0},     {kUShort, 2, 2, 2, 1},    {kInt, 4, 4, 3, 0},
        {kUInt, 4, 4, 3, 1},     {kLong, 8, 8, 4, 0},      {kULong, 8, 8, 4, 1},     {kLLong, 8, 8, 5, 0},
        {kULLong, 8, 8, 5, 1},   {kFloat, 4, 4, 6, 0},     {kDouble, 8, 8, 7, 0},    {kLDouble, 16, 16, 8, 0},
        {kWChar, 4, 4, 3, 0},    {kSize, 8, 8, 4, 1},      {kPtrdiff, 8, 8, 4, 0},   {19, 0, 1, 0, 0},
        {1000, 0, 1, 0, 0},      {UINT32_MAX, 0, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_code);
        const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(row.m_code);
        EXPECT_EQ(layout.m_size, row.m_size);
        EXPECT_EQ(layout.m_alignment, row.m_alignment);
        EXPECT_EQ(layout.m_rank, row.m_rank);
        EXPECT_EQ(layout.m_isUnsigned, row.m_isUnsigned);
    }
}

TEST(AnsiCBuiltinTypesTest, IntegerPromotion)
{
    // Types ranked below int become int, even the unsigned ones, because int holds all their
    // values. The named types turn into their plain equivalents: wchar_t into int, size_t into
    // unsigned long, ptrdiff_t into long. Floating types, void and unknown codes come back
    // unchanged.
    const uint32_t rows[][2] = {
        {kNone, kNone},     {kVoid, kVoid},     {kChar, kInt},         {kSChar, kInt},     {kUChar, kInt},
        {kShort, kInt},     {kUShort, kInt},    {kInt, kInt},          {kUInt, kUInt},     {kLong, kLong},
        {kULong, kULong},   {kLLong, kLLong},   {kULLong, kULLong},    {kFloat, kFloat},   {kDouble, kDouble},
        {kLDouble, kLDouble}, {kWChar, kInt},   {kSize, kULong},       {kPtrdiff, kLong},  {19, 19},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(vek_promoteAnsiCIntegerType(row[0]), row[1]);
    }
}

TEST(AnsiCBuiltinTypesTest, UsualArithmeticConversions)
{
    // left, right, common type.
    const uint32_t rows[][3] = {
        {kChar, kChar, kInt},       {kUChar, kShort, kInt},     {kInt, kInt, kInt},
        {kInt, kUInt, kUInt},       {kUInt, kInt, kUInt},       {kUInt, kLong, kLong},
        {kLong, kUInt, kLong},      {kPtrdiff, kUInt, kLong},   {kULong, kLLong, kULLong},
        {kLLong, kULong, kULLong},  {kSize, kLLong, kULLong},   {kULLong, kLong, kULLong},
        {kSize, kLong, kULong},     {kLong, kLLong, kLLong},    {kLLong, kLong, kLLong},
        {kULong, kSize, kULong},    {kLong, kPtrdiff, kLong},   {kWChar, kUChar, kInt},
        {kWChar, kUInt, kUInt},     {kInt, kFloat, kFloat},     {kULLong, kFloat, kFloat},
        {kFloat, kDouble, kDouble}, {kLDouble, kDouble, kLDouble}, {kChar, kLDouble, kLDouble},
        {kNone, kInt, kNone},       {kInt, kVoid, kNone},       {kVoid, kVoid, kNone},
        {kInt, 19, kNone},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row[0] << " with " << row[1]);
        EXPECT_EQ(vek_convertAnsiCArithmeticTypes(row[0], row[1]), row[2]);
    }
}

// Integer types are plain integer bases; the int-sized signed test reads
// the base code alone, as the element type of an array does.
TEST(AnsiCBuiltinTypesTest, IntegerTypeTests)
{
    struct Row {
        uint32_t m_code;
        bool_t m_pointer;
        bool_t m_isInteger;
        bool_t m_isIntSizedSigned;
    };
    // The pointer rows separate the two tests: a pointer to int is not an integer type, but the
    // second test still answers 1 because it does not look at the derived types. A caller that
    // needs a plain int must therefore ask more than the second test.
    const Row rows[] = {
        {kNone, 0, 0, 0},  {kVoid, 0, 0, 0},  {kChar, 0, 1, 0},    {kUChar, 0, 1, 0},   {kShort, 0, 1, 0},
        {kInt, 0, 1, 1},   {kUInt, 0, 1, 0},  {kLong, 0, 1, 0},    {kULLong, 0, 1, 0},  {kFloat, 0, 0, 0},
        {kDouble, 0, 0, 0}, {kWChar, 0, 1, 1}, {kSize, 0, 1, 0},   {kPtrdiff, 0, 1, 0}, {kInt, 1, 0, 1},
        {kWChar, 1, 0, 1}, {kChar, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_code << (row.m_pointer ? " pointer" : ""));
        AnsiCResolvedType type;
        type.m_builtinType = row.m_code;
        if (row.m_pointer) {
            AnsiCDerivedType pointer;
            // One derived entry is enough to turn the base into a pointer; with an empty list the
            // type is the plain base.
            pointer.m_kind = VEK_ANSI_C_DERIVED_POINTER;
            type.m_derivedTypes.pushBack(pointer);
        }
        EXPECT_EQ(vek_isAnsiCIntegerType(type), row.m_isInteger);
        EXPECT_EQ(vek_isAnsiCIntSizedSignedType(type), row.m_isIntSizedSigned);
    }
}

TEST(AnsiCIntegerConstantsTest, LiteralValuesAndTypes)
{
    struct Row {
        const char* m_text;
        uint32_t m_base;
        uint8_t m_unsigned;
        uint8_t m_longCount;
        // Parsing and typing are separate answers. "9223372036854775808LL" parses to 2^63 but gets
        // no type: it is past long long, and a decimal literal without u does not move on to
        // unsigned long long. The hexadecimal spelling of the same value does.
        bool_t m_parses;
        uint64_t m_value;
        uint32_t m_type;
    };
    // The type is the first candidate that holds the value. "0x80000000" is past int but fits
    // unsigned int, while the decimal 2147483648 skips unsigned int and lands in long.
    // "18446744073709551616" is 2^64, one past the widest type, so it neither parses nor has a
    // type. A prefix without digits is refused, as in "0x" or "0xu", and so is a digit outside the
    // base: "019" fails with the octal code but gives 19 with the decimal one, which is how the
    // lexer classifies it.
    const Row rows[] = {
        {"0", kDecimal, 0, 0, 1, 0, kInt},
        {"2147483647", kDecimal, 0, 0, 1, 2147483647, kInt},
        // Past int a decimal literal goes to long, a prefixed one to unsigned int first.
        {"2147483648", kDecimal, 0, 0, 1, 2147483648u, kLong},
        {"4294967295", kDecimal, 0, 0, 1, 4294967295u, kLong},
        {"4294967296", kDecimal, 0, 0, 1, 4294967296u, kLong},
        {"0x7FFFFFFF", kHexadecimal, 0, 0, 1, 0x7FFFFFFF, kInt},
        {"0x80000000", kHexadecimal, 0, 0, 1, 0x80000000u, kUInt},
        {"0XffffFFFF", kHexadecimal, 0, 0, 1, 0xFFFFFFFFu, kUInt},
        {"0x100000000", kHexadecimal, 0, 0, 1, 0x100000000u, kLong},
        {"037777777777", kOctal, 0, 0, 1, 0xFFFFFFFFu, kUInt},
        {"0b10000000000000000000000000000000", kBinary, 0, 0, 1, 0x80000000u, kUInt},
        {"9223372036854775807", kDecimal, 0, 0, 1, kInt64Max, kLong},
        {"9223372036854775808", kDecimal, 0, 0, 1, kInt64Min, kULong},
        {"0xFFFFFFFFFFFFFFFF", kHexadecimal, 0, 0, 1, kAllOnes, kULong},
        {"18446744073709551615", kDecimal, 0, 0, 1, kAllOnes, kULong},
        {"18446744073709551616", kDecimal, 0, 0, 0, 0, kNone},
        {"0x10000000000000000", kHexadecimal, 0, 0, 0, 0, kNone},
        {"01777777777777777777777", kOctal, 0, 0, 1, kAllOnes, kULong},
        {"02000000000000000000000", kOctal, 0, 0, 0, 0, kNone},
        {"0b1111111111111111111111111111111111111111111111111111111111111111", kBinary, 0, 0, 1, kAllOnes, kULong},
        {"0b10000000000000000000000000000000000000000000000000000000000000000", kBinary, 0, 0, 0, 0, kNone},
        // Suffixes.
        {"12u", kDecimal, 1, 0, 1, 12, kUInt},
        {"12L", kDecimal, 0, 1, 1, 12, kLong},
        {"2147483648L", kDecimal, 0, 1, 1, 2147483648u, kLong},
        {"12ul", kDecimal, 1, 1, 1, 12, kULong},
        {"4294967296u", kDecimal, 1, 0, 1, 4294967296u, kULong},
        {"0xFFFFFFFFu", kHexadecimal, 1, 0, 1, 0xFFFFFFFFu, kUInt},
        {"0x1FL", kHexadecimal, 0, 1, 1, 31, kLong},
        {"9223372036854775808L", kDecimal, 0, 1, 1, kInt64Min, kULong},
        {"12LL", kDecimal, 0, 2, 1, 12, kLLong},
        {"9223372036854775807ll", kDecimal, 0, 2, 1, kInt64Max, kLLong},
        {"9223372036854775808LL", kDecimal, 0, 2, 1, kInt64Min, kNone},
        {"18446744073709551615ll", kDecimal, 0, 2, 1, kAllOnes, kNone},
        {"0x8000000000000000LL", kHexadecimal, 0, 2, 1, kInt64Min, kULLong},
        {"0x7FFFFFFFFFFFFFFFLL", kHexadecimal, 0, 2, 1, kInt64Max, kLLong},
        {"18446744073709551615ULL", kDecimal, 1, 2, 1, kAllOnes, kULLong},
        {"1uLL", kDecimal, 1, 2, 1, 1, kULLong},
        // The first suffix letter ends the scan; what follows it is not read.
        {"12ux", kDecimal, 1, 0, 1, 12, kUInt},
        // Digits and prefixes.
        {"0x1F", kHexadecimal, 0, 0, 1, 31, kInt},
        {"0xaBcD", kHexadecimal, 0, 0, 1, 0xABCD, kInt},
        {"017", kOctal, 0, 0, 1, 15, kInt},
        {"019", kOctal, 0, 0, 0, 0, kNone},
        {"019", kDecimal, 0, 0, 1, 19, kInt},
        {"0b101", kBinary, 0, 0, 1, 5, kInt},
        {"0b102", kBinary, 0, 0, 0, 0, kNone},
        {"12a", kDecimal, 0, 0, 0, 0, kNone},
        {"0x1G", kHexadecimal, 0, 0, 0, 0, kNone},
        {"1.5", kDecimal, 0, 0, 0, 0, kNone},
        {"0x", kHexadecimal, 0, 0, 0, 0, kNone},
        {"0b", kBinary, 0, 0, 0, 0, kNone},
        {"0xu", kHexadecimal, 1, 0, 0, 0, kNone},
        {"", kDecimal, 0, 0, 0, 0, kNone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_text << " base " << row.m_base);
        LiteralExpressionASTNode literal;
        // The node is filled by hand and not by the lexer, so pairs of text and base that the
        // lexer would not produce can be tested too.
        fillIntegerLiteral(literal, row.m_text, row.m_base, row.m_unsigned, row.m_longCount);
        uint64_t value = 77;
        EXPECT_EQ(vek_parseAnsiCIntegerLiteral(literal, value), row.m_parses);
        // After a refusal the out value is not compared here; the next test covers one case where
        // it must stay untouched.
        if (row.m_parses) {
            EXPECT_EQ(value, row.m_value);
        }
        EXPECT_EQ(vek_getAnsiCIntegerLiteralType(literal), row.m_type);
    }
}

// Floating, character and string literals carry no integer literal type.
TEST(AnsiCIntegerConstantsTest, OtherLiteralsHaveNoIntegerValue)
{
    LiteralExpressionASTNode literal;
    fillIntegerLiteral(literal, "12", kDecimal, 0, 0);
    // The text "12" would parse, so the cleared type code alone causes the refusal.
    literal.m_integerLiteralType = 0;
    uint64_t value = 77;
    EXPECT_FALSE(vek_parseAnsiCIntegerLiteral(literal, value));
    // The output still has its starting value of 77, so a refused literal must return before it
    // writes.
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(vek_getAnsiCIntegerLiteralType(literal), kNone);
}

// A million digits in one pass: leading zeros keep the value small, and
// an overflow is found without undefined behaviour.
TEST(AnsiCIntegerConstantsTest, MillionDigitLiteralsInLinearTime)
{
    const std::string zeros(1000000, '0');
    struct Row {
        std::string m_text;
        uint32_t m_base;
        uint8_t m_unsigned;
        bool_t m_parses;
        uint64_t m_value;
        uint32_t m_type;
    };
    // Covers the ways through a long text: a small value behind a million zeros, an overflow early
    // in the text, and a bad character at the very end, which is noticed only after all the zeros
    // were read. The leading zeros must not count towards the overflow, so a check by number of
    // digits would fail the first three rows.
    const Row rows[] = {
        {zeros + "42", kDecimal, 0, 1, 42, kInt},
        {"0x" + zeros + "FFFFFFFFu", kHexadecimal, 1, 1, 0xFFFFFFFFu, kUInt},
        {"0" + zeros + "7", kOctal, 0, 1, 7, kInt},
        {"1" + zeros, kDecimal, 0, 0, 0, kNone},
        {std::string(1000000, '9'), kDecimal, 0, 0, 0, kNone},
        {"0b" + std::string(1000000, '1'), kBinary, 0, 0, 0, kNone},
        {zeros + "x", kDecimal, 0, 0, 0, kNone},
    };
    // Started after the table is built, so the time covers filling the nodes, parsing and typing
    // but not the making of the strings. A steady clock is not moved by changes of the system
    // time.
    const auto start = std::chrono::steady_clock::now();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_text.substr(0, 4) + "... " + row.m_text.substr(row.m_text.size() - 4));
        LiteralExpressionASTNode literal;
        fillIntegerLiteral(literal, row.m_text, row.m_base, row.m_unsigned, 0);
        uint64_t value = 0;
        EXPECT_EQ(vek_parseAnsiCIntegerLiteral(literal, value), row.m_parses);
        if (row.m_parses) {
            EXPECT_EQ(value, row.m_value);
        }
        EXPECT_EQ(vek_getAnsiCIntegerLiteralType(literal), row.m_type);
    }
    // A quadratic scan would take hours; a linear one milliseconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(AnsiCIntegerConstantsTest, MakeWrapAndNegativeValues)
{
    // Making a constant cuts the value to the width of its type: 0x1FF in one byte keeps 0xFF. The
    // fold tables rely on this form, since they compare the stored bits exactly.
    expectConstant(vek_makeAnsiCIntegerConstant(0x1FF, kUChar), kKnown, 0xFF, kUChar);
    expectConstant(vek_makeAnsiCIntegerConstant(0x1FFFF, kShort), kKnown, 0xFFFF, kShort);
    expectConstant(vek_makeAnsiCIntegerConstant(0x1FFFFFFFFu, kInt), kKnown, 0xFFFFFFFFu, kInt);
    expectConstant(vek_makeAnsiCIntegerConstant(kAllOnes, kLong), kKnown, kAllOnes, kLong);
    // The int shortcut stores bits as well: 0xFFFFFFFF stays as it is and means -1.
    expectConstant(vek_makeAnsiCIntConstant(1), kKnown, 1, kInt);
    expectConstant(vek_makeAnsiCIntConstant(0xFFFFFFFFu), kKnown, 0xFFFFFFFFu, kInt);

    struct WrapRow {
        uint64_t m_value;
        uint32_t m_type;
        // The value as a signed 64-bit number, sign-extended from the width of a signed type.
        // Unsigned 8-byte values with the top bit set come out negative here, so the sign has to
        // be asked for separately.
        int64_t m_wrapped;
        bool_t m_isNegative;
    };
    // In char, 0x80 has the sign bit set and reads as 128 - 256 = -128; in long, 0x80000000 has
    // its sign bit far higher and stays positive. For size_t, 2^63 wraps to INT64_MIN but is not
    // negative, because the second function also takes the signedness of the type into account.
    const WrapRow rows[] = {
        {255, kSChar, -1, 1},
        {255, kUChar, 255, 0},
        {0x80, kChar, -128, 1},
        {0x7F, kChar, 127, 0},
        {0x8000, kShort, -32768, 1},
        {0x8000, kUShort, 0x8000, 0},
        {0x80000000u, kInt, INT32_MIN, 1},
        {0x7FFFFFFF, kInt, INT32_MAX, 0},
        {0x80000000u, kUInt, 0x80000000u, 0},
        {0x80000000u, kLong, 0x80000000u, 0},
        {0xFFFFFFFFu, kWChar, -1, 1},
        {kAllOnes, kLong, -1, 1},
        {kInt64Min, kLLong, INT64_MIN, 1},
        {kInt64Max, kPtrdiff, INT64_MAX, 0},
        {kInt64Min, kSize, INT64_MIN, 0},
        {kAllOnes, kULLong, -1, 0},
    };
    for (const WrapRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_value << " in " << row.m_type);
        EXPECT_EQ(vek_wrapAnsiCIntegerToType(constant(row.m_value, row.m_type)), row.m_wrapped);
        EXPECT_EQ(vek_isAnsiCNegativeIntegerConstant(row.m_value, row.m_type), row.m_isNegative);
    }
}

TEST(AnsiCIntegerConstantsTest, ConvertsBetweenIntegerTypes)
{
    struct Row {
        AnsiCIntegerConstant m_source;
        uint32_t m_target;
        AnsiCIntegerConstant m_result;
    };
    // The source type decides how the value is widened, then the target cuts it. -1 in int widens
    // to all ones and fills unsigned long, while the same bits in unsigned int become 4294967295
    // in long. 300 is 0x12C, of which signed char keeps 0x2C, or 44. 0x80 in signed char is -128
    // and becomes 0xFFFFFF80 in int, but in unsigned char it stays 128. 2^63 has no bits in its
    // low four bytes, so int gets 0.
    const Row rows[] = {
        {constant(0xFFFFFFFFu, kInt), kULong, constant(kAllOnes, kULong)},
        {constant(0xFFFFFFFFu, kInt), kUChar, constant(0xFF, kUChar)},
        {constant(0xFFFFFFFFu, kUInt), kLong, constant(0xFFFFFFFFu, kLong)},
        {constant(0xFFFFFFFFu, kUInt), kInt, constant(0xFFFFFFFFu, kInt)},
        {constant(300, kInt), kSChar, constant(44, kSChar)},
        {constant(0x80, kSChar), kInt, constant(0xFFFFFF80u, kInt)},
        {constant(0x80, kUChar), kInt, constant(0x80, kInt)},
        {constant(0x8000, kShort), kULLong, constant(0xFFFFFFFFFFFF8000u, kULLong)},
        {constant(kAllOnes, kLLong), kUShort, constant(0xFFFF, kUShort)},
        {constant(kInt64Min, kULong), kInt, constant(0, kInt)},
        // A constant that is not known keeps its status, value and type.
        {constant(5, kLong, kInvalid), kInt, constant(5, kLong, kInvalid)},
        {constant(0, kUInt, kUnavailable), kLong, constant(0, kUInt, kUnavailable)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_source.m_value << " in " << row.m_source.m_builtinType << " to "
                                        << row.m_target);
        expectConstant(vek_convertAnsiCIntegerConstant(row.m_target, row.m_source), row.m_result.m_status,
                       row.m_result.m_value, row.m_result.m_builtinType);
    }
}

// Every operator over the types that matter, with the faults.
TEST(AnsiCIntegerConstantsTest, FoldsBinaryOperators)
{
    // Every fault in the table gives this same constant, 0 in int, even when the operands are long
    // or long long.
    const AnsiCIntegerConstant invalid = constant(0, kInt, kInvalid);
    // The signed range has one more negative value than positive ones, so intMin has no positive
    // counterpart: intMin * -1 and intMin / -1 fault. The remainder by -1 faults too, although it
    // would be 0 in mathematics. On the other side, -65536 * 32768 gives exactly intMin and is
    // accepted, while 65536 * 32768 is one past the maximum.
    const uint64_t intMin = 0x80000000u;
    // The same bits are -1 in int and 4294967295 in unsigned int. Against 0 in unsigned int, -1 is
    // converted first and is therefore not less. Against 0 in long it stays -1 and is less.
    const uint64_t intMinusOne = 0xFFFFFFFFu;
    // Operands are converted before the work, which decides whether it can overflow. 65535 * 65535
    // in unsigned short is done in int, where 4294836225 does not fit, so it faults; 65536 * 65536
    // in unsigned int wraps to 0. 46340 squared is 2147395600 and fits int, 46341 squared does
    // not. Division cuts towards zero and the remainder follows the dividend: -7 / 2 is -3 and -7
    // % 2 is -1. For shifts the right operand's type does not count: 1 << 5 with a long count
    // gives 32 in int.
    const FoldRow rows[] = {
        // Signed int arithmetic and its overflows.
        {"+", constant(2, kInt), constant(3, kInt), constant(5, kInt)},
        {"+", constant(intMinusOne, kInt), constant(intMinusOne, kInt), constant(0xFFFFFFFEu, kInt)},
        {"+", constant(0x7FFFFFFF, kInt), constant(intMinusOne, kInt), constant(0x7FFFFFFE, kInt)},
        {"+", constant(0x7FFFFFFF, kInt), constant(1, kInt), invalid},
        {"+", constant(intMin, kInt), constant(intMinusOne, kInt), invalid},
        {"-", constant(3, kInt), constant(5, kInt), constant(0xFFFFFFFEu, kInt)},
        {"-", constant(intMin, kInt), constant(1, kInt), invalid},
        {"-", constant(0x7FFFFFFF, kInt), constant(intMinusOne, kInt), invalid},
        {"-", constant(intMinusOne, kInt), constant(0x7FFFFFFF, kInt), constant(intMin, kInt)},
        {"*", constant(46340, kInt), constant(46340, kInt), constant(2147395600u, kInt)},
        {"*", constant(46341, kInt), constant(46341, kInt), invalid},
        {"*", constant(65536, kInt), constant(32768, kInt), invalid},
        {"*", constant(0xFFFF0000u, kInt), constant(32768, kInt), constant(intMin, kInt)},
        {"*", constant(32768, kInt), constant(0xFFFF0000u, kInt), constant(intMin, kInt)},
        {"*", constant(intMinusOne, kInt), constant(intMin, kInt), invalid},
        {"*", constant(intMin, kInt), constant(intMinusOne, kInt), invalid},
        {"*", constant(0xFFFFFFFDu, kInt), constant(5, kInt), constant(0xFFFFFFF1u, kInt)},
        {"*", constant(0xFFFFFFFDu, kInt), constant(0xFFFFFFFBu, kInt), constant(15, kInt)},
        {"*", constant(0, kInt), constant(intMin, kInt), constant(0, kInt)},
        {"/", constant(0xFFFFFFF9u, kInt), constant(2, kInt), constant(0xFFFFFFFDu, kInt)},
        {"/", constant(7, kInt), constant(0xFFFFFFFEu, kInt), constant(0xFFFFFFFDu, kInt)},
        {"/", constant(intMin, kInt), constant(intMinusOne, kInt), invalid},
        {"/", constant(7, kInt), constant(0, kInt), invalid},
        {"%", constant(7, kInt), constant(0xFFFFFFFEu, kInt), constant(1, kInt)},
        {"%", constant(0xFFFFFFF9u, kInt), constant(2, kInt), constant(intMinusOne, kInt)},
        {"%", constant(intMin, kInt), constant(intMinusOne, kInt), invalid},
        {"%", constant(7, kInt), constant(0, kInt), invalid},
        // Eight-byte signed limits.
        {"+", constant(kInt64Max, kLLong), constant(1, kLLong), invalid},
        {"+", constant(kInt64Max, kLong), constant(1, kInt), invalid},
        {"-", constant(kInt64Min, kLLong), constant(1, kLLong), invalid},
        {"-", constant(kInt64Min, kLong), constant(kInt64Min, kLong), constant(0, kLong)},
        {"*", constant(3037000499u, kLLong), constant(3037000499u, kLLong), constant(9223372030926249001u, kLLong)},
        {"*", constant(3037000500u, kLLong), constant(3037000500u, kLLong), invalid},
        {"*", constant(kInt64Min, kLLong), constant(kAllOnes, kLLong), invalid},
        {"*", constant(kAllOnes, kLLong), constant(kInt64Min, kLLong), invalid},
        {"*", constant(kInt64Min, kLLong), constant(1, kLLong), constant(kInt64Min, kLLong)},
        {"/", constant(kInt64Min, kLLong), constant(kAllOnes, kLLong), invalid},
        {"%", constant(kInt64Min, kLong), constant(kAllOnes, kLong), invalid},
        {"/", constant(kInt64Min, kLong), constant(2, kLong), constant(0xC000000000000000u, kLong)},
        // Unsigned arithmetic wraps; only a zero divisor faults.
        {"-", constant(0, kUInt), constant(1, kUInt), constant(0xFFFFFFFFu, kUInt)},
        {"+", constant(0xFFFFFFFFu, kUInt), constant(1, kUInt), constant(0, kUInt)},
        {"*", constant(65536, kUInt), constant(65536, kUInt), constant(0, kUInt)},
        {"/", constant(7, kUInt), constant(2, kUInt), constant(3, kUInt)},
        {"%", constant(7, kUInt), constant(2, kUInt), constant(1, kUInt)},
        {"/", constant(7, kUInt), constant(0, kUInt), invalid},
        {"%", constant(7, kULong), constant(0, kULong), invalid},
        {"-", constant(0, kULLong), constant(1, kULLong), constant(kAllOnes, kULLong)},
        {"*", constant(kAllOnes, kULLong), constant(2, kULLong), constant(kAllOnes - 1, kULLong)},
        // The usual arithmetic conversions pick the type of the work.
        {"+", constant(1, kUInt), constant(0xFFFFFFFEu, kInt), constant(0xFFFFFFFFu, kUInt)},
        {"/", constant(0xFFFFFFFFu, kInt), constant(2, kUInt), constant(0x7FFFFFFF, kUInt)},
        {"+", constant(100, kChar), constant(100, kChar), constant(200, kInt)},
        {"*", constant(0x7FFF, kShort), constant(2, kShort), constant(65534, kInt)},
        {"*", constant(65535, kUShort), constant(65535, kUShort), invalid},
        {"+", constant(0x7FFFFFFF, kInt), constant(1, kLong), constant(0x80000000u, kLong)},
        {"-", constant(0, kUInt), constant(1, kLong), constant(kAllOnes, kLong)},
        {"+", constant(kAllOnes, kLLong), constant(1, kULong), constant(0, kULLong)},
        {"+", constant(0x7F, kSChar), constant(1, kSize), constant(0x80, kULong)},
        // Shifts work in the promoted left type.
        {"<<", constant(1, kInt), constant(30, kInt), constant(0x40000000, kInt)},
        {"<<", constant(1, kInt), constant(31, kInt), invalid},
        {"<<", constant(3, kInt), constant(29, kInt), constant(0x60000000, kInt)},
        {"<<", constant(0x40000000, kInt), constant(1, kInt), invalid},
        {"<<", constant(intMinusOne, kInt), constant(1, kInt), invalid},
        {"<<", constant(1, kInt), constant(0, kInt), constant(1, kInt)},
        {"<<", constant(1, kInt), constant(32, kInt), invalid},
        {"<<", constant(0, kInt), constant(32, kInt), invalid},
        {"<<", constant(1, kInt), constant(intMinusOne, kInt), invalid},
        {"<<", constant(1, kInt), constant(kAllOnes, kULLong), invalid},
        {"<<", constant(1, kInt), constant(5, kLong), constant(32, kInt)},
        {"<<", constant(1, kUInt), constant(31, kInt), constant(0x80000000u, kUInt)},
        {"<<", constant(0xFFFFFFFFu, kUInt), constant(4, kInt), constant(0xFFFFFFF0u, kUInt)},
        {"<<", constant(1, kUInt), constant(32, kUInt), invalid},
        {"<<", constant(1, kUInt), constant(3, kLong), constant(8, kUInt)},
        {"<<", constant(1, kChar), constant(8, kInt), constant(256, kInt)},
        {"<<", constant(0xFFFF, kUShort), constant(16, kInt), invalid},
        {"<<", constant(1, kLLong), constant(62, kInt), constant(uint64_t{1} << 62, kLLong)},
        {"<<", constant(1, kLLong), constant(63, kInt), invalid},
        {"<<", constant(1, kULLong), constant(63, kInt), constant(kInt64Min, kULLong)},
        {"<<", constant(1, kULLong), constant(64, kInt), invalid},
        {"<<", constant(1, kSize), constant(63, kInt), constant(kInt64Min, kULong)},
        {">>", constant(16, kInt), constant(2, kInt), constant(4, kInt)},
        {">>", constant(intMinusOne, kInt), constant(1, kInt), constant(intMinusOne, kInt)},
        {">>", constant(0xFFFFFFF0u, kInt), constant(2, kInt), constant(0xFFFFFFFCu, kInt)},
        {">>", constant(intMin, kInt), constant(31, kInt), constant(intMinusOne, kInt)},
        {">>", constant(0xFFFFFFFFu, kUInt), constant(31, kInt), constant(1, kUInt)},
        {">>", constant(0xFF, kChar), constant(1, kInt), constant(intMinusOne, kInt)},
        {">>", constant(0xFF, kUChar), constant(1, kInt), constant(0x7F, kInt)},
        {">>", constant(0xFFFFFFFFFFFFFFF8u, kLLong), constant(1, kInt), constant(0xFFFFFFFFFFFFFFFCu, kLLong)},
        {">>", constant(kAllOnes, kULLong), constant(63, kInt), constant(1, kULLong)},
        {">>", constant(1, kInt), constant(32, kInt), invalid},
        {">>", constant(1, kInt), constant(0xFF, kSChar), invalid},
        {">>", constant(1, kLong), constant(64, kInt), invalid},
        // Comparisons give int 1 or 0, signed or unsigned by the common type.
        {"<", constant(intMinusOne, kInt), constant(0, kInt), constant(1, kInt)},
        {"<", constant(intMinusOne, kInt), constant(0, kUInt), constant(0, kInt)},
        {">", constant(intMinusOne, kInt), constant(0, kUInt), constant(1, kInt)},
        {"<", constant(intMinusOne, kInt), constant(0, kLong), constant(1, kInt)},
        {"<", constant(kAllOnes, kLLong), constant(0, kULong), constant(0, kInt)},
        {"<=", constant(3, kInt), constant(3, kInt), constant(1, kInt)},
        {"<=", constant(4, kInt), constant(3, kInt), constant(0, kInt)},
        {">=", constant(0xFFFFFFFEu, kInt), constant(intMinusOne, kInt), constant(0, kInt)},
        {">=", constant(intMinusOne, kInt), constant(intMinusOne, kInt), constant(1, kInt)},
        {">", constant(kInt64Min, kLong), constant(kInt64Max, kLong), constant(0, kInt)},
        {">", constant(kInt64Min, kULong), constant(kInt64Max, kULong), constant(1, kInt)},
        {"==", constant(intMinusOne, kInt), constant(0xFFFFFFFFu, kUInt), constant(1, kInt)},
        {"==", constant(kAllOnes, kLong), constant(0xFFFFFFFFu, kUInt), constant(0, kInt)},
        {"==", constant(0xFF, kChar), constant(intMinusOne, kInt), constant(1, kInt)},
        {"!=", constant(3, kInt), constant(3, kInt), constant(0, kInt)},
        {"!=", constant(0xFF, kUChar), constant(intMinusOne, kInt), constant(1, kInt)},
        // Logical operators look at the whole converted value.
        {"&&", constant(2, kInt), constant(0, kInt), constant(0, kInt)},
        {"&&", constant(2, kInt), constant(intMinusOne, kInt), constant(1, kInt)},
        {"&&", constant(uint64_t{1} << 32, kULLong), constant(1, kInt), constant(1, kInt)},
        {"||", constant(0, kInt), constant(0, kLong), constant(0, kInt)},
        {"||", constant(0, kInt), constant(5, kUChar), constant(1, kInt)},
        // Bitwise operators in the common type.
        {"&", constant(intMinusOne, kInt), constant(0xFF, kUChar), constant(0xFF, kInt)},
        {"|", constant(0xF0, kInt), constant(0x0F, kInt), constant(0xFF, kInt)},
        {"|", constant(0x80, kSChar), constant(0, kUInt), constant(0xFFFFFF80u, kUInt)},
        {"^", constant(0xFF, kULong), constant(intMinusOne, kInt), constant(0xFFFFFFFFFFFFFF00u, kULong)},
        {"^", constant(5, kInt), constant(5, kInt), constant(0, kInt)},
        // Spellings outside the list fault.
        {"**", constant(2, kInt), constant(3, kInt), invalid},
        {"=", constant(2, kInt), constant(3, kInt), invalid},
        {"", constant(2, kInt), constant(3, kInt), invalid},
        {"+ ", constant(2, kInt), constant(3, kInt), invalid},
        // A constant that is not known passes through, the left one first.
        {"+", constant(0, kLong, kUnavailable), constant(1, kInt), constant(0, kLong, kUnavailable)},
        {"<<", constant(1, kInt), constant(0, kInt, kInvalid), constant(0, kInt, kInvalid)},
        {"/", constant(0, kInt, kUnavailable), constant(0, kInt, kInvalid), constant(0, kInt, kUnavailable)},
    };
    // Shift counts must be from 0 up to the width less one, so even 0 << 32 faults, as does a
    // count of -1. A signed left shift also faults when the left operand is negative or the result
    // leaves the type: 1 << 30 passes and 1 << 31 does not. A signed right shift keeps the sign,
    // so -16 >> 2 is -4, stored as 0xFFFFFFFC. Operators are matched by their exact spelling; "+ "
    // with a blank is a fault.
    expectFolds(rows, &vek_foldAnsiCIntegerBinaryOperator);
}

// The signed arithmetic works in the left operand's type and reads any
// text but "+", "-" and "*" as a division.
TEST(AnsiCIntegerConstantsTest, FoldsSignedArithmeticInTheLeftType)
{
    // Faults look the same as in the general fold: 0 in int, whatever the type of the operands.
    const AnsiCIntegerConstant invalid = constant(0, kInt, kInvalid);
    // No promotion happens here, so a caller must convert both operands first. 0x7F + 1 in signed
    // char is 128 and faults, although the general fold would give 128 in int. -128 * 1 keeps its
    // bits 0x80, while -128 * -1 is past 127. Of the texts read as a division, "/" gives the
    // quotient, -7 / 3 = -2, and "?" gives the remainder -1, just as "%" does. A zero divisor
    // faults under an unlisted text as well. Operands that are not known pass through unchanged.
    const FoldRow rows[] = {
        {"+", constant(0x7F, kSChar), constant(1, kSChar), invalid},
        {"+", constant(0x7E, kSChar), constant(1, kSChar), constant(0x7F, kSChar)},
        {"-", constant(0x8000, kShort), constant(1, kShort), invalid},
        {"*", constant(0x80, kChar), constant(1, kChar), constant(0x80, kChar)},
        {"*", constant(0x80, kChar), constant(0xFF, kChar), invalid},
        {"/", constant(0x80, kSChar), constant(0xFF, kSChar), invalid},
        {"%", constant(0x80000000u, kInt), constant(0xFFFFFFFFu, kInt), invalid},
        {"%", constant(0xFFFFFFF9u, kInt), constant(3, kInt), constant(0xFFFFFFFFu, kInt)},
        {"?", constant(0xFFFFFFF9u, kInt), constant(3, kInt), constant(0xFFFFFFFFu, kInt)},
        {"/", constant(0xFFFFFFF9u, kInt), constant(3, kInt), constant(0xFFFFFFFEu, kInt)},
        {"?", constant(9, kLong), constant(0, kLong), invalid},
        // Stored bits wider than the type read as the 64-bit minimum: no
        // overflowing division.
        {"/", constant(kInt64Min + 0x100000000u, kInt), constant(0xFFFFFFFFu, kInt), invalid},
        {"%", constant(kInt64Min + 0x100000000u, kInt), constant(0xFFFFFFFFu, kInt), invalid},
        {"-", constant(0, kLong, kUnavailable), constant(1, kLong), constant(0, kLong, kUnavailable)},
        {"-", constant(0, kLong), constant(1, kLong, kInvalid), constant(1, kLong, kInvalid)},
    };
    expectFolds(rows, &vek_foldAnsiCSignedArithmetic);
}

}  // namespace test_ansi_c_integer_constants
