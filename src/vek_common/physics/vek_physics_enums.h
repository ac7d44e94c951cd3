// The enumerations of the physics attributes and their name converter.
#ifndef VEK_COMMON_PHYSICS_VEK_PHYSICS_ENUMS_H
#define VEK_COMMON_PHYSICS_VEK_PHYSICS_ENUMS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// How the restitution factors of two colliding bodies are combined; the
// smaller of the two bodies' values selects the mode. 32 bits in memory,
// stored as an unsigned byte.
enum RestitutionCombineEnum : uint32_t {
    VEK_RESTITUTION_COMBINE_MAX = 0,       // the larger factor
    VEK_RESTITUTION_COMBINE_MULTIPLY = 1,  // the product
    VEK_RESTITUTION_COMBINE_AVERAGE = 2,   // half the sum
    VEK_RESTITUTION_COMBINE_MIN = 3,       // the smaller factor
};

}  // namespace vek

// "MAX", "MULTIPLY", "AVERAGE", "COMBINE_MIN". p_toValue 1 looks the exact
// name up and sets p_value, 0 looks the value up and sets p_name; false,
// with the output untouched, when there is no such entry. Safe from any
// thread: the two maps are built on the first call, under both write locks,
// and then only read, each under its own read lock.
bool_t vek_convertRestitutionCombineEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

#endif
