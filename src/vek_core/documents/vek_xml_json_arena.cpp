#include "vek_core/documents/vek_xml_json_arena.h"

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define VEK_DOCUMENT_ARENA_ENABLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK_DOCUMENT_ARENA_ENABLED 0
#endif
#endif
#ifndef VEK_DOCUMENT_ARENA_ENABLED
#define VEK_DOCUMENT_ARENA_ENABLED 1
#endif

namespace vek {

namespace {

// In front of every block: its arena (null for a heap block) and its usable
// size. 16 bytes keep the blocks 16-byte aligned.
struct BlockHeader {
    DocumentArena* m_arena;
    size_t m_size;
};
static_assert(sizeof(BlockHeader) == 16, "block header keeps 16-byte alignment");

// Pages of one size, so that a thread can keep the pages of finished
// documents for its next parse (warm and mapped already) up to a bound.
const size_t kPageSize = 256 * 1024;
const size_t kCachedPagesPerThread = 64;
const int64_t kScopeBias = int64_t(1) << 62;

thread_local DocumentArena* t_currentArena = nullptr;

struct FreePage {
    FreePage* m_next;
};

// The thread's spare pages; freed when the thread ends.
class PageCache {
public:
    ~PageCache()
    {
        while (m_first != nullptr) {
            FreePage* next = m_first->m_next;
            vek_freeMemory(m_first);
            m_first = next;
        }
    }

    void* take()
    {
        if (m_first == nullptr) {
            return vek_allocateMemoryOrAbort(kPageSize);
        }
        FreePage* page = m_first;
        m_first = page->m_next;
        --m_count;
        return page;
    }

    // While p_unbounded (a parse is open on the thread), every page is
    // kept: the tree a parse releases first hands its pages to the tree it
    // builds.
    void give(void* p_page, bool p_unbounded)
    {
        if (m_count >= kCachedPagesPerThread && !p_unbounded) {
            vek_freeMemory(p_page);
            return;
        }
        FreePage* page = static_cast<FreePage*>(p_page);
        page->m_next = m_first;
        m_first = page;
        ++m_count;
    }

