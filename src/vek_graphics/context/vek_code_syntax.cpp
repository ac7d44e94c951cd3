/*
 * Splits C source into tokens in one forward pass, writes a category for each byte, and supplies
 * the colours those categories are drawn in. classifyCodeSyntax asks codeSyntaxToken for the end
 * and category of the token at the current position, then paints that range and continues from its
 * end. The state carried between tokens is whether a non-blank byte has already appeared on the
 * line, which decides if a # opens a directive. The palette functions do not depend on this pass.
 */
#include "vek_graphics/context/vek_code_syntax.h"

#include <cstring>

namespace vek {

namespace {

// The keywords of C11.
const char* const kCodeSyntaxKeywords[] = {
    "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn", "_Static_assert",
    "_Thread_local", "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short",
    "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
};

bool codeSyntaxIsLetter(uint8_t p_byte)
{
    return (p_byte >= 'a' && p_byte <= 'z') || (p_byte >= 'A' && p_byte <= 'Z');
}

bool codeSyntaxIsDigit(uint8_t p_byte)
{
    return p_byte >= '0' && p_byte <= '9';
}

// Letters, digits, underscores and bytes of multi-byte characters.
bool codeSyntaxIsWordByte(uint8_t p_byte)
{
    // Multi-byte UTF-8 characters consist of bytes from 0x80 up, so counting those as word bytes
    // keeps such a character inside one token.
    return codeSyntaxIsLetter(p_byte) || codeSyntaxIsDigit(p_byte) || p_byte == '_' || p_byte >= 0x80;
}

bool codeSyntaxIsLineEnd(uint8_t p_byte)
{
    return p_byte == '\n' || p_byte == '\r';
}

bool codeSyntaxIsBlank(uint8_t p_byte)
{
    return p_byte == ' ' || p_byte == '\t';
}

bool codeSyntaxIsKeyword(const uint8_t* p_word, size_t p_length)
{
    for (const char* keyword : kCodeSyntaxKeywords) {
        // The word is not NUL-terminated, so lengths are compared first. That bounds the memcmp
        // and keeps "int" from matching the start of "integer".
        if (std::strlen(keyword) == p_length && std::memcmp(keyword, p_word, p_length) == 0) {
            return true;
        }
    }
    return false;
}

// The end of the token at p_at and its category; p_lineStart tells whether
// only blanks stand between the line's start and p_at.
size_t codeSyntaxToken(const uint8_t* p_text, size_t p_size, size_t p_at, bool p_lineStart, uint8_t& p_category)
{
    const uint8_t first = p_text[p_at];
    // Past the last byte this is 0, so the two-byte tests below need no bounds check of their own.
    const uint8_t second = p_at + 1 < p_size ? p_text[p_at + 1] : 0;
    size_t end = p_at + 1;
    if (first == '/' && second == '*') {
        p_category = VEK_CODE_SYNTAX_COMMENT;
        for (end = p_at + 2; end < p_size; ++end) {
            if (p_text[end] == '*' && end + 1 < p_size && p_text[end + 1] == '/') {
                return end + 2;
            }
        }
        return p_size;
    }
    if (first == '/' && second == '/') {
        p_category = VEK_CODE_SYNTAX_COMMENT;
        for (end = p_at + 2; end < p_size && !codeSyntaxIsLineEnd(p_text[end]); ++end) {
        }
        return end;
    }
    if (first == '"' || first == '\'') {
        p_category = VEK_CODE_SYNTAX_LITERAL;
        // A literal without its closing quote stops before the line end, so the following lines
        // keep their own categories.
        while (end < p_size && !codeSyntaxIsLineEnd(p_text[end])) {
            if (p_text[end] == first) {
                return end + 1;
            }
            if (p_text[end] == '\\' && end + 1 < p_size) {
                // An escaped line break (CR LF counts as one) continues the literal.
                end += p_text[end + 1] == '\r' && end + 2 < p_size && p_text[end + 2] == '\n' ? 3 : 2;
            } else {
                ++end;
            }
        }
        return end;
    }
    if (first == '#' && p_lineStart) {
        p_category = VEK_CODE_SYNTAX_PREPROCESSOR;
        // Blanks may separate the # from the name, so "#  include" is recognised as well.
        while (end < p_size && codeSyntaxIsBlank(p_text[end])) {
            ++end;
        }
        const size_t name = end;
        while (end < p_size && codeSyntaxIsWordByte(p_text[end])) {
            ++end;
        }
        // Only include can take more than its name: "#include <a.h>" becomes one token of 14
        // bytes. A quoted file name is left to a later call, which makes it a literal. If no >
        // follows on the line, the token runs up to the line end.
        if (end - name == 7 && std::memcmp(p_text + name, "include", 7) == 0) {
            size_t bracket = end;
            while (bracket < p_size && codeSyntaxIsBlank(p_text[bracket])) {
                ++bracket;
            }
            if (bracket < p_size && p_text[bracket] == '<') {
                for (end = bracket + 1; end < p_size && !codeSyntaxIsLineEnd(p_text[end]); ++end) {
                    if (p_text[end] == '>') {
                        return end + 1;
                    }
                }
            }
        }
        return end;
    }
    if (codeSyntaxIsDigit(first) || (first == '.' && codeSyntaxIsDigit(second))) {
        p_category = VEK_CODE_SYNTAX_NUMBER;
        const bool hexadecimal = first == '0' && (second == 'x' || second == 'X');
        end = hexadecimal ? p_at + 2 : p_at + 1;
        while (end < p_size) {
            const uint8_t byte = p_text[end];
            const uint8_t before = p_text[end - 1];
            // A sign belongs to the number only right after the exponent letter. "1e+5" and
            // "0x1p-3" are single tokens, while "0x1e+5" ends after "0x1e", because e is a digit
            // in hexadecimal.
            const bool exponent = hexadecimal ? (before == 'p' || before == 'P') : (before == 'e' || before == 'E');
            if (codeSyntaxIsWordByte(byte) || byte == '.' || ((byte == '+' || byte == '-') && exponent)) {
                ++end;
            } else {
                break;
            }
        }
        return end;
    }
    if (codeSyntaxIsLetter(first) || first == '_' || first >= 0x80) {
        while (end < p_size && codeSyntaxIsWordByte(p_text[end])) {
            ++end;
        }
        p_category = codeSyntaxIsKeyword(p_text + p_at, end - p_at) ? VEK_CODE_SYNTAX_KEYWORD : VEK_CODE_SYNTAX_OTHER;
        return end;
    }
    // Operators, punctuation, blanks and line ends are taken one byte at a time. Every return
    // gives an end beyond p_at, which the caller's loop needs in order to finish.
    p_category = VEK_CODE_SYNTAX_OTHER;
    return end;
}

}  // namespace

void classifyCodeSyntax(const String& p_text, Array<uint8_t>& p_categories)
{
    const size_t size = p_text.getLength();
    // Resizing comes before the data pointer is fetched below, since growing an array can move its
    // storage.
    if (size == 0 || !p_categories.resize(size)) {
        return;
    }
    const uint8_t* text = reinterpret_cast<const uint8_t*>(p_text.getData());
    uint8_t* categories = p_categories.getData();
    bool lineStart = true;
    size_t at = 0;
    while (at < size) {
        uint8_t category = VEK_CODE_SYNTAX_OTHER;
        const size_t end = codeSyntaxToken(text, size, at, lineStart, category);
        // The line state is updated for every byte, not once per token, because block comments and
        // literals with escaped line breaks can span several lines.
        for (; at < end; ++at) {
            categories[at] = category;
            if (codeSyntaxIsLineEnd(text[at])) {
                lineStart = true;
            } else if (!codeSyntaxIsBlank(text[at])) {
                lineStart = false;
            }
        }
    }
}

// Entry 0 belongs to category 1, so the index is the category minus 1, and category 0 has no
// colour here. The tables are static: the pointer stays valid and is not the caller's to free.
const ColorRGBA<float>* getCodeSyntaxPalette(bool_t p_lightColors)
{
    static const ColorRGBA<float> s_light[6] = {
        ColorRGBA<float>(0.58f, 0.67f, 0.75f, 1.0f), ColorRGBA<float>(0.78f, 0.67f, 1.0f, 1.0f),
        ColorRGBA<float>(0.57f, 0.82f, 0.67f, 1.0f), ColorRGBA<float>(1.0f, 0.76f, 0.49f, 1.0f),
        ColorRGBA<float>(0.5f, 0.77f, 1.0f, 1.0f),   ColorRGBA<float>(0.62f, 0.68f, 0.75f, 1.0f),
    };
    static const ColorRGBA<float> s_dark[6] = {
        ColorRGBA<float>(0.30f, 0.37f, 0.44f, 1.0f), ColorRGBA<float>(0.39f, 0.20f, 0.63f, 1.0f),
        ColorRGBA<float>(0.08f, 0.40f, 0.24f, 1.0f), ColorRGBA<float>(0.55f, 0.29f, 0.06f, 1.0f),
        ColorRGBA<float>(0.11f, 0.35f, 0.64f, 1.0f), ColorRGBA<float>(0.32f, 0.38f, 0.44f, 1.0f),
    };
    return p_lightColors ? s_light : s_dark;
}

// Pure green gives 0.72 and selects the dark colours; pure red gives 0.21 and selects the light
// ones. Alpha does not enter the sum.
bool_t useLightCodeSyntaxColors(const ColorRGBA<float>& p_background)
{
    return 0.21f * p_background.r + 0.72f * p_background.g + 0.07f * p_background.b < 0.5f ? 1 : 0;
}

}  // namespace vek
