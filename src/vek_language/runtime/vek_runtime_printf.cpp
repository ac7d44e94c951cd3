// printf: the format is walked once; each conversion is checked against its
// argument, rebuilt as a format of its own and formatted by the C
// library into a fixed buffer. The output is written only when whole.
#include "vek_language/runtime/vek_runtime_printf.h"

#include <cstdio>
#include <cstring>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_library.h"

namespace vek {

namespace runtime_printf_detail {

// The modifier decides which argument class is accepted and which C type is handed to snprintf.
// LENGTH_NONE and LENGTH_H both stand for an int argument, and LENGTH_CAPITAL_L is accepted only
// by the floating conversions.
enum LengthModifierEnum : uint32_t {
    LENGTH_NONE = 0,
    LENGTH_H = 1,
    LENGTH_L = 2,
    LENGTH_LL = 3,
    LENGTH_CAPITAL_L = 4,
};

// One conversion as read from the format.
struct Conversion {
    // Grows strictly in the order flags, width, precision, modifier, conversion character. A '*'
    // is replaced by its digits, so the finished format takes exactly one argument.
    String m_rebuiltFormat;
    // -1 means no precision; 0 is a real one, as in "%.0s", which prints no characters.
    int32_t m_precision = -1;
    uint32_t m_length = LENGTH_NONE;
    // Counts repeated flags too, so it bounds the length of the flag run and not the number of
    // distinct flags.
    uint32_t m_flagCount = 0;
    bool_t m_leftJustify = 0;
    bool_t m_sign = 0;
    bool_t m_space = 0;
    bool_t m_alternate = 0;
    bool_t m_zero = 0;
    char m_character = 0;
};

// Rules out pointers, function values and aggregates but does not look at m_kind. A string value
// passes as well, so callers test the kind they need in addition.
bool_t isPlainNumber(const RuntimeValue& p_value)
{
    return !p_value.m_isPointer && p_value.m_declaredSignature == nullptr && p_value.m_aggregate == nullptr;
}

// p_before must end with an opening quote; the '%', the character and the closing quote are added
// here, giving for example "Unsupported printf conversion '%q'".
bool_t reportWithCharacter(RuntimeContext& p_context, const char* p_before, char p_character)
{
    String message(p_before);
    message.pushBackAsciiCharacter('%');
    message.pushBackAsciiCharacter(p_character);
    message += "'";
    return p_context.reportError(p_context.m_currentNode, message);
}

bool_t reportInvalid(RuntimeContext& p_context, char p_character)
{
    return reportWithCharacter(p_context, "Invalid argument, flags or size for printf conversion '", p_character);
}

// The text that a %s argument designates: a character buffer read up to
// its terminator or the precision, or a string value's text.
bool_t readStringArgument(RuntimeContext& p_context, const RuntimeValue& p_argument, int32_t p_precision,
                          String& p_text)
{
    // The whole string is copied here. The precision is still in the rebuilt format, so snprintf
    // does the cutting.
    if (!p_argument.m_isPointer) {
        p_text = p_argument.m_string;
        return 1;
    }
    RuntimeCharacterBuffer buffer;
    if (!p_context.resolveCharacterBuffer(p_argument, buffer)) {
        return 0;
    }
    // The smaller of precision and buffer size: with 8 bytes, a precision of 3 reads at most 3 and
    // no precision reads up to 8.
    const uint64_t limit = p_precision < 0 ? buffer.m_count
                                           : (static_cast<uint64_t>(p_precision) < buffer.m_count
                                                  ? static_cast<uint64_t>(p_precision)
                                                  : buffer.m_count);
    for (uint64_t index = 0; index < limit; ++index) {
        // Every byte read costs a step, so a long string draws on the script's step budget and can
        // end the run here.
        if (!p_context.consumeSteps(1)) {
            return 0;
        }
        // When the buffer is not made of elements, the object itself is the one byte to read.
        const RuntimeVariable* byte = buffer.m_object;
        if (buffer.m_elements) {
            // Reading starts at the element the buffer begins with: with m_first 2, index 0 reads
            // child 2. The bound is checked before the child's address is taken.
            const uint64_t position = buffer.m_first + index;
            if (buffer.m_object == nullptr || position >= buffer.m_object->m_children.getSize()) {
                return p_context.reportError(p_context.m_currentNode,
                                             String("C string has no terminator within its buffer bounds"));
            }
            byte = &buffer.m_object->m_children.m_data[position];
        }
        // The check is made byte by byte as the reading advances, so uninitialised bytes behind
        // the terminator or beyond the precision do no harm.
        if (byte == nullptr || !byte->m_cell.m_isInitialised || !vek_isRuntimeUnionPathActive(*byte)) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("C string contains an uninitialized byte or inactive union member"));
        }
        const char value = static_cast<char>(byte->m_cell.m_integerBits & 0xFF);
        if (value == 0) {
            return 1;
        }
        p_text.pushBackAsciiCharacter(value);
    }
    // A precision within the buffer stops the reading without a terminator.
    if (p_precision < 0 || static_cast<uint64_t>(p_precision) > buffer.m_count) {
        // With a buffer of 4 non-zero bytes, "%.4s" succeeds, while "%.5s" and "%s" end here
        // because they would need a fifth byte or a terminator.
        return p_context.reportError(p_context.m_currentNode,
                                     String("C string has no terminator within its buffer bounds"));
    }
    return 1;
}

