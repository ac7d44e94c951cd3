/*
 * Keeps two process-wide atomics: the last number handed out, which only grows so that no number
 * comes back, and the current one, which ending resets to 0.
 */
#include "vek_lib_openAL/loader/vek_openal_context_generation.h"

#include <atomic>

namespace {

std::atomic<uint64_t> g_openALLastContextGeneration(0);
std::atomic<uint64_t> g_openALCurrentContextGeneration(0);

}  // namespace

namespace vek {

uint64_t openALCurrentContextGeneration()
{
    return g_openALCurrentContextGeneration.load(std::memory_order_acquire);
}

uint64_t openALBeginContextGeneration()
{
    // fetch_add answers the old value, so the first generation is 1.
    const uint64_t generation = g_openALLastContextGeneration.fetch_add(1, std::memory_order_acq_rel) + 1;
    g_openALCurrentContextGeneration.store(generation, std::memory_order_release);
    return generation;
}

void openALEndContextGeneration()
{
    g_openALCurrentContextGeneration.store(0, std::memory_order_release);
}

}  // namespace vek
