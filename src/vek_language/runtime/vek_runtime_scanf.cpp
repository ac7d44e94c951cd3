// scanf: decimal ints and literal characters from the console input,
// read one character at a time through the run's one-character look-ahead.
#include <cstdint>
#include <cstdio>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_library.h"

namespace vek {

namespace runtime_scanf_detail {

// Both lie outside 0 to 255, so neither can be mistaken for an input character: -2 means nothing
// is held, -1 is a held end of input.
constexpr int32_t kNoLookahead = -2;
constexpr int32_t kEndOfInput = -1;

// The next input character, 0 to 255, or -1 at the end of the input.
int32_t peek(RuntimeContext& p_context)
{
    if (p_context.m_inputLookahead == kNoLookahead) {
        // The source is asked only when nothing is held. The held character lives in the context,
        // so one that a scanf call peeked at but did not consume is the first the next call sees.
        const int read = p_context.m_inputCallback != nullptr ? p_context.m_inputCallback(p_context.m_inputUserData)
                                                              : std::fgetc(stdin);
        // The end is held like a character, and nothing here consumes it, so later peeks give -1
        // without asking the source again.
        p_context.m_inputLookahead = read >= 0 && read <= 255 ? static_cast<int32_t>(read) : kEndOfInput;
    }
    return p_context.m_inputLookahead;
}

void consume(RuntimeContext& p_context) { p_context.m_inputLookahead = kNoLookahead; }

bool_t isSpace(int32_t p_character)
{
    return p_character == ' ' || p_character == '\t' || p_character == '\n' || p_character == '\v' ||
           p_character == '\f' || p_character == '\r';
}

bool_t isDigit(int32_t p_character) { return p_character >= '0' && p_character <= '9'; }

bool_t skipSpace(RuntimeContext& p_context)
{
    while (isSpace(peek(p_context))) {
        // Charged before the character is dropped, so endless white space ends with the step
        // budget.
        if (!p_context.consumeSteps(1)) {
            return 0;
        }
        consume(p_context);
    }
    return 1;
}

// Every conversion is known and has its int before any input is read.
bool_t checkFormat(RuntimeContext& p_context, const String& p_format, const Array<RuntimeCValue>& p_values)
{
    const char* text = p_format.getData();
    const size_t length = p_format.getLength();
    // Entry 0 is the format itself: "%d %d" needs three entries in p_values.
    size_t nextArgument = 1;
    for (size_t at = 0; at < length; ++at) {
        if (text[at] != '%') {
            continue;
        }
        // Moves onto the character after '%', so that in "%%d" the second '%' does not start a
        // conversion.
        ++at;
        if (at < length && text[at] == '%') {
            continue;
        }
        // Also refuses a '%' that ends the format, and widths or flags such as "%5d".
        if (at >= length || text[at] != 'd') {
            return p_context.reportError(
                p_context.m_currentNode,
                String("Runtime scanf supports decimal int conversions (%d) and literal percent (%%)"));
        }
        const RuntimeCValue* target = nextArgument < p_values.getSize() ? &p_values.m_data[nextArgument] : nullptr;
        if (target == nullptr || target->m_kind != RUNTIME_C_VALUE_INT_REFERENCE || target->m_intReference == nullptr) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Each scanf %d conversion requires the address of a writable int"));
        }
        ++nextArgument;
    }
    return 1;
}

// One %d: false after a diagnostic; p_stored tells whether an int was
// stored (otherwise the walk stops).
bool_t readInt(RuntimeContext& p_context, const RuntimeCValue& p_target, RuntimeScalarCell* p_cell, bool_t& p_stored,
               bool_t& p_atEnd)
{
    p_stored = 0;
    p_atEnd = 0;
    if (!skipSpace(p_context)) {
        return 0;
    }
    if (peek(p_context) == kEndOfInput) {
        p_atEnd = 1;
        return 1;
    }
    bool_t negative = 0;
    if (peek(p_context) == '-' || peek(p_context) == '+') {
        negative = peek(p_context) == '-';
        consume(p_context);
    }
    // A sign is already consumed here: "-x" stores nothing and leaves 'x' for the next read.
    if (!isDigit(peek(p_context))) {
        return 1;
    }
    // The limit is on the magnitude, so -2147483648 is accepted and 2147483648 is not.
    const uint64_t limit = negative ? uint64_t{2147483648u} : uint64_t{2147483647u};
    uint64_t value = 0;
    while (isDigit(peek(p_context))) {
        const uint64_t digit = static_cast<uint64_t>(peek(p_context) - '0');
        // Tested before the digit is taken, so value stays within limit and the product cannot
        // overflow 64 bits. At 214748364, a digit 8 gives 2147483648: an error, unless the number
        // is negative.
        if (value * 10 + digit > limit) {
            return p_context.reportError(p_context.m_currentNode, String("scanf value is not representable as int"));
        }
        if (!p_context.consumeSteps(1)) {
            return 0;
        }
        consume(p_context);
        value = value * 10 + digit;
    }
    // value <= 2^31, so the negation runs in 64 bits.
    const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    *p_target.m_intReference = static_cast<int32_t>(signedValue);
    if (p_cell != nullptr) {
        p_cell->m_isInitialised = 1;
        // Going through uint32_t clears the upper half: -1 becomes 0xFFFFFFFF, not 64 set bits.
        p_cell->m_integerBits = static_cast<uint64_t>(static_cast<uint32_t>(p_cell->m_intValue));
    }
    p_stored = 1;
    return 1;
}

}  // namespace runtime_scanf_detail

