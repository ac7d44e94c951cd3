// Requirement levels of codec and transport requests: how much a feature is
// wanted, and at which priority.
#ifndef VEK_COMMON_VALUES_VEK_REQUIREMENT_LEVEL_H
#define VEK_COMMON_VALUES_VEK_REQUIREMENT_LEVEL_H

#include "vek_common/base/vek_types.h"

namespace vek {

// For n = 1 to 16: OPTIONAL_n is 2n + 1 and MANDATORY_n is 2n + 2.
enum RequirementLevelEnum : uint32_t {
    VEK_REQUIREMENT_NONE = 0,
    VEK_REQUIREMENT_OPTIONAL = 1,
    VEK_REQUIREMENT_MANDATORY = 2,
    VEK_REQUIREMENT_OPTIONAL_1 = 3,
    VEK_REQUIREMENT_MANDATORY_1 = 4,
    VEK_REQUIREMENT_OPTIONAL_2 = 5,
    VEK_REQUIREMENT_MANDATORY_2 = 6,
    VEK_REQUIREMENT_OPTIONAL_3 = 7,
    VEK_REQUIREMENT_MANDATORY_3 = 8,
    VEK_REQUIREMENT_OPTIONAL_4 = 9,
    VEK_REQUIREMENT_MANDATORY_4 = 10,
    VEK_REQUIREMENT_OPTIONAL_5 = 11,
    VEK_REQUIREMENT_MANDATORY_5 = 12,
    VEK_REQUIREMENT_OPTIONAL_6 = 13,
    VEK_REQUIREMENT_MANDATORY_6 = 14,
    VEK_REQUIREMENT_OPTIONAL_7 = 15,
    VEK_REQUIREMENT_MANDATORY_7 = 16,
    VEK_REQUIREMENT_OPTIONAL_8 = 17,
    VEK_REQUIREMENT_MANDATORY_8 = 18,
    VEK_REQUIREMENT_OPTIONAL_9 = 19,
    VEK_REQUIREMENT_MANDATORY_9 = 20,
    VEK_REQUIREMENT_OPTIONAL_10 = 21,
    VEK_REQUIREMENT_MANDATORY_10 = 22,
    VEK_REQUIREMENT_OPTIONAL_11 = 23,
    VEK_REQUIREMENT_MANDATORY_11 = 24,
    VEK_REQUIREMENT_OPTIONAL_12 = 25,
    VEK_REQUIREMENT_MANDATORY_12 = 26,
    VEK_REQUIREMENT_OPTIONAL_13 = 27,
    VEK_REQUIREMENT_MANDATORY_13 = 28,
    VEK_REQUIREMENT_OPTIONAL_14 = 29,
    VEK_REQUIREMENT_MANDATORY_14 = 30,
    VEK_REQUIREMENT_OPTIONAL_15 = 31,
    VEK_REQUIREMENT_MANDATORY_15 = 32,
    VEK_REQUIREMENT_OPTIONAL_16 = 33,
    VEK_REQUIREMENT_MANDATORY_16 = 34,
};

// How much a transport request wants one FEC type: any level.
typedef RequirementLevelEnum RequestRequirementEnum;
// How a transport proposal supports one FEC type: NONE (not), OPTIONAL
// (supported) or MANDATORY (insisted on); a larger value read from a binary
// record counts as supported without insisting.
typedef RequirementLevelEnum ProposalRequirementEnum;

}  // namespace vek

// n for OPTIONAL_n and MANDATORY_n (1 to 16); 0 for NONE, OPTIONAL,
// MANDATORY and every value above MANDATORY_16.
inline constexpr uint8_t vek_getRequirementPriority(uint32_t p_level)
{
    return p_level >= 3 && p_level <= 34 ? static_cast<uint8_t>((p_level - 3) / 2 + 1) : 0;
}

// True for MANDATORY and every MANDATORY_n.
inline constexpr bool_t vek_isRequirementMandatory(uint32_t p_level)
{
    return p_level >= 2 && p_level <= 34 && (p_level & 1) == 0;
}

#endif
