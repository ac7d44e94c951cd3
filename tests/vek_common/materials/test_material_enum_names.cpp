// The name converters of the material enumerations: every name and value
// both ways, unknown names and values refused with the output left as it
// was, one table per converter, and concurrent first use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_test_enum_converter_checks.h"

namespace test_material_enum_names {

using namespace vek;
using namespace vek_test;

typedef bool_t (*WideMaterialConverter)(String&, int64_t&, bool_t);

// A converter of width T asked with a 64-bit value; values outside T are not
// asked for (false).
template <typename T, bool_t (*F)(String&, T&, bool_t)>
bool_t widenedMaterial(String& p_name, int64_t& p_value, bool_t p_toValue)
{
    if (p_value < std::numeric_limits<T>::min() || p_value > std::numeric_limits<T>::max()) {
        return 0;
    }
    T narrow = static_cast<T>(p_value);
    const bool_t known = F(p_name, narrow, p_toValue);
    p_value = narrow;
    return known;
}

struct MaterialEnumTable {
    const char* m_label;
    WideMaterialConverter m_convert;
    int64_t m_min;
    int64_t m_max;
    std::vector<std::pair<std::string, int64_t>> m_names;
};

template <typename T>
MaterialEnumTable materialTable(const char* p_label, WideMaterialConverter p_convert,
                                std::vector<std::pair<std::string, int64_t>> p_names)
{
    return {p_label, p_convert, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), std::move(p_names)};
}

const std::vector<MaterialEnumTable>& materialEnumTables()
{
    static const std::vector<MaterialEnumTable> s_tables = {
        materialTable<int16_t>(
            "Interpolation", &widenedMaterial<int16_t, &vek_convertInterpolationEnum>,
            {{"NEAREST", 0}, {"LINEAR", 1}, {"GAUSSIAN", 2}, {"FAST", 3}, {"GOOD", 4}, {"BEST", 5}}),
        materialTable<int16_t>("Subsampling", &widenedMaterial<int16_t, &vek_convertSubsamplingEnum>,
                               {{"NONE", 0}, {"AREA", 1}}),
        materialTable<int16_t>("Extend", &widenedMaterial<int16_t, &vek_convertExtendEnum>,
                               {{"NONE", 0}, {"REPEAT", 1}, {"MIRROR", 2}}),
        materialTable<int16_t>("MaterialOperator", &widenedMaterial<int16_t, &vek_convertMaterialOperatorEnum>,
                               {{"ADDITION", 2}, {"SUBTRACTION", 3}, {"PRODUCT", 4}, {"DIVISION", 5}}),
        materialTable<uint32_t>("ColorEncoding", &widenedMaterial<uint32_t, &vek_convertColorEncodingEnum>,
                                {{"LINEAR", 0}, {"SRGB", 1}}),
        materialTable<uint32_t>("AlphaMode", &widenedMaterial<uint32_t, &vek_convertAlphaModeEnum>,
                                {{"DEFAULT", 0}, {"OPAQUE", 1}, {"CUTOUT", 2}, {"BLEND", 3}}),
        materialTable<uint32_t>("ShadingModel", &widenedMaterial<uint32_t, &vek_convertShadingModelEnum>,
                                {{"LEGACY", 0}, {"METALLIC_ROUGHNESS", 1}}),
        materialTable<int32_t>(
            "CompositingOperator", &widenedMaterial<int32_t, &vek_convertCompositingOperatorEnum>,
            {{"OVER", 0},         {"CLEAR", 1},          {"SOURCE", 2},       {"IN", 3},
             {"OUT", 4},          {"ATOP", 5},           {"DEST", 6},         {"DEST_OVER", 7},
             {"DEST_IN", 8},      {"DEST_OUT", 9},       {"DEST_ATOP", 10},   {"XOR", 11},
             {"ADD", 12},         {"SATURATE", 13},      {"MULTIPLY", 14},    {"SCREEN", 15},
             {"OVERLAY", 16},     {"DARKEN", 17},        {"LIGHTEN", 18},     {"COLOR_DODGE", 19},
             {"COLOR_BURN", 20},  {"HARD_LIGHT", 21},    {"SOFT_LIGHT", 22},  {"DIFFERENCE", 23},
             {"EXCLUSION", 24},   {"HSL_HUE", 25},       {"HSL_SATURATION", 26}, {"HSL_COLOR", 27},
             {"HSL_LUMINOSITY", 28}}),
        materialTable<int32_t>("LineCap", &widenedMaterial<int32_t, &vek_convertLineCapEnum>,
                               {{"BUTT", 0}, {"ROUND", 1}, {"SQUARE", 2}}),
        materialTable<int32_t>("LineJoin", &widenedMaterial<int32_t, &vek_convertLineJoinEnum>,
                               {{"MITER", 0}, {"ROUND", 1}, {"BEVEL", 2}}),
    };
    return s_tables;
}

