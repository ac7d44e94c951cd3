/*
 * Checks the records and tables with which a text parser recognises operators, groupers and
 * builtin types. The describe functions turn a record into one line of text, so that whole records
 * and lists can be compared at once. The tests go from the defaults and copies of single records
 * to a parser filled with the ANSI C set, where the same operator has to be found by name and by
 * symbol. That last test works on one parser from start to end, so its later checks depend on the
 * additions made before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_common/language/vek_grouper_descriptor.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_common/language/vek_operator_descriptor.h"
#include "vek_language/ansi_c/vek_ansi_c_tables.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/object/vek_test_language_setup.h"

namespace test_parser_tables {

using namespace vek;
using namespace vek_test;

namespace {

// The texts are joined by single spaces, also when they are empty. An operator with one symbol
// thus shows three spaces before its numbers, as in "a+b +   1,30,3,11". The numbers are kind,
// code, category and precedence.
std::string describe(const OperatorDescriptor& p_operator)
{
    return std::string(p_operator.m_name.getData()) + " " + p_operator.m_symbol.getData() + " " +
           p_operator.m_secondSymbol.getData() + " " + p_operator.m_thirdSymbol.getData() + " " +
           std::to_string(p_operator.m_kind) + "," + std::to_string(p_operator.m_code) + "," +
           std::to_string(p_operator.m_category) + "," + std::to_string(p_operator.m_precedence);
}

// Lists the operators that begin with a symbol, in the order in which the parser keeps them. The
// parser answers null for an unknown symbol, which becomes an empty list here.
std::vector<std::string> candidatesOf(const IProgramTextParser& p_parser, const char* p_symbol)
{
    std::vector<std::string> result;
    const Array<OperatorDescriptor>* found = p_parser.findOperators(String(p_symbol));
    if (found == nullptr) {
        return result;
    }
    for (size_t index = 0; index < found->getSize(); ++index) {
        // The cast is needed to call getData on the const array. The element is only read.
        result.push_back(describe(const_cast<Array<OperatorDescriptor>*>(found)->getData()[index]));
    }
    return result;
}

// The opening and closing texts stand together, followed by the node kind and the block flag, so
// braces give "{} 32,1".
std::string describe(const GrouperDescriptor& p_grouper)
{
    return std::string(p_grouper.m_open.getData()) + p_grouper.m_closed.getData() + " " +
           std::to_string(p_grouper.m_nodeKind) + "," + std::to_string(p_grouper.m_isBlock);
}

// The five flags are written without separators, in the order unsigned, signed, short, long,
// object type. "double 00011" therefore allows long and is an object type, but takes none of the
// first three.
std::string describe(const BuiltinTypeSpecifier& p_type)
{
    return std::string(p_type.m_name.getData()) + " " + std::to_string(p_type.m_allowsUnsigned) +
           std::to_string(p_type.m_allowsSigned) + std::to_string(p_type.m_allowsShort) +
           std::to_string(p_type.m_allowsLong) + std::to_string(p_type.m_isObjectType);
}

// Shows the symbol map a parser keeps.
class TablesParser : public ProgramTextParser {
public:
    // The map is a member of the base class that a test cannot reach from outside. It is handed
    // out as const, so changes still have to go through the parser.
    const OperatorSymbolMap& symbols() const { return m_operatorSymbols; }
};

}  // namespace

TEST(ParserTablesTest, RecordsStartAtTheirDefaults)
{
    // Four spaces remain from the joined empty texts, and all numbers are 0. A builtin type
    // differs in that its flags all start at 1, so a new record allows everything until told
    // otherwise.
    EXPECT_EQ(describe(OperatorDescriptor()), "    0,0,0,0");
    EXPECT_EQ(describe(GrouperDescriptor()), " 0,0");
    EXPECT_EQ(describe(BuiltinTypeSpecifier()), " 11111");
    // The shorter constructors leave the symbols they do not take empty. The order of the
    // remaining numbers is the same in both.
    EXPECT_EQ(describe(OperatorDescriptor("a+b", "+", 1, 30, 3, 11)), "a+b +   1,30,3,11");
    EXPECT_EQ(describe(OperatorDescriptor("a?b:c", "?", ":", 2, 13, 8, 2)), "a?b:c ? :  2,13,8,2");
}

// Copies own their texts; self-assignment keeps everything; assignment
// replaces every field.
TEST(ParserTablesTest, RecordsAreValues)
{
    OperatorDescriptor source("sizeof(t)", "sizeof", "(", ")", 0, 38, 9, 13);
    OperatorDescriptor copy(source);
    // Changing one text and clearing another in the copy must leave the source as it was, which
    // would fail if the two shared their texts.
    copy.m_name = "changed";
    copy.m_thirdSymbol.clear();
    EXPECT_EQ(describe(source), "sizeof(t) sizeof ( ) 0,38,9,13");
    OperatorDescriptor& self = source;
    // Source and target are the same record here. An assignment that cleared the target first
    // would lose the texts before copying them.
    source = self;
    EXPECT_EQ(describe(source), "sizeof(t) sizeof ( ) 0,38,9,13");
    copy = source;
    EXPECT_EQ(describe(copy), describe(source));

    GrouperDescriptor grouper("{", "}", 32, 1);
    GrouperDescriptor grouperCopy(grouper);
    grouperCopy.m_open = "<";
    GrouperDescriptor& grouperSelf = grouper;
    grouper = grouperSelf;
    EXPECT_EQ(describe(grouper), "{} 32,1");
    grouperCopy = grouper;
    EXPECT_EQ(describe(grouperCopy), "{} 32,1");

    BuiltinTypeSpecifier type("void", 0, 0, 0, 0, 0);
    BuiltinTypeSpecifier typeCopy(type);
    typeCopy.m_name = "int";
    BuiltinTypeSpecifier& typeSelf = type;
    type = typeSelf;
    EXPECT_EQ(describe(type), "void 00000");
    typeCopy = type;
    EXPECT_EQ(describe(typeCopy), "void 00000");
    // Releasing the content brings the record back to its defaults, with an empty name and all
    // flags at 1, and not to a record of zeros.
    typeCopy.release_This();
    EXPECT_EQ(describe(typeCopy), " 11111");
}

TEST(ParserTablesTest, TheAnsiCSetFillsTheTables)
{
    LanguageSetup setup;
    // Created with new and given back through release at the end of the test, not by an Owned.
    TablesParser* parser = new TablesParser();
    EXPECT_EQ(parser->findOperators(String("+")), nullptr);
    vek_addAnsiCTables(parser);

    // The name map holds one entry for each of the 48 operators, so no two rows of the set share a
    // name. The bucket count pins how far the table has grown.
    EXPECT_EQ(parser->getOperators().getSize(), 48u);
    EXPECT_EQ(parser->getOperators().getBucketCount(), 128u);
    size_t symbols = 0;
    size_t descriptors = 0;
    for (size_t index = 0; index < VEK_ANSI_C_OPERATOR_COUNT; ++index) {
        const OperatorDescriptor row = vek_getAnsiCOperator(index);
        const std::vector<std::string> candidates = candidatesOf(*parser, row.m_symbol.getData());
        // Several operators can share a symbol, so the row only has to be among the candidates.
        // The comparison by text covers every field.
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), describe(row)), candidates.end()) << describe(row);
        auto byName = parser->getOperators().find(row.m_name);
        // Has to stop the test on a missing name, because the next line reads through the
        // iterator.
        ASSERT_NE(byName, parser->getOperators().end());
        EXPECT_EQ(describe(byName->m_second), describe(row));
    }
    const IProgramTextParser* constParser = parser;
    // The symbol map through the candidates of every symbol.
    std::vector<std::string> seen;
    for (size_t index = 0; index < VEK_ANSI_C_OPERATOR_COUNT; ++index) {
        const std::string symbol = vek_getAnsiCOperator(index).m_symbol.getData();
        // Each symbol is counted once, however many operators begin with it. Otherwise the
        // candidates of "-" would be added twice, once for each of its two operators.
        if (std::find(seen.begin(), seen.end(), symbol) == seen.end()) {
            seen.push_back(symbol);
            ++symbols;
            descriptors += candidatesOf(*constParser, symbol.c_str()).size();
        }
    }
    EXPECT_EQ(symbols, 40u);
    // The 40 symbols together lead to all 48 operators, so none is lost or listed under two
    // symbols.
    EXPECT_EQ(descriptors, 48u);
    EXPECT_EQ(parser->symbols().count(), 40u);
    EXPECT_EQ(parser->symbols().getBucketCount(), 64u);

    // The binary and the unary operator share the symbol and keep their order. The parser only
    // offers the candidates here and does not choose between them.
    EXPECT_EQ(candidatesOf(*parser, "-"), (std::vector<std::string>{"a-b -   1,31,3,11", "-a -   0,43,3,13"}));
    EXPECT_EQ(candidatesOf(*parser, "("),
              (std::vector<std::string>{"(t)a ( )  1,41,9,13", "a(b) ( )  1,47,7,14"}));
    EXPECT_EQ(candidatesOf(*parser, "sizeof"),
              (std::vector<std::string>{"sizeof a sizeof   0,38,9,13", "sizeof(t) sizeof ( ) 0,38,9,13"}));
    EXPECT_EQ(candidatesOf(*parser, "?"), (std::vector<std::string>{"a?b:c ? :  2,13,8,2"}));
    EXPECT_EQ(candidatesOf(*parser, "."), (std::vector<std::string>{"a.b .   1,44,6,14"}));
    EXPECT_EQ(candidatesOf(*parser, "->"), (std::vector<std::string>{"a->b ->   1,44,6,14"}));
    // The colon occurs only as the second symbol of "a?b:c", and operators are looked up by their
    // first symbol alone.
    EXPECT_TRUE(candidatesOf(*parser, ":").empty());

    // A repeated name stays out of the name map but joins its symbol's list.
    parser->addOperator(OperatorDescriptor("a+b", "+", 1, 99, 3, 11));
    EXPECT_EQ(parser->getOperators().getSize(), 48u);
    // The name map still has code 30, while the list for "+" ends with the new record and its code
    // 99. Adding an operator twice therefore lengthens the list even though the number of names
    // stays at 48.
    EXPECT_EQ(describe(parser->getOperators().find(String("a+b"))->m_second), "a+b +   1,30,3,11");
    EXPECT_EQ(candidatesOf(*parser, "+"), (std::vector<std::string>{"a+b +   1,30,3,11", "+a +   0,42,3,13",
                                                                     "a+b +   1,99,3,11"}));

    std::vector<std::string> groupers;
    for (auto it = parser->getGroupers().begin(); it != parser->getGroupers().end(); ++it) {
        groupers.push_back(std::string(it->m_first.getData()) + "=" + describe(it->m_second));
    }
    // The key is the opening text, and the walk follows the order in which the groupers were
    // added.
    EXPECT_EQ(groupers, (std::vector<std::string>{"(=() 0,0", "[=[] 0,0", "{={} 32,1"}));
    std::vector<std::string> closing;
    for (auto it = parser->getClosingGroupers().begin(); it != parser->getClosingGroupers().end(); ++it) {
        closing.push_back(std::string(it->m_first.getData()) + "=" + describe(it->m_second));
    }
    // The second map holds the same records under their closing text, so a parser can start from
    // either end of a pair.
    EXPECT_EQ(closing, (std::vector<std::string>{")=() 0,0", "]=[] 0,0", "}={} 32,1"}));
    EXPECT_EQ(parser->getGroupers().getBucketCount(), 8u);
    // A second "(" ")" changes neither map.
    EXPECT_EQ(parser->addGrouper(GrouperDescriptor("(", ")", 32, 1)), 0);
    // Had the second pair replaced the first, both maps would now show "() 32,1".
    EXPECT_EQ(describe(parser->getGroupers().find(String("("))->m_second), "() 0,0");
    EXPECT_EQ(describe(parser->getClosingGroupers().find(String(")"))->m_second), "() 0,0");

    std::vector<std::string> types;
    for (auto it = parser->getBuiltinTypes().begin(); it != parser->getBuiltinTypes().end(); ++it) {
        types.push_back(describe(it->m_second));
    }
    // The flags show which words may stand with a type: "void" takes none, "int" takes all, and
    // "char" takes signed and unsigned but neither short nor long.
    EXPECT_EQ(types, (std::vector<std::string>{"void 00000", "char 11001", "short 11001", "int 11111", "long 11011",
                                               "float 00001", "double 00011"}));
    EXPECT_EQ(parser->getBuiltinTypes().getBucketCount(), 16u);
    // Unlike a repeated operator, a repeated type is refused outright and answers 0. The record of
    // "int" keeps its flags.
    EXPECT_EQ(parser->addBuiltinType(BuiltinTypeSpecifier("int", 0, 0, 0, 0, 0)), 0);
    EXPECT_EQ(describe(parser->getBuiltinTypes().find(String("int"))->m_second), "int 11111");

    // Must empty the name map and the symbol map together. Otherwise an operator could still be
    // found by its symbol after its name is gone.
    parser->clearOperators();
    EXPECT_EQ(parser->findOperators(String("-")), nullptr);
    EXPECT_TRUE(parser->getOperators().isEmpty());
    // One call has to clear both the opening and the closing map, as the checks below confirm.
    parser->clearGroupers();
    parser->clearBuiltinTypes();
    EXPECT_TRUE(parser->getGroupers().isEmpty());
    EXPECT_TRUE(parser->getClosingGroupers().isEmpty());
    EXPECT_TRUE(parser->getBuiltinTypes().isEmpty());
    parser->release();
}

}  // namespace test_parser_tables
