// Blocks of constructed items for arrays whose element type names its own
// storage steps (allocate, reallocate, free), and the two Array steps that
// hand its storage to them.
#ifndef VEK_COMMON_CONTAINERS_VEK_ARRAY_ITEM_BLOCKS_H
#define VEK_COMMON_CONTAINERS_VEK_ARRAY_ITEM_BLOCKS_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// p_count items from p_allocator (the framework allocator when null), each
// constructed; null for 0 items or when the allocator has no memory. A
// constructor that throws has the items before it destroyed, last first,
// and the block freed before the exception goes on.
template <typename T>
T* vek_allocateConstructedItems(vek::Allocator* p_allocator, size_t p_count)
{
    if (p_count == 0) {
        return nullptr;
    }
    if (p_count > static_cast<size_t>(PTRDIFF_MAX) / sizeof(T)) {
        throw std::bad_array_new_length();
    }
    T* block = static_cast<T*>(vek_allocateWithAllocator(p_allocator, p_count * sizeof(T)));
    if (block == nullptr) {
        return nullptr;
    }
    size_t constructed = 0;
    try {
        for (; constructed < p_count; ++constructed) {
            new (block + constructed) T();
        }
    } catch (...) {
        while (constructed > 0) {
            block[--constructed].~T();
        }
        vek_freeWithAllocator(p_allocator, block);
        throw;
    }
    return block;
}

// Destroys p_count items front to back, then frees the block (a null block
// is nothing to do).
template <typename T>
void vek_freeConstructedItems(vek::Allocator* p_allocator, T* p_block, size_t p_count)
{
    if (p_block == nullptr) {
        return;
    }
    for (size_t i = 0; i < p_count; ++i) {
        p_block[i].~T();
    }
    vek_freeWithAllocator(p_allocator, p_block);
}

// A new block of p_newCount constructed items whose first ones are assigned
// from the old block; all p_oldCount old items are then destroyed and the
// old block freed. Null for 0 items; when no new block can be had the old
// one is kept as it is and null returned.
template <typename T>
T* vek_reallocateConstructedItems(vek::Allocator* p_allocator, T* p_block, size_t p_oldCount, size_t p_newCount)
{
    T* block = nullptr;
    if (p_newCount != 0) {
        block = vek_allocateConstructedItems<T>(p_allocator, p_newCount);
        if (block == nullptr) {
            return nullptr;
        }
    }
    const size_t kept = p_oldCount < p_newCount ? p_oldCount : p_newCount;
    for (size_t i = 0; i < kept; ++i) {
        block[i] = p_block[i];
    }
    vek_freeConstructedItems(p_allocator, p_block, p_oldCount);
    return block;
}

// Declares, in namespace vek, that Array<p_type> takes and releases its
// storage through p_allocate (allocator, count) and p_free (allocator,
// block, count); VEK_DEFINE_ARRAY_ITEM_BLOCKS defines it in one source
// file. The element type must not be bytewise: the array then fills no slot
// with bytes, so every slot of a block is constructed.
#define VEK_DECLARE_ARRAY_ITEM_BLOCKS(p_type)                                    \
    template <>                                                                 \
    p_type* Array<p_type>::allocateElements(size_t p_count, size_t p_firstConstructed); \
    template <>                                                                 \
    void Array<p_type>::releaseStorage();                                       \
    extern template class Array<p_type>;

#define VEK_DEFINE_ARRAY_ITEM_BLOCKS(p_type, p_allocate, p_free)                  \
    static_assert(!std::is_trivially_copyable_v<p_type>, "a bytewise item has unconstructed slots"); \
    template <>                                                                 \
    p_type* Array<p_type>::allocateElements(size_t p_count, size_t)             \
    {                                                                           \
        return p_allocate(m_allocator, p_count);                                \
    }                                                                           \
    template <>                                                                 \
    void Array<p_type>::releaseStorage()                                        \
    {                                                                           \
        if (m_storageMode == kModeExternal || m_data == nullptr) {              \
            return;                                                             \
        }                                                                       \
        p_free(m_allocator, m_data, m_capacity);                                \
    }                                                                           \
    template class Array<p_type>;

#endif
