/*
 * Keeps the C operators, bracket pairs and builtin type words as constant rows of plain strings
 * and numbers, and builds the parser's descriptor objects from them on request. Each getter turns
 * one row into a new descriptor, and vek_addAnsiCTables walks the three tables through those
 * getters and hands the results to a parser. The rows are read-only and nothing else is stored
 * here, so the calls do not depend on one another.
 */
#include "vek_language/ansi_c/vek_ansi_c_tables.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/language/vek_i_program_text_parsers.h"

namespace vek {

namespace {

// One operator as constant data. The symbol alone does not identify a row, since "-" is both "a-b"
// and "-a"; the operand pattern in m_name is what differs in every row.
struct AnsiCOperatorRow {
    const char* m_name;
    const char* m_symbol;
    const char* m_secondSymbol;
    const char* m_thirdSymbol;
    uint32_t m_kind;
    uint32_t m_code;
    uint32_t m_category;
    uint32_t m_precedence;
};

// Rows run from the loosest binding, the comma at 0, to the postfix forms at 14, so "a*b" at 12
// binds tighter than "a+b" at 11. The array size is fixed by the count constant: an extra row
// fails to compile, while a missing one would leave a zeroed row with null strings, so change both
// together.
const AnsiCOperatorRow kAnsiCOperators[VEK_ANSI_C_OPERATOR_COUNT] = {
    {"a,b", ",", "", "", 1, 0, 0, 0},
    {"a=b", "=", "", "", 1, 11, 1, 1},
    {"a+=b", "+=", "", "", 1, 6, 1, 1},
    {"a-=b", "-=", "", "", 1, 7, 1, 1},
    {"a*=b", "*=", "", "", 1, 8, 1, 1},
    {"a/=b", "/=", "", "", 1, 9, 1, 1},
    {"a%=b", "%=", "", "", 1, 10, 1, 1},
    {"a<<=b", "<<=", "", "", 1, 4, 1, 1},
    {"a>>=b", ">>=", "", "", 1, 5, 1, 1},
    {"a&=b", "&=", "", "", 1, 1, 1, 1},
    {"a^=b", "^=", "", "", 1, 2, 1, 1},
    {"a|=b", "|=", "", "", 1, 3, 1, 1},
    {"a?b:c", "?", ":", "", 2, 13, 8, 2},
    {"a||b", "||", "", "", 1, 16, 4, 3},
    {"a&&b", "&&", "", "", 1, 15, 4, 4},
    {"a|b", "|", "", "", 1, 20, 3, 5},
    {"a^b", "^", "", "", 1, 19, 3, 6},
    {"a&b", "&", "", "", 1, 18, 3, 7},
    {"a==b", "==", "", "", 1, 26, 5, 8},
    {"a!=b", "!=", "", "", 1, 21, 5, 8},
    {"a<b", "<", "", "", 1, 22, 5, 9},
    {"a<=b", "<=", "", "", 1, 23, 5, 9},
    {"a>b", ">", "", "", 1, 24, 5, 9},
    {"a>=b", ">=", "", "", 1, 25, 5, 9},
    {"a<<b", "<<", "", "", 1, 28, 3, 10},
    {"a>>b", ">>", "", "", 1, 29, 3, 10},
    {"a+b", "+", "", "", 1, 30, 3, 11},
    {"a-b", "-", "", "", 1, 31, 3, 11},
    {"a*b", "*", "", "", 1, 32, 3, 12},
    {"a/b", "/", "", "", 1, 33, 3, 12},
    {"a%b", "%", "", "", 1, 34, 3, 12},
    {"++a", "++", "", "", 0, 49, 2, 13},
    {"--a", "--", "", "", 0, 50, 2, 13},
    {"+a", "+", "", "", 0, 42, 3, 13},
    {"-a", "-", "", "", 0, 43, 3, 13},
    {"!a", "!", "", "", 0, 14, 4, 13},
    {"~a", "~", "", "", 0, 17, 3, 13},
    {"(t)a", "(", ")", "", 1, 41, 9, 13},
    {"*a", "*", "", "", 0, 39, 6, 13},
    {"&a", "&", "", "", 0, 40, 6, 13},
    {"sizeof a", "sizeof", "", "", 0, 38, 9, 13},
    {"sizeof(t)", "sizeof", "(", ")", 0, 38, 9, 13},
    {"a++", "++", "", "", 0, 51, 2, 14},
    {"a--", "--", "", "", 0, 52, 2, 14},
    {"a(b)", "(", ")", "", 1, 47, 7, 14},
    {"a[b]", "[", "]", "", 1, 48, 6, 14},
    {"a.b", ".", "", "", 1, 44, 6, 14},
    {"a->b", "->", "", "", 1, 44, 6, 14},
};

struct AnsiCGrouperRow {
    const char* m_open;
    const char* m_closed;
    int32_t m_nodeKind;
    bool_t m_isBlock;
};

// Only the braces are marked as a block and carry a node kind other than 0.
const AnsiCGrouperRow kAnsiCGroupers[VEK_ANSI_C_GROUPER_COUNT] = {
    {"(", ")", 0, 0},
    {"[", "]", 0, 0},
    {"{", "}", 32, 1},
};

struct AnsiCBuiltinTypeRow {
    const char* m_name;
    bool_t m_allowsUnsigned;
    bool_t m_allowsSigned;
    bool_t m_allowsShort;
    bool_t m_allowsLong;
    bool_t m_isObjectType;
};

// The flags say which modifiers may stand beside the word: int takes all four, double only long,
// and void none. Void is also the one row that is not an object type.
const AnsiCBuiltinTypeRow kAnsiCBuiltinTypes[VEK_ANSI_C_BUILTIN_TYPE_COUNT] = {
    {"void", 0, 0, 0, 0, 0},  {"char", 1, 1, 0, 0, 1},  {"short", 1, 1, 0, 0, 1}, {"int", 1, 1, 1, 1, 1},
    {"long", 1, 1, 0, 1, 1},  {"float", 0, 0, 0, 0, 1}, {"double", 0, 0, 0, 1, 1},
};

}  // namespace

// Returns by value, so the caller holds no reference into the table. For example, index 12 yields
// "a?b:c" with the symbols "?" and ":" and precedence 2.
OperatorDescriptor vek_getAnsiCOperator(size_t p_index)
{
    VEK_ASSERT(p_index < VEK_ANSI_C_OPERATOR_COUNT);
    const AnsiCOperatorRow& row = kAnsiCOperators[p_index];
    return OperatorDescriptor(String(row.m_name), String(row.m_symbol), String(row.m_secondSymbol),
                              String(row.m_thirdSymbol), row.m_kind, row.m_code, row.m_category, row.m_precedence);
}

GrouperDescriptor vek_getAnsiCGrouper(size_t p_index)
{
    VEK_ASSERT(p_index < VEK_ANSI_C_GROUPER_COUNT);
    const AnsiCGrouperRow& row = kAnsiCGroupers[p_index];
    return GrouperDescriptor(String(row.m_open), String(row.m_closed), row.m_nodeKind, row.m_isBlock);
}

BuiltinTypeSpecifier vek_getAnsiCBuiltinType(size_t p_index)
{
    VEK_ASSERT(p_index < VEK_ANSI_C_BUILTIN_TYPE_COUNT);
    const AnsiCBuiltinTypeRow& row = kAnsiCBuiltinTypes[p_index];
    return BuiltinTypeSpecifier(String(row.m_name), row.m_allowsUnsigned, row.m_allowsSigned, row.m_allowsShort,
                                row.m_allowsLong, row.m_isObjectType);
}

// Does not check what the parser already holds: a second call passes all 58 rows to it again.
void vek_addAnsiCTables(IProgramTextParser* p_parser)
{
    VEK_ASSERT(p_parser != NULL);
    for (size_t index = 0; index < VEK_ANSI_C_OPERATOR_COUNT; ++index) {
        p_parser->addOperator(vek_getAnsiCOperator(index));
    }
    for (size_t index = 0; index < VEK_ANSI_C_GROUPER_COUNT; ++index) {
        p_parser->addGrouper(vek_getAnsiCGrouper(index));
    }
    for (size_t index = 0; index < VEK_ANSI_C_BUILTIN_TYPE_COUNT; ++index) {
        p_parser->addBuiltinType(vek_getAnsiCBuiltinType(index));
    }
}

}  // namespace vek
