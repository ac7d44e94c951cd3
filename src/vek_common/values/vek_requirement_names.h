// The text names of the requirement levels, one table per use: a request
// names every level (NONE to MANDATORY_16), a proposal only NONE, OPTIONAL
// and MANDATORY. Rows in ascending value order, value = row.
#ifndef VEK_COMMON_VALUES_VEK_REQUIREMENT_NAMES_H
#define VEK_COMMON_VALUES_VEK_REQUIREMENT_NAMES_H

#include "vek_common/typeinfo/vek_name_value_maps.h"

#include <cstdint>

namespace vek {

extern const NameValueEntry kRequestRequirementNames[];
extern const uint32_t kRequestRequirementNameCount;  // 35
// The first rows of the request's table.
extern const NameValueEntry* const kProposalRequirementNames;
extern const uint32_t kProposalRequirementNameCount;  // 3

}  // namespace vek

#endif
