/*
 * Prepares the parser to run: it builds and configures a lexer for the C text, then registers
 * syntax rules, tables and the statement terminator before the base class initializes. When the
 * parser has no lexer yet, the input first goes through include expansion, then bytes that are not
 * well-formed UTF-8 are blanked in the expanded text, and the lexer gets the result. Source spans
 * and invalid-byte positions therefore both refer to the expanded text, not to the input. A
 * failure on this path comes before the lexer is set, so a later call starts over.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_language/ansi_c/vek_ansi_c_includes.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/ansi_c/vek_ansi_c_tables.h"

namespace vek {

namespace {

// Line ends are plain blanks to the lexer, so include directives, which depend on lines, have to
// be expanded before it runs.
const char* const kAnsiCWhitespaces[] = {" ", "\n", "\r", "\t", "\v", "\f"};

// One blank-separated list. The two string pieces are joined by the compiler, so the blank after
// && keeps it apart from ||. Besides the C punctuators it holds <=>, .* and ->*, which C does not
// have.
const char kAnsiCPunctuators[] =
    "< > ( ) [ ] { } ! ~ | % & = + - * / ^ ? ; : , . ... == != <= >= <=> << >> += *= -= /= %= &= ^= |= <<= >>= && "
    "|| :: -> .* ->* ++ --";

// Blank-separated as well; without the blank after volatile, the join would produce the single
// word volatilestatic.
const char kAnsiCKeywords[] =
    "if else for while do switch case default continue break return goto typedef signed unsigned const volatile "
    "static extern auto register void char short int long float double struct union enum sizeof";

// The constant part of a LiteralTypeDescriptor, kept flat so that the table below needs no code to
// build it.
struct AnsiCLiteralRow {
    uint32_t m_type;
    uint32_t m_integerType;
    uint32_t m_floatingType;
    uint32_t m_characterType;
    uint32_t m_stringType;
    uint32_t m_base;
    uint8_t m_longCount;
    // A prefix that begins with another row's prefix must stand in an earlier row: 0x1F also
    // starts with "0", so the 0x and 0b rows come before the "0" row.
    const char* m_prefix;
    const char* m_alternatePrefix;
    // For the same reason, rows with a suffix stand before the otherwise equal row without one.
    const char* m_suffix;
    const char* m_alternateSuffix;
    // Serves as both the opening and the closing delimiter; 0 in the number rows.
    char m_quote;
    uint8_t m_fractionRequired;
};

// Tried in this order: the first row a literal matches gives its token the
// row's fields.
const AnsiCLiteralRow kAnsiCLiteralRows[] = {
    {3, 1, 0, 0, 0, 2, 0, "0x", "0X", "", "", 0, 0},
    {3, 1, 0, 0, 0, 4, 0, "0b", "0B", "", "", 0, 0},
    {3, 1, 0, 0, 0, 3, 0, "0", "", "", "", 0, 0},
    {5, 0, 0, 1, 0, 0, 0, "", "", "", "", '\'', 0},
    {6, 0, 0, 0, 1, 0, 0, "", "", "", "", '"', 0},
    {5, 0, 0, 2, 0, 0, 0, "L", "", "", "", '\'', 0},
    {6, 0, 0, 0, 2, 0, 0, "L", "", "", "", '"', 0},
    {4, 0, 3, 0, 0, 1, 1, "", "", "l", "L", 0, 1},
    {4, 0, 1, 0, 0, 1, 0, "", "", "f", "F", 0, 1},
    {4, 0, 2, 0, 0, 1, 0, "", "", "", "", 0, 1},
    {3, 3, 0, 0, 0, 1, 1, "", "", "l", "L", 0, 0},
    {3, 1, 0, 0, 0, 1, 0, "", "", "", "", 0, 0},
};

// Meant for a new lexer: the pushBack calls add to its lists, so a second run would enter
// everything twice.
void configureAnsiCLexer(ILexer* p_lexer)
{
    for (const char* whitespace : kAnsiCWhitespaces) {
        p_lexer->pushBackWhitespace(whitespace);
    }
    p_lexer->pushBackPunctuators(kAnsiCPunctuators);
    p_lexer->pushBackKeywords(kAnsiCKeywords);
    p_lexer->setLineCommentBegin("//");
    p_lexer->setBlockCommentBegin("/*");
    p_lexer->setBlockCommentEnd("*/");
    // Table order has to survive here, because the first matching row wins.
    for (const AnsiCLiteralRow& row : kAnsiCLiteralRows) {
        LiteralTypeDescriptor descriptor;
        descriptor.m_type = row.m_type;
        descriptor.m_integerType = row.m_integerType;
        descriptor.m_floatingType = row.m_floatingType;
        descriptor.m_characterType = row.m_characterType;
        descriptor.m_stringType = row.m_stringType;
        descriptor.m_base = row.m_base;
        descriptor.m_isUnsigned = 0;
        descriptor.m_longCount = row.m_longCount;
        descriptor.m_prefix = row.m_prefix;
        descriptor.m_alternatePrefix = row.m_alternatePrefix;
        descriptor.m_suffix = row.m_suffix;
        descriptor.m_alternateSuffix = row.m_alternateSuffix;
        descriptor.m_openingDelimiter = static_cast<uint8_t>(row.m_quote);
        descriptor.m_closingDelimiter = static_cast<uint8_t>(row.m_quote);
        descriptor.m_isFloating = row.m_fractionRequired;
        p_lexer->pushBackLiteralTypeDescriptor(descriptor);
    }
}

