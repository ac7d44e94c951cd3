#include "vek_common/base/vek_sequential_blocks.h"

#include "vek_common/base/vek_memory.h"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK_SEQUENTIAL_BLOCKS_POISONED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEK_SEQUENTIAL_BLOCKS_POISONED 1
#endif

#ifdef VEK_SEQUENTIAL_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr size_t kCarvedChunkSize = 16 * 1024;
// The framework block header: the size word, then (here) the chunk.
constexpr size_t kCarvedHeaderSize = 16;
// Larger blocks come from the heap: a chunk holds at least four.
constexpr size_t kLargestCarved = kCarvedChunkSize / 4 - kCarvedHeaderSize;

// The chunk's first 16 bytes; its blocks follow. The count is one per
// live block plus one while its thread still carves from it.
struct Chunk {
    uint64_t m_holds;
    uint64_t m_unused;
};

enum ChunkState : uint8_t { kChunkUnused = 0, kChunkActive = 1, kChunkGone = 2 };

// Plain thread data; the retirer below is made on the thread's first use
// and gives the thread's hold up when the thread ends.
struct ThreadChunk {
    Chunk* m_chunk;
    size_t m_used;
    uint8_t m_state;
};

thread_local ThreadChunk t_chunk;
size_t s_chunkCount = 0;

inline void poisonCarved(void* p_start, size_t p_size)
{
#ifdef VEK_SEQUENTIAL_BLOCKS_POISONED
    ASAN_POISON_MEMORY_REGION(p_start, p_size);
#else
    (void)p_start;
    (void)p_size;
#endif
}

inline void unpoisonCarved(void* p_start, size_t p_size)
{
#ifdef VEK_SEQUENTIAL_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(p_start, p_size);
#else
    (void)p_start;
    (void)p_size;
#endif
}

void releaseChunk(Chunk* p_chunk)
{
    if (__atomic_sub_fetch(&p_chunk->m_holds, 1, __ATOMIC_ACQ_REL) != 0) {
        return;
    }
    unpoisonCarved(p_chunk, kCarvedChunkSize);
    std::free(p_chunk);
    __atomic_sub_fetch(&s_chunkCount, 1, __ATOMIC_RELAXED);
}

void retireThreadChunk()
{
    ThreadChunk& thread = t_chunk;
    if (thread.m_chunk != nullptr) {
        Chunk* chunk = thread.m_chunk;
        thread.m_chunk = nullptr;
        thread.m_used = 0;
        releaseChunk(chunk);
    }
}

struct ChunkRetirer {
    ~ChunkRetirer()
    {
        retireThreadChunk();
        t_chunk.m_state = kChunkGone;
    }
};

void activateThread()
{
    static thread_local ChunkRetirer t_retirer;
    (void)&t_retirer;
    t_chunk.m_state = kChunkActive;
}

// The thread's chunk with room for p_bytes more, or null.
Chunk* chunkWithRoom(size_t p_bytes)
{
    ThreadChunk& thread = t_chunk;
    if (thread.m_chunk != nullptr && kCarvedChunkSize - thread.m_used >= p_bytes) {
        return thread.m_chunk;
    }
    retireThreadChunk();
    Chunk* chunk = static_cast<Chunk*>(std::malloc(kCarvedChunkSize));
    if (chunk == nullptr) {
        return nullptr;
    }
    __atomic_add_fetch(&s_chunkCount, 1, __ATOMIC_RELAXED);
    chunk->m_holds = 1;
    chunk->m_unused = 0;
    thread.m_chunk = chunk;
    thread.m_used = sizeof(Chunk);
    poisonCarved(reinterpret_cast<uint8_t*>(chunk) + sizeof(Chunk), kCarvedChunkSize - sizeof(Chunk));
    return chunk;
}

}  // namespace

void* vek_allocateSequentialBlock(size_t p_size)
{
    if (p_size == 0) {
        return nullptr;
    }
    if (p_size > kLargestCarved) {
        return vek_allocateMemoryOrAbort(p_size);
    }
    ThreadChunk& thread = t_chunk;
    if (thread.m_state != kChunkActive) {
        if (thread.m_state == kChunkGone) {
            return vek_allocateMemoryOrAbort(p_size);
        }
        activateThread();
    }
    // Framework blocks keep 16-byte alignment; the size word keeps the size
    // asked, rounded up to 8, as the framework allocator's does.
    const size_t rounded = (p_size + 7) & ~static_cast<size_t>(7);
    const size_t carved = kCarvedHeaderSize + ((p_size + 15) & ~static_cast<size_t>(15));
    Chunk* chunk = chunkWithRoom(carved);
    if (chunk == nullptr) {
        std::abort();
    }
    uint8_t* region = reinterpret_cast<uint8_t*>(chunk) + thread.m_used;
    thread.m_used += carved;
    unpoisonCarved(region, carved);
    __atomic_add_fetch(&chunk->m_holds, 1, __ATOMIC_RELAXED);
    uint64_t* header = reinterpret_cast<uint64_t*>(region);
    header[0] = uint64_t(rounded) | VEK_SEQUENTIAL_BLOCK_FLAG;
    header[1] = reinterpret_cast<uintptr_t>(chunk);
    return region + kCarvedHeaderSize;
}

bool_t vek_isSequentialBlock(const void* p_block)
{
    if (p_block == nullptr) {
        return 0;
    }
    const uint64_t* header =
        reinterpret_cast<const uint64_t*>(static_cast<const uint8_t*>(p_block) - kCarvedHeaderSize);
    return (header[0] & VEK_SEQUENTIAL_BLOCK_FLAG) != 0;
}

void vek_freeSequentialBlock(void* p_block)
{
    uint8_t* region = static_cast<uint8_t*>(p_block) - kCarvedHeaderSize;
    const uint64_t* header = reinterpret_cast<const uint64_t*>(region);
    Chunk* chunk = reinterpret_cast<Chunk*>(static_cast<uintptr_t>(header[1]));
    const uint64_t size = header[0] & ~static_cast<uint64_t>(7);
    const size_t carved = kCarvedHeaderSize + ((size + 15) & ~static_cast<uint64_t>(15));
    poisonCarved(region, carved);
    releaseChunk(chunk);
}

size_t vek_getSequentialChunkCount()
{
    return __atomic_load_n(&s_chunkCount, __ATOMIC_RELAXED);
}
