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

    // A tree that nothing but its holder can have kept or changed since its
    // parse goes with its arena in one step (no block is visited); the tree
    // classes tell the arena which uses rule that out.
    //
    // Whether p_block is the block this thread cut last from an open arena:
    // an element's constructor asks it to learn that it lives in an arena
    // (an element on the stack or from the heap does not).
    static bool_t isLastCut(const void* p_block);
    // Notes a use of a block of an arena, made after its scope ended, that
    // may keep, change or add to its tree (a reference taken or dropped, a
    // child added or cleared, an attribute map handed out for changes): the
    // arena is then never freed whole.
    static void noteOutsideUse(const void* p_block);
    // Frees the arena of p_block with all its blocks, and returns true, when
    // its scope has ended and no outside use was noted; else false and
    // nothing changes. The caller holds the tree's root alone.
    static bool_t releaseWhole(const void* p_block);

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
    uint8_t m_closed;
    // Set (atomically, from any thread) by noteOutsideUse.
    uint8_t m_usedOutside;
};

}  // namespace vek

#endif
