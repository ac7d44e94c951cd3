/*
 * Decides whether a text is a number by moving a cursor over it once, after cutting blanks from
 * both ends. The text is accepted only if the cursor stops exactly at the trimmed end, so "12px"
 * fails with "px" left over. The name check runs this scan first and logs only when it fails.
 */
#include "vek_core/serialization/vek_number_text_form.h"

#include "vek_common/base/vek_log.h"

namespace {

bool isBlank(char p_character)
{
    return p_character == ' ' || p_character == '\t' || p_character == '\n' || p_character == '\r';
}

bool isDigit(char p_character)
{
    return p_character >= '0' && p_character <= '9';
}

bool isHexDigit(char p_character)
{
    return isDigit(p_character) || (p_character >= 'a' && p_character <= 'f') ||
           (p_character >= 'A' && p_character <= 'F');
}

// Skips the digits that p_accepts takes; true when there was one.
template <typename Accepts>
bool skipDigits(const char*& p_cursor, const char* p_end, Accepts p_accepts)
{
    const char* start = p_cursor;
    while (p_cursor < p_end && p_accepts(*p_cursor)) {
        ++p_cursor;
    }
    return p_cursor != start;
}

}  // namespace

bool_t vek_isNumberTextForm(const char* p_text, size_t p_length)
{
    const char* cursor = p_text;
    const char* end = p_text + p_length;
    while (cursor < end && isBlank(*cursor)) {
        ++cursor;
    }
    while (end > cursor && isBlank(end[-1])) {
        --end;
    }
    if (cursor < end && (*cursor == '+' || *cursor == '-')) {
        ++cursor;
    }
    // Needs a character after the prefix: a bare "0x" goes to the decimal branch, which takes the
    // "0" and fails on the "x".
    if (end - cursor > 2 && cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X')) {
        cursor += 2;
        return skipDigits(cursor, end, isHexDigit) && cursor == end;
    }
    bool digits = skipDigits(cursor, end, isDigit);
    if (cursor < end && *cursor == '.') {
        ++cursor;
        // The skip stands left of the "||" so that it runs even when digits came before the point;
        // "5." and ".5" pass, "." fails.
        digits = skipDigits(cursor, end, isDigit) || digits;
    }
    if (!digits) {
        return 0;
    }
    if (cursor < end && (*cursor == 'e' || *cursor == 'E')) {
        ++cursor;
        if (cursor < end && (*cursor == '+' || *cursor == '-')) {
            ++cursor;
        }
        if (!skipDigits(cursor, end, isDigit)) {
            return 0;
        }
    }
    return cursor == end;
}

bool_t vek_checkNameOrNumberText(const vek::String& p_name, const char* p_text, size_t p_length)
{
    if (vek_isNumberTextForm(p_text, p_length)) {
        return 1;
    }
    // The precision bounds the print, so p_text needs no terminator.
    VEK_LOG_WARN("Value %.*s of %s is neither a known name nor a number", static_cast<int>(p_length), p_text,
                 p_name.getData());
    return 0;
}
