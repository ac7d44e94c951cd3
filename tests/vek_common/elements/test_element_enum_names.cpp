// The name converters of the element enumerations: every name both ways,
// unknown names and values refused with the output left as it was, one
// table per converter, and concurrent first use.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/elements/vek_element_enum_names.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_test_enum_converter_checks.h"

namespace test_element_enum_names {

using namespace vek;
using namespace vek_test;

typedef bool_t (*WideConverter)(String&, uint32_t&, bool_t);

// A byte converter asked with a 32-bit value; values above a byte are not
// asked for (false).
template <bool_t (*F)(String&, uint8_t&, bool_t)>
bool_t widened(String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    if (p_value > 0xFFu) {
        return 0;
    }
    uint8_t narrow = static_cast<uint8_t>(p_value);
    const bool_t known = F(p_name, narrow, p_toValue);
    p_value = narrow;
    return known;
}

struct ElementEnumTable {
    const char* m_label;
    WideConverter m_convert;
    std::vector<std::pair<std::string, uint32_t>> m_names;
};

const std::vector<ElementEnumTable>& elementEnumTables()
{
    static const std::vector<ElementEnumTable> s_tables = {
        {"FitToResource", &widened<&vek_convertFitToResourceEnum>, {{"NONE", 0}, {"IMAGE", 1}}},
        {"AnimationStatus", &widened<&vek_convertAnimationStatusEnum>, {{"STOP", 0}, {"PLAY", 1}, {"PAUSE", 2}}},
        {"AnimationCycle", &widened<&vek_convertAnimationCycleEnum>, {{"ONCE", 0}, {"LOOP", 1}, {"PINGPONG", 2}}},
        {"RigNode", &widened<&vek_convertRigNodeEnum>, {{"NONE", 0}, {"ROOT", 1}, {"JOINT", 2}}},
        {"HumanoidJoint",
         &widened<&vek_convertHumanoidJointEnum>,
         {{"PELVIS", 0},          {"SPINE", 1},           {"CHEST", 2},          {"NECK", 3},
          {"HEAD", 4},            {"LEFT_CLAVICLE", 5},   {"LEFT_UPPER_ARM", 6}, {"LEFT_FOREARM", 7},
          {"LEFT_HAND", 8},       {"RIGHT_CLAVICLE", 9},  {"RIGHT_UPPER_ARM", 10}, {"RIGHT_FOREARM", 11},
          {"RIGHT_HAND", 12},     {"LEFT_THIGH", 13},     {"LEFT_SHIN", 14},     {"LEFT_FOOT", 15},
          {"LEFT_TOE", 16},       {"RIGHT_THIGH", 17},    {"RIGHT_SHIN", 18},    {"RIGHT_FOOT", 19},
          {"RIGHT_TOE", 20},      {"NONE", 255}}},
        {"LightType", &vek_convertLightTypeEnum, {{"NONE", 0}, {"DIRECTIONAL", 1}, {"POINT", 2}, {"SPOT", 3}}},
    };
    return s_tables;
}

// Runs first in its process (each test runs alone).
TEST(ElementEnumNames, ConcurrentFirstUse)
{
    EXPECT_EQ(0, countConcurrentFirstUseFailures(elementEnumTables()));
}

TEST(ElementEnumNames, EveryNameBothWays)
{
    for (const ElementEnumTable& table : elementEnumTables()) {
        EXPECT_EQ(0, countEnumNameFailures(table)) << table.m_label;
    }
}

// Every byte value without a name (and for the light type some wider ones)
// is refused and leaves the name as it was.
TEST(ElementEnumNames, UnknownValuesRefused)
{
    for (const ElementEnumTable& table : elementEnumTables()) {
        std::vector<uint32_t> values;
        for (uint32_t value = 0; value <= 0xFF; ++value) {
            values.push_back(value);
        }
        if (table.m_convert == &vek_convertLightTypeEnum) {
            values.insert(values.end(), {0x100u, 0x103u, 0x10000u, 0xFFFFFFFFu});
        }
        expectOnlyListedValuesNamed(table, values);
    }
}

// Names are exact: other letter cases, blanks, numbers, empty texts and the
// names of the other tables are refused and leave the value as it was.
TEST(ElementEnumNames, UnknownNamesRefused)
{
    expectOnlyListedNamesKnown(elementEnumTables(), {"", " ", "0", "1", "255", "0x1", "NONE ", "UNKNOWN"});
}

// "NONE" has a value in four tables; each converter answers from its own.
TEST(ElementEnumNames, SharedNameFromOwnTable)
{
    struct Case {
        WideConverter m_convert;
        bool m_known;
        uint32_t m_value;
    };
    const Case cases[] = {
        {&widened<&vek_convertFitToResourceEnum>, true, 0},  {&widened<&vek_convertAnimationStatusEnum>, false, 77},
        {&widened<&vek_convertAnimationCycleEnum>, false, 77}, {&widened<&vek_convertRigNodeEnum>, true, 0},
        {&widened<&vek_convertHumanoidJointEnum>, true, 255},  {&vek_convertLightTypeEnum, true, 0},
    };
    for (const Case& c : cases) {
        String name("NONE");
        uint32_t value = 77;
        EXPECT_EQ(c.m_known, c.m_convert(name, value, 1) != 0);
        EXPECT_EQ(c.m_value, value);
    }
    String name;
    uint8_t joint = 21;
    EXPECT_EQ(0, vek_convertHumanoidJointEnum(name, joint, 0));
    joint = 255;
    EXPECT_EQ(1, vek_convertHumanoidJointEnum(name, joint, 0));
    EXPECT_STREQ("NONE", name.getData());
}

}  // namespace test_element_enum_names
