// The rows of the arithmetic oracle: binary operators over every pair of C
// arithmetic types, conversions into every type and stores into bit-fields,
// each with its operands at and around the edges of their types, the C line
// that makes gcc compute the same at run time, and the diagnostic the row
// must end with (empty when it prints a value).
//
//     std::vector<OracleRow> rows = makeOracleRows();
//     std::string program = oracleProgram(rows);
#ifndef VEK_TEST_RUNTIME_ORACLE_TABLE_H
#define VEK_TEST_RUNTIME_ORACLE_TABLE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vek_test_runtime_oracle {

// Builds a list of arithmetic test rows and the C program that computes the same rows under gcc.
// The row makers pick operands and attach the diagnostic that the rules written here predict,
// worked out exactly in this 128-bit type, which holds even the product of two 64-bit extremes. A
// row is known by its position in the list: oracleProgram uses that index as case label, as
// printed row number and as position in its table of printing rows. The list given to it must
// therefore be the one its output is compared with, in the same order. Types travel as numeric
// codes that index the type table.
typedef __int128 Wide;

// One C arithmetic type: its code, its C name, the tag of its variables in
// the program, its width in bits and its kind.
struct OracleType {
    uint32_t m_code;
    const char* m_cName;
    const char* m_tag;
    int m_width;
    bool m_isSigned;
    bool m_isFloating;
};

// char is signed, long is 64 bits: x86-64 Linux, as the runtime's table.
inline const std::vector<OracleType>& oracleTypes()
{
    // The order carries meaning. oracleType finds an entry by its position, commonCode relies on
    // an unsigned type following its signed partner from int upwards, and the floating types come
    // last in rising order.
    static const std::vector<OracleType> s_types = {
        {2, "char", "c", 8, true, false},
        {3, "signed char", "sc", 8, true, false},
        {4, "unsigned char", "uc", 8, false, false},
        {5, "short", "s", 16, true, false},
        {6, "unsigned short", "us", 16, false, false},
        {7, "int", "i", 32, true, false},
        {8, "unsigned int", "u", 32, false, false},
        {9, "long", "l", 64, true, false},
        {10, "unsigned long", "ul", 64, false, false},
        {11, "long long", "ll", 64, true, false},
        {12, "unsigned long long", "ull", 64, false, false},
        {13, "float", "f", 32, true, true},
        {14, "double", "d", 64, true, true},
        {15, "long double", "ld", 80, true, true},
    };
    return s_types;
}

// Codes start at 2 and have no gaps, so code 13 (float) is entry 11. There is no range check: a
// code outside 2 to 15 reads outside the table.
inline const OracleType& oracleType(uint32_t p_code)
{
    return oracleTypes()[p_code - 2];
}

// For integer types only. An 8-bit signed type gives -128, an unsigned type 0.
inline Wide wideMin(const OracleType& p_type)
{
    return p_type.m_isSigned ? -(Wide(1) << (p_type.m_width - 1)) : Wide(0);
}

// An 8-bit type gives 127 signed and 255 unsigned. The shift by 64 for unsigned long is valid
// because Wide has 128 bits.
inline Wide wideMax(const OracleType& p_type)
{
    return p_type.m_isSigned ? (Wide(1) << (p_type.m_width - 1)) - 1 : (Wide(1) << p_type.m_width) - 1;
}

// The value of p_value in an integer type: modulo 2^width.
inline Wide wrapTo(const OracleType& p_type, Wide p_value)
{
    const Wide modulus = Wide(1) << p_type.m_width;
    // The remainder takes the sign of p_value, so a negative one is moved up by the modulus: -1 in
    // 8 bits becomes 255.
    Wide value = p_value % modulus;
    if (value < 0) {
        value += modulus;
    }
    // Values in the upper half stand for negative numbers in a signed type: 200 in a signed 8-bit
    // type becomes 200 - 256 = -56.
    if (p_type.m_isSigned && value > wideMax(p_type)) {
        value -= modulus;
    }
    return value;
}

// A floating value rounded to a floating type.
inline long double roundTo(uint32_t p_code, long double p_value)
{
    // The casts drop the extra precision of long double; any code other than 13 and 14 returns the
    // value unchanged.
    if (p_code == 13) {
        return static_cast<float>(p_value);
    }
    if (p_code == 14) {
        return static_cast<double>(p_value);
    }
    return p_value;
}

// A number of one type: m_integer for integer types, m_floating (already
// rounded to the type) for floating ones.
struct OracleValue {
    uint32_t m_type;
    Wide m_integer;
    long double m_floating;
};

// The value is stored as given, neither wrapped nor checked, so the caller must pass one that the
// type can hold.
inline OracleValue integerValue(uint32_t p_code, Wide p_value)
{
    return OracleValue{p_code, p_value, 0.0L};
}

// Rounding happens here, once, so the predicted diagnostic, the row's text and the C constant all
// start from the same number.
inline OracleValue floatingValue(uint32_t p_code, long double p_value)
{
    return OracleValue{p_code, 0, roundTo(p_code, p_value)};
}

// Decimal text of a 128-bit number, which std::to_string does not take. The loop runs at least
// once, so 0 gives "0". The negation is valid for everything but the smallest 128-bit value.
inline std::string wideText(Wide p_value)
{
    if (p_value < 0) {
        return "-" + wideText(-p_value);
    }
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(p_value % 10)));
        p_value /= 10;
    } while (p_value != 0);
    return digits;
}