// Returns 0 only after a failed check, read or step charge; input that does not match still
// returns 1, with the number of stored ints in p_result. p_cells shares its indices with p_values
// and may be shorter.
bool_t vek_callRuntimeScanf(RuntimeContext& p_context, const Array<RuntimeCValue>& p_values,
                            const Array<RuntimeScalarCell*>& p_cells, RuntimeValue& p_result)
{
    using namespace runtime_scanf_detail;
    if (p_values.getSize() == 0 || p_values.m_data[0].m_kind != RUNTIME_C_VALUE_STRING) {
        return p_context.reportError(p_context.m_currentNode, String("Format must be a C string"));
    }
    const String& format = p_values.m_data[0].m_string;
    // Must precede the loop, which indexes p_values without a bounds check of its own.
    if (!checkFormat(p_context, format, p_values)) {
        return 0;
    }
    const char* text = format.getData();
    const size_t length = format.getLength();
    size_t nextArgument = 1;
    int32_t count = 0;
    for (size_t at = 0; at < length; ++at) {
        const char character = text[at];
        if (isSpace(static_cast<unsigned char>(character))) {
            // White space in the format matches any amount of it, even none.
            if (!skipSpace(p_context)) {
                return 0;
            }
            continue;
        }
        if (character == '%' && at + 1 < length && text[at + 1] == 'd') {
            ++at;
            const size_t index = nextArgument++;
            RuntimeScalarCell* cell = index < p_cells.getSize() ? p_cells.m_data[index] : nullptr;
            bool_t stored = 0;
            bool_t atEnd = 0;
            if (!readInt(p_context, p_values.m_data[index], cell, stored, atEnd)) {
                return 0;
            }
            if (!stored) {
                // Only an end before the first stored int gives -1: for "%d%d", the input "7"
                // gives 1 and "abc" gives 0.
                if (atEnd && count == 0) {
                    count = -1;
                }
                break;
            }
            ++count;
            continue;
        }
        // A literal character; "%%" matches one '%'.
        if (character == '%') {
            ++at;
        }
        // peek gives 0 to 255 while a plain char may be negative, so without the cast bytes from
        // 128 up might never match. No white space is skipped first: "%d,%d" on "3 ,4" stops at
        // the space with 1.
        if (peek(p_context) == static_cast<unsigned char>(character)) {
            consume(p_context);
            continue;
        }
        if (count == 0 && peek(p_context) == kEndOfInput) {
            count = -1;
        }
        break;
    }
    p_result = RuntimeValue(count);
    return 1;
}

}  // namespace vek
