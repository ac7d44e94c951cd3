// Counts every allocation of the benchmark program that includes it (once,
// in its one source file): malloc, calloc and realloc pass through here to
// glibc's own functions, and s_allocations counts the calls.
#ifndef VEK_BENCH_ALLOCATION_COUNTER_H
#define VEK_BENCH_ALLOCATION_COUNTER_H

#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t p_size);
void* __libc_calloc(size_t p_count, size_t p_size);
void* __libc_realloc(void* p_block, size_t p_size);

static uint64_t s_allocations = 0;

void* malloc(size_t p_size) noexcept
{
    ++s_allocations;
    return __libc_malloc(p_size);
}

void* calloc(size_t p_count, size_t p_size) noexcept
{
    ++s_allocations;
    return __libc_calloc(p_count, p_size);
}

void* realloc(void* p_block, size_t p_size) noexcept
{
    ++s_allocations;
    return __libc_realloc(p_block, p_size);
}
}

#endif