// Hexadecimal notation gives the exact binary value, so nothing is lost to decimal rounding. NaN
// is written without sign or payload, as the generated program prints it too.
inline std::string floatingText(long double p_value)
{
    if (std::isnan(p_value)) {
        return "nan";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%La", p_value);
    return buffer;
}

// The value as a C constant expression that converts exactly to its type.
inline std::string cConstant(const OracleValue& p_value)
{
    const OracleType& type = oracleType(p_value.m_type);
    if (type.m_isFloating) {
        const long double value = p_value.m_floating;
        // NaN and the infinities have no literal in C, so gcc's builtins stand in for them.
        // Negative zero needs no such case: its hexadecimal text keeps the minus sign.
        if (std::isnan(value)) {
            return "__builtin_nanl(\"\")";
        }
        if (std::isinf(value)) {
            return value < 0 ? "(-__builtin_infl())" : "__builtin_infl()";
        }
        return "(" + floatingText(value) + "L)";
    }
    // C has no negative literals, and 9223372036854775808 does not fit long long. The smallest
    // value is therefore written one step closer to zero and then lowered: -2^63 becomes
    // (-9223372036854775807LL-1), and -1 becomes (-0LL-1).
    if (p_value.m_integer < 0) {
        return "(-" + wideText(-(p_value.m_integer + 1)) + "LL-1)";
    }
    // The unsigned suffix lets the literal reach 2^64 - 1. Since the value fits its type, the
    // assignment in the program converts it without change.
    return wideText(p_value.m_integer) + "ULL";
}

inline std::string valueText(const OracleValue& p_value)
{
    const OracleType& type = oracleType(p_value.m_type);
    return std::string(type.m_cName) + " " +
           (type.m_isFloating ? floatingText(p_value.m_floating) : wideText(p_value.m_integer));
}

// Our expectation of C's rules, kept apart from the runtime's code: the
// type of integer promotion and of the usual arithmetic conversions.
inline uint32_t promotedCode(uint32_t p_code)
{
    // Codes 2 to 6 are the types narrower than int. On this platform int holds all their values,
    // so even unsigned short promotes to signed int; other codes stay as they are.
    return p_code <= 6 ? 7 : p_code;
}

inline uint32_t commonCode(uint32_t p_left, uint32_t p_right)
{
    const uint32_t left = promotedCode(p_left);
    const uint32_t right = promotedCode(p_right);
    // Floating codes are higher than all integer codes and rise with precision, so the larger code
    // wins: unsigned long long (12) with float (13) gives float.
    if (left >= 13 || right >= 13) {
        return left > right ? left : right;
    }
    // Rank: int 0, long 1, long long 2.
    const auto rank = [](uint32_t p_code) { return (p_code - 7) / 2; };
    const OracleType& a = oracleType(left);
    const OracleType& b = oracleType(right);
    // With equal signedness the higher rank wins: int with long gives long. On equal rank both
    // codes are the same.
    if (a.m_isSigned == b.m_isSigned) {
        return rank(left) >= rank(right) ? left : right;
    }
    const uint32_t unsignedCode = a.m_isSigned ? right : left;
    const uint32_t signedCode = a.m_isSigned ? left : right;
    // An unsigned type of at least the same rank wins, so int with unsigned int gives unsigned
    // int, and a negative operand wraps.
    if (rank(unsignedCode) >= rank(signedCode)) {
        return unsignedCode;
    }
    // A signed type wins if it is wider and so holds all values of the unsigned one: long with
    // unsigned int gives long.
    if (oracleType(signedCode).m_width > oracleType(unsignedCode).m_width) {
        return signedCode;
    }
    // Higher rank but the same width: the result is the unsigned partner of the signed type, which
    // is the next code. long long (11) with unsigned long (10) gives unsigned long long (12).
    return signedCode + 1;
}

// The diagnostics are compared as text, here and in sanitizerWords. This one covers every signed
// common type, so a long overflow is expected under the same words.
inline const char* const kOverflow = "Signed int arithmetic overflow";
inline const char* const kIntegerDivision = "Integer division by zero";
inline const char* const kDoubleDivision = "Double division by zero";
inline const char* const kShiftCount = "Invalid int shift count";
inline const char* const kSignedShift = "Invalid signed left shift";
inline const char* const kNotRepresentable = "Numeric value is not representable in the destination type";

enum OracleRowKind {
    // m_operator on m_left and m_right.
    ORACLE_BINARY,
    // m_left converted to m_destination (convertTo and storeScalar).
    ORACLE_CONVERSION,
    // m_left stored into a bit-field of m_destination (int or unsigned
    // int) of m_bitWidth bits.
    ORACLE_BIT_FIELD,
};

// The kind decides which fields count. Binary rows leave m_destination and m_bitWidth at 0;
// conversion and bit-field rows have an empty m_operator and repeat their source in m_right.
struct OracleRow {
    OracleRowKind m_kind;
    std::string m_operator;
    OracleValue m_left;
    OracleValue m_right;
    uint32_t m_destination;
    int m_bitWidth;
    // Our diagnostic for the row; empty when it gives a value.
    std::string m_expected;
    // gcc refuses the row's C at compile time: checked on our side only.
    bool m_cOnlyRefuses;
};

// C allows these operators on integer operands only, so a row that has one of them and a floating
// operand has no valid C form.
inline bool isIntegerOnlyOperator(const std::string& p_operator)
{
    return p_operator == "%" || p_operator == "<<" || p_operator == ">>" || p_operator == "&" || p_operator == "|" ||
           p_operator == "^";
}

// What the row must end with, by C's rules (gcc's UBSan stops at exactly
// these).
inline std::string expectedBinaryDiagnostic(const std::string& p_operator, const OracleValue& p_left,
                                            const OracleValue& p_right)
{
    const OracleType& left = oracleType(p_left.m_type);
    const OracleType& right = oracleType(p_right.m_type);
    // One floating operand is enough to make the operation floating. The operator is checked
    // before the divisor, so 1.0 % 0.0 is expected to report the operand types and not a division
    // by zero.
    if (left.m_isFloating || right.m_isFloating) {
        if (isIntegerOnlyOperator(p_operator)) {
            return "Operator '" + p_operator + "' requires int operands";
        }
        // Negative zero compares equal to zero and counts as a zero divisor; NaN does not. The
        // divisor may also be an integer zero, as in 1.0f / 0.
        const bool rightZero = right.m_isFloating ? p_right.m_floating == 0.0L : p_right.m_integer == 0;
        return p_operator == "/" && rightZero ? kDoubleDivision : "";
    }
    if (p_operator == "<<" || p_operator == ">>") {
        // A shift is done in the promoted type of the left operand alone; the right type has no
        // influence. A char is shifted as int, so a count of 8 is valid and 32 is not.
        const OracleType& promoted = oracleType(promotedCode(p_left.m_type));
        const Wide count = p_right.m_integer;
        if (count < 0 || count >= promoted.m_width) {
            return kShiftCount;
        }
        // A signed left shift may not start from a negative value or leave the type's range. For
        // int and count 1 the limit is 2147483647 >> 1 = 1073741823, so 2^30 << 1 is refused. A
        // negative left operand is refused even for count 0.
        if (p_operator == "<<" && promoted.m_isSigned &&
            (p_left.m_integer < 0 || p_left.m_integer > (wideMax(promoted) >> int(count)))) {
            return kSignedShift;
        }
        return "";
    }
    // Both operands are converted first, as C does: -1 with an unsigned int becomes 4294967295.
    // The checks below work on these converted values.
    const OracleType& common = oracleType(commonCode(p_left.m_type, p_right.m_type));
    const Wide a = wrapTo(common, p_left.m_integer);
    const Wide b = wrapTo(common, p_right.m_integer);
    // Must come before the return for unsigned types, since an unsigned division by zero is an
    // error as well.
    if ((p_operator == "/" || p_operator == "%") && b == 0) {
        return kIntegerDivision;
    }
    // Unsigned arithmetic wraps by definition, so it has no overflow to report.
    if (!common.m_isSigned) {
        return "";
    }
    // Stays 0 for comparisons and bit operators, which then pass the range check below without a
    // diagnostic.
    Wide exact = 0;
    if (p_operator == "+") {
        exact = a + b;
    } else if (p_operator == "-") {
        exact = a - b;
    } else if (p_operator == "*") {
        exact = a * b;
    } else if (p_operator == "/" || p_operator == "%") {
        // The one quotient that leaves its type is the minimum divided by -1: for int it is 2^31,
        // one above the maximum. The remainder is expected to fail likewise, although its
        // mathematical value is 0.
        exact = a == wideMin(common) && b == -1 ? -a : 0;
    }
    return exact < wideMin(common) || exact > wideMax(common) ? kOverflow : "";
}

inline std::string expectedConversionDiagnostic(const OracleValue& p_source, uint32_t p_destination)
{
    const OracleType& destination = oracleType(p_destination);
    // Conversions into floating types and between integer types are expected to give a value,
    // rounded or wrapped, and never a diagnostic.
    if (destination.m_isFloating || !oracleType(p_source.m_type).m_isFloating) {
        return "";
    }
    const long double value = p_source.m_floating;
    if (std::isnan(value)) {
        return kNotRepresentable;
    }
    // C drops the fraction first and then asks whether the rest fits. For unsigned char, 255.9
    // becomes 255 and is valid, -0.5 becomes -0 and is valid, while 256 is refused.
    const long double truncated = std::trunc(value);
    const long double low = destination.m_isSigned ? -std::ldexp(1.0L, destination.m_width - 1) : 0.0L;
    // The upper limit is excluded and is a power of two, which long double holds exactly. Infinity
    // fails this comparison.
    const long double high = std::ldexp(1.0L, destination.m_isSigned ? destination.m_width - 1 : destination.m_width);
    return truncated >= low && truncated < high ? "" : kNotRepresentable;
}

// xorshift32: the same choices on every platform.
class OracleRandom {
public:
    // The seed must not be 0: shifts and exclusive ors of 0 stay 0, and every draw would then
    // return 0.
    explicit OracleRandom(uint32_t p_seed) : m_state(p_seed) {}
    // Returns a number from 0 to p_count - 1, so p_count must not be 0. Each call advances the
    // state, so an added or removed draw changes the later ones.
    uint32_t below(uint32_t p_count)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state % p_count;
    }

private:
    uint32_t m_state;
};