// The length of the well-formed UTF-8 character at p_at, 0 when none
// starts there (a stray continuation byte, an overlong form, a surrogate, a
// code point above 0x10FFFF or a sequence cut short).
size_t wellFormedCharacterLength(const unsigned char* p_at, const unsigned char* p_end)
{
    const unsigned char lead = *p_at;
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // Bounds for the second byte only. Overlong forms, surrogates and code points above 0x10FFFF
    // all show there; later bytes just need to be 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // give a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so that p_at[1] is read only when it lies inside the text.
    if (static_cast<size_t>(p_end - p_at) < length || p_at[1] < low || p_at[1] > high) {
        return 0;
    }
    for (size_t index = 2; index < length; ++index) {
        if (p_at[index] < 0x80 || p_at[index] > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The lexer stops at a byte that starts no character: each such byte
// becomes a blank (one column, as the lexer counts them), and the first
// p_kept of them are noted (no more can be reported).
void blankInvalidBytes(Array<unsigned char>* p_text, Array<AnsiCInvalidByte>& p_invalid, uint64_t p_kept)
{
    if (p_text->getSize() == 0) {
        return;
    }
    unsigned char* const begin = p_text->getData();
    const unsigned char* const end = begin + p_text->getSize();
    // Both positions count from 0.
    uint64_t line = 0;
    uint64_t column = 0;
    for (unsigned char* at = begin; at < end;) {
        if (*at == '\n') {
            ++line;
            column = 0;
            ++at;
            continue;
        }
        const size_t length = wellFormedCharacterLength(at, end);
        if (length == 0) {
            // Bytes past p_kept are still blanked, just not noted. One byte is handled per pass:
            // in E2 82 20 the E2 and then the 82 fail, giving two blanks and two columns.
            if (p_invalid.getSize() < p_kept) {
                p_invalid.pushBack(AnsiCInvalidByte{static_cast<uint64_t>(at - begin), line, column, *at});
            }
            *at = ' ';
            ++at;
        } else {
            at += length;
        }
        // Counts characters, not bytes: a well-formed three-byte character moves the column by
        // one.
        ++column;
    }
}

}  // namespace

// A parser that has its lexer (an earlier call) keeps its text, spans and
// diagnostics; the rules and tables are added again all the same.
bool_t AnsiCParser::initialize()
{
    IAnsiCParser* outer = getOuterAnsiCParser();
    if (outer->getLexer(0) == nullptr) {
        Array<unsigned char>* input = outer->getData();
        if (input == nullptr) {
            VEK_LOG_WARN("No input data. Unable to initialize AnsiC parser");
            return 0;
        }
        // An earlier call that failed in the expansion may have left entries behind.
        m_sourceSpans.clear();
        m_invalidBytes.clear();
        outer->clearLogMessages();
        AnsiCIncludeExpansion expansion(outer, m_includeResolver, m_includeResolverData, &m_sourceSpans);
        expansion.m_includeLimit = m_includeLimit;
        // Either a new array or the input with one more reference, so the single release below is
        // right in both cases.
        Array<unsigned char>* expanded = expandIncludes(expansion, input);
        if (expanded == nullptr) {
            return 0;
        }
        // One past the limit: the diagnostic that says the rest are dropped.
        blankInvalidBytes(expanded, m_invalidBytes, uint64_t{m_diagnosticLimit} + 1);
        ILexer* lexer = vek_createObject<ILexer>();
        VEK_ASSERT(lexer != NULL);
        configureAnsiCLexer(lexer);
        lexer->setInputData(expanded);
        expanded->release();
        outer->setLexer(lexer);
        lexer->release();
    }
    outer->addSyntaxRule(new OperatorAnsiCSyntaxRule());
    outer->addSyntaxRule(new KeywordAnsiCSyntaxRule());
    outer->addSyntaxRule(new IdentifierAnsiCSyntaxRule());
    outer->addSyntaxRule(new LiteralAnsiCSyntaxRule());
    outer->addSyntaxRule(new TypeNameAnsiCSyntaxRule());
    vek_addAnsiCTables(outer);
    outer->addTerminator(";");
    // Runs last, when the rules, tables and terminator are in place.
    return ExecutableProgramTextParser::initialize();
}

}  // namespace vek
