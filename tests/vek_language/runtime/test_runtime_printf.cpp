// printf of the C script runtime: conversions against the C library's own
// formatting of the same conversion, the refused arguments, flags and
// modifiers, the limits, %s through character buffers, and the output.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_printf.h"
#include "vek_language/runtime/vek_test_runtime.h"

namespace vek_test {

namespace runtime_printf_test {

using vek::RuntimeType;
using vek::RuntimeValue;
using vek::RuntimeVariable;

// Builds a script integer whose type is chosen apart from its value. This lets a test hand printf
// an argument whose type disagrees with the conversion, such as 4294967295 as an unsigned int for
// %d, which is expected to print -1.
RuntimeValue integer(int64_t p_value, uint32_t p_type = vek::VEK_ANSI_C_BUILTIN_TYPE_INT)
{
    // The cast keeps the two's complement bits, so -1 is passed on as 18446744073709551615 and the
    // type says how to read them.
    return RuntimeValue::fromInteger(vek::vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(p_value), p_type));
}

// Passing the float type changes m_builtinType alone. The kind stays double and the value is held
// in m_doubleValue, so a float argument looks like a double that remembers its declared type.
RuntimeValue real(double p_value, uint32_t p_type = vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE)
{
    RuntimeValue value;
    value.m_kind = vek::RUNTIME_C_VALUE_DOUBLE;
    value.m_doubleValue = p_value;
    value.m_builtinType = p_type;
    return value;
}

// Long double has its own kind and its own value field. That difference is what the %Lf and %f
// rows below rely on when they expect a mismatch to be refused.
RuntimeValue longReal(long double p_value)
{
    RuntimeValue value;
    value.m_kind = vek::RUNTIME_C_VALUE_LONG_DOUBLE;
    value.m_longDoubleValue = p_value;
    value.m_builtinType = vek::VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE;
    return value;
}

// A string value held directly in m_string, in contrast to charBuffer, where printf has to read
// the characters out of a script array.
RuntimeValue text(const std::string& p_text)
{
    RuntimeValue value;
    value.m_kind = vek::RUNTIME_C_VALUE_STRING;
    value.m_string.assign(p_text.data(), p_text.size());
    return value;
}

// The element type sits behind a shared pointer, so the array type stays valid after the local
// character type goes out of scope.
RuntimeType charArray(uint64_t p_count)
{
    RuntimeType character;
    character.m_builtinType = vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR;
    RuntimeType array;
    array.m_kind = vek::RUNTIME_TYPE_KIND_ARRAY;
    array.m_elementType = std::make_shared<RuntimeType>(character);
    array.m_elementCount = p_count;
    return array;
}

// Output callback that appends to the std::string given as user data, which must outlive the
// calls. Appending by length rather than up to a terminator keeps a zero byte written by %c.
// Returning 1 reports success.
bool_t collectOutput(void* p_userData, const vek::String& p_text)
{
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

// Returning 0 reports a failed write, which printf is expected to turn into a result of -1.
bool_t refuseOutput(void*, const vek::String&) { return 0; }

// Formats with the host's C library to get the expected text. The arguments must match the format
// as in a real snprintf call, and the text must stay below 512 bytes, because snprintf returns the
// full length even when it truncates and that length is used to copy from the buffer.
template <typename... T>
std::string cFormat(const char* p_format, T... p_values)
{
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof(buffer), p_format, p_values...);
    return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

// Each test gets a context whose output lands in m_output. Neither m_output nor the context's
// error is reset by print, so a test making several calls clears what it wants to check again.
class RuntimePrintfTest : public RuntimeContextFixture {
protected:
    void SetUp() override
    {
        m_run.m_context.m_outputCallback = collectOutput;
        m_run.m_context.m_outputUserData = &m_output;
    }

    // printf with a string value as its format; the call's int result.
    bool print(const std::string& p_format, const std::vector<RuntimeValue>& p_arguments, int32_t* p_result = nullptr)
    {
        // The runtime takes the format as argument 0 and the values to convert after it, in order.
        vek::Array<RuntimeValue> arguments;
        arguments.pushBack(text(p_format));
        for (const RuntimeValue& argument : p_arguments) {
            arguments.pushBack(argument);
        }
        RuntimeValue result;
        const bool ok = vek::vek_callRuntimePrintf(m_run.m_context, arguments, result);
        // On refusal *p_result is left as the caller set it, so a result is meaningful only after
        // print returned true.
        if (ok && p_result != nullptr) {
            EXPECT_EQ(result.m_kind, vek::RUNTIME_C_VALUE_INT);
            *p_result = result.m_intValue;
        }
        return ok;
    }

    // A char array holding the bytes, every one initialised.
    RuntimeValue charBuffer(RuntimeVariable& p_array, const std::string& p_bytes, uint64_t p_count)
    {
        // The object has to be created from its type first, since the loop below writes into the
        // children this gives it.
        EXPECT_TRUE(m_run.m_context.createScriptObject(p_array, charArray(p_count), 0)) << m_run.error();
        p_array.resetStorage(1);
        // Copying stops at the shorter of the two lengths. Nothing adds a terminator, so a caller
        // wanting one includes it in p_bytes.
        for (size_t i = 0; i < p_bytes.size() && i < p_count; ++i) {
            // Going through unsigned char stops a byte above 127 from being sign-extended into the
            // wider integer field.
            p_array.m_children.getData()[i].m_cell.m_integerBits = static_cast<unsigned char>(p_bytes[i]);
        }
        RuntimeValue pointer;
        // Reading the array object gives the value a script would pass for it. It refers to
        // p_array's storage, so the array must stay alive, and later changes to its cells are seen
        // by printf.
        EXPECT_TRUE(m_run.m_context.readObject(p_array, pointer, 0)) << m_run.error();
        return pointer;
    }

    std::string m_output;
};

// One accepted call: the format, its arguments after the format, and the exact output.
struct AcceptedCase {
    const char* m_format;
    std::vector<RuntimeValue> m_arguments;
    std::string m_expected;
};

// Expected texts come from cFormat where the host can format the same value, and are spelled out
// where the script type has no direct counterpart in the call.
TEST_F(RuntimePrintfTest, ConversionsPrintAsTheCLibrary)
{
    const unsigned long long big = 18446744073709551615ull;
    // Some rows rest on finer C rules. In %08.3d the precision cancels the zero flag, giving 042
    // padded with spaces; %hd narrows 70000 to 4464, which is 70000 - 65536; %.0f of 2.5 depends
    // on the host's rounding of ties. The %ld row needs a host long of 64 bits.
    const std::vector<AcceptedCase> cases = {
        {"[%5.2f]", {real(3.14159)}, cFormat("[%5.2f]", 3.14159)},
        {"[%d]", {integer(INT_MIN)}, cFormat("[%d]", INT_MIN)},
        {"[%i]", {integer(-7, vek::VEK_ANSI_C_BUILTIN_TYPE_SHORT)}, "[-7]"},
        {"[%u]", {integer(-1)}, cFormat("[%u]", 4294967295u)},
        {"[%d]", {integer(4294967295ll, vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT)}, "[-1]"},
        {"[%08.3d]", {integer(42)}, cFormat("[%08.3d]", 42)},
        {"[%#x]", {integer(255)}, cFormat("[%#x]", 255u)},
        {"[%#o]", {integer(8)}, cFormat("[%#o]", 8u)},
        {"[%-6X]", {integer(48879)}, cFormat("[%-6X]", 48879u)},
        {"[%+d|% d]", {integer(5), integer(5)}, cFormat("[%+d|% d]", 5, 5)},
        {"[%ld]", {integer(-5000000000ll, vek::VEK_ANSI_C_BUILTIN_TYPE_LONG)}, cFormat("[%ld]", -5000000000l)},
        {"[%lu]", {integer(7, vek::VEK_ANSI_C_BUILTIN_TYPE_SIZE_T)}, "[7]"},
        {"[%llu]", {integer(-1, vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG)}, cFormat("[%llu]", big)},
        {"[%hd]", {integer(70000)}, cFormat("[%hd]", 70000)},
        {"[%e]", {real(-12345.678)}, cFormat("[%e]", -12345.678)},
        {"[%G]", {real(1e-10)}, cFormat("[%G]", 1e-10)},
        {"[%.0f]", {real(2.5)}, cFormat("[%.0f]", 2.5)},
        {"[%f]", {real(0.1f, vek::VEK_ANSI_C_BUILTIN_TYPE_FLOAT)}, cFormat("[%f]", static_cast<double>(0.1f))},
        {"[%Lf]", {longReal(1.5L)}, cFormat("[%Lf]", 1.5L)},
        {"[%-3c]", {integer('A')}, "[A  ]"},
        {"[%s]", {text("hello")}, "[hello]"},
        {"[%-7.3s]", {text("hello")}, "[hel    ]"},
        {"[%.s]", {text("hello")}, "[]"},
        {"[%c]", {integer('z', vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR)}, "[z]"},
    };
    for (const AcceptedCase& row : cases) {
        // collectOutput appends, so without this each row would also see the text of the rows
        // before it.
        m_output.clear();
        ASSERT_TRUE(print(row.m_format, row.m_arguments)) << row.m_format << ": " << m_run.error();
        EXPECT_EQ(m_output, row.m_expected) << row.m_format;
    }
}

TEST_F(RuntimePrintfTest, WidthAndPrecisionFromArguments)
{
    int32_t result = 0;
    // A star takes its argument before the value it applies to, so five conversions use ten
    // arguments. The width -5 acts as a minus flag with width 5, and the precision -1 counts as no
    // precision, so "whole" is printed in full.
    ASSERT_TRUE(print("[%*d][%-*d][%*d][%.*s][%.*f]",
                      {integer(6), integer(42), integer(4), integer(7), integer(-5), integer(1), integer(-1),
                       text("whole"), integer(2), real(2.0 / 3.0)},
                      &result))
        << m_run.error();
    const std::string expected = cFormat("[%*d][%-*d][%*d][%.*s][%.*f]", 6, 42, 4, 7, -5, 1, -1, "whole", 2, 2.0 / 3.0);
    EXPECT_EQ(m_output, expected);
    // The result counts the written bytes, here 8 + 6 + 7 + 7 + 6 = 34.
    EXPECT_EQ(result, static_cast<int32_t>(expected.size()));

    // The reader on its own: the text it appends and the argument it takes.
    vek::Array<RuntimeValue> arguments;
    arguments.pushBack(integer(-4096));
    // Index of the next unused argument; the star moves it from 0 to 1.
    size_t next = 0;
    vek::String rebuilt("%");
    int32_t value = 0;
    const char* cursor = "*d";
    ASSERT_TRUE(vek::vek_readPrintfWidthOrPrecision(cursor, arguments, next, rebuilt, &value));
    EXPECT_EQ(value, -4096);
    EXPECT_EQ(next, 1u);
    EXPECT_EQ(*cursor, 'd');
    // The star is replaced by the argument's digits, sign included, so the rebuilt conversion no
    // longer needs a separate width argument.
    EXPECT_EQ(std::string(rebuilt.getData()), "%-4096");
    cursor = "4096x";
    ASSERT_TRUE(vek::vek_readPrintfWidthOrPrecision(cursor, arguments, next, rebuilt, &value));
    EXPECT_EQ(value, 4096);
    EXPECT_EQ(*cursor, 'x');
    // With neither digits nor a star the reader still succeeds, gives 0 and appends nothing. The
    // rebuilt text therefore still holds the two earlier numbers run together.
    cursor = "x";
    ASSERT_TRUE(vek::vek_readPrintfWidthOrPrecision(cursor, arguments, next, rebuilt, &value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(std::string(rebuilt.getData()), "%-40964096");
    // 4096 is the largest size accepted, in either direction; one more is refused.
    cursor = "4097";
    EXPECT_FALSE(vek::vek_readPrintfWidthOrPrecision(cursor, arguments, next, rebuilt, &value));
    // The single argument was taken by the first call, so this star has nothing left to read.
    cursor = "*";
    EXPECT_FALSE(vek::vek_readPrintfWidthOrPrecision(cursor, arguments, next, rebuilt, &value));
}

// One refused call and the exact error it must leave in the context.
struct RefusedCase {
    const char* m_format;
    std::vector<RuntimeValue> m_arguments;
    const char* m_message;
};

// Each format begins with plain text, so an empty output proves that nothing is written until the
// whole format has been converted.
TEST_F(RuntimePrintfTest, RefusedConversionsWriteNothing)
{
    const char* invalidD = "Invalid argument, flags or size for printf conversion '%d'";
    const char* invalidU = "Invalid argument, flags or size for printf conversion '%u'";
    const char* invalidF = "Invalid argument, flags or size for printf conversion '%f'";
    const char* incomplete = "Incomplete printf conversion or missing argument";
    // Types must match the length modifier exactly: a long is refused by both %d and %lld. An
    // unknown modifier is reported as the conversion itself, so %hhd names the second h and %zu
    // names z. A missing argument is noticed before an unsupported conversion: %p without
    // arguments is incomplete, with one it is unsupported.
    const std::vector<RefusedCase> cases = {
        {"ok %ld", {integer(1)}, invalidD},
        {"ok %d", {integer(1, vek::VEK_ANSI_C_BUILTIN_TYPE_LONG)}, invalidD},
        {"ok %lld", {integer(1, vek::VEK_ANSI_C_BUILTIN_TYPE_LONG)}, invalidD},
        {"ok %Ld", {integer(1)}, invalidD},
        {"ok %#d", {integer(1)}, invalidD},
        {"ok %d", {real(1.0)}, invalidD},
        {"ok %+u", {integer(1)}, invalidU},
        {"ok % u", {integer(1)}, invalidU},
        {"ok %#u", {integer(1)}, invalidU},
        {"ok %+x", {integer(1)}, "Invalid argument, flags or size for printf conversion '%x'"},
        {"ok %f", {integer(1)}, invalidF},
        {"ok %lf", {real(1.0)}, invalidF},
        {"ok %Lf", {real(1.0)}, invalidF},
        {"ok %f", {longReal(1.0L)}, invalidF},
        {"ok %.1c", {integer('a')}, "Invalid argument, flags or size for printf conversion '%c'"},
        {"ok %0c", {integer('a')}, "Invalid argument, flags or size for printf conversion '%c'"},
        {"ok %c", {real(97.0)}, "Invalid argument, flags or size for printf conversion '%c'"},
        {"ok %05s", {text("a")}, "Invalid argument, flags or size for printf conversion '%s'"},
        {"ok %s", {integer(0)}, "Invalid argument, flags or size for printf conversion '%s'"},
        {"ok %.4096Lf", {longReal(LDBL_MAX)}, invalidF},
        {"ok %p", {integer(0)}, "Unsupported printf conversion '%p'"},
        {"ok %n", {integer(0)}, "Unsupported printf conversion '%n'"},
        {"ok %a", {real(1.0)}, "Unsupported printf conversion '%a'"},
        {"ok %hhd", {integer(1)}, "Unsupported printf conversion '%h'"},
        {"ok %zu", {integer(1)}, "Unsupported printf conversion '%z'"},
        {"ok %", {integer(1)}, incomplete},
        {"ok %5", {integer(1)}, incomplete},
        {"ok %d %d", {integer(1)}, incomplete},
        {"ok %p", {}, incomplete},
        {"ok %000000d", {integer(1)}, "Too many printf flags"},
        {"ok %4097d", {integer(1)}, "Invalid or oversized printf width"},
        {"ok %*d", {integer(4097), integer(1)}, "Invalid or oversized printf width"},
        {"ok %*d", {real(3.0), integer(1)}, "Invalid or oversized printf width"},
        {"ok %.4097d", {integer(1)}, "Invalid or oversized printf precision"},
        {"ok %.*d", {integer(-4097), integer(1)}, "Invalid or oversized printf precision"},
    };
    for (const RefusedCase& row : cases) {
        // A fresh context for each row, so that an error left by one row cannot satisfy the check
        // of the next.
        TestRuntimeContext run;
        std::string output;
        run.m_context.m_outputCallback = collectOutput;
        run.m_context.m_outputUserData = &output;
        vek::Array<RuntimeValue> arguments;
        arguments.pushBack(text(row.m_format));
        for (const RuntimeValue& argument : row.m_arguments) {
            arguments.pushBack(argument);
        }
        RuntimeValue result;
        EXPECT_FALSE(vek::vek_callRuntimePrintf(run.m_context, arguments, result)) << row.m_format;
        EXPECT_EQ(run.error(), row.m_message) << row.m_format;
        EXPECT_EQ(output, "") << row.m_format;
    }
}

TEST_F(RuntimePrintfTest, FormatMustBeACString)
{
    vek::Array<RuntimeValue> arguments;
    RuntimeValue result;
    // With no arguments at all there is no format to read, and this gives the same error as a
    // format of the wrong type.
    EXPECT_FALSE(vek::vek_callRuntimePrintf(m_run.m_context, arguments, result));
    EXPECT_EQ(m_run.error(), "Format must be a C string");

    // The same message is expected twice, so a second context makes sure it comes from the second
    // call.
    TestRuntimeContext run;
    arguments.pushBack(integer(1));
    EXPECT_FALSE(vek::vek_callRuntimePrintf(run.m_context, arguments, result));
    EXPECT_EQ(run.error(), "Format must be a C string");
}

// Unused arguments are dropped whatever their type, and the doubled percent sign takes none: the 3
// still goes to %d.
TEST_F(RuntimePrintfTest, ExtraArgumentsAreIgnoredAndPercentIsDoubled)
{
    int32_t result = 0;
    ASSERT_TRUE(print("100%% of %d", {integer(3), integer(4), text("unused")}, &result)) << m_run.error();
    EXPECT_EQ(m_output, "100% of 3");
    EXPECT_EQ(result, 9);
}

TEST_F(RuntimePrintfTest, CharacterZeroIsWritten)
{
    int32_t result = 0;
    ASSERT_TRUE(print("a%cb", {integer(0)}, &result)) << m_run.error();
    // The explicit length is needed because the std::string constructor would otherwise stop at
    // the zero byte. The result of 3 counts that byte too.
    EXPECT_EQ(m_output, std::string("a\0b", 3));
    EXPECT_EQ(result, 3);
}

TEST_F(RuntimePrintfTest, OutputLimitIsAMillionBytes)
{
    // A large step budget, so that the output limit rather than the steps decides both long calls.
    m_run.m_context.m_stepsLeft = 10000000;
    std::string format;
    std::vector<RuntimeValue> arguments;
    // 250 fields of 4000 bytes make exactly 1000000, the largest output allowed. Each width stays
    // below the 4096 limit on a single field, and numbers up to 249 fit well within it.
    for (int i = 0; i < 250; ++i) {
        format += "%4000d";
        arguments.push_back(integer(i));
    }
    int32_t result = 0;
    ASSERT_TRUE(print(format, arguments, &result)) << m_run.error();
    EXPECT_EQ(result, 1000000);
    EXPECT_EQ(m_output.size(), 1000000u);

    m_output.clear();
    // One literal byte brings the total to 1000001, and the whole output is refused instead of
    // being cut off at the limit.
    format += "x";
    EXPECT_FALSE(print(format, arguments));
    EXPECT_EQ(m_run.error(), "Formatted output exceeds the runtime limit");
    EXPECT_EQ(m_output, "");
}

TEST_F(RuntimePrintfTest, FailedWriteGivesMinusOne)
{
    m_run.m_context.m_outputCallback = refuseOutput;
    int32_t result = 0;
    // A failed write is not a script error: the call itself succeeds, and the script sees -1 as in
    // C.
    ASSERT_TRUE(print("abc", {}, &result)) << m_run.error();
    EXPECT_EQ(result, -1);
}

TEST_F(RuntimePrintfTest, StringsThroughCharacterBuffers)
{
    RuntimeVariable unterminated;
    // The buffer is filled by its three letters and has no terminator.
    const RuntimeValue abc = charBuffer(unterminated, "abc", 3);
    RuntimeVariable terminated;
    // The length of 8 carries the bytes after the zero into the buffer, so the test shows that %s
    // stops at the terminator and not at the end of the array.
    const RuntimeValue hello = charBuffer(terminated, std::string("hello\0xy", 8), 8);
    // A precision that fits the buffer makes a terminator unnecessary: %.3s reads exactly the
    // three bytes there are.
    ASSERT_TRUE(print("[%.3s][%.2s][%s][%8s]", {abc, abc, hello, hello})) << m_run.error();
    EXPECT_EQ(m_output, "[abc][ab][hello][   hello]");

    EXPECT_FALSE(print("%s", {abc}));
    EXPECT_EQ(m_run.error(), "C string has no terminator within its buffer bounds");
    // A precision beyond the buffer does not stand in for a terminator.
    m_run.m_error.clear();
    EXPECT_FALSE(print("%.4s", {abc}));
    EXPECT_EQ(m_run.error(), "C string has no terminator within its buffer bounds");
}

TEST_F(RuntimePrintfTest, StringWithAnUninitialisedByteIsRefused)
{
    RuntimeVariable array;
    const RuntimeValue pointer = charBuffer(array, "abcd", 4);
    // Marks the third byte, the c, as uninitialised after the pointer was taken.
    array.m_children.getData()[2].m_cell.m_isInitialised = 0;
    // Precision 2 reads indexes 0 and 1 and stops short of the marked byte, while precision 3
    // reaches it. Bytes are thus checked as they are read, not for the array as a whole.
    ASSERT_TRUE(print("%.2s", {pointer})) << m_run.error();
    EXPECT_EQ(m_output, "ab");
    EXPECT_FALSE(print("%.3s", {pointer}));
    EXPECT_EQ(m_run.error(), "C string contains an uninitialized byte or inactive union member");
}

// Calls the runtime directly, because print wraps its format in a string value and would bypass
// reading it from an array.
TEST_F(RuntimePrintfTest, FormatThroughACharacterBuffer)
{
    RuntimeVariable array;
    // Six bytes, counting the newline and the terminator that ends the format within the array.
    const RuntimeValue format = charBuffer(array, std::string("n=%d\n\0", 6), 6);
    vek::Array<RuntimeValue> arguments;
    arguments.pushBack(format);
    arguments.pushBack(integer(12));
    RuntimeValue result;
    ASSERT_TRUE(vek::vek_callRuntimePrintf(m_run.m_context, arguments, result)) << m_run.error();
    EXPECT_EQ(m_output, "n=12\n");
    EXPECT_EQ(result.m_intValue, 5);
}

}  // namespace runtime_printf_test

}  // namespace vek_test