// The edge values of an integer type; the short set leaves out the
// neighbours of the extremes.
inline std::vector<OracleValue> integerEdges(uint32_t p_code, bool p_full)
{
    const OracleType& type = oracleType(p_code);
    std::vector<Wide> values;
    if (type.m_isSigned) {
        // For int these are -2147483648, -1, 0, 1 and 2147483647. The minimum together with -1
        // supplies the overflowing division.
        values = {wideMin(type), -1, 0, 1, wideMax(type)};
        if (p_full) {
            values.push_back(wideMin(type) + 1);
            values.push_back(wideMax(type) - 1);
        }
    } else {
        // The value 2^(width-1) is the first one that the signed type of the same width cannot
        // hold: 128 for unsigned char.
        values = {0, 1, Wide(1) << (type.m_width - 1), wideMax(type)};
        if (p_full) {
            values.push_back(wideMax(type) - 1);
        }
    }
    std::vector<OracleValue> result;
    for (Wide value : values) {
        result.push_back(integerValue(p_code, value));
    }
    return result;
}

// The values of a floating type for binary operators; the short set for
// comparisons.
inline std::vector<OracleValue> floatingEdges(uint32_t p_code, bool p_full)
{
    const long double infinity = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    long double largest = std::numeric_limits<long double>::max();
    long double smallest = std::numeric_limits<long double>::denorm_min();
    // The extremes must belong to the type itself: the largest long double is far beyond the range
    // of float and double, and its smallest value would round to 0 there.
    if (p_code == 13) {
        largest = std::numeric_limits<float>::max();
        smallest = std::numeric_limits<float>::denorm_min();
    } else if (p_code == 14) {
        largest = std::numeric_limits<double>::max();
        smallest = std::numeric_limits<double>::denorm_min();
    }
    std::vector<long double> values = {0.0L, -0.0L, 1.0L, -1.5L, infinity, nan};
    if (p_full) {
        // 0.1 has no exact binary form, so it rounds to a different number in each of the three
        // types.
        values.push_back(0.1L);
        values.push_back(largest);
        values.push_back(smallest);
    }
    std::vector<OracleValue> result;
    for (long double value : values) {
        result.push_back(floatingValue(p_code, value));
    }
    return result;
}

