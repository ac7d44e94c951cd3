// Column layout: the repairs of names, limits and widths, the running x, and
// the change test that ignores x and leaves an equal layout alone.
#include "vek_common/gui_items/vek_gui_column_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace test_gui_column_layout {

namespace {

using namespace vek;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Column {
    const char* name;
    float width;
    float minWidth;
    float maxWidth;
    uint32_t alignment;
};

Array<GuiColumnLayoutEntry> makeRequests(const std::vector<Column>& p_columns)
{
    Array<GuiColumnLayoutEntry> requests;
    for (size_t i = 0; i < p_columns.size(); ++i) {
        GuiColumnLayoutEntry entry;
        entry.name = p_columns[i].name;
        entry.width = p_columns[i].width;
        entry.minWidth = p_columns[i].minWidth;
        entry.maxWidth = p_columns[i].maxWidth;
        entry.alignment = p_columns[i].alignment;
        entry.columnIndex = static_cast<uint32_t>(i);
        requests.pushBack(entry);
    }
    return requests;
}

struct Laid {
    const char* name;
    float x;
    float width;
    float minWidth;
    float maxWidth;
    uint32_t alignment;
};

TEST(GuiColumnLayout, Defaults)
{
    GuiColumnLayoutEntry entry;
    EXPECT_TRUE(entry.name.isEmpty());
    EXPECT_EQ(entry.x, 0.0f);
    EXPECT_EQ(entry.width, 200.0f);
    EXPECT_EQ(entry.minWidth, 24.0f);
    EXPECT_EQ(entry.maxWidth, 65536.0f);
    EXPECT_EQ(entry.columnIndex, 0u);
    EXPECT_EQ(entry.alignment, kGuiColumnAlignLeft);
    EXPECT_EQ(entry.resizable, 1);

    GuiColumnLayout layout;
    EXPECT_EQ(layout.entries.getSize(), 0u);
    EXPECT_EQ(layout.entries.getGrowthPolicy(), ARRAY_GROWTH_POWER_OF_TWO);
    EXPECT_EQ(layout.totalWidth, 0.0f);
}

TEST(GuiColumnLayout, Repairs)
{
    const float d = 200.0f, lo = 24.0f, hi = 65536.0f;
    struct Case {
        const char* what;
        std::vector<Column> requested;
        std::vector<Laid> expected;
        float totalWidth;
    };
    const Case cases[] = {
        {"widths",
         {{"a", 100, lo, hi, 0}, {"b", kNaN, lo, hi, 0}, {"c", 70000, lo, hi, 0}, {"d", -5, lo, hi, 0}},
         {{"a", 0, 100, lo, hi, 0}, {"b", 100, d, lo, hi, 0}, {"c", 300, d, lo, hi, 0}, {"d", 500, d, lo, hi, 0}},
         700},
        {"limits",
         {{"a", d, -1, hi, 0}, {"b", d, lo, 10, 0}, {"c", 10, lo, hi, 0}, {"d", 30, kNaN, kNaN, 0},
          {"e", 30, 70000, 70000, 0}, {"f", 500, 0, 300, 0}},
         {{"a", 0, d, lo, hi, 0}, {"b", 200, d, lo, hi, 0}, {"c", 400, lo, lo, hi, 0}, {"d", 424, 30, lo, hi, 0},
          {"e", 454, 30, lo, hi, 0}, {"f", 484, 300, 0, 300, 0}},
         784},
        {"zero width dropped", {{"a", 50, 0, 0, 0}, {"b", 0, 0, 10, 0}, {"c", 60, lo, hi, 0}},
         {{"c", 0, 60, lo, hi, 0}}, 60},
        {"names", {{"size", 100, lo, hi, 0}, {"", 50, lo, hi, 0}, {"size", 300, lo, hi, 1}, {"Size", 40, lo, hi, 0}},
         {{"size", 0, 100, lo, hi, 0}, {"Size", 100, 40, lo, hi, 0}}, 140},
        {"alignment", {{"a", 10, 0, hi, 7}, {"b", 10, 0, hi, 2}, {"c", 10, 0, hi, 1}, {"d", 10, 0, hi, 3}},
         {{"a", 0, 10, 0, hi, 0}, {"b", 10, 10, 0, hi, 2}, {"c", 20, 10, 0, hi, 1}, {"d", 30, 10, 0, hi, 0}}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiColumnLayout layout;
        ASSERT_TRUE(vek_layoutGuiColumns(layout, makeRequests(c.requested)));
        ASSERT_EQ(layout.entries.getSize(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const GuiColumnLayoutEntry& entry = layout.entries.m_data[i];
            const Laid& e = c.expected[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(entry.name, e.name);
            EXPECT_EQ(entry.x, e.x);
            EXPECT_EQ(entry.width, e.width);
            EXPECT_EQ(entry.minWidth, e.minWidth);
            EXPECT_EQ(entry.maxWidth, e.maxWidth);
            EXPECT_EQ(entry.alignment, e.alignment);
        }
        EXPECT_EQ(layout.totalWidth, c.totalWidth);
    }
}

TEST(GuiColumnLayout, KeepsIndexAndResizable)
{
    Array<GuiColumnLayoutEntry> requests = makeRequests({{"", 10, 0, 100, 0}, {"b", 10, 0, 100, 0}});
    requests.m_data[1].columnIndex = 7;
    requests.m_data[1].resizable = 0;
    GuiColumnLayout layout;
    ASSERT_TRUE(vek_layoutGuiColumns(layout, requests));
    ASSERT_EQ(layout.entries.getSize(), 1u);
    EXPECT_EQ(layout.entries.m_data[0].columnIndex, 7u);
    EXPECT_EQ(layout.entries.m_data[0].resizable, 0);
}

TEST(GuiColumnLayout, ChangeDetection)
{
    const std::vector<Column> base = {{"name", 120, 24, 400, 0}, {"size", 80, 24, 400, 1}, {"date", 150, 24, 400, 2}};

    // Empty requests over an empty layout change nothing.
    GuiColumnLayout empty;
    EXPECT_FALSE(vek_layoutGuiColumns(empty, Array<GuiColumnLayoutEntry>()));

    // The same requests again: untouched, even where x and the total width
    // were changed behind the layout's back.
    GuiColumnLayout layout;
    ASSERT_TRUE(vek_layoutGuiColumns(layout, makeRequests(base)));
    layout.entries.m_data[1].x = 999;
    layout.totalWidth = 5;
    const GuiColumnLayoutEntry* storage = layout.entries.m_data;
    EXPECT_FALSE(vek_layoutGuiColumns(layout, makeRequests(base)));
    EXPECT_EQ(layout.entries.m_data, storage);
    EXPECT_EQ(layout.entries.m_data[1].x, 999.0f);
    EXPECT_EQ(layout.totalWidth, 5.0f);

    struct Change {
        const char* what;
        std::function<void(Array<GuiColumnLayoutEntry>&)> apply;
        bool changed;
    };
    const Change changes[] = {
        {"x only", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[2].x = 3; }, false},
        {"order", [](Array<GuiColumnLayoutEntry>& r) { std::swap(r.m_data[0], r.m_data[1]); }, true},
        {"name", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[2].name = "when"; }, true},
        {"width", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[0].width = 121; }, true},
        {"minimum", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[0].minWidth = 25; }, true},
        {"maximum", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[0].maxWidth = 401; }, true},
        {"column index", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[1].columnIndex = 9; }, true},
        {"alignment", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[1].alignment = 2; }, true},
        {"resizable", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[1].resizable = 0; }, true},
        {"one fewer", [](Array<GuiColumnLayoutEntry>& r) { r.m_data[2].name = ""; }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        GuiColumnLayout current;
        ASSERT_TRUE(vek_layoutGuiColumns(current, makeRequests(base)));
        Array<GuiColumnLayoutEntry> requests = makeRequests(base);
        c.apply(requests);
        EXPECT_EQ(vek_layoutGuiColumns(current, requests), c.changed);
        EXPECT_FALSE(vek_layoutGuiColumns(current, requests));
    }

    // A changed layout is rebuilt: fresh storage, default policy, new total.
    GuiColumnLayout rebuilt;
    ASSERT_TRUE(vek_layoutGuiColumns(rebuilt, makeRequests(base)));
    rebuilt.entries.setStorageMode(ARRAY_STORAGE_GROW_ONLY, 0);
    ASSERT_TRUE(vek_layoutGuiColumns(rebuilt, makeRequests({{"size", 80, 24, 400, 1}, {"name", 120, 24, 400, 0}})));
    EXPECT_EQ(rebuilt.entries.getStorageMode(), ARRAY_STORAGE_FITTED);
    EXPECT_EQ(rebuilt.entries.getGrowthPolicy(), ARRAY_GROWTH_POWER_OF_TWO);
    ASSERT_EQ(rebuilt.entries.getSize(), 2u);
    EXPECT_EQ(rebuilt.entries.m_data[0].name, "size");
    EXPECT_EQ(rebuilt.entries.m_data[1].x, 80.0f);
    EXPECT_EQ(rebuilt.totalWidth, 200.0f);
}

}  // namespace

}  // namespace test_gui_column_layout
