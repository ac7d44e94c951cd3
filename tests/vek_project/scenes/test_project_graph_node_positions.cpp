// The graph node positions of a project: flattening to records, the rebuild
// from records read, the records' fields in each encoding and what the
// reader leaves out.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_project/scenes/vek_project.h"
#include "vek_project/scenes/vek_project_graph_node_positions.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_project/scenes/vek_test_project_setup.h"
#include "vek_test_null_objects.h"
#include "vek_test_owned.h"

namespace test_project_graph_node_positions {

using namespace vek;
using namespace vek_test;

// Written in lower case because describe compares the text that vek_convertGUIDToString gives, and
// that is lower case even for a GUID read from upper-case digits.
const char* const kGraphA = "0a0a0a0a-0000-4000-8000-00000000000a";
const char* const kGraphB = "0b0b0b0b-0000-4000-8000-00000000000b";
const char* const kNode1 = "01010101-0000-4000-8000-000000000001";
const char* const kNode2 = "02020202-0000-4000-8000-000000000002";
const char* const kNode3 = "03030303-0000-4000-8000-000000000003";

// Returns a value, so a failed parse can only be reported with EXPECT, not ended with ASSERT. The
// caller then goes on with whatever the GUID holds, which starts out as zero.
GUID_t guidOf(const char* p_text)
{
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, p_text)) << p_text;
    return guid;
}

// Adds one node to a graph and creates the graph when it is new. A null p_node adds the graph
// alone, which is how the tests get a graph without nodes.
void addPosition(GraphNodePositions& p_positions, const char* p_graph, const char* p_node, float p_x, float p_y)
{
    HashMap<GUID_t, Vector2<float>>* nodes = nullptr;
    // For a graph already in the map, insert returns false and gives its node map through the last
    // argument. For a new graph it returns true, and the new entry is the last one, so back() is
    // its node map.
    if (p_positions.insert(guidOf(p_graph), HashMap<GUID_t, Vector2<float>>(), &nodes)) {
        nodes = &p_positions.back();
    }
    if (p_node != nullptr) {
        nodes->insert(guidOf(p_node), Vector2<float>(p_x, p_y));
    }
}

// "graph/node=x,y" per node, graphs and nodes in map order; "graph/" for a
// graph without nodes.
std::vector<std::string> describe(const GraphNodePositions& p_positions)
{
    std::vector<std::string> lines;
    // On a map m_first is the head of the linked entries, on an entry it is the key. Following
    // m_next gives the map's own order, which the expected lists rely on.
    for (const GraphNodePositions::HashMapEntry* graph = p_positions.m_first; graph != nullptr;
         graph = graph->m_next) {
        const std::string graphText = vek_convertGUIDToString(graph->m_first).getData();
        // Without this line a graph that has no nodes would leave no trace in the result, and a
        // test could not tell it from a graph that is missing.
        if (graph->m_second.isEmpty()) {
            lines.push_back(graphText + "/");
        }
        for (auto* node = graph->m_second.m_first; node != nullptr; node = node->m_next) {
            // The %g form drops trailing zeros, so 1.5 and -2.0 become "=1.5,-2". Two such numbers
            // of at most 12 characters, the signs and the end mark fit easily into 64.
            char position[64];
            std::snprintf(position, sizeof(position), "=%g,%g", node->m_second.x, node->m_second.y);
            lines.push_back(graphText + "/" + vek_convertGUIDToString(node->m_first).getData() + position);
        }
    }
    return lines;
}

// Builds an expected line in the form that describe gives. The position is a text and has to be
// written as %g would print it: "3,4.25", not "3.0,4.25".
std::string line(const char* p_graph, const char* p_node, const char* p_position)
{
    return std::string(p_graph) + "/" + p_node + "=" + p_position;
}