// Types from int upwards, which promotion leaves unchanged. Two operands of such a type are
// computed in that same type, so its extremes are also the limits of the result.
inline bool isWideInteger(uint32_t p_code)
{
    return p_code >= 7 && p_code <= 12;
}

// The order is part of the row numbering: addBinaryRows walks this list in its outermost loop.
inline const std::vector<std::string>& oracleOperators()
{
    static const std::vector<std::string> s_operators = {"+",  "-",  "*",  "/", "%", "<<", ">>", "&",
                                                         "|",  "^",  "<",  "<=", ">", ">=", "==", "!="};
    return s_operators;
}

inline bool isArithmeticOperator(const std::string& p_operator)
{
    return p_operator == "+" || p_operator == "-" || p_operator == "*" || p_operator == "/" || p_operator == "%";
}

// Shift counts around the width of the promoted left type that the right
// type can hold.
inline std::vector<OracleValue> shiftCounts(uint32_t p_left, uint32_t p_right)
{
    const int width = oracleType(promotedCode(p_left)).m_width;
    const OracleType& right = oracleType(p_right);
    std::vector<OracleValue> result;
    // For an int on the left the counts are -1, 0, 1, 31, 32, 63 and 64. For a long, 63 and 64
    // occur twice in the list and are kept once. An unsigned right type drops -1, which it cannot
    // hold.
    for (Wide count : {Wide(-1), Wide(0), Wide(1), Wide(width - 1), Wide(width), Wide(63), Wide(64)}) {
        bool seen = false;
        for (const OracleValue& value : result) {
            seen = seen || value.m_integer == count;
        }
        if (!seen && count >= wideMin(right) && count <= wideMax(right)) {
            result.push_back(integerValue(p_right, count));
        }
    }
    return result;
}

// Predicts the diagnostic itself, so callers choose nothing but the operator and the operands.
inline void addBinary(std::vector<OracleRow>& p_rows, const std::string& p_operator, const OracleValue& p_left,
                      const OracleValue& p_right)
{
    OracleRow row{ORACLE_BINARY, p_operator, p_left, p_right, 0, 0,
                  expectedBinaryDiagnostic(p_operator, p_left, p_right), false};
    const bool floating = oracleType(p_left.m_type).m_isFloating || oracleType(p_right.m_type).m_isFloating;
    // gcc rejects an expression such as 1.0 % 2 outright, and one of them would keep the whole
    // program from compiling. The mark keeps the row out of the generated C.
    row.m_cOnlyRefuses = floating && isIntegerOnlyOperator(p_operator);
    p_rows.push_back(row);
}

