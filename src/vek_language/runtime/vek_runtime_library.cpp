// The built-in functions that take host values: puts, putchar, abs, the
// one-argument mathematical functions and pow (scanf has a file of its own).
#include <cmath>
#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_floating.h"
#include "vek_language/runtime/vek_runtime_library.h"

namespace vek {

namespace runtime_library_detail {

// Runs the built-in functions, found by name, on arguments already converted to host values.
// vek_callRuntimeLibraryFunction compares the name with each built-in in turn; the match checks
// the number and kinds of its arguments, does the work and sets the result. Text goes out through
// the context's writeOutput, while the mathematical functions read their arguments as double and
// give a double back. The return value tells whether an error occurred and p_found whether the
// name was known, so a caller has to look at both.
struct MathFunction {
    const char* m_name;
    double (*m_function)(double);
};

// The standard functions are overloaded, so each gets a wrapper with the one signature that the
// table's function pointer needs.
double callSqrt(double p_value) { return std::sqrt(p_value); }
double callFabs(double p_value) { return std::fabs(p_value); }
double callSin(double p_value) { return std::sin(p_value); }
double callCos(double p_value) { return std::cos(p_value); }
double callTan(double p_value) { return std::tan(p_value); }
double callFloor(double p_value) { return std::floor(p_value); }
double callCeil(double p_value) { return std::ceil(p_value); }

// A further function of one double needs only a wrapper and an entry here; the lookup, the
// argument check and the error text are shared.
constexpr MathFunction kMathFunctions[] = {
    {"sqrt", callSqrt}, {"fabs", callFabs},   {"sin", callSin},   {"cos", callCos},
    {"tan", callTan},   {"floor", callFloor}, {"ceil", callCeil},
};

// A number, or a value whose C type is arithmetic.
bool_t isArithmetic(const RuntimeCValue& p_value)
{
    switch (p_value.m_kind) {
    case RUNTIME_C_VALUE_INT:
    case RUNTIME_C_VALUE_DOUBLE:
    case RUNTIME_C_VALUE_LONG:
    case RUNTIME_C_VALUE_UNSIGNED_LONG:
    case RUNTIME_C_VALUE_LONG_DOUBLE:
        return 1;
    default:
        // For the remaining kinds the built-in type decides: one with a rank counts as a number,
        // and readDouble then takes m_doubleValue.
        return vek_getAnsiCBuiltinTypeLayout(p_value.m_builtinType).m_rank != VEK_ANSI_C_RANK_NONE;
    }
}

double readDouble(const RuntimeCValue& p_value)
{
    // The kind tells which field holds the number. Large integers may lose their low digits:
    // 9007199254740993 becomes 9007199254740992, as a double has 53 significant bits.
    switch (p_value.m_kind) {
    case RUNTIME_C_VALUE_INT:
        return static_cast<double>(p_value.m_intValue);
    case RUNTIME_C_VALUE_LONG:
        return static_cast<double>(p_value.m_longValue);
    case RUNTIME_C_VALUE_UNSIGNED_LONG:
        return static_cast<double>(p_value.m_unsignedLongValue);
    case RUNTIME_C_VALUE_LONG_DOUBLE:
        return vek_narrowRuntimeFloating<double>(p_value.m_longDoubleValue);
    default:
        return p_value.m_doubleValue;
    }
}

void setDouble(RuntimeValue& p_result, double p_value)
{
    // The reset comes first so that nothing from an earlier use of the result remains beside the
    // double.
    p_result = RuntimeValue();
    p_result.m_kind = RUNTIME_C_VALUE_DOUBLE;
    p_result.m_doubleValue = p_value;
    p_result.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
}

bool_t reportNamed(RuntimeContext& p_context, const String& p_name, const char* p_after)
{
    String message(p_name);
    message += p_after;
    return p_context.reportError(p_context.m_currentNode, message);
}

bool_t isOneInt(const Array<RuntimeCValue>& p_values)
{
    // The size is tested first, which keeps the access to element 0 in range. Other numeric kinds
    // are not converted: putchar and abs refuse a double or a long.
    return p_values.getSize() == 1 && p_values.m_data[0].m_kind == RUNTIME_C_VALUE_INT;
}

}  // namespace runtime_library_detail

bool_t vek_callRuntimeLibraryFunction(RuntimeContext& p_context, const String& p_name,
                                      Array<RuntimeCValue>& p_values, const Array<RuntimeScalarCell*>& p_cells,
                                      RuntimeValue& p_result, bool_t& p_found)
{
    using namespace runtime_library_detail;
    // Set before any check, so a known function called with wrong arguments returns 0 with p_found
    // still 1 and is not taken for an unknown name.
    p_found = 1;
    if (p_name == "scanf") {
        return vek_callRuntimeScanf(p_context, p_values, p_cells, p_result);
    }
    if (p_name == "puts") {
        if (p_values.getSize() != 1 || p_values.m_data[0].m_kind != RUNTIME_C_VALUE_STRING) {
            return p_context.reportError(p_context.m_currentNode, String("puts requires one C string"));
        }
        // A copy takes the newline, leaving the caller's argument as it was.
        String line(p_values.m_data[0].m_string);
        line.pushBackAsciiCharacter('\n');
        return p_context.writeOutput(line, p_result, 0);
    }
    if (p_name == "putchar") {
        if (!isOneInt(p_values)) {
            return reportNamed(p_context, p_name, " requires one int argument");
        }
        // Only the low eight bits count, both for the character written and for the value
        // returned: 321 is 0x141 and gives 65, and -1 gives 255. The cast to unsigned keeps the
        // result between 0 and 255.
        const uint32_t byte = static_cast<uint32_t>(p_values.m_data[0].m_intValue) & 0xFFu;
        String text;
        text.pushBackAsciiCharacter(static_cast<char>(byte));
        return p_context.writeOutput(text, p_result, static_cast<int32_t>(byte));
    }
    if (p_name == "abs") {
        if (!isOneInt(p_values)) {
            return reportNamed(p_context, p_name, " requires one int argument");
        }
        const int32_t value = p_values.m_data[0].m_intValue;
        // The one int without a positive counterpart: negating -2147483648 would need 2147483648,
        // which overflows and is undefined in C++.
        if (value == INT32_MIN) {
            return p_context.reportError(p_context.m_currentNode, String("Signed int arithmetic overflow"));
        }
        p_result = RuntimeValue(value < 0 ? -value : value);
        return 1;
    }
    for (const MathFunction& function : kMathFunctions) {
        if (p_name == function.m_name) {
            if (p_values.getSize() != 1 || !isArithmetic(p_values.m_data[0])) {
                return reportNamed(p_context, p_name, " requires one numeric argument");
            }
            // Arguments outside a function's domain are not reported here; the library's answer,
            // such as NaN for sqrt of -1, becomes the script's result.
            setDouble(p_result, function.m_function(readDouble(p_values.m_data[0])));
            return 1;
        }
    }
    // Kept out of the table because its two arguments do not fit the table's signature.
    if (p_name == "pow") {
        if (p_values.getSize() != 2 || !isArithmetic(p_values.m_data[0]) || !isArithmetic(p_values.m_data[1])) {
            return p_context.reportError(p_context.m_currentNode, String("pow requires two numeric arguments"));
        }
        setDouble(p_result, std::pow(readDouble(p_values.m_data[0]), readDouble(p_values.m_data[1])));
        return 1;
    }
    // An unknown name is no error at this point: nothing is reported, p_result is untouched, and
    // the caller may look elsewhere.
    p_found = 0;
    return 1;
}

}  // namespace vek
