// String literals of the C script runtime: the decoding of a literal's
// source text, one read-only char array per literal node, and char arrays
// filled from string initializers.
#include <memory>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace runtime_string_literals_detail {

constexpr uint32_t kPlainString = 1;
constexpr uint32_t kMaxByte = 255;

bool_t isOctalDigit(unsigned char p_character) { return p_character >= '0' && p_character <= '7'; }

// One escape sequence, its byte appended; p_at is just after the backslash
// and moves past it.
bool_t decodeEscape(const unsigned char* p_text, size_t p_length, size_t& p_at, String& p_bytes)
{
    uint32_t value = 0;
    if (!vek_decodeRuntimeEscape(reinterpret_cast<const char*>(p_text), p_length, p_at, value)) {
        return 0;
    }
    p_bytes.pushBackAsciiCharacter(static_cast<char>(value));
    return 1;
}

// Content from p_at on, up to the end of the text or, with p_inQuotes, up to
// the first double quote that no backslash escapes (p_at stops on it).
bool_t decodeContent(const unsigned char* p_text, size_t p_length, size_t& p_at, bool_t p_inQuotes,
                     String& p_bytes)
{
    while (p_at < p_length) {
        const unsigned char character = p_text[p_at];
        if (p_inQuotes && character == '"') {
            return 1;
        }
        if (character == '\\') {
            ++p_at;
            if (!decodeEscape(p_text, p_length, p_at, p_bytes)) {
                return 0;
            }
            continue;
        }
        p_bytes.pushBackAsciiCharacter(static_cast<char>(character));
        ++p_at;
    }
    return !p_inQuotes;
}

// Quoted segments separated by blanks: "abc" "def".
bool_t decodeSegments(const unsigned char* p_text, size_t p_length, String& p_bytes)
{
    size_t at = 0;
    while (1) {
        if (at >= p_length || p_text[at] != '"') {
            return 0;
        }
        ++at;
        if (!decodeContent(p_text, p_length, at, 1, p_bytes)) {
            return 0;
        }
        // The closing quote.
        ++at;
        if (at == p_length) {
            return 1;
        }
        // Segments are separated by blanks, or follow each other directly.
        while (at < p_length && p_text[at] == ' ') {
            ++at;
        }
    }
}

// A plain string literal whose text decodes.
bool_t decodePlainLiteral(const LiteralExpressionASTNode* p_literal, String& p_bytes)
{
    return p_literal != nullptr && p_literal->m_stringLiteralType == kPlainString &&
           vek_decodeRuntimeStringLiteral(p_literal, p_bytes);
}

// Element i holds byte i; the others are 0.
void storeBytes(RuntimeVariable& p_array, const String& p_bytes)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p_bytes.getData());
    const size_t count = p_bytes.getLength() < p_array.m_children.getSize() ? p_bytes.getLength()
                                                                              : p_array.m_children.getSize();
    RuntimeVariable* elements = p_array.m_children.getData();
    for (size_t i = 0; i < count; ++i) {
        elements[i].m_cell.m_integerBits = bytes[i];
    }
}

}  // namespace runtime_string_literals_detail

bool_t vek_decodeRuntimeEscape(const char* p_text, size_t p_length, size_t& p_at, uint32_t& p_value)
{
    namespace detail = runtime_string_literals_detail;
    if (p_at >= p_length) {
        return 0;
    }
    const char first = p_text[p_at];
    switch (first) {
    case '"':
    case '\'':
    case '?':
    case '\\':
        p_value = static_cast<unsigned char>(first);
        break;
    case 'a':
        p_value = 7;
        break;
    case 'b':
        p_value = 8;
        break;
    case 'f':
        p_value = 12;
        break;
    case 'n':
        p_value = 10;
        break;
    case 'r':
        p_value = 13;
        break;
    case 't':
        p_value = 9;
        break;
    case 'v':
        p_value = 11;
        break;
    case 'x': {
        ++p_at;
        size_t digits = 0;
        p_value = 0;
        // Every digit is taken; the value is checked as it grows, so it never wraps.
        for (; p_at < p_length && vek_getHexDigitValue(p_text[p_at]) >= 0; ++p_at, ++digits) {
            p_value = p_value * 16 + static_cast<uint32_t>(vek_getHexDigitValue(p_text[p_at]));
            if (p_value > detail::kMaxByte) {
                return 0;
            }
        }
        return digits != 0;
    }
    default: {
        if (!detail::isOctalDigit(static_cast<unsigned char>(first))) {
            return 0;
        }
        p_value = 0;
        for (size_t digits = 0;
             digits < 3 && p_at < p_length && detail::isOctalDigit(static_cast<unsigned char>(p_text[p_at]));
             ++digits, ++p_at) {
            p_value = p_value * 8 + static_cast<uint32_t>(p_text[p_at] - '0');
        }
        return p_value <= detail::kMaxByte;
    }
    }
    ++p_at;
    return 1;
}