// The integer classes that the length modifier asks for.
bool_t hasIntegerClass(const AnsiCIntegerConstant& p_value, uint32_t p_length)
{
    // Only the rank after promotion is compared, not the signedness. An unsigned int therefore
    // passes for %d and a signed one for %u; formatConversion converts the value afterwards.
    const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(vek_promoteAnsiCIntegerType(p_value.m_builtinType)).m_rank;
    switch (p_length) {
    case LENGTH_NONE:
    case LENGTH_H:
        return rank == VEK_ANSI_C_RANK_INT;
    case LENGTH_L:
        return rank == VEK_ANSI_C_RANK_LONG;
    case LENGTH_LL:
        return rank == VEK_ANSI_C_RANK_LONG_LONG;
    // LENGTH_CAPITAL_L has no integer class, so "%Ld" is refused.
    default:
        return 0;
    }
}

// Formats one checked conversion; the length of its text, or -1 when the
// argument, flags or modifier are refused.
int formatConversion(RuntimeContext& p_context, const Conversion& p_conversion, const RuntimeValue& p_argument,
                     char* p_buffer, bool_t& p_failed)
{
    const char* rebuilt = p_conversion.m_rebuiltFormat.getData();
    const size_t size = VEK_RUNTIME_PRINTF_CONVERSION_BUFFER;
    // Tells the two kinds of -1 apart: with p_failed set the error has been reported already,
    // otherwise the caller reports the refusal.
    p_failed = 0;
    switch (p_conversion.m_character) {
    case 'd':
    case 'i':
    case 'o':
    case 'x':
    case 'X':
    case 'u': {
        const char character = p_conversion.m_character;
        const bool_t isSigned = character == 'd' || character == 'i';
        // Among the integer conversions, '#' is left to o, x and X, and '+' and the space to d and
        // i. Other pairings are refused before the C library sees them.
        if ((isSigned && p_conversion.m_alternate) ||
            (!isSigned && (p_conversion.m_sign || p_conversion.m_space)) ||
            (character == 'u' && p_conversion.m_alternate)) {
            return -1;
        }
        const AnsiCIntegerConstant integer = p_argument.toInteger();
        if (integer.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN || !hasIntegerClass(integer, p_conversion.m_length)) {
            return -1;
        }
        // An 'h' takes the int path below. The modifier stays in the rebuilt format, so the C
        // library narrows the int itself: with a 16-bit short, 70000 under "%hd" prints as 4464.
        const bool_t isLong = p_conversion.m_length == LENGTH_L;
        const bool_t isLongLong = p_conversion.m_length == LENGTH_LL;
        if (isSigned) {
            const uint32_t type = isLongLong ? VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG
                                             : (isLong ? VEK_ANSI_C_BUILTIN_TYPE_LONG : VEK_ANSI_C_BUILTIN_TYPE_INT);
            const int64_t value = vek_wrapAnsiCIntegerToType(vek_convertAnsiCIntegerConstant(type, integer));
            // The casts must give exactly the type that the rebuilt format names, since a variadic
            // call with a mismatched type is undefined behaviour.
            if (isLongLong) {
                return std::snprintf(p_buffer, size, rebuilt, static_cast<long long>(value));
            }
            if (isLong) {
                return std::snprintf(p_buffer, size, rebuilt, static_cast<long>(value));
            }
            return std::snprintf(p_buffer, size, rebuilt, static_cast<int>(value));
        }
        const uint32_t type = isLongLong ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG
                                         : (isLong ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG
                                                   : VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT);
        // The value is converted to the unsigned type first, because the rank check lets signed
        // arguments through.
        const uint64_t value = vek_convertAnsiCIntegerConstant(type, integer).m_value;
        if (isLongLong) {
            return std::snprintf(p_buffer, size, rebuilt, static_cast<unsigned long long>(value));
        }
        if (isLong) {
            return std::snprintf(p_buffer, size, rebuilt, static_cast<unsigned long>(value));
        }
        return std::snprintf(p_buffer, size, rebuilt, static_cast<unsigned int>(value));
    }
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        if (!isPlainNumber(p_argument)) {
            return -1;
        }
        // Modifier and kind must match as a pair: "%f" takes a double and "%Lf" a long double.
        // "%lf" matches neither branch and is refused.
        if (p_conversion.m_length == LENGTH_NONE && p_argument.m_kind == RUNTIME_C_VALUE_DOUBLE) {
            return std::snprintf(p_buffer, size, rebuilt, p_argument.m_doubleValue);
        }
        if (p_conversion.m_length == LENGTH_CAPITAL_L && p_argument.m_kind == RUNTIME_C_VALUE_LONG_DOUBLE) {
            return std::snprintf(p_buffer, size, rebuilt, p_argument.m_longDoubleValue);
        }
        return -1;
    case 'c':
        // Only '-' and a width may accompany %c; any precision, even 0, is refused.
        if (p_conversion.m_sign || p_conversion.m_space || p_conversion.m_alternate || p_conversion.m_zero ||
            p_conversion.m_precision >= 0 ||
            p_conversion.m_length != LENGTH_NONE || !isPlainNumber(p_argument) ||
            p_argument.m_kind != RUNTIME_C_VALUE_INT) {
            return -1;
        }
        return std::snprintf(p_buffer, size, rebuilt, static_cast<int>(p_argument.m_intValue));
    case 's': {
        // A '-', a width and a precision remain possible for %s.
        if (p_conversion.m_sign || p_conversion.m_space || p_conversion.m_alternate || p_conversion.m_zero ||
            p_conversion.m_length != LENGTH_NONE) {
            return -1;
        }
        bool_t isText = 0;
        if (p_argument.m_isPointer) {
            // A pointer counts as text by its pointee type alone; its target is checked only when
            // the bytes are read. A pointer without a pointee type is refused.
            const RuntimeType* pointee = p_argument.m_pointer.m_pointeeType.get();
            isText = pointee != nullptr && pointee->isCharacterType();
        } else {
            isText = isPlainNumber(p_argument) && p_argument.m_kind == RUNTIME_C_VALUE_STRING;
        }
        if (!isText) {
            return -1;
        }
        // The script's characters are gathered into a host string, so the C library never receives
        // a script pointer. It applies the width, and applies the precision again to text that is
        // already cut.
        String text;
        if (!readStringArgument(p_context, p_argument, p_conversion.m_precision, text)) {
            // readStringArgument has reported the cause, so the caller must not add a second
            // message.
            p_failed = 1;
            return -1;
        }
        return std::snprintf(p_buffer, size, rebuilt, text.getData());
    }
    default:
        return -1;
    }
}

