// The data limit of the targets whose inputs choose how much a generator
// makes: set in the target's initialiser, it is what the framework's memory
// headroom then honours, so that the framework's own checks refuse what
// does not fit. Without it the headroom is the machine's memory, and
// libFuzzer would count an allocation past its own limit (2 GB) as a
// crash; under it the slowest inputs let through (a lathe of a thin
// profile in millions of steps, about 10 us a step in the sanitizer build,
// or a hull test over millions of faces) take minutes at most, well inside
// libFuzzer's timeout of 1200 s per input.
#ifndef VEK_FUZZ_MEMORY_LIMIT_H
#define VEK_FUZZ_MEMORY_LIMIT_H

#include <cstdint>

#include "../tests/vek_common/base/vek_test_memory_limit.h"
#include "fuzz_basics.h"

namespace vek_fuzz {

// Room for what the address sanitizer keeps mapped as well: its quarantine
// of freed blocks (256 MB) and its allocator's free lists. Under 384 MB its
// own mappings failed within minutes of fuzzing.
constexpr uint64_t kGeneratedDataGrowth = uint64_t(1) << 30;

inline void limitGeneratedData()
{
    check(vek_test::limitDataGrowth(kGeneratedDataGrowth));
}

}  // namespace vek_fuzz

#endif