// Graph A with nodes 1 and 2, graph B without nodes, then graph A's node 3
// after them in A's map.
GraphNodePositions twoGraphs()
{
    // The calls for graph A are split by the one for graph B. A result in order of insertion into
    // the whole would look the same as one grouped by graph if A's nodes had been added in one
    // run.
    GraphNodePositions positions;
    addPosition(positions, kGraphA, kNode1, 1.5f, -2.0f);
    addPosition(positions, kGraphB, nullptr, 0, 0);
    addPosition(positions, kGraphA, kNode2, 3.0f, 4.25f);
    addPosition(positions, kGraphA, kNode3, -0.5f, 0.0f);
    return positions;
}

TEST(GraphNodePositions, FlattenGivesOneRecordPerNodeInMapOrder)
{
    const GraphNodePositions positions = twoGraphs();
    Array<ProjectGraphNodePosition> records;
    vek_flattenGraphNodePositions(positions, records);
    // Three and not four: graph B has no nodes and so gives no record.
    ASSERT_EQ(3u, records.getSize());
    const char* const nodes[] = {kNode1, kNode2, kNode3};
    const float xs[] = {1.5f, 3.0f, -0.5f};
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_STREQ(kGraphA, records.getData()[index].graph.getData());
        EXPECT_STREQ(nodes[index], records.getData()[index].node.getData());
        // Just x is compared; y is covered by the storage tests, where both numbers come back.
        EXPECT_EQ(xs[index], records.getData()[index].position.x);
    }
    // The empty map is the boundary case: no graph, no record.
    Array<ProjectGraphNodePosition> none;
    vek_flattenGraphNodePositions(GraphNodePositions(), none);
    EXPECT_EQ(0u, none.getSize());
    EXPECT_STREQ("ProjectGraphNodePosition", ProjectGraphNodePosition::getClassNameStatic().getData());
}

struct RebuildCase {
    const char* m_what;
    // These are bare pointers. The changed texts they point to are locals of the test declared
    // before the cases, so they live as long as the cases do.
    std::vector<std::vector<const char*>> m_records;  // graph, node, "x"
    // An empty list means no graph at all, since an empty graph would show as a line ending in a
    // slash. The "zero node" case thereby checks that a dropped record does not leave its graph
    // behind.
    std::vector<std::string> m_expected;
};

// Records whose texts are no whole GUID, or the zero GUID, are left out and
// those after them kept; a node met again keeps its first position.
TEST(GraphNodePositions, RebuildKeepsTheFirstPositionAndDropsBadGUIDs)
{
    // The same GUID as kGraphA in other digits. Its record comes first with x = 1, so the later
    // record under kGraphA with x = 2 must lose.
    const std::string upperGraph = "0A0A0A0A-0000-4000-8000-00000000000A";
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    // 35 of the 36 characters, so the last digit is missing.
    const std::string shortText = std::string(kNode2).substr(0, 35);
    // The letter g is the first one after the hexadecimal digits.
    const std::string nonHex = std::string(kNode2).replace(0, 1, "g");
    // 37 characters: a whole GUID with one digit too many, which must not be accepted for its
    // valid beginning.
    const std::string longText = std::string(kNode2) + "0";
    // In the first case the records come as A, B, A, and the result lists both nodes of A before
    // B's, because each node goes into its graph's own map.
    const RebuildCase cases[] = {
        {"in order", {{kGraphA, kNode1, "1"}, {kGraphB, kNode2, "2"}, {kGraphA, kNode3, "3"}},
         {line(kGraphA, kNode1, "1,0"), line(kGraphA, kNode3, "3,0"), line(kGraphB, kNode2, "2,0")}},
        {"duplicate node", {{kGraphA, kNode1, "1"}, {kGraphA, kNode1, "2"}}, {line(kGraphA, kNode1, "1,0")}},
        {"upper-case digits", {{upperGraph.c_str(), kNode1, "1"}, {kGraphA, kNode1, "2"}},
         {line(kGraphA, kNode1, "1,0")}},
        {"empty graph", {{"", kNode1, "1"}, {kGraphA, kNode2, "2"}}, {line(kGraphA, kNode2, "2,0")}},
        {"empty node", {{kGraphA, "", "1"}, {kGraphA, kNode2, "2"}}, {line(kGraphA, kNode2, "2,0")}},
        {"short node", {{kGraphA, shortText.c_str(), "1"}, {kGraphA, kNode3, "3"}}, {line(kGraphA, kNode3, "3,0")}},
        {"long node", {{kGraphA, longText.c_str(), "1"}, {kGraphA, kNode3, "3"}}, {line(kGraphA, kNode3, "3,0")}},
        {"not hexadecimal", {{nonHex.c_str(), kNode1, "1"}, {kGraphB, kNode1, "4"}}, {line(kGraphB, kNode1, "4,0")}},
        {"zero graph", {{zero.c_str(), kNode1, "1"}}, {}},
        {"zero node", {{kGraphA, zero.c_str(), "1"}}, {}},
    };
    for (const RebuildCase& item : cases) {
        SCOPED_TRACE(item.m_what);
        Array<ProjectGraphNodePosition> records;
        for (const std::vector<const char*>& fields : item.m_records) {
            ProjectGraphNodePosition record;
            record.graph = String(fields[0]);
            record.node = String(fields[1]);
            // The records set x and leave y at its default, which is why the expected lines end in
            // ",0".
            record.position.x = std::stof(fields[2]);
            records.pushBack(record);
        }
        GraphNodePositions positions;
        vek_rebuildGraphNodePositions(records, positions);
        // Comparing the whole list checks the order as well, and that nothing extra came in.
        EXPECT_EQ(item.m_expected, describe(positions));
    }
}

