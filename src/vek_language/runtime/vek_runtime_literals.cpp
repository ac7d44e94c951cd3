// Literal values of C scripts: string literals as pointers to their
// objects, character constants with their escapes, floating constants read
// in the C locale, and integer constants typed by the first type of their
// row that holds the value.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_literals_detail {

// Turns a literal node of a C script into a runtime value. The entry point picks a path in a fixed
// order: string kind, character type, floating type, and whatever is left is an integer. Floating
// text is first measured by a scanner and only the measured part goes to the C library. Integers
// are parsed to 64 bits and take the first type of a row whose maximum holds them. The int-only
// look-up walks the same rows without a context, so it reports nothing, and integer evaluation
// tries it before anything wider.
constexpr uint64_t kIntMax = 0x7FFFFFFFull;
constexpr uint64_t kUnsignedIntMax = 0xFFFFFFFFull;
// Long and long long share this limit, so both are 64 bits wide here whatever the host uses.
constexpr uint64_t kLongMax = 0x7FFFFFFFFFFFFFFFull;

bool_t isDecimalDigit(char p_character) { return p_character >= '0' && p_character <= '9'; }

// The byte a character constant's text stands for; false for anything but
// one character or one escape.
bool_t decodeCharacter(const char* p_text, size_t p_length, uint32_t& p_code)
{
    // Must come first, since the next test reads the first character.
    if (p_length == 0) {
        return 0;
    }
    // Just past the first character: the end of a plain character, or the place after the
    // backslash where the escape decoder starts.
    size_t position = 1;
    if (p_text[0] != '\\') {
        p_code = static_cast<unsigned char>(p_text[0]);
    } else if (!vek_decodeRuntimeEscape(p_text, p_length, position, p_code)) {
        return 0;
    }
    // Everything must be used up: for the text ab the position stays 1 while the length is 2, so
    // it fails. p_code may have been written by then, so callers use it only on success.
    return position == p_length;
}