// strchr also finds the terminator of its set, so a zero character has to be excluded first.
bool_t isKnownConversion(char p_character) { return p_character != 0 && std::strchr("diouxXeEfgGcs", p_character); }

// Accepts a pointer to a character type, read through readCString with its own diagnostics, or a
// string value. Anything else gets the message at the end.
bool_t readFormat(RuntimeContext& p_context, const RuntimeValue& p_argument, String& p_format)
{
    if (p_argument.m_isPointer) {
        const RuntimeType* pointee = p_argument.m_pointer.m_pointeeType.get();
        if (pointee != nullptr && pointee->isCharacterType()) {
            return p_context.readCString(p_argument, p_format);
        }
    } else if (isPlainNumber(p_argument) && p_argument.m_kind == RUNTIME_C_VALUE_STRING) {
        p_format = p_argument.m_string;
        return 1;
    }
    return p_context.reportError(p_context.m_currentNode, String("Format must be a C string"));
}

bool_t reportOversized(RuntimeContext& p_context)
{
    return p_context.reportError(p_context.m_currentNode, String("Formatted output exceeds the runtime limit"));
}

// Flags, width, precision and length modifier of the conversion at the
// cursor (just after its '%'); the cursor ends on the conversion character.
bool_t readConversion(RuntimeContext& p_context, const char*& p_cursor, const Array<RuntimeValue>& p_arguments,
                      size_t& p_nextArgument, Conversion& p_conversion)
{
    p_conversion.m_rebuiltFormat = String("%");
    // The zero test keeps strchr from matching the end of the format as a flag. A leading 0 is
    // taken here and not as part of the width: "%08d" yields the zero flag and then width 8.
    for (; *p_cursor != 0 && std::strchr("-+ #0", *p_cursor) != nullptr; ++p_cursor) {
        // Five flags pass, repeated or not; the sixth is refused, so "%------d" fails.
        if (p_conversion.m_flagCount == 5) {
            return p_context.reportError(p_context.m_currentNode, String("Too many printf flags"));
        }
        ++p_conversion.m_flagCount;
        p_conversion.m_rebuiltFormat.pushBackAsciiCharacter(*p_cursor);
        switch (*p_cursor) {
        case '-':
            p_conversion.m_leftJustify = 1;
            break;
        case '+':
            p_conversion.m_sign = 1;
            break;
        case ' ':
            p_conversion.m_space = 1;
            break;
        case '#':
            p_conversion.m_alternate = 1;
            break;
        default:
            p_conversion.m_zero = 1;
            break;
        }
    }
    // The width is needed only as text, hence the null value pointer. A negative '*' width works
    // unchanged: -8 is appended as "-8", and "%-8d" left-justifies as C requires.
    if (!vek_readPrintfWidthOrPrecision(p_cursor, p_arguments, p_nextArgument, p_conversion.m_rebuiltFormat,
                                        nullptr)) {
        return p_context.reportError(p_context.m_currentNode, String("Invalid or oversized printf width"));
    }
    if (*p_cursor == '.') {
        ++p_cursor;
        // The digits go to a string of their own because the sign is known only after reading, and
        // a negative precision must leave no trace in the rebuilt format.
        String digits;
        int32_t precision = 0;
        if (!vek_readPrintfWidthOrPrecision(p_cursor, p_arguments, p_nextArgument, digits, &precision)) {
            return p_context.reportError(p_context.m_currentNode, String("Invalid or oversized printf precision"));
        }
        // A negative precision from an argument counts as none.
        if (precision >= 0) {
            // For "%.d" the digits are empty and the precision is 0, so a lone '.' is appended,
            // which C reads as precision 0.
            p_conversion.m_rebuiltFormat.pushBackAsciiCharacter('.');
            p_conversion.m_rebuiltFormat += digits;
            p_conversion.m_precision = precision;
        }
    }
    // Only one 'h' is taken. In "%hhd" the second one is left as the conversion character and is
    // later reported as unsupported.
    if (*p_cursor == 'h') {
        p_conversion.m_length = LENGTH_H;
    } else if (*p_cursor == 'L') {
        p_conversion.m_length = LENGTH_CAPITAL_L;
    } else if (*p_cursor == 'l') {
        p_conversion.m_length = LENGTH_L;
        // Looking one character ahead stays within the string, since the current one is 'l' and at
        // worst the terminator follows. The first 'l' is appended here, the second by the common
        // step below.
        if (p_cursor[1] == 'l') {
            p_conversion.m_rebuiltFormat.pushBackAsciiCharacter('l');
            ++p_cursor;
            p_conversion.m_length = LENGTH_LL;
        }
    }
    if (p_conversion.m_length != LENGTH_NONE) {
        p_conversion.m_rebuiltFormat.pushBackAsciiCharacter(*p_cursor);
        ++p_cursor;
    }
    return 1;
}

}  // namespace runtime_printf_detail

