/*
 * Gives an upper bound on the bytes the process may still take, from the machine's totals and the
 * process's own soft limits.
 */
#include "vek_common/base/vek_memory_headroom.h"

#include <cstdio>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

uint64_t vek_getMemoryHeadroom()
{
    // Stays at this value, meaning no known bound, when sysinfo fails and no limit is set.
    uint64_t headroom = UINT64_MAX;
    struct sysinfo system = {};
    if (sysinfo(&system) == 0) {
        const uint64_t unit = system.mem_unit != 0 ? system.mem_unit : 1;
        headroom = (uint64_t(system.totalram) + uint64_t(system.totalswap)) * unit;
    }
    struct rlimit addressSpace = {RLIM_INFINITY, RLIM_INFINITY};
    struct rlimit dataSize = {RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &addressSpace);
    getrlimit(RLIMIT_DATA, &dataSize);
    if (addressSpace.rlim_cur == RLIM_INFINITY && dataSize.rlim_cur == RLIM_INFINITY) {
        return headroom;
    }
    // The pages mapped now, all of them and those of data and stack.
    unsigned long long mapped = 0;
    unsigned long long data = 0;
    // Counts in pages; the skipped fields do not add to fscanf's result, hence 2.
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr || std::fscanf(file, "%llu %*u %*u %*u %*u %llu", &mapped, &data) != 2) {
        // Without usage figures the whole limit counts as left.
        mapped = 0;
        data = 0;
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    // Only ever lowers the headroom: a 100 MB limit with 30 MB used caps it at 70 MB, and use
    // beyond the limit gives 0 instead of wrapping.
    const auto limit = [&headroom](rlim_t p_limit, uint64_t p_used) {
        if (p_limit != RLIM_INFINITY) {
            const uint64_t left = uint64_t(p_limit) > p_used ? uint64_t(p_limit) - p_used : 0;
            headroom = left < headroom ? left : headroom;
        }
    };
    limit(addressSpace.rlim_cur, mapped * page);
    limit(dataSize.rlim_cur, data * page);
    return headroom;
}
