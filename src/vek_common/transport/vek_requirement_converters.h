// The converters between the text names and the values of the requirement
// levels of transport requests and proposals (XML, JSON).
#ifndef VEK_COMMON_TRANSPORT_VEK_REQUIREMENT_CONVERTERS_H
#define VEK_COMMON_TRANSPORT_VEK_REQUIREMENT_CONVERTERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// With p_toValue 1 the exact name in p_name (letter case and every byte)
// gives its value in p_value; with 0 the value in p_value gives its name,
// which replaces p_name. False, with the output untouched, for a name or
// value outside the enumeration (a proposal has no "OPTIONAL_1"). Safe on
// any thread: the maps are filled once, on the first call, then only read,
// each under its read lock.
bool_t vek_convertRequestRequirementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertProposalRequirementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

#endif