// Without a '*' or digits it succeeds, appends nothing and stores 0. After a failure the cursor
// may already have moved, so callers must give up the whole conversion.
bool_t vek_readPrintfWidthOrPrecision(const char*& p_cursor, const Array<RuntimeValue>& p_arguments,
                                      size_t& p_nextArgument, String& p_rebuiltFormat, int32_t* p_value)
{
    // The longest text is "-4096", five characters and the terminator.
    char digits[16];
    int32_t value = 0;
    if (*p_cursor == '*') {
        ++p_cursor;
        if (p_nextArgument >= p_arguments.getSize()) {
            return 0;
        }
        const RuntimeValue& argument = p_arguments.m_data[p_nextArgument];
        if (!runtime_printf_detail::isPlainNumber(argument) || argument.m_kind != RUNTIME_C_VALUE_INT ||
            argument.m_intValue < -VEK_RUNTIME_PRINTF_MAX_FIELD || argument.m_intValue > VEK_RUNTIME_PRINTF_MAX_FIELD) {
            return 0;
        }
        // Advanced only once the argument is accepted, so that the conversion's own argument is
        // the one after the width and precision.
        ++p_nextArgument;
        value = argument.m_intValue;
    } else {
        bool_t hasDigits = 0;
        for (; *p_cursor >= '0' && *p_cursor <= '9'; ++p_cursor) {
            value = value * 10 + (*p_cursor - '0');
            // Testing after each digit keeps the sum from overflowing: the value before a digit is
            // at most 4096, so it never exceeds 40969.
            if (value > VEK_RUNTIME_PRINTF_MAX_FIELD) {
                return 0;
            }
            hasDigits = 1;
        }
        if (!hasDigits) {
            if (p_value != nullptr) {
                *p_value = 0;
            }
            return 1;
        }
    }
    const int length = std::snprintf(digits, sizeof(digits), "%d", static_cast<int>(value));
    if (length > 0 && static_cast<size_t>(length) < sizeof(digits)) {
        p_rebuiltFormat.pushBackUTF8SubString(digits, static_cast<size_t>(length));
    }
    if (p_value != nullptr) {
        *p_value = value;
    }
    return 1;
}

