// Decimal text of double values.
#include "vek_common/text/vek_double_text.h"

#include <cmath>
#include <cstdio>

namespace {

const uint32_t kPowersOfTen[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

inline bool isDigit(char p_character)
{
    return p_character >= '0' && p_character <= '9';
}

}  // namespace

double vek_parseDouble(const char* p_text)
{
    if (p_text == nullptr) {
        return 0.0;
    }
    const char* p = p_text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    double sign = 1.0;
    if (*p == '-') {
        sign = -1.0;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    double value = 0.0;
    while (isDigit(*p)) {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.') {
        ++p;
        double power = 1.0;
        while (isDigit(*p)) {
            power *= 10.0;
            value += (*p - '0') / power;
            ++p;
        }
    }
    if (*p == 'e' || *p == 'E') {
        const char* exponentText = p + 1;
        bool negative = false;
        if (*exponentText == '-') {
            negative = true;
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
            double scale = 1.0;
            while (exponent >= 50) {
                scale *= 1e50;
                exponent -= 50;
            }
            while (exponent >= 8) {
                scale *= 1e8;
                exponent -= 8;
            }
            while (exponent > 0) {
                scale *= 10.0;
                --exponent;
            }
            value = negative ? value / scale : value * scale;
        }
    }
    return sign * value;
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
