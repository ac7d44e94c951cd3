// The data limit of the targets whose inputs choose how much a generator
// makes: set in the target's initialiser, it is what the framework's memory
// headroom then honours, so that the framework's own checks refuse what
// does not fit. Without it the headroom is the machine's memory, and
// libFuzzer would count an allocation past its own limit (2 GB) as a
// crash; under it the largest input let through takes seconds, not hours.
#ifndef VEK_FUZZ_MEMORY_LIMIT_H
#define VEK_FUZZ_MEMORY_LIMIT_H

#include <cstdint>

#include "../tests/vek_common/base/vek_test_memory_limit.h"
#include "fuzz_basics.h"

namespace vek_fuzz {

// Room for the sanitizer's quarantine of freed blocks (256 MB) as well.
constexpr uint64_t kGeneratedDataGrowth = uint64_t(1) << 30;

inline void limitGeneratedData()
{
    check(vek_test::limitDataGrowth(kGeneratedDataGrowth));
}

}  // namespace vek_fuzz

#endif