// Pairs of values that sit on the exact limits of multiplication and
// division, and that a wider intermediate precision would round otherwise.
inline void addSpecialPairs(std::vector<OracleRow>& p_rows)
{
    for (uint32_t code : {7u, 9u, 11u}) {
        const OracleType& type = oracleType(code);
        // The largest integer whose square still fits the type: 46340 * 46340 = 2147395600 fits
        // int, while 46341 * 46341 = 2147488281 does not.
        const Wide root = type.m_width == 32 ? 46340 : 3037000499LL;
        const Wide min = wideMin(type);
        const Wide max = wideMax(type);
        // The pairs lie on both sides of the limits. For int, (max / 2 + 1) * 2 is 2^31 and
        // overflows, max / 2 * 2 is max - 1, min / 2 * 2 is exactly min, and (min / 2 - 1) * 2 is
        // min - 2 and overflows. The minimum times -1 overflows in either order.
        const Wide pairs[][2] = {{root, root},     {root + 1, root + 1}, {-(root + 1), root + 1}, {-root, root},
                                 {max / 2 + 1, 2}, {max / 2, 2},         {min / 2, 2},            {min / 2 - 1, 2},
                                 {-1, min},        {min, -1}};
        for (const auto& pair : pairs) {
            addBinary(p_rows, "*", integerValue(code, pair[0]), integerValue(code, pair[1]));
        }
        for (const std::string op : {"/", "%"}) {
            // Mixed signs show that division truncates toward zero and that the remainder takes
            // the sign of the dividend: -7 / 2 is -3 and -7 % 2 is -1.
            for (const auto& pair : {std::pair<Wide, Wide>{-7, 2}, {7, -2}, {-7, -2}, {min, 2}}) {
                addBinary(p_rows, op, integerValue(code, pair.first), integerValue(code, pair.second));
            }
        }
        for (const std::string op : {"<<", ">>"}) {
            // For int this is 2^30, so << 1 would reach 2^31 and is refused. max >> 5 is the
            // largest value that may be shifted left by 5, and one more is refused. With >> the
            // same pairs are all valid, and gcc gives -8 >> 1 as -4.
            const Wide quarter = Wide(1) << (type.m_width - 2);
            for (const auto& pair : {std::pair<Wide, Wide>{quarter, 1}, {quarter, 2}, {quarter - 1, 2}, {-8, 1},
                                     {max >> 5, 5}, {(max >> 5) + 1, 5}}) {
                addBinary(p_rows, op, integerValue(code, pair.first), integerValue(7, pair.second));
            }
        }
    }
    for (uint32_t code : {8u, 10u, 12u}) {
        // Half the width on both sides makes a product of exactly 2^width, which wraps to 0: 65536
        // * 65536 in unsigned int. The subtraction 0 - 1 wraps to the maximum. Neither has a
        // diagnostic.
        const Wide half = Wide(1) << (oracleType(code).m_width / 2);
        addBinary(p_rows, "*", integerValue(code, half), integerValue(code, half));
        addBinary(p_rows, "-", integerValue(code, 0), integerValue(code, 1));
    }
    addBinary(p_rows, "+", floatingValue(13, 0.1L), floatingValue(13, 0.2L));
    // The addend is slightly more than half the spacing of doubles above 1, so the sum must round
    // up to 1 + 2^-52. An 80-bit intermediate loses the small excess, leaves an exact tie and then
    // rounds to 1.
    addBinary(p_rows, "+", floatingValue(14, 1.0L), floatingValue(14, 0x1.0000000000001p-53L));
    // The same trap below 1, where doubles lie 2^-53 apart: the right result is 1 - 2^-53, while
    // rounding twice gives 1. The next row reaches it by subtraction.
    addBinary(p_rows, "+", floatingValue(14, 1.0L), floatingValue(14, -0x1.0000000000001p-54L));
    addBinary(p_rows, "-", floatingValue(14, 1.0L), floatingValue(14, 0x1.0000000000001p-54L));
    // Zero divisors in mixed operations: a floating negative zero under an int, then an int zero
    // under a float. Both expect the floating diagnostic.
    addBinary(p_rows, "/", integerValue(7, 1), floatingValue(14, -0.0L));
    addBinary(p_rows, "/", floatingValue(13, 1.0L), integerValue(7, 0));
}

inline void addBinaryRows(std::vector<OracleRow>& p_rows)
{
    // A constant seed, so the choice does not change from run to run. The draws follow the loops
    // below, so a new operator or type shifts the samples after it.
    OracleRandom random(20261230u);
    const std::vector<OracleType>& types = oracleTypes();
    for (const std::string& op : oracleOperators()) {
        const bool arithmetic = isArithmeticOperator(op);
        const bool shift = op == "<<" || op == ">>";
        for (const OracleType& left : types) {
            for (const OracleType& right : types) {
                const bool floating = left.m_isFloating || right.m_isFloating;
                if (floating && isIntegerOnlyOperator(op)) {
                    // gcc refuses these: a few rows for our diagnostic.
                    if (left.m_code == right.m_code || (left.m_isFloating != right.m_isFloating &&
                                                        (left.m_code == 7 || right.m_code == 7))) {
                        // With 1 and 2 no value is at fault, so the diagnostic can come from the
                        // operand types alone.
                        const OracleValue one = left.m_isFloating ? floatingValue(left.m_code, 1.0L)
                                                                  : integerValue(left.m_code, 1);
                        const OracleValue two = right.m_isFloating ? floatingValue(right.m_code, 2.0L)
                                                                   : integerValue(right.m_code, 2);
                        addBinary(p_rows, op, one, two);
                    }
                    continue;
                }
                const bool same = left.m_code == right.m_code;
                std::vector<OracleValue> leftValues;
                std::vector<OracleValue> rightValues;
                if (floating) {
                    // Comparisons and mixed pairs take the short sets, which keeps the full cross
                    // product to arithmetic within one floating type.
                    const bool full = arithmetic && same;
                    leftValues =
                        left.m_isFloating ? floatingEdges(left.m_code, full) : integerEdges(left.m_code, false);
                    rightValues =
                        right.m_isFloating ? floatingEdges(right.m_code, full) : integerEdges(right.m_code, false);
                } else {
                    const bool full = (arithmetic || shift) && same && isWideInteger(left.m_code);
                    leftValues = integerEdges(left.m_code, full);
                    // Shift counts depend on the width of the promoted left type, so the ordinary
                    // edge values of the right type would miss the limit.
                    rightValues = shift ? shiftCounts(left.m_code, right.m_code) : integerEdges(right.m_code, full);
                }
                // Every pair of one type with itself; one or a few chosen
                // pairs otherwise.
                if (same) {
                    for (const OracleValue& a : leftValues) {
                        for (const OracleValue& b : rightValues) {
                            addBinary(p_rows, op, a, b);
                        }
                    }
                    continue;
                }
                // Pairs of two different types get 3 samples if both are floating, 2 if both are
                // integers, and 1 if they are mixed.
                const int samples = left.m_isFloating == right.m_isFloating ? (floating ? 3 : 2) : 1;
                for (int sample = 0; sample < samples; ++sample) {
                    addBinary(p_rows, op, leftValues[random.below(uint32_t(leftValues.size()))],
                              rightValues[random.below(uint32_t(rightValues.size()))]);
                }
            }
        }
    }
    addSpecialPairs(p_rows);
}

