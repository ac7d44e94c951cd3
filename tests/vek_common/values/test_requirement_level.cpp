/*
 * Checks the priority and the mandatory flag derived from a requirement level. Levels 3 to 34 form
 * pairs of an optional odd level and a mandatory even one that share a priority, so 3 and 4 give
 * 1, and 33 and 34 give 16. Level 2 is mandatory but has priority 0.
 */
#include "vek_common/values/vek_requirement_level.h"

#include <gtest/gtest.h>

namespace test_requirement_level {

TEST(RequirementLevel, Priority)
{
    struct Case {
        uint32_t level;
        uint8_t priority;
    };
    // Inside the range the priority is (level - 1) / 2 rounded down: 17 and 18 both give 8. Level
    // 35 would give 17 but lies outside, so 0 is expected. The low byte of 0x80000003 is 3, so a
    // level cut to 8 bits would wrongly give 1.
    const Case cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {17, 8}, {18, 8},
        {33, 16}, {34, 16}, {35, 0}, {36, 0}, {0x80000003u, 0}, {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vek_getRequirementPriority(c.level), c.priority) << "level " << c.level;
    }
}

TEST(RequirementLevel, Mandatory)
{
    const uint32_t mandatory[] = {2, 4, 6, 20, 34};
    // Being even is not enough: 0, 36 and 0x80000002 are refused.
    const uint32_t notMandatory[] = {0, 1, 3, 5, 33, 35, 36, 0x80000002u, 0xFFFFFFFEu};
    for (uint32_t level : mandatory) {
        EXPECT_EQ(vek_isRequirementMandatory(level), 1) << "level " << level;
    }
    for (uint32_t level : notMandatory) {
        EXPECT_EQ(vek_isRequirementMandatory(level), 0) << "level " << level;
    }
}

TEST(RequirementLevel, NumberedLevelsFollowTheirPriority)
{
    // For number n the optional level is 2n + 1 and the mandatory one 2n + 2, so 9 gives 19 and 16
    // gives 34.
    EXPECT_EQ(vek::VEK_REQUIREMENT_OPTIONAL_1, 3u);
    EXPECT_EQ(vek::VEK_REQUIREMENT_MANDATORY_1, 4u);
    EXPECT_EQ(vek::VEK_REQUIREMENT_OPTIONAL_9, 19u);
    EXPECT_EQ(vek::VEK_REQUIREMENT_MANDATORY_16, 34u);
    EXPECT_EQ(vek_getRequirementPriority(vek::VEK_REQUIREMENT_OPTIONAL_9), 9);
    EXPECT_EQ(vek_isRequirementMandatory(vek::VEK_REQUIREMENT_OPTIONAL_9), 0);
    EXPECT_EQ(vek_isRequirementMandatory(vek::VEK_REQUIREMENT_MANDATORY_9), 1);
}

}  // namespace test_requirement_level
