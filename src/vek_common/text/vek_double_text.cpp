// Decimal text of double values.
#include "vek_common/text/vek_double_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

const uint32_t kPowersOfTen[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

inline bool isDigit(char p_character)
{
    return p_character >= '0' && p_character <= '9';
}

}  // namespace

// The digits are read once to find the number's extent; the value is then
// converted in one step, so it is the double nearest to the decimal text
// (adding digit / 10^k one by one drifts: 4.125 would read as 4.1249999...).
double vek_parseDouble(const char* p_text)
{
    if (p_text == nullptr) {
        return 0.0;
    }
    const char* p = p_text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    // The mantissa's digits and point, copied without leading zeros (they
    // change nothing), and the exponent capped at 308.
    std::string text;
    bool seenDigit = false;
    while (isDigit(*p)) {
        if (seenDigit || *p != '0') {
            text.push_back(*p);
            seenDigit = true;
        }
        ++p;
    }
    if (*p == '.') {
        text.push_back('.');
        ++p;
        while (isDigit(*p)) {
            text.push_back(*p);
            ++p;
        }
    }
    bool negativeExponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* exponentText = p + 1;
        if (*exponentText == '-') {
            negativeExponent = true;
            ++exponentText;
        } else if (*exponentText == '+') {
            ++exponentText;
        }
        // An "e" without digits is not part of the number.
        if (isDigit(*exponentText)) {
            uint32_t exponent = 0;
            while (isDigit(*exponentText)) {
                if (exponent < 308) {
                    exponent = exponent * 10 + static_cast<uint32_t>(*exponentText - '0');
                }
                ++exponentText;
            }
            if (exponent > 308) {
                exponent = 308;
            }
            text.push_back('e');
            if (negativeExponent) {
                text.push_back('-');
            }
            text += std::to_string(exponent);
        } else {
            negativeExponent = false;
        }
    }
    double value = 0.0;
    if (text.find_first_of("123456789") != std::string::npos) {
        const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            value = negativeExponent ? 0.0 : HUGE_VAL;
        }
    }
    return negative ? -value : value;
}

size_t vek_convertDoubleToText(char* p_buffer, uint32_t p_fractionDigits, double p_value)
{
    if (p_value == 0.0) {
        p_buffer[0] = '0';
        p_buffer[1] = 0;
        return 1;
    }
    if (std::isnan(p_value)) {
        std::memcpy(p_buffer, "nan", 4);
        return 3;
    }
    if (p_value > 2147483647.0 || p_value < -2147483647.0) {
        int written = std::snprintf(p_buffer, 64, "%e", p_value);
        return written > 0 ? static_cast<size_t>(written) : 0;
    }
    uint32_t digits = p_fractionDigits > 9 ? 9 : p_fractionDigits;
    bool negative = p_value < 0.0;
    double magnitude = negative ? -p_value : p_value;
    uint64_t whole = static_cast<uint64_t>(magnitude);
    double scaled = (magnitude - static_cast<double>(whole)) * kPowersOfTen[digits];
    uint32_t fraction = static_cast<uint32_t>(scaled);
    double difference = scaled - fraction;

    // An exact half rounds up when the fraction is 0 or odd (without fraction
    // digits: when the whole part is odd).
    if (difference > 0.5) {
        ++fraction;
    } else if (difference == 0.5) {
        if (digits > 0 ? (fraction == 0 || (fraction & 1) != 0) : (whole & 1) != 0) {
            ++fraction;
        }
    }

    // Built from the last character to the first.
    char* out = p_buffer;
    if (fraction >= kPowersOfTen[digits]) {
        ++whole;
    } else if (fraction != 0) {
        uint32_t count = digits;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --count;
        }
        for (; count > 0; --count) {
            *out++ = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *out++ = '.';
    }
    do {
        *out++ = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) {
        *out++ = '-';
    }
    size_t length = static_cast<size_t>(out - p_buffer);
    for (char *first = p_buffer, *last = out - 1; first < last; ++first, --last) {
        char swap = *first;
        *first = *last;
        *last = swap;
    }
    *out = 0;
    return length;
}
