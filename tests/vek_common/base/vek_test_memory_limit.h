// A data size limit a little above what the process maps now, so that a
// test or a fuzz target sees what large requests do under a memory limit.
// For a process of its own (a death test's child): the limit stays.
#ifndef VEK_TEST_MEMORY_LIMIT_H
#define VEK_TEST_MEMORY_LIMIT_H

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace vek_test {

// From now on the process may map about p_bytes more of data; false when
// the limit cannot be set.
inline bool limitDataGrowth(uint64_t p_bytes)
{
    unsigned long long data = 0;
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) {
        return false;
    }
    const bool read = std::fscanf(file, "%*u %*u %*u %*u %*u %llu", &data) == 1;
    std::fclose(file);
    struct rlimit limit = {};
    if (!read || getrlimit(RLIMIT_DATA, &limit) != 0) {
        return false;
    }
    const uint64_t wanted = uint64_t(data) * uint64_t(sysconf(_SC_PAGESIZE)) + p_bytes;
    if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) {
        return false;
    }
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_DATA, &limit) == 0;
}

}  // namespace vek_test

#endif
