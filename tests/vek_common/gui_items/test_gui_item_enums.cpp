// The GUI item enumerations' name converters: every name both ways, exact
// names only, unlisted values, names shared between enumerations, and the
// first use raced by eight threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_test_enum_converter_checks.h"

namespace test_gui_item_enums {

using namespace vek;

typedef bool_t (*Converter)(String&, uint32_t&, bool_t);

struct EnumTable {
    const char* m_label;
    Converter m_convert;
    std::vector<std::pair<std::string, uint32_t>> m_names;
};

const std::vector<EnumTable>& enumTables()
{
    static const std::vector<EnumTable> s_tables = {
        {"GuiItemKind",
         &vek_convertGuiItemKind,
         {{"ROW", 0},
          {"MENU", 1},
          {"MENU_BAR", 2},
          {"SEPARATOR", 3},
          {"BUTTON", 4},
          {"TOGGLE", 5},
          {"SURFACE", 6},
          {"FIELD", 7},
          {"WINDOW", 8},
          {"GROUP", 9},
          {"PROGRESS", 10},
          {"TAB", 11},
          {"COMBO", 12},
          {"ICON_TILE", 13},
          {"CHECKERBOARD", 14},
          {"COLUMN_HEADER", 15},
          {"EXPRESSION_GRAPH", 16}}},
        {"GuiGlyph",
         &vek_convertGuiGlyph,
         {{"NONE", 0},
          {"CHECK", 1},
          {"RADIO", 2},
          {"LEFT", 3},
          {"RIGHT", 4},
          {"UP", 5},
          {"DOWN", 6},
          {"MINIMIZE", 7},
          {"MAXIMIZE", 8},
          {"RESTORE", 9},
          {"CLOSE", 10},
          {"HELP", 11},
          {"VISIBLE", 12},
          {"HIDDEN", 13},
          {"LOCKED", 14},
          {"UNLOCKED", 15}}},
        {"GuiDisclosure", &vek_convertGuiDisclosure, {{"NONE", 0}, {"RESERVED", 1}, {"COLLAPSED", 2}, {"EXPANDED", 3}}},
        {"GuiCaptionPlacement",
         &vek_convertGuiCaptionPlacement,
         {{"DEFAULT", 0}, {"LEFT", 1}, {"RIGHT", 2}, {"TOP", 3}, {"BOTTOM", 4}}},
    };
    return s_tables;
}

// In a process of its own, so that the eight threads race the filling of
// the maps (the other tests of this program may have filled them already).
TEST(GuiItemEnumConvertersDeathTest, FirstUseFromEightThreads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(vek_test::countConcurrentFirstUseFailures(enumTables()) == 0 ? 0 : 2),
                testing::ExitedWithCode(0), "");
}

TEST(GuiItemEnumConverters, EveryValueBothWays)
{
    for (const EnumTable& table : enumTables()) {
        EXPECT_EQ(0, vek_test::countEnumNameFailures(table)) << table.m_label;
    }
}

// The value after the last (kind 17, glyph 16, disclosure 4, placement 5)
// and wide values are refused, the name untouched.
TEST(GuiItemEnumConverters, UnlistedValuesRefused)
{
    std::vector<uint32_t> values;
    for (uint32_t value = 0; value <= 40; ++value) {
        values.push_back(value);
    }
    values.insert(values.end(), {0xFFu, 0x100u, 0x10000u, 0x80000000u, 0xFFFFFFFFu});
    for (const EnumTable& table : enumTables()) {
        vek_test::expectOnlyListedValuesNamed(table, values);
    }
}

// Exact names: lower case ("menu"), blanks, cut names ("LOCK"), numbers and
// the names of the other enumerations are refused, the value untouched.
TEST(GuiItemEnumConverters, UnlistedNamesRefused)
{
    vek_test::expectOnlyListedNamesKnown(enumTables(),
                                         {"", " ", "0", "3", "menu", "Row", "LOCK", "UN", "LOCKEDUNLOCKED"});
}

// A name in two enumerations gets each one's own value (77: refused).
TEST(GuiItemEnumConverters, SharedNamesFromOwnTable)
{
    struct Case {
        const char* m_name;
        uint32_t m_kind;
        uint32_t m_glyph;
        uint32_t m_disclosure;
        uint32_t m_placement;
    };
    const Case cases[] = {
        {"LEFT", 77, 3, 77, 1},
        {"RIGHT", 77, 4, 77, 2},
        {"NONE", 77, 0, 0, 77},
        {"SEPARATOR", 3, 77, 77, 77},
        {"DEFAULT", 77, 77, 77, 0},
    };
    for (const Case& c : cases) {
        const uint32_t expected[] = {c.m_kind, c.m_glyph, c.m_disclosure, c.m_placement};
        for (size_t index = 0; index < enumTables().size(); ++index) {
            String name(c.m_name);
            uint32_t value = 77;
            EXPECT_EQ(expected[index] != 77, enumTables()[index].m_convert(name, value, 1) != 0)
                << c.m_name << " " << enumTables()[index].m_label;
            EXPECT_EQ(expected[index], value) << c.m_name << " " << enumTables()[index].m_label;
        }
    }
}

}  // namespace test_gui_item_enums
