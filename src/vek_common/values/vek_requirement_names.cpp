/*
 * Defines one constant table of level names and exposes its first rows again as the proposal's
 * table, so both uses share the same strings.
 */
#include "vek_common/values/vek_requirement_names.h"

#include "vek_common/values/vek_requirement_level.h"

namespace vek {

// Row n must hold value n: row 14 is MANDATORY_6, 2 * 6 + 2.
const NameValueEntry kRequestRequirementNames[] = {
    {0, "NONE"}, {1, "OPTIONAL"}, {2, "MANDATORY"}, {3, "OPTIONAL_1"}, {4, "MANDATORY_1"}, {5, "OPTIONAL_2"},
    {6, "MANDATORY_2"}, {7, "OPTIONAL_3"}, {8, "MANDATORY_3"}, {9, "OPTIONAL_4"}, {10, "MANDATORY_4"},
    {11, "OPTIONAL_5"}, {12, "MANDATORY_5"}, {13, "OPTIONAL_6"}, {14, "MANDATORY_6"}, {15, "OPTIONAL_7"},
    {16, "MANDATORY_7"}, {17, "OPTIONAL_8"}, {18, "MANDATORY_8"}, {19, "OPTIONAL_9"}, {20, "MANDATORY_9"},
    {21, "OPTIONAL_10"}, {22, "MANDATORY_10"}, {23, "OPTIONAL_11"}, {24, "MANDATORY_11"}, {25, "OPTIONAL_12"},
    {26, "MANDATORY_12"}, {27, "OPTIONAL_13"}, {28, "MANDATORY_13"}, {29, "OPTIONAL_14"}, {30, "MANDATORY_14"},
    {31, "OPTIONAL_15"}, {32, "MANDATORY_15"}, {33, "OPTIONAL_16"}, {34, "MANDATORY_16"},
};
const uint32_t kRequestRequirementNameCount = sizeof(kRequestRequirementNames) / sizeof(kRequestRequirementNames[0]);

// A pointer to the same array; only the count below ends it after MANDATORY.
const NameValueEntry* const kProposalRequirementNames = kRequestRequirementNames;
// MANDATORY is 2 and rows start at 0, hence 3.
const uint32_t kProposalRequirementNameCount = VEK_REQUIREMENT_MANDATORY + 1;

}  // namespace vek
