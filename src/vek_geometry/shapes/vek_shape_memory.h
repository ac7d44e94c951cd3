// What generated shapes may take: counts from outside (stored segment
// counts, a caller's arguments) turn into buffers of any size, so each
// buffer that grows with a count is checked against what the process can
// still hold before it is allocated.
#ifndef VEK_GEOMETRY_SHAPES_VEK_SHAPE_MEMORY_H
#define VEK_GEOMETRY_SHAPES_VEK_SHAPE_MEMORY_H

#include "vek_common/base/vek_memory_headroom.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_path2d_commands.h"

#include <cstdint>

namespace vek {

// Sums and products that stop at the largest value instead of wrapping.
inline uint64_t vek_countSum(uint64_t p_a, uint64_t p_b)
{
    uint64_t sum = 0;
    return __builtin_add_overflow(p_a, p_b, &sum) ? UINT64_MAX : sum;
}

inline uint64_t vek_countProduct(uint64_t p_a, uint64_t p_b)
{
    uint64_t product = 0;
    return __builtin_mul_overflow(p_a, p_b, &product) ? UINT64_MAX : product;
}

// Smaller buffers are not checked: asking the system costs more than they
// risk.
constexpr uint64_t kShapeUncheckedBytes = uint64_t(1) << 20;

// Whether p_bytes more can be held. A buffer takes at most half of what is
// left, so that what follows it still fits: the next steps' small blocks,
// and what an allocator keeps to free many small blocks (an instrumented
// one queues them in blocks of its own).
inline bool vek_canHoldShapeBytes(uint64_t p_bytes)
{
    return p_bytes < kShapeUncheckedBytes || p_bytes <= vek_getMemoryHeadroom() / 2;
}

// What one heap block of p_size bytes takes: the framework's 16-byte header
// and the heap's own bookkeeping, at most 16 bytes more.
inline uint64_t vek_getHeapBlockBytes(uint64_t p_size)
{
    return vek_countSum((p_size + 7) / 8 * 8, 32);
}

// What one more point command of a path takes: the command and its list
// node.
template <typename T>
uint64_t vek_getPathCommandBytes()
{
    using Command = LineToPath2DCommand<T>;
    return vek_getHeapBlockBytes(sizeof(Command)) + vek_getHeapBlockBytes(sizeof(typename List<Command*>::Node));
}

// The bytes of the buffer that p_array (null: a new default array)
// allocates when it is resized to p_size elements, by its storage mode and
// growth policy; 0 when it keeps its buffer.
template <typename R>
uint64_t vek_getArrayGrowthBytes(const Array<R>* p_array, uint64_t p_size)
{
    const uint64_t size = p_array != nullptr ? p_array->getSize() : 0;
    const uint64_t capacity = p_array != nullptr ? p_array->getCapacity() : 0;
    const uint32_t mode = p_array != nullptr ? p_array->getStorageMode() : ARRAY_STORAGE_FITTED;
    const uint32_t policy = p_array != nullptr ? p_array->getGrowthPolicy() : ARRAY_GROWTH_POWER_OF_TWO;
    if (p_size == size || mode == ARRAY_STORAGE_EXTERNAL || (mode == ARRAY_STORAGE_GROW_ONLY && p_size <= capacity)) {
        return 0;
    }
    uint64_t wanted = p_size;
    if ((policy & 0xF0000000u) == ARRAY_GROWTH_POWER_OF_TWO) {
        wanted = p_size >= (uint64_t(1) << 63) ? UINT64_MAX : vek_getNextPowerOfTwo(static_cast<size_t>(p_size));
    } else if ((policy & 0xF0000000u) == ARRAY_GROWTH_DOUBLING) {
        wanted = vek_countProduct(p_size, 2);
    } else if (policy >= 2 && p_size % policy != 0) {
        wanted = vek_countSum(p_size, policy - p_size % policy);
    }
    return wanted == capacity ? 0 : vek_countProduct(wanted, sizeof(R));
}

// Whether p_array can grow by p_count elements, and the bytes that takes.
template <typename R>
bool vek_canGrowShapeArray(const Array<R>& p_array, uint64_t p_count, uint64_t& p_bytes)
{
    p_bytes = vek_getArrayGrowthBytes(&p_array, vek_countSum(p_array.getSize(), p_count));
    return vek_canHoldShapeBytes(p_bytes);
}

}  // namespace vek

#endif