// The length of the decimal floating number at the start of the text
// (digits, an optional fraction, an optional exponent); 0 for none.
size_t scanDecimalFloating(const char* p_text, size_t p_length)
{
    size_t position = 0;
    size_t digits = 0;
    while (position < p_length && isDecimalDigit(p_text[position])) {
        ++position;
        ++digits;
    }
    if (position < p_length && p_text[position] == '.') {
        ++position;
        while (position < p_length && isDecimalDigit(p_text[position])) {
            ++position;
            ++digits;
        }
    }
    // Digits count on both sides of the point, so "5." and ".5" both give length 2, while "."
    // alone gives 0.
    if (digits == 0) {
        return 0;
    }
    // The exponent is scanned with its own cursor and accepted only once it has a digit. "1e+5"
    // gives 4, but "1e+" gives 1 and leaves "e+" for the caller to reject.
    if (position < p_length && (p_text[position] == 'e' || p_text[position] == 'E')) {
        size_t exponent = position + 1;
        if (exponent < p_length && (p_text[exponent] == '+' || p_text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < p_length && isDecimalDigit(p_text[exponent])) {
            while (exponent < p_length && isDecimalDigit(p_text[exponent])) {
                ++exponent;
            }
            position = exponent;
        }
    }
    return position;
}

// The C locale, so that the decimal point never depends on the process's.
locale_t classicLocale()
{
    // Made once, on first use, and kept for the life of the process. newlocale returns a null
    // locale on failure, which evaluateFloating checks before converting.
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_locale;
}

// Drops a suffix letter, measures the number, converts it in the literal's type, and then rejects
// leftover text. p_value is assigned only at the end, so a failure leaves it alone.
bool_t evaluateFloating(RuntimeContext& p_context, const LiteralExpressionASTNode& p_literal, RuntimeValue& p_value)
{
    const uint32_t type = p_literal.m_floatLiteralType == 1   ? VEK_ANSI_C_BUILTIN_TYPE_FLOAT
                          : p_literal.m_floatLiteralType == 3 ? VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE
                                                              : VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
    const char* invalid = type == VEK_ANSI_C_BUILTIN_TYPE_FLOAT         ? "Invalid float literal"
                          : type == VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE ? "Invalid long double literal"
                                                                        : "Invalid double literal";
    const char* text = p_literal.m_value.getData();
    size_t length = p_literal.m_value.getLength();
    // At most one letter goes, and it does not choose the type, which comes from the node. "1.5ff"
    // becomes "1.5f", whose last letter then fails the length check at the end. The test for an
    // empty text keeps length - 1 from wrapping.
    if (length != 0) {
        const char last = text[length - 1];
        if (last == 'F' || last == 'f' || last == 'L' || last == 'l') {
            --length;
        }
    }
    const size_t numberLength = scanDecimalFloating(text, length);
    const locale_t locale = classicLocale();
    if (numberLength == 0 || locale == static_cast<locale_t>(0)) {
        return p_context.reportError(p_context.m_currentNode, String(invalid));
    }
    // The copy ends the text exactly where the scan did, so the C library cannot read on into
    // forms the scanner does not know. "0x10" is cut to "0" and fails later, because 1 is not 4.
    const std::string number(text, numberLength);
    RuntimeValue value;
    // Float and double share one kind and one field below, so this type is what tells them apart.
    value.m_builtinType = type;
    // The conversion functions set errno on a range error but do not clear it on success, so an
    // old ERANGE would otherwise remain.
    errno = 0;
    if (type == VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE) {
        value.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
        value.m_longDoubleValue = strtold_l(number.c_str(), nullptr, locale);
        // ERANGE may also mean underflow, so the infinity test keeps only overflow as an error.
        if (errno == ERANGE && std::isinf(value.m_longDoubleValue)) {
            return p_context.reportError(p_context.m_currentNode, String(invalid));
        }
    } else {
        // Read in the literal's own type, so that a float rounds once.
        value.m_kind = RUNTIME_C_VALUE_DOUBLE;
        value.m_doubleValue = type == VEK_ANSI_C_BUILTIN_TYPE_FLOAT
                                  ? static_cast<double>(strtof_l(number.c_str(), nullptr, locale))
                                  : strtod_l(number.c_str(), nullptr, locale);
        // As a double, 1e400 becomes infinite and is reported, while 1e-400 passes as zero or a
        // tiny number.
        if (errno == ERANGE && std::isinf(value.m_doubleValue)) {
            return p_context.reportError(p_context.m_currentNode, String(invalid));
        }
    }
    // Text left after the number, as in "1.5x" where 3 of 4 characters were read. This comes after
    // the range checks, so an overflowing number with such a tail gets the overflow report.
    if (numberLength != length) {
        return p_context.reportError(p_context.m_currentNode, String("Invalid floating literal"));
    }
    p_value = std::move(value);
    return 1;
}

// The types that an integer literal may take, in order; 0 ends the row.
struct IntegerTypeRow {
    // A row that uses all four places has no 0 at its end, so loops over it must also stop at the
    // array bound.
    uint32_t m_types[4];
};

// Picks the row by the suffixes and by whether the base is decimal. The order matters, because
// callers stop at the first type that fits.
IntegerTypeRow integerTypeRow(const LiteralExpressionASTNode& p_literal)
{
    const bool_t isDecimal = p_literal.m_numericLiteralBase == 1;
    const uint32_t longCount = p_literal.m_numericLiteralLongCount;
    if (p_literal.m_numericLiteralUnsigned) {
        switch (longCount) {
        case 0:
            return {{VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG, 0, 0}};
        case 1:
            return {{VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG, 0, 0, 0}};
        case 2:
            return {{VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG, 0, 0, 0}};
        // More than two longs give an empty row, so the literal finds no type and fails.
        default:
            return {{0, 0, 0, 0}};
        }
    }
    switch (longCount) {
    case 0:
        if (isDecimal) {
            // Decimal literals skip unsigned int: 3000000000 becomes a long, while the same number
            // written 0xB2D05E00 becomes an unsigned int from the row below.
            return {{VEK_ANSI_C_BUILTIN_TYPE_INT, VEK_ANSI_C_BUILTIN_TYPE_LONG, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG,
                     0}};
        }
        return {{VEK_ANSI_C_BUILTIN_TYPE_INT, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT, VEK_ANSI_C_BUILTIN_TYPE_LONG,
                 VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG}};
    case 1:
        return {{VEK_ANSI_C_BUILTIN_TYPE_LONG, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG, 0, 0}};
    case 2:
        if (isDecimal) {
            // No unsigned type follows for decimals, so 9223372036854775808LL, one above the
            // maximum, has no type.
            return {{VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG, 0, 0, 0}};
        }
        return {{VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG, 0, 0}};
    default:
        return {{0, 0, 0, 0}};
    }
}

uint64_t largestValueOf(uint32_t p_type)
{
    switch (p_type) {
    case VEK_ANSI_C_BUILTIN_TYPE_INT:
        return kIntMax;
    case VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT:
        return kUnsignedIntMax;
    case VEK_ANSI_C_BUILTIN_TYPE_LONG:
    case VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG:
        return kLongMax;
    // Covers the 64-bit unsigned types of the rows. A narrower type added to a row needs its own
    // case, or every number would seem to fit it.
    default:
        return UINT64_MAX;
    }
}

bool_t evaluateInteger(RuntimeContext& p_context, const LiteralExpressionASTNode& p_literal, RuntimeValue& p_value)
{
    int32_t intValue = 0;
    // Settles plain int literals first; what follows deals with wider types and failures.
    if (vek_findRuntimeIntLiteral(&p_literal, intValue)) {
        p_value.setInt(intValue, VEK_ANSI_C_BUILTIN_TYPE_INT);
        return 1;
    }
    uint64_t number = 0;
    if (p_literal.m_integerLiteralType != 0 && vek_parseAnsiCIntegerLiteral(p_literal, number)) {
        const IntegerTypeRow row = integerTypeRow(p_literal);
        for (uint32_t type : row.m_types) {
            if (type == 0) {
                break;
            }
            // The first fit wins: 4294967295u stays an unsigned int, and 4294967296u moves on to
            // unsigned long.
            if (number <= largestValueOf(type)) {
                p_value = RuntimeValue::fromInteger(vek_makeAnsiCIntegerConstant(number, type));
                return 1;
            }
        }
    }
    // Reached when the node has no integer type, its text does not parse, its row is empty, or the
    // number exceeds the whole row.
    return p_context.reportError(p_context.m_currentNode, String("Integer literal is not representable"));
}

}  // namespace runtime_literals_detail

