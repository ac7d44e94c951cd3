/*
 * Decides whether a text is a C-style number literal and fills in its type, base, suffix and size.
 * vek_classifyNumberLiteral resets the result, tries the floating forms first and then the integer
 * forms. In partial mode it also accepts some beginnings that need more characters, so a text can
 * be tested while it grows. Both helpers write the result only once the whole text has matched.
 */
#include "vek_core/parsing/vek_literal_type_classification.h"

namespace {

bool isDigit(char p_character)
{
    return p_character >= '0' && p_character <= '9';
}

bool isHexDigit(char p_character)
{
    return isDigit(p_character) || (p_character >= 'a' && p_character <= 'f') ||
           (p_character >= 'A' && p_character <= 'F');
}

// Floating forms: a mantissa ("1.", "1.5", ".5", or digits when an exponent
// follows), an optional exponent, then one optional f, F, l or L.
// Returns 1 when the text is a floating literal (p_result filled), 2 when it
// is an unfinished exponent that partial mode accepts, 0 otherwise.
int classifyFloating(const char* p_text, size_t p_length, bool_t p_partial, vek::LiteralClassification& p_result)
{
    size_t index = 0;
    size_t mantissaDigits = 0;
    while (index < p_length && isDigit(p_text[index])) {
        ++index;
        ++mantissaDigits;
    }
    bool hasPoint = false;
    if (index < p_length && p_text[index] == '.') {
        hasPoint = true;
        ++index;
        while (index < p_length && isDigit(p_text[index])) {
            ++index;
            ++mantissaDigits;
        }
    }
    bool hasExponent = false;
    // Without mantissa digits an e is no exponent, so "e5" and ".e5" are refused.
    if (mantissaDigits > 0 && index < p_length && (p_text[index] == 'e' || p_text[index] == 'E')) {
        size_t at = index + 1;
        if (at < p_length && (p_text[at] == '+' || p_text[at] == '-')) {
            ++at;
        }
        size_t digitsStart = at;
        while (at < p_length && isDigit(p_text[at])) {
            ++at;
        }
        if (at == digitsStart) {
            // An exponent still waiting for its digits.
            return p_partial ? 2 : 0;
        }
        hasExponent = true;
        index = at;
    }
    // Plain digits are left to classifyInteger: "12" has neither point nor exponent. A lone "."
    // has a point but no digit and fails here too.
    if (!(hasExponent || (hasPoint && mantissaDigits > 0))) {
        return 0;
    }
    uint32_t kind = 2;
    uint8_t longCount = 0;
    if (index < p_length) {
        // Only a single suffix character may be left: in "1.5f" index is 3 and the length 4, so it
        // passes, while "1.5ff" is refused.
        if (index + 1 != p_length) {
            return 0;
        }
        char suffix = p_text[index];
        if (suffix == 'f' || suffix == 'F') {
            kind = 1;
        } else if (suffix == 'l' || suffix == 'L') {
            kind = 3;
            longCount = 1;
        } else {
            return 0;
        }
    }
    p_result.m_found = 1;
    p_result.m_type = 4;
    p_result.m_base = 1;
    p_result.m_floatingType = kind;
    p_result.m_isUnsigned = 0;
    p_result.m_longCount = longCount;
    return 1;
}

// Integer forms with their u / l / ll suffixes. Returns 1 when the text is an
// integer literal (p_result filled), 2 for a bare "0x" or "0b" in partial
// mode, 0 otherwise.
int classifyInteger(const char* p_text, size_t p_length, bool_t p_partial, vek::LiteralClassification& p_result)
{
    size_t index = 0;
    uint32_t base = 1;
    bool prefixed = false;
    if (p_length >= 2 && p_text[0] == '0' && (p_text[1] == 'x' || p_text[1] == 'X')) {
        size_t at = 2;
        while (at < p_length && isHexDigit(p_text[at])) {
            ++at;
        }
        // At least one digit must follow the prefix. A bare "0x" outside partial mode falls
        // through to the decimal branch, which reads the 0 and then fails on the x as a suffix.
        if (at > 2) {
            base = 2;
            index = at;
            prefixed = true;
        } else if (p_partial && p_length == 2) {
            return 2;
        }
    } else if (p_length >= 2 && p_text[0] == '0' && (p_text[1] == 'b' || p_text[1] == 'B')) {
        size_t at = 2;
        while (at < p_length && (p_text[at] == '0' || p_text[at] == '1')) {
            ++at;
        }
        if (at > 2) {
            base = 4;
            index = at;
            prefixed = true;
        } else if (p_partial && p_length == 2) {
            return 2;
        }
    }
    if (!prefixed) {
        bool hasEightOrNine = false;
        while (index < p_length && isDigit(p_text[index])) {
            hasEightOrNine = hasEightOrNine || p_text[index] == '8' || p_text[index] == '9';
            ++index;
        }
        if (index == 0) {
            return 0;
        }
        // A leading zero selects base 3 only with a second digit and no 8 or 9: "017" gets 3,
        // while "0" and "089" get 1.
        base = (p_text[0] == '0' && index >= 2 && !hasEightOrNine) ? 3 : 1;
    }

    bool isUnsigned = false;
    bool hasLongRun = false;
    uint8_t longCount = 0;
    // Accepts one u and one run of one or two l, in either order and case: "10ul" and "10LLU"
    // pass. "10lul" fails, because its second l starts another run.
    while (index < p_length) {
        char character = p_text[index];
        if (character == 'u' || character == 'U') {
            if (isUnsigned) {
                return 0;
            }
            isUnsigned = true;
            ++index;
        } else if (character == 'l' || character == 'L') {
            if (hasLongRun) {
                return 0;
            }
            hasLongRun = true;
            ++index;
            longCount = 1;
            if (index < p_length && (p_text[index] == 'l' || p_text[index] == 'L')) {
                ++index;
                longCount = 2;
            }
        } else {
            return 0;
        }
    }

    // Each step in longCount moves the kind up by two and unsigned adds one: "10" gives 1, "10u"
    // 2, "10l" 3 and "10ull" 6.
    uint32_t kind = 1;
    if (longCount == 0) {
        kind = isUnsigned ? 2 : 1;
    } else if (longCount == 1) {
        kind = isUnsigned ? 4 : 3;
    } else {
        kind = isUnsigned ? 6 : 5;
    }
    p_result.m_found = 1;
    p_result.m_type = 3;
    p_result.m_base = base;
    p_result.m_integerType = kind;
    p_result.m_isUnsigned = isUnsigned ? 1 : 0;
    p_result.m_longCount = longCount;
    p_result.m_floatingType = 0;
    return 1;
}

}  // namespace

// Returns 1 for a complete literal and, in partial mode, also for "1e", "1e+", "0x", "0b" and ".".
// For those beginnings p_result stays as reset() left it, so the return value alone does not show
// that it was filled.
bool_t vek_classifyNumberLiteral(const char* p_text, size_t p_length, bool_t p_partial,
                                 vek::LiteralClassification& p_result)
{
    p_result.reset();
    if (p_text == nullptr || p_length == 0) {
        return 0;
    }
    int floating = classifyFloating(p_text, p_length, p_partial, p_result);
    if (floating != 0) {
        return 1;
    }
    // Neither helper accepts a lone point, yet ".5" has to pass through it when tested character
    // by character.
    if (p_partial && p_length == 1 && p_text[0] == '.') {
        return 1;
    }
    int integer = classifyInteger(p_text, p_length, p_partial, p_result);
    if (integer == 0) {
        p_result.reset();
        return 0;
    }
    return 1;
}
