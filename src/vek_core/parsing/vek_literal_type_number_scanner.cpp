#include "vek_core/parsing/vek_literal_type_number_scanner.h"

#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"

namespace vek {

namespace {

// States of the built-in classifier's partial test: which beginning of a C
// number literal the text is.
enum BuiltInState : uint8_t {
    kStart,
    kZero,             // "0"
    kDigits,           // decimal digits
    kHexPrefix,        // "0x"
    kHexDigits,        // "0x" and hexadecimal digits
    kBinaryPrefix,     // "0b"
    kBinaryDigits,     // "0b" and binary digits
    kPoint,            // "."
    kPointAfterDigits, // digits and "."
    kFraction,         // a point and digits after it
    kExponent,         // a mantissa and "e"
    kExponentSign,     // a mantissa, "e" and a sign
    kExponentDigits,   // a complete exponent
    kUnfinished,       // an exponent without digits followed by anything
    kFloatSuffix,      // a floating literal ended by f or l
    kU,                // integer suffixes: "u"
    kL,                // "l"
    kLL,               // "ll"
    kUL,               // "ul"
    kULL,              // "ull"
    kLU,               // "lu" or "llu"
    kRejected = 255,
};

bool isDecimalDigitByte(char p_byte)
{
    return p_byte >= '0' && p_byte <= '9';
}

bool isHexDigit(char p_byte)
{
    return isDecimalDigitByte(p_byte) || (p_byte >= 'a' && p_byte <= 'f') || (p_byte >= 'A' && p_byte <= 'F');
}

bool isU(char p_byte)
{
    return p_byte == 'u' || p_byte == 'U';
}

bool isL(char p_byte)
{
    return p_byte == 'l' || p_byte == 'L';
}

bool isE(char p_byte)
{
    return p_byte == 'e' || p_byte == 'E';
}

bool isFloatSuffix(char p_byte)
{
    return p_byte == 'f' || p_byte == 'F' || isL(p_byte);
}

const String& prefixOf(const LiteralTypeDescriptor& p_descriptor, uint32_t p_index)
{
    return p_index == 0 ? p_descriptor.m_prefix : p_descriptor.m_alternatePrefix;
}

}  // namespace

NumberLiteralScanner::NumberLiteralScanner() : m_states(), m_pending(), m_builtInState(kStart) {}

void NumberLiteralScanner::begin(const List<LiteralTypeDescriptor>& p_descriptors)
{
    m_states.resize(0);
    m_builtInState = kStart;
    for (auto it = p_descriptors.begin(); it != p_descriptors.end(); ++it) {
        if (!it->isNumberDescriptor()) {
            continue;
        }
        for (uint32_t index = 0; index < 2; ++index) {
            PrefixState state;
            state.m_descriptor = &*it;
            state.m_prefixIndex = index;
            state.m_dead = 0;
            state.m_scan = BodyScan{0, 0, 0, 0, 0, 0};
            m_states.pushBack(state);
        }
    }
}

bool_t NumberLiteralScanner::extend(const char* p_text, size_t p_length, size_t p_added)
{
    if (p_added == 0 || p_added > p_length) {
        return 0;
    }
    size_t oldLength = p_length - p_added;
    size_t count = m_states.getSize();
    if (m_pending.getSize() != count && !m_pending.resize(count)) {
        return 0;
    }
    bool_t accepted = 0;
    for (size_t index = 0; index < count; ++index) {
        PrefixState state = m_states.getData()[index];
        if (!state.m_dead) {
            const String& prefix = prefixOf(*state.m_descriptor, state.m_prefixIndex);
            size_t prefixLength = prefix.getLength();
            for (size_t at = oldLength; at < p_length && !state.m_dead; ++at) {
                if (at < prefixLength) {
                    state.m_dead = p_text[at] != prefix.getData()[at] ? 1 : 0;
                } else {
                    feedBody(*state.m_descriptor, state.m_scan, p_text[at]);
                }
            }
            if (!state.m_dead && !accepted) {
                accepted = acceptsWithState(state, p_text, p_length);
            }
        }
        m_pending.getData()[index] = state;
    }

    uint8_t builtIn = m_builtInState;
    for (size_t at = oldLength; at < p_length; ++at) {
        builtIn = nextBuiltInState(builtIn, p_text[at]);
    }
    if (!accepted) {
        accepted = isBuiltInAccepting(builtIn);
    }
    if (accepted) {
        m_builtInState = builtIn;
        if (count != 0) {
            std::memcpy(m_states.getData(), m_pending.getData(), count * sizeof(PrefixState));
        }
    }
    return accepted;
}

void NumberLiteralScanner::feedBody(const LiteralTypeDescriptor& p_descriptor, BodyScan& p_scan, char p_byte)
{
    if (p_scan.m_failed) {
        return;
    }
    if (!p_descriptor.m_isFloating) {
        if (p_descriptor.checkBody(&p_byte, 1)) {
            ++p_scan.m_passLength;
        } else {
            p_scan.m_failed = 1;
        }
        return;
    }
    bool ok = true;
    if (isDecimalDigitByte(p_byte)) {
        p_scan.m_seenDigit = 1;
    } else if (p_byte == '.') {
        ok = !p_scan.m_seenPoint && !p_scan.m_seenExponent;
        p_scan.m_seenPoint = 1;
    } else if (isE(p_byte)) {
        ok = !p_scan.m_seenExponent && p_scan.m_seenDigit;
        p_scan.m_seenExponent = 1;
    } else if (p_byte == '+' || p_byte == '-') {
        ok = isE(p_scan.m_previous);
    } else {
        ok = false;
    }
    if (!ok) {
        p_scan.m_failed = 1;
        return;
    }
    p_scan.m_previous = p_byte;
    ++p_scan.m_passLength;
}

bool_t NumberLiteralScanner::acceptsWithState(const PrefixState& p_state, const char* p_text, size_t p_length)
{
    const LiteralTypeDescriptor& descriptor = *p_state.m_descriptor;
    size_t prefixLength = prefixOf(descriptor, p_state.m_prefixIndex).getLength();
    if (prefixLength != 0 && p_length <= prefixLength) {
        // Still inside the prefix.
        return 1;
    }
    const char* rest = p_text + prefixLength;
    size_t restLength = p_length - prefixLength;
    const String* suffixes[2] = {&descriptor.m_suffix, &descriptor.m_alternateSuffix};
    for (const String* suffix : suffixes) {
        size_t suffixLength = suffix->getLength();
        for (size_t count = 0; count <= suffixLength && count <= restLength; ++count) {
            if (restLength - count > p_state.m_scan.m_passLength) {
                continue;
            }
            if (count == 0 || std::memcmp(rest + restLength - count, suffix->getData(), count) == 0) {
                return 1;
            }
        }
    }
    return 0;
}

uint8_t NumberLiteralScanner::nextBuiltInState(uint8_t p_state, char p_byte)
{
    switch (p_state) {
    case kStart:
        if (p_byte == '0') {
            return kZero;
        }
        if (isDecimalDigitByte(p_byte)) {
            return kDigits;
        }
        return p_byte == '.' ? kPoint : kRejected;
    case kZero:
        if (p_byte == 'x' || p_byte == 'X') {
            return kHexPrefix;
        }
        if (p_byte == 'b' || p_byte == 'B') {
            return kBinaryPrefix;
        }
        [[fallthrough]];
    case kDigits:
        if (isDecimalDigitByte(p_byte)) {
            return kDigits;
        }
        if (p_byte == '.') {
            return kPointAfterDigits;
        }
        if (isE(p_byte)) {
            return kExponent;
        }
        return isU(p_byte) ? kU : (isL(p_byte) ? kL : kRejected);
    case kHexPrefix:
        return isHexDigit(p_byte) ? kHexDigits : kRejected;
    case kHexDigits:
        if (isHexDigit(p_byte)) {
            return kHexDigits;
        }
        return isU(p_byte) ? kU : (isL(p_byte) ? kL : kRejected);
    case kBinaryPrefix:
        return (p_byte == '0' || p_byte == '1') ? kBinaryDigits : kRejected;
    case kBinaryDigits:
        if (p_byte == '0' || p_byte == '1') {
            return kBinaryDigits;
        }
        return isU(p_byte) ? kU : (isL(p_byte) ? kL : kRejected);
    case kPoint:
        return isDecimalDigitByte(p_byte) ? kFraction : kRejected;
    case kPointAfterDigits:
    case kFraction:
        if (isDecimalDigitByte(p_byte)) {
            return kFraction;
        }
        if (isE(p_byte)) {
            return kExponent;
        }
        return isFloatSuffix(p_byte) ? kFloatSuffix : kRejected;
    case kExponent:
        if (isDecimalDigitByte(p_byte)) {
            return kExponentDigits;
        }
        return (p_byte == '+' || p_byte == '-') ? kExponentSign : kUnfinished;
    case kExponentSign:
        return isDecimalDigitByte(p_byte) ? kExponentDigits : kUnfinished;
    case kExponentDigits:
        if (isDecimalDigitByte(p_byte)) {
            return kExponentDigits;
        }
        return isFloatSuffix(p_byte) ? kFloatSuffix : kRejected;
    case kUnfinished:
        return kUnfinished;
    case kU:
        return isL(p_byte) ? kUL : kRejected;
    case kL:
        return isL(p_byte) ? kLL : (isU(p_byte) ? kLU : kRejected);
    case kLL:
        return isU(p_byte) ? kLU : kRejected;
    case kUL:
        return isL(p_byte) ? kULL : kRejected;
    default:
        return kRejected;
    }
}

bool_t NumberLiteralScanner::isBuiltInAccepting(uint8_t p_state)
{
    return p_state != kStart && p_state != kRejected ? 1 : 0;
}

}  // namespace vek