// Runs first in its process (each test runs alone).
TEST(MaterialEnumNames, ConcurrentFirstUse)
{
    EXPECT_EQ(0, countConcurrentFirstUseFailures(materialEnumTables()));
}

TEST(MaterialEnumNames, EveryNameBothWays)
{
    for (const MaterialEnumTable& table : materialEnumTables()) {
        EXPECT_EQ(0, countEnumNameFailures(table)) << table.m_label;
    }
}

// Every value from -300 to 300 and the extremes of the width: only listed
// values have a name (not 29 for compositing, not 0 or 1 for the operator);
// a refused value leaves the name as it was.
TEST(MaterialEnumNames, UnknownValuesRefused)
{
    for (const MaterialEnumTable& table : materialEnumTables()) {
        std::set<int64_t> values = {table.m_min, table.m_min + 1, table.m_max - 1, table.m_max};
        for (int64_t value = std::max<int64_t>(-300, table.m_min); value <= 300; ++value) {
            values.insert(value);
        }
        expectOnlyListedValuesNamed(table, std::vector<int64_t>(values.begin(), values.end()));
    }
}

// Names are exact: other letter cases, blanks, numbers, empty texts, cut
// names and the names of the other tables are refused and leave the value as
// it was.
TEST(MaterialEnumNames, UnknownNamesRefused)
{
    expectOnlyListedNamesKnown(materialEnumTables(), {"", " ", "0", "1", "2", "0x2", "29", "UNKNOWN",
                                                      std::string("LINEAR\0", 7)});
}

// Names found in several tables: each converter answers from its own.
TEST(MaterialEnumNames, SharedNamesFromOwnTable)
{
    struct Case {
        const char* m_name;
        bool_t (*m_convert)(String&, int64_t&, bool_t);
        bool m_known;
        int64_t m_value;
    };
    const Case cases[] = {
        {"LINEAR", &widenedMaterial<int16_t, &vek_convertInterpolationEnum>, true, 1},
        {"LINEAR", &widenedMaterial<uint32_t, &vek_convertColorEncodingEnum>, true, 0},
        {"LINEAR", &widenedMaterial<int16_t, &vek_convertSubsamplingEnum>, false, 77},
        {"NONE", &widenedMaterial<int16_t, &vek_convertSubsamplingEnum>, true, 0},
        {"NONE", &widenedMaterial<int16_t, &vek_convertExtendEnum>, true, 0},
        {"NONE", &widenedMaterial<int16_t, &vek_convertInterpolationEnum>, false, 77},
        {"ROUND", &widenedMaterial<int32_t, &vek_convertLineCapEnum>, true, 1},
        {"ROUND", &widenedMaterial<int32_t, &vek_convertLineJoinEnum>, true, 1},
        {"ROUND", &widenedMaterial<int32_t, &vek_convertCompositingOperatorEnum>, false, 77},
        {"ADD", &widenedMaterial<int16_t, &vek_convertMaterialOperatorEnum>, false, 77},
        {"ADD", &widenedMaterial<int32_t, &vek_convertCompositingOperatorEnum>, true, 12},
    };
    for (const Case& c : cases) {
        String name(c.m_name);
        int64_t value = 77;
        EXPECT_EQ(c.m_known, c.m_convert(name, value, 1) != 0) << c.m_name;
        EXPECT_EQ(c.m_value, value) << c.m_name;
    }
}

}  // namespace test_material_enum_names
