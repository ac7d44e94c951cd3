/*
 * Recycles small memory blocks through free lists kept per thread, so reuse needs no lock. Sizes
 * are rounded up to classes of 8 bytes; freeing pushes a block on its class's list and allocating
 * pops the latest one. A block joins the list of the thread that frees it, whichever thread
 * allocated it. The size given on freeing must fall in the class it was allocated with.
 */
#include "vek_common/base/vek_block_free_lists.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK_LISTED_BLOCKS_POISONED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEK_LISTED_BLOCKS_POISONED 1
#endif

#ifdef VEK_LISTED_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The limit has to be a multiple of 8, or classOf of the largest listed size would index past the
// arrays.
constexpr size_t kClassCount = VEK_LISTED_BLOCK_LIMIT / 8;
constexpr size_t kBytesPerClass = 1024 * 1024;

struct FreeBlock {
    FreeBlock* m_next;
};

enum ListsState : uint8_t { kListsUnused = 0, kListsActive = 1, kListsGone = 2 };

// Plain thread data (no guard on access); the cleaner below is made on the
// thread's first use and empties the lists when the thread ends.
struct ThreadLists {
    FreeBlock* m_heads[kClassCount];
    size_t m_counts[kClassCount];
    uint8_t m_state;
};

thread_local ThreadLists t_lists;

// Sizes 1 to 8 give class 0 and 9 to 16 class 1; 0 is handled apart because 0 - 1 would wrap.
inline size_t classOf(size_t p_size)
{
    return p_size == 0 ? 0 : (p_size - 1) / 8;
}

inline size_t classSize(size_t p_class)
{
    return (p_class + 1) * 8;
}

// The link at the start stays accessible, since the lists read it while the block is free.
inline void poison(FreeBlock* p_block, size_t p_size)
{
#ifdef VEK_LISTED_BLOCKS_POISONED
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<uint8_t*>(p_block) + sizeof(FreeBlock), p_size - sizeof(FreeBlock));
#else
    (void)p_block;
    (void)p_size;
#endif
}

inline void unpoison(FreeBlock* p_block, size_t p_size)
{
#ifdef VEK_LISTED_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(p_block, p_size);
#else
    (void)p_block;
    (void)p_size;
#endif
}

void emptyLists()
{
    ThreadLists& lists = t_lists;
    for (size_t index = 0; index < kClassCount; ++index) {
        FreeBlock* block = lists.m_heads[index];
        while (block != nullptr) {
            // Read before the block is freed, as the link lives inside it.
            FreeBlock* next = block->m_next;
            unpoison(block, classSize(index));
            vek_freeMemory(block);
            block = next;
        }
        lists.m_heads[index] = nullptr;
        lists.m_counts[index] = 0;
    }
}

struct ListsCleaner {
    ~ListsCleaner()
    {
        emptyLists();
        // Blocks freed later in the thread's shutdown then go straight to the heap instead of onto
        // lists nobody will empty.
        t_lists.m_state = kListsGone;
    }
};

void activateLists()
{
    static thread_local ListsCleaner t_cleaner;
    (void)&t_cleaner;
    t_lists.m_state = kListsActive;
}

}  // namespace

void* vek_allocateListedBlock(size_t p_size)
{
    if (p_size > VEK_LISTED_BLOCK_LIMIT) {
        return vek_allocateMemoryOrAbort(p_size);
    }
    const size_t index = classOf(p_size);
    ThreadLists& lists = t_lists;
    FreeBlock* block = lists.m_heads[index];
    if (block != nullptr) {
        lists.m_heads[index] = block->m_next;
        --lists.m_counts[index];
        unpoison(block, classSize(index));
        return block;
    }
    // Allocates the whole class size, so the block can later serve any size in its class: a
    // request for 9 bytes gets 16.
    return vek_allocateMemoryOrAbort(classSize(index));
}

void vek_freeListedBlock(void* p_block, size_t p_size)
{
    if (p_block == nullptr) {
        return;
    }
    if (p_size > VEK_LISTED_BLOCK_LIMIT) {
        vek_freeMemory(p_block);
        return;
    }
    const size_t index = classOf(p_size);
    ThreadLists& lists = t_lists;
    if (lists.m_state != kListsActive) {
        if (lists.m_state == kListsGone) {
            vek_freeMemory(p_block);
            return;
        }
        activateLists();
    }
    // Caps each list at 1 MiB of blocks, for example 65536 of 16 bytes; beyond that they are
    // released.
    if (lists.m_counts[index] >= kBytesPerClass / classSize(index)) {
        vek_freeMemory(p_block);
        return;
    }
    FreeBlock* block = static_cast<FreeBlock*>(p_block);
    block->m_next = lists.m_heads[index];
    lists.m_heads[index] = block;
    ++lists.m_counts[index];
    poison(block, classSize(index));
}

size_t vek_getListedBlockCount(size_t p_size)
{
    return p_size > VEK_LISTED_BLOCK_LIMIT ? 0 : t_lists.m_counts[classOf(p_size)];
}
