/*
 * Serves heap requests with malloc and calloc blocks that carry a header just below the pointer
 * handed out. Allocation writes the rounded size there; reallocation reads it back to know how
 * much to copy, and freeing tests its flag bit to pick the way back. Reallocating and freeing
 * therefore need a pointer that came from this allocator or from the sequential blocks, as other
 * memory has no such header. Unless VEK_NO_GLOBAL_NEW is defined, the global new and delete
 * operators take the same path.
 */
#include "vek_common/base/vek_memory.h"

#include "vek_common/base/vek_sequential_blocks.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Twice the size word, so that a block keeps the 16-byte alignment of its region.
constexpr size_t kHeaderSize = 16;

// 13 becomes 20, and clearing the low three bits leaves 16. Sizes near SIZE_MAX would wrap, so
// callers check the range first.
inline size_t roundedSize(size_t p_size)
{
    return (p_size + 7) & ~static_cast<size_t>(7);
}

inline void* finishBlock(void* p_region, size_t p_rounded)
{
    if (p_region == nullptr) {
        return nullptr;
    }
    *static_cast<uint64_t*>(p_region) = p_rounded;
    return static_cast<uint8_t*>(p_region) + kHeaderSize;
}

inline void* regionOf(void* p_block)
{
    return static_cast<uint8_t*>(p_block) - kHeaderSize;
}

// The mask drops the flag bit: a header word of 25 is a carved block of 24 bytes.
inline uint64_t blockSize(const void* p_block)
{
    return *reinterpret_cast<const uint64_t*>(static_cast<const uint8_t*>(p_block) - kHeaderSize) &
           ~static_cast<uint64_t>(7);
}

// Never resizes in place: a successful call with a block and a nonzero size moves the data, so old
// pointers into it die. A carved block moves to the heap this way.
void* reallocateBlock(void* p_block, size_t p_size, bool p_zeroed)
{
    if (p_block == nullptr) {
        return p_zeroed ? vek_allocateZeroedMemory(p_size) : vek_allocateMemory(p_size);
    }
    if (p_size == 0) {
        vek_freeMemory(p_block);
        return nullptr;
    }
    uint64_t oldSize = blockSize(p_block);
    void* newBlock = p_zeroed ? vek_allocateZeroedMemory(p_size) : vek_allocateMemory(p_size);
    if (newBlock == nullptr) {
        // The caller keeps its data, as with the C library's realloc.
        return nullptr;
    }
    // The smaller size bounds the copy on both sides; growing a 13-byte block to 40 copies its
    // rounded 16 bytes.
    std::memcpy(newBlock, p_block, p_size < oldSize ? p_size : oldSize);
    vek_freeMemory(p_block);
    return newBlock;
}

}  // namespace

void* vek_allocateMemory(size_t p_size)
{
    // The upper bound leaves room for rounding and header, so the sum passed to malloc cannot wrap
    // to a small number.
    if (p_size == 0 || p_size > SIZE_MAX - kHeaderSize - 8) {
        return nullptr;
    }
    size_t rounded = roundedSize(p_size);
    return finishBlock(std::malloc(rounded + kHeaderSize), rounded);
}

void* vek_allocateZeroedMemory(size_t p_size)
{
    if (p_size == 0 || p_size > SIZE_MAX - kHeaderSize - 8) {
        return nullptr;
    }
    size_t rounded = roundedSize(p_size);
    return finishBlock(std::calloc(1, rounded + kHeaderSize), rounded);
}

void* vek_allocateMemoryOrAbort(size_t p_size)
{
    void* block = vek_allocateMemory(p_size);
    if (block == nullptr) {
        std::abort();
    }
    return block;
}

void* vek_allocateZeroedMemoryOrAbort(size_t p_size)
{
    void* block = vek_allocateZeroedMemory(p_size);
    if (block == nullptr) {
        std::abort();
    }
    return block;
}

void* vek_reallocateMemory(void* p_block, size_t p_size)
{
    return reallocateBlock(p_block, p_size, false);
}

void* vek_reallocateZeroedMemory(void* p_block, size_t p_size)
{
    return reallocateBlock(p_block, p_size, true);
}

// Size 0 aborts too, since the call below frees the block and answers null.
void* vek_reallocateMemoryOrAbort(void* p_block, size_t p_size)
{
    void* block = vek_reallocateMemory(p_block, p_size);
    if (block == nullptr) {
        std::abort();
    }
    return block;
}

void* vek_reallocateZeroedMemoryOrAbort(void* p_block, size_t p_size)
{
    void* block = vek_reallocateZeroedMemory(p_block, p_size);
    if (block == nullptr) {
        std::abort();
    }
    return block;
}

void vek_freeMemory(void* p_block)
{
    if (p_block == nullptr) {
        return;
    }
    void* region = regionOf(p_block);
    // A carved block lies inside a chunk, so its region is no pointer std::free could take; the
    // flag must be tested first.
    if ((*static_cast<const uint64_t*>(region) & VEK_SEQUENTIAL_BLOCK_FLAG) != 0) {
        vek_freeSequentialBlock(p_block);
        return;
    }
    std::free(region);
}

void vek_setUpMemoryAllocator()
{
    // Fresh pages fault in at a cost that dwarfs copying into them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

vek::Allocator* vek_getDefaultAllocator()
{
    // Not destroyed at exit, so static destructors may still use it.
    static vek::Allocator* s_allocator =
        new vek::Allocator{vek_allocateMemoryOrAbort, vek_reallocateMemoryOrAbort, vek_freeMemory};
    return s_allocator;
}

#ifndef VEK_NO_GLOBAL_NEW

// The program's global operators go through the framework allocator.
// Exhaustion ends the process; nothing throws.

void* operator new(size_t p_size)
{
    // The language requires a distinct pointer for a request of zero bytes.
    return vek_allocateMemoryOrAbort(p_size == 0 ? 1 : p_size);
}

void* operator new[](size_t p_size)
{
    return vek_allocateMemoryOrAbort(p_size == 0 ? 1 : p_size);
}

void operator delete(void* p_block) noexcept
{
    vek_freeMemory(p_block);
}

void operator delete(void* p_block, size_t) noexcept
{
    vek_freeMemory(p_block);
}

void operator delete[](void* p_block) noexcept
{
    vek_freeMemory(p_block);
}

void operator delete[](void* p_block, size_t) noexcept
{
    vek_freeMemory(p_block);
}

#endif
