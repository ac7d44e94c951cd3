// Memory of the document trees that the XML and JSON parsers build.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_JSON_ARENA_H
#define VEK_CORE_DOCUMENTS_VEK_XML_JSON_ARENA_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"

namespace vek {

// While a Scope is open on a thread, the tree memory allocated there (the
// elements, their attribute maps, children maps and item arrays) is cut
// from large pages of one arena instead of one heap block each. A block
// freed later returns to nothing in particular; the arena frees its pages
// when its last block is freed after its scope has ended, so a tree (or one
// element a caller keeps) stays valid on any thread for as long as it is
// held. A thread keeps up to 16 MB of the pages of freed arenas for its
// next parse, and every page freed while a scope is open (a parse that
// releases its previous tree in its scope builds the new one from that
// tree's pages) until the outermost scope ends. Outside a scope, and in sanitizer builds (so that every block stays
// visible to the sanitizer), blocks come from the framework allocator.
class DocumentArena {
public:
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DocumentArena* m_arena;
        DocumentArena* m_previous;
    };

    static void* allocate(size_t p_size);
    static void* reallocate(void* p_block, size_t p_size);
    // Accepts a block of an arena or of the heap path; null is ignored.
    static void free(void* p_block);
    // The three functions above, for the containers of the trees.
    static Allocator* getAllocator();
    // Between these two (nested pairs count once), this thread keeps the
    // count of freed blocks of one arena and hands it over in one step at
    // the outer end: tearing a tree down then costs no atomic operation
    // per block. Held back counts only delay the end of an arena.
    static void beginRelease();
    static void endRelease();

private:
    struct Page;

    DocumentArena();
    ~DocumentArena();

    void* cut(size_t p_size);
    // Drops blocks; the last one after the scope frees the arena.
    void releaseBlocks(int64_t p_count);
    // Ends the scope: from now on only frees reach the arena.
    void close();

    Page* m_pages;
    char* m_next;
    char* m_limit;
    // Blocks cut during the scope, counted without atomics by its thread.
    int64_t m_cut;
    // Live blocks after the scope; during it a large bias keeps it above
    // zero while blocks are freed.
    int64_t m_live;
};

}  // namespace vek

#endif
