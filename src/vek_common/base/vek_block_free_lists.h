// Free lists of small blocks, one per 8-byte size class up to 256 bytes,
// kept per thread: the records a frame makes and drops by the thousand
// (draw commands, their list nodes) come back from the list of their size
// instead of the heap. Every block is a framework allocator block of its
// class's size, so vek_freeMemory may free any of them. A thread's lists
// hold at most 1 MB per class; the rest, and every block freed after the
// thread's lists were torn down, goes back to the heap.
#ifndef VEK_COMMON_BASE_VEK_BLOCK_FREE_LISTS_H
#define VEK_COMMON_BASE_VEK_BLOCK_FREE_LISTS_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"

#include <cstddef>

// The largest size the lists keep.
constexpr size_t VEK_LISTED_BLOCK_LIMIT = 256;

// A block of at least p_size bytes (p_size rounded up to 8); larger sizes
// than the limit come from the framework allocator. Aborts when out of
// memory, as operator new does.
void* vek_allocateListedBlock(size_t p_size);
// Gives back a block of vek_allocateListedBlock with the size it was asked
// with (null: nothing).
void vek_freeListedBlock(void* p_block, size_t p_size);
// The blocks the calling thread's list of p_size keeps (for tests).
size_t vek_getListedBlockCount(size_t p_size);

// Declares a class's operator new and delete over the lists: the sized
// delete gets the size of the object's own class when the destructor is
// virtual.
#define VEK_LISTED_BLOCK_OPERATORS                                                                      \
    static void* operator new(size_t p_size) { return vek_allocateListedBlock(p_size); }                 \
    static void operator delete(void* p_block, size_t p_size) { vek_freeListedBlock(p_block, p_size); }

namespace vek {

// An allocator for containers whose blocks all have the size N (the nodes
// of a list): allocate and free go through the lists.
template <size_t N>
Allocator* vek_getListedBlockAllocator()
{
    static Allocator s_allocator = {
        [](size_t p_size) -> void* { return vek_allocateListedBlock(p_size < N ? N : p_size); },
        [](void* p_block, size_t p_size) -> void* {
            // A listed block is a framework block: it reallocates as one.
            return vek_reallocateMemoryOrAbort(p_block, p_size < N ? N : p_size);
        },
        [](void* p_block) { vek_freeListedBlock(p_block, N); }};
    return &s_allocator;
}

}  // namespace vek

#endif