class GraphNodePositionsStorage : public testing::Test {
protected:
    // Built before each test's body and destroyed after it, so the projects a body holds go first.
    // Its log text explains a failed load.
    ElementSetup m_setup;
};

// Every encoding gives the nodes back; the graph without nodes is not
// stored, so it is gone.
TEST_F(GraphNodePositionsStorage, EveryEncodingRestoresTheNodesButNotAnEmptyGraph)
{
    Owned<Project> project(new Project());
    project->getMutableGraphNodePositions() = twoGraphs();
    // Before saving, describe would give a fourth line for graph B. It is missing here because
    // records are stored per node.
    const std::vector<std::string> expected = {line(kGraphA, kNode1, "1.5,-2"), line(kGraphA, kNode2, "3,4.25"),
                                               line(kGraphA, kNode3, "-0.5,0")};
    // The same project is saved once for each encoding, so saving must not change it.
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Project> read(loadedAs<Project>(savedText(project.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_EQ(expected, describe(read->getGraphNodePositions()));
    }
}

}  // namespace test_project_graph_node_positions
namespace test_project_graph_node_positions {

// Stored XML changed before reading: the reader drops what it cannot use
// and keeps the records after it; a value that cannot be read fails the
// project's read.
TEST_F(GraphNodePositionsStorage, ReadingDropsWhatItCannotUse)
{
    Owned<Project> project(new Project());
    // The name is checked after each read, to show that dropping a record leaves the project's
    // other members alone.
    project->setName(String("positions"));
    project->getMutableGraphNodePositions() = twoGraphs();
    // The cases below change copies of this one text, so they depend on the exact form in which
    // the writer puts it.
    const std::string xml = savedText(project.get(), "xml");
    // This element occurs once, as node 2 belongs to a single record.
    const std::string node2 = std::string("<node> \"") + kNode2 + "\" </node>";
    // This element occurs once in every record of graph A. The single replacement hits the first,
    // so the cases that use it lose node 1 and keep the other two.
    const std::string graphOfNode1 = std::string("<graph> \"") + kGraphA + "\" </graph>";
    const std::string allThree[] = {line(kGraphA, kNode1, "1.5,-2"), line(kGraphA, kNode2, "3,4.25"),
                                    line(kGraphA, kNode3, "-0.5,0")};
    // An empty m_to removes the matched text. The lines in m_expected are what is left after the
    // read, still in map order.
    struct Case {
        const char* m_what;
        std::string m_from;
        std::string m_to;
        std::vector<std::string> m_expected;
    };
    // In the first case the second record becomes another one for node 1, and its position 3,4.25
    // is dropped in favour of the earlier 1.5,-2. A missing position does not drop the record but
    // leaves it at 0,0. The last case cuts out the whole member; 21 is the length of its closing
    // tag, which has to go too.
    const Case cases[] = {
        {"second record names the first node", node2, std::string("<node> \"") + kNode1 + "\" </node>",
         {allThree[0], allThree[2]}},
        {"empty graph text", graphOfNode1, "<graph> \"\" </graph>", {allThree[1], allThree[2]}},
        {"no graph field", graphOfNode1, "", {allThree[1], allThree[2]}},
        {"short node text", node2, std::string("<node> \"") + std::string(kNode2).substr(1) + "\" </node>",
         {allThree[0], allThree[2]}},
        {"node text not hexadecimal", node2, "<node> \"x2020202-0000-4000-8000-000000000002\" </node>",
         {allThree[0], allThree[2]}},
        {"upper-case graph text", graphOfNode1, "<graph> \"0A0A0A0A-0000-4000-8000-00000000000A\" </graph>",
         {allThree[0], allThree[1], allThree[2]}},
        {"no position", "<position x=\"3\" y=\"4.25\" />", "",
         {allThree[0], line(kGraphA, kNode2, "0,0"), allThree[2]}},
        {"a comment among the items", "<graphNodePositions>", "<graphNodePositions><!-- none -->",
         {allThree[0], allThree[1], allThree[2]}},
        {"no member", xml.substr(xml.find("<graphNodePositions>"),
                                 xml.find("</graphNodePositions>") + 21 - xml.find("<graphNodePositions>")),
         "", {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        Owned<Project> read(loadedAs<Project>(replacedOnce(xml, item.m_from, item.m_to), "xml"));
        // A record that cannot be used must not fail the load, so a project is expected in every
        // case.
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_STREQ("positions", read->getName().getData());
        EXPECT_EQ(item.m_expected, describe(read->getGraphNodePositions()));
    }
    // The contrast to the cases above: 1e999 is beyond the range of float and of double, so the
    // number cannot be read, and that fails the whole project instead of dropping one record.
    EXPECT_EQ(nullptr, loadedAs<Project>(replacedOnce(xml, "x=\"3\"", "x=\"1e999\""), "xml"));
}

// In XML and JSON the record's fields are elements of their item.
TEST_F(GraphNodePositionsStorage, TheRecordFieldsAreElements)
{
    Owned<Project> project(new Project());
    // A single node, so the record's text can be compared in one piece.
    addPosition(project->getMutableGraphNodePositions(), kGraphA, kNode1, 1.5f, -2.0f);
    const std::string xml = savedText(project.get(), "xml");
    // Line breaks and indentation are part of the comparison: 12 spaces before a field and 8
    // before the end of the item. A change in the writer's layout fails here even if the text
    // still reads back.
    EXPECT_NE(std::string::npos, xml.find(std::string("<item>\n            <graph> \"") + kGraphA + "\" </graph>\n"
                                                  "            <node> \"" + kNode1 + "\" </node>\n"
                                                  "            <position x=\"1.5\" y=\"-2\" />\n        </item>"))
        << xml;
    const std::string json = savedText(project.get(), "json");
    EXPECT_NE(std::string::npos, json.find(std::string("\"graph\":\"") + kGraphA + "\", \n            \"node\":\"" +
                                           kNode1 + "\", \n            \"position\":{\"x\":1.5, \"y\":-2}"))
        << json;
}

// A binary encoding's serializer noting the declarations: "struct NAME"
// (new the first time a name is asked for), "end struct", "string NAME",
// "float NAME", "field NAME TYPE ELEMENT STRUCT".
class DeclarationRecorder : public NullSerializer {
public:
    bool_t isBinaryFormat() override { return 1; }
    // Gives 1 the first time a name is asked for and 0 after that, as the set takes a name once.
    // On 0 the writer goes on without fields and without an end call, which the expected list
    // below shows for the second record.
    bool_t beginWriteHeaderStructure(const String& p_name) override
    {
        m_calls.push_back(std::string("struct ") + p_name.getData());
        return m_declared.insert(p_name.getData()).second ? 1 : 0;
    }
    void endWriteHeaderStructure() override { m_calls.push_back("end struct"); }
    // The value and the flag are ignored, since a declaration is about names and types.
    bool_t writeHeaderSingleStringVariable(const String& p_name, const String&, bool_t&) override
    {
        m_calls.push_back(std::string("string ") + p_name.getData());
        return 1;
    }
    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&) override
    {
        m_calls.push_back(std::string("float ") + p_name.getData());
        return 1;
    }
    // The two codes are uint8_t, and std::to_string prints them as numbers; appended directly they
    // would become single characters.
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_type, uint8_t p_element,
                                     const String& p_structure) override
    {
        m_calls.push_back(std::string("field ") + p_name.getData() + " " + std::to_string(p_type) + " " +
                          std::to_string(p_element) + " " + p_structure.getData());
        return 1;
    }

    std::vector<std::string> m_calls;
    // Kept per recorder, so each pass of the test starts with nothing declared.
    std::set<std::string> m_declared;
};

// The structure is declared from the first record, the position's inside
// it; without records only the field is declared.
TEST(GraphNodePositionsHeader, TheStructureComesFromTheFirstRecord)
{
    const std::vector<std::string> field = {"field graphNodePositions 253 254 ProjectGraphNodePosition"};
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        GraphNodePositions positions;
        if (!empty) {
            // Two records are needed: the second shows that the structure is asked for again but
            // not declared again.
            addPosition(positions, kGraphA, kNode1, 1, 2);
            addPosition(positions, kGraphB, kNode2, 3, 4);
        }
        DeclarationRecorder recorder;
        bool_t flag = 0;
        EXPECT_EQ(1, vek_writeGraphNodePositions(&recorder, positions, 1, flag));
        std::vector<std::string> expected;
        if (!empty) {
            // The first record opens its structure and declares the two strings. Vector2{float} is
            // then declared completely, before the position field that refers to it, and the outer
            // structure is closed. The last entry is the second record's request, answered with 0.
            expected = {"struct ProjectGraphNodePosition", "string graph", "string node", "struct Vector2{float}",
                        "float x", "float y", "end struct", "field position 254 0 Vector2{float}", "end struct",
                        "struct ProjectGraphNodePosition"};
        }
        // The member's own field comes after the structures it names, and it is the only call when
        // there are no records.
        expected.insert(expected.end(), field.begin(), field.end());
        EXPECT_EQ(expected, recorder.m_calls);
    }
}

// Serves the reader one array of items from m_items (graph text, node text;
// an empty item is absent); every position is absent. m_failItem fails the
// begin of that item, m_failField the read of that field of m_failFieldItem.
class ItemsDeserializer : public CallNoting<NullDeserializer> {
public:
    struct Item {
        bool m_present;
        std::string m_graph;
        std::string m_node;
    };

    // An absent array is reported through p_exists while the result stays 1, so absence and
    // failure remain two different answers.
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*) override
    {
        m_calls.push_back(std::string("array ") + p_name.getData());
        p_exists = m_present ? 1 : 0;
        return 1;
    }
    uint32_t getNumberOfItems() override { return static_cast<uint32_t>(m_items.size()); }
    // The index is noted first, because the field reads that follow do not say which item they
    // belong to. It is not checked, so the reader has to stay below getNumberOfItems.
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        m_calls.push_back("item " + std::to_string(p_index));
        m_item = p_index;
        p_exists = m_items[p_index].m_present ? 1 : 0;
        // The default of -1 equals no index, so without a setting no item fails.
        return static_cast<int>(p_index) == m_failItem ? 0 : 1;
    }
    // A failure returns before p_exists and p_value are touched. Otherwise "node" gives the node
    // text and any other name the graph text. These reads are not noted in m_calls.
    bool_t readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                    ValueTextConverter<String>) override
    {
        if (static_cast<int>(m_item) == m_failFieldItem && m_failField == p_name.getData()) {
            return 0;
        }
        p_exists = 1;
        const Item& current = m_items[m_item];
        p_value = String((std::string(p_name.getData()) == "node" ? current.m_node : current.m_graph).c_str());
        return 1;
    }
    // The position is reported as absent, so it keeps its default and the expected lines end in
    // "=0,0". The failure applies when both the item and the field name match.
    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override
    {
        p_exists = 0;
        return static_cast<int>(m_item) == m_failFieldItem && m_failField == p_name.getData() ? 0 : 1;
    }

    bool m_present = true;
    std::vector<Item> m_items;
    int m_failItem = -1;
    int m_failFieldItem = -1;
    // Takes effect together with m_failFieldItem; with that at -1 the name is not met.
    std::string m_failField;
    uint32_t m_item = 0;
};

