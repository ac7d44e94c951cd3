// The framework allocator: every block carries a 16-byte header holding its
// size rounded up to a multiple of 8; bit 0 set marks a block carved from a
// shared chunk (vek_sequential_blocks.h), which vek_freeMemory gives back there.
#ifndef VEK_COMMON_BASE_VEK_MEMORY_H
#define VEK_COMMON_BASE_VEK_MEMORY_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Three plain functions; a null Allocator* means the framework allocator.
struct Allocator {
    void* (*allocate)(size_t p_size);
    void* (*reallocate)(void* p_block, size_t p_size);
    void (*free)(void* p_block);
};

}  // namespace vek

void* vek_allocateMemory(size_t p_size);
void* vek_allocateZeroedMemory(size_t p_size);
void* vek_allocateMemoryOrAbort(size_t p_size);
void* vek_allocateZeroedMemoryOrAbort(size_t p_size);
void* vek_reallocateMemory(void* p_block, size_t p_size);
void* vek_reallocateZeroedMemory(void* p_block, size_t p_size);
void* vek_reallocateMemoryOrAbort(void* p_block, size_t p_size);
void* vek_reallocateZeroedMemoryOrAbort(void* p_block, size_t p_size);
void vek_freeMemory(void* p_block);

// Sets the process's heap up for loads that allocate and free large arrays in
// turn: blocks below 32 MB come from the heap, and freed memory stays for
// reuse up to 64 MB instead of going back to the system at once. The common
// module's start calls it.
void vek_setUpMemoryAllocator();

vek::Allocator* vek_getDefaultAllocator();

inline void* vek_allocateWithAllocator(vek::Allocator* p_allocator, size_t p_size)
{
    return p_allocator != nullptr ? p_allocator->allocate(p_size) : vek_allocateMemoryOrAbort(p_size);
}

inline void* vek_reallocateWithAllocator(vek::Allocator* p_allocator, void* p_block, size_t p_size)
{
    return p_allocator != nullptr ? p_allocator->reallocate(p_block, p_size)
                                  : vek_reallocateMemoryOrAbort(p_block, p_size);
}

inline void vek_freeWithAllocator(vek::Allocator* p_allocator, void* p_block)
{
    if (p_allocator != nullptr) {
        p_allocator->free(p_block);
    } else {
        vek_freeMemory(p_block);
    }
}

// Block copies of scalar elements: copy needs disjoint ranges, move allows overlap.
#define VEK_DECLARE_VALUE_COPIES(T)                                                   \
    inline T* vek_copyValues(T* p_dst, const T* p_src, size_t p_count)                \
    {                                                                                 \
        if (p_count != 0) std::memcpy(p_dst, p_src, p_count * sizeof(T));             \
        return p_dst;                                                                 \
    }                                                                                 \
    inline T* vek_moveValues(T* p_dst, const T* p_src, size_t p_count)                \
    {                                                                                 \
        if (p_count != 0) std::memmove(p_dst, p_src, p_count * sizeof(T));            \
        return p_dst;                                                                 \
    }

VEK_DECLARE_VALUE_COPIES(int8_t)
VEK_DECLARE_VALUE_COPIES(uint8_t)
VEK_DECLARE_VALUE_COPIES(int16_t)
VEK_DECLARE_VALUE_COPIES(uint16_t)
VEK_DECLARE_VALUE_COPIES(int32_t)
VEK_DECLARE_VALUE_COPIES(uint32_t)
VEK_DECLARE_VALUE_COPIES(int64_t)
VEK_DECLARE_VALUE_COPIES(uint64_t)
VEK_DECLARE_VALUE_COPIES(float)
VEK_DECLARE_VALUE_COPIES(double)

#undef VEK_DECLARE_VALUE_COPIES

#endif