    // Back to the bound once no parse is open.
    void trim()
    {
        while (m_count > kCachedPagesPerThread) {
            FreePage* page = m_first;
            m_first = page->m_next;
            --m_count;
            vek_freeMemory(page);
        }
    }

private:
    FreePage* m_first = nullptr;
    size_t m_count = 0;
};

thread_local PageCache t_pageCache;

// Blocks of one arena freed inside beginRelease / endRelease on this thread.
struct ReleaseBatch {
    DocumentArena* m_arena = nullptr;
    int64_t m_count = 0;
    uint32_t m_depth = 0;
};

thread_local ReleaseBatch t_releaseBatch;

thread_local const void* t_lastCut = nullptr;

inline size_t roundUp(size_t p_size)
{
    return (p_size + 15) & ~size_t(15);
}

inline BlockHeader* headerOf(void* p_block)
{
    return static_cast<BlockHeader*>(p_block) - 1;
}

void* allocateFromHeap(size_t p_size)
{
    BlockHeader* header = static_cast<BlockHeader*>(vek_allocateMemoryOrAbort(sizeof(BlockHeader) + p_size));
    header->m_arena = nullptr;
    header->m_size = p_size;
    return header + 1;
}

}  // namespace

struct DocumentArena::Page {
    Page* m_next;
    // 0 for a standard page, else the size of a page made for one block.
    size_t m_size;
};

DocumentArena::Scope::Scope() : m_arena(nullptr), m_previous(t_currentArena)
{
#if VEK_DOCUMENT_ARENA_ENABLED
    m_arena = new DocumentArena();
    t_currentArena = m_arena;
#endif
}

DocumentArena::Scope::~Scope()
{
    t_currentArena = m_previous;
    if (m_arena != nullptr) {
        m_arena->close();
    }
    if (t_currentArena == nullptr) {
        t_pageCache.trim();
    }
}

DocumentArena::DocumentArena()
    : m_pages(nullptr), m_next(nullptr), m_limit(nullptr), m_cut(0), m_live(kScopeBias), m_closed(0), m_usedOutside(0)
{
}

DocumentArena::~DocumentArena()
{
    Page* page = m_pages;
    while (page != nullptr) {
        Page* next = page->m_next;
        if (page->m_size == 0) {
            t_pageCache.give(page, t_currentArena != nullptr);
        } else {
            vek_freeMemory(page);
        }
        page = next;
    }
}

void* DocumentArena::cut(size_t p_size)
{
    size_t needed = sizeof(BlockHeader) + roundUp(p_size);
    if (static_cast<size_t>(m_limit - m_next) < needed) {
        if (needed > kPageSize / 4) {
            // A large block gets a page of its own; the current page stays.
            Page* page = static_cast<Page*>(vek_allocateMemoryOrAbort(sizeof(Page) + needed));
            page->m_next = m_pages;
            page->m_size = sizeof(Page) + needed;
            m_pages = page;
            BlockHeader* header = reinterpret_cast<BlockHeader*>(page + 1);
            header->m_arena = this;
            header->m_size = roundUp(p_size);
            ++m_cut;
            t_lastCut = header + 1;
            return header + 1;
        }
        Page* page = static_cast<Page*>(t_pageCache.take());
        page->m_next = m_pages;
        page->m_size = 0;
        m_pages = page;
        m_next = reinterpret_cast<char*>(page + 1);
        m_limit = reinterpret_cast<char*>(page) + kPageSize;
    }
    BlockHeader* header = reinterpret_cast<BlockHeader*>(m_next);
    m_next += needed;
    // The page is cold (a released tree's): ask for the lines a few blocks
    // ahead before they are written.
    __builtin_prefetch(m_next + 512, 1);
    header->m_arena = this;
    header->m_size = roundUp(p_size);
    ++m_cut;
    t_lastCut = header + 1;
    return header + 1;
}

void DocumentArena::releaseBlocks(int64_t p_count)
{
    if (__atomic_sub_fetch(&m_live, p_count, __ATOMIC_ACQ_REL) == 0) {
        delete this;
    }
}

void DocumentArena::beginRelease()
{
    ++t_releaseBatch.m_depth;
}

void DocumentArena::endRelease()
{
    ReleaseBatch& batch = t_releaseBatch;
    if (--batch.m_depth != 0 || batch.m_arena == nullptr) {
        return;
    }
    DocumentArena* arena = batch.m_arena;
    int64_t count = batch.m_count;
    batch.m_arena = nullptr;
    batch.m_count = 0;
    arena->releaseBlocks(count);
}

void DocumentArena::close()
{
    m_closed = 1;
    if (__atomic_add_fetch(&m_live, m_cut - kScopeBias, __ATOMIC_ACQ_REL) == 0) {
        delete this;
    }
}

void* DocumentArena::allocate(size_t p_size)
{
    DocumentArena* arena = t_currentArena;
    if (arena != nullptr) {
        return arena->cut(p_size);
    }
    return allocateFromHeap(p_size);
}

void* DocumentArena::reallocate(void* p_block, size_t p_size)
{
    if (p_block == nullptr) {
        return allocate(p_size);
    }
    BlockHeader* header = headerOf(p_block);
    if (p_size <= header->m_size) {
        return p_block;
    }
    void* block = allocate(p_size);
    std::memcpy(block, p_block, header->m_size);
    free(p_block);
    return block;
}

void DocumentArena::free(void* p_block)
{
    if (p_block == nullptr) {
        return;
    }
    BlockHeader* header = headerOf(p_block);
    DocumentArena* arena = header->m_arena;
    if (arena != nullptr) {
        ReleaseBatch& batch = t_releaseBatch;
        if (batch.m_depth != 0 && (batch.m_arena == arena || batch.m_arena == nullptr)) {
            batch.m_arena = arena;
            ++batch.m_count;
            return;
        }
        arena->releaseBlocks(1);
    } else {
        vek_freeMemory(header);
    }
}

bool_t DocumentArena::isLastCut(const void* p_block)
{
    return p_block == t_lastCut && t_currentArena != nullptr ? 1 : 0;
}

void DocumentArena::noteOutsideUse(const void* p_block)
{
    DocumentArena* arena = headerOf(const_cast<void*>(p_block))->m_arena;
    if (arena != nullptr && arena->m_closed != 0) {
        __atomic_store_n(&arena->m_usedOutside, 1, __ATOMIC_RELAXED);
    }
}

bool_t DocumentArena::releaseWhole(const void* p_block)
{
    DocumentArena* arena = headerOf(const_cast<void*>(p_block))->m_arena;
    if (arena == nullptr || arena->m_closed == 0 || __atomic_load_n(&arena->m_usedOutside, __ATOMIC_RELAXED) != 0 ||
        t_releaseBatch.m_arena == arena) {
        return 0;
    }
    delete arena;
    return 1;
}

Allocator* DocumentArena::getAllocator()
{
    static Allocator allocator = {&DocumentArena::allocate, &DocumentArena::reallocate, &DocumentArena::free};
    return &allocator;
}

}  // namespace vek
