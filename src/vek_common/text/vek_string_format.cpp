// String: printf-style formatting and number text.
#include "vek_common/text/vek_double_text.h"
#include "vek_common/text/vek_string.h"

#include <cstdio>
#include <cwchar>

namespace {

// Most results fit here, so they are formatted once and copied once.
constexpr size_t kLocalFormatSize = 1024;

// Capacity in wchar_t of the first, stack-based attempt, terminator included. Each further attempt
// doubles it, so the tenth and last one has 1024 * 2^9 = 524288.
constexpr size_t kWideFormatSize = 1024;
constexpr int kWideFormatAttempts = 10;

}  // namespace

namespace vek {

// The status is dropped, so a failed format gives back the string just as it was constructed.
String String::format(const char* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    String result;
    result.assignFormatList(p_format, arguments);
    va_end(arguments);
    return result;
}

// On failure 0 is returned and the old text stays.
bool_t String::assignFormat(const char* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    bool_t result = assignFormatList(p_format, arguments);
    va_end(arguments);
    return result;
}

bool_t String::assignFormatList(const char* p_format, va_list p_arguments)
{
    // The arguments may point into this string: it changes only once the
    // text is complete elsewhere.
    char local[kLocalFormatSize];
    va_list arguments;
    // vsnprintf uses up the list it is given, so each pass gets its own copy and p_arguments stays
    // usable for the second one.
    va_copy(arguments, p_arguments);
    int length = std::vsnprintf(local, sizeof(local), p_format, arguments);
    va_end(arguments);
    if (length < 0) {
        return 0;
    }
    // A length of 1023 still fits with its NUL; 1024 needs 1025 bytes and takes the second pass.
    if (static_cast<size_t>(length) < sizeof(local)) {
        // A %c of 0 ends the text.
        assign(local, std::strlen(local));
        return 1;
    }

    String text;
    text.resize(static_cast<uint64_t>(length) + 1);
    va_copy(arguments, p_arguments);
    int written = std::vsnprintf(text.m_data, static_cast<size_t>(length) + 1, p_format, arguments);
    va_end(arguments);
    if (written < 0) {
        return 0;
    }
    size_t textLength = std::strlen(text.m_data);
    // The text can be short in spite of the large first length, since a NUL from %c cuts it. Text
    // that fits inline is copied; longer text is moved.
    if (textLength + 1 <= kInlineCapacity) {
        assign(text.m_data, textLength);
    } else {
        // m_size counts the NUL, and this drops whatever was formatted behind an earlier one.
        text.m_size = textLength + 1;
        *this = static_cast<String&&>(text);
    }
    return 1;
}

String String::formatWide(const wchar_t* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    String result;
    result.assignFormatWideList(p_format, arguments);
    va_end(arguments);
    return result;
}

bool_t String::assignFormatWide(const wchar_t* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    bool_t result = assignFormatWideList(p_format, arguments);
    va_end(arguments);
    return result;
}

// Formats into a growing wide buffer, then converts the result to a String. This string is
// replaced only after a successful attempt, so it keeps its text when all ten fail and 0 is
// returned.
bool_t String::assignFormatWideList(const wchar_t* p_format, va_list p_arguments)
{
    wchar_t local[kWideFormatSize];
    wchar_t* buffer = local;
    size_t capacity = kWideFormatSize;
    bool_t done = 0;
    for (int attempt = 0; attempt < kWideFormatAttempts; ++attempt) {
        if (attempt != 0) {
            // Too small: twice the size, formatted again from the start.
            if (buffer != local) {
                vek_freeMemory(buffer);
            }
            capacity *= 2;
            buffer = static_cast<wchar_t*>(vek_allocateMemoryOrAbort(capacity * sizeof(wchar_t)));
        }
        va_list arguments;
        va_copy(arguments, p_arguments);
        // Unlike vsnprintf, vswprintf reports a result that does not fit as a negative value, not
        // as the needed length. The buffer therefore grows by doubling, and any other format error
        // also runs through all the attempts.
        int length = std::vswprintf(buffer, capacity, p_format, arguments);
        va_end(arguments);
        if (length >= 0 && static_cast<size_t>(length) < capacity) {
            String text(buffer);
            *this = static_cast<String&&>(text);
            done = 1;
            break;
        }
    }
    // Success and exhausted attempts both end here, and only a heap buffer may be freed.
    if (buffer != local) {
        vek_freeMemory(buffer);
    }
    return done;
}

void String::assignDouble(double p_value)
{
    assignDouble(p_value, 10);
}

// The conversion is an argument of assign, so the buffer is filled and its length known before
// assign reads it.
void String::assignDouble(double p_value, uint32_t p_fractionDigits)
{
    char text[64];
    assign(text, vek_convertDoubleToText(text, p_fractionDigits, p_value));
}

}  // namespace vek
