// A process-wide counter raised when an object that has been made part of
// another stops answering through it (its top-level interface is replaced)
// or a tree node gives up its child list. Caches that would otherwise ask
// for the top-level interface and the child list on every use keep the
// value they saw and compare it in one read.
#ifndef VEK_COMMON_OBJECT_VEK_OBJECT_STRUCTURE_EPOCH_H
#define VEK_COMMON_OBJECT_VEK_OBJECT_STRUCTURE_EPOCH_H

#include <atomic>
#include <cstdint>

namespace vek {

inline std::atomic<uint64_t> g_objectStructureEpoch{1};

inline uint64_t vek_getObjectStructureEpoch()
{
    return g_objectStructureEpoch.load(std::memory_order_relaxed);
}

// Wraps around; a cache compares for equality only.
inline void vek_raiseObjectStructureEpoch()
{
    g_objectStructureEpoch.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vek

#endif
