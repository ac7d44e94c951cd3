// The data limit of the targets whose inputs choose how much a generator
// makes. While an input runs, the process may map only so much more than it
// did when the input started; the framework's memory headroom honours that,
// so the framework's own checks refuse what does not fit. Without it the
// headroom is the machine's memory, and libFuzzer would count an allocation
// past its own limit (2 GB) as a crash. Under it the slowest inputs let
// through (a lathe of a thin profile in millions of steps, about 10 us a
// step in the sanitizer build, or a hull test over millions of faces) take
// a minute or so, well inside libFuzzer's timeout of 1200 s per input.
#ifndef VEK_FUZZ_MEMORY_LIMIT_H
#define VEK_FUZZ_MEMORY_LIMIT_H

#include <sys/resource.h>

#include <cstdint>

#include "../tests/vek_common/base/vek_test_memory_limit.h"
#include "fuzz_basics.h"

namespace vek_fuzz {

// Room for the address sanitizer's quarantine of freed blocks (256 MB) as
// well as for the framework.
constexpr uint64_t kGeneratedDataGrowth = uint64_t(512) << 20;

// One input's limit, made afresh for each input: the sanitizer's allocator
// never unmaps the small blocks it once used, so a limit for the whole run
// would shrink with every input until the sanitizer's own mappings failed,
// and an input would meet another headroom in a long run than alone. When
// the input ends the limit is lifted for libFuzzer's own work.
class GeneratedDataLimit {
public:
    GeneratedDataLimit() { check(vek_test::limitDataGrowth(kGeneratedDataGrowth)); }
    ~GeneratedDataLimit()
    {
        struct rlimit limit = {};
        if (getrlimit(RLIMIT_DATA, &limit) == 0) {
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_DATA, &limit);
        }
    }
    GeneratedDataLimit(const GeneratedDataLimit&) = delete;
    GeneratedDataLimit& operator=(const GeneratedDataLimit&) = delete;
};

}  // namespace vek_fuzz

#endif
