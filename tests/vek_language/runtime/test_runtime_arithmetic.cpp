/*
 * Checks how the C runtime evaluator computes, converts and stores values, with tables that pair
 * operands with an expected result or an exact diagnostic. Small builders make values, types,
 * signatures and cells by hand, and the tests pass them to the context held by the fixture's
 * m_run, which also collects the error text. Because that text outlives a call, the loops over
 * refused cases clear it before each attempt. The tests move from operators and conversions to
 * scalar cells, then to pointers, heap blocks, function pointers and whole struct or union
 * objects. The last test repeats operators, stores and reads with the context's shortcuts on and
 * off and requires identical outcomes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_test_runtime.h"

namespace test_runtime_arithmetic {

using namespace vek;
using namespace vek_test;

// Short names of the builtin codes.
constexpr uint32_t kULongLong = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG;
constexpr uint32_t kLongLong = VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
constexpr uint32_t kULong = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG;
constexpr uint32_t kUInt = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT;
constexpr uint32_t kUShort = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_SHORT;
constexpr uint32_t kUChar = VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR;
constexpr uint32_t kSChar = VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR;
constexpr uint32_t kLongDouble = VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE;
constexpr uint32_t kChar = VEK_ANSI_C_BUILTIN_TYPE_CHAR;
constexpr uint32_t kShort = VEK_ANSI_C_BUILTIN_TYPE_SHORT;
constexpr uint32_t kInt = VEK_ANSI_C_BUILTIN_TYPE_INT;
constexpr uint32_t kLong = VEK_ANSI_C_BUILTIN_TYPE_LONG;
constexpr uint32_t kFloat = VEK_ANSI_C_BUILTIN_TYPE_FLOAT;
constexpr uint32_t kDouble = VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
constexpr uint32_t kSizeT = VEK_ANSI_C_BUILTIN_TYPE_SIZE_T;
constexpr uint32_t kVoid = VEK_ANSI_C_BUILTIN_TYPE_VOID;
constexpr uint32_t kNone = VEK_ANSI_C_BUILTIN_TYPE_NONE;

// Values as the evaluator makes them.
RuntimeValue makeInteger(int64_t p_value, uint32_t p_type)
{
    // The value travels as its 64-bit pattern and is then fitted to the type, so -1 gives
    // 4294967295 for unsigned int and 2^64 - 1 for unsigned long long.
    return RuntimeValue::fromInteger(vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(p_value), p_type));
}

RuntimeValue makeInt(int32_t p_value) { return makeInteger(p_value, kInt); }

// float and double share one kind and one field; the builtin type tells them apart. A float is
// therefore rounded here, or the field would hold digits that no float has.
RuntimeValue makeDouble(double p_value, uint32_t p_type = kDouble)
{
    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_DOUBLE;
    value.m_doubleValue = p_type == kFloat ? static_cast<float>(p_value) : p_value;
    value.m_builtinType = p_type;
    return value;
}

// long double has a kind and a field of its own, so code that reads m_doubleValue finds nothing of
// it there.
RuntimeValue makeLongDouble(long double p_value)
{
    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
    value.m_longDoubleValue = p_value;
    value.m_builtinType = kLongDouble;
    return value;
}

// A pointer value has kind NONE and is known by m_isPointer. Object id 0 stands for the null
// pointer. p_isConst is the flag the pointer itself carries and is set apart from the const flag
// of its pointee type.
RuntimeValue makePointer(uint64_t p_objectId, const std::shared_ptr<RuntimeType>& p_pointee, bool_t p_isConst = 0)
{
    RuntimePointer pointer;
    pointer.m_objectId = p_objectId;
    pointer.m_pointeeType = p_pointee;
    pointer.m_isConst = p_isConst;
    RuntimeValue value(pointer);
    value.m_isPointer = 1;
    value.m_kind = RUNTIME_C_VALUE_NONE;
    return value;
}

std::shared_ptr<RuntimeType> makeBasicType(uint32_t p_code, bool_t p_isConst = 0)
{
    std::shared_ptr<RuntimeType> type = std::make_shared<RuntimeType>();
    type->m_builtinType = p_code;
    type->m_isConst = p_isConst;
    return type;
}

// Each call makes a new object, so two signatures with the same return code are equal in content
// but not in identity. The function pointer test needs both: compatible signatures, and a way to
// see which of them was kept.
std::shared_ptr<RuntimeFunctionSignature> makeSignature(uint32_t p_returnCode)
{
    std::shared_ptr<RuntimeFunctionSignature> signature = std::make_shared<RuntimeFunctionSignature>();
    signature->m_returnType.m_builtinType = p_returnCode;
    signature->m_hasPrototype = 1;
    return signature;
}

RuntimeValue makeFunction(const String* p_name, const std::shared_ptr<RuntimeFunctionSignature>& p_signature)
{
    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_NONE;
    // Only the address of the name is kept, so the String must outlive the value.
    value.m_functionName = p_name;
    value.m_declaredSignature = p_signature;
    // A null function has a declared signature but no signature of an actual function.
    value.m_functionSignature = p_name != nullptr ? p_signature : nullptr;
    return value;
}

// Width 0 means an ordinary object and not a bit-field. An unsigned bit-field needs both an
// unsigned type code and the flag; the rows below pass the two together.
RuntimeScalarCell makeCell(uint32_t p_code, uint32_t p_bitWidth = 0, bool_t p_isUnsignedBitField = 0)
{
    RuntimeScalarCell cell;
    cell.m_builtinType = p_code;
    cell.m_bitWidth = p_bitWidth;
    cell.m_isUnsignedBitField = p_isUnsignedBitField;
    return cell;
}

// The declared pointee type belongs to the cell, while the one in m_pointer belongs to the pointer
// stored at the moment. They start equal and may part with a store.
RuntimeScalarCell makePointerCell(const std::shared_ptr<RuntimeType>& p_pointee)
{
    RuntimeScalarCell cell;
    cell.m_isPointer = 1;
    cell.m_declaredPointeeType = p_pointee;
    cell.m_pointer.m_pointeeType = p_pointee;
    return cell;
}

// The integer a value holds, read in its own type as a signed number.
int64_t readSigned(const RuntimeValue& p_value) { return vek_wrapAnsiCIntegerToType(p_value.toInteger()); }

class RuntimeArithmeticTest : public RuntimeContextFixture {
protected:
    // The result has a meaning only when this returns true; after a refusal the reason is in
    // m_run's error text.
    bool_t apply(const char* p_operator, const RuntimeValue& p_left, const RuntimeValue& p_right,
                 RuntimeValue& p_result)
    {
        return m_run.m_context.applyBinaryOperator(String(p_operator), p_left, p_right, p_result);
    }

    // Without this a loop over refused cases could pass on the message left by the row before.
    void resetError() { m_run.m_error = String(); }
};

// Both operands are promoted and brought to a common type before anything is computed. So 100 +
// 100 in char is 200 in int, and 30000 * 30000 in short is 900000000, which int still holds.
// Signed results that do not fit are refused, while unsigned ones wrap: 0u - 1u is 4294967295.
TEST_F(RuntimeArithmeticTest, IntegerOperatorsComputeInTheCommonTypeAndRefuseUndefinedResults)
{
    const int32_t intMin = std::numeric_limits<int32_t>::min();
    // Doubling it does not fit 64 bits either; the diagnostic speaks of int for the wider types
    // too.
    const int64_t longMax = std::numeric_limits<int64_t>::max();
    // With m_error set a refusal is expected and m_type and m_value are not looked at.
    struct Row {
        const char* m_operator;
        RuntimeValue m_left;
        RuntimeValue m_right;
        uint32_t m_type;
        int64_t m_value;
        const char* m_error;
    };
    // The shift count is checked against the promoted left operand: 32 is too much for int and 64
    // for long, and a char may be shifted by 30. Unsigned 3 << 31 is 6442450944, which wraps to
    // 2147483648. Mixed comparisons follow the common type: -1 < 1u is 0 because -1 becomes
    // 4294967295, but with a long on the left it is 1, since long holds each unsigned int. Long
    // long against unsigned long goes unsigned again and gives 0.
    const Row rows[] = {
        {"+", makeInteger(100, kChar), makeInteger(100, kChar),
         kInt, 200, nullptr},
        {"*", makeInteger(30000, kShort), makeInteger(30000, kShort),
         kInt, 900000000, nullptr},
        {"+", makeInt(2147483647), makeInt(1), 0, 0, "Signed int arithmetic overflow"},
        {"-", makeInteger(0, kUInt), makeInteger(1, kUInt),
         kUInt, 4294967295LL, nullptr},
        {"-", makeInt(0), makeInt(intMin), 0, 0, "Signed int arithmetic overflow"},
        {"/", makeInt(intMin), makeInt(-1), 0, 0, "Signed int arithmetic overflow"},
        {"%", makeInt(intMin), makeInt(-1), 0, 0, "Signed int arithmetic overflow"},
        {"*", makeInteger(longMax, kLongLong), makeInt(2), 0, 0,
         "Signed int arithmetic overflow"},
        {"+", makeInteger(-1, kULongLong), makeInt(1),
         kULongLong, 0, nullptr},
        {"/", makeInt(7), makeInt(0), 0, 0, "Integer division by zero"},
        {"%", makeInt(7), makeInt(0), 0, 0, "Integer division by zero"},
        {"/", makeInteger(7, kUInt), makeInteger(0, kUInt),
         0, 0, "Integer division by zero"},
        {"%", makeInteger(7, kULong), makeInt(0), 0, 0, "Integer division by zero"},
        {"/", makeInt(-7), makeInt(2), kInt, -3, nullptr},
        {"%", makeInt(-7), makeInt(2), kInt, -1, nullptr},
        {"<<", makeInt(1), makeInt(31), 0, 0, "Invalid signed left shift"},
        {"<<", makeInt(-1), makeInt(1), 0, 0, "Invalid signed left shift"},
        {"<<", makeInteger(1, kUInt), makeInt(31), kUInt,
         2147483648LL, nullptr},
        {"<<", makeInteger(3, kUInt), makeInt(31), kUInt,
         2147483648LL, nullptr},
        {"<<", makeInteger(1, kChar), makeInt(30), kInt, 1 << 30,
         nullptr},
        {"<<", makeInt(1), makeInt(32), 0, 0, "Invalid int shift count"},
        {">>", makeInt(1), makeInt(-1), 0, 0, "Invalid int shift count"},
        {">>", makeInteger(1, kLong), makeInt(64), 0, 0, "Invalid int shift count"},
        {">>", makeInt(-8), makeInt(1), kInt, -4, nullptr},
        {">>", makeInteger(-8, kUInt), makeInt(1), kUInt,
         0x7FFFFFFC, nullptr},
        {"<", makeInt(-1), makeInteger(1, kUInt), kInt, 0, nullptr},
        {"<", makeInteger(-1, kLong), makeInteger(1, kUInt),
         kInt, 1, nullptr},
        {"<", makeInteger(-1, kLongLong), makeInteger(1, kULong),
         kInt, 0, nullptr},
        {">=", makeInt(-1), makeInt(-1), kInt, 1, nullptr},
        {"==", makeInteger(-1, kChar), makeInteger(255, kUChar),
         kInt, 0, nullptr},
        {"!=", makeInt(-1), makeInteger(-1, kUInt), kInt, 0,
         nullptr},
        {"&", makeInteger(0xF0, kUChar), makeInt(0x3C), kInt,
         0x30, nullptr},
        {"|", makeInt(-16), makeInteger(15, kUInt), kUInt,
         4294967295LL, nullptr},
        {"^", makeInteger(-1, kLong), makeInt(1), kLong, -2, nullptr},
        {"&&", makeInt(1), makeInt(1), 0, 0, "Unsupported binary operator '&&'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.m_operator) + " expecting " + (row.m_error ? row.m_error : "a value"));
        resetError();
        // A new result for each row, so a value left by an earlier row cannot satisfy the checks.
        RuntimeValue result;
        const bool_t done = apply(row.m_operator, row.m_left, row.m_right, result);
        if (row.m_error != nullptr) {
            EXPECT_FALSE(done);
            EXPECT_EQ(m_run.error(), row.m_error);
            continue;
        }
        ASSERT_TRUE(done) << m_run.error();
        EXPECT_EQ(result.m_builtinType, row.m_type);
        // The expected number goes through the same constant maker as the operands, so both sides
        // are compared as bits of the row's type and an unsigned result needs no special case.
        EXPECT_EQ(result.toInteger().m_value,
                  vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(row.m_value), row.m_type).m_value);
    }
    // Results of int rank come as int values, 64-bit ones by signedness.
    RuntimeValue result;
    ASSERT_TRUE(apply("+", makeInteger(1, kUShort), makeInt(1), result));
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_INT);
    ASSERT_TRUE(apply("+", makeInteger(1, kUInt), makeInt(1), result));
    // The kind says which field holds the number, not its C type: an unsigned int may exceed
    // int32_t, so it comes in the unsigned long field.
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_UNSIGNED_LONG);
    ASSERT_TRUE(apply("-", makeInteger(1, kLong), makeInt(3), result));
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_LONG);
    EXPECT_EQ(result.m_longValue, -2);
}

TEST_F(RuntimeArithmeticTest, FloatingOperatorsComputeInTheCommonPrecision)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* m_operator;
        RuntimeValue m_left;
        RuntimeValue m_right;
        const char* m_error;
    };
    // The divisor is tested after conversion, so an int 0 beside a float gets the floating message
    // too. -0.0 counts as zero, and the wording says Double for float and long double as well. The
    // integer-only operators are refused as soon as one side is floating.
    const Row refused[] = {
        {"/", makeDouble(1.0), makeDouble(0.0), "Double division by zero"},
        {"/", makeDouble(1.0, kFloat), makeInt(0), "Double division by zero"},
        {"/", makeInt(1), makeDouble(-0.0), "Double division by zero"},
        {"/", makeLongDouble(1.0L), makeLongDouble(-0.0L), "Double division by zero"},
        {"%", makeDouble(5.0), makeInt(2), "Operator '%' requires int operands"},
        {"<<", makeDouble(1.5), makeInt(1), "Operator '<<' requires int operands"},
        {"&", makeInt(1), makeLongDouble(1.0L), "Operator '&' requires int operands"},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(row.m_error);
        resetError();
        RuntimeValue result;
        EXPECT_FALSE(apply(row.m_operator, row.m_left, row.m_right, result));
        EXPECT_EQ(m_run.error(), row.m_error);
    }

    RuntimeValue result;
    // float operands add in float precision, not in double.
    volatile float tenth = 0.1f;
    // volatile keeps the compiler from folding the sum in another precision, so the expected value
    // is really computed from two floats.
    volatile float fifth = 0.2f;
    const float floatSum = tenth + fifth;
    ASSERT_TRUE(apply("+", makeDouble(0.1, kFloat), makeDouble(0.2, kFloat),
                      result));
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_DOUBLE);
    EXPECT_EQ(result.m_builtinType, kFloat);
    EXPECT_EQ(result.m_doubleValue, static_cast<double>(floatSum));
    // Shows that the check above can tell the precisions apart: for these operands the sum in
    // double is a different number.
    EXPECT_NE(result.m_doubleValue, static_cast<double>(tenth) + static_cast<double>(fifth));

    ASSERT_TRUE(apply("+", makeInt(1), makeDouble(0.5), result));
    EXPECT_EQ(result.m_builtinType, kDouble);
    EXPECT_EQ(result.m_doubleValue, 1.5);

    // An unsigned 64-bit operand converts as unsigned.
    ASSERT_TRUE(apply("+", makeInteger(-1, kULongLong), makeDouble(0.0), result));
    // All 64 bits set is 2^64 - 1, which rounds to 2^64 in double. Read as signed, the operand
    // would be -1 and the sum -1.0.
    EXPECT_EQ(result.m_doubleValue, 18446744073709551616.0);

    // long double keeps the 64-bit significand.
    const long double tiny = std::ldexp(1.0L, -63);
    ASSERT_TRUE(apply("+", makeLongDouble(1.0L), makeLongDouble(tiny), result));
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_LONG_DOUBLE);
    EXPECT_EQ(result.m_builtinType, kLongDouble);
    // A double has 53 significand bits, so there 1 + 2^-63 would round back to 1 and the added
    // part would be lost.
    EXPECT_EQ(result.m_longDoubleValue, 1.0L + tiny);

    // Overflow to infinity and a non-zero divisor are not errors.
    ASSERT_TRUE(apply("*", makeDouble(1e308), makeInt(10), result));
    // 1e309 is above the largest double, about 1.8e308.
    EXPECT_TRUE(std::isinf(result.m_doubleValue));
    ASSERT_TRUE(apply("/", makeDouble(1.0), makeDouble(nan), result));
    EXPECT_TRUE(std::isnan(result.m_doubleValue));

    struct Comparison {
        const char* m_operator;
        RuntimeValue m_left;
        RuntimeValue m_right;
        int32_t m_expected;
    };
    // Every comparison with a NaN is false except !=, so >= cannot be worked out as the negation
    // of <. The last two rows compare the same numbers: against a float the int is rounded and
    // they are equal, against a double 16777217 is exact and they differ.
    const Comparison comparisons[] = {
        {"==", makeDouble(nan), makeDouble(nan), 0}, {"!=", makeDouble(nan), makeDouble(nan), 1},
        {"<", makeDouble(nan), makeInt(1), 0},       {">=", makeDouble(nan), makeInt(1), 0},
        {"<", makeInt(-1), makeDouble(-0.5), 1},     {"==", makeDouble(0.0), makeDouble(-0.0), 1},
        // 2^24 + 1 rounds to 2^24 in float.
        {"==", makeInt(16777217), makeDouble(16777216.0, kFloat), 1},
        {"==", makeInt(16777217), makeDouble(16777216.0), 0},
    };
    for (const Comparison& row : comparisons) {
        SCOPED_TRACE(row.m_operator);
        ASSERT_TRUE(apply(row.m_operator, row.m_left, row.m_right, result)) << m_run.error();
        // The answer of a comparison is an int, whatever the type the operands were compared in.
        EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_INT);
        EXPECT_EQ(result.m_builtinType, kInt);
        EXPECT_EQ(result.m_intValue, row.m_expected);
    }
}

TEST_F(RuntimeArithmeticTest, FunctionValuesCompareForEqualityOnlyAndOtherOperandsMustBeNumbers)
{
    // Two Strings with the same text at different addresses: the rows below expect them to name
    // one function, so the text decides and not the address.
    const String mainName("main");
    const String otherMainName("main");
    const String helperName("helper");
    const std::shared_ptr<RuntimeFunctionSignature> signature = makeSignature(kInt);
    const RuntimeValue mainFunction = makeFunction(&mainName, signature);
    const RuntimeValue sameFunction = makeFunction(&otherMainName, signature);
    const RuntimeValue helper = makeFunction(&helperName, signature);
    const RuntimeValue nullFunction = makeFunction(nullptr, signature);
    // The left side points at the function values above, which must live as long as the rows; the
    // right side is a copy.
    struct Row {
        const char* m_operator;
        const RuntimeValue* m_left;
        RuntimeValue m_right;
        int32_t m_expected;
    };
    // An integer 0 of any of the types used here stands for the null function. Two null functions
    // are equal, and a null one differs from a named one.
    const Row rows[] = {
        {"==", &mainFunction, makeInt(0), 0},
        {"!=", &mainFunction, makeInt(0), 1},
        {"==", &nullFunction, makeInteger(0, kULong), 1},
        {"==", &mainFunction, sameFunction, 1},
        {"!=", &mainFunction, helper, 1},
        {"==", &nullFunction, nullFunction, 1},
        {"==", &nullFunction, mainFunction, 0},
    };
    RuntimeValue result;
    for (const Row& row : rows) {
        ASSERT_TRUE(apply(row.m_operator, *row.m_left, row.m_right, result)) << m_run.error();
        EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_INT);
        EXPECT_EQ(result.m_intValue, row.m_expected);
    }
    // 0 on the left works as well.
    ASSERT_TRUE(apply("==", makeInt(0), nullFunction, result));
    EXPECT_EQ(result.m_intValue, 1);

    const std::shared_ptr<RuntimeType> intType = makeBasicType(kInt);
    // Null tests take an integer 0 only: 1, 0.0 and even a null data pointer are refused. The
    // order of two functions and arithmetic on them get the same message.
    const Row refused[] = {
        {"<", &mainFunction, helper, 0},
        {"+", &mainFunction, makeInt(1), 0},
        {"==", &mainFunction, makeInt(1), 0},
        {"==", &mainFunction, makeDouble(0.0), 0},
        {"==", &nullFunction, makePointer(0, intType), 0},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(row.m_operator);
        resetError();
        EXPECT_FALSE(apply(row.m_operator, *row.m_left, row.m_right, result));
        EXPECT_EQ(m_run.error(), "Function pointers support equality comparisons and null tests");
    }
}

TEST_F(RuntimeArithmeticTest, OperandsThatAreNoNumbersAreRefused)
{
    // The text spells a number, but strings are not parsed for arithmetic.
    RuntimeValue text;
    text.m_kind = RUNTIME_C_VALUE_STRING;
    text.m_string = String("12");
    RuntimeValue aggregate;
    aggregate.m_kind = RUNTIME_C_VALUE_NONE;
    aggregate.m_aggregate = std::make_shared<RuntimeSnapshot>();
    RuntimeValue none;
    none.m_kind = RUNTIME_C_VALUE_NONE;
    // The kind says int and the field holds 0; the void type alone must make the value unusable.
    RuntimeValue voidTyped = makeInt(0);
    voidTyped.m_builtinType = kVoid;
    const RuntimeValue* operands[] = {&text, &aggregate, &none, &voidTyped};
    RuntimeValue result;
    // Each operand is tried on the right of an int and on the left of a double, since either side
    // and either kind of arithmetic must refuse it.
    for (const RuntimeValue* operand : operands) {
        resetError();
        EXPECT_FALSE(apply("+", makeInt(1), *operand, result));
        EXPECT_EQ(m_run.error(), "Arithmetic requires numeric operands");
        resetError();
        EXPECT_FALSE(apply("==", *operand, makeDouble(1.0), result));
        EXPECT_EQ(m_run.error(), "Arithmetic requires numeric operands");
    }
    // Pointer operands go to the pointer layer, which checks the object
    // first (no object of id 3 lives here).
    resetError();
    EXPECT_FALSE(apply("+", makePointer(3, makeBasicType(kInt)), makeInt(1), result));
    EXPECT_EQ(m_run.error(), "Pointer refers to storage whose lifetime has ended");
}

TEST_F(RuntimeArithmeticTest, ConversionsWrapIntegersAndRangeCheckFloatingValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2^63 is a power of two and therefore exact in double; the limits of the 64-bit types can be
    // hit without rounding.
    const double twoTo63 = 9223372036854775808.0;
    struct Row {
        RuntimeValue m_value;
        uint32_t m_type;
        bool m_converts;
        int64_t m_expected;
    };
    // The fraction is dropped first and the range is checked afterwards: 2147483647.9 becomes
    // 2147483647, 2147483648.0 is refused, and -0.9 becomes an unsigned 0 while -1.0 is refused.
    // NaN and infinity fit no integer type. Integers wrap instead of being refused: 300 in
    // unsigned char is 300 - 256 = 44. An unsigned int widened to long keeps its value, so
    // 4294967295 does not turn into -1.
    const Row rows[] = {
        {makeDouble(3.9), kInt, true, 3},
        {makeDouble(-3.9), kInt, true, -3},
        {makeDouble(2147483647.9), kInt, true, 2147483647},
        {makeDouble(-2147483648.9), kInt, true, -2147483647LL - 1},
        {makeDouble(2147483648.0), kInt, false, 0},
        {makeDouble(-2147483649.0), kInt, false, 0},
        {makeDouble(1e10), kInt, false, 0},
        {makeDouble(-1.0), kUInt, false, 0},
        {makeDouble(-0.9), kUInt, true, 0},
        {makeDouble(255.5), kUChar, true, 255},
        {makeDouble(256.0), kUChar, false, 0},
        {makeDouble(-128.0), kSChar, true, -128},
        {makeDouble(nan), kInt, false, 0},
        {makeDouble(nan), kULongLong, false, 0},
        {makeDouble(std::numeric_limits<double>::infinity()), kLong, false, 0},
        {makeDouble(twoTo63), kULongLong, true, std::numeric_limits<int64_t>::min()},
        {makeDouble(twoTo63), kLongLong, false, 0},
        {makeDouble(-twoTo63), kLongLong, true, std::numeric_limits<int64_t>::min()},
        {makeDouble(2.0 * twoTo63), kULong, false, 0},
        {makeLongDouble(18446744073709551615.0L), kSizeT, true, -1},
        {makeInt(300), kUChar, true, 44},
        {makeInt(300), kChar, true, 44},
        {makeInt(-1), kUInt, true, 4294967295LL},
        {makeInteger(-1, kUInt), kLong, true, 4294967295LL},
        {makeInteger(-1, kLong), kUShort, true, 65535},
    };
    for (size_t index = 0; index < sizeof(rows) / sizeof(rows[0]); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE("row " + std::to_string(index));
        RuntimeValue converted;
        ASSERT_EQ(row.m_value.convertTo(row.m_type, converted), row.m_converts);
        if (row.m_converts) {
            EXPECT_EQ(converted.m_builtinType, row.m_type);
            // readSigned shows an unsigned 64-bit result by its bits. That is why 2^63 is expected
            // as the smallest int64_t and 2^64 - 1 as -1.
            EXPECT_EQ(readSigned(converted), row.m_expected);
        }
    }

    struct FloatingRow {
        RuntimeValue m_value;
        uint32_t m_type;
        uint32_t m_kind;
        long double m_expected;
    };
    // The expected values are those after rounding to the target. 16777217 needs 25 bits and a
    // float has 24, so it becomes 16777216; 0.1 becomes the nearest float, which is not the double
    // 0.1; 1 + 2^-63 becomes 1 in double.
    const FloatingRow floatingRows[] = {
        {makeInt(3), kFloat, RUNTIME_C_VALUE_DOUBLE, 3.0L},
        {makeInt(16777217), kFloat, RUNTIME_C_VALUE_DOUBLE, 16777216.0L},
        {makeDouble(0.1), kFloat, RUNTIME_C_VALUE_DOUBLE, static_cast<long double>(0.1f)},
        {makeInteger(-1, kULong), kLongDouble,
         RUNTIME_C_VALUE_LONG_DOUBLE, 18446744073709551615.0L},
        {makeLongDouble(1.0L + std::ldexp(1.0L, -63)), kDouble, RUNTIME_C_VALUE_DOUBLE, 1.0L},
        {makeDouble(0.5, kFloat), kDouble, RUNTIME_C_VALUE_DOUBLE, 0.5L},
    };
    for (const FloatingRow& row : floatingRows) {
        RuntimeValue converted;
        ASSERT_TRUE(row.m_value.convertTo(row.m_type, converted));
        EXPECT_EQ(converted.m_kind, row.m_kind);
        EXPECT_EQ(converted.m_builtinType, row.m_type);
        // The kind chooses the field to read; going through long double loses nothing of a double.
        const long double number = converted.m_kind == RUNTIME_C_VALUE_LONG_DOUBLE
                                       ? converted.m_longDoubleValue
                                       : static_cast<long double>(converted.m_doubleValue);
        EXPECT_EQ(number, row.m_expected);
    }

    // No numbers, no arithmetic targets; the source stays as it was.
    RuntimeValue converted;
    EXPECT_FALSE(makePointer(0, makeBasicType(kInt)).convertTo(7, converted));
    EXPECT_FALSE(makeInt(1).convertTo(kVoid, converted));
    EXPECT_FALSE(makeInt(1).convertTo(kNone, converted));
    RuntimeValue value = makeDouble(2.5);
    ASSERT_TRUE(value.convertTo(kInt, converted));
    EXPECT_EQ(value.m_doubleValue, 2.5);
    // Source and destination are the same object here. The conversion has to take 2.5 out before
    // it writes the new kind and number, or it would read its own output.
    ASSERT_TRUE(value.convertTo(kInt, value));
    EXPECT_EQ(value.m_intValue, 2);
}

TEST_F(RuntimeArithmeticTest, ArithmeticStoresConvertAndGiveTheStoredValue)
{
    // The cell is a template for the row; the loop stores into a copy.
    struct Row {
        RuntimeScalarCell m_cell;
        RuntimeValue m_value;
        int64_t m_expected;
    };
    // A store converts like convertTo and then, for a bit-field, cuts to the width. 5 is 101 in
    // three bits; the signed field reads the top bit as the sign and gives 5 - 8 = -3, the
    // unsigned one stays 5. 9 is 1001 and leaves 001. One signed bit holds 0 or -1. -9.5 is cut to
    // -9, whose low four bits are 0111, so 7 is kept.
    const Row rows[] = {
        {makeCell(kInt), makeDouble(3.9), 3},
        {makeCell(kInt), makeDouble(-3.9), -3},
        {makeCell(kChar), makeInt(300), 44},
        {makeCell(kUChar), makeInt(300), 44},
        {makeCell(kUInt), makeInt(-1), 4294967295LL},
        {makeCell(kLongLong), makeInteger(-1, kUInt),
         4294967295LL},
        // Bit-fields keep their low bits, sign-extended when signed.
        {makeCell(kInt, 3), makeInt(5), -3},
        {makeCell(kUInt, 3, 1), makeInt(5), 5},
        {makeCell(kInt, 3), makeInt(9), 1},
        {makeCell(kUInt, 3, 1), makeInt(9), 1},
        {makeCell(kInt, 3), makeInt(-1), -1},
        {makeCell(kInt, 1), makeInt(1), -1},
        {makeCell(kUInt, 3, 1), makeInt(-1), 7},
        {makeCell(kInt, 32), makeInteger(2147483648LL, kUInt),
         -2147483647LL - 1},
        {makeCell(kUInt, 32, 1), makeInt(-1), 4294967295LL},
        {makeCell(kLong, 4), makeDouble(-9.5), 7},
    };
    for (size_t index = 0; index < sizeof(rows) / sizeof(rows[0]); ++index) {
        SCOPED_TRACE("row " + std::to_string(index));
        RuntimeScalarCell cell = rows[index].m_cell;
        RuntimeValue stored;
        ASSERT_TRUE(m_run.m_context.storeScalar(cell, rows[index].m_value, &stored)) << m_run.error();
        EXPECT_TRUE(cell.m_isInitialised);
        // What comes back is the value after conversion and cutting, as a C assignment yields it,
        // not the operand that was passed in.
        EXPECT_EQ(readSigned(stored), rows[index].m_expected);
        // Int cells also keep the number in m_intValue; it must follow the cut value, for instance
        // -3 and not 5.
        if (cell.m_builtinType == kInt) {
            EXPECT_EQ(cell.m_intValue, rows[index].m_expected);
        }
    }

    RuntimeScalarCell floatCell = makeCell(kFloat);
    ASSERT_TRUE(m_run.m_context.storeScalar(floatCell, makeDouble(0.1), nullptr));
    // The field is a long double, but a float cell must round to float before filling it;
    // otherwise a later read would give more digits than the type has.
    EXPECT_EQ(floatCell.m_floatingValue, static_cast<long double>(0.1f));
    RuntimeScalarCell longDoubleCell = makeCell(kLongDouble);
    ASSERT_TRUE(m_run.m_context.storeScalar(longDoubleCell, makeInteger(-1, kULong),
                                            nullptr));
    EXPECT_EQ(longDoubleCell.m_floatingValue, 18446744073709551615.0L);
    EXPECT_TRUE(longDoubleCell.m_isInitialised);
}

TEST_F(RuntimeArithmeticTest, RefusedArithmeticStoresLeaveTheCellUnchanged)
{
    const std::shared_ptr<RuntimeType> intType = makeBasicType(kInt);
    struct Row {
        uint32_t m_type;
        RuntimeValue m_value;
    };
    // Three numbers that do not fit and two values that are no numbers at all, a null data pointer
    // and a null function. All five get the same message, the last two because the cell is neither
    // kind of pointer.
    const Row rows[] = {
        {kInt, makeDouble(1e10)},
        {kUInt, makeDouble(-1.0)},
        {kChar, makeDouble(std::numeric_limits<double>::quiet_NaN())},
        {kDouble, makePointer(0, intType)},
        {kInt, makeFunction(nullptr, makeSignature(kInt))},
    };
    for (const Row& row : rows) {
        resetError();
        RuntimeScalarCell cell = makeCell(row.m_type);
        // A mark in both integer fields: a store that writes before it has finished checking would
        // destroy one of them.
        cell.m_integerBits = 5;
        cell.m_intValue = 5;
        EXPECT_FALSE(m_run.m_context.storeScalar(cell, row.m_value, nullptr));
        EXPECT_EQ(m_run.error(), "Numeric value is not representable in the destination type");
        EXPECT_FALSE(cell.m_isInitialised);
        EXPECT_EQ(cell.m_integerBits, 5u);
        EXPECT_EQ(cell.m_intValue, 5);
    }
}

TEST_F(RuntimeArithmeticTest, DataPointerStoresTakeNullConstantsAndCompatiblePointers)
{
    const std::shared_ptr<RuntimeType> intType = makeBasicType(kInt);
    const std::shared_ptr<RuntimeType> constIntType = makeBasicType(kInt, 1);
    const std::shared_ptr<RuntimeType> doubleType = makeBasicType(kDouble);
    const std::shared_ptr<RuntimeType> voidType = makeBasicType(kVoid);

    // Any integer 0 is a null pointer constant.
    const RuntimeValue zeros[] = {makeInt(0), makeInteger(0, kULong),
                                  makeInteger(0, kChar)};
    for (const RuntimeValue& zero : zeros) {
        RuntimeScalarCell cell = makePointerCell(constIntType);
        // Fields of an earlier pointer, set by hand. Storing null has to reset id, index and
        // element flag together; a leftover index would make a null pointer that looks moved.
        cell.m_pointer.m_objectId = 9;
        cell.m_pointer.m_index = 2;
        cell.m_pointer.m_isElementPointer = 1;
        ASSERT_TRUE(m_run.m_context.storeScalar(cell, zero, nullptr)) << m_run.error();
        EXPECT_TRUE(cell.m_isInitialised);
        EXPECT_EQ(cell.m_pointer.m_objectId, 0u);
        EXPECT_EQ(cell.m_pointer.m_index, 0u);
        EXPECT_FALSE(cell.m_pointer.m_isElementPointer);
        // The null pointer takes the cell's declared pointee type, and its const flag follows from
        // that type.
        EXPECT_EQ(cell.m_pointer.m_pointeeType, constIntType);
        EXPECT_TRUE(cell.m_pointer.m_isConst);
    }

    struct Row {
        std::shared_ptr<RuntimeType> m_declared;
        RuntimeValue m_value;
        const char* m_error;
    };
    // A void cell takes any data pointer, and const on the pointee does not matter for
    // compatibility. For a pointer that is not null another pointee type is refused, and so is a
    // missing one. A double 0.0 is no null pointer constant. No object 4 is created in this test:
    // what these rows compare is types.
    const Row rows[] = {
        {intType, makePointer(4, intType), nullptr},
        {intType, makePointer(4, constIntType), nullptr},
        {voidType, makePointer(4, doubleType), nullptr},
        // A null pointer of any pointee passes.
        {intType, makePointer(0, doubleType), nullptr},
        {intType, makePointer(4, doubleType), "Incompatible pointer types"},
        {intType, makePointer(4, nullptr), "Incompatible pointer types"},
        {intType, makeInt(1), "Expected a compatible pointer or null pointer constant"},
        {intType, makeDouble(0.0), "Expected a compatible pointer or null pointer constant"},
        {intType, makeFunction(nullptr, makeSignature(kInt)),
         "Expected a compatible pointer or null pointer constant"},
    };
    for (size_t index = 0; index < sizeof(rows) / sizeof(rows[0]); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE("row " + std::to_string(index));
        resetError();
        RuntimeScalarCell cell = makePointerCell(row.m_declared);
        const bool_t stored = m_run.m_context.storeScalar(cell, row.m_value, nullptr);
        if (row.m_error != nullptr) {
            EXPECT_FALSE(stored);
            EXPECT_EQ(m_run.error(), row.m_error);
            EXPECT_FALSE(cell.m_isInitialised);
            // A refused store leaves the cell as it was made, still null and uninitialised.
            EXPECT_EQ(cell.m_pointer.m_objectId, 0u);
            continue;
        }
        ASSERT_TRUE(stored) << m_run.error();
        EXPECT_EQ(cell.m_pointer.m_objectId, row.m_value.m_pointer.m_objectId);
        // The stored pointer keeps its own pointee type: a double pointer in a void cell still
        // knows that it points to double.
        EXPECT_EQ(cell.m_pointer.m_pointeeType, row.m_value.m_pointer.m_pointeeType);
    }

    // Const is not enforced here: the stored pointer carries it, so that a
    // later write through it is refused.
    RuntimeScalarCell plain = makePointerCell(intType);
    ASSERT_TRUE(m_run.m_context.storeScalar(plain, makePointer(4, constIntType, 1), nullptr));
    EXPECT_TRUE(plain.m_pointer.m_isConst);
    RuntimeScalarCell toConst = makePointerCell(constIntType);
    ASSERT_TRUE(m_run.m_context.storeScalar(toConst, makePointer(4, intType, 0), nullptr));
    // A cell declared as pointer to const adds the flag even when the pointer came without it.
    EXPECT_TRUE(toConst.m_pointer.m_isConst);
    // The same cell as two stores before. The flag is worked out anew with each store and does not
    // stick from the const pointer.
    ASSERT_TRUE(m_run.m_context.storeScalar(plain, makePointer(4, intType, 0), nullptr));
    EXPECT_FALSE(plain.m_pointer.m_isConst);
}

TEST_F(RuntimeArithmeticTest, PointersIntoTypedHeapBlocksTakeTheBlockElementType)
{
    const std::shared_ptr<RuntimeType> intType = makeBasicType(kInt);
    const std::shared_ptr<RuntimeType> doubleType = makeBasicType(kDouble);
    const std::shared_ptr<RuntimeType> voidType = makeBasicType(kVoid);
    // Block 7 already has a type: an array of two doubles, 16 bytes.
    RuntimeHeapBlock typed;
    typed.m_object.m_type.m_kind = RUNTIME_TYPE_KIND_ARRAY;
    typed.m_object.m_type.m_elementType = doubleType;
    typed.m_object.m_type.m_elementCount = 2;
    typed.m_byteSize = 16;
    m_run.m_context.m_heapBlocks.insert(7, typed);
    // Block 8 has the same size but no element type and no children yet.
    RuntimeHeapBlock untyped;
    untyped.m_object.m_isArray = 1;
    untyped.m_object.m_addressId = 8;
    untyped.m_byteSize = 16;
    m_run.m_context.m_heapBlocks.insert(8, untyped);

    RuntimePointer pointer;
    pointer.m_objectId = 7;
    pointer.m_pointeeType = voidType;
    ASSERT_TRUE(m_run.m_context.checkPointerConversion(pointer, *doubleType)) << m_run.error();
    // The conversion changes its argument: the void pointee is replaced by the block's element
    // type. The comparison is of shared pointers, so it must be the very same type object.
    EXPECT_EQ(pointer.m_pointeeType, doubleType);

    // Set back to void, since the call above has replaced it. A block of doubles does not become
    // ints by way of a void pointer.
    pointer.m_pointeeType = voidType;
    EXPECT_FALSE(m_run.m_context.checkPointerConversion(pointer, *intType));
    EXPECT_EQ(m_run.error(), "Incompatible pointer types");

    // A void destination takes the pointer as it is.
    resetError();
    pointer.m_pointeeType = intType;
    ASSERT_TRUE(m_run.m_context.checkPointerConversion(pointer, *voidType));
    EXPECT_EQ(pointer.m_pointeeType, intType);

    // An untyped block takes the type of its first use.
    RuntimeScalarCell cell = makePointerCell(intType);
    // The cell's int type reaches the block through the store: 16 bytes are split into four int
    // elements.
    ASSERT_TRUE(m_run.m_context.storeScalar(cell, makePointer(8, voidType), nullptr)) << m_run.error();
    const RuntimeVariable& storage = m_run.m_context.m_heapBlocks.find(8)->m_second.m_object;
    EXPECT_EQ(storage.m_children.getSize(), 4u);
    // The pointer shares the type object of the block instead of holding an equal one of its own.
    EXPECT_EQ(cell.m_pointer.m_pointeeType, storage.m_type.m_elementType);
    EXPECT_TRUE(cell.m_isInitialised);
}

TEST_F(RuntimeArithmeticTest, FunctionPointerStoresCheckSignatures)
{
    const String mainName("main");
    const std::shared_ptr<RuntimeFunctionSignature> intSignature = makeSignature(kInt);
    const std::shared_ptr<RuntimeFunctionSignature> sameSignature = makeSignature(kInt);
    const std::shared_ptr<RuntimeFunctionSignature> doubleSignature = makeSignature(kDouble);
    RuntimeScalarCell cell;
    // A declared signature makes this a function pointer cell; m_isPointer is not set, that being
    // for data pointers.
    cell.m_declaredSignature = intSignature;

    RuntimeValue read;
    ASSERT_TRUE(m_run.m_context.storeScalar(cell, makeFunction(&mainName, sameSignature), &read)) << m_run.error();
    EXPECT_TRUE(cell.m_isInitialised);
    // The address of the name is stored, so the String must live as long as the cell uses it.
    EXPECT_EQ(cell.m_functionName, &mainName);
    // The signature of the function is kept beside the declared one. The two are different objects
    // here, which shows that neither replaces the other.
    EXPECT_EQ(cell.m_functionSignature, sameSignature);
    EXPECT_EQ(cell.m_declaredSignature, intSignature);
    EXPECT_EQ(read.m_functionName, &mainName);

    struct Row {
        RuntimeValue m_value;
        const char* m_error;
    };
    // As with data pointers, only an integer 0 counts as a null constant; a null data pointer and
    // 0.0 do not. The first row is a function, so it gets the message about types instead.
    const Row refused[] = {
        {makeFunction(&mainName, doubleSignature), "Incompatible function pointer types"},
        {makeInt(1), "Expected a compatible function pointer or null pointer constant"},
        {makeDouble(0.0), "Expected a compatible function pointer or null pointer constant"},
        {makePointer(0, makeBasicType(kInt)),
         "Expected a compatible function pointer or null pointer constant"},
    };
    for (const Row& row : refused) {
        resetError();
        EXPECT_FALSE(m_run.m_context.storeScalar(cell, row.m_value, nullptr));
        EXPECT_EQ(m_run.error(), row.m_error);
        // The function stored before the loop is still there after each refusal.
        EXPECT_EQ(cell.m_functionName, &mainName);
    }

    ASSERT_TRUE(m_run.m_context.storeScalar(cell, makeInteger(0, kLong), nullptr));
    EXPECT_EQ(cell.m_functionName, nullptr);
    EXPECT_EQ(cell.m_functionSignature, nullptr);
    // A null store clears the name and the actual signature but must keep the declared one,
    // against which the next store is checked.
    EXPECT_EQ(cell.m_declaredSignature, intSignature);
}

// A struct or union object of int members built in place, with its
// children linked to it.
void buildAggregate(RuntimeVariable& p_object, uint64_t p_aggregateId, size_t p_memberCount, bool_t p_isUnion)
{
    // The id of the definition goes into the cell and into the type; it is what tells one struct
    // from another with the same members.
    p_object.m_cell.m_aggregateId = p_aggregateId;
    p_object.m_type.m_aggregateId = p_aggregateId;
    p_object.m_isUnion = p_isUnion;
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(p_object.m_children.resize(p_memberCount));
    for (size_t index = 0; index < p_memberCount; ++index) {
        RuntimeVariable& member = p_object.m_children.m_data[index];
        // The member keeps the address of its parent, so the object must stay where it is. A
        // nested object is built after the outer one has its members, as resizing afterwards could
        // move it.
        member.m_parent = &p_object;
        member.m_indexInParent = index;
    }
}

// The struct or union value of an object, copied by hand.
std::shared_ptr<RuntimeSnapshot> snapshotOf(const RuntimeVariable& p_object)
{
    // A snapshot has the cells, the active member and the array mark but no parent links, so it
    // stays usable when the object is gone.
    std::shared_ptr<RuntimeSnapshot> snapshot = std::make_shared<RuntimeSnapshot>();
    snapshot->m_cell = p_object.m_cell;
    snapshot->m_activeMember = p_object.m_activeMember;
    snapshot->m_isArray = p_object.m_isArray;
    snapshot->m_children.resize(p_object.m_children.getSize());
    for (size_t index = 0; index < p_object.m_children.getSize(); ++index) {
        // One call for each member, as deep as the nesting goes; the result is copied into the
        // parent, which then holds it by value.
        snapshot->m_children.m_data[index] = *snapshotOf(p_object.m_children.m_data[index]);
    }
    return snapshot;
}

TEST_F(RuntimeArithmeticTest, AssignmentActivatesUnionMembersAndResetsOnlyOnAChange)
{
    // union { int a; struct { int x; int y; } s; }
    RuntimeVariable object;
    buildAggregate(object, 4, 2, 1);
    // These references stay good because the members of object are not resized again; the next
    // build gives s its own members.
    RuntimeVariable& a = object.m_children.m_data[0];
    RuntimeVariable& s = object.m_children.m_data[1];
    buildAggregate(s, 5, 2, 0);
    RuntimeVariable& x = s.m_children.m_data[0];
    RuntimeVariable& y = s.m_children.m_data[1];

    RuntimeValue stored;
    ASSERT_TRUE(m_run.m_context.assignObject(a, makeInt(1), &stored)) << m_run.error();
    EXPECT_EQ(stored.m_intValue, 1);
    EXPECT_EQ(object.m_activeMember, 0);
    EXPECT_TRUE(a.m_cell.m_isInitialised);

    // x lies two levels below the union. The member to activate is s, which holds x, so the active
    // index becomes 1 although x has index 0 in its own struct.
    ASSERT_TRUE(m_run.m_context.assignObject(x, makeInt(2), nullptr)) << m_run.error();
    // a keeps its record; reads refuse it as inactive.
    EXPECT_EQ(object.m_activeMember, 1);
    // A reset on every store would wipe x here. It must happen only when the active member
    // changes.
    ASSERT_TRUE(m_run.m_context.assignObject(y, makeInt(3), nullptr)) << m_run.error();
    // s was already active: x keeps its value.
    EXPECT_TRUE(x.m_cell.m_isInitialised);
    EXPECT_EQ(x.m_cell.m_intValue, 2);
    EXPECT_EQ(y.m_cell.m_intValue, 3);

    // A refused store has still activated its member.
    EXPECT_FALSE(m_run.m_context.assignObject(a, makeDouble(1e10), nullptr));
    EXPECT_EQ(m_run.error(), "Numeric value is not representable in the destination type");
    EXPECT_EQ(object.m_activeMember, 0);
    // Changing back from s to a reset a's cell before the value was checked, so the 1 stored at
    // the start is gone too. This differs from a plain cell, which a refused store leaves as it
    // was.
    EXPECT_FALSE(a.m_cell.m_isInitialised);
}

TEST_F(RuntimeArithmeticTest, StructAssignmentCopiesSameDefinitionValuesOnly)
{
    RuntimeVariable source;
    buildAggregate(source, 3, 2, 0);
    source.m_children.m_data[0].m_cell.m_isInitialised = 1;
    // The number is set in m_intValue and in m_integerBits, as an int cell holds it in both.
    source.m_children.m_data[0].m_cell.m_intValue = 42;
    source.m_children.m_data[0].m_cell.m_integerBits = 42;
    RuntimeVariable target;
    buildAggregate(target, 3, 2, 0);
    // The second member starts with a value, so that the copy of an uninitialised one can be seen
    // to take it away.
    target.m_children.m_data[1].m_cell.m_isInitialised = 1;
    target.m_children.m_data[1].m_cell.m_intValue = 7;

    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_NONE;
    value.m_aggregate = snapshotOf(source);
    RuntimeValue stored;
    ASSERT_TRUE(m_run.m_context.assignObject(target, value, &stored)) << m_run.error();
    // The value handed back shares the snapshot that was passed in; it is not copied again.
    EXPECT_EQ(stored.m_aggregate, value.m_aggregate);
    EXPECT_TRUE(target.m_children.m_data[0].m_cell.m_isInitialised);
    EXPECT_EQ(target.m_children.m_data[0].m_cell.m_intValue, 42);
    // An uninitialised member is copied as uninitialised.
    EXPECT_FALSE(target.m_children.m_data[1].m_cell.m_isInitialised);

    // Two int members like the source but id 6 instead of 3: the same shape does not make the
    // types compatible.
    RuntimeVariable sameMembersOtherTag;
    buildAggregate(sameMembersOtherTag, 6, 2, 0);
    RuntimeValue otherTag;
    otherTag.m_kind = RUNTIME_C_VALUE_NONE;
    otherTag.m_aggregate = snapshotOf(sameMembersOtherTag);
    RuntimeValue arrayValue = value;
    // Copying the value above copied only the shared pointer. A snapshot of its own is needed
    // before the array mark is set, or value would change with it; the same goes for the shortened
    // one below.
    arrayValue.m_aggregate = snapshotOf(source);
    arrayValue.m_aggregate->m_isArray = 1;
    RuntimeValue shortValue = value;
    shortValue.m_aggregate = snapshotOf(source);
    shortValue.m_aggregate->m_children.resize(1);
    const RuntimeValue refused[] = {otherTag, arrayValue, shortValue, makeInt(0)};
    for (const RuntimeValue& wrong : refused) {
        resetError();
        // Set again for each case, so that a wrong copy made in one does not make the next fail as
        // well.
        target.m_children.m_data[0].m_cell.m_intValue = 42;
        EXPECT_FALSE(m_run.m_context.assignObject(target, wrong, nullptr));
        EXPECT_EQ(m_run.error(), "Assignment requires a compatible struct or union value");
        EXPECT_EQ(target.m_children.m_data[0].m_cell.m_intValue, 42);
    }

    // Arrays take initializer lists only.
    resetError();
    // The array has no element at all; the refusal comes from m_isArray and not from the value or
    // a size.
    RuntimeVariable array;
    array.m_isArray = 1;
    EXPECT_FALSE(m_run.m_context.assignObject(array, makeInt(1), nullptr));
    EXPECT_EQ(m_run.error(), "Array value requires an initializer list");
}

}  // namespace test_runtime_arithmetic

namespace test_runtime_arithmetic {

// What an operation gave: its answer, diagnostic and every field of the
// value, in text.
std::string describeValue(const RuntimeValue& p_value)
{
    // The number fields are printed whatever the kind is, so a shortcut that leaves something else
    // in a field its result does not use is noticed as well.
    return "kind " + std::to_string(p_value.m_kind) + " type " + std::to_string(p_value.m_builtinType) + " int " +
           std::to_string(p_value.m_intValue) + " long " + std::to_string(p_value.m_longValue) + " ulong " +
           std::to_string(p_value.m_unsignedLongValue) + " double " + std::to_string(p_value.m_doubleValue) +
           " long double " + std::to_string(static_cast<double>(p_value.m_longDoubleValue)) + " pointer " +
           std::to_string(p_value.m_isPointer) + " object " + std::to_string(p_value.m_pointer.m_objectId);
}

std::string describeCell(const RuntimeScalarCell& p_cell)
{
    // The raw bits and the int copy are printed side by side, to catch a store that updates one
    // and forgets the other.
    return "bits " + std::to_string(p_cell.m_integerBits) + " int " + std::to_string(p_cell.m_intValue) +
           " floating " + std::to_string(static_cast<double>(p_cell.m_floatingValue)) + " initialised " +
           std::to_string(p_cell.m_isInitialised);
}

// Inherits the builders' fixture and adds a way to run one action twice, with the context's
// m_takeShortcuts on and off, and compare the outcomes as text.
class RuntimeShortcutTest : public RuntimeArithmeticTest {
protected:
    // The outcome of p_action with the shortcuts on or off.
    template <typename Action>
    std::string outcome(bool_t p_shortcuts, Action p_action)
    {
        // The order matters: the error is cleared before the action and read after it, so the text
        // holds the diagnostic of this run. The switch is set back to 1 before returning, so the
        // next action starts with the shortcuts on.
        resetError();
        m_run.m_context.m_takeShortcuts = p_shortcuts;
        const std::string text = p_action();
        m_run.m_context.m_takeShortcuts = 1;
        return text + " error '" + m_run.error() + "'";
    }
};

TEST_F(RuntimeShortcutTest, IntShortcutsGiveWhatTheGeneralPathsGive)
{
    const int32_t intMin = std::numeric_limits<int32_t>::min();
    const int32_t intMax = std::numeric_limits<int32_t>::max();
    // Values at the edges of the int paths: 31 and 32 on both sides of the shift limit, the
    // smallest int with -1 for division, and 46341, whose square 2147488281 is just above the
    // largest int. The other types and the pointer must make a shortcut step aside.
    const RuntimeValue values[] = {
        makeInt(0),           makeInt(1),          makeInt(-1),          makeInt(7),
        makeInt(-7),          makeInt(31),         makeInt(32),          makeInt(intMin),
        makeInt(intMax),      makeInt(46341),      RuntimeValue(5),      makeInteger(-1, kChar),
        makeInteger(200, kUChar), makeInteger(-3, kSChar), makeInteger(-30000, kShort), makeInteger(65535, kUShort),
        makeInteger(-1, kUInt), makeInteger(-5, kLong), makeInteger(9, kULong), makeDouble(2.5),
        makePointer(0, makeBasicType(kInt)),
    };
    // The last three are here for telling names apart: && begins like &, += like +, and = is the
    // start of ==. A shortcut that looks at the first character alone would give another outcome
    // than the general path.
    const char* const operators[] = {"+", "-", "*", "/", "%", "<<", ">>", "&", "|",
                                     "^", "<", "<=", ">", ">=", "==", "!=", "&&", "=", "+="};
    for (const char* op : operators) {
        // Each operator meets each ordered pair of the 21 values, 19 * 21 * 21 = 8379
        // combinations.
        for (const RuntimeValue& left : values) {
            for (const RuntimeValue& right : values) {
                SCOPED_TRACE(std::string(op) + " on " + describeValue(left) + " and " + describeValue(right));
                // This local name hides the fixture's method of the same name. The result is new
                // in each run and is described after a refusal too, so both paths must leave the
                // same there.
                const auto apply = [&]() {
                    RuntimeValue result;
                    const bool_t done = m_run.m_context.applyBinaryOperator(String(op), left, right, result);
                    return std::to_string(done) + " " + describeValue(result);
                };
                // The run without shortcuts gives the expected text; the general path is the
                // reference.
                EXPECT_EQ(outcome(1, apply), outcome(0, apply));
            }
        }
    }

    // All integer types, a signed and an unsigned bit-field, both floating types kept in a double
    // value, void, which takes no number, and a data pointer, where only the zeros and the null
    // pointer are of use.
    const RuntimeScalarCell cells[] = {
        makeCell(kChar),  makeCell(kSChar), makeCell(kUChar),   makeCell(kShort),    makeCell(kUShort),
        makeCell(kInt),   makeCell(kUInt),  makeCell(kLong),    makeCell(kULong),    makeCell(kLongLong),
        makeCell(kULongLong), makeCell(kSizeT), makeCell(kInt, 3), makeCell(kUInt, 3, 1), makeCell(kFloat),
        makeCell(kDouble), makeCell(kVoid), makePointerCell(makeBasicType(kInt)),
    };
    for (const RuntimeScalarCell& model : cells) {
        for (const RuntimeValue& value : values) {
            SCOPED_TRACE("store of " + describeValue(value) + " into type " + std::to_string(model.m_builtinType) +
                         " width " + std::to_string(model.m_bitWidth));
            const auto store = [&]() {
                // Both runs must start from the same cell, so the store works on a copy and the
                // model stays unwritten.
                RuntimeScalarCell cell = model;
                RuntimeValue stored;
                const bool_t done = m_run.m_context.storeScalar(cell, value, &stored);
                RuntimeValue read;
                // Read back even when the store was refused; the cell is then uninitialised, and
                // that answer is compared as well.
                const bool_t readBack = m_run.m_context.readScalar(cell, read);
                return std::to_string(done) + " " + describeCell(cell) + " stored " + describeValue(stored) +
                       " read " + std::to_string(readBack) + " " + describeValue(read);
            };
            EXPECT_EQ(outcome(1, store), outcome(0, store));
        }
        // A cell never written.
        SCOPED_TRACE("read of an uninitialised cell of type " + std::to_string(model.m_builtinType));
        // Reads the model itself, which the stores above left alone because they wrote to copies.
        const auto read = [&]() {
            RuntimeValue value;
            const bool_t done = m_run.m_context.readScalar(model, value);
            return std::to_string(done) + " " + describeValue(value);
        };
        EXPECT_EQ(outcome(1, read), outcome(0, read));
    }
}

}  // namespace test_runtime_arithmetic