// The call lists check that the reader closes what it opened on each way out. The end calls in
// them are not overridden in ItemsDeserializer but noted by its base.
TEST(GraphNodePositionsReader, AbsentItemsAreSkippedAndFailuresCloseWhatWasBegun)
{
    // The absent item stands in the middle, so the test sees that the reader goes on to the one
    // after it.
    const std::vector<ItemsDeserializer::Item> items = {
        {true, kGraphA, kNode1}, {false, "", ""}, {true, kGraphB, kNode2}};
    struct Case {
        const char* m_what;
        bool m_present;
        std::vector<ItemsDeserializer::Item> m_items;
        int m_failItem;
        int m_failFieldItem;
        const char* m_failField;
        bool_t m_result;
        std::vector<std::string> m_calls;
        std::vector<std::string> m_positions;
    };
    // Item 1 has no end call: its begin succeeded but reported the item absent, so there was
    // nothing to close.
    const std::vector<std::string> allItems = {"array graphNodePositions", "item 0", "endReadSingleVariableItem",
                                               "item 1", "item 2", "endReadSingleVariableItem",
                                               "endReadMultipleVariables"};
    // An item whose begin fails is not closed, but the array around it is. A field that fails
    // closes both its item and the array, and with a failure in item 0 the later items are not
    // visited. In the failing cases the positions stay empty, even where item 0 was read without
    // trouble before item 2 failed.
    const Case cases[] = {
        {"absent item", true, items, -1, -1, "", 1, allItems,
         {line(kGraphA, kNode1, "0,0"), line(kGraphB, kNode2, "0,0")}},
        {"no member", false, items, -1, -1, "", 1, {"array graphNodePositions"}, {}},
        {"no items", true, {}, -1, -1, "", 1, {"array graphNodePositions", "endReadMultipleVariables"}, {}},
        {"an item that cannot begin", true, items, 2, -1, "", 0,
         {"array graphNodePositions", "item 0", "endReadSingleVariableItem", "item 1", "item 2",
          "endReadMultipleVariables"},
         {}},
        {"a field that cannot be read", true, items, -1, 2, "node", 0, allItems, {}},
        {"a position that cannot be read", true, items, -1, 0, "position", 0,
         {"array graphNodePositions", "item 0", "endReadSingleVariableItem", "endReadMultipleVariables"}, {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        // New for every case, so the noted calls and the failure settings do not carry over.
        ItemsDeserializer deserializer;
        deserializer.m_present = item.m_present;
        deserializer.m_items = item.m_items;
        deserializer.m_failItem = item.m_failItem;
        deserializer.m_failFieldItem = item.m_failFieldItem;
        deserializer.m_failField = item.m_failField;
        GraphNodePositions positions;
        EXPECT_EQ(item.m_result, vek_readGraphNodePositions(&deserializer, positions));
        EXPECT_EQ(item.m_calls, deserializer.m_calls);
        EXPECT_EQ(item.m_positions, describe(positions));
    }
}

}  // namespace test_project_graph_node_positions
