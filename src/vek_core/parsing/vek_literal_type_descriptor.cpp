#include "vek_core/parsing/vek_literal_type_descriptor.h"

#include "vek_common/containers/vek_list.h"

namespace vek {

namespace {

bool isDigit(char p_character)
{
    return p_character >= '0' && p_character <= '9';
}

bool startsWith(const char* p_text, size_t p_length, const String& p_start)
{
    size_t startLength = p_start.getLength();
    return startLength <= p_length && std::memcmp(p_text, p_start.getData(), startLength) == 0;
}

bool endsWith(const char* p_text, size_t p_length, const String& p_end)
{
    size_t endLength = p_end.getLength();
    return endLength <= p_length && std::memcmp(p_text + p_length - endLength, p_end.getData(), endLength) == 0;
}

enum DigitSet { kDecimal, kHexadecimal, kBinary, kOctal };

bool inDigitSet(char p_character, DigitSet p_set)
{
    switch (p_set) {
    case kHexadecimal:
        return isDigit(p_character) || (p_character >= 'a' && p_character <= 'f') ||
               (p_character >= 'A' && p_character <= 'F');
    case kBinary:
        return p_character == '0' || p_character == '1';
    case kOctal:
        return p_character >= '0' && p_character <= '7';
    case kDecimal:
    default:
        return isDigit(p_character);
    }
}

}  // namespace

size_t LiteralTypeDescriptor::matchOpening(const char* p_at, const char* p_end) const
{
    if (!isDelimited() || p_at == nullptr || p_end <= p_at) {
        return 0;
    }
    size_t available = static_cast<size_t>(p_end - p_at);
    auto readsPrefix = [&](const char* p_prefix, size_t p_prefixLength) -> size_t {
        if (p_prefixLength + 1 > available) {
            return 0;
        }
        if (p_prefixLength != 0 && std::memcmp(p_at, p_prefix, p_prefixLength) != 0) {
            return 0;
        }
        return static_cast<uint8_t>(p_at[p_prefixLength]) == m_openingDelimiter ? p_prefixLength + 1 : 0;
    };
    if (m_prefix.getLength() == 0 && m_alternatePrefix.getLength() == 0) {
        return readsPrefix("", 0);
    }
    size_t matched = 0;
    if (m_prefix.getLength() != 0) {
        matched = readsPrefix(m_prefix.getData(), m_prefix.getLength());
    }
    if (matched == 0 && m_alternatePrefix.getLength() != 0) {
        matched = readsPrefix(m_alternatePrefix.getData(), m_alternatePrefix.getLength());
    }
    return matched;
}

bool_t LiteralTypeDescriptor::checkBody(const char* p_body, size_t p_length) const
{
    if (!m_isFloating) {
        DigitSet set = kDecimal;
        if (m_prefix == "0x" || m_alternatePrefix == "0X") {
            set = kHexadecimal;
        } else if (m_prefix == "0b" || m_alternatePrefix == "0B") {
            set = kBinary;
        } else if (m_prefix == "0" && m_alternatePrefix.getLength() == 0) {
            set = kOctal;
        }
        for (size_t index = 0; index < p_length; ++index) {
            if (!inDigitSet(p_body[index], set)) {
                return 0;
            }
        }
        return 1;
    }

    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    char previous = 0;
    for (size_t index = 0; index < p_length; ++index) {
        char character = p_body[index];
        if (isDigit(character)) {
            seenDigit = true;
        } else if (character == '.') {
            if (seenPoint || seenExponent) {
                return 0;
            }
            seenPoint = true;
        } else if (character == 'e' || character == 'E') {
            if (seenExponent || !seenDigit) {
                return 0;
            }
            seenExponent = true;
        } else if (character == '+' || character == '-') {
            if (previous != 'e' && previous != 'E') {
                return 0;
            }
        } else {
            return 0;
        }
        previous = character;
    }
    return 1;
}

bool_t LiteralTypeDescriptor::acceptsBeginning(const char* p_text, size_t p_length) const
{
    if (!isNumberDescriptor()) {
        return 0;
    }
    const String* prefixes[2] = {&m_prefix, &m_alternatePrefix};
    const String* suffixes[2] = {&m_suffix, &m_alternateSuffix};
    for (const String* prefix : prefixes) {
        size_t prefixLength = prefix->getLength();
        const char* rest = p_text;
        size_t restLength = p_length;
        if (prefixLength == 0) {
            // The whole candidate is the rest.
        } else if (p_length > prefixLength && startsWith(p_text, p_length, *prefix)) {
            rest = p_text + prefixLength;
            restLength = p_length - prefixLength;
        } else if (p_length <= prefixLength && (p_length == 0 || std::memcmp(prefix->getData(), p_text, p_length) == 0)) {
            // Still inside the prefix ("0" may become "0x").
            return 1;
        } else {
            continue;
        }
        for (const String* suffix : suffixes) {
            size_t suffixLength = suffix->getLength();
            if (suffixLength == 0) {
                if (checkBody(rest, restLength)) {
                    return 1;
                }
                continue;
            }
            // The suffix may be partly written: its first k bytes end the rest.
            for (size_t count = 0; count <= suffixLength && count <= restLength; ++count) {
                if ((count == 0 || std::memcmp(rest + restLength - count, suffix->getData(), count) == 0) &&
                    checkBody(rest, restLength - count)) {
                    return 1;
                }
            }
        }
    }
    return 0;
}

bool_t LiteralTypeDescriptor::classify(const char* p_text, size_t p_length, LiteralClassification& p_result) const
{
    if (!isNumberDescriptor()) {
        return 0;
    }
    size_t prefixLength = 0;
    if (m_prefix.getLength() != 0 || m_alternatePrefix.getLength() != 0) {
        if (m_prefix.getLength() != 0 && startsWith(p_text, p_length, m_prefix)) {
            prefixLength = m_prefix.getLength();
        } else if (m_alternatePrefix.getLength() != 0 && startsWith(p_text, p_length, m_alternatePrefix)) {
            prefixLength = m_alternatePrefix.getLength();
        } else {
            return 0;
        }
    }
    const char* afterPrefix = p_text + prefixLength;
    size_t afterPrefixLength = p_length - prefixLength;
    size_t suffixLength = 0;
    if (m_suffix.getLength() != 0 || m_alternateSuffix.getLength() != 0) {
        if (m_suffix.getLength() != 0 && endsWith(afterPrefix, afterPrefixLength, m_suffix)) {
            suffixLength = m_suffix.getLength();
        } else if (m_alternateSuffix.getLength() != 0 && endsWith(afterPrefix, afterPrefixLength, m_alternateSuffix)) {
            suffixLength = m_alternateSuffix.getLength();
        } else {
            return 0;
        }
    }
    const char* body = afterPrefix;
    size_t bodyLength = afterPrefixLength - suffixLength;
    if (bodyLength == 0 || !checkBody(body, bodyLength)) {
        return 0;
    }
    if (m_isFloating) {
        // A floating body needs a digit and a point or an exponent, and an
        // exponent needs its digits.
        bool hasDigit = false;
        bool hasPointOrExponent = false;
        bool exponentDigits = true;
        for (size_t index = 0; index < bodyLength; ++index) {
            char character = body[index];
            if (isDigit(character)) {
                hasDigit = true;
                exponentDigits = true;
            } else if (character == '.') {
                hasPointOrExponent = true;
            } else if (character == 'e' || character == 'E') {
                hasPointOrExponent = true;
                exponentDigits = false;
            }
        }
        if (!hasDigit || !hasPointOrExponent || !exponentDigits) {
            return 0;
        }
    }
    p_result.m_found = 1;
    p_result.m_type = m_type;
    p_result.m_integerType = m_integerType;
    p_result.m_floatingType = m_floatingType;
    p_result.m_characterType = m_characterType;
    p_result.m_stringType = m_stringType;
    p_result.m_base = m_base;
    p_result.m_isUnsigned = m_isUnsigned;
    p_result.m_longCount = m_longCount;
    return 1;
}

}  // namespace vek

bool_t vek_acceptsNumberBeginning(const vek::List<vek::LiteralTypeDescriptor>& p_descriptors, const char* p_text,
                                  size_t p_length)
{
    for (auto it = p_descriptors.begin(); it != p_descriptors.end(); ++it) {
        if (it->acceptsBeginning(p_text, p_length)) {
            return 1;
        }
    }
    vek::LiteralClassification unused;
    return vek_classifyNumberLiteral(p_text, p_length, 1, unused);
}

void vek_classifyNumber(const vek::List<vek::LiteralTypeDescriptor>& p_descriptors, const char* p_text,
                        size_t p_length, vek::LiteralClassification& p_result)
{
    p_result.reset();
    for (auto it = p_descriptors.begin(); it != p_descriptors.end(); ++it) {
        if (it->classify(p_text, p_length, p_result)) {
            return;
        }
    }
    vek_classifyNumberLiteral(p_text, p_length, 0, p_result);
}