bool_t vek_decodeRuntimeStringLiteral(const LiteralExpressionASTNode* p_literal, String& p_bytes)
{
    namespace detail = runtime_string_literals_detail;
    p_bytes.clear();
    if (p_literal == nullptr) {
        return 0;
    }
    const String& raw = p_literal->m_raw;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(raw.getData());
    const size_t length = raw.getLength();
    bool_t decoded = 0;
    if (raw == p_literal->m_value) {
        size_t at = 0;
        decoded = detail::decodeContent(text, length, at, 0, p_bytes);
    } else {
        decoded = detail::decodeSegments(text, length, p_bytes);
    }
    if (!decoded) {
        p_bytes.clear();
    }
    return decoded;
}

RuntimeVariable* RuntimeContext::getStringLiteralObject(const LiteralExpressionASTNode* p_literal)
{
    namespace detail = runtime_string_literals_detail;
    auto found = m_stringLiterals.find(p_literal);
    if (found != m_stringLiterals.end()) {
        return &found->m_second;
    }
    String bytes;
    if (!detail::decodePlainLiteral(p_literal, bytes)) {
        reportError(m_currentNode, String("Unsupported string literal in C script"));
        return nullptr;
    }
    if (!m_stringLiterals.insert(p_literal, RuntimeVariable())) {
        reportError(m_currentNode, String("Unable to allocate string literal"));
        return nullptr;
    }
    RuntimeVariable* object = &m_stringLiterals.find(p_literal)->m_second;
    if (!fillStringLiteralObject(*object, bytes)) {
        // No half-built literal stays behind for a later evaluation.
        m_stringLiterals.remove(p_literal);
        return nullptr;
    }
    return object;
}

bool_t RuntimeContext::fillStringLiteralObject(RuntimeVariable& p_variable, const String& p_bytes)
{
    RuntimeType character;
    character.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_CHAR;
    RuntimeType array;
    array.m_kind = RUNTIME_TYPE_KIND_ARRAY;
    array.m_elementType = std::make_shared<RuntimeType>(character);
    // Room for the terminating NUL.
    array.m_elementCount = static_cast<uint64_t>(p_bytes.getLength()) + 1;
    uint64_t held = 0;
    if (!holdObjectRecord(array, held) || !createOwnedScriptObject(p_variable, array, held)) {
        m_objects.m_objectBytes -= held;
        return 0;
    }
    p_variable.resetStorage(1);
    runtime_string_literals_detail::storeBytes(p_variable, p_bytes);
    p_variable.m_isConst = 1;
    return 1;
}

bool_t RuntimeContext::applyStringInitializer(const LiteralExpressionASTNode* p_literal, RuntimeVariable& p_array)
{
    namespace detail = runtime_string_literals_detail;
    String bytes;
    if (!detail::decodePlainLiteral(p_literal, bytes)) {
        return reportError(m_currentNode, String("Unsupported string initializer in C script"));
    }
    // The terminating NUL need not fit.
    if (bytes.getLength() > p_array.m_children.getSize()) {
        return reportError(m_currentNode, String("String initializer exceeds its character array bounds"));
    }
    p_array.resetStorage(1);
    detail::storeBytes(p_array, bytes);
    return 1;
}

}  // namespace vek