// Floating values for conversions into a type of p_width bits: the usual
// ones and those around the limits of the width.
inline std::vector<OracleValue> conversionSources(uint32_t p_source, int p_width)
{
    const long double infinity = std::numeric_limits<long double>::infinity();
    // For 8 bits these are 128 and 256. The edges below then include 127.5, which truncates to a
    // valid 127, -128.5, which truncates to a valid -128, and -129, which fits neither type of
    // that width.
    const long double half = std::ldexp(1.0L, p_width - 1);
    const long double whole = std::ldexp(1.0L, p_width);
    std::vector<long double> values = {0.0L,  -0.0L,    0.5L,      -0.5L, 0.9999L, 3.9L, -3.9L,
                                       1e10L, infinity, -infinity, std::numeric_limits<long double>::quiet_NaN()};
    // Around the limits of the signed and the unsigned type of the width.
    for (long double edge : {half - 1, half - 0.5L, half, -half, -half - 0.5L, -half - 1, whole - 1, whole - 0.5L,
                             whole}) {
        values.push_back(edge);
    }
    values.push_back(p_source == 13 ? std::numeric_limits<float>::max()
                                    : p_source == 14 ? std::numeric_limits<double>::max()
                                                     : std::numeric_limits<long double>::max());
    // Negates the maximum just added, so it must directly follow that line.
    values.push_back(-values.back());
    std::vector<OracleValue> result;
    for (long double value : values) {
        const OracleValue candidate = floatingValue(p_source, value);
        bool seen = false;
        for (const OracleValue& other : result) {
            // Rounding to a narrow source type makes neighbours equal: as float, 2^31 - 1, 2^31 -
            // 0.5 and 2^31 are all 2^31, and one is kept. The sign bit keeps 0.0 and -0.0 apart,
            // and NaN needs its own test because it does not equal itself.
            seen = seen || (other.m_floating == candidate.m_floating &&
                            std::signbit(other.m_floating) == std::signbit(candidate.m_floating)) ||
                   (std::isnan(other.m_floating) && std::isnan(candidate.m_floating));
        }
        if (!seen) {
            result.push_back(candidate);
        }
    }
    return result;
}

inline void addConversionRows(std::vector<OracleRow>& p_rows)
{
    const std::vector<OracleType>& types = oracleTypes();
    for (const OracleType& source : types) {
        for (const OracleType& destination : types) {
            std::vector<OracleValue> values;
            if (source.m_isFloating) {
                // A floating destination has no integer limits to probe, so the edges of 64 bits
                // are used for it.
                values = conversionSources(source.m_code, destination.m_isFloating ? 64 : destination.m_width);
            } else {
                values = integerEdges(source.m_code, false);
                if (source.m_width == 64) {
                    // Rounds differently through double than directly.
                    const Wide tie = (Wide(1) << 53) + (Wide(1) << 29) + 1;
                    // Floats near 2^53 lie 2^30 apart, so this value is just above the midpoint
                    // and must round up to 2^53 + 2^30. Through double the final 1 is lost first,
                    // the rest is an exact tie, and the result would be 2^53.
                    values.push_back(integerValue(source.m_code, tie));
                    if (source.m_isSigned) {
                        values.push_back(integerValue(source.m_code, -tie));
                    }
                }
            }
            for (const OracleValue& value : values) {
                // The source also fills the right operand, which conversion rows do not use.
                p_rows.push_back(OracleRow{ORACLE_CONVERSION, "", value, value, destination.m_code, 0,
                                           expectedConversionDiagnostic(value, destination.m_code), false});
            }
        }
    }
    // long double to float directly, not through double.
    const OracleValue tie = floatingValue(15, 1.0L + 0x1p-24L + 0x1p-60L);
    // The source lies just above the midpoint between 1 and the next float, so it must become 1 +
    // 2^-23. Double cannot hold the 2^-60 part; going through it would leave a tie that rounds to
    // 1.
    p_rows.push_back(OracleRow{ORACLE_CONVERSION, "", tie, tie, 13, 0, "", false});
}

inline void addBitFieldRows(std::vector<OracleRow>& p_rows)
{
    for (int width = 1; width <= 32; ++width) {
        // For width 3 these are 4 and 8, so the list tries 3, 4, -4, -5, 7, 8 and 13. Stored in 3
        // bits, 13 keeps its low bits 101, which read as 5 unsigned and as -3 signed.
        const Wide half = Wide(1) << (width - 1);
        const Wide whole = Wide(1) << width;
        std::vector<OracleValue> values = {
            integerValue(7, -1),           integerValue(7, 0),
            integerValue(7, 1),            integerValue(11, half - 1),
            integerValue(11, half),        integerValue(11, -half),
            integerValue(11, -half - 1),   integerValue(11, whole - 1),
            integerValue(11, whole),       integerValue(11, whole + 5),
            integerValue(7, -2147483647 - 1), integerValue(12, ~uint64_t(0)),
            integerValue(4, 255),          integerValue(5, -32768),
        };
        for (uint32_t destination : {7u, 8u}) {
            for (const OracleValue& value : values) {
                // The expected diagnostic is empty throughout: a value too large for the field is
                // cut to its low bits, not refused.
                p_rows.push_back(OracleRow{ORACLE_BIT_FIELD, "", value, value, destination, width, "", false});
            }
        }
    }
}