// Argument 0 is the format and the rest are used up in order; arguments left over at the end are
// ignored. Each failure returns before writeOutput, so text formatted so far is dropped.
bool_t vek_callRuntimePrintf(RuntimeContext& p_context, const Array<RuntimeValue>& p_arguments, RuntimeValue& p_result)
{
    using namespace runtime_printf_detail;
    if (p_arguments.getSize() == 0) {
        return p_context.reportError(p_context.m_currentNode, String("Format must be a C string"));
    }
    String format;
    if (!readFormat(p_context, p_arguments.m_data[0], format)) {
        return 0;
    }
    size_t nextArgument = 1;
    String output;
    char buffer[VEK_RUNTIME_PRINTF_CONVERSION_BUFFER];
    const char* cursor = format.getData();
    const char* const end = cursor + format.getLength();
    while (cursor < end) {
        const char* run = cursor;
        while (cursor < end && *cursor != '%') {
            ++cursor;
        }
        output.pushBackUTF8SubString(run, static_cast<size_t>(cursor - run));
        // Checked after each piece and not just at the end, so the output cannot grow far beyond
        // the limit. Exactly the limit is still accepted.
        if (output.getLength() > VEK_RUNTIME_PRINTF_MAX_OUTPUT) {
            return reportOversized(p_context);
        }
        if (cursor == end) {
            break;
        }
        ++cursor;
        // Only an adjacent "%%" is a literal percent sign. "%5%" goes through readConversion and
        // is not a known conversion.
        if (cursor < end && *cursor == '%') {
            output.pushBackAsciiCharacter('%');
            ++cursor;
            continue;
        }
        Conversion conversion;
        if (!readConversion(p_context, cursor, p_arguments, nextArgument, conversion)) {
            return 0;
        }
        // Tested only now because a '*' may have used up arguments: for printf("%*d", 5) the width
        // takes the 5 and nothing is left for the number.
        if (cursor >= end || nextArgument >= p_arguments.getSize()) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Incomplete printf conversion or missing argument"));
        }
        conversion.m_character = *cursor;
        conversion.m_rebuiltFormat.pushBackAsciiCharacter(*cursor);
        ++cursor;
        const RuntimeValue& argument = p_arguments.m_data[nextArgument];
        ++nextArgument;
        if (!isKnownConversion(conversion.m_character)) {
            return reportWithCharacter(p_context, "Unsupported printf conversion '", conversion.m_character);
        }
        bool_t failed = 0;
        const int length = formatConversion(p_context, conversion, argument, buffer, failed);
        if (failed) {
            return 0;
        }
        // snprintf returns the length it needed, not the length it wrote. From 8192 on the text in
        // the buffer is cut off, so the conversion is refused rather than printed short.
        if (length < 0 || static_cast<size_t>(length) >= VEK_RUNTIME_PRINTF_CONVERSION_BUFFER) {
            return reportInvalid(p_context, conversion.m_character);
        }
        output.pushBackUTF8SubString(buffer, static_cast<size_t>(length));
        if (output.getLength() > VEK_RUNTIME_PRINTF_MAX_OUTPUT) {
            return reportOversized(p_context);
        }
    }
    // The output limit keeps the length far inside the range of int32_t, so the cast loses
    // nothing.
    return p_context.writeOutput(output, p_result, static_cast<int32_t>(output.getLength()));
}

}  // namespace vek
