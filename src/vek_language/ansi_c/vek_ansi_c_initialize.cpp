#include "vek_common/base/vek_log.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_language/ansi_c/vek_ansi_c_includes.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_syntax_rules.h"
#include "vek_language/ansi_c/vek_ansi_c_tables.h"

namespace vek {

namespace {

const char* const kAnsiCWhitespaces[] = {" ", "\n", "\r", "\t", "\v", "\f"};

const char kAnsiCPunctuators[] =
    "< > ( ) [ ] { } ! ~ | % & = + - * / ^ ? ; : , . ... == != <= >= <=> << >> += *= -= /= %= &= ^= |= <<= >>= && "
    "|| :: -> .* ->* ++ --";

const char kAnsiCKeywords[] =
    "if else for while do switch case default continue break return goto typedef signed unsigned const volatile "
    "static extern auto register void char short int long float double struct union enum sizeof";

struct AnsiCLiteralRow {
    uint32_t m_type;
    uint32_t m_integerType;
    uint32_t m_floatingType;
    uint32_t m_characterType;
    uint32_t m_stringType;
    uint32_t m_base;
    uint8_t m_longCount;
    const char* m_prefix;
    const char* m_alternatePrefix;
    const char* m_suffix;
    const char* m_alternateSuffix;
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
        m_sourceSpans.clear();
        outer->clearLogMessages();
        AnsiCIncludeExpansion expansion(outer, m_includeResolver, m_includeResolverData, &m_sourceSpans);
        Array<unsigned char>* expanded = expandIncludes(expansion, input);
        if (expanded == nullptr) {
            return 0;
        }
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
    return ExecutableProgramTextParser::initialize();
}

}  // namespace vek
