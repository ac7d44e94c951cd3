// The project enumerations: name converters (also under concurrent first
// use), the view enumerations' converters in one table, value-to-name and
// name-list functions, and the type names.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "vek_common/project/vek_project_enums.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_test_enum_converter_checks.h"

namespace test_project_enums {

using namespace vek;

// Checks the enumeration converters, the value-to-name functions, the name lists and the type
// names, mostly by running tables of expected results through them. Byte converters and 32-bit
// converters are brought to one signature, so that a single table of view enumerations can drive
// the same checks for all of them. A converter gets its direction as the last argument: 1 turns a
// name into a value, 0 a value into a name. Tests of first use start eight threads at once,
// because the lookup data may be built during the first call.
typedef bool_t (*Converter)(String&, uint8_t&, bool_t);

// One call and its expected outcome. m_toValue picks the direction and m_known is the expected
// return value. When m_known is 0, the expected output is the caller's start value, so the field
// on the output side of the row is not compared.
struct ConverterCase {
    Converter m_converter;
    const char* m_name;  // the name asked for, or the name expected back
    uint8_t m_value;
    bool_t m_toValue;
    bool_t m_known;
};

// The rows include names that belong to a neighbouring enumeration, such as "TOP" for the
// horizontal placement, and the first value past the end, such as 3 for the horizontal placement
// and 4 for the background type.
const ConverterCase kConverterCases[] = {
    {&vek_getHorizontalPlacementFromName, "LEFT", 0, 1, 1},
    {&vek_getHorizontalPlacementFromName, "RIGHT", 1, 1, 1},
    {&vek_getHorizontalPlacementFromName, "CENTER", 2, 1, 1},
    {&vek_getHorizontalPlacementFromName, "center", 0, 1, 0},
    {&vek_getHorizontalPlacementFromName, "TOP", 0, 1, 0},
    {&vek_getHorizontalPlacementFromName, "CENTER", 2, 0, 1},
    {&vek_getHorizontalPlacementFromName, "", 3, 0, 0},
    {&vek_getVerticalPlacementFromName, "TOP", 0, 1, 1},
    {&vek_getVerticalPlacementFromName, "BOTTOM", 1, 0, 1},
    {&vek_getVerticalPlacementFromName, "CENTER", 2, 1, 1},
    {&vek_getVerticalPlacementFromName, "LEFT", 0, 1, 0},
    {&vek_getVerticalPlacementFromName, "", 255, 0, 0},
    {&vek_getItemBackgroundTypeFromName, "NONE", 0, 1, 1},
    {&vek_getItemBackgroundTypeFromName, "COLOR", 1, 0, 1},
    {&vek_getItemBackgroundTypeFromName, "IMAGE", 2, 1, 1},
    {&vek_getItemBackgroundTypeFromName, "COLOR_IMAGE", 3, 0, 1},
    {&vek_getItemBackgroundTypeFromName, "COLOR_IMAGE", 3, 1, 1},
    {&vek_getItemBackgroundTypeFromName, "", 4, 0, 0},
    {&vek_getItemBackgroundTypeFromName, "Color", 0, 1, 0},
};

// An unknown name or value leaves the output argument as it was.
bool checkConverterCase(const ConverterCase& p_case)
{
    // For the row "CENTER", 2, 1, 1 the value starts at 77 and must end at 2. For "center", 0, 1,
    // 0 the call must return 0 and the value must still be 77; the row's 0 plays no part.
    if (p_case.m_toValue) {
        String name(p_case.m_name);
        uint8_t value = 77;
        const bool_t known = p_case.m_converter(name, value, 1);
        return known == p_case.m_known && value == (known ? p_case.m_value : 77);
    }
    // In this direction the name is the output. Value 3 of the horizontal placement must be
    // refused with the text still "untouched", while value 2 must replace it with "CENTER".
    String name("untouched");
    uint8_t value = p_case.m_value;
    const bool_t known = p_case.m_converter(name, value, 0);
    return known == p_case.m_known && std::string(name.getData()) == (known ? p_case.m_name : "untouched");
}

// Runs first among the converter tests so that the threads race the fill.
TEST(ProjectEnumConverters, ConcurrentFirstUse)
{
    // The threads spin on this flag until all eight exist, so that their first calls fall close
    // together instead of one after another.
    std::atomic<bool> go(false);
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    constexpr size_t count = sizeof(kConverterCases) / sizeof(kConverterCases[0]);
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&go, &failures, thread] {
            while (!go.load()) {
            }
            for (int round = 0; round < 200; ++round) {
                for (size_t index = 0; index < count; ++index) {
                    // Each thread starts at another row: with 19 rows, threads 0 to 4 begin at 0,
                    // 5, 10, 15 and 20 % 19 = 1. Different converters are therefore asked at the
                    // same moment.
                    if (!checkConverterCase(kConverterCases[(index + thread * 5) % count])) {
                        ++failures;
                    }
                }
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
}

TEST(ProjectEnumConverters, NamesAndValues)
{
    for (const ConverterCase& item : kConverterCases) {
        // The casts to int make the byte fields print as numbers; as 8-bit values they would be
        // streamed as characters.
        EXPECT_TRUE(checkConverterCase(item)) << item.m_name << " " << int(item.m_value) << " " << int(item.m_toValue);
    }
}

// The common signature of the view tables. The 32-bit converters fit it directly, the byte
// converters through widened below.
typedef bool_t (*WideConverter)(String&, uint32_t&, bool_t);

// A byte converter asked with a 32-bit value; values above a byte are
// refused without asking.
template <bool_t (*F)(String&, uint8_t&, bool_t)>
bool_t widened(String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    // Without this check 256 would be cut to 0 and answered with the name of value 0.
    if (p_value > 0xFFu) {
        return 0;
    }
    uint8_t narrow = static_cast<uint8_t>(p_value);
    const bool_t known = F(p_name, narrow, p_toValue);
    // Written back on refusal too. The value is at most 255 here, so nothing is lost: a start
    // value of 77 that the converter leaves alone comes back as 77.
    p_value = narrow;
    return known;
}

// One enumeration with its complete list of names and values, which lets a check treat everything
// outside the list as unknown. m_byte marks the converters that go through widened.
struct ViewEnumTable {
    const char* m_label;
    WideConverter m_convert;
    bool m_byte;
    std::vector<std::pair<std::string, uint32_t>> m_names;
};

const std::vector<ViewEnumTable>& viewEnumTables()
{
    // Built once, on the first call, and kept until the program ends, so references into it stay
    // valid. It stores only the converters' addresses and calls none of them, which leaves their
    // first use to the tests.
    static const std::vector<ViewEnumTable> s_tables = {
        {"ViewCellKind",
         &vek_getViewCellKindFromName,
         false,
         {{"TEXT", 0}, {"PROGRESS", 1}, {"CHECKBOX", 2}, {"ICON_BUTTON", 3}, {"ICON_STRIP", 4}, {"WIDGET", 5}}},
        {"TreeViewMode",
         &widened<&vek_getTreeViewModeFromName>,
         true,
         {{"NONE", 0}, {"INDENTATION", 1}, {"EXPLORER", 2}, {"HIERARCHY", 3}}},
        {"ItemBackgroundType",
         &widened<&vek_getItemBackgroundTypeFromName>,
         true,
         {{"NONE", 0}, {"COLOR", 1}, {"IMAGE", 2}, {"COLOR_IMAGE", 3}}},
        {"ViewColumnSortType", &vek_getViewColumnSortTypeFromName, false, {{"CONTENT", 0}, {"TEXT", 1}, {"NUMBER", 2}}},
        {"ViewColumnAlignment", &vek_getViewColumnAlignmentFromName, false, {{"LEFT", 0}, {"RIGHT", 1}, {"CENTER", 2}}},
        {"ViewColumnEditKind",
         &vek_getViewColumnEditKindFromName,
         false,
         {{"NONE", 0}, {"TEXT", 1}, {"NUMBER", 2}, {"CHOICE", 3}}},
        {"ViewMode", &widened<&vek_getViewModeFromName>, true, {{"ICONS", 0}, {"ROWS", 1}, {"ROWS_COLUMNS", 2}}},
    };
    return s_tables;
}

// The first use of all seven tables, raced by eight threads in a process of
// its own (the other tests of this program may have built them already).
TEST(ViewEnumConvertersDeathTest, FirstUseFromEightThreads)
{
    // In this style the child process runs the test program anew up to this test, instead of going
    // on from a copy of the parent, so lookup tables the parent has built are not there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The result has to leave the child as an exit code: 0 for no failures, 2 otherwise. _exit
    // ends the process at once, without running exit handlers or destructors of static objects.
    EXPECT_EXIT(_exit(vek_test::countConcurrentFirstUseFailures(viewEnumTables()) == 0 ? 0 : 2),
                testing::ExitedWithCode(0), "");
}

TEST(ViewEnumConverters, EveryValueBothWays)
{
    for (const ViewEnumTable& table : viewEnumTables()) {
        EXPECT_EQ(0, vek_test::countEnumNameFailures(table)) << table.m_label;
    }
}

// Every other byte value (cell kind 6, alignment 3, view mode 4 among them)
// and, for the 32-bit ones, wider values are refused, the name untouched.
TEST(ViewEnumConverters, UnknownValuesRefused)
{
    for (const ViewEnumTable& table : viewEnumTables()) {
        std::vector<uint32_t> values;
        for (uint32_t value = 0; value <= 0xFF; ++value) {
            values.push_back(value);
        }
        if (!table.m_byte) {
            // 0x100, 0x10000 and 0x80000000 would all become 0, a listed value, if a converter cut
            // its input to a byte. Byte tables skip them, as widened refuses them before the
            // converter is asked.
            values.insert(values.end(), {0x100u, 0x10000u, 0x80000000u, 0xFFFFFFFFu});
        }
        vek_test::expectOnlyListedValuesNamed(table, values);
    }
}

// Exact names only: other cases ("icons"), blanks, numbers and the names
// only another enumeration has are refused, the value untouched.
TEST(ViewEnumConverters, UnknownNamesRefused)
{
    // "ROWS_" is longer than "ROWS" and shorter than "ROWS_COLUMNS", so it catches a match by
    // prefix in either direction.
    vek_test::expectOnlyListedNamesKnown(viewEnumTables(), {"", " ", "0", "1", "icons", "Text", "UNKNOWN", "ROWS_"});
}

// "TEXT" has a value in three enumerations; each converter answers from its
// own table (77: refused, the value untouched).
TEST(ViewEnumConverters, SharedNameFromOwnTable)
{
    // No listed value reaches 77, so one number can stand for both the start value and the
    // expected result of a refusal.
    const std::pair<WideConverter, uint32_t> cases[] = {
        {&vek_getViewCellKindFromName, 0},       {&vek_getViewColumnSortTypeFromName, 1},
        {&vek_getViewColumnEditKindFromName, 1}, {&vek_getViewColumnAlignmentFromName, 77},
        {&widened<&vek_getViewModeFromName>, 77},
    };
    for (const auto& c : cases) {
        String name("TEXT");
        uint32_t value = 77;
        EXPECT_EQ(c.second != 77, c.first(name, value, 1) != 0) << c.second;
        EXPECT_EQ(c.second, value);
    }
}

TEST(ProjectEnumNames, ValueToName)
{
    struct Case {
        int32_t m_value;
        const char* m_background;
        const char* m_replica;
        const char* m_view;
        const char* m_tree;
    };
    // The value 3 tells the functions apart: view modes end at 2, so only that column answers
    // "Unknown". Negative values must not be used as an index.
    const Case cases[] = {
        {0, "NONE", "ITERATE", "ICONS", "NONE"},
        {1, "COLOR", "REPLICA", "ROWS", "INDENTATION"},
        {2, "IMAGE", "SET", "ROWS_COLUMNS", "EXPLORER"},
        {3, "COLOR_IMAGE", "RESTORE", "Unknown", "HIERARCHY"},
        {4, "Unknown", "Unknown", "Unknown", "Unknown"},
        {7, "Unknown", "Unknown", "Unknown", "Unknown"},
        {-1, "Unknown", "Unknown", "Unknown", "Unknown"},
        {INT32_MIN, "Unknown", "Unknown", "Unknown", "Unknown"},
    };
    for (const Case& c : cases) {
        // Adds the row's value to each failure message, since the four checks below do not print
        // it themselves.
        SCOPED_TRACE(c.m_value);
        EXPECT_STREQ(c.m_background, vek_getItemBackgroundTypeName(static_cast<ItemBackgroundTypeEnum>(c.m_value)));
        EXPECT_STREQ(c.m_replica, vek_getReplicaModeName(static_cast<ReplicaModeEnum>(c.m_value)));
        EXPECT_STREQ(c.m_view, vek_getViewModeName(static_cast<ViewModeEnum>(c.m_value)));
        EXPECT_STREQ(c.m_tree, vek_getTreeViewModeName(static_cast<TreeViewModeEnum>(c.m_value)));
    }
}

std::vector<std::string> texts(const List<String>& p_list)
{
    std::vector<std::string> result;
    for (List<String>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        result.push_back(it->getData());
    }
    return result;
}

// The lists append in value order and are not cleared first.
TEST(ProjectEnumNames, NameListsAppend)
{
    struct Case {
        void (*m_function)(List<String>&);
        std::vector<std::string> m_names;
    };
    const Case cases[] = {
        {&vek_getItemBackgroundTypeNames, {"NONE", "COLOR", "IMAGE", "COLOR_IMAGE"}},
        {&vek_getReplicaModeNames, {"ITERATE", "REPLICA", "SET", "RESTORE"}},
        {&vek_getViewModeNames, {"ICONS", "ROWS", "ROWS_COLUMNS"}},
        {&vek_getTreeViewModeNames, {"NONE", "INDENTATION", "EXPLORER", "HIERARCHY"}},
    };
    for (const Case& c : cases) {
        List<String> list;
        // The entry put in beforehand shows that nothing is cleared, and the second call shows
        // that names are added again rather than skipped. For the view modes the list ends with 1
        // + 2 * 3 = 7 entries.
        list.pushBack(String("kept"));
        c.m_function(list);
        c.m_function(list);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.m_names.begin(), c.m_names.end());
        expected.insert(expected.end(), c.m_names.begin(), c.m_names.end());
        EXPECT_EQ(expected, texts(list));
    }
}

// Every name by the rule "<class>" or "<class>{float}" / "<class>{double}",
// the same object on every call, and no two functions with one name.
TEST(ProjectTypeNames, AllNamesByRule)
{
    // m_address comes from the first call and m_again repeats that call later, so that both
    // addresses can be compared once all names have been asked for.
    struct Entry {
        const String* m_address;
        std::string m_expected;
        const String* (*m_again)();
    };
    std::vector<Entry> entries;
// The null pointer only selects the overload by its type. The expected text is the class name as
// spelled in the list.
#define VEK_TEST_PLAIN(p_class)                                                                                \
    entries.push_back({&vek_getVariableTypeName(static_cast<const p_class*>(nullptr)), #p_class,              \
                       [] { return &vek_getVariableTypeName(static_cast<const p_class*>(nullptr)); }});
// Makes two entries per class template. Neighbouring string literals join, so ItemBoundary gives
// "ItemBoundary{float}" and "ItemBoundary{double}".
#define VEK_TEST_INSTANCES(p_class)                                                                            \
    entries.push_back({&vek_getVariableTypeName(static_cast<const p_class<float>*>(nullptr)), #p_class "{float}", \
                       [] { return &vek_getVariableTypeName(static_cast<const p_class<float>*>(nullptr)); }});  \
    entries.push_back({&vek_getVariableTypeName(static_cast<const p_class<double>*>(nullptr)),                 \
                       #p_class "{double}",                                                                    \
                       [] { return &vek_getVariableTypeName(static_cast<const p_class<double>*>(nullptr)); }});
    // The lists bring new types into the test without an edit here, but both counts of 139 must
    // then be raised, by one for a plain type and by two for a template.
    VEK_PROJECT_PLAIN_TYPE_NAMES(VEK_TEST_PLAIN)
    VEK_PROJECT_RECORD_TYPE_NAMES(VEK_TEST_INSTANCES)
    VEK_PROJECT_TEMPLATE_TYPE_NAMES(VEK_TEST_INSTANCES)
#undef VEK_TEST_PLAIN
#undef VEK_TEST_INSTANCES
    EXPECT_EQ(139u, entries.size());
    std::set<std::string> names;
    for (const Entry& entry : entries) {
        EXPECT_EQ(entry.m_expected, entry.m_address->getData());
        EXPECT_EQ(entry.m_address, entry.m_again());
        names.insert(entry.m_address->getData());
    }
    EXPECT_EQ(139u, names.size());
    // A few spelled out, against a slip in the lists.
    for (const char* name : {"ItemAttribute", "AspectVariable", "MeshVertexAttributes", "ItemBoundary{float}",
                             "Canvas{double}", "LightVolumeSceneEnvironmentPart3D{float}", "ItemElement2D{double}",
                             "GridStageBlock{double}", "ViewItem{float}", "ViewItem{double}"}) {
        EXPECT_EQ(1u, names.count(name)) << name;
    }
}

// Concurrent first calls agree on one object per name.
TEST(ProjectTypeNames, ConcurrentFirstUse)
{
    // Sized before the threads start. Each thread stores into its own slot, so the writes need no
    // lock, and the slots are read after the joins.
    std::vector<const String*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&seen, thread] {
            seen[thread] = &vek_getVariableTypeName(static_cast<const vek::TextElement2D<double>*>(nullptr));
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const String* name : seen) {
        EXPECT_EQ(seen[0], name);
    }
    EXPECT_STREQ("TextElement2D{double}", seen[0]->getData());
}

}  // namespace test_project_enums