// The order of these calls fixes the row numbers, so a row added to an earlier group renumbers the
// groups after it.
inline std::vector<OracleRow> makeOracleRows()
{
    std::vector<OracleRow> rows;
    addBinaryRows(rows);
    addConversionRows(rows);
    addBitFieldRows(rows);
    return rows;
}

// Names a row for test messages, for example "(int -7) / (int 2)", "(double 0x1p-1) to int" or
// "(int 255) to unsigned int:5".
inline std::string rowText(const OracleRow& p_row)
{
    switch (p_row.m_kind) {
        case ORACLE_BINARY:
            return "(" + valueText(p_row.m_left) + ") " + p_row.m_operator + " (" + valueText(p_row.m_right) + ")";
        case ORACLE_CONVERSION:
            return "(" + valueText(p_row.m_left) + ") to " + oracleType(p_row.m_destination).m_cName;
        case ORACLE_BIT_FIELD:
            return "(" + valueText(p_row.m_left) + ") to " + oracleType(p_row.m_destination).m_cName + ":" +
                   std::to_string(p_row.m_bitWidth);
    }
    return std::string();
}

// The type a row's result reads as: an unsigned bit-field narrower than
// int reads as int, like C's promotion of it.
inline uint32_t bitFieldReadCode(const OracleRow& p_row)
{
    // Up to 31 bits, int holds all values of an unsigned field; at 32 bits it no longer does, and
    // the type stays unsigned int. Conversion rows give back their destination, binary rows the
    // unused 0.
    if (p_row.m_kind == ORACLE_BIT_FIELD && p_row.m_destination == 8 && p_row.m_bitWidth < 32) {
        return 7;
    }
    return p_row.m_destination;
}

// Gives names such as "s5" and "u5", which must agree with the members that oracleProgram
// declares.
inline std::string bitFieldName(uint32_t p_destination, int p_width)
{
    return (p_destination == 7 ? "s" : "u") + std::to_string(p_width);
}

// The row's statements in the program: the operands go through volatile
// variables, so gcc computes at run time.
inline std::string cStatements(const OracleRow& p_row, size_t p_index)
{
    const std::string row = std::to_string(p_index);
    const std::string left = std::string("a_") + oracleType(p_row.m_left.m_type).m_tag;
    std::string text = left + " = " + cConstant(p_row.m_left) + "; ";
    switch (p_row.m_kind) {
        case ORACLE_BINARY: {
            const std::string right = std::string("b_") + oracleType(p_row.m_right.m_type).m_tag;
            // For row 12 this gives, for example, "a_i = 7ULL; b_i = 2ULL; P(12, a_i / b_i);". The
            // operation stands inside the macro call, so its C type selects the printer.
            return text + right + " = " + cConstant(p_row.m_right) + "; P(" + row + ", " + left + " " +
                   p_row.m_operator + " " + right + ");";
        }
        case ORACLE_CONVERSION: {
            const std::string destination = std::string("d_") + oracleType(p_row.m_destination).m_tag;
            return text + destination + " = " + left + "; P(" + row + ", " + destination + ");";
        }
        case ORACLE_BIT_FIELD: {
            const std::string field = "bf." + bitFieldName(p_row.m_destination, p_row.m_bitWidth);
            // The field is copied into a plain variable of the type it reads as, because the type
            // of a bit-field expression is not a dependable choice for _Generic.
            return text + field + " = " + left + "; { " + oracleType(bitFieldReadCode(p_row)).m_cName + " r = " +
                   field + "; P(" + row + ", r); }";
        }
    }
    return std::string();
}

