// The project enumerations: name converters (also under concurrent first
// use), value-to-name and name-list functions, and the type names.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/project/vek_project_enums.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/text/vek_string.h"

namespace test_project_enums {

using namespace vek;

typedef bool_t (*Converter)(String&, uint8_t&, bool_t);

struct ConverterCase {
    Converter m_converter;
    const char* m_name;  // the name asked for, or the name expected back
    uint8_t m_value;
    bool_t m_toValue;
    bool_t m_known;
};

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
    if (p_case.m_toValue) {
        String name(p_case.m_name);
        uint8_t value = 77;
        const bool_t known = p_case.m_converter(name, value, 1);
        return known == p_case.m_known && value == (known ? p_case.m_value : 77);
    }
    String name("untouched");
    uint8_t value = p_case.m_value;
    const bool_t known = p_case.m_converter(name, value, 0);
    return known == p_case.m_known && std::string(name.getData()) == (known ? p_case.m_name : "untouched");
}

// Runs first among the converter tests so that the threads race the fill.
TEST(ProjectEnumConverters, ConcurrentFirstUse)
{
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
        EXPECT_TRUE(checkConverterCase(item)) << item.m_name << " " << int(item.m_value) << " " << int(item.m_toValue);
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
    struct Entry {
        const String* m_address;
        std::string m_expected;
        const String* (*m_again)();
    };
    std::vector<Entry> entries;
#define VEK_TEST_PLAIN(p_class)                                                                                \
    entries.push_back({&vek_getVariableTypeName(static_cast<const p_class*>(nullptr)), #p_class,              \
                       [] { return &vek_getVariableTypeName(static_cast<const p_class*>(nullptr)); }});
#define VEK_TEST_INSTANCES(p_class)                                                                            \
    entries.push_back({&vek_getVariableTypeName(static_cast<const p_class<float>*>(nullptr)), #p_class "{float}", \
                       [] { return &vek_getVariableTypeName(static_cast<const p_class<float>*>(nullptr)); }});  \
    entries.push_back({&vek_getVariableTypeName(static_cast<const p_class<double>*>(nullptr)),                 \
                       #p_class "{double}",                                                                    \
                       [] { return &vek_getVariableTypeName(static_cast<const p_class<double>*>(nullptr)); }});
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