// Answers only for literals whose own type is int. It returns 0 without a report otherwise and
// leaves p_value alone, so a caller can go on to the full evaluation. p_literal must not be null.
bool_t vek_findRuntimeIntLiteral(const LiteralExpressionASTNode* p_literal, int32_t& p_value)
{
    using namespace runtime_literals_detail;
    if (p_literal->m_literalKind == 2 || p_literal->m_characterLiteralType != 0 || p_literal->m_floatLiteralType != 0) {
        return 0;
    }
    uint64_t number = 0;
    if (p_literal->m_integerLiteralType == 0 || !vek_parseAnsiCIntegerLiteral(*p_literal, number)) {
        return 0;
    }
    // The first type of the literal's row that holds the number.
    for (uint32_t type : integerTypeRow(*p_literal).m_types) {
        if (type == 0) {
            return 0;
        }
        if (number <= largestValueOf(type)) {
            // A fit in another type ends the search even for a small number: the row of 5L starts
            // with long, so 5 fits there and the answer is 0.
            if (type != VEK_ANSI_C_BUILTIN_TYPE_INT) {
                return 0;
            }
            // The number is at most 0x7FFFFFFF here, so the cast keeps its value.
            p_value = static_cast<int32_t>(number);
            return 1;
        }
    }
    return 0;
}

bool_t vek_evaluateRuntimeLiteral(RuntimeContext& p_context, const ASTNode* p_node, RuntimeValue& p_value)
{
    using namespace runtime_literals_detail;
    const LiteralExpressionASTNode* literal = static_cast<const LiteralExpressionASTNode*>(p_node);
    if (literal->m_literalKind == 2) {
        // A string gives what reading its object gives; a null object fails without a report from
        // here.
        RuntimeVariable* object = p_context.getStringLiteralObject(literal);
        return object != nullptr && p_context.readObject(*object, p_value, 0);
    }
    if (literal->m_characterLiteralType != 0) {
        uint32_t code = 0;
        // Only character type 1 is accepted, and the text is not decoded for the others.
        if (literal->m_characterLiteralType != 1 ||
            !decodeCharacter(literal->m_value.getData(), literal->m_value.getLength(), code)) {
            return p_context.reportError(p_context.m_currentNode, String("Unsupported character literal in C script"));
        }
        // The byte read as a signed char.
        p_value.setInt(code > 127 ? static_cast<int32_t>(code) - 256 : static_cast<int32_t>(code), 0);
        return 1;
    }
    if (literal->m_floatLiteralType != 0) {
        return evaluateFloating(p_context, *literal, p_value);
    }
    return evaluateInteger(p_context, *literal, p_value);
}

}  // namespace vek