// One program for every row: with a row index as its argument it runs that
// row, without one it runs every row that must print, one line each:
// "<row> <type code> <value>" (floating values in hexadecimal, NaN as nan).
inline std::string oracleProgram(const std::vector<OracleRow>& p_rows)
{
    // Rows are spread over functions of 400 cases: row 850 is in f2. The generated run function
    // divides by the same number to find the function.
    constexpr size_t kPerFunction = 400;
    std::string program = "#include <stdio.h>\n#include <stdlib.h>\n";
    for (const OracleType& type : oracleTypes()) {
        const std::string tag = type.m_tag;
        // One set of variables per type: a_ and b_ for the operands, d_ for a conversion's result,
        // each followed by the type's tag.
        program += std::string("static volatile ") + type.m_cName + " a_" + tag + ", b_" + tag + ", d_" + tag + ";\n";
    }
    program += "static volatile struct {";
    for (int width = 1; width <= 32; ++width) {
        program += " int s" + std::to_string(width) + " : " + std::to_string(width) + "; unsigned u" +
                   std::to_string(width) + " : " + std::to_string(width) + ";";
    }
    program += " } bf;\n";
    struct Printer {
        const char* m_name;
        const char* m_type;
        const char* m_body;
    };
    // The number in each format is the type code from oracleTypes and has to agree with it. The
    // narrow types are printed through int. Floating values use hexadecimal notation as
    // floatingText does, and v != v is true only for NaN, whose sign is thus never printed.
    static const Printer s_printers[] = {
        {"p_c", "char", "printf(\"%d 2 %d\\n\", r, (int)v);"},
        {"p_sc", "signed char", "printf(\"%d 3 %d\\n\", r, (int)v);"},
        {"p_uc", "unsigned char", "printf(\"%d 4 %d\\n\", r, (int)v);"},
        {"p_s", "short", "printf(\"%d 5 %d\\n\", r, (int)v);"},
        {"p_us", "unsigned short", "printf(\"%d 6 %d\\n\", r, (int)v);"},
        {"p_i", "int", "printf(\"%d 7 %d\\n\", r, v);"},
        {"p_u", "unsigned int", "printf(\"%d 8 %u\\n\", r, v);"},
        {"p_l", "long", "printf(\"%d 9 %ld\\n\", r, v);"},
        {"p_ul", "unsigned long", "printf(\"%d 10 %lu\\n\", r, v);"},
        {"p_ll", "long long", "printf(\"%d 11 %lld\\n\", r, v);"},
        {"p_ull", "unsigned long long", "printf(\"%d 12 %llu\\n\", r, v);"},
        {"p_f", "float", "if (v != v) printf(\"%d 13 nan\\n\", r); else printf(\"%d 13 %a\\n\", r, (double)v);"},
        {"p_d", "double", "if (v != v) printf(\"%d 14 nan\\n\", r); else printf(\"%d 14 %a\\n\", r, v);"},
        {"p_ld", "long double", "if (v != v) printf(\"%d 15 nan\\n\", r); else printf(\"%d 15 %La\\n\", r, v);"},
    };
    // _Generic picks the printer by the type of the expression, so a printed line proves the
    // result type along with the value. There is no default branch: a result of an unlisted type
    // would fail to compile.
    std::string generic = "#define P(r, e) _Generic((e)";
    for (const Printer& printer : s_printers) {
        program += std::string("static void ") + printer.m_name + "(int r, " + printer.m_type + " v) { " +
                   printer.m_body + " }\n";
        generic += std::string(", ") + printer.m_type + ": " + printer.m_name;
    }
    program += generic + ")(r, e)\n";
    // Division rounded up: 801 rows need 3 functions, and an empty list needs none.
    const size_t functions = (p_rows.size() + kPerFunction - 1) / kPerFunction;
    for (size_t function = 0; function < functions; ++function) {
        program += "static void f" + std::to_string(function) + "(int i)\n{\n    switch (i) {\n";
        for (size_t index = function * kPerFunction; index < p_rows.size() && index < (function + 1) * kPerFunction;
             ++index) {
            // A skipped row leaves a gap in the case labels, so the remaining numbers still match
            // positions in p_rows. Asking the program for a skipped row prints nothing.
            if (!p_rows[index].m_cOnlyRefuses) {
                program += "    case " + std::to_string(index) + ": " + cStatements(p_rows[index], index) + " break;\n";
            }
        }
        program += "    }\n}\n";
    }
    program += "static void run(int i)\n{\n    switch (i / " + std::to_string(kPerFunction) + ") {\n";
    for (size_t function = 0; function < functions; ++function) {
        program += "    case " + std::to_string(function) + ": f" + std::to_string(function) + "(i); break;\n";
    }
    program += "    }\n}\n";
    // '1' for the rows of the run without argument.
    program += "static const char s_printing[] =\n    \"";
    for (size_t index = 0; index < p_rows.size(); ++index) {
        // A row that must end with a diagnostic gets '0', since it could stop a sanitized program
        // before the rows after it. Such a row runs when its index is given as the argument.
        program += p_rows[index].m_expected.empty() && !p_rows[index].m_cOnlyRefuses ? '1' : '0';
        // Closes the literal after 100 characters and opens another on the next line. C joins
        // adjacent literals, so s_printing[i] is still row i.
        if (index % 100 == 99) {
            program += "\"\n    \"";
        }
    }
    // Line buffering is requested so that a finished line is written out at once, even into a
    // pipe, and is not lost if a later row aborts the program.
    program += "\";\nint main(int argc, char **argv)\n{\n    int i;\n    setvbuf(stdout, NULL, _IOLBF, 0);\n"
               "    if (argc > 1) {\n        run(atoi(argv[1]));\n        return 0;\n    }\n"
               "    for (i = 0; i < " +
               std::to_string(p_rows.size()) +
               "; ++i) {\n        if (s_printing[i] == '1') {\n            run(i);\n        }\n    }\n"
               "    return 0;\n}\n";
    return program;
}

// The words of gcc's UBSan report that match our diagnostic.
inline std::vector<std::string> sanitizerWords(const std::string& p_expected)
{
    // UBSan words this case differently by operation: a division of the minimum by -1 is reported
    // as "division of", while sums and products are reported as "signed integer overflow".
    if (p_expected == kOverflow) {
        return {"signed integer overflow", "division of", "negation of"};
    }
    // Our texts tell integer and floating division apart; the sanitizer uses the same words for
    // both.
    if (p_expected == kIntegerDivision || p_expected == kDoubleDivision) {
        return {"division by zero"};
    }
    if (p_expected == kShiftCount) {
        return {"shift exponent"};
    }
    if (p_expected == kSignedShift) {
        return {"left shift of"};
    }
    if (p_expected == kNotRepresentable) {
        return {"is outside the range of representable values"};
    }
    // Empty for a row without a diagnostic and for refused operand types, which gcc rejects before
    // there is a program to run.
    return {};
}

}  // namespace vek_test_runtime_oracle

#endif
